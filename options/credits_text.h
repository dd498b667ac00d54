/* credits_text.h -- the words of the five credit pages and where each line
   goes, apart from drawing, so that tests can check them. */
#ifndef OPTIONS_CREDITS_TEXT_H
#define OPTIONS_CREDITS_TEXT_H

#include "shell/bilingual.h"

#define CREDITS_PAGES 5

/* How a line is drawn. */
enum {
    CREDIT_TITLE,   /* title font, black */
    CREDIT_HEADING, /* body font, (0, 153, 204): roles, and the thanked */
    CREDIT_NAME,    /* body font, black */
    CREDIT_PIECE,   /* body font, grey: the pieces of music */
    CREDIT_REASON   /* body font, (90, 90, 120): why we thank them */
};

typedef struct credit_line {
    int kind;
    int x, y;
    bilingual words;
} credit_line;

/* The lines of page p (0..4); *count gets how many. */
const credit_line *credits_page_lines(int page, int *count);

/* Size of each page's bitmap. */
void credits_page_size(int page, int *w, int *h);

#endif
