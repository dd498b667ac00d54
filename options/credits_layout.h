/* credits_layout.h -- where the credits draw their pages as they scroll:
   the first pages' text and picture side by side, taking turns left and
   right, and the last page's text beside the waving mascot. The credits
   and their tests read these numbers, so keep each line a plain #define of
   a whole-number expression. */
#ifndef OPTIONS_CREDITS_LAYOUT_H
#define OPTIONS_CREDITS_LAYOUT_H

/* A page's text column (its bitmap's size), right on even pages. */
#define CREDITS_TEXT_W 350
#define CREDITS_TEXT_H 550
#define CREDITS_TEXT_X_EVEN 420
#define CREDITS_TEXT_X_ODD 0
/* A page's picture beside its text, PICTURE_Y below the text's top. */
#define CREDITS_PICTURE_X_EVEN 15
#define CREDITS_PICTURE_X_ODD 370
#define CREDITS_PICTURE_Y 70
#define CREDITS_PICTURE_W 410
#define CREDITS_PICTURE_H 450
/* The last page, and the mascot beside it. */
#define CREDITS_LAST_TEXT_X 20
#define CREDITS_MASCOT_X 550
#define CREDITS_MASCOT_Y 150
#define CREDITS_MASCOT_W 150
#define CREDITS_MASCOT_H 150

#endif
