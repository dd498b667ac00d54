/* replay.cpp -- a recorded race played again: in the window as it was
   played (the viewer), or its frames alone as fast as they run (the
   checker). Neither touches any player's record. */
#include "race/race.h"

#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

/* The championship the replay's race belongs to, with no one's record. */
static void setup(race_state *r, const replay *rec)
{
    // Every field starts at zero, so the counters, flags, queue and runners begin empty before the
    // replay's own values go in.
    memset(r, 0, sizeof *r);
    r->user = nullptr;
    r->language = rec->language;
    r->start_level = rec->difficulty;
    r->race_level = rec->level;
    // The replay carries no count of tries; the race gets five whatever the recorded championship
    // had.
    r->race_tries = 5;
    r->player_runner.character = rec->runner;
}

// Runs the race without pictures or sound. It loads the text, checks the text's hash, sets the
// speeds, the contender and the walk-in's end, and takes the first word. It then feeds the
// recorded input through race_run_frames with show 0. The result is filled only when the text was
// done and the race was not left; otherwise it stays all zero.
int race_check_replay(const replay *rec, replay_result *result)
{
    race_state *r = (race_state *)calloc(1, sizeof(race_state));
    setup(r, rec);
    char *text = race_load_text(r->language, r->start_level, r->race_level);
    race_reset_state(r, text);
    memset(result, 0, sizeof *result);
    // result is cleared before this check, so a -1 return leaves it all zero.
    if (race_text_hash(r) != rec->data_hash) {
        free(text);
        free(r);
        return -1;
    }
    race_set_speeds(r);
    r->contender_runner.character = race_contender_of(r->player_runner.character);
    race_place_after_walk_in(r);
    race_next_word(r);
    // The generator is seeded only now, after the state is built, so the frames draw the same
    // numbers as the recorded race.
    random_seed(rec->seed);
    input_play_start(rec);
    int done = race_run_frames(r, 0);
    input_play_stop();
    if (done && !r->race_quit) {
        int bonus = 0;
        int won = race_decide(r, &bonus);
        race_replay_result(r, won, bonus, result);
    }
    free(text);
    free(r);
    return 0;
}

// Builds the same race with pictures and sound. race_finish writes into a fresh replay, and its
// result is compared with the recorded one; a race that was left keeps replay_init's result in
// that comparison.
int race_show_replay(const replay *rec)
{
    race_state *r = (race_state *)calloc(1, sizeof(race_state));
    setup(r, rec);
    race_load_player(r);
    input_discard();
    reset_frame_ticks();
    race_load_level(r);
    if (race_text_hash(r) != rec->data_hash) {
        race_unload_level(r);
        race_unload_player();
        free(r);
        return 2;
    }
    race_start_sequence(r);
    race_next_word(r);
    random_seed(rec->seed);
    input_play_start(rec);
    int done = race_run_frames(r, 1);
    input_play_stop();
    replay result;
    replay_init(&result);
    if (done && !r->race_quit) {
        race_finish(r, &result);
    }
    race_unload_level(r);
    race_unload_player();
    race_fade_out_screen(500);
    // The two results are compared byte by byte, so any differing field gives 1.
    int same = memcmp(&result.result, &rec->result, sizeof result.result) == 0;
    replay_free(&result);
    free(r);
    return same ? 0 : 1;
}
