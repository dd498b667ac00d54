/* credits.cpp -- the credits: five pages of text rising beside their
   pictures, then the logo. */
#include "options/credits_layout.h"
#include "options/credits_text.h"
#include "options/options.h"

#include "data_positions.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

#define CREDITS_DATA "datos/mp02.dat"
#define FONTS_DATA "datos/mp03.dat"
#define CREDITS_MUSIC "musica/teclitas-little_star.mp3"
#define MSG_CREDITS_LOAD "Error al cargar el final.\n\nError while loading the ending."
#define CREDITS_FRAME_MS 30
#define CREDITS_START_Y 500
// y falls by 2 from CREDITS_START_Y, so it only takes even values; the hold is reached because 24
// is even, after (500 - 24) / 2 = 238 steps.
#define CREDITS_HOLD_Y 24
// A page's scroll stops once y drops below this. The last frame drawn is at y = -548, which makes
// 525 frames of 30 ms per page, plus the hold.
#define CREDITS_LAST_Y (-549)

/* Objects of datos/mp02.dat. */
enum { PIC_LOGO = MP02_LOGO, PIC_WAVE_FIRST = MP02_TECLITA_0, PIC_WAVE_FRAMES = MP02_TECLITA_4 - MP02_TECLITA_0 + 1 };
// Indexed by page number 0 to 3 only; draw_page shows the mascot instead on later pages.
static const int PAGE_PICTURE[4] = {MP02_PROGRAMACION, MP02_DISENO, MP02_MUSICA, MP02_CONTENIDO};

/* A logout or the window's close button ends the credits at once. */
static int closing(void)
{
    return shell_quit_requested() || shell_close_requested();
}

/* The language the credits are read in. */
static int credits_language = 1;

/* Writes page p's lines into its bitmap, in the current language. */
static void compose_page(BITMAP *page, int p, text_font *title, text_font *body)
{
    // Each page is drawn once into its own bitmap before scrolling starts, so the language given
    // to run_credits holds for the whole run.
    clear_to_color(page, makecol(255, 255, 255));
    int count = 0;
    const credit_line *lines = credits_page_lines(p, &count);
    for (int i = 0; i < count; i++) {
        const credit_line *l = &lines[i];
        const char *text = in_language(l->words, credits_language);
        int colour = makecol(0, 0, 0);
        // Headings, pieces and reasons get their own colours, while titles and names stay black;
        // only titles use the larger title font.
        if (l->kind == CREDIT_HEADING) {
            colour = makecol(0, 153, 204);
        } else if (l->kind == CREDIT_PIECE) {
            colour = makecol(128, 128, 128);
        } else if (l->kind == CREDIT_REASON) {
            colour = makecol(90, 90, 120);
        }
        text_printf(page, l->kind == CREDIT_TITLE ? title : body, l->x, l->y, colour, "%s", text);
    }
}

/* One page's frame at scroll position y; anim is the animation's frame. */
static void draw_page(BITMAP *work, BITMAP *page, int p, DATAFILE *data, int y, int anim)
{
    clear_to_color(work, makecol(255, 255, 255));
    if (p < 4) {
        // Even pages put the text on the right and the picture on the left, and odd pages swap
        // them.
        int text_x = (p % 2 == 0) ? CREDITS_TEXT_X_EVEN : CREDITS_TEXT_X_ODD;
        int picture_x = (p % 2 == 0) ? CREDITS_PICTURE_X_EVEN : CREDITS_PICTURE_X_ODD;
        blit(page, work, 0, 0, text_x, y, CREDITS_TEXT_W, CREDITS_TEXT_H);
        // The picture sits at CREDITS_PICTURE_Y - y, so it moves down as the text rises: at y =
        // 500 its top is at -430, and at y = 0 it is at 70.
        blit((BITMAP *)data[PAGE_PICTURE[p]].dat, work, 0, 0, picture_x, CREDITS_PICTURE_Y - y, CREDITS_PICTURE_W,
             CREDITS_PICTURE_H);
    } else {
        blit(page, work, 0, 0, CREDITS_LAST_TEXT_X, y, page->w, page->h);
        // The mascot frame cycles through the wave frames by anim modulo their count, and the
        // mascot descends as y falls, placed at CREDITS_MASCOT_Y - y.
        blit((BITMAP *)data[PIC_WAVE_FIRST + anim % PIC_WAVE_FRAMES].dat, work, 0, 0, CREDITS_MASCOT_X,
             CREDITS_MASCOT_Y - y, CREDITS_MASCOT_W, CREDITS_MASCOT_H);
    }
}

