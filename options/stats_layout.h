/* stats_layout.h -- where the statistics' progress page puts its pieces:
   the chart, the keyboard of missed keys, the pager. The page, its tests
   and the art scripts (through tools/art/layout.py) read these numbers, so
   keep each line a plain #define of a whole-number expression. */
#ifndef OPTIONS_STATS_LAYOUT_H
#define OPTIONS_STATS_LAYOUT_H

/* The chart's area. */
#define STATS_CHART_X0 190
#define STATS_CHART_Y0 124
#define STATS_CHART_X1 610
#define STATS_CHART_Y1 268
/* The keyboard: KEY_SIZE keys a KEY_PITCH apart from (KEYS_X, KEYS_Y),
   each row shifted right by its stagger. */
#define STATS_KEYS_X 176
#define STATS_KEYS_Y 298
#define STATS_KEY_SIZE 27
#define STATS_KEY_PITCH 30
/* The rows' stagger: Spanish (ISO) and U.S. keyboards. */
static const int STATS_ROW_OFFSET[2][4] = {{0, 15, 22, 8}, {0, 15, 22, 37}};
/* The pager under it. */
#define STATS_PAGER_Y 506

#endif
