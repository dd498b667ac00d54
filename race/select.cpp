/* select.cpp -- the character-selection screen of a new championship:
   the world map, the runners' thumbnails, the chosen runner's picture,
   name, country and map pointer. */
#include "race/race.h"

#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

static const char SELECTION_MUSIC[] = "musica/teclitas-little_star.mp3";

static const int THUMB_X[6] = {155, 260, 365, 470, 575, 680};

/* Map pointers: bend point and end point; characters 0 and 6 have none. */
static const int POINTERS[RACE_CHARACTERS][4] = {
    {0, 0, 0, 0},         {273, 105, 345, 316}, {280, 105, 345, 275}, {620, 105, 710, 220},
    {273, 105, 321, 296}, {400, 105, 515, 269}, {0, 0, 0, 0},         {460, 105, 526, 262},
    {480, 105, 536, 278}, {580, 105, 642, 316}, {400, 105, 490, 318}, {400, 105, 509, 252},
};

void race_shown_characters(int v, int out[RACE_CHARACTERS])
{
    int top_first = v == 4 ? 0 : 1;
    int top_last = v <= 0 ? 4 : 5;
    int bottom_first = v >= 3 ? 6 : 7;
    int bottom_last = v <= 1 ? 10 : 11;
    for (int i = 0; i < RACE_CHARACTERS; i++) {
        out[i] = i < 6 ? (i >= top_first && i <= top_last) : (i >= bottom_first && i <= bottom_last);
    }
}

int race_selection_switch(int selection)
{
    return selection == 1 ? 2 : 1;
}

static RLE_SPRITE *sel_picture(DATAFILE *data, int i)
{
    return (RLE_SPRITE *)data[i].dat;
}

static void thumb_place(int i, int *x, int *y)
{
    *x = THUMB_X[i % 6];
    *y = i < 6 ? 368 : 480;
}

int race_select_character(int lang, int contenders)
{
    audio_sound *music = nullptr;
    sound_open_stream(&music, SELECTION_MUSIC, 1);
    sound_play(music, SOUND_SLOT_CALM, SOUND_KIND_MUSIC, 0.0f);
    sound_set_priority(SOUND_SLOT_CALM, 0);
    sound_fade_in(SOUND_SLOT_CALM, 1000);

    audio_sound *move = load_sound_object("SND_04", "datos/mp15.dat", 0);
    audio_sound *accept = load_sound_object("SND_19", "datos/mp15.dat", 0);
    DATAFILE *data = load_checked_datafile(SELECTION_FILE);
    if (!data) {
        fatal_error(MSG_RACE_SELECTION);
    }
    text_font *small = load_font_object("THRYOMANES", "datos/mp03.dat", 18);
    text_font *big = load_font_object("THRYOMANES", "datos/mp03.dat", 25);
    BITMAP *base = create_bitmap(GAME_W, GAME_H);
    BITMAP *frame = create_bitmap(GAME_W, GAME_H);

    draw_rle_sprite(base, sel_picture(data, 26), 0, 0);
    if (lang == 0) {
        draw_rle_sprite(base, sel_picture(data, 25), 15, 15);
    } else {
        draw_rle_sprite(base, sel_picture(data, 24), 18, 15);
    }
    int shown[RACE_CHARACTERS];
    race_shown_characters(contenders, shown);
    for (int i = 0; i < RACE_CHARACTERS; i++) {
        if (shown[i]) {
            int x, y;
            thumb_place(i, &x, &y);
            draw_rle_sprite(base, sel_picture(data, 2 * i + 1), x, y);
        }
    }

    input_discard();
    reset_frame_ticks();
    int selection = 1, done = 0, first = 1;
    int black = makecol(0, 0, 0);
    frame_input in;
    while (!done) {
        sound_update();
        input_read(&in);
        /* A logout, Ctrl+C or the close button: nothing is chosen (the
           main loop then ends the game). */
        if (input_give_way(&in)) {
            if (first) {
                /* The fade-out below starts from this picture. */
                blit(base, frame, 0, 0, 0, 0, GAME_W, GAME_H);
            }
            selection = -1;
            break;
        }
        if (in.count > 0 || first) {
            /* Presses come with their scan codes, so a tap shorter than a
               frame still counts. */
            int enter = 0, escape = 0;
            for (int i = 0; i < in.count; i++) {
                int scancode = in.presses[i].scancode;
                if (scancode == KEY_RIGHT || scancode == KEY_LEFT || scancode == KEY_DOWN || scancode == KEY_UP) {
                    selection = race_selection_switch(selection);
                    sound_play(move, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
                } else if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD) {
                    enter = 1;
                } else if (scancode == KEY_ESC) {
                    escape = 1;
                }
            }
            blit(base, frame, 0, 0, 0, 0, GAME_W, GAME_H);
            if (!enter) {
                draw_rle_sprite(frame, sel_picture(data, 27 + 2 * selection), -50, 140);
            } else {
                draw_rle_sprite(frame, sel_picture(data, 28 + 2 * selection), -50, 140);
                done = 1;
                sound_play(accept, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
            }
            int x, y;
            thumb_place(selection, &x, &y);
            draw_rle_sprite(frame, sel_picture(data, 2 * selection), x, y);
            const race_character_info *who = &race_roster[selection];
            text_printf_centre(frame, big, 95, 410, black, "%s", who->name);
            text_printf(frame, small, 150, 95, black, "%s", in_language(who->country[0], lang));
            text_printf(frame, small, 150, 115, black, "%s", in_language(who->country[1], lang));
            const int *p = POINTERS[selection];
            if (p[0] != 0) {
                circlefill(frame, p[2], p[3], 4, makecol(255, 0, 0));
                line(frame, 205, 105, p[0], p[1], black);
                line(frame, p[0], p[1], p[2], p[3], black);
            }
            if (escape) {
                done = 1;
                selection = -1;
            }
            if (first) {
                transition_fade_in(frame, 500, 0, 0, black);
            }
        }
        first = 0;
        shell_vsync();
        blit(frame, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        wait_ticks(40);
    }
    wait_ticks(500);
    transition_fade_out(frame, 500, 0, 0, black);
    sound_fade_out(SOUND_SLOT_CALM, 1000);

    sound_release(&music);
    sound_release(&move);
    sound_release(&accept);
    destroy_bitmap(base);
    destroy_bitmap(frame);
    font_destroy(small);
    font_destroy(big);
    unload_datafile(data);
    return selection;
}
