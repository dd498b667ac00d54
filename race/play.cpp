/* play.cpp -- one race from loading to unloading, and its end: winner,
   finish, the result screens and the player's totals. */
#include "race/race.h"

#include "records/user_db.h"
#include "screens/dialogs.h"
#include "screens/results.h"
#include "shell/shared.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

void race_fade_out_screen(int ms)
{
    /* The fade blends from a still picture: take one of the screen. */
    BITMAP *still = create_bitmap(GAME_W, GAME_H);
    blit(screen, still, 0, 0, 0, 0, GAME_W, GAME_H);
    transition_fade_out(still, ms, 0, 0, makecol(0, 0, 0));
    destroy_bitmap(still);
}

void race_play_level(void)
{
    clear_keybuf();
    reset_frame_ticks();
    race_load_level();
    race_start_sequence();
    race_next_word();
    reset_game_clock();
    for (;;) {
        if (race_outside_quit()) {
            break;
        }
        if (race_words_frame()) {
            if (!race_quit) {
                race_finish();
            }
            break;
        }
        race_keyboard_frame();
        race_update_background();
        if (player_runner.stumble_ticks == 0) {
            race_update_scenery();
        }
        race_update_runners();
        race_draw(1);
        sound_update();
        wait_ticks(40);
    }
    race_unload_level();
}

void race_finish(void)
{
    race_finished = 1;
    int bonus = 0;
    int won = race_decide(&bonus);
    race_final_ms = get_game_clock();
    if (won) {
        race_play_sound(RACE_SND_WON);
        race_finish_sequence(&player_runner, &contender_runner);
        show_dialog_line(player_runner.avatars[1], 0, 50, race_dialog[3]);
        if (race_level != 9) {
            race_read_dialog_lines();
        }
    } else {
        race_play_sound(RACE_SND_LOST);
        race_finish_sequence(&contender_runner, &player_runner);
        show_dialog_line(player_runner.avatars[2], 0, 50, race_dialog[2]);
    }
    race_draw(1);
    show_level_statistics(race_final_ms, race_mistakes, race_keystrokes, race_keystrokes);
    race_total_score = show_level_score(race_final_ms, race_mistakes, race_keystrokes, race_keystrokes, start_level,
                                        race_total_score, bonus, 0);
    if (won) {
        race_level++;
    } else {
        sound_fade_out(SOUND_SLOT_MODE, 2000);
        sound_pause(SOUND_SLOT_MODE);
        race_quit = 1;
        race_tries = 0;
    }
    user_record *user = &user_table[current_user];
    user->keys_typed += race_keystrokes;
    user->seconds_played += race_final_ms / 1000;
    if (race_final_ms > 0) {
        int kpm = (int)((long long)race_keystrokes * 60000 / race_final_ms);
        if (kpm > user->best_keys_per_minute) {
            user->best_keys_per_minute = kpm;
        }
    }
    if (!race_quit) {
        race_fade_out_screen(1000);
    }
    race_finished = 0;
}
