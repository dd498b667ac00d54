/* dialog_line.cpp -- one line of a character's dialog beside a portrait,
   in a dark band. */
#include "screens/dialogs.h"

#include "screens/balloon_layout.h"
#include "screens/overlay.h"
#include "screens/resources.h"
#include "screens/wrap.h"
#include "shell/shared.h"
#include "text/text.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

#define DIALOG_MS_PER_LINE 2500

void show_dialog_line(RLE_SPRITE *portrait, int side, int y, const char *text)
{
    reset_frame_ticks();
    const char *words = dialog_words(text);
    text_font *font = load_font_object("GEMELLI", FONTS_FILE, 40);
    BITMAP *covered = overlay_save(0, y, GAME_W, DIALOG_BAND_H);
    BITMAP *band = overlay_darkened(covered, BAND_DARKNESS);
    destroy_bitmap(covered);

    int portrait_x = side == 0 ? DIALOG_PORTRAIT_MARGIN : GAME_W - portrait->w - DIALOG_PORTRAIT_MARGIN;
    draw_rle_sprite(band, portrait, portrait_x, (DIALOG_BAND_H - portrait->h) / 2);

    wrapped_text lines;
    wrap_text(font, words, DIALOG_LINE_WIDTH, &lines);
    int column = side == 0 ? DIALOG_COLUMN_LEFT_PORTRAIT : DIALOG_COLUMN_RIGHT_PORTRAIT;
    int black = makecol(0, 0, 0);
    int white = makecol(255, 255, 255);
    for (int j = 0; j < lines.count; j++) {
        text_out(band, font, lines.lines[j], column + 1, DIALOG_LINE_Y + 1 + DIALOG_LINE_STEP * j, black,
                 text_background);
        text_out(band, font, lines.lines[j], column, DIALOG_LINE_Y + DIALOG_LINE_STEP * j, white, text_background);
    }
    shell_vsync();
    blit(band, screen, 0, 0, 0, y, GAME_W, DIALOG_BAND_H);
    destroy_bitmap(band);

    /* A test hook: the end-to-end scripts read it to answer a dialog with
       a key, as a child who has read it does, instead of waiting it out. */
    if (getenv("TECLITAS_DIALOG_LOG")) {
        printf("dialog: %s\n", words);
        fflush(stdout);
    }
    reset_frame_ticks();
    wait_ticks_or_key(DIALOG_MS_PER_LINE * lines.count);
    font_destroy(font);
}
