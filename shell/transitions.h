/* transitions.h -- the fades every screen opens and closes with. */
#ifndef SHELL_TRANSITIONS_H
#define SHELL_TRANSITIONS_H

struct BITMAP;

/* Fades picture in from a plain colour over ms milliseconds (measured
   on timer_elapsed_ms, so the game clock is left alone), drawing it at
   (x, y); ends on the picture itself. Blocks. */
void transition_fade_in(BITMAP *picture, int ms, int x, int y, int colour);
/* Fades picture out to a plain colour; ends with the screen filled with it. */
void transition_fade_out(BITMAP *picture, int ms, int x, int y, int colour);

#endif
