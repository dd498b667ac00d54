/* stats.h -- the statistics view's second page: the chart of the last
   sessions and the keyboard tinted by the keys missed. What is drawn is
   worked out here apart from drawing, so tests check it without pixels. */
#ifndef OPTIONS_STATS_H
#define OPTIONS_STATS_H

#include "records/history.h"

#include <cstddef>

/* The statistics view's pages. */
enum { STATS_PAGE_TOTALS = 0, STATS_PAGE_PROGRESS = 1, STATS_PAGES };

/* The time played as people write it, the same in both languages:
   "1 h 2 min 5 s", "2 min 0 s", "0 s". */
void stats_format_time(long long seconds, char *out, size_t size);

/* ---- The chart ---- */

typedef struct stats_chart {
    int x0, y0, x1, y1; /* the plot's frame; nothing is drawn outside it */
    int top;            /* keys a minute at the top of the axis */
    int step;           /* between two labelled lines: top is 4 steps */
    int count;          /* points */
    int x[HISTORY_RECENT];
    int y_speed[HISTORY_RECENT];    /* keys a minute */
    int y_accuracy[HISTORY_RECENT]; /* 0 % at y1, 100 % at y0 */
    int best;                       /* the point with the best keys a minute, -1 none */
} stats_chart;

/* Lays the recent points of s out in the frame (x0, y0)-(x1, y1): the
   axis's top is the first of 4 x 5, 4 x 10, 4 x 25, 4 x 50, 4 x 100... at
   or above the fastest; points are spread evenly, oldest at the left (one
   alone in the middle). */
void stats_chart_layout(const history_summary *s, int x0, int y0, int x1, int y1, stats_chart *out);

/* ---- The keyboard ---- */

enum { STATS_LAYOUT_SPANISH = 0, STATS_LAYOUT_US = 1 };

#define STATS_KEY_ROWS 4
#define STATS_KEY_COLUMNS 12
#define STATS_KEYBOARD_KEYS (STATS_KEY_ROWS * STATS_KEY_COLUMNS + 2)
/* The two keys beyond the rows. */
#define STATS_KEY_SPACE (STATS_KEY_ROWS * STATS_KEY_COLUMNS)
#define STATS_KEY_ENTER (STATS_KEY_SPACE + 1)

/* The layout drawn for the game's language: Spanish for Spanish, US for
   English. */
int stats_layout_for_language(int language);

/* The key's label on layout (Latin-1, upper case for letters), or 0 where
   the row has no key. */
int stats_key_label(int layout, int key);

/* Which key of layout types character c (its capital, its accented form
   and its shifted sign count for the same key); -1 when none does. */
int stats_key_of_char(int layout, int c);

/* Misses of each key of layout from a summary's missed characters. */
void stats_key_misses(int layout, const int *missed, int out[STATS_KEYBOARD_KEYS]);

/* A key's colour for misses out of the most any key has: paper white for
   none, then from sunshine (few) to berry (the most). */
void stats_key_tint(int misses, int most, int *r, int *g, int *b);

/* The word of encouragement for s, in the language (Latin-1). */
const char *stats_encouragement(const history_summary *s, int language);

#endif
