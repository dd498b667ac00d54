/* flow.cpp -- a kitchen game from the cook's welcome to the last level:
   the verdict after each level, lives, the place kept in the record. */
#include "kitchen/kitchen.h"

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

#include <cctype>
#include <cstdlib>
#include <cstring>

#define BALLOON_X 150
#define BALLOON_Y 50
#define DROP_MS 800
#define NEW_GAME_PROGRESS 4117 /* type 1, sublevel 1, 5 lives; plus the level * 256 */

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
    record->keys_typed += keystrokes;
    record->seconds_played += play_ms / 1000;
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
    keep_place(k, record);
    /* A rush adds its totals when its results are shown, right after. */
    if (k->kitchen_game_type != 2) {
        record->seconds_played += play_ms / 1000;
        record->keys_typed += k->keystrokes;
    }
}

static void say(const kitchen_state *k, const char *english, const char *spanish, frame_input *closing = nullptr)
{
    kitchen_log("balloon: %s", english);
    show_message_balloon(BALLOON_X, BALLOON_Y, english, spanish, k->language, makecol(255, 16, 255), closing);
}

/* "Want to continue? yes/no" until N or the language's yes key; 1 to go on.
   The key that closed the balloon counts, however quick the tap, and so
   does a key still held. A logout while the cook asks answers neither:
   -1; so does a confirmed close button, which also ends the program once
   the kitchen has returned. */
