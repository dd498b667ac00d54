/* timing.cpp -- the 1 ms timer, frame pacing, the pausable game clock,
   random numbers and the trig tables. */
#include "shell/shared.h"

#include "shell/display.h"
#include "shell/events.h"
#include "shell/input.h"
#include "shell/shell.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

volatile int frame_ticks = 0;
volatile int game_clock = 0;
volatile int game_clock_paused = 0;
static volatile long elapsed_ms = 0;

float sin_table[360];
float cos_table[360];

static int simulated = 0;
static long simulated_now = 0;
static timer_hook_fn tick_hook = nullptr;

/* Monotonic time of the last frame-counter reset, in nanoseconds. Real
   waits use it as their deadline: the tick counter can lag behind after a
   stall and then arrive in a burst, which would give short frames. */
static long long frame_reset_ns = 0;

static long long monotonic_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* Longest sleep between two looks at the quit request: a logout gives a
   program a few seconds, and the intro waits up to 2.5 s at a time. A
   signal to the game usually lands on this thread and cuts the sleep
   short at once; this is for one that lands on another. */
static const long long QUIT_POLL_NS = 100000000LL;

/* Once the game has been asked to end, every wait returns at once; a
   screen loop that forgets to look at the request would then spin for
   ever, out of the player's sight. Past this grace, the next wait ends the
   program itself through the orderly shutdown. Waits come between the
   game's steps, never inside a save, so nothing is cut in half. */
static const long long QUIT_GRACE_NS = 2500000000LL;

static void end_if_quit_ignored(void)
{
    static long long first_seen = 0;
    if (simulated || !shell_quit_requested()) {
        return;
    }
    long long now = monotonic_ns();
    if (first_seen == 0) {
        first_seen = now;
    } else if (now - first_seen > QUIT_GRACE_NS) {
        fprintf(stderr, "Teclitas termina: una pantalla no atendió el pedido de salir.\n"
                        "Teclitas ends: a screen did not answer the request to quit.\n");
        shell_shutdown();
        exit(0);
    }
}

static shell_stop_fn wait_step = nullptr;

void shell_on_wait(shell_stop_fn step)
{
    wait_step = step;
}

void shell_keep_going(void)
{
    if (wait_step) {
        wait_step();
    }
}

/* Sleeps until the deadline in slices, giving up at a quit request. The
   window's news (keys, the close button) is taken in as it comes. The
   kernel wakes a sleeper within a few tens of microseconds of its time,
   so there is nothing to spin. */
static void sleep_until(long long deadline)
{
    for (;;) {
        shell_keep_going();
        long long left = deadline - monotonic_ns();
        if (left <= 0 || shell_quit_requested()) {
            return;
        }
        events_wait(left < QUIT_POLL_NS ? left : QUIT_POLL_NS);
    }
}

void timer_tick(void)
{
    if (!game_clock_paused) {
        game_clock = game_clock + 1;
    }
    frame_ticks = frame_ticks + 1;
    elapsed_ms = elapsed_ms + 1;
}

/* On the real clock nothing ticks: the counters are worked out from
   CLOCK_MONOTONIC whenever they are read, so the game wakes only when it
   has something to do (a thread ticking a thousand times a second cost a
   few percent of a core on its own). The game clock is its start, the
   time it spent paused, and when the current pause began. */
static long long clock_start_ns = 0;
static long long game_clock_base_ns = 0;
static long long game_clock_paused_ns = 0;
static long long pause_began_ns = 0;

void timer_init(void)
{
    game_clock_paused = 0;
    frame_ticks = 0;
    frame_reset_ns = monotonic_ns();
    clock_start_ns = frame_reset_ns;
    game_clock_base_ns = frame_reset_ns;
    game_clock_paused_ns = 0;
    if (!simulated) {
        shell_on_shutdown(timer_shutdown);
    }
}

void timer_shutdown(void)
{
}

void reset_frame_ticks(void)
{
    frame_ticks = 0;
    frame_reset_ns = monotonic_ns();
}

void timer_advance(int ms)
{
    for (int i = 0; i < ms; i++) {
        timer_tick();
        simulated_now++;
        if (tick_hook) {
            tick_hook(simulated_now);
        }
    }
}

void wait_ticks(int n)
{
    /* Once the game has been asked to end, nothing waits any more. */
    end_if_quit_ignored();
    if (simulated) {
        while (frame_ticks <= n && !shell_quit_requested()) {
            timer_advance(1);
        }
        reset_frame_ticks();
        return;
    }
    display_present();
    sleep_until(frame_reset_ns + (long long)(n + 1) * 1000000LL);
    reset_frame_ticks();
}

