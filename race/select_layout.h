/* select_layout.h -- where the character-selection screen draws its
   pieces. The screen, the picture tests and the art scripts (assets/mp14,
   through tools/art/layout.py) read these numbers, so keep each line a
   plain #define or a table of whole numbers. */
#ifndef RACE_SELECT_LAYOUT_H
#define RACE_SELECT_LAYOUT_H

/* The title, by language. */
#define SELECT_TITLE_ES_X 15
#define SELECT_TITLE_EN_X 18
#define SELECT_TITLE_Y 15
/* The thumbnails: six to a row, two rows. */
static const int SELECT_THUMB_X[6] = {155, 260, 365, 470, 575, 680};
static const int SELECT_THUMB_Y[2] = {368, 480};
/* The chosen runner's large picture, its name (centred) under it, and its
   country's two lines at the top. */
#define SELECT_BIG_X (-50)
#define SELECT_BIG_Y 140
#define SELECT_NAME_X 95
#define SELECT_NAME_Y 410
#define SELECT_COUNTRY_X 150
#define SELECT_COUNTRY_Y 95
#define SELECT_COUNTRY_STEP 20
/* The map pointer starts beside the country's lines, bends and ends on
   the country: bend x, bend y, end x, end y by character (characters 0 and
   6 have none). */
#define SELECT_POINTER_X 205
#define SELECT_POINTER_Y 105
static const int SELECT_POINTERS[][4] = {
    {0, 0, 0, 0},         {273, 105, 345, 316}, {280, 105, 345, 275}, {620, 105, 710, 220},
    {273, 105, 321, 296}, {400, 105, 515, 269}, {0, 0, 0, 0},         {460, 105, 526, 262},
    {480, 105, 536, 278}, {580, 105, 642, 316}, {400, 105, 490, 318}, {400, 105, 509, 252},
};

#endif