static int ask_to_continue(const kitchen_state *k)
{
    int yes_key = k->language == 0 ? KEY_S : KEY_Y;
    int yes_char = k->language == 0 ? 's' : 'y';
    int yes_held = k->language == 0 ? INPUT_HELD_S : INPUT_HELD_Y;
    for (;;) {
        frame_input in;
        say(k, "Want to continue? yes/no", "\xbfQuieres continuar? s\xed/no", &in);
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
        int scancode = in.count > 0 ? in.presses[0].scancode : 0;
        int c = in.count > 0 ? tolower(in.presses[0].ascii) : 0;
        if (scancode == KEY_N || c == 'n' || (in.held & INPUT_HELD_N)) {
            return 0;
        }
        if (scancode == yes_key || c == yes_char || (in.held & yes_held)) {
            return 1;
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

/* A rush that goes on after a failed run starts again from its saved
   place. */
static void restart_rush(kitchen_state *k)
{
    const user_record *u = k->user;
    k->keystrokes = 0;
    k->mistakes = 0;
    memset(k->missed_keys, 0, sizeof k->missed_keys);
    k->time_bar = 0.0f;
    k->items_total = 0;
    k->rush_speed_bonus = 0.0f;
    for (int i = 0; i < KITCHEN_ITEMS; i++) {
        k->item_used[i] = 0;
    }
    k->kitchen_total_score = u->kitchen_score;
    k->ambient = KITCHEN_AMBIENT_START;
    k->kitchen_sublevel = kitchen_valid_sublevel((u->kitchen_progress >> 4) & 0xF);
    k->bills_per_level = KITCHEN_BILLS;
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
        kitchen_history_line(k, kitchen_verdict(k->mistakes, divisor) != KITCHEN_MANY_MISTAKES, &line);
        records_history_append(k->user->name, &line);
    }
    int flags = (k->mistakes == 0 ? 1 : 0) | (k->kitchen_game_type == 3 ? 4 : 0);
    show_level_statistics(ms, k->mistakes, divisor, k->keystrokes, k->language);
    k->kitchen_total_score = show_level_score(ms, k->mistakes, divisor, k->keystrokes, k->start_level,
                                              k->kitchen_total_score, flags, k->kitchen_game_type, k->language);
    say(k, "Finished.", "Terminamos.");
    int verdict = kitchen_verdict(k->mistakes, divisor);
    if (verdict == KITCHEN_PERFECT) {
        say(k, "You didn't make any mistakes!", "\xa1No tuviste errores!");
    } else if (verdict == KITCHEN_MANY_MISTAKES) {
        say(k, "You made a lot of mistakes.", "Tuviste muchos errores.");
    } else {
        say(k, "You had almost no mistakes.", "Tuviste pocos errores.");
    }

    if (verdict == KITCHEN_MANY_MISTAKES) {
        show_level_failed(k);
        say(k, "We're going to get fired!", "\xa1Nos van a correr!");
        k->kitchen_lives -= 1;
        if (k->kitchen_lives == 0) {
            k->kitchen_quit = 1;
        }
        if (!k->kitchen_quit) {
            int answer = ask_to_continue(k);
            if (answer < 0) {
                /* Nobody said no: the game stays to be continued, less the
                   life just lost, as leaving with Escape would keep it. */
                k->kitchen_quit = 1;
                keep_place(k, k->user);
            } else if (answer == 0) {
                k->kitchen_quit = 1;
                k->kitchen_lives = 0;
            } else if (k->kitchen_game_type == 2) {
                restart_rush(k);
            }
        }
    } else {
        k->kitchen_sublevel += 1;
        kitchen_face_on_screen(KITCHEN_FACE_PASSED);
        if (k->mistakes == 0) {
            say(k, "Congratulations!", "\241Felicidades!"); /* octal: \xa1F would run on */
        } else {
            say(k, "Great!", "\xa1Muy Bien!");
        }
        say(k, "Buy the full game to play...", "Compra la versi\xf3n completa para jugar...");
        say(k, "25 levels in 3 different modes.", "25 niveles en 3 distintos modos de juego.");
    }
    kitchen_add_totals(k->user, ms, k->keystrokes);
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
    /* The demo ends after its first level; past the last sublevel there is
       nothing more to play either. */
    return k->kitchen_lives == 0 || k->kitchen_sublevel == 2 || k->kitchen_sublevel > 6;
}

kitchen_outcome kitchen_run(const kitchen_request *request)
{
    kitchen_state *k = &the_kitchen;
    memset(k, 0, sizeof *k);
    kitchen_test_log = getenv("TECLITAS_KITCHEN_LOG") != nullptr;
    user_record *u = request->user;
    k->user = u;
    k->language = request->language;
    k->start_level = request->start_level;
    if (request->continue_game) {
        int type = (u->kitchen_progress >> 12) & 0xF;
        int level = (u->kitchen_progress >> 8) & 0xF;
        /* A place the game could not have written is nothing to play. */
        if (type > 3 || level < 1 || level > 5) {
            type = 0;
        } else {
            k->start_level = level;
        }
        k->kitchen_game_type = type;
    } else {
        k->kitchen_game_type = 1;
        u->kitchen_score = 0;
        u->kitchen_progress = k->start_level * 256 + NEW_GAME_PROGRESS;
    }
    if (k->kitchen_game_type == 0) {
        k->kitchen_quit = 1;
    } else {
        kitchen_load();
        kitchen_start_game(k);
        int black = makecol(0, 0, 0);
        transition_fade_in(kitchen_background(), 1000, 0, 0, black);
        say(k, "Hi! Thanks for coming to help.", "\xa1Hola! Gracias por venir a ayudar.");
        say(k, "Try typing the numbers that appear on the bill...",
            "Ve anotando los n\xfameros que aparecen en la cuenta...");
        say(k, "and press 'ENTER' when you complete a number.", "y cuando est\xe9n completos, presiona 'ENTER'.");
        say(k, "For more info, try the kitchen's Tutorial in the menu.",
            "Si tienes dudas, prueba el Tutorial de la cocina en el men\xfa.");
        int levels = 0;
        while (!k->kitchen_quit) {
            sound_update();
            if (levels++ > 0) {
                transition_fade_in(kitchen_background(), 1000, 0, 0, black);
            }
            kitchen_play_level(k);
            if (!k->kitchen_quit || k->kitchen_game_type == 2) {
                kitchen_finish_level(k);
            }
            if (!k->kitchen_quit) {
                transition_fade_out(kitchen_work_buffer(), 1000, 0, 0, black);
            }
            kitchen_stop_music();
            if (kitchen_game_ended(k)) {
                break;
            }
        }
        kitchen_unload(k);
    }
    fade_screen_out();
    kitchen_log("end");
    kitchen_outcome outcome = {kitchen_game_ended(k), k->start_level, k->kitchen_total_score};
    return outcome;
}
