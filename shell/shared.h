/* shared.h -- what every screen shares: the screen's size, the two
   millisecond counters, random numbers and the trig tables. The session
   (language, user, difficulty) belongs to the game and is handed down. */
#ifndef SHELL_SHARED_H
#define SHELL_SHARED_H

/* The game's screen size. Use these, not Allegro's SCREEN_W/SCREEN_H, which
   are 0 when the tests draw without a display. */
#define GAME_W 800
#define GAME_H 600

/* The simulated clock's millisecond counters (timer_tick advances them).
   On the real clock no thread ticks: the waits and get_game_clock work
   from CLOCK_MONOTONIC when they are asked, with the same meaning. */
extern volatile int frame_ticks;
extern volatile int game_clock;
extern volatile int game_clock_paused;

extern float sin_table[360];
extern float cos_table[360];

/* Called once by startup: the clocks start (no thread on either clock). */
void timer_init(void);
/* One simulated millisecond: advances game_clock unless paused, then
   frame_ticks (timer_advance calls it). */
void timer_tick(void);
/* Called once by shutdown and fatal_error. */
void timer_shutdown(void);

/* Frame pacing; called by every screen loop. After a quit request
   (shell_quit_requested) the waits return at once, and a loop still
   waiting 2.5 s later is ended by them with the orderly shutdown. */
void reset_frame_ticks(void);
/* Returns only when more than n ms have passed since the last reset
   (to the millisecond), then resets the frame counter. */
void wait_ticks(int n);
/* Like wait_ticks, but a key press ends it early; that key stays in the
   buffer. Keys pressed before the call are discarded. */
void wait_ticks_or_key(int n);

/* Play timing, used by the modes, fades and transitions. */
void reset_game_clock(void);
int get_game_clock(void);
void pause_game_clock(void);
void resume_game_clock(void);

/* Sleeps about ms milliseconds without burning a core; used between the
   steps of fades so that they keep their full duration cheaply. On the
   simulated clock it advances simulated time instead. */
void timer_rest(int ms);

/* Waits for the next display refresh (emulated at 100 Hz: X11 has no real
   retrace). Screens call it before copying their frame to the screen. */
void shell_vsync(void);

/* Seeds both generators from the calendar time; called once by startup. */
void random_init(void);
/* The game's generator: what decides a game (a kitchen's bills). A
   recorded level starts it from the seed kept in its replay, so the same
   keys give the same game. A value 0..n-1 (n > 0), from 15 random bits. */
int random_int(int n);
void random_seed(unsigned seed);
/* A fresh seed for a level about to be recorded. */
unsigned random_new_seed(void);
/* The cosmetic generator: scenery, steam, bands. Drawing may use it as
   it likes without changing any game or any replay. */
int cosmetic_int(int n);

/* Milliseconds since the timer started, never reset and never paused:
   fades and animations measure their own durations with it. */
long timer_elapsed_ms(void);

/* Fills sin_table and cos_table; called once by startup. */
void init_trig_tables(void);

/* Simulated clock for screen tests: no timer thread; waits, fades and
   vsync advance simulated time at once, so a 2 s fade costs nothing. */
void timer_use_simulated_clock(int on);
int timer_is_simulated(void);
/* Advances the simulated clock by ms ticks (calls timer_tick ms times and
   the tick hook after each). */
void timer_advance(int ms);
/* Called after each simulated millisecond with the simulated time since the
   clock was switched on; tests use it to inject keys at given moments. */
typedef void (*timer_hook_fn)(long now_ms);
void timer_set_hook(timer_hook_fn hook);
/* Simulated milliseconds since timer_use_simulated_clock(1). */
long timer_simulated_now(void);

#endif
