/* tutorial_bench.cpp -- one frame of a tutorial lesson: the step and the
   whole picture (backdrop, keyboard, hands, runner), for the race's
   keyboard and for the kitchen's with its keypad. */
#include "shell/shared.h"
#include "tests/support/headless.h"
#include "tutorial/tutorial.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

namespace {

void BM_TutorialLessonFrame(benchmark::State &state)
{
    headless_start();
    tutorial_load_art(0);
    static tutorial_lesson l[1];
    char error[64];
    const char *text = state.range(0) ? "@ P 0123456789 Prices\n> A bill\n125\n" : "@ 1 fj F and J\nfff jjj\n";
    tutorial_parse_lessons(text, "b", l, 1, error, sizeof error);
    lesson_state s;
    lesson_start(&s, &l[0], TUTORIAL_LAYOUT_SPANISH);
    BITMAP *b = create_bitmap(GAME_W, GAME_H);
    frame_input in = {};
    for (auto _ : state) {
        lesson_step(&s, &in);
        tutorial_draw_lesson(b, &s, 0);
        blit(b, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    destroy_bitmap(b);
    tutorial_unload_art();
}
BENCHMARK(BM_TutorialLessonFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
