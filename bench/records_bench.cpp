/* records_bench.cpp -- the costs of the player records: a full table of 20
   users formatted, checked and parsed; a save to disk (flushes included);
   a load at menu entry; and one password hash at the game's cost. */
#include "build_config.h"
#include "records/history.h"
#include "records/records.h"
#include "records/user_db.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>

namespace {

/* Twenty users as the game writes them: short names, hashed passwords. */
void fill_table(user_record *t)
{
    memset(t, 0, USER_MAX_COUNT * sizeof(user_record));
    for (int i = 0; i < USER_MAX_COUNT; i++) {
        snprintf(t[i].name, sizeof t[i].name, "Jugadora numero %d", i);
        snprintf(t[i].tag, sizeof t[i].tag, "UNO");
        t[i].race_max_level = 3;
        t[i].seconds_played = 123456 + i;
        t[i].keys_typed = 987654;
    }
    /* One real hash, shared: hashing is measured on its own below. */
    records_set_password(&t[0], "secreto");
    for (int i = 1; i < USER_MAX_COUNT; i++) {
        memcpy(t[i].password, t[0].password, sizeof t[i].password);
    }
}

void BM_UserDatabaseFormatParse(benchmark::State &state)
{
    static user_record table[USER_MAX_COUNT];
    fill_table(table);
    for (auto _ : state) {
        int length = 0, count = 0;
        char *text = format_user_database(table, USER_MAX_COUNT, 1, &length);
        scramble_records_text(text, text, TECLITAS_RECORDS_KEY, length);
        scramble_records_text(text, text, TECLITAS_RECORDS_KEY, length);
        user_record *back = nullptr;
        benchmark::DoNotOptimize(parse_user_database(text, length, &back, &count, nullptr));
        benchmark::DoNotOptimize(back);
        free(back);
        free(text);
    }
}
BENCHMARK(BM_UserDatabaseFormatParse)->Unit(benchmark::kMicrosecond);

int remove_entry(const char *p, const struct stat *, int, struct FTW *)
{
    return remove(p);
}

/* A temporary records folder for the disk benchmarks. */
std::string temporary_records_folder(void)
{
    char pattern[] = "/tmp/teclitas-bench-XXXXXX";
    std::string dir = mkdtemp(pattern);
    setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
    return dir;
}

/* What records_save_now costs after a race: the lock, reading and
   checking the file again, the merge, format, write, flushes. */
void BM_SaveTwentyUsers(benchmark::State &state)
{
    std::string dir = temporary_records_folder();
    int count = 0;
    load_user_table(&count);
    free(user_table);
    user_table = (user_record *)malloc(USER_MAX_COUNT * sizeof(user_record));
    fill_table(user_table);
    user_count = USER_MAX_COUNT;
    for (auto _ : state) {
        user_table[0].keys_typed++; /* a race's keys: an unchanged table is not written */
        benchmark::DoNotOptimize(records_save_now());
    }
    nftw(dir.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
}
BENCHMARK(BM_SaveTwentyUsers)->Unit(benchmark::kMillisecond);

/* What the main menu pays on every entry. */
void BM_LoadTwentyUsers(benchmark::State &state)
{
    std::string dir = temporary_records_folder();
    int count = 0;
    load_user_table(&count);
    user_table = (user_record *)realloc(user_table, USER_MAX_COUNT * sizeof(user_record));
    fill_table(user_table);
    user_count = USER_MAX_COUNT;
    records_save_now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(load_user_table(&count));
    }
    nftw(dir.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
}
BENCHMARK(BM_LoadTwentyUsers)->Unit(benchmark::kMicrosecond);

/* A race's line as the game writes it: a few keys missed. */
history_line race_line(int i)
{
    history_line h;
    memset(&h, 0, sizeof h);
    h.mode = i % 3 == 0 ? HISTORY_KITCHEN : HISTORY_RACE;
    h.game_type = h.mode == HISTORY_KITCHEN ? 1 : 0;
    h.difficulty = 1 + i % 5;
    h.level = 1 + i % 9;
    h.seconds = 60 + i % 90;
    h.keys_per_minute = 20 + i % 80;
    h.accuracy = 70 + i % 30;
    h.won = i % 2;
    h.missed[0xF1] = 1 + i % 3;
    h.missed['a' + i % 26] = 2;
    h.missed['5'] = i % 2;
    return h;
}

/* The end of a level: its line appended to a history that is already at
   its bound of 10,000 lines, so that every append counts the lines and
   one in HISTORY_TRIM_SLACK rewrites the file (its cost shared out). */
void BM_HistoryAppend(benchmark::State &state)
{
    std::string dir = temporary_records_folder();
    for (int i = 0; i < HISTORY_MAX_LINES; i++) {
        history_line h = race_line(i);
        records_history_append("Jugadora", &h);
    }
    int i = 0;
    for (auto _ : state) {
        history_line h = race_line(i++);
        benchmark::DoNotOptimize(records_history_append("Jugadora", &h));
    }
    nftw(dir.c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
}
BENCHMARK(BM_HistoryAppend)->Unit(benchmark::kMicrosecond)->Iterations(2000);

/* One Argon2id hash at the interactive limits: the wait when a user is
   created or a password checked. */
void BM_PasswordHash(benchmark::State &state)
{
    user_record u;
    for (auto _ : state) {
        benchmark::DoNotOptimize(records_set_password(&u, "ZumiGartol"));
    }
}
BENCHMARK(BM_PasswordHash)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
