/* finish.cpp -- the finish line scrolls in, the winner crosses it and
   celebrates, the loser trips against it. */
#include "race/race.h"

#include "shell/shared.h"
#include "sound/sound.h"

#include <allegro.h>
#include <cstring>

// Bits of done, one for each part of the finish; DONE_ALL has all three set.
#define DONE_BANNER 1
#define DONE_LOSER 2
#define DONE_WINNER 4
#define DONE_ALL 7

// Blocks for one frame of 40 ticks per pass until the banner has stopped, the winner has crossed
// and the loser has tripped; each event sets its own bit of done.
void race_finish_sequence(race_state *r, runner *winner, runner *loser)
{
    memset(r->current_word, 0, sizeof r->current_word);
    r->banner_shown = 1;
    r->banner_x = GAME_W + 100;
    winner->speed = 0;
    loser->speed = 0;
    /* Someone far off the screen comes back just beyond its edge. */
    const runner_pictures *winner_pics = winner == &r->player_runner ? &player_pictures : &contender_pictures;
    const runner_pictures *loser_pics = loser == &r->player_runner ? &player_pictures : &contender_pictures;
    int winner_w = winner_pics->frames[0] ? winner_pics->frames[0]->w : 0;
    int loser_w = loser_pics->frames[0] ? loser_pics->frames[0]->w : 0;
    if (winner->x > GAME_W + winner_w) {
        winner->x = (float)(GAME_W + winner_w);
    }
    if (loser->x < -loser_w) {
        loser->x = (float)-loser_w;
    }
    int crossed = 0, tripping = 0, trip_heard = 0, done = 0;
    const race_character_info *who = &race_roster[winner->character];
    while (done != DONE_ALL) {
        r->player_was_stopped = r->player_runner.stumble_ticks > 0;
        race_update_background(r);
        race_update_runners(r);
        if (r->banner_x > 450) {
            race_update_scenery(r);
        } else {
            done |= DONE_BANNER;
        }
        // Once the winner is 50 pixels past the banner it is held 100 pixels past it; a character
        // that celebrates switches between frames 0 and 1 every 7 frames, and any other holds
        // frame 1.
        if (winner->x - r->banner_x >= 50) {
            crossed++;
            done |= DONE_WINNER;
            winner->x = r->banner_x + 100;
            winner->frame = who->celebrates ? (crossed / 7) % 2 : 1;
        } else {
            // The winner moves 6 pixels a frame once banner_x is 450 or less, and 1 pixel a frame
            // before that.
            winner->x += r->banner_x <= 450 ? 6 : 1;
        }
        // At the banner the loser takes frame 4 and the mistake sound plays once; the loser then
        // slides 2 pixels a frame for 14 frames and is done on the 15th.
        if (loser->x >= r->banner_x) {
            loser->frame = 4;
            if (!trip_heard) {
                race_play_sound(RACE_SND_MISTAKE);
                trip_heard = 1;
            }
            tripping++;
            if (tripping == 15) {
                done |= DONE_LOSER;
            } else {
                loser->x += 2;
            }
        } else {
            loser->x += r->banner_x <= 450 ? 6 : 1;
        }
        sound_update();
        race_draw_frame(r);
        wait_ticks(40);
    }
}
