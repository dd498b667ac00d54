/* wrap.h -- word wrapping of balloon and dialog texts, and where their
   lines go; pure logic over the text renderer's measurements. */
#ifndef SCREENS_WRAP_H
#define SCREENS_WRAP_H

#include "text/text.h"

/* Line limits. The game's texts stay far inside them; anything beyond is
   dropped (extra lines) or cut (over-long words), never written past. */
#define WRAP_MAX_LINES 10
#define WRAP_LINE_SIZE 80

/* Widest line of a balloon and of a dialog line, in pixels. */
#define BALLOON_LINE_WIDTH 215
#define DIALOG_LINE_WIDTH 550

typedef struct wrapped_text {
    int count;
    char lines[WRAP_MAX_LINES][WRAP_LINE_SIZE];
} wrapped_text;

/* Called by the balloon and the dialog line before drawing: splits text
   into lines at most max_width pixels wide with font. A word ends after a
   space (the space stays with it) or at the end of the text, and is never
   split: a word wider than max_width gets a line of its own. */
void wrap_text(text_font *font, const char *text, int max_width, wrapped_text *out);

/* Called by the balloon: top of its first line, for lines of height h,
   so that n lines sit centred in the balloon's writing area. */
int balloon_first_line_top(int h, int n);

/* Called by the dialog line: the words after the speaker's name, that is
   after the first colon and the spaces that follow it. A text without a
   colon is shown whole. */
const char *dialog_words(const char *text);

#endif
