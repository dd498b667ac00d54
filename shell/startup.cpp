/* startup.cpp -- bringing the platform up and down, the fatal-error exit,
   and the requests to end that come from outside: signals, the window's
   close button, a lost display. Together with platform calls in
   timing.cpp, this is where the shell talks to Allegro's system, keyboard
   and graphics-mode functions (and to Xlib, for the lost display). */
#include "shell/shell.h"

#include "shell/display.h"
#include "shell/events.h"
#include "shell/paths.h"
#include "shell/shared.h"

#include <allegro.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

static int allegro_up = 0;

/* Set from signal handlers and Allegro's input thread; only ever read by
   the game's loops. */
static volatile sig_atomic_t quit_request = 0;
static volatile sig_atomic_t close_request = 0;
static volatile sig_atomic_t close_quits = 0;

/* What asks the game to end from outside: a logout (SIGHUP, SIGTERM) or
   Ctrl+C. SIGQUIT keeps Allegro's handler (it means "stop now"), but an
   ignored one stays ignored too. */
static const int quit_signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
#define QUIT_SIGNAL_COUNT (int)(sizeof quit_signals / sizeof quit_signals[0])
static int inherited_ignored[QUIT_SIGNAL_COUNT];

static void on_quit_signal(int sig)
{
    (void)sig;
    quit_request = 1;
}

int shell_quit_requested(void)
{
    return quit_request != 0;
}

void shell_request_quit(void)
{
    quit_request = 1;
}

int shell_close_requested(void)
{
    return close_request != 0;
}

void shell_take_close_request(void)
{
    close_request = 0;
}

/* Allegro calls this from its input thread when the window's close button
   is pressed: only a note for the game's loops. */
void shell_note_close_button(void)
{
    close_request = 1;
    if (close_quits) {
        quit_request = 1;
    }
}

void shell_set_close_quits(int on)
{
    close_quits = on;
}

void shell_note_inherited_signals(void)
{
    for (int i = 0; i < QUIT_SIGNAL_COUNT; i++) {
        struct sigaction old;
        inherited_ignored[i] = sigaction(quit_signals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
}

void shell_catch_quit_signals(void)
{
    for (int i = 0; i < QUIT_SIGNAL_COUNT; i++) {
        struct sigaction act;
        memset(&act, 0, sizeof act);
        sigemptyset(&act.sa_mask);
        if (inherited_ignored[i]) {
            /* Started in the background by a script: Ctrl+C is not ours. */
            act.sa_handler = SIG_IGN;
        } else if (quit_signals[i] == SIGQUIT) {
            continue;
        } else {
            act.sa_handler = on_quit_signal;
            act.sa_flags = SA_RESTART;
        }
        sigaction(quit_signals[i], &act, nullptr);
    }
}

/* The X server went away (it crashed, or the session ended under us):
   nothing more can be drawn, and Allegro's own shutdown would talk to the
   dead connection. The records are written whole or not at all, so ending
   here loses nothing that was saved. */
static int on_display_lost(Display *display)
{
    (void)display;
    static const char message[] =
        "Se perdió la conexión con la pantalla; Teclitas termina. Los registros quedan como estaban.\n\n"
        "The connection to the display was lost; Teclitas ends. The records stay as they were.\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(1);
}

/* The stop steps of the layers that started, in the order they started. */
#define MAX_STOP_STEPS 16
static shell_stop_fn stop_steps[MAX_STOP_STEPS];
static int stop_step_count = 0;

void shell_on_shutdown(shell_stop_fn stop)
{
    for (int i = 0; i < stop_step_count; i++) {
        if (stop_steps[i] == stop) {
            return;
        }
    }
    if (stop_step_count < MAX_STOP_STEPS) {
        stop_steps[stop_step_count++] = stop;
    }
}

void shell_shutdown(void)
{
    /* Each step is taken off the list before it runs, so a fatal error
       raised while stopping cannot run it again. */
    while (stop_step_count > 0) {
        shell_stop_fn stop = stop_steps[--stop_step_count];
        stop();
    }
    if (allegro_up) {
        display_close();
        allegro_exit();
        allegro_up = 0;
    }
}

/* Shows a message box and copies it to standard error: under X the box
   needs a click, and a player starting from a terminal should see why. */
static void show_message(const char *message)
{
    fprintf(stderr, "%s\n", message);
    fflush(stderr);
    if (allegro_up) {
        allegro_message("%s", message);
    }
}

void fatal_error(const char *message)
{
    if (allegro_up) {
        display_close();
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    }
    show_message(message);
    shell_shutdown();
    exit(1);
}

void shell_start_platform(void)
{
    char password[16];

    init_trig_tables();
    set_uformat(U_ASCII);

    /* Allegro puts its own handlers on the quit signals; one that arrived
       while it does so would shut it down under the game. Hold them until
       ours are back in place. */
    shell_note_inherited_signals();
    shell_catch_quit_signals();
    sigset_t held, before;
    sigemptyset(&held);
    for (int sig : quit_signals) {
        sigaddset(&held, sig);
    }
    pthread_sigmask(SIG_BLOCK, &held, &before);
    /* A write to a display that went away must fail, not kill the game
       before it can say why. */
    signal(SIGPIPE, SIG_IGN);
    events_take_over();
    int failed = install_allegro(SYSTEM_AUTODETECT, &errno, atexit);
    shell_catch_quit_signals();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (failed != 0) {
        /* No display: nothing else of Allegro may be touched now. */
        fprintf(stderr, "Teclitas no puede abrir la pantalla (¿hay un escritorio?): %s\n\n"
                        "Teclitas cannot open the display (is a desktop running?): %s\n",
                allegro_error, allegro_error);
        exit(1);
    }
    allegro_up = 1;
    XSetIOErrorHandler(on_display_lost);
    install_keyboard();

    build_data_password(password);
    packfile_password(password);
    memset(password, 0, sizeof password);

    shell_enter_data_folder();
}

void shell_start_headless(void)
{
    char password[16];
    init_trig_tables();
    set_uformat(U_ASCII);
    shell_note_inherited_signals();
    shell_catch_quit_signals();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "Teclitas: Allegro no arranca. / Allegro does not start.\n");
        exit(1);
    }
    allegro_up = 1;
    build_data_password(password);
    packfile_password(password);
    memset(password, 0, sizeof password);
    shell_enter_data_folder();
}

void shell_open_window(void)
{
    clear_keybuf();
    set_keyboard_rate(0, 0);

    if (display_open() != 0) {
        fatal_error(MSG_VIDEO_MODE);
    }
    set_window_title("Teclitas");
    set_close_button_callback(shell_note_close_button);
    /* Set again in case the graphics driver put its own in place. */
    XSetIOErrorHandler(on_display_lost);
}
