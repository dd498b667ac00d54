/* startup.cpp -- bringing the platform up and down, and the fatal-error
   exit. Together with platform calls in timing.cpp, this is where the
   shell talks to Allegro's system, keyboard and graphics-mode functions. */
#include "shell/shell.h"

#include "shell/display.h"
#include "shell/paths.h"
#include "shell/shared.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static int allegro_up = 0;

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
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        /* No display: nothing else of Allegro may be touched now. */
        fprintf(stderr, "Teclitas no puede abrir la pantalla (¿hay un escritorio?): %s\n\n"
                        "Teclitas cannot open the display (is a desktop running?): %s\n",
                allegro_error, allegro_error);
        exit(1);
    }
    allegro_up = 1;
    install_keyboard();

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
}
