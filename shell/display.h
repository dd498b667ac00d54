/* display.h -- the window the player sees. Every screen composes an
   800x600 picture and copies it to Allegro's `screen`, which is an
   800x600 memory bitmap; at each pacing point the shell copies what
   changed to the real window, enlarged by whole pixels (crisp, nearest
   neighbour), or centred on black when the game fills the desktop. */
#ifndef SHELL_DISPLAY_H
#define SHELL_DISPLAY_H

struct BITMAP;

#define DISPLAY_MAX_SCALE 4
/* Height kept free for the desktop's panels and the title bar when the
   game chooses its own scale. */
#define DISPLAY_PANEL_ROOM 100

/* Called by the program entry before the game starts: scale 0 lets the
   game choose, 1..DISPLAY_MAX_SCALE asks for that size; fullscreen 1
   fills the desktop without changing its resolution. */
void shell_request_display(int scale, int fullscreen);

/* Where the picture goes: the size of the window (or of the desktop when
   full screen), the whole-pixel scale, and the top-left corner of the
   enlarged picture inside it. */
struct display_layout {
    int scale;
    int fullscreen;
    int window_w, window_h;
    int x, y;
};

/* The layout for a desktop of desk_w x desk_h (0 x 0 when unknown).
   Windowed: the requested scale, or the largest of 1 and 2 whose window
   fits with room for panels. Full screen: the requested scale, or the
   largest that fits, never larger than the desktop; a desktop smaller
   than the game gives a plain 800x600 window. */
display_layout display_choose(int desk_w, int desk_h, int requested, int fullscreen);

/* A rectangle of the 800x600 picture. */
struct display_rect {
    int x, y, w, h;
};

/* Copies what differs from shadow inside the rectangles of src (800x600)
   to dst at (x, y), each pixel as a scale x scale block, and updates
   shadow; each run of changed rows goes as one rectangle as wide as its
   changes. With all set, the rectangles are copied whole. Returns how
   many rows of the rectangles differed. */
int display_copy_changed(BITMAP *src, BITMAP *shadow, BITMAP *dst, int scale, int x, int y,
                         const display_rect *rects, int n, int all);
/* The same over the whole picture. */
int display_scale_rows(BITMAP *src, BITMAP *shadow, BITMAP *dst, int scale, int x, int y, int all);

/* Called by shell_open_window: opens the window (trying 16, 15, 24 and
   32 bits per pixel, then smaller scales, then a plain window) and makes
   `screen` the 800x600 picture. 0 on success, -1 when nothing opens. */
int display_open(void);

/* For tests: stand_in, a memory bitmap of 800x600 times scale, plays
   the window, and `screen` becomes the picture as display_open makes
   it. display_close ends it (and leaves `screen` at stand_in). */
void display_open_stand_in(BITMAP *stand_in, int scale);

/* The layout in use (scale 0 before display_open). */
display_layout display_current(void);

/* Called at every pacing point (wait_ticks, shell_vsync, timer_rest):
   shows what the screens copied to `screen` since the last call. Does
   nothing without a window (the headless tests). */
void display_present(void);

/* Called by a screen loop that knows what moved: src is the loop's whole
   800x600 frame and rects what changed in it since its last one. Copies
   these rectangles of src to `screen` (at the same place; all of src for
   a loop's first frame after other drawing) and tells the next present
   that nothing else on `screen` changed since the last one. The
   copy compares src with what the window shows and puts only the changes
   in place, and the present sends just those. Everything a loop draws on
   `screen` between its last pacing call and its next must then come this
   way. Whatever draws on `screen` between two such frames and leaves it
   changed (a title, a question) must show it with a pacing call; what it
   puts back without one is found by the loop's next frame. n 0 says that
   nothing changed. Without a window it only copies. */
void display_copy_rects(BITMAP *src, const display_rect *rects, int n);

/* Called by a frame loop right before its shell_vsync when it has drawn
   nothing on `screen` since its last pacing call: that present then has
   nothing to compare. Copying the new frame after the vsync is as
   before. */
void display_nothing_new(void);

/* Called by the game's start-up: step runs once, right after the first
   picture has gone to the window, for work nobody needs to see before it.
   Nothing runs without a window. */
void display_after_first_picture(void (*step)(void));

/* 1 (the default) lets display_open send the window's rows straight from
   Allegro's X image when the window's pixels are 32-bit in its own
   format; 0 sends everything through Allegro's blit. Set before opening. */
extern int display_direct;
/* 1 when the open window is sent to that way. */
int display_sends_directly(void);

/* Gives Allegro its own screen back before leaving graphics mode; called
   by the shutdown and by fatal_error. Safe to call more than once. */
void display_close(void);

#endif
