/* start.cpp -- before the race: the title, the runners walking in, the
   two characters' words and the countdown. */
#include "race/race.h"
#include "race/race_words.h"

#include "screens/dialogs.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

// Draws the text centred over the current screen with a 2-pixel black shadow and fades it in from
// white. With blink set it flashes six times, then the screen from before the text is put back.
void race_flash_text(const char *english, const char *spanish, int lang, int size, int colour, int hold_ms, int blink)
{
    const char *text = in_language({english, spanish}, lang);
    text_font *font = load_font_object("ZERO_THREES", "datos/mp03.dat", size);
    BITMAP *saved = create_bitmap(GAME_W, GAME_H);
    BITMAP *work = create_bitmap(GAME_W, GAME_H);
    // saved keeps the screen without the text for the final restore.
    blit(screen, saved, 0, 0, 0, 0, GAME_W, GAME_H);
    blit(screen, work, 0, 0, 0, 0, GAME_W, GAME_H);
    int h = font_height(font);
    text_out_centre(work, font, text, GAME_W / 2 + 2, (GAME_H - h) / 2 + 2, makecol(0, 0, 0));
    text_out_centre(work, font, text, GAME_W / 2, (GAME_H - h) / 2, colour);
    shell_vsync();
    blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    transition_fade_in(work, 150, 0, 0, makecol(255, 255, 255));
    if (blink) {
        // Each blink shows race_bitmap, not saved, for hold_ms, then the text again for hold_ms.
        for (int i = 0; i < 6; i++) {
            shell_vsync();
            blit(race_bitmap, screen, 0, 0, 0, 0, GAME_W, GAME_H);
            timer_rest(hold_ms);
            shell_vsync();
            blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
            timer_rest(hold_ms);
        }
    }
    timer_rest(hold_ms);
    shell_vsync();
    blit(saved, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    destroy_bitmap(saved);
    destroy_bitmap(work);
    font_destroy(font);
}

// Draws the scene, shows the title, walks both runners in, plays the two dialog lines and the
// countdown; race_countdown stays 1 until the end.
void race_start_sequence(race_state *r)
{
    r->race_countdown = 1;
    r->race_final_ms = 0;
    r->player_was_stopped = 0;
    race_update_background(r);
    race_draw(r, 0);
    transition_fade_in(race_bitmap, 500, 0, 0, makecol(0, 0, 0));
    show_level_title(r->race_level + 1, RACE_WORDS.title.english, RACE_WORDS.title.spanish, r->language);
    timer_rest(500);

    runner *p = &r->player_runner;
    runner *c = &r->contender_runner;
    p->x = -370;
    c->x = -296;
    // The walk-in is 95 frames of 40 ticks. Positions change on the first 94 only, ending at x 100
    // for the player and 80 for the contender.
    for (int i = 0; i < 95; i++) {
        p->frame_counter++;
        c->frame_counter++;
        race_animate_runner(r, p);
        race_animate_runner(r, c);
        race_update_background(r);
        race_draw_frame(r);
        sound_update();
        wait_ticks(40);
        if (i < 94) {
            p->x += 5;
            c->x += 4;
        }
    }

    show_dialog_line(contender_pictures.avatars[0], 0, 50, r->race_dialog[0]);
    show_dialog_line(player_pictures.avatars[0], 1, 320, r->race_dialog[1]);
    shell_vsync();
    blit(race_bitmap, screen, 0, 0, 0, 0, GAME_W, GAME_H);

    race_play_sound(RACE_SND_READY);
    race_flash_text(RACE_WORDS.on_your_marks.english, RACE_WORDS.on_your_marks.spanish, r->language, 100,
                    makecol(255, 0, 0), 1000, 0);
    race_play_sound(RACE_SND_READY);
    race_flash_text(RACE_WORDS.get_set.english, RACE_WORDS.get_set.spanish, r->language, 150, makecol(0, 255, 0), 1000,
                    0);
    race_play_sound(RACE_SND_GO);
    // Go uses the largest size, is held only 100 ms and blinks.
    race_flash_text(RACE_WORDS.go.english, RACE_WORDS.go.spanish, r->language, 300, makecol(0, 0, 255), 100, 1);
    /* Keys typed during the countdown are not the race's. */
    input_discard();
    r->race_countdown = 0;
}

/* The walk-in below moves the player 5 and the contender 4 pixels on 94
   of its 95 frames. */
void race_place_after_walk_in(race_state *r)
{
    // Gives the walk-in's end state without drawing: -370 + 470 = 100 and -296 + 376 = 80. One
    // animation step then matches the counters advanced by 95.
    r->player_runner.x = -370 + 5 * 94;
    r->contender_runner.x = -296 + 4 * 94;
    r->player_runner.frame_counter += 95;
    r->contender_runner.frame_counter += 95;
    race_animate_runner(r, &r->player_runner);
    race_animate_runner(r, &r->contender_runner);
}
