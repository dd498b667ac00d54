/* classroom_player.cpp -- one game on a shared records folder, without a
   window, for the classroom tests (two_games.py, folder_faults.py). Each
   level's result goes into the player's record through the modes' own
   code (race_store_progress, kitchen_add_totals), and is saved the way the
   game saves after a mode: the high score, then the table.

     classroom_player play NAME SAVES LOG
        plays until LOG holds SAVES "saved" lines: before each save a line
        "try N KIND KEYS SECONDS SCORE", after it succeeds a "saved" line
        for every try it wrote. Killed at any moment, it is started again
        and goes on from the file.
     classroom_player steps NAME
        reads commands from standard input, one a line, and answers each
        with one line: "race" and "kitchen" (a level in memory: "ok"),
        "save" (the result code and whether work waits: "-2 1"),
        "add NAME" and "remove NAME" (the result code).
     classroom_player dump
        checks both kinds of file and prints "language N", "user NAME KEYS
        SECONDS" and "score MODE NAME SCORE" lines; status 1 when a file
        fails. */
#include "kitchen/kitchen.h"
#include "race/race.h"
#include "records/hiscores.h"
#include "records/records.h"
#include "records/user_db.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

user_record *me(const char *name)
{
    int i = records_find_user(user_table, user_count, name);
    return i >= 0 ? &user_table[i] : nullptr;
}

int add(const char *name)
{
    user_record u;
    memset(&u, 0, sizeof u);
    snprintf(u.name, sizeof u.name, "%s", name);
    snprintf(u.tag, sizeof u.tag, "UNO");
    u.race_max_level = u.kitchen_max_level = 1;
    records_set_password(&u, "clave");
    return records_add_user(&u);
}

/* A level's result in the record, as the modes write it. */
void play_level(user_record *u, int race, int keys, int seconds)
{
    if (race) {
        race_state r;
        memset(&r, 0, sizeof r);
        r.user = u;
        r.race_keystrokes = keys;
        r.race_frames = seconds * 1000 / RACE_FRAME_MS + 1;
        r.race_level = 1;
        r.start_level = 1;
        race_store_progress(&r);
    } else {
        kitchen_add_totals(u, seconds * 1000, keys);
    }
}

int dump(void)
{
    /* Loading makes what is missing, as the game does (and ends with
       status 1 on a damaged file); the checks then read what is there. */
    int count = 0;
    printf("language %d\n", load_language_setting());
    load_user_table(&count);
    load_score_table(0);
    load_score_table(1);
    if (check_user_database_file() != 0 || check_score_file(0) != 0 || check_score_file(1) != 0) {
        return 1;
    }
    for (int i = 0; i < count; i++) {
        printf("user %s %d %d\n", user_table[i].name, user_table[i].keys_typed, user_table[i].seconds_played);
    }
    for (int mode = 0; mode < 2; mode++) {
        score_table t = load_score_table(mode);
        for (const score_entry &e : t.entries) {
            printf("score %d %s %d\n", mode, e.name, e.score);
        }
    }
    return 0;
}

int count_saved(const char *log)
{
    FILE *f = fopen(log, "r");
    int n = 0;
    char line[256];
    while (f && fgets(line, sizeof line, f)) {
        n += strncmp(line, "saved", 5) == 0;
    }
    if (f) {
        fclose(f);
    }
    return n;
}

int play(const char *name, int saves, const char *log)
{
    int count = 0;
    load_user_table(&count);
    while (me(name) == nullptr) {
        int r = add(name);
        if (r != RECORDS_SAVED && r != RECORDS_BUSY && r != RECORDS_NAME_TAKEN) {
            return 1;
        }
        load_user_table(&count);
    }
    int done = count_saved(log);
    /* Lines go out whole and at once: a kill leaves whole lines. */
    FILE *out = fopen(log, "a");
    setvbuf(out, nullptr, _IONBF, 0);
    srand((unsigned)getpid());
    std::vector<std::string> unsaved;
    for (int n = done; done < saves; n++) {
        int race = rand() % 2;
        int keys = 1 + rand() % 200, seconds = 1 + rand() % 60;
        /* Scores grow with the turn, and the last digit tells whose. */
        int score = 10000 + n * 100 + rand() % 10 * 10 + (name[0] == 'A' ? 1 : 2);
        char line[160];
        snprintf(line, sizeof line, "try %d %s %d %d %d\n", n, race ? "race" : "kitchen", keys, seconds, score);
        fputs(line, out);
        unsaved.push_back(line);
        play_level(me(name), race, keys, seconds);
        records_record_score(race ? 0 : 1, name, score, 1);
        if (records_save_now() == RECORDS_SAVED && !records_save_pending()) {
            for (const std::string &l : unsaved) {
                fputs(("saved" + l.substr(3)).c_str(), out);
                done++;
            }
            unsaved.clear();
        }
        load_user_table(&count); /* back to the menu */
        if (me(name) == nullptr) {
            return 1;
        }
        usleep((useconds_t)(rand() % 8000));
    }
    fclose(out);
    return 0;
}

int steps(const char *name)
{
    int count = 0;
    load_user_table(&count);
    if (me(name) == nullptr && add(name) != RECORDS_SAVED) {
        return 1;
    }
    char line[256];
    setvbuf(stdout, nullptr, _IOLBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\n")] = '\0';
        std::string cmd(line);
        /* Diagnostics go to standard error: one answer a line here. */
        fflush(stdout);
        int saved_out = dup(1);
        dup2(2, 1);
        std::string answer;
        if (cmd == "race" || cmd == "kitchen") {
            user_record *u = me(name);
            if (u) {
                play_level(u, cmd == "race", 100, 10);
            }
            answer = u ? "ok" : "gone";
        } else if (cmd == "save") {
            int r = records_save_now();
            answer = std::to_string(r) + " " + std::to_string(records_save_pending());
        } else if (cmd == "menu") {
            load_user_table(&count);
            answer = "ok";
        } else if (cmd.rfind("add ", 0) == 0) {
            answer = std::to_string(add(cmd.c_str() + 4));
        } else if (cmd.rfind("remove ", 0) == 0) {
            answer = std::to_string(records_remove_user(cmd.c_str() + 7));
        } else if (cmd.rfind("score ", 0) == 0) {
            answer = std::to_string(records_record_score(0, name, atoi(cmd.c_str() + 6), 1));
        } else {
            answer = "?";
        }
        fflush(stdout);
        dup2(saved_out, 1);
        close(saved_out);
        printf("%s\n", answer.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    /* The tests' players hash cheaply and wait long: a killed holder's
       lock goes with it, so a long wait only means a busy machine. */
    records_set_hash_cost(1, 8192);
    records_set_lock_timeout_ms(30000);
    records_set_language(1);
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "play" && argc == 5) {
        return play(argv[2], atoi(argv[3]), argv[4]);
    }
    if (what == "steps" && argc == 3) {
        return steps(argv[2]);
    }
    if (what == "dump" && argc == 2) {
        return dump();
    }
    fprintf(stderr, "usage: classroom_player play NAME SAVES LOG | steps NAME | dump\n");
    return 2;
}
