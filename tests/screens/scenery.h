/* scenery.h -- what the screen tests of the dialogs and panels draw over
   and look at: a game-like picture, exact comparisons, colour counts. */
#ifndef TESTS_SCREENS_SCENERY_H
#define TESTS_SCREENS_SCENERY_H

struct BITMAP;
struct RLE_SPRITE;

/* headless_start, and the sound layer on its silent device (once). */
void scenery_start(void);
/* Draws a kitchen-or-racetrack-like picture onto the screen and returns a
   copy of it (the caller destroys it). */
BITMAP *scenery_paint_screen(void);
/* 1 when a and b have the same pixels in the w x h area at (x, y). */
int scenery_same(BITMAP *a, BITMAP *b, int x, int y, int w, int h);
/* Pixels in the rectangle [x0, x1) x [y0, y1) within tolerance tol of the
   colour (r, g, b) on every channel. */
int scenery_count(BITMAP *bmp, int x0, int y0, int x1, int y1, int r, int g, int b, int tol);
/* A stand-in portrait w x h: a round face on magic pink. */
RLE_SPRITE *scenery_portrait(int w, int h);

#endif
