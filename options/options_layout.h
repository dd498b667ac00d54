/* options_layout.h -- where the options screen draws its pieces: the white
   frame over the waving decorations, the title, the rows with their
   cursor, choices and sliders, the user list and the prompts over it. The
   screen, its tests, the picture tests and the art scripts (through
   tools/art/layout.py) read these numbers, so keep each line a plain
   #define or a table of whole numbers. */
#ifndef OPTIONS_OPTIONS_LAYOUT_H
#define OPTIONS_OPTIONS_LAYOUT_H

/* The white frame, with its black border of FRAME_SIDE and FRAME_TOP. */
#define OPTIONS_FRAME_X0 100
#define OPTIONS_FRAME_Y0 50
#define OPTIONS_FRAME_X1 700
#define OPTIONS_FRAME_Y1 550
#define OPTIONS_FRAME_SIDE 6
#define OPTIONS_FRAME_TOP 5
/* The decorations wave in a grid of cells. */
#define OPTIONS_CELL_W 200
#define OPTIONS_CELL_H 100
/* The title, lifted by up to TITLE_WAVE. */
#define OPTIONS_TITLE_X 56
#define OPTIONS_TITLE_WAVE 10
/* The rows: the cursor a row apart from CURSOR_Y, the labels, the two
   choices of a row that has them. */
#define OPTIONS_CURSOR_X 115
#define OPTIONS_CURSOR_Y 265
#define OPTIONS_ROW_STEP 40
#define OPTIONS_LABEL_X 155
static const int OPTIONS_ROW_Y[7] = {270, 310, 350, 390, 430, 470, 515};
#define OPTIONS_CHOICE_X0 310
#define OPTIONS_CHOICE_X1 425
/* The sliders' tracks (the knob moves from SLIDER_X by the level), and
   their percentage or "mute" beside them. */
#define OPTIONS_SLIDER_X0 310
#define OPTIONS_SLIDER_X1 565
#define OPTIONS_MUSIC_TRACK_Y 317
#define OPTIONS_EFFECTS_TRACK_Y 357
#define OPTIONS_MUSIC_TEXT_Y 310
#define OPTIONS_EFFECTS_TEXT_Y 355
#define OPTIONS_MUTE_X 572
#define OPTIONS_PERCENT_X 615
/* The user list: its header's three choices, a cell apart, and the names,
   a line apart. */
#define OPTIONS_USERS_HEADER_X 150
#define OPTIONS_USERS_HEADER_Y 70
#define OPTIONS_USERS_NUMBER_X 200
#define OPTIONS_USERS_NAME_X 240
#define OPTIONS_USERS_Y 100
#define OPTIONS_USERS_STEP 22
/* The hint under the list, and the prompt's box over it. */
#define OPTIONS_HINT_Y 515
#define OPTIONS_PROMPT_X0 200
#define OPTIONS_PROMPT_Y0 150
#define OPTIONS_PROMPT_X1 600
#define OPTIONS_PROMPT_Y1 250
/* Inside the prompt: what to type, and the typed text under it. */
#define OPTIONS_PROMPT_LABEL_X 220
#define OPTIONS_PROMPT_LABEL_Y 165
#define OPTIONS_PROMPT_TEXT_X 230
#define OPTIONS_PROMPT_TEXT_Y 205
#define OPTIONS_PROMPT_MESSAGE_Y 185

#endif
