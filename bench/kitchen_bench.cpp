/* kitchen_bench.cpp -- the kitchen's frame work and the set-up of a level,
   headless with the real data. */
#include "kitchen/kitchen.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace
{

kitchen_state kitchen;

void start_kitchen(void)
{
    static int done;
    if (!done) {
        done = 1;
        char tmpl[] = "/tmp/teclitas-bench-XXXXXX";
        setenv("TECLITAS_DATA_DIR", mkdtemp(tmpl), 1);
        headless_start_sound();
    }
    memset(&kitchen, 0, sizeof kitchen);
    kitchen.language = 0;
    kitchen.start_level = 5;
    kitchen.kitchen_game_type = 1;
    kitchen_load();
    kitchen_start_game(&kitchen);
    kitchen.kitchen_sublevel = 5; /* six dishes a bill, five-digit prices */
}

/* One frame of play as a child types: a digit on the register, a mark
   drawing after every seventh key, the face and the bar, the whole frame
   copied to the screen; a new bill every thirty frames. */
void BM_KitchenFrame(benchmark::State &state)
{
    start_kitchen();
    kitchen_load_level(&kitchen);
    kitchen_make_bill(&kitchen);
    kitchen_draw(&kitchen);
    int n = 0;
    for (auto _ : state) {
        n++;
        kitchen_key(&kitchen, KEY_0 + n % 10, '0' + n % 10);
        if (n % 7 == 0) {
            kitchen_key(&kitchen, KEY_ENTER, '\r');
        }
        if (n % 30 == 0) {
            kitchen.new_bill = 1;
            kitchen.item_index = 0;
        }
        if (kitchen.item_index >= kitchen.bill_item_count) {
            kitchen.item_index = 0;
        }
        kitchen.time_bar = 0.0f;
        kitchen_update(&kitchen);
        kitchen_step_end(&kitchen);
        kitchen_draw(&kitchen);
    }
    kitchen_unload(&kitchen);
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

/* Setting a level up: its text out of the data file, parsed, the counters,
   and the first frame with its bill. */
void BM_KitchenLevelSetUp(benchmark::State &state)
{
    start_kitchen();
    for (auto _ : state) {
        kitchen_load_level(&kitchen);
        kitchen_make_bill(&kitchen);
        kitchen_draw(&kitchen);
    }
    kitchen_unload(&kitchen);
}
BENCHMARK(BM_KitchenLevelSetUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
