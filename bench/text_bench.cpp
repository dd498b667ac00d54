/* text_bench.cpp -- drawing the race screen's texts each frame, and one
   step of a full-screen fade. */
#include "screens/resources.h"
#include "shell/shared.h"
#include "tests/support/headless.h"
#include "text/text.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

namespace {

// Both text benchmarks share this fixture. It holds three sizes taken from one datafile and one
// frame cleared to a single colour. headless_start is called before any font is loaded or any
// bitmap is made.
struct race_texts {
    text_font *word, *typed, *panel;
    BITMAP *frame;
    race_texts()
    {
        headless_start();
        word = load_font_object("ZERO_THREES", "datos/mp03.dat", 60);
        typed = load_font_object("CRAYONS", "datos/mp03.dat", 50);
        panel = load_font_object("ZERO_THREES", "datos/mp03.dat", 25);
        frame = create_bitmap(GAME_W, GAME_H);
        clear_to_color(frame, makecol(143, 211, 255));
    }
};

// Built once on the first call and then shared by both text benchmarks; nothing here destroys it.
race_texts &fixture()
{
    static race_texts t;
    return t;
}

// Both variants draw the same six strings with the same fonts, places and colours, so their
// timings differ only in the drawer that DRAW names.
template <void (*DRAW)(BITMAP *, text_font *, const char *, int, int, int, int)>
void draw_race_texts(benchmark::State &state)
{
    race_texts &t = fixture();
    int dark = makecol(43, 34, 51);
    for (auto _ : state) {
        DRAW(t.frame, t.word, "mariposa", 400 - 130, 40, dark, -1);
        DRAW(t.frame, t.typed, "maripo", 400 - 110, 110, makecol(239, 71, 111), -1);
        DRAW(t.frame, t.panel, "Tiempo: 0:42.180", 20, 500, dark, -1);
        DRAW(t.frame, t.panel, "Teclas: 187", 20, 530, dark, -1);
        DRAW(t.frame, t.panel, "Errores: 3", 420, 500, dark, -1);
        DRAW(t.frame, t.panel, "Velocidad: 96", 420, 530, dark, -1);
        // Reading one pixel of the frame marks the drawing as used, so the loop's work is not
        // optimised away.
        benchmark::DoNotOptimize(t.frame->line[0][0]);
    }
}

void BM_RaceTexts_RowBlend(benchmark::State &state)
{
    draw_race_texts<text_out>(state);
}
BENCHMARK(BM_RaceTexts_RowBlend)->Unit(benchmark::kMicrosecond);

void BM_RaceTexts_Putpixel(benchmark::State &state)
{
    draw_race_texts<text_out_putpixel>(state);
}
BENCHMARK(BM_RaceTexts_Putpixel)->Unit(benchmark::kMicrosecond);

/* One step of transition_fade_in at 800x600: clear, translucent sprite,
   full-screen copy. */
void BM_FadeStep(benchmark::State &state)
{
    // This benchmark does not use the fixture, so it starts the headless setup itself.
    headless_start();
    BITMAP *frame = create_bitmap(GAME_W, GAME_H);
    BITMAP *pic = create_bitmap(GAME_W, GAME_H);
    for (int y = 0; y < GAME_H; y++) {
        hline(pic, 0, y, GAME_W - 1, makecol(y % 256, 128, 255 - y % 256));
    }
    // The alpha rises by 7 each step and wraps at 256, so the steps run 7, 14, …, 252, then 259 %
    // 256 = 3, and the blend varies without a reset.
    int a = 0;
    for (auto _ : state) {
        clear_to_color(frame, 0);
        set_trans_blender(0, 0, 0, a = (a + 7) % 256);
        draw_trans_sprite(frame, pic, 0, 0);
        // The full-screen copy to the screen is timed as part of each step.
        blit(frame, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    destroy_bitmap(frame);
    destroy_bitmap(pic);
}
BENCHMARK(BM_FadeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
