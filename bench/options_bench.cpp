/* options_bench.cpp -- the options screen's frame (logic and drawing, the
   frame lasts 33 ms), loading its resources, a password check at the
   game's own hash cost, and recording a high score. */
#include "options/options_internal.h"
#include "options/options_logic.h"
#include "options/stats.h"
#include "records/history.h"
#include "records/hiscores.h"
#include "records/user_db.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

/* A records folder of its own, with the default user and score files. */
std::string dir;

void remove_dir(void)
{
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) {
        fprintf(stderr, "could not remove %s\n", dir.c_str());
    }
}

void start(void)
{
    if (dir.empty()) {
        char tmpl[] = "/tmp/teclitas-options-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        atexit(remove_dir);
    }
    headless_start_sound();
    user_table = load_user_table(&user_count);
}

/* One frame in each state in turn: the keys' tick, the layers, the
   drawing and the copy to the screen. */
void BM_OptionsFrame(benchmark::State &state)
{
    start();
    options_load_resources();
    options_state o;
    options_init(&o, 0, 1.0f, 1.0f, 1, "Teclitas");
    int frame = 0;
    for (auto _ : state) {
        o.state = (frame++ / 10) % 8;
        options_tick(&o);
        options_draw_frame(&o, 0);
        blit(options_buffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        options_move_layers(&o);
    }
    options_unload_resources();
}
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMillisecond);

/* What the screen loads when it opens (data file, two fonts, two sounds,
   both score tables) and releases when it closes. */
void BM_OptionsResources(benchmark::State &state)
{
    start();
    for (auto _ : state) {
        options_load_resources();
        options_unload_resources();
    }
}
BENCHMARK(BM_OptionsResources)->Unit(benchmark::kMillisecond);

/* "View data" and Right with a history of 10,000 lines: the file read
   and added up, then the progress page drawn and shown. */
void BM_StatisticsPageOpens(benchmark::State &state)
{
    start();
    records_history_remove("Teclitas");
    for (int i = 0; i < HISTORY_MAX_LINES; i++) {
        history_line h;
        memset(&h, 0, sizeof h);
        h.mode = i % 3 == 0 ? HISTORY_KITCHEN : HISTORY_RACE;
        h.difficulty = 1;
        h.level = 1 + i % 9;
        h.seconds = 60 + i % 90;
        h.keys_per_minute = 20 + i % 80;
        h.accuracy = 70 + i % 30;
        h.missed[0xF1] = 1 + i % 3;
        h.missed['a' + i % 26] = 2;
        records_history_append("Teclitas", &h);
    }
    options_load_resources();
    static options_state o;
    options_init(&o, 0, 1.0f, 1.0f, 1, "Teclitas");
    for (auto _ : state) {
        o.state = OPTIONS_LIST;
        o.row = ROW_USERS;
        o.column = 1;
        options_key enter = {KEY_ENTER, 13, 0}, right = {KEY_RIGHT, 0, 0};
        options_handle_key(&o, &enter, 0);
        options_handle_key(&o, &right, 0);
        options_draw_frame(&o, 0);
        blit(options_buffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    if (o.history.sessions != HISTORY_MAX_LINES || o.stats_page != STATS_PAGE_PROGRESS) {
        state.SkipWithError("the page did not open on the whole history");
    }
    options_unload_resources();
    records_history_remove("Teclitas");
}
BENCHMARK(BM_StatisticsPageOpens)->Unit(benchmark::kMillisecond);

/* Enter on a password prompt: the salted hash at the game's cost. */
void BM_PasswordCheck(benchmark::State &state)
{
    start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(records_check_password(0, "ZumiGartol"));
    }
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

/* The end of a game: load the table, place the score, save at once. */
void BM_RecordScore(benchmark::State &state)
{
    start();
    int score = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(records_record_score(1, "Teclitas", 1000 + (score++ % 5000), 3));
    }
}
BENCHMARK(BM_RecordScore)->Unit(benchmark::kMillisecond);

} // namespace
