/* screens_bench.cpp -- opening a balloon and a result panel (loading their
   font, pictures and sounds) and one frame of the level title. */
#include "screens/dialogs.h"
#include "screens/level_title.h"
#include "screens/overlay.h"
#include "screens/results.h"
#include "screens/title_motion.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

/* The harness, the sound layer on a silent device (run with
   ALSOFT_DRIVERS=null) so effects are really decoded, and a background. */
void start(void)
{
    headless_start_sound();
    for (int y = 0; y < GAME_H; y++) {
        line(screen, 0, y, GAME_W - 1, y, makecol(80 + y / 8, 160 + y / 10, 230 - y / 5));
    }
}

/* A whole balloon: loading, wrapping, drawing, one button frame, release.
   The key arrives during the first button frame; simulated waits are free. */
void BM_BalloonOpen(benchmark::State &state)
{
    start();
    for (auto _ : state) {
        headless_key_at(15, KEY_SPACE, ' ');
        show_message_balloon(150, 50, "Type the price of every dish and press ENTER.",
                             "Escribe el precio de cada plato y pulsa ENTER.", 1, makecol(255, 16, 255), nullptr);
        clear_keybuf();
        headless_clear_keys();
    }
}
BENCHMARK(BM_BalloonOpen)->Unit(benchmark::kMillisecond);

/* A whole score panel: font and sounds loaded, six lines drawn and shown,
   the screen put back. Its waits are simulated, so this is its work. */
void BM_ScorePanel(benchmark::State &state)
{
    start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(show_level_score(60000, 0, 100, 100, 1, 500, 1, 0, 1));
    }
}
BENCHMARK(BM_ScorePanel)->Unit(benchmark::kMillisecond);

/* One frame of the level title, including the copy to the screen; the
   frames cycle through the whole animation. Goal: 2 ms or less. */
void BM_TitleFrame(benchmark::State &state)
{
    start();
    title_scene s;
    s.letters = load_font_object("COMIC_BOOK", FONTS_FILE, 55);
    s.subfont = load_font_object("ZERO_THREES", FONTS_FILE, 35);
    title_prepare(&s, 3, "At the starting line.",
                  "Corredores, \xa1"
                  "a sus posiciones!",
                  0);
    BITMAP *saved = overlay_save(0, BAND_Y, GAME_W, BAND_H);
    s.dark = overlay_darkened(saved, BAND_DARKNESS);
    s.band = overlay_bitmap(GAME_W, BAND_H);
    int frame = 0;
    for (auto _ : state) {
        title_draw_frame(&s, TITLE_FIRST_T + frame, frame * TITLE_PHASE_STEP);
        blit(s.band, screen, 0, 0, 0, BAND_Y, GAME_W, BAND_H);
        frame = (frame + 1) % TITLE_FRAMES;
    }
    destroy_bitmap(s.band);
    destroy_bitmap(s.dark);
    destroy_bitmap(saved);
    font_destroy(s.subfont);
    font_destroy(s.letters);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
