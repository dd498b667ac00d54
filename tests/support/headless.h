/* headless.h -- running game code without a display: Allegro's null
   system, a memory bitmap as the screen, injected keys, the simulated
   clock, and PNG screenshots for people to look at. */
#ifndef TESTS_SUPPORT_HEADLESS_H
#define TESTS_SUPPORT_HEADLESS_H

struct BITMAP;

/* Brings up everything a screen needs without a display (once per
   process; later calls only reset the clock and the key buffer): Allegro
   with SYSTEM_NONE at 16 bpp, an 800x600 memory screen, a null keyboard driver,
   the simulated clock, the text renderer, the data-file password and the
   "TEXT" type. */
void headless_start(void);

/* Starts the sound layer once for the whole test program (on OpenAL's
   silent device unless ALSOFT_DRIVERS says otherwise), so that screens
   really load and play their sounds; it is shut down at exit. */
void headless_start_sound(void);

/* Puts a key in Allegro's buffer now: scancode (KEY_*) and character. */
void headless_press(int scancode, int ascii);
/* Schedules a key press at simulated time at_ms (from now): the key is put
   in the buffer and held in key[] for hold_ms. */
void headless_key_at(long at_ms, int scancode, int ascii, int hold_ms = 40);
/* Raises SIGTERM at simulated time at_ms (from now), as a logout would;
   headless_signal_sent tells when it was raised (simulated ms), or -1. */
void headless_signal_at(long at_ms);
long headless_signal_sent(void);
/* Drops scheduled keys and releases held ones. */
void headless_clear_keys(void);

/* Calls fn after every simulated millisecond (null to stop), for tests
   that look at a screen in the middle of a blocking call. */
void headless_on_tick(void (*fn)(long now_ms));

/* Adds datafile's line to the sums file of its folder, as the build does
   for the game's data files (the loaders refuse a file without one), with
   the build's own tool. 0 on success. */
int headless_write_sums(const char *datafile);

/* Writes bmp as a PNG file; 0 on success. */
int save_png(BITMAP *bmp, const char *path);
/* Saves bmp as <TECLITAS_SHOTS>/<name>.png (or in the current folder). */
void headless_screenshot(BITMAP *bmp, const char *name);

/* Colour of one pixel as r, g, b (compare these, never raw pixel values). */
struct rgb {
    int r, g, b;
};
rgb pixel_rgb(BITMAP *bmp, int x, int y);

#endif
