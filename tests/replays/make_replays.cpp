/* make_replays.cpp -- writes the recorded games the suite keeps in
   tests/replays/: races and kitchen levels played by a simulated child on
   the game's own frames, recorded by the game's own input stream. Run it
   again (and look at what changed) whenever the race or kitchen texts or
   rules change on purpose:

       build/tests/replays/make_replays tests/replays   (from the source folder,
       with the build's datos/ reachable: run it from the build folder and
       give the source folder's tests/replays as the destination)
*/
#include "kitchen/kitchen.h"
#include "race/race.h"
#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

/* ---- Races ---- */

struct racer {
    race_state *r;
    int every;        /* frames between keys */
    int wrong_every;  /* every how many keys one is wrong (0: never) */
    int escape_at;    /* frame of an Escape answered no (0: never) */
    int close_at;     /* frame of the close button answered no (0: never) */
    int frame, keys, answering, resting;
    std::vector<int> plan; /* the current word's keys */
    size_t at;             /* the next of them */
    const char *planned;
};

std::vector<int> keys_of(const char *word)
{
    static const char acute[] = "\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda";
    static const char plain[] = "aeiouAEIOU";
    std::vector<int> keys;
    for (const char *p = word; *p; p++) {
        const char *a = strchr(acute, *p);
        if (*p == '\xf1') {
            keys.push_back(';');
        } else if (*p == '\xd1') {
            keys.push_back(':');
        } else if (a) {
            keys.push_back('\'');
            keys.push_back(plain[a - acute]);
        } else {
            keys.push_back((unsigned char)*p);
        }
    }
    return keys;
}

void race_child(void *context)
{
    racer *c = (racer *)context;
    race_state *r = c->r;
    c->frame++;
    if (c->frame > 200000) {
        fprintf(stderr,
                "make_replays: a race that never ends (word %s, typed %d, pause %d, queued %d, answering %d, "
                "at %d of %d, stumble %d, quit %d)\n",
                r->current_word, r->typed_count, r->word_pause, r->queued, c->answering, (int)c->at,
                (int)c->plan.size(), r->player_runner.stumble_ticks, r->race_quit);
        exit(1);
    }
    if (c->answering > 0) {
        /* Reading the question, then no, and a breath before typing on. */
        if (--c->answering == 0) {
            input_simulate_press(KEY_N, 'n');
            c->resting = 6;
        }
        return;
    }
    if (c->resting > 0) {
        c->resting--;
        return;
    }
    if (r->race_text != c->planned) {
        c->planned = r->race_text;
        c->plan = keys_of(r->current_word);
        c->at = 0;
    }
    int ready = r->word_pause == 0 && r->queued == 0 && r->player_runner.stumble_ticks == 0;
    if (ready && c->escape_at && c->frame >= c->escape_at) {
        /* Escape, judged at once: the question follows this frame. */
        c->escape_at = 0;
        input_simulate_press(KEY_ESC, 27);
        c->answering = 20;
        return;
    }
    if (ready && c->close_at && c->frame >= c->close_at) {
        c->close_at = 0;
        shell_note_close_button();
        c->answering = 15;
        return;
    }
    if (!ready || c->frame % c->every != 0 || c->at >= c->plan.size()) {
        return;
    }
    int k = c->plan[c->at++];
    c->keys++;
    if (c->wrong_every && c->keys % c->wrong_every == 0) {
        k = k == 'x' ? 'z' : 'x';
    }
    input_simulate_press(0, k);
}

int write_file(const std::string &path, const replay *rec)
{
    char *text = replay_format(rec);
    FILE *f = fopen(path.c_str(), "w");
    if (!f || !text || fputs(text, f) < 0 || fclose(f) != 0) {
        fprintf(stderr, "make_replays: cannot write %s\n", path.c_str());
        free(text);
        return 1;
    }
    char line[160];
    replay_result_text(&rec->result, line, sizeof line);
    printf("%s: %d frames, %s\n", path.c_str(), rec->frames, line);
    free(text);
    return 0;
}

int make_race(const std::string &path, int language, int difficulty, int runner, racer c)
{
    race_state *r = (race_state *)calloc(1, sizeof(race_state));
    r->language = language;
    r->start_level = difficulty;
    r->race_tries = 5;
    r->player_runner.character = runner;
    r->contender_runner.character = race_contender_of(runner);
    char *text = race_load_text(language, difficulty, 0);
    race_reset_state(r, text);
    race_set_speeds(r);
    race_place_after_walk_in(r);
    race_next_word(r);
    replay rec;
    race_replay_start(r, &rec);
    c.r = r;
    input_set_feeder(race_child, &c);
    input_record_start(&rec);
    int done = race_run_frames(r, 0);
    input_record_stop();
    input_set_feeder(nullptr, nullptr);
    int status = 1;
    if (done) {
        int bonus = 0;
        int won = race_decide(r, &bonus);
        race_replay_result(r, won, bonus, &rec.result);
        status = write_file(path, &rec);
    } else {
        fprintf(stderr, "make_replays: %s: the race did not reach its end\n", path.c_str());
    }
    replay_free(&rec);
    free(text);
    free(r);
    return status;
}

