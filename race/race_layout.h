/* race_layout.h -- where the race draws its pieces: the score screen's
   word and panel, the scenery's rows, the track and the runners. The race,
   its tests and the picture tests read these numbers (art scripts through
   tools/art/layout.py), so keep each line a plain #define of a
   whole-number expression. */
#ifndef RACE_RACE_LAYOUT_H
#define RACE_RACE_LAYOUT_H

/* The score screen across the top: the word being typed, the panel's two
   columns of lines (right-aligned, a line apart), the progress line with
   its mark, and the goal under it. */
#define RACE_WORD_X 60
#define RACE_WORD_Y 50
#define RACE_TYPED_Y 120
#define RACE_PANEL_LABEL_X 680
#define RACE_PANEL_VALUE_X 750
#define RACE_PANEL_Y 40
#define RACE_PANEL_STEP 30
#define RACE_PROGRESS_X0 550
#define RACE_PROGRESS_X1 750
#define RACE_PROGRESS_Y 165
#define RACE_GOAL_Y 135
/* Where the race writes on the score screen: nothing of the background
   may disturb the letters inside. */
#define RACE_TEXT_X0 40
#define RACE_TEXT_Y0 40
#define RACE_TEXT_X1 770
#define RACE_TEXT_Y1 186

/* The rows' top edges: a base and a random spread. */
#define RACE_FAR_Y 175
#define RACE_FAR_SPREAD 30
#define RACE_MIDDLE_Y 220
#define RACE_MIDDLE_SPREAD 30
#define RACE_NEAR_Y 275
#define RACE_NEAR_SPREAD 25

/* The ground and the finish banner reach the screen's bottom; the lane
   marks are MARK_LEN long, MARK_STEP apart. The front row stands on the
   ground. */
#define RACE_GROUND_Y 500
#define RACE_BANNER_Y 490
#define RACE_MARK_Y0 535
#define RACE_MARK_Y1 540
#define RACE_MARK_STEP 175
#define RACE_MARK_LEN 142

/* The runners' top edges; the standing and stumbling pictures go LOWERED
   further down. */
#define RACE_PLAYER_Y 325
#define RACE_CONTENDER_Y 255
#define RACE_LOWERED 12
/* The companion, from its own moving offset. */
#define RACE_COMPANION_X 600
#define RACE_COMPANION_Y 200
/* The arrow pointing at a contender off the screen: right, or mirrored on
   the left, wobbling by up to ARROW_WOBBLE. */
#define RACE_ARROW_RIGHT_X 700
#define RACE_ARROW_LEFT_X 70
#define RACE_ARROW_Y 250
#define RACE_ARROW_WOBBLE 25

#endif
