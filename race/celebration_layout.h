/* celebration_layout.h -- where the championship's celebration puts its
   pieces: the cups and the words on the scoreboard, the champion on the
   podium's top step, a newcomer's portrait and caption, the confetti. The
   celebration, the picture tests and the art scripts (assets/mp17, through
   tools/art/layout.py) read these numbers, so keep each line a plain
   #define of a whole-number expression. */
#ifndef RACE_CELEBRATION_LAYOUT_H
#define RACE_CELEBRATION_LAYOUT_H

/* The scoreboard: a cup in each corner, the title between them, the total
   and the opened difficulty under it, all centred. */
#define CELEBRATION_CUP_X 30
#define CELEBRATION_TOP_Y 26
#define CELEBRATION_TOTAL_Y 72
#define CELEBRATION_OPENED_Y 102
/* The podium's top step (x range, the line its feet stand on), and the
   champion standing on it. */
#define CELEBRATION_STEP_X0 320
#define CELEBRATION_STEP_X1 480
#define CELEBRATION_STEP_FEET 372
#define CELEBRATION_CHAMPION_X 325
#define CELEBRATION_CHAMPION_Y 154
/* A newcomer's portrait, centred in a square, and its caption above. */
#define CELEBRATION_NEWCOMER_X 134
#define CELEBRATION_NEWCOMER_Y 226
#define CELEBRATION_NEWCOMER_SIZE 190
#define CELEBRATION_CAPTION_X0 114
#define CELEBRATION_CAPTION_X1 344
#define CELEBRATION_CAPTION_Y 186
/* The confetti falls from just under the scoreboard's frame. */
#define CELEBRATION_CONFETTI_TOP 152

#endif
