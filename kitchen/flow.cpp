/* flow.cpp -- a kitchen game from the cook's welcome to the last level:
   the verdict after each level, lives, the place kept in the record. */
#include "kitchen/kitchen.h"
#include "kitchen/kitchen_layout.h"
#include "kitchen/kitchen_words.h"

#include "records/hiscores.h"
#include "records/history.h"
#include "records/user_db.h"
#include "screens/dialogs.h"
#include "screens/results.h"
#include "screens/scoring.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#define DROP_MS 800
#define NEW_GAME_PROGRESS 4117 /* type 1, sublevel 1, 5 lives; plus the level * 256 */

#include <climits>

/* The kitchen game being played: one, owned here. */
static kitchen_state the_kitchen;

kitchen_state *kitchen_current(void)
{
    return &the_kitchen;
}

int kitchen_pack_progress(int lives, int sublevel, int level, int game_type)
{
    return (lives & 0xF) | (sublevel & 0xF) << 4 | (level & 0xF) << 8 | (game_type & 0xF) << 12;
}

int kitchen_valid_sublevel(int sublevel)
{
    return sublevel >= 1 && sublevel <= 6 ? sublevel : 1;
}

int kitchen_place_playable(int progress)
{
    int lives = progress & 0xF;
    int sublevel = (progress >> 4) & 0xF;
    int level = (progress >> 8) & 0xF;
    int type = (progress >> 12) & 0xF;
    if ((progress & ~0xFFFF) != 0 || type < 1 || type > 3 || level < 1 || level > 5 || sublevel < 1 ||
        sublevel > KITCHEN_SUBLEVELS) {
        return 0;
    }
    /* The rush has no lives; the other types need one to play. */
    return type == 2 || (lives >= 1 && lives <= KITCHEN_LIVES);
}

int kitchen_next_place(int *game_type, int *sublevel)
{
    if (*game_type == 2) {
        return 1;
    }
    if (*sublevel < KITCHEN_SUBLEVELS) {
        *sublevel += 1;
    } else {
        /* Plain bills, then bills with extras, then the rush. */
        *game_type = *game_type == 1 ? 3 : 2;
        *sublevel = 1;
    }
    return 0;
}

int kitchen_level_passed(const kitchen_state *k)
{
    if (k->kitchen_game_type == 2) {
        return k->rush_bills >= KITCHEN_RUSH_BILLS;
    }
    int judged = k->kitchen_game_type == 3 ? k->bills_per_level : k->items_total;
    return kitchen_verdict(k->mistakes, judged) != KITCHEN_MANY_MISTAKES;
}

int kitchen_verdict(int mistakes, int judged)
{
    if (mistakes == 0) {
        return KITCHEN_PERFECT;
    }
    /* Single precision against 0.2: a fifth exactly (0.2f is a hair above
       0.2) fails, as the cook has always counted it. */
    float ratio = judged > 0 ? (float)mistakes / (float)judged : 1.0f;
    return ratio > 0.2 ? KITCHEN_MANY_MISTAKES : KITCHEN_FEW_MISTAKES;
}

void kitchen_add_totals(user_record *record, int play_ms, int keystrokes)
{
    record->keys_typed = records_add_total(record->keys_typed, keystrokes);
    record->seconds_played = records_add_total(record->seconds_played, play_ms / 1000);
    if (play_ms > 0) {
        long long kpm = (long long)keystrokes * 60000 / play_ms;
        if (kpm > record->best_keys_per_minute) {
            record->best_keys_per_minute = (int32_t)kpm;
        }
    }
}

/* Where the game stands, to be continued from the menu. */
static void keep_place(const kitchen_state *k, user_record *record)
{
    record->kitchen_score = k->kitchen_total_score;
    record->kitchen_progress =
        kitchen_pack_progress(k->kitchen_lives, k->kitchen_sublevel, k->start_level, k->kitchen_game_type);
}

void kitchen_save_quit(const kitchen_state *k, user_record *record, int play_ms)
{
    /* A rush keeps the place it started from (it cannot be continued
       midway), and adds its totals when its results are shown, right
       after. */
    if (k->kitchen_game_type != 2) {
        keep_place(k, record);
        record->seconds_played = records_add_total(record->seconds_played, play_ms / 1000);
        record->keys_typed = records_add_total(record->keys_typed, k->keystrokes);
    }
}

/* The place is kept on disk after every level: a crash or a power cut
   loses at most the level being played. */
static void keep_place_now(const kitchen_state *k)
{
    if (k->user) {
        keep_place(k, k->user);
        records_save_now();
    }
}

