/* flow.cpp -- a kitchen game from the cook's welcome to the last level:
   the verdict after each level, lives, the place kept in the record. */
#include "kitchen/kitchen.h"

#include "records/user_db.h"
#include "screens/dialogs.h"
#include "screens/results.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cctype>
#include <cstdlib>

#define BALLOON_X 150
#define BALLOON_Y 50
#define DROP_MS 800
#define NEW_GAME_PROGRESS 4117 /* type 1, sublevel 1, 5 lives; plus the level * 256 */

user_record *kitchen_user(void)
{
    static user_record scratch;
    if (user_table && current_user >= 0 && current_user < user_count) {
        return &user_table[current_user];
    }
    return &scratch;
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
static void keep_place(user_record *record)
{
    record->kitchen_score = kitchen_total_score;
    record->kitchen_progress = kitchen_pack_progress(kitchen_lives, kitchen_sublevel, start_level, kitchen_game_type);
}

void kitchen_save_quit(user_record *record, int play_ms)
{
    keep_place(record);
    /* A rush adds its totals when its results are shown, right after. */
    if (kitchen_game_type != 2) {
        record->seconds_played += play_ms / 1000;
        record->keys_typed += kitchen.keystrokes;
    }
}

static void say(const char *english, const char *spanish)
{
    kitchen_log("balloon: %s", english);
    show_message_balloon(BALLOON_X, BALLOON_Y, english, spanish, language, makecol(255, 16, 255));
}

/* "Want to continue?" until N or the language's yes key; 1 to go on. The
   key that closed the balloon is read from the buffer, so a quick tap
   counts as well as a held key. A logout while the cook asks answers
   neither: -1; so does a confirmed close button, which also ends the
   program once the kitchen has returned. */
static int ask_to_continue(void)
{
    int yes_key = language == 0 ? KEY_S : KEY_Y;
    int yes_char = language == 0 ? 's' : 'y';
    clear_keybuf();
    for (;;) {
        say("Want to continue? yes/no", "\xbfQuieres continuar? s\xed/no");
        if (shell_quit_requested()) {
            return -1;
        }
        if (shell_close_requested()) {
            shell_take_close_request();
            if (confirm_quit()) {
                shell_request_quit();
                return -1;
            }
            continue;
        }
        int k = keypressed() ? readkey() : 0;
        int scancode = k >> 8;
        int c = tolower(k & 0xFF);
        if (scancode == KEY_N || c == 'n' || key[KEY_N]) {
            return 0;
        }
        if (scancode == yes_key || c == yes_char || key[yes_key]) {
            return 1;
        }
    }
}

/* Mom's sad face with a sweat drop sliding down as it fades. */
static void show_level_failed(void)
{
    kitchen.face = KITCHEN_FACE_FAILED;
    /* Hold the sad face through the drop, whatever time has passed since
       the last answer. */
    kitchen.face_frames = KITCHEN_FACE_FRAMES;
    kitchen_set_drop(1, 0);
    reset_game_clock();
    for (int t = get_game_clock(); t < DROP_MS; t = get_game_clock()) {
        kitchen_set_drop(1, t * 255 / DROP_MS);
        kitchen_draw();
    }
    kitchen_set_drop(0, 0);
    kitchen_draw();
}

/* A rush that goes on after a failed run starts again from its saved
   place. */
static void restart_rush(void)
{
    const user_record *u = kitchen_user();
    kitchen.keystrokes = 0;
    kitchen.mistakes = 0;
    kitchen.time_bar = 0.0f;
    kitchen.items_total = 0;
    kitchen.rush_speed_bonus = 0.0f;
    for (int i = 0; i < KITCHEN_ITEMS; i++) {
        kitchen.item_used[i] = 0;
    }
    kitchen_total_score = u->kitchen_score;
    kitchen.ambient = KITCHEN_AMBIENT_START;
    kitchen_sublevel = kitchen_valid_sublevel((u->kitchen_progress >> 4) & 0xF);
    kitchen.bills_per_level = KITCHEN_BILLS;
}

void kitchen_finish_level(void)
{
    int ms = get_game_clock();
    int divisor = kitchen_game_type == 3 ? kitchen.bills_per_level : kitchen.items_total;
    int flags = (kitchen.mistakes == 0 ? 1 : 0) | (kitchen_game_type == 3 ? 4 : 0);
    show_level_statistics(ms, kitchen.mistakes, divisor, kitchen.keystrokes);
    kitchen_total_score = show_level_score(ms, kitchen.mistakes, divisor, kitchen.keystrokes, start_level,
                                           kitchen_total_score, flags, kitchen_game_type);
    say("Finished.", "Terminamos.");
    int verdict = kitchen_verdict(kitchen.mistakes, divisor);
    if (verdict == KITCHEN_PERFECT) {
        say("You didn't make any mistakes!", "\xa1No tuviste errores!");
    } else if (verdict == KITCHEN_MANY_MISTAKES) {
        say("You made a lot of mistakes.", "Tuviste muchos errores.");
    } else {
        say("You had almost no mistakes.", "Tuviste pocos errores.");
    }

    if (verdict == KITCHEN_MANY_MISTAKES) {
        show_level_failed();
        say("We're going to get fired!", "\xa1Nos van a correr!");
        kitchen_lives -= 1;
        if (kitchen_lives == 0) {
            kitchen_quit = 1;
        }
        if (!kitchen_quit) {
            int answer = ask_to_continue();
            if (answer < 0) {
                /* Nobody said no: the game stays to be continued, less the
                   life just lost, as leaving with Escape would keep it. */
                kitchen_quit = 1;
                keep_place(kitchen_user());
            } else if (answer == 0) {
                kitchen_quit = 1;
                kitchen_lives = 0;
            } else if (kitchen_game_type == 2) {
                restart_rush();
            }
        }
    } else {
        kitchen_sublevel += 1;
        kitchen_face_on_screen(KITCHEN_FACE_PASSED);
        if (kitchen.mistakes == 0) {
            say("Congratulations!", "\241Felicidades!"); /* octal: \xa1F would run on */
        } else {
            say("Great!", "\xa1Muy Bien!");
        }
        say("Buy the full game to play...", "Compra la versi\xf3n completa para jugar...");
        say("25 levels in 3 different modes.", "25 niveles en 3 distintos modos de juego.");
    }
    kitchen_add_totals(kitchen_user(), ms, kitchen.keystrokes);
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

int kitchen_game_ended(void)
{
    /* The demo ends after its first level; past the last sublevel there is
       nothing more to play either. */
    return kitchen_lives == 0 || kitchen_sublevel == 2 || kitchen_sublevel > 6;
}

void kitchen_run(void)
{
    kitchen_test_log = getenv("TECLITAS_KITCHEN_LOG") != nullptr;
    user_record *u = kitchen_user();
    if (continue_requested) {
        int type = (u->kitchen_progress >> 12) & 0xF;
        int level = (u->kitchen_progress >> 8) & 0xF;
        /* A place the game could not have written is nothing to play. */
        if (type > 3 || level < 1 || level > 5) {
            type = 0;
        } else {
            start_level = level;
        }
        kitchen_game_type = type;
    } else {
        kitchen_game_type = 1;
        u->kitchen_score = 0;
        u->kitchen_progress = start_level * 256 + NEW_GAME_PROGRESS;
    }
    if (kitchen_game_type == 0) {
        kitchen_quit = 1;
    } else {
        kitchen_load();
        int black = makecol(0, 0, 0);
        transition_fade_in(kitchen_background(), 1000, 0, 0, black);
        say("Hi! Thanks for coming to help.", "\xa1Hola! Gracias por venir a ayudar.");
        say("Try typing the numbers that appear on the bill...",
            "Ve anotando los n\xfameros que aparecen en la cuenta...");
        say("and press 'ENTER' when you complete a number.", "y cuando est\xe9n completos, presiona 'ENTER'.");
        say("For more info, read the tutorial that comes with the full game.",
            "Si tienes dudas, revisa el tutorial en la versi\xf3n completa.");
        int levels = 0;
        while (!kitchen_quit) {
            sound_update();
            if (levels++ > 0) {
                transition_fade_in(kitchen_background(), 1000, 0, 0, black);
            }
            kitchen_play_level();
            if (!kitchen_quit || kitchen_game_type == 2) {
                kitchen_finish_level();
            }
            if (!kitchen_quit) {
                transition_fade_out(kitchen_work_buffer(), 1000, 0, 0, black);
            }
            kitchen_stop_music();
            if (kitchen_game_ended()) {
                break;
            }
        }
        kitchen_unload();
    }
    fade_screen_out();
    kitchen_log("end");
}
