/* menu_bench.cpp -- entering the main menu (records and resources) and the
   work of one menu frame. */
#include "records/user_db.h"
#include "game/menu.h"
#include "game/menu_logic.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void start(void)
{
    static int done;
    if (!done) {
        done = 1;
        char tmpl[] = "/tmp/teclitas-bench-XXXXXX";
        setenv("TECLITAS_DATA_DIR", mkdtemp(tmpl), 1);
        headless_start_sound();
    }
}

/* What main_menu does before its fade-in: the players' table, the
   pictures, fonts and sounds, and the first picture. */
void BM_MenuEntry(benchmark::State &state)
{
    start();
    for (auto _ : state) {
        user_table = load_user_table(&user_count);
        load_menu_resources();
        menu_state m;
        menu_init(&m);
        menu_draw_frame(&m, 0);
        state.PauseTiming();
        unload_menu_resources();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

/* One frame of the menu: keys aside, the bands move and the whole frame is
   drawn and copied to the screen. */
void BM_MenuFrame(benchmark::State &state)
{
    start();
    user_table = load_user_table(&user_count);
    load_menu_resources();
    menu_state m;
    menu_init(&m);
    for (auto _ : state) {
        m.angle += 9;
        menu_move_bands(&m);
        menu_draw_frame(&m, 1);
        blit(menu_frame_buffer(), screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    unload_menu_resources();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