/* ---- Kitchen levels ---- */

struct cook_helper {
    kitchen_state *k;
    int every;       /* frames between keys */
    int wrong_every; /* every how many prices one is left empty (0: never) */
    int frame, prices, waited;
};

void kitchen_child(void *context)
{
    cook_helper *c = (cook_helper *)context;
    kitchen_state *k = c->k;
    c->frame++;
    if (c->frame > 200000) {
        fprintf(stderr, "make_replays: a kitchen level that never ends (bill %d, item %d, bar %.1f)\n",
                (int)k->bill_index, (int)k->item_index, k->time_bar);
        exit(1);
    }
    if (k->new_bill) {
        /* The cook's "Next bill..." balloon: read it, then a key. */
        if (++c->waited >= 6) {
            c->waited = 0;
            input_simulate_press(KEY_SPACE, ' ');
        }
        return;
    }
    if (k->queued > 0 || kitchen_marks_busy(k) || k->item_index >= k->bill_item_count ||
        c->frame % c->every != 0) {
        return;
    }
    std::string want = std::to_string(k->bill_values[k->item_index]);
    std::string have = k->typed_number ? std::to_string(k->typed_number) : "";
    int empty = c->wrong_every && (c->prices + 1) % c->wrong_every == 0;
    if (have == want || (empty && have.empty())) {
        input_simulate_press(KEY_ENTER, '\r');
        c->prices++;
    } else if (want.compare(0, have.size(), have) == 0) {
        char d = want[have.size()];
        input_simulate_press(KEY_0 + (d - '0'), d);
    } else {
        input_simulate_press(KEY_BACKSPACE, 8);
    }
}

int make_kitchen(const std::string &path, int language, int difficulty, int type, int sublevel, cook_helper c)
{
    kitchen_state *k = (kitchen_state *)calloc(1, sizeof(kitchen_state));
    k->language = language;
    k->start_level = difficulty;
    k->kitchen_game_type = type;
    k->kitchen_sublevel = sublevel;
    k->kitchen_lives = 5;
    k->bills_per_level = KITCHEN_BILLS;
    k->ambient = KITCHEN_AMBIENT_START;
    replay rec;
    kitchen_replay_start(k, &rec);
    kitchen_load_level(k);
    rec.data_hash = k->level_text_hash;
    kitchen_make_bill(k);
    c.k = k;
    input_set_feeder(kitchen_child, &c);
    input_record_start(&rec);
    int over = kitchen_run_frames(k, 0);
    input_record_stop();
    input_set_feeder(nullptr, nullptr);
    int status = 1;
    if (over) {
        kitchen_replay_result(k, &rec.result);
        status = write_file(path, &rec);
    } else {
        fprintf(stderr, "make_replays: %s: the level did not reach its end\n", path.c_str());
    }
    replay_free(&rec);
    free(k);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_replays FOLDER (run from the build folder)\n");
        return 2;
    }
    std::string to = argv[1];
    headless_start();
    random_seed(20261213);
    int failed = 0;
    /* A quick child wins in Spanish; a slow one with mistakes loses in
       English; one leaves the question twice and wins anyway. */
    failed |= make_race(to + "/race-won-es.txt", 0, 1, 1, {nullptr, 8, 40, 0, 0, 0, 0, 0, 0, {}, 0, nullptr});
    failed |= make_race(to + "/race-lost-en.txt", 1, 2, 2, {nullptr, 16, 6, 0, 0, 0, 0, 0, 0, {}, 0, nullptr});
    failed |= make_race(to + "/race-questions-en.txt", 1, 1, 9, {nullptr, 8, 0, 120, 400, 0, 0, 0, 0, {}, 0, nullptr});
    /* Kitchen levels: passed, failed, a rush passed at 20 bills and played
       on to its full bar, tips and discounts. */
    failed |= make_kitchen(to + "/kitchen-passed-es.txt", 0, 2, 1, 1, {nullptr, 6, 11, 0, 0, 0});
    failed |= make_kitchen(to + "/kitchen-failed-en.txt", 1, 1, 1, 3, {nullptr, 6, 3, 0, 0, 0});
    failed |= make_kitchen(to + "/kitchen-rush-en.txt", 1, 1, 2, 1, {nullptr, 5, 4, 0, 0, 0});
    failed |= make_kitchen(to + "/kitchen-extras-es.txt", 0, 3, 3, 6, {nullptr, 6, 0, 0, 0, 0});
    return failed ? 1 : 0;
}