int kitchen_end_game(kitchen_state *k)
{
    k->game_over = 1;
    k->kitchen_quit = 1;
    user_record *u = k->user;
    if (!u) {
        return 0;
    }
    int unlocked = 0;
    u->kitchen_progress = 0;
    u->kitchen_score = k->kitchen_total_score;
    if (k->completed && k->start_level >= u->kitchen_max_level && k->start_level < USER_MAX_LEVEL) {
        u->kitchen_max_level = k->start_level + 1;
        unlocked = u->kitchen_max_level;
    }
    records_save_now();
    kitchen_log("high score: %d at %d", (int)k->kitchen_total_score, (int)k->start_level);
    records_record_score(1, u->name, k->kitchen_total_score, k->start_level);
    return unlocked;
}

static void say(const kitchen_state *k, const bilingual &words, frame_input *closing = nullptr)
{
    if (shell_quit_requested()) {
        return;
    }
    kitchen_log("balloon: %s", words.english);
    show_message_balloon(KITCHEN_BALLOON_X, KITCHEN_BALLOON_Y, words.english, words.spanish, k->language,
                         makecol(255, 16, 255), closing);
}

/* "Want to continue? yes/no" until N or the language's yes key; 1 to go on.
   The key that closed the balloon counts, however quick the tap, and so
   does a key still held. A logout while the cook asks answers neither:
   -1; so does a confirmed close button, which also ends the program once
   the kitchen has returned. */
static int ask_to_continue(const kitchen_state *k)
{
    for (;;) {
        if (shell_quit_requested()) {
            return -1;
        }
        frame_input in;
        memset(&in, 0, sizeof in);
        say(k, KITCHEN_WORDS.continue_question, &in);
        if (in.quit || shell_quit_requested()) {
            return -1;
        }
        if (in.close || shell_close_requested()) {
            shell_take_close_request();
            if (confirm_quit(k->language)) {
                shell_request_quit();
                return -1;
            }
            continue;
        }
        int answer = quit_answer(&in, k->language);
        if (answer >= 0) {
            return answer;
        }
    }
}

/* Mom's sad face with a sweat drop sliding down as it fades. */
static void show_level_failed(kitchen_state *k)
{
    k->face = KITCHEN_FACE_FAILED;
    /* Hold the sad face through the drop, whatever time has passed since
       the last answer. */
    k->face_frames = KITCHEN_FACE_FRAMES;
    kitchen_set_drop(k, 1, 0);
    long start = timer_elapsed_ms();
    for (long t = 0; t < DROP_MS && !shell_quit_requested(); t = timer_elapsed_ms() - start) {
        kitchen_set_drop(k, 1, (int)(t * 255 / DROP_MS));
        kitchen_draw(k);
    }
    kitchen_set_drop(k, 0, 0);
    kitchen_draw(k);
}

/* A rush's run counts from nothing: keys, mistakes, the bar, the bills
   served and its speed-up. */
static void clear_rush_counters(kitchen_state *k)
{
    k->keystrokes = 0;
    k->mistakes = 0;
    memset(k->missed_keys, 0, sizeof k->missed_keys);
    k->time_bar = 0.0f;
    k->items_total = 0;
    k->rush_speed_bonus = 0.0f;
    k->rush_bills = 0;
    k->rush_cheered = 0;
}

/* A rush that goes on after a failed run starts again from its saved
   place. */
static void restart_rush(kitchen_state *k)
{
    const user_record *u = k->user;
    clear_rush_counters(k);
    for (int i = 0; i < KITCHEN_ITEMS; i++) {
        k->item_used[i] = 0;
    }
    k->kitchen_total_score = u->kitchen_score;
    k->ambient = KITCHEN_AMBIENT_START;
    k->kitchen_sublevel = kitchen_valid_sublevel((u->kitchen_progress >> 4) & 0xF);
    k->bills_per_level = KITCHEN_BILLS;
}

/* The rush was not passed, or a level had too many mistakes: Mom's sad
   face, a life (outside the rush), and the question whether to go on. */
