/* title_layout.h -- where a level's title draws its letters: in a row a
   step apart, riding a wave WAVE pixels either side of the band's middle,
   and the subtitle flying in until its right edge stops at SUBTITLE_STOP.
   The title, its tests and the art scripts (through tools/art/layout.py)
   read these numbers, so keep each line a plain #define of a whole-number
   expression. */
#ifndef SCREENS_TITLE_LAYOUT_H
#define SCREENS_TITLE_LAYOUT_H

#define TITLE_LETTERS_X 80
#define TITLE_LETTER_STEP 35
#define TITLE_WAVE 50
#define TITLE_SUBTITLE_STOP 600

#endif
