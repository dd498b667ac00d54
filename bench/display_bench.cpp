/* display_bench.cpp -- the cost of showing one frame in a large window:
   the whole-pixel copy of the 800x600 picture at 2x and 3x when every row
   changed (a fade), when a tenth changed (a menu frame) and when nothing
   did; and Allegro's own stretch_blit doing the same enlargement, for
   comparison. The copy into a real window adds the X upload on top:
   tools/bench-idle.sh measures the whole game's CPU. */
#include "shell/display.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

namespace
{

struct fixture {
    BITMAP *picture, *shadow, *window;
};

fixture make(int scale)
{
    headless_start();
    fixture f;
    f.picture = create_bitmap(GAME_W, GAME_H);
    f.shadow = create_bitmap(GAME_W, GAME_H);
    f.window = create_bitmap(GAME_W * scale, GAME_H * scale);
    for (int y = 0; y < GAME_H; y++) {
        for (int x = 0; x < GAME_W; x++) {
            putpixel(f.picture, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
        }
    }
    return f;
}

void done(fixture *f)
{
    destroy_bitmap(f->window);
    destroy_bitmap(f->shadow);
    destroy_bitmap(f->picture);
}

/* range(0): scale; range(1): rows changed per frame (600 = all). */
void BM_ScaledCopy(benchmark::State &state)
{
    int scale = (int)state.range(0);
    int rows = (int)state.range(1);
    fixture f = make(scale);
    display_scale_rows(f.picture, f.shadow, f.window, scale, 0, 0, 1);
    int colour = 0;
    for (auto _ : state) {
        /* change the rows the way a frame would, then show it */
        if (rows > 0) {
            rectfill(f.picture, 0, 0, GAME_W - 1, rows - 1, makecol(colour & 255, 90, 200));
            colour++;
        }
        benchmark::DoNotOptimize(display_scale_rows(f.picture, f.shadow, f.window, scale, 0, 0, 0));
    }
    done(&f);
}
BENCHMARK(BM_ScaledCopy)
    ->Args({1, 600})
    ->Args({2, 600})
    ->Args({3, 600})
    ->Args({2, 60})
    ->Args({3, 60})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

/* Allegro's general stretch, the whole picture every frame. */
void BM_StretchBlit(benchmark::State &state)
{
    int scale = (int)state.range(0);
    fixture f = make(scale);
    for (auto _ : state) {
        stretch_blit(f.picture, f.window, 0, 0, GAME_W, GAME_H, 0, 0, GAME_W * scale, GAME_H * scale);
    }
    done(&f);
}
BENCHMARK(BM_StretchBlit)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
