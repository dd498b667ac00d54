/* menu_layout.h -- where the intro and the main menu draw their pieces.
   The menu's drawing and logic, their tests and the picture tests read
   these numbers (art scripts through tools/art/layout.py), so keep each
   line a plain #define of a whole-number expression. */
#ifndef GAME_MENU_LAYOUT_H
#define GAME_MENU_LAYOUT_H

/* The intro's three pictures on white, each with its five effect frames
   drawn over it. */
#define INTRO_A_X 150
#define INTRO_A_Y 100
#define INTRO_A_EFFECT_X 180
#define INTRO_A_EFFECT_Y 120
#define INTRO_B_X 450
#define INTRO_B_Y 100
#define INTRO_B_EFFECT_X 480
#define INTRO_B_EFFECT_Y 120
#define INTRO_C_X 300
#define INTRO_C_Y 340
#define INTRO_C_EFFECT_X 350
#define INTRO_C_EFFECT_Y 360

/* The two halves of the title, swaying by up to SWAY_X and SWAY_Y. */
#define MENU_TITLE_LEFT_X 3
#define MENU_TITLE_LEFT_Y 13
#define MENU_TITLE_RIGHT_X 620
#define MENU_TITLE_RIGHT_Y 1
#define MENU_TITLE_SWAY_X 10
#define MENU_TITLE_SWAY_Y 20

/* The bands move over the bottom of the background, from BANDS_TOP. */
#define MENU_BANDS_TOP 450
#define MENU_BANDS_H 150

/* The three items, a row apart, and the cursor left of them. */
#define MENU_CURSOR_X 361
#define MENU_CURSOR_Y 471
#define MENU_TEXT_X 404
#define MENU_TEXT_Y 472
#define MENU_ROW_STEP 40
/* The level number after "Continuar", large when its row is chosen. */
#define MENU_PROGRESS_X 529
#define MENU_PROGRESS_SMALL_X 489
#define MENU_PROGRESS_Y 512
/* The difficulty's arrows: their tips, ARROW_LEN back and ARROW_LEN
   up and down, with a shadow 2 pixels down and right. */
#define MENU_LEFT_ARROW_X 545
#define MENU_RIGHT_ARROW_X 615
#define MENU_ARROW_Y 487
#define MENU_ARROW_LEN 8

#endif
