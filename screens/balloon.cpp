/* balloon.cpp -- the cook's speech balloon, waiting for a key with its
   press-a-key button bobbing. */
#include "screens/dialogs.h"

#include "screens/overlay.h"
#include "screens/resources.h"
#include "screens/wrap.h"
#include "shell/bilingual.h"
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

/* What an open balloon holds until it closes. */
typedef struct open_balloon {
    text_font *font;
    DATAFILE *globo, *boton;
    BITMAP *strip, *button;
} open_balloon;

/* Draws the balloon with the language's text at (x, y) on the screen. */
static void balloon_open(open_balloon *b, int x, int y, const char *english, const char *spanish, int lang,
                         int colour)
{
    reset_frame_ticks();
    input_discard();
    b->font = load_font_object("GEMELLI", FONTS_FILE, 30);
    b->globo = load_checked_object(DIALOGS_FILE, "GLOBO");
    b->boton = load_checked_object(DIALOGS_FILE, "BOTON");
    if (!b->globo || !b->boton) {
        font_destroy(b->font);
        fatal_error(MSG_DIALOGS);
    }
    BITMAP *balloon = (BITMAP *)b->globo->dat;
    b->strip = (BITMAP *)b->boton->dat;

    wrapped_text lines;
    wrap_text(b->font, in_language({english, spanish}, lang), BALLOON_LINE_WIDTH, &lines);
    int h = font_height(b->font);
    int top = balloon_first_line_top(h, lines.count);
    int black = makecol(0, 0, 0);
    for (int i = 0; i < lines.count; i++) {
        text_out_centre(balloon, b->font, lines.lines[i], BALLOON_SHADOW_X, top + i * h + 1, black);
        text_out_centre(balloon, b->font, lines.lines[i], BALLOON_TEXT_X, top + i * h, colour);
    }
    masked_blit(b->strip, balloon, button_frame_x(), 0, BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H);
    shell_vsync();
    draw_sprite(screen, balloon, x, y);
    /* The button is redrawn on its own, on white like the balloon's inside. */
    b->button = overlay_bitmap(BUTTON_W, BUTTON_H);
}

static void balloon_close(open_balloon *b)
{
    destroy_bitmap(b->button);
    unload_datafile_object(b->boton);
    unload_datafile_object(b->globo);
    font_destroy(b->font);
}

int show_message_balloon(int x, int y, const char *english, const char *spanish, int lang, int colour,
                         frame_input *closing)
{
    open_balloon b;
    balloon_open(&b, x, y, english, spanish, lang, colour);
    int pressed = wait_for_press(closing, b.button, b.strip, x, y);
    balloon_close(&b);
    return pressed;
}

int ask_in_balloon(int x, int y, const char *english, const char *spanish, int lang, int colour)
{
    open_balloon b;
    balloon_open(&b, x, y, english, spanish, lang, colour);
    int white = makecol(255, 255, 255);
    frame_input in;
    int answer;
    for (;;) {
        input_read(&in);
        if (input_give_way(&in)) {
            answer = 0;
            break;
        }
        answer = quit_answer(&in, lang);
        if (answer >= 0) {
            break;
        }
        next_button_frame();
        clear_to_color(b.button, white);
        masked_blit(b.strip, b.button, button_frame_x(), 0, 0, 0, BUTTON_W, BUTTON_H);
        blit(b.button, screen, 0, 0, x + BUTTON_X, y + BUTTON_Y, BUTTON_W, BUTTON_H);
        shell_vsync();
        sound_update();
        wait_ticks(BUTTON_FRAME_MS);
    }
    input_discard();
    balloon_close(&b);
    return answer;
}
