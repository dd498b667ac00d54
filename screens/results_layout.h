/* results_layout.h -- where the results panel sits and where its lines
   go, counted from the panel's corner. The panel, its tests and the
   picture tests read these numbers, so keep each line a plain #define of a
   whole-number expression. */
#ifndef SCREENS_RESULTS_LAYOUT_H
#define SCREENS_RESULTS_LAYOUT_H

/* The panel, centred on the screen. */
#define RESULTS_PANEL_W 450
#define RESULTS_PANEL_H 300
#define RESULTS_PANEL_X ((GAME_W - RESULTS_PANEL_W) / 2)
#define RESULTS_PANEL_Y ((GAME_H - RESULTS_PANEL_H) / 2)

/* A race's four lines: labels from LABEL_X, values ending at VALUE_X,
   a row apart from ROW_Y. */
#define RESULTS_LABEL_X 15
#define RESULTS_VALUE_X 435
#define RESULTS_ROW_Y 15
#define RESULTS_ROW_STEP 45
/* A kitchen's score, bonus and (under a gap) total. */
#define RESULTS_SCORE_LABEL_X 45
#define RESULTS_SCORE_VALUE_X 405
#define RESULTS_SCORE_Y 60
#define RESULTS_BONUS_Y 105
#define RESULTS_TOTAL_Y 215
/* A perfect game's word flashes centred here. */
#define RESULTS_PERFECT_X 210
#define RESULTS_PERFECT_Y 215

#endif
