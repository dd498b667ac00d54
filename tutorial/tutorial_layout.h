/* tutorial_layout.h -- where a lesson draws its pieces: the line to type
   on its card, the keyboard, the hands, the track or the notes below. The
   lesson's drawing, the picture tests and the art scripts (assets/mp18,
   through tools/art/layout.py) read these numbers, so keep each line a
   plain #define of a whole-number expression. */
#ifndef TUTORIAL_TUTORIAL_LAYOUT_H
#define TUTORIAL_TUTORIAL_LAYOUT_H

/* The card at the top, and the line to type centred on it. */
#define TUTORIAL_CARD_X0 20
#define TUTORIAL_CARD_Y0 10
#define TUTORIAL_CARD_X1 780
#define TUTORIAL_CARD_Y1 92
#define TUTORIAL_LINE_CX 400
#define TUTORIAL_LINE_CY 51
/* The keyboard's tray, and its keys: KEY pixels square, a PITCH apart
   from (KEYS_X, KEYS_Y); smaller with the keypad beside them. */
#define TUTORIAL_TRAY_X0 20
#define TUTORIAL_TRAY_Y0 100
#define TUTORIAL_TRAY_X1 780
#define TUTORIAL_TRAY_Y1 350
#define TUTORIAL_KEY 44
#define TUTORIAL_PITCH 48
#define TUTORIAL_KEYS_X 40
#define TUTORIAL_KEYS_Y 106
#define TUTORIAL_PAD_PITCH 36
#define TUTORIAL_PAD_KEYS_X 44
#define TUTORIAL_PAD_KEYS_Y 124
/* The hands, and each finger over them, at one place. */
#define TUTORIAL_HANDS_X 120
#define TUTORIAL_HANDS_Y 346
/* The track strip across the bottom, and the runner on it, which the
   track follows once it is SCROLL_FROM pixels ahead. */
#define TUTORIAL_TRACK_Y 490
#define TUTORIAL_RUNNER_X 20
#define TUTORIAL_RUNNER_Y 486
#define TUTORIAL_SCROLL_FROM 330

#endif