static void level_failed(kitchen_state *k)
{
    show_level_failed(k);
    say(k, KITCHEN_WORDS.fired);
    /* The rush has no lives to lose: it may be tried again and again. */
    if (k->kitchen_game_type != 2) {
        k->kitchen_lives -= 1;
        if (k->kitchen_lives <= 0) {
            k->kitchen_lives = 0;
            kitchen_end_game(k);
            return;
        }
        keep_place_now(k);
    }
    int answer = ask_to_continue(k);
    if (answer < 0) {
        /* Nobody said no: the game stays to be continued, less the life
           just lost, as leaving with Escape would keep it. */
        k->kitchen_quit = 1;
    } else if (answer == 0) {
        if (k->kitchen_game_type != 2) {
            k->kitchen_lives = 0;
        }
        kitchen_end_game(k);
    } else if (k->kitchen_game_type == 2) {
        restart_rush(k);
    }
}

/* A level passed: the next one, or the kitchen complete after the rush. */
static void level_passed(kitchen_state *k)
{
    kitchen_face_on_screen(KITCHEN_FACE_PASSED);
    if (k->mistakes == 0) {
        say(k, KITCHEN_WORDS.congratulations);
    } else {
        say(k, KITCHEN_WORDS.great);
    }
    int type = k->kitchen_game_type;
    int sublevel = k->kitchen_sublevel;
    if (kitchen_next_place(&type, &sublevel)) {
        k->completed = 1;
        return;
    }
    say(k, *kitchen_passed_word(k->kitchen_game_type, k->kitchen_sublevel));
    k->kitchen_game_type = type;
    k->kitchen_sublevel = sublevel;
    if (type == 2) {
        k->kitchen_lives = 0;
        clear_rush_counters(k);
    }
    if (!k->kitchen_quit) {
        keep_place_now(k);
    }
}

/* What the accuracy of a level is counted on: bills in type 3, items
   otherwise. */
static int judged_units(const kitchen_state *k)
{
    return k->kitchen_game_type == 3 ? k->bills_per_level : k->items_total;
}

void kitchen_history_line(const kitchen_state *k, int passed, history_line *out)
{
    memset(out, 0, sizeof *out);
    int ms = kitchen_play_ms(k);
    out->mode = HISTORY_KITCHEN;
    out->game_type = k->kitchen_game_type;
    out->difficulty = k->start_level;
    out->level = k->kitchen_sublevel;
    out->seconds = ms / 1000;
    out->keys_per_minute = results_keys_per_minute(results_correct_keys(k->keystrokes, k->mistakes), ms);
    out->accuracy = results_accuracy(k->mistakes, judged_units(k));
    out->won = passed;
    memcpy(out->missed, k->missed_keys, sizeof out->missed);
}

void kitchen_finish_level(kitchen_state *k)
{
    int ms = kitchen_play_ms(k);
    int divisor = judged_units(k);
    if (k->user) {
        history_line line;
        kitchen_history_line(k, kitchen_level_passed(k), &line);
        records_history_append(k->user->name, &line);
    }
    int flags = (k->mistakes == 0 ? 1 : 0) | (k->kitchen_game_type == 3 ? 4 : 0);
    show_level_statistics(ms, k->mistakes, divisor, k->keystrokes, k->language);
    k->kitchen_total_score = show_level_score(ms, k->mistakes, divisor, k->keystrokes, k->start_level,
                                              k->kitchen_total_score, flags, k->kitchen_game_type, k->language);
    say(k, KITCHEN_WORDS.finished);
    if (k->kitchen_game_type == 2) {
        /* The rush is judged by the bills served before the bar filled. */
        const bilingual *w = &kitchen_intro_words()[KITCHEN_WORD_SERVED];
        char english[64], spanish[64];
        snprintf(english, sizeof english, w->english, (int)k->rush_bills);
        snprintf(spanish, sizeof spanish, w->spanish, (int)k->rush_bills);
        say(k, {english, spanish});
    } else {
        int verdict = kitchen_verdict(k->mistakes, divisor);
        if (verdict == KITCHEN_PERFECT) {
            say(k, KITCHEN_WORDS.no_mistakes);
        } else if (verdict == KITCHEN_MANY_MISTAKES) {
            say(k, KITCHEN_WORDS.many_mistakes);
        } else {
            say(k, KITCHEN_WORDS.few_mistakes);
        }
    }
    int passed = kitchen_level_passed(k);
    kitchen_add_totals(k->user, ms, k->keystrokes);
    if (passed) {
        level_passed(k);
    } else if (!k->kitchen_quit) {
        /* A rush left before its 20 bills waits for "Continue". */
        level_failed(k);
    }
    if (k->kitchen_quit && !k->game_over) {
        records_save_now();
    }
}

