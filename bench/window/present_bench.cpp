/* present_bench.cpp -- what showing a frame in a real window costs: a
   race-like frame (a 250-row band of scrolling ground, every pixel of it
   changed) declared and presented, at scales 1 and 2. Run under X with
   tools/bench-present.sh, which runs it once with the window's rows sent
   straight from Allegro's X image and once through Allegro's blit
   (--allegro). The CPU column is this process's time per frame. */
#include "shell/display.h"
#include "shell/shared.h"
#include "shell/shell.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstring>

static void BM_PresentScrollingBand(benchmark::State &state)
{
    int scale = (int)state.range(0);
    shell_request_display(scale, 0);
    shell_open_window();
    if (display_current().scale != scale) {
        state.SkipWithError("the desktop cannot hold this scale");
        display_close();
        return;
    }
    BITMAP *frame = create_bitmap(GAME_W, GAME_H);
    clear_to_color(frame, makecol(120, 180, 240));
    display_rect band = {0, GAME_H - 250, GAME_W, 250};
    int shift = 0;
    for (auto _ : state) {
        shift += 10;
        for (int y = band.y; y < GAME_H; y++) {
            for (int x = 0; x < GAME_W; x++) {
                ((uint16_t *)frame->line[y])[x] = (uint16_t)(((x + shift) * 37) ^ (y * 11));
            }
        }
        display_copy_rects(frame, &band, 1);
        display_present();
    }
    state.counters["direct"] = display_sends_directly();
    destroy_bitmap(frame);
    display_close();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}
BENCHMARK(BM_PresentScrollingBand)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--allegro") == 0) {
            display_direct = 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    shell_start_platform();
    benchmark::RunSpecifiedBenchmarks();
    shell_shutdown();
    return 0;
}
