/* title_motion.h -- how the level title moves: the bouncing letters, their
   colours and the flying subtitle. Pure arithmetic, one call per frame. */
#ifndef SCREENS_TITLE_MOTION_H
#define SCREENS_TITLE_MOTION_H

/* The animation: TITLE_FRAMES frames, t from TITLE_FIRST_T upwards, the
   wave's phase growing by TITLE_PHASE_STEP degrees a frame. */
#define TITLE_FRAMES 180
#define TITLE_FIRST_T (-100)
#define TITLE_PHASE_STEP 9
#define TITLE_FRAME_MS 20

/* Where the subtitle's text sits in the band. */
#define SUBTITLE_Y 150
#define SUBTITLE_SHADOW 3

/* The seven title colours as r, g, b; letter k takes colour k mod 7. */
extern const int title_colours[7][3];

/* Called by the level title for letter k (from 0): centre x in the band. */
int title_letter_x(int k);
/* The letter's top y in the band at phase p (degrees): a wave between 0
   and 100, rounded to the nearest pixel. Needs the shared sine table. */
int title_letter_y(int p, int k);
/* Index into title_colours of letter k. */
int title_letter_colour(int k);

/* Right edge of the subtitle at time t: flies in from the left, stops
   with its right edge at x = 600 at t = 0 and flies out to the right. */
int subtitle_right_edge(int t);
/* 1 when a subtitle of the given width with its right edge at x shows
   any part inside a band band_width wide. */
int subtitle_visible(int right_edge, int width, int band_width);

#endif
