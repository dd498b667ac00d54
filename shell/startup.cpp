/* startup.cpp -- bringing the game up and down, and the fatal-error exit.
   Together with platform calls in timing.cpp, this is where the shell
   talks to Allegro's system, keyboard and graphics-mode functions. */
#include "shell/shell.h"

#include "records/user_db.h"
#include "shell/menu.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static int allegro_up = 0;

/* The menu music: opened once, plays on slot 0 whenever the menu shows. */
static audio_sound *menu_music = nullptr;
static const char MENU_MUSIC_FILE[] = "musica/teclitas-nu'in.mp3";

/* Everything after the message: the orderly shutdown, then status 1. */
[[noreturn]] static void fatal_exit(void)
{
    shutdown();
    exit(1);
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
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    }
    show_message(message);
    fatal_exit();
}

void startup(void)
{
    static const int depths[4] = {16, 15, 24, 32};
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

    if (text_init() != 0) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        show_message(MSG_FONTS_INIT);
        fatal_exit();
    }
    text_set_background(-1);
    timer_init();
    random_init();

    /* The language the players chose last time, English on a first run. */
    language = load_language_setting();
    start_level = 1;
    current_user = 0;

    clear_keybuf();
    set_keyboard_rate(0, 0);
    register_text_type();

    int opened = 0;
    for (int i = 0; i < 4 && !opened; i++) {
        set_color_depth(depths[i]);
        opened = set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) == 0;
    }
    if (!opened) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        show_message(MSG_VIDEO_MODE);
        fatal_exit();
    }
    set_window_title("Teclitas");
    sound_init();
}

void shutdown(void)
{
    timer_shutdown();
    text_exit();
    if (allegro_up) {
        allegro_exit();
        allegro_up = 0;
    }
    sound_shutdown();
}

int game_main(void)
{
    startup();
    sound_open_stream(&menu_music, MENU_MUSIC_FILE, 1);
    sound_play(menu_music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    sound_set_priority(SOUND_SLOT_MENU, 0);
    show_intro();
    for (;;) {
        sound_update();
        int choice = main_menu();
        if (choice == MENU_LEAVE) {
            break;
        }
        /* The championship, the kitchen and the options screen join here
           (between a fade-out and pause of the menu music and its return,
           then records_save_now) as they land; until then their choices
           bring the menu back, like the tutorials. */
    }
    sound_fade_out(SOUND_SLOT_MENU, 1000);
    sound_release(&menu_music);
    shutdown();
    return 0;
}
