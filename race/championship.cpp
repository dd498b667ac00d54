/* championship.cpp -- the race mode as the menu offers it: a new
   championship from the selection screen, or the stored one continued,
   then its races until one is lost, left or the last is won. */
#include "race/race.h"

#include "records/user_db.h"
#include "shell/shared.h"

void race_run(void)
{
    user_record *user = &user_table[current_user];
    int character;
    if (!continue_requested) {
        character = race_select_character(language, user->race_contenders);
        if (character == -1) {
            race_quit = 1;
        } else {
            user->race_score = 0;
            user->race_character = character;
            user->race_progress = (start_level & 15) << 8 | 5;
        }
    } else {
        start_level = (user->race_progress >> 8) & 15;
        character = user->race_character;
        if (character == -1) {
            race_quit = 1;
        }
    }
    player_runner.character = character;
    if (character != -1) {
        race_load_player();
        while (!race_quit && race_level < RACE_CHAMPIONSHIP_LEVELS) {
            race_play_level();
        }
        race_unload_player();
    }
    race_fade_out_screen(500);
}
