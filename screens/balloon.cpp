/* balloon.cpp -- the cook's speech balloon, waiting for a key with its
   press-a-key button bobbing. */
#include "screens/dialogs.h"

#include "screens/overlay.h"
#include "screens/wrap.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

int balloon_button_counter = 6;

/* Places inside the balloon picture. */
#define BALLOON_TEXT_X 151
#define BALLOON_SHADOW_X 153
#define BUTTON_X 160
#define BUTTON_Y 180
#define BUTTON_W 36
#define BUTTON_H 41
#define BUTTON_FRAMES 6
#define BUTTON_FRAME_MS 80

static void next_button_frame(void)
{
    balloon_button_counter--;
    if (balloon_button_counter < 1) {
        balloon_button_counter = BUTTON_FRAMES;
    }
}

static int button_frame_x(void)
{
    return (BUTTON_FRAMES - balloon_button_counter) * BUTTON_W;
}

/* The reads of a balloon's wait, the same seen or unseen: what was typed
   before it opened is thrown away, then it waits for a press. */
static int wait_for_press(frame_input *closing, BITMAP *button, BITMAP *strip, int x, int y)
{
    frame_input in;
    int white = button ? makecol(255, 255, 255) : 0;
    for (;;) {
        input_read(&in);
        if (in.count > 0 || input_give_way(&in)) {
            break;
        }
        if (button) {
            next_button_frame();
            clear_to_color(button, white);
            masked_blit(strip, button, button_frame_x(), 0, 0, 0, BUTTON_W, BUTTON_H);
            blit(button, screen, 0, 0, x + BUTTON_X, y + BUTTON_Y, BUTTON_W, BUTTON_H);
            shell_vsync();
            /* Every screen loop gives the sound layer its per-frame turn. */
            sound_update();
            wait_ticks(BUTTON_FRAME_MS);
        }
    }
    if (closing) {
        *closing = in;
    }
    return in.count > 0;
}

int balloon_wait_unseen(frame_input *closing)
{
    input_discard();
    return wait_for_press(closing, nullptr, nullptr, 0, 0);
}

int show_message_balloon(int x, int y, const char *english, const char *spanish, int lang, int colour,
                         frame_input *closing)
{
    reset_frame_ticks();
    input_discard();
    text_font *font = load_font_object("GEMELLI", FONTS_FILE, 30);
    DATAFILE *globo = load_checked_object(DIALOGS_FILE, "GLOBO");
    DATAFILE *boton = load_checked_object(DIALOGS_FILE, "BOTON");
    if (!globo || !boton) {
        font_destroy(font);
        fatal_error(MSG_DIALOGS);
    }
    BITMAP *balloon = (BITMAP *)globo->dat;
    BITMAP *strip = (BITMAP *)boton->dat;

    wrapped_text lines;
    wrap_text(font, lang == 0 ? spanish : english, BALLOON_LINE_WIDTH, &lines);
    int h = font_height(font);
    int top = balloon_first_line_top(h, lines.count);
    int black = makecol(0, 0, 0);
    for (int i = 0; i < lines.count; i++) {
        text_out_centre(balloon, font, lines.lines[i], BALLOON_SHADOW_X, top + i * h + 1, black);
        text_out_centre(balloon, font, lines.lines[i], BALLOON_TEXT_X, top + i * h, colour);
    }
    masked_blit(strip, balloon, button_frame_x(), 0, BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H);
    shell_vsync();
    draw_sprite(screen, balloon, x, y);

    /* The button is redrawn on its own, on white like the balloon's inside. */
    BITMAP *button = overlay_bitmap(BUTTON_W, BUTTON_H);
    int pressed = wait_for_press(closing, button, strip, x, y);
    destroy_bitmap(button);
    unload_datafile_object(boton);
    unload_datafile_object(globo);
    font_destroy(font);
    return pressed;
}
