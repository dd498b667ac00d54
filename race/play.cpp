/* play.cpp -- one race from loading to unloading: the frames from "go" to
   the end of the text, recorded as they are read; then the winner, the
   finish, the result screens and the player's totals. */
#include "race/race.h"

#include "build_config.h"
#include "records/history.h"
#include "records/replays.h"
#include "records/user_db.h"
#include "screens/dialogs.h"
#include "screens/results.h"
#include "screens/scoring.h"
#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

void race_fade_out_screen(int ms)
{
    /* The fade blends from a still picture: take one of the screen. */
    BITMAP *still = create_bitmap(GAME_W, GAME_H);
    blit(screen, still, 0, 0, 0, 0, GAME_W, GAME_H);
    transition_fade_out(still, ms, 0, 0, makecol(0, 0, 0));
    destroy_bitmap(still);
}

/* The quit question, asked on screen (or, replaying unseen, answered by
   the recorded keys alone); yes keeps the place and ends the
   championship. */
static void leave_question(race_state *r, int show)
{
    r->race_quit = show ? confirm_quit(r->language) : quit_answer_unseen(r->language);
    /* Keys typed before the question are not the race's any more. */
    r->queued = 0;
    if (r->race_quit) {
        race_store_progress(r);
    }
}

/* A logout or Ctrl+C: nobody to ask, so keep what was raced. The window's
   close button asks first, like Escape; on yes the game ends once the
   championship has returned. */
static void outside_request(race_state *r, const frame_input *in, int show)
{
    if (in->close) {
        shell_take_close_request();
        leave_question(r, show);
        if (r->race_quit) {
            shell_request_quit();
        }
    } else if (in->quit) {
        race_store_progress(r);
        r->race_quit = 1;
    }
}

int race_run_frames(race_state *r, int show)
{
    frame_input in;
    for (;;) {
        input_read(&in);
        if (input_give_way(&in)) {
            outside_request(r, &in, show);
            if (r->race_quit) {
                return 0;
            }
        }
        int events = race_step(r, &in);
        if (events & RACE_STEP_DONE) {
            return 1;
        }
        if (show && (events & RACE_STEP_CLICK)) {
            race_play_sound(RACE_SND_CLICK);
        }
        if (show && (events & RACE_STEP_MISTAKE)) {
            race_play_sound(RACE_SND_MISTAKE);
        }
        if (events & RACE_STEP_ESCAPE) {
            leave_question(r, show);
            if (r->race_quit) {
                return 0;
            }
        }
        if (r->race_frames % RACE_CHECK_FRAMES == 0) {
            input_checkpoint(race_hash(r));
        }
        if (show) {
            race_move_scenery(r);
            race_draw_frame(r);
            sound_update();
            wait_ticks(40);
        }
    }
}

void race_replay_start(const race_state *r, replay *rec)
{
    replay_init(rec);
    rec->mode = REPLAY_RACE;
    snprintf(rec->game_version, sizeof rec->game_version, "%s", TECLITAS_VERSION);
    rec->seed = random_new_seed();
    rec->language = r->language == 0 ? 0 : 1;
    rec->difficulty = r->start_level;
    rec->level = r->race_level;
    rec->runner = r->player_runner.character;
    rec->data_hash = race_text_hash(r);
    if (r->user) {
        snprintf(rec->user, sizeof rec->user, "%s", r->user->name);
    }
    random_seed(rec->seed);
}

void race_replay_result(const race_state *r, int won, int bonus, replay_result *out)
{
    int ms = race_play_ms(r);
    level_results lr = {ms, r->race_mistakes, r->race_keystrokes, r->race_keystrokes, r->start_level, 0, bonus, 0};
    level_score s = results_score(&lr);
    out->done = 1;
    out->won = won;
    out->ms = ms;
    out->mistakes = r->race_mistakes;
    out->keystrokes = r->race_keystrokes;
    out->score = s.score + s.bonus;
}

int race_play_level(race_state *r)
{
    r->race_won = 0;
    input_discard();
    reset_frame_ticks();
    race_load_level(r);
    race_start_sequence(r);
    race_next_word(r);
    replay rec;
    race_replay_start(r, &rec);
    input_record_start(&rec);
    int done = race_run_frames(r, 1);
    input_record_stop();
    int finished = done && !r->race_quit;
    if (finished) {
        race_finish(r, &rec);
    }
    replay_free(&rec);
    race_unload_level(r);
    return finished;
}

void race_history_line(const race_state *r, int won, history_line *out)
{
    memset(out, 0, sizeof *out);
    int ms = race_play_ms(r);
    out->mode = HISTORY_RACE;
    out->difficulty = r->start_level;
    out->level = r->race_level + 1;
    out->seconds = ms / 1000;
    out->keys_per_minute = results_keys_per_minute(results_correct_keys(r->race_keystrokes, r->race_mistakes), ms);
    out->accuracy = results_accuracy(r->race_mistakes, r->race_keystrokes);
    out->won = won;
    memcpy(out->missed, r->missed_keys, sizeof out->missed);
}

void race_finish(race_state *r, replay *rec)
{
    r->race_finished = 1;
    int bonus = 0;
    int won = race_decide(r, &bonus);
    r->race_final_ms = race_play_ms(r);
    if (r->user) {
        history_line line;
        race_history_line(r, won, &line);
        records_history_append(r->user->name, &line);
    }
    if (rec) {
        race_replay_result(r, won, bonus, &rec->result);
        if (r->user) {
            records_keep_replay(rec);
        }
    }
    if (won) {
        race_play_sound(RACE_SND_WON);
        race_finish_sequence(r, &r->player_runner, &r->contender_runner);
        show_dialog_line(player_pictures.avatars[1], 0, 50, r->race_dialog[3]);
        if (r->race_level != 9) {
            race_read_dialog_lines(r);
        }
    } else {
        race_play_sound(RACE_SND_LOST);
        race_finish_sequence(r, &r->contender_runner, &r->player_runner);
        show_dialog_line(player_pictures.avatars[2], 0, 50, r->race_dialog[2]);
    }
    race_draw(r, 1);
    int ms = r->race_final_ms;
    show_level_statistics(ms, r->race_mistakes, r->race_keystrokes, r->race_keystrokes, r->language);
    r->race_total_score = show_level_score(ms, r->race_mistakes, r->race_keystrokes, r->race_keystrokes,
                                           r->start_level, r->race_total_score, bonus, 0, r->language);
    /* The championship (race_after_race) moves on from here: the next
       level, another try, or its end. */
    r->race_won = won;
    if (!won) {
        sound_fade_out(SOUND_SLOT_MODE, 2000);
        sound_pause(SOUND_SLOT_MODE);
    }
    user_record *user = r->user;
    if (user) {
        user->keys_typed = records_add_total(user->keys_typed, r->race_keystrokes);
        user->seconds_played = records_add_total(user->seconds_played, ms / 1000);
        if (ms > 0) {
            int kpm = (int)((long long)r->race_keystrokes * 60000 / ms);
            if (kpm > user->best_keys_per_minute) {
                user->best_keys_per_minute = kpm;
            }
        }
    }
    if (won) {
        race_fade_out_screen(1000);
    }
    r->race_finished = 0;
}
