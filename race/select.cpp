/* select.cpp -- the character-selection screen of a new championship:
   the world map, the runners' thumbnails, the chosen runner's picture,
   name, country and map pointer. */
#include "race/race.h"
#include "race/select_layout.h"

#include "data_positions.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

// Plays in SOUND_SLOT_CALM while the screen is open and is faded out before the function returns.
static const char SELECTION_MUSIC[] = "musica/teclitas-little_star.mp3";

// The table has 12 rows, so this fixes RACE_CHARACTERS at 12.
static_assert(sizeof SELECT_POINTERS / sizeof SELECT_POINTERS[0] == RACE_CHARACTERS, "a pointer per character");

// Runners 0 to 5 form the top row and 6 to 11 the bottom row. v 0 shows 1-4 and 7-10; each step up
// to 4 adds one runner (5, then 11, then 6, then 0), so v 4 shows all twelve. v above 4 shows all
// but 0, and v below 0 acts as 0.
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

// Returns the runner a key leads to, or the same selection when it is out of range or nothing
// fits.
int race_selection_switch(int selection, int step, const int shown[RACE_CHARACTERS])
{
    if (selection < 0 || selection >= RACE_CHARACTERS) {
        return selection;
    }
    if (step == 1 || step == -1) {
        /* Left and right walk the shown runners in reading order, round
           from the last to the first. */
        for (int n = 1; n < RACE_CHARACTERS; n++) {
            // The double modulo keeps the index in 0..11 when step is -1: from 1, n = 2 gives (-1
            // % 12 + 12) % 12 = 11.
            int i = ((selection + step * n) % RACE_CHARACTERS + RACE_CHARACTERS) % RACE_CHARACTERS;
            if (shown[i]) {
                return i;
            }
        }
        return selection;
    }
    /* Up and down go to the other row: the same column, else the nearest
       shown one. */
    int row = selection < 6 ? 6 : 0, column = selection % 6;
    // At each distance the left column is tried before the right. From 5 with 7-10 shown, d 0
    // finds 11 hidden and d 1 returns 10.
    for (int d = 0; d < 6; d++) {
        if (column - d >= 0 && shown[row + column - d]) {
            return row + column - d;
        }
        if (column + d < 6 && shown[row + column + d]) {
            return row + column + d;
        }
    }
    return selection;
}

static RLE_SPRITE *sel_picture(DATAFILE *data, int i)
{
    return (RLE_SPRITE *)data[i].dat;
}

static void thumb_place(int i, int *x, int *y)
{
    *x = SELECT_THUMB_X[i % 6];
    *y = SELECT_THUMB_Y[i < 6 ? 0 : 1];
}

// Runs until Enter or Escape and returns the chosen index, or -1 for Escape or when input_give_way
// fires; contenders decides which thumbnails appear.
int race_select_character(int lang, int contenders)
{
    audio_sound *music = nullptr;
    sound_open_stream(&music, SELECTION_MUSIC);
    sound_play(music, SOUND_SLOT_CALM);
    sound_fade_in(SOUND_SLOT_CALM, 1000);

    audio_sound *move = load_sound_object("SND_04", "datos/mp15.dat");
    audio_sound *accept = load_sound_object("SND_19", "datos/mp15.dat");
    DATAFILE *data = load_checked_datafile(SELECTION_FILE);
    if (!data) {
        fatal_error(MSG_RACE_SELECTION);
    }
    text_font *small = load_font_object("THRYOMANES", "datos/mp03.dat", 18);
    text_font *big = load_font_object("THRYOMANES", "datos/mp03.dat", 25);
    // base holds what never changes (the background, the title and the shown thumbnails); frame is
    // base plus the current selection, rebuilt only after input.
    BITMAP *base = create_bitmap(GAME_W, GAME_H);
    BITMAP *frame = create_bitmap(GAME_W, GAME_H);

    draw_rle_sprite(base, sel_picture(data, MP14_FONDO), 0, 0);
    if (lang == 0) {
        draw_rle_sprite(base, sel_picture(data, MP14_TITULO_ES), SELECT_TITLE_ES_X, SELECT_TITLE_Y);
    } else {
        draw_rle_sprite(base, sel_picture(data, MP14_TITULO_EN), SELECT_TITLE_EN_X, SELECT_TITLE_Y);
    }
    int shown[RACE_CHARACTERS];
    race_shown_characters(contenders, shown);
    for (int i = 0; i < RACE_CHARACTERS; i++) {
        if (shown[i]) {
            int x, y;
            thumb_place(i, &x, &y);
            // Each runner's pictures sit two positions apart in the datafile, hence 2 * i.
            draw_rle_sprite(base, sel_picture(data, MP14_MINI_00 + 2 * i), x, y);
        }
    }

    input_discard();
    reset_frame_ticks();
    // Runner 1 is shown for every contenders value, so it is always a valid start; first forces
    // the first frame to be drawn and faded in.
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
                int step = scancode == KEY_RIGHT                        ? 1
                           : scancode == KEY_LEFT                       ? -1
                           : scancode == KEY_DOWN || scancode == KEY_UP ? 6
                                                                        : 0;
                if (step != 0) {
                    selection = race_selection_switch(selection, step, shown);
                    sound_play(move, SOUND_SLOT_EFFECTS);
                } else if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD) {
                    enter = 1;
                } else if (scancode == KEY_ESC) {
                    escape = 1;
                }
            }
            // Starting from base each time clears the previous highlight and text.
            blit(base, frame, 0, 0, 0, 0, GAME_W, GAME_H);
            if (!enter) {
                draw_rle_sprite(frame, sel_picture(data, MP14_GRANDE_00 + 2 * selection), SELECT_BIG_X, SELECT_BIG_Y);
            } else {
                draw_rle_sprite(frame, sel_picture(data, MP14_ELEGIDO_00 + 2 * selection), SELECT_BIG_X, SELECT_BIG_Y);
                done = 1;
                sound_play(accept, SOUND_SLOT_EFFECTS);
            }
            int x, y;
            thumb_place(selection, &x, &y);
            draw_rle_sprite(frame, sel_picture(data, MP14_MINI_LUZ_00 + 2 * selection), x, y);
            const race_character_info *who = &race_roster[selection];
            text_printf_centre(frame, big, SELECT_NAME_X, SELECT_NAME_Y, black, "%s", who->name);
            text_printf(frame, small, SELECT_COUNTRY_X, SELECT_COUNTRY_Y, black, "%s",
                        in_language(who->country[0], lang));
            text_printf(frame, small, SELECT_COUNTRY_X, SELECT_COUNTRY_Y + SELECT_COUNTRY_STEP, black, "%s",
                        in_language(who->country[1], lang));
            const int *p = SELECT_POINTERS[selection];
            // The red dot marks the end point; the two lines run from the fixed start beside the
            // text to the bend, then to the end.
            if (p[0] != 0) {
                circlefill(frame, p[2], p[3], 4, makecol(255, 0, 0));
                line(frame, SELECT_POINTER_X, SELECT_POINTER_Y, p[0], p[1], black);
                line(frame, p[0], p[1], p[2], p[3], black);
            }
            // Escape overrides Enter pressed in the same frame, but only after that frame has been
            // drawn with the runner.
            if (escape) {
                done = 1;
                selection = -1;
            }
            if (first) {
                transition_fade_in(frame, 500, 0, 0, black);
            }
        }
        // Every pass shows frame and waits 40 ticks, whether or not it was redrawn.
        first = 0;
        shell_vsync();
        blit(frame, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        wait_ticks(40);
    }
    // The last frame is held before fading to black and releasing everything loaded above.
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
