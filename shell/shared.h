/* shared.h -- globals every screen shares: language, user, level choice,
   the two millisecond counters, random numbers and the trig tables. */
#ifndef SHELL_SHARED_H
#define SHELL_SHARED_H

/* The game's screen size. Use these, not Allegro's SCREEN_W/SCREEN_H, which
   are 0 when the tests draw without a display. */
#define GAME_W 800
#define GAME_H 600

/* 0 = Spanish, anything else = English (1 is stored). */
extern int language;
/* Index of the active user in user_table, -1 = none. */
extern int current_user;
/* Difficulty (1..5) at which the chosen mode starts; set by the main menu. */
extern int start_level;
/* 1 when the player chose "Continuar" in the main menu. */
extern int continue_requested;

/* Shared with the timer thread: re-read on every pass, never cached. */
extern volatile int frame_ticks;
extern volatile int game_clock;
extern volatile int game_clock_paused;

extern float sin_table[360];
extern float cos_table[360];

/* Called once by startup: installs the 1 ms tick (or nothing on the
   simulated clock). */
void timer_init(void);
/* The 1 ms tick handler: advances game_clock unless paused, then frame_ticks. */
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

/* Seeds the generator from the calendar time; called once by startup. */
void random_init(void);
/* A value 0..n-1 (n > 0). */
int random_int(int n);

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
