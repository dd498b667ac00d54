/* championship.cpp -- the race mode as the menu offers it: a new
   championship from the selection screen, or the stored one continued;
   then its nine races, a lost one run again while tries remain, and at
   the end the high scores and, for a won championship, the celebration
   and what it unlocks. */
#include "race/race.h"
#include "race/race_words.h"

#include "records/hiscores.h"
#include "records/user_db.h"
#include "screens/dialogs.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

/* The championship being played: one, owned here. */
static race_state the_race;

race_state *race_current(void)
{
    return &the_race;
}

race_place race_progress_place(int32_t progress)
{
    race_place p;
    p.tries = progress & 15;
    p.level = (progress >> 4) & 15;
    p.start_level = (progress >> 8) & 15;
    /* A damaged record must not give a contender nobody can beat nor a
       race past the last one. */
    if (p.level > RACE_CHAMPIONSHIP_LEVELS - 1) {
        p.level = RACE_CHAMPIONSHIP_LEVELS - 1;
    }
    if (p.start_level < USER_MIN_LEVEL) {
        p.start_level = USER_MIN_LEVEL;
    } else if (p.start_level > USER_MAX_LEVEL) {
        p.start_level = USER_MAX_LEVEL;
    }
    return p;
}

int32_t race_progress_pack(int tries, int level, int start_level)
{
    return (tries & 15) | (level & 15) << 4 | (start_level & 15) << 8;
}

int race_after_race(race_state *r, int won)
{
    int next;
    if (won) {
        r->race_level++;
        next = r->race_level >= RACE_CHAMPIONSHIP_LEVELS ? RACE_OVER_WON : RACE_NEXT_RACE;
    } else {
        if (r->race_tries > 0) {
            r->race_tries--;
        }
        next = r->race_tries > 0 ? RACE_ASK_AGAIN : RACE_OVER_LOST;
    }
    if (next == RACE_OVER_WON || next == RACE_OVER_LOST) {
        r->race_quit = 1;
    }
    user_record *user = r->user;
    if (user) {
        user->race_score = r->race_total_score;
        int over = next == RACE_OVER_WON || next == RACE_OVER_LOST;
        user->race_progress = over ? 0 : race_progress_pack(r->race_tries, r->race_level, r->start_level);
    }
    return next;
}

int race_unlock(user_record *user, int start_level)
{
    if (start_level >= user->race_max_level && user->race_max_level < USER_MAX_LEVEL) {
        user->race_max_level++;
    }
    int before = user->race_contenders < 0 ? 0 : user->race_contenders;
    if (before >= RACE_MAX_CONTENDERS) {
        return -1;
    }
    user->race_contenders = before + 1;
    int was[RACE_CHARACTERS], now[RACE_CHARACTERS];
    race_shown_characters(before, was);
    race_shown_characters(before + 1, now);
    for (int i = 0; i < RACE_CHARACTERS; i++) {
        if (now[i] && !was[i]) {
            return i;
        }
    }
    return -1;
}

int race_enter_score(const race_state *r)
{
    if (!r->user) {
        return -1;
    }
    return records_record_score(0, r->user->name, r->race_total_score, r->start_level);
}

int race_ask_again(int lang, int tries)
{
    const bilingual &words = tries == 1 ? RACE_WORDS.one_try_left : RACE_WORDS.tries_left;
    char english[160], spanish[160];
    snprintf(english, sizeof english, words.english, tries);
    snprintf(spanish, sizeof spanish, words.spanish, tries);
    return ask_in_balloon(250, 150, english, spanish, lang, makecol(220, 30, 120));
}

/* A stored runner the roster does not have: said in a balloon over the
   championship's map; the place is cleared so that it is said once. */
static void unknown_runner(int lang)
{
    DATAFILE *map = load_checked_object(SELECTION_FILE, "FONDO");
    clear_to_color(screen, makecol(255, 255, 255));
    if (map && map->dat) {
        draw_rle_sprite(screen, (RLE_SPRITE *)map->dat, 0, 0);
    }
    show_message_balloon(250, 150, RACE_WORDS.runner_lost.english, RACE_WORDS.runner_lost.spanish, lang,
                         makecol(220, 30, 120), nullptr);
    if (map) {
        unload_datafile_object(map);
    }
}

/* Leaves between races when the game must end: the place is stored. */
static int giving_way(void)
{
    return shell_quit_requested() || shell_close_requested();
}

race_outcome race_run(const race_request *request)
{
    race_state *r = &the_race;
    memset(r, 0, sizeof *r);
    user_record *user = request->user;
    r->user = user;
    r->language = request->language;
    r->start_level = request->start_level;
    race_outcome outcome = {0, 0, 0, request->start_level, 0, -1};
    int character;
    if (!request->continue_game) {
        character = race_select_character(r->language, user->race_contenders);
        if (character == -1) {
            r->race_quit = 1;
        } else {
            user->race_score = 0;
            user->race_character = character;
            user->race_progress = race_progress_pack(RACE_TRIES, 0, r->start_level);
        }
    } else {
        r->start_level = race_progress_place(user->race_progress).start_level;
        character = user->race_character;
        if (user->race_progress == 0) {
            character = -1; /* nothing stored to continue */
        } else if (character < -1 || character >= RACE_CHARACTERS) {
            unknown_runner(r->language);
            user->race_progress = 0;
            outcome.ended = 1;
            character = -1;
        }
        if (character == -1) {
            r->race_quit = 1;
        }
    }
    r->player_runner.character = character;
    if (character != -1) {
        race_load_player(r);
        while (!r->race_quit && r->race_level < RACE_CHAMPIONSHIP_LEVELS) {
            if (!race_play_level(r)) {
                break; /* left: the place was stored on the way out */
            }
            outcome.played = 1;
            int next = race_after_race(r, r->race_won);
            if (next == RACE_OVER_WON || next == RACE_OVER_LOST) {
                outcome.ended = 1;
            }
            if (next == RACE_OVER_WON) {
                int max_before = user->race_max_level;
                int joined = race_unlock(user, r->start_level);
                outcome.score_place = race_enter_score(r);
                records_save_now();
                race_show_celebration(r->language, character, r->race_total_score, joined,
                                      user->race_max_level > max_before ? user->race_max_level : 0);
            } else if (next == RACE_OVER_LOST) {
                outcome.score_place = race_enter_score(r);
                records_save_now();
            } else {
                /* A crash or a power cut between races loses nothing. */
                records_save_now();
                if (giving_way()) {
                    r->race_quit = 1;
                } else if (next == RACE_ASK_AGAIN) {
                    if (!race_ask_again(r->language, r->race_tries)) {
                        r->race_quit = 1;
                    } else {
                        race_fade_out_screen(500);
                    }
                }
            }
        }
        race_unload_player();
    }
    race_fade_out_screen(500);
    outcome.start_level = r->start_level;
    outcome.total_score = r->race_total_score;
    outcome.won = r->race_level >= RACE_CHAMPIONSHIP_LEVELS;
    return outcome;
}
