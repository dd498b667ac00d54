/* race_bench.cpp -- the race's frame (scenery moved, the whole picture
   composed and copied to the screen) on the busiest level and on the star
   level, one frame of the race's rules alone, and loading a level. Goals:
   a frame 2 ms or less, a level load 300 ms or less. */
#include "race/race.h"
#include "records/user_db.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <cstring>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

race_state *const R = race_current();

/* The harness with the sound layer (run with ALSOFT_DRIVERS=null) and a
   player (Pablo) loaded. */
void start_player(void)
{
    static int started = 0;
    headless_start_sound();
    if (!started) {
        started = 1;
        /* A players' file of its own, in the build folder. */
        if (system("mkdir -p test_data/race/bench-records") != 0) {
            abort();
        }
        setenv("TECLITAS_DATA_DIR", "test_data/race/bench-records", 1);
        user_table = load_user_table(&user_count);
    }
    user_table[0].race_progress = (1 << 8) | 5;
    memset(R, 0, sizeof *R);
    R->user = &user_table[0];
    R->language = 1;
    R->start_level = 1;
    R->player_runner.character = 1;
    race_load_player(R);
}

/* One race frame at the given level, the contender near enough for the
   arrow, the player stumbling every other second (the bee's second
   picture), the word half typed. */
void race_frame_at(benchmark::State &state, int level)
{
    start_player();
    R->race_level = level;
    race_load_level(R);
    R->race_countdown = 0;
    race_next_word(R);
    R->typed_chars[0] = R->current_word[0];
    R->typed_count = 1;
    R->player_runner.x = 300;
    R->contender_runner.x = 700;
    R->banner_shown = 1;
    R->banner_x = 600;
    int n = 0;
    for (auto _ : state) {
        R->player_runner.stumble_ticks = (n++ / 25) % 2;
        race_update_background(R);
        race_update_scenery(R);
        race_update_runners(R);
        race_draw(R, 1);
    }
    race_unload_level(R);
    race_unload_player();
    R->race_level = 0;
}

/* Level 7 has the most scenery items (4 near, 4 middle, 5 far, 2 front). */
void BM_RaceFrameBusiestLevel(benchmark::State &state)
{
    race_frame_at(state, 7);
}
BENCHMARK(BM_RaceFrameBusiestLevel)->Unit(benchmark::kMicrosecond);

/* Level 8 clears the frame and draws its 500 stars first. */
void BM_RaceFrameStars(benchmark::State &state)
{
    race_frame_at(state, 8);
}
BENCHMARK(BM_RaceFrameStars)->Unit(benchmark::kMicrosecond);

/* The level this edition plays. */
void BM_RaceFrameFirstLevel(benchmark::State &state)
{
    race_frame_at(state, 0);
}
BENCHMARK(BM_RaceFrameFirstLevel)->Unit(benchmark::kMicrosecond);

/* Loading and unloading one level: the text, the scenery file, the frame
   bitmap, the music stream, the contender and the rows. The music's fades
   run on the simulated clock and cost nothing here. */
void BM_RaceLevelLoad(benchmark::State &state)
{
    start_player();
    for (auto _ : state) {
        race_load_level(R);
        race_unload_level(R);
    }
    race_unload_player();
}
BENCHMARK(BM_RaceLevelLoad)->Unit(benchmark::kMillisecond);

/* The player's load before a championship: fonts, pictures, arrow,
   sounds and the dialog text. */
void BM_RacePlayerLoad(benchmark::State &state)
{
    start_player();
    race_unload_player();
    for (auto _ : state) {
        race_load_player(R);
        race_unload_player();
    }
}
BENCHMARK(BM_RacePlayerLoad)->Unit(benchmark::kMillisecond);

} // namespace