/* The screen as it is now, faded to black. */
static void fade_screen_out(void)
{
    BITMAP *copy = create_bitmap(GAME_W, GAME_H);
    if (copy) {
        blit(screen, copy, 0, 0, 0, 0, GAME_W, GAME_H);
        transition_fade_out(copy, 1000, 0, 0, makecol(0, 0, 0));
        destroy_bitmap(copy);
    }
}

int kitchen_game_ended(const kitchen_state *k)
{
    return k->game_over;
}

static void say_words(const kitchen_state *k, const bilingual *w)
{
    for (; w && w->english && !shell_quit_requested(); w++) {
        say(k, *w);
    }
}

/* What the cook says before a level: the extras before the first level
   with them (or the first one played today), a reminder when a new extra
   starts, the rush's opening before a rush that is not a retry. */
static void before_level(const kitchen_state *k, int *told_type, int *told_sublevel)
{
    int type = k->kitchen_game_type;
    if (type == 3 && *told_type != 3) {
        say_words(k, kitchen_extras_intro());
    } else if (type == 3 && *told_sublevel != k->kitchen_sublevel) {
        const bilingual *w = kitchen_extra_reminder(k->kitchen_sublevel);
        if (w) {
            say(k, *w);
        }
    } else if (type == 2 && *told_type != 2) {
        say_words(k, kitchen_rush_intro());
    }
    *told_type = type;
    *told_sublevel = k->kitchen_sublevel;
}

/* A new game at the request's difficulty: type 1, sublevel 1, 5 lives, a
   score of 0, written into the record at once. */
static void new_game(kitchen_state *k, user_record *u)
{
    k->kitchen_game_type = 1;
    u->kitchen_score = 0;
    u->kitchen_progress = k->start_level * 256 + NEW_GAME_PROGRESS;
}

kitchen_outcome kitchen_run(const kitchen_request *request)
{
    kitchen_state *k = &the_kitchen;
    memset(k, 0, sizeof *k);
    kitchen_test_log = getenv("TECLITAS_KITCHEN_LOG") != nullptr;
    user_record *u = request->user;
    k->user = u;
    k->language = request->language;
    k->start_level = request->start_level < 1 || request->start_level > 5 ? 1 : request->start_level;
    int lost_place = 0;
    if (!request->continue_game) {
        new_game(k, u);
    } else if (u->kitchen_progress == 0) {
        k->kitchen_game_type = 0; /* nothing saved to play */
    } else if (!kitchen_place_playable(u->kitchen_progress)) {
        /* A place the game could not have written: a new game at the same
           difficulty, with a word from the cook. */
        int level = (u->kitchen_progress >> 8) & 0xF;
        if (level >= 1 && level <= 5) {
            k->start_level = level;
        }
        new_game(k, u);
        lost_place = 1;
    } else {
        k->kitchen_game_type = (u->kitchen_progress >> 12) & 0xF;
        k->start_level = (u->kitchen_progress >> 8) & 0xF;
    }
    int unlocked = 0;
    if (k->kitchen_game_type == 0) {
        k->kitchen_quit = 1;
    } else {
        kitchen_load();
        kitchen_start_game(k);
        int black = makecol(0, 0, 0);
        kitchen_set_look(k->kitchen_game_type);
        transition_fade_in(kitchen_background(), 1000, 0, 0, black);
        const bilingual *intro = kitchen_intro_words();
        for (int i = 0; i < 4; i++) {
            say(k, intro[i]);
        }
        if (lost_place) {
            say(k, intro[KITCHEN_WORD_LOST_PLACE]);
        }
        int levels = 0;
        int told_type = 1, told_sublevel = 0;
        while (!k->kitchen_quit && !shell_quit_requested()) {
            sound_update();
            if (levels++ > 0) {
                kitchen_set_look(k->kitchen_game_type);
                transition_fade_in(kitchen_background(), 1000, 0, 0, black);
            }
            before_level(k, &told_type, &told_sublevel);
            kitchen_play_level(k);
            if (!k->kitchen_quit || k->kitchen_game_type == 2) {
                kitchen_finish_level(k);
            }
            if (k->completed) {
                kitchen_stop_music();
                unlocked = kitchen_end_game(k);
                kitchen_show_completed(k, unlocked);
                break;
            }
            if (!k->kitchen_quit) {
                transition_fade_out(kitchen_work_buffer(), 1000, 0, 0, black);
            }
            kitchen_stop_music();
        }
        kitchen_unload(k);
    }
    fade_screen_out();
    kitchen_log("end");
    kitchen_outcome outcome = {kitchen_game_ended(k), k->start_level, k->kitchen_total_score};
    return outcome;
}
