/* replay.cpp -- a recorded kitchen level played again: in the window as
   it was played (the viewer), or its frames alone as fast as they run
   (the checker). Neither touches any player's record. */
#include "kitchen/kitchen.h"

#include "screens/results.h"
#include "screens/scoring.h"
#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"
#include "shell/transitions.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>

// Plays a recorded kitchen level again from its seed and its recorded input, either unseen to
// check its result or in the window followed by the statistics and score screens. Both paths build
// the state through setup, which zeroes it, copies the recording's language, difficulty, game type
// and sublevel, seeds the random numbers, loads the level text and makes the first bill. Both then
// refuse the recording when the loaded text's hash differs from the one stored in it.
// kitchen_replay_result turns a finished state into the replay_result that is compared with the
// recorded one.
void kitchen_replay_result(const kitchen_state *k, replay_result *out)
{
    int ms = kitchen_play_ms(k);
    // A type 3 bill has one dish, so its score is divided by the bills per level; other types
    // divide by every item put on a bill, which a rush grows bill by bill.
    int divisor = k->kitchen_game_type == 3 ? k->bills_per_level : k->items_total;
    // Bit 1 marks a level without mistakes and bit 4 a type 3 level.
    int flags = (k->mistakes == 0 ? 1 : 0) | (k->kitchen_game_type == 3 ? 4 : 0);
    level_results lr = {ms, k->mistakes, divisor, k->keystrokes, k->start_level, 0, flags, k->kitchen_game_type};
    level_score s = results_score(&lr);
    out->done = 1;
    out->won = kitchen_level_passed(k);
    out->ms = ms;
    out->mistakes = k->mistakes;
    out->keystrokes = k->keystrokes;
    out->score = s.score + s.bonus;
}

/* A game at the replay's place, with no one's record. */
static void setup(kitchen_state *k, const replay *rec)
{
    memset(k, 0, sizeof *k);
    k->user = nullptr;
    k->language = rec->language;
    k->start_level = rec->difficulty;
    k->kitchen_game_type = rec->game_type;
    k->kitchen_sublevel = rec->level;
    k->kitchen_lives = 5;
    k->bills_per_level = KITCHEN_BILLS;
    k->ambient = KITCHEN_AMBIENT_START;
    // The seed is set before the first bill is drawn, so the same dishes and extras come up as in
    // the recorded game.
    random_seed(rec->seed);
    kitchen_load_level(k);
    kitchen_make_bill(k);
}

int kitchen_check_replay(const replay *rec, replay_result *result)
{
    kitchen_state *k = (kitchen_state *)calloc(1, sizeof(kitchen_state));
    setup(k, rec);
    memset(result, 0, sizeof *result);
    // A different level text would give other dishes and prices, so the recording cannot be
    // followed; the result is left zeroed and -1 returned.
    if (k->level_text_hash != rec->data_hash) {
        free(k);
        return -1;
    }
    input_play_start(rec);
    // With show 0 nothing is drawn or waited for, and the result is filled only when the level ran
    // to its end, not when it was quit.
    int over = kitchen_run_frames(k, 0);
    input_play_stop();
    if (over) {
        kitchen_replay_result(k, result);
    }
    free(k);
    return 0;
}

int kitchen_show_replay(const replay *rec)
{
    kitchen_state *k = (kitchen_state *)calloc(1, sizeof(kitchen_state));
    kitchen_load();
    setup(k, rec);
    // The return is 2 for a mismatched level text, 1 when the replayed result differs from the
    // recorded one and 0 when they match.
    if (k->level_text_hash != rec->data_hash) {
        kitchen_unload(k);
        free(k);
        return 2;
    }
    int black = makecol(0, 0, 0);
    kitchen_set_look(k->kitchen_game_type);
    transition_fade_in(kitchen_background(), 1000, 0, 0, black);
    kitchen_draw(k);
    kitchen_start_music(k);
    input_discard();
    reset_frame_ticks();
    input_play_start(rec);
    int over = kitchen_run_frames(k, 1);
    input_play_stop();
    replay_result got;
    memset(&got, 0, sizeof got);
    if (over) {
        kitchen_replay_result(k, &got);
        int divisor = k->kitchen_game_type == 3 ? k->bills_per_level : k->items_total;
        int flags = (k->mistakes == 0 ? 1 : 0) | (k->kitchen_game_type == 3 ? 4 : 0);
        show_level_statistics(got.ms, k->mistakes, divisor, k->keystrokes, k->language);
        show_level_score(got.ms, k->mistakes, divisor, k->keystrokes, k->start_level, 0, flags, k->kitchen_game_type,
                         k->language);
    }
    transition_fade_out(kitchen_work_buffer(), 1000, 0, 0, black);
    kitchen_stop_music();
    kitchen_unload(k);
    free(k);
    // got stays zeroed when the replay ended by quitting, so it then matches only a stored result
    // that is zeroed too.
    return memcmp(&got, &rec->result, sizeof got) == 0 ? 0 : 1;
}