void run_credits(int lang)
{
    // This must be set before the pages are composed below, since compose_page reads it.
    credits_language = lang;
    DATAFILE *data = load_checked_datafile(CREDITS_DATA);
    if (data == nullptr) {
        fatal_error(MSG_CREDITS_LOAD);
    }
    text_font *title = load_font_object("ZERO_THREES", FONTS_DATA, 30);
    text_font *body = load_font_object("GEMELLI", FONTS_DATA, 20);
    BITMAP *work = create_bitmap(GAME_W, GAME_H);
    BITMAP *pages[CREDITS_PAGES];
    for (int p = 0; p < CREDITS_PAGES; p++) {
        int w, h;
        credits_page_size(p, &w, &h);
        pages[p] = create_bitmap(w, h);
        compose_page(pages[p], p, title, body);
    }
    /* The options' music waits paused on the calm slot; no mode plays
       inside the options, so the mode slot is free. */
    audio_sound *music = nullptr;
    sound_open_stream(&music, CREDITS_MUSIC);
    sound_play(music, SOUND_SLOT_MODE);
    sound_fade_in(SOUND_SLOT_MODE, 1000);

    int white = makecol(255, 255, 255);
    clear_to_color(work, white);
    transition_fade_in(work, 500, 0, 0, makecol(0, 0, 0));
    // Input is discarded at the start of each page, so the key that skipped one page does not also
    // skip the next. A key pressed during a page ends only that page, while a quit or close ends
    // them all.
    for (int p = 0; p < CREDITS_PAGES && !closing(); p++) {
        input_discard();
        reset_frame_ticks();
        int y = CREDITS_START_Y;
        int anim = 0;
        for (;;) {
            sound_update();
            draw_page(work, pages[p], p, data, y, anim);
            // anim advances on frames where y is not a multiple of 3, so the mascot moves on about
            // two frames in three.
            if (y % 3 != 0) {
                anim++;
            }
            y -= 2;
            shell_vsync();
            blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
            wait_ticks(CREDITS_FRAME_MS);
            if (y == CREDITS_HOLD_Y) {
                wait_ticks(2000);
            }
            if (input_pending() || y < CREDITS_LAST_Y || closing()) {
                break;
            }
        }
        // A blank white screen is shown between pages.
        clear_to_color(work, white);
        blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    // The logo is shown only when no quit or close was asked for, but the release steps below run
    // in every case.
    if (!closing()) {
        input_discard();
        transition_fade_out(work, 900, 0, 0, makecol(0, 0, 0));
        clear_to_color(work, white);
        // Centred as if the logo were 290 by 120 pixels.
        draw_sprite(work, (BITMAP *)data[PIC_LOGO].dat, (GAME_W - 290) / 2, (GAME_H - 120) / 2);
        /* The fades do not count as waiting: the logo holds its full time. */
        reset_frame_ticks();
        wait_ticks(500);
        transition_fade_in(work, 900, 0, 0, makecol(0, 0, 0));
        reset_frame_ticks();
        wait_ticks(2000);
        transition_fade_out(work, 500, 0, 0, makecol(0, 0, 0));
        input_discard();
    }
    // Music, page bitmaps, fonts and the datafile are released whether the credits ran to the end
    // or were closed early.
    sound_fade_out(SOUND_SLOT_MODE, 1000);
    sound_release(&music);
    for (int p = 0; p < CREDITS_PAGES; p++) {
        destroy_bitmap(pages[p]);
    }
    destroy_bitmap(work);
    font_destroy(title);
    font_destroy(body);
    unload_datafile(data);
}