void wait_ticks_or_key(int n)
{
    end_if_quit_ignored();
    input_discard();
    if (simulated) {
        while (frame_ticks <= n && !input_pending() && !shell_quit_requested()) {
            timer_advance(1);
        }
        reset_frame_ticks();
        return;
    }
    display_present();
    long long deadline = frame_reset_ns + (long long)(n + 1) * 1000000LL;
    while (!input_pending() && !shell_quit_requested()) {
        shell_keep_going();
        long long left = deadline - monotonic_ns();
        if (left <= 0) {
            break;
        }
        /* A key wakes the wait as it arrives. */
        events_wait(left < QUIT_POLL_NS ? left : QUIT_POLL_NS);
    }
    reset_frame_ticks();
}

void reset_game_clock(void)
{
    game_clock = 0;
    long long now = monotonic_ns();
    game_clock_base_ns = now;
    game_clock_paused_ns = 0;
    pause_began_ns = now;
}

int get_game_clock(void)
{
    if (simulated) {
        return game_clock;
    }
    long long now = game_clock_paused ? pause_began_ns : monotonic_ns();
    return (int)((now - game_clock_base_ns - game_clock_paused_ns) / 1000000LL);
}

void pause_game_clock(void)
{
    if (!game_clock_paused) {
        pause_began_ns = monotonic_ns();
    }
    game_clock_paused = 1;
}

void resume_game_clock(void)
{
    if (game_clock_paused) {
        game_clock_paused_ns += monotonic_ns() - pause_began_ns;
    }
    game_clock_paused = 0;
}

/* Simulated time passes a millisecond at a time, so that a quit request
   raised by a test at a given moment ends the wait there. */
static void simulated_rest(int ms)
{
    for (int i = 0; i < ms && !shell_quit_requested(); i++) {
        timer_advance(1);
    }
}

void timer_rest(int ms)
{
    end_if_quit_ignored();
    if (ms <= 0) {
        return;
    }
    if (simulated) {
        simulated_rest(ms);
        return;
    }
    display_present();
    sleep_until(monotonic_ns() + (long long)ms * 1000000LL);
}

/* The emulated refresh: 100 Hz, so fades draw about as many frames as a
   real display shows, and a loop paced by it sleeps instead of spinning. */
static const long long REFRESH_NS = 10000000LL;

void shell_vsync(void)
{
    if (simulated) {
        simulated_rest(10);
        return;
    }
    if (shell_quit_requested()) {
        end_if_quit_ignored();
        return;
    }
    display_present();
    long long now = monotonic_ns();
    sleep_until(now + REFRESH_NS - now % REFRESH_NS);
}

long timer_elapsed_ms(void)
{
    if (simulated) {
        return elapsed_ms;
    }
    return (long)((monotonic_ns() - clock_start_ns) / 1000000LL);
}

/* Both generators are the classic 32-bit congruential one, 15 bits a
   draw: the same sequence on every system, so a replay made on one
   machine plays the same game on another. */
static unsigned game_state = 1;
static unsigned cosmetic_state = 1;

static int next_value(unsigned *state)
{
    *state = *state * 214013u + 2531011u;
    return (int)((*state >> 16) & 0x7FFF);
}

void random_init(void)
{
    unsigned now = (unsigned)time(nullptr);
    game_state = now;
    cosmetic_state = now ^ 0x5EED5EEDu;
}

int random_int(int n)
{
    return next_value(&game_state) % n;
}

void random_seed(unsigned seed)
{
    game_state = seed;
}

unsigned random_new_seed(void)
{
    /* On the simulated clock a test plays the same games on every run. */
    if (simulated) {
        static unsigned count = 0;
        count++;
        return (unsigned)simulated_now * 2654435761u ^ count * 40503u;
    }
    /* From the cosmetic stream and the clock: a fresh game each time,
       without taking a draw from the game's own stream. */
    unsigned a = (unsigned)next_value(&cosmetic_state);
    unsigned b = (unsigned)next_value(&cosmetic_state);
    return (a << 15 | b) ^ (unsigned)monotonic_ns();
}

int cosmetic_int(int n)
{
    return next_value(&cosmetic_state) % n;
}

void init_trig_tables(void)
{
    const float degrees_per_radian = 57.29579f;
    for (int i = 0; i < 360; i++) {
        sin_table[i] = (float)std::sin((float)i / degrees_per_radian);
        cos_table[i] = (float)std::cos((float)i / degrees_per_radian);
    }
    sin_table[0] = 0.0f;
    sin_table[180] = 0.0f;
    cos_table[90] = 0.0f;
    cos_table[270] = 0.0f;
}

void timer_use_simulated_clock(int on)
{
    simulated = on;
    simulated_now = 0;
}

int timer_is_simulated(void)
{
    return simulated;
}

void timer_set_hook(timer_hook_fn hook)
{
    tick_hook = hook;
}

long timer_simulated_now(void)
{
    return simulated_now;
}
