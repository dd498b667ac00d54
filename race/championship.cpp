/* championship.cpp -- the race mode as the menu offers it: a new
   championship from the selection screen, or the stored one continued,
   then its races until one is lost, left or the last is won. */
#include "race/race.h"

#include "records/user_db.h"
#include "shell/shared.h"

#include <cstring>

/* The championship being played: one, owned here. */
static race_state the_race;

race_state *race_current(void)
{
    return &the_race;
}

race_outcome race_run(const race_request *request)
{
    race_state *r = &the_race;
    memset(r, 0, sizeof *r);
    user_record *user = request->user;
    r->user = user;
    r->language = request->language;
    r->start_level = request->start_level;
    race_outcome outcome = {0, 0, request->start_level, 0};
    int character;
    if (!request->continue_game) {
        character = race_select_character(r->language, user->race_contenders);
        if (character == -1) {
            r->race_quit = 1;
        } else {
            user->race_score = 0;
            user->race_character = character;
            user->race_progress = (r->start_level & 15) << 8 | 5;
        }
    } else {
        r->start_level = (user->race_progress >> 8) & 15;
        character = user->race_character;
        if (character == -1) {
            r->race_quit = 1;
        }
    }
    r->player_runner.character = character;
    if (character != -1) {
        race_load_player(r);
        while (!r->race_quit && r->race_level < RACE_CHAMPIONSHIP_LEVELS) {
            race_play_level(r);
            outcome.played = 1;
        }
        race_unload_player();
    }
    race_fade_out_screen(500);
    outcome.start_level = r->start_level;
    outcome.total_score = r->race_total_score;
    outcome.ended = r->race_tries == 0 || r->race_level >= RACE_CHAMPIONSHIP_LEVELS;
    return outcome;
}
