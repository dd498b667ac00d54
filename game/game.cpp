/* game.cpp -- start-up in its fixed order, and the main loop: menu music,
   the intro once, then the menu and whatever it chooses. The session
   (who plays, in which language, at which difficulty) lives here. */
#include "game/game.h"

#include "game/menu.h"
#include "game/session.h"
#include "kitchen/kitchen.h"
#include "options/options.h"
#include "race/race.h"
#include "records/hiscores.h"
#include "records/settings.h"
#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/display.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "text/text.h"
#include "tutorial/tutorial.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

game_session session = {1, "", 1, 0, 0};

user_record *session_user(void)
{
    int index = records_find_user(user_table, user_count, session.user_name);
    return session.user_name[0] != '\0' && index >= 0 ? &user_table[index] : nullptr;
}

/* The menu music: opened once, plays on slot 0 whenever the menu shows. */
static audio_sound *menu_music = nullptr;
static const char MENU_MUSIC_FILE[] = "musica/teclitas-nu'in.mp3";

/* The players' table, and the first of them plays until someone else is
   chosen. On a first start this writes the default database with its
   password hashed, a tenth of a second of work, so it waits until the
   first picture shows. */
static void load_players(void)
{
    load_user_table(&user_count);
    if (session.user_name[0] == '\0' && user_count > 0) {
        memcpy(session.user_name, user_table[0].name, sizeof session.user_name);
    }
}

void game_startup(void)
{
    shell_start_platform();
    if (text_init() != 0) {
        fatal_error(MSG_FONTS_INIT);
    }
    text_set_background(-1);
    timer_init();
    random_init();

    /* Before the intro: a child should not watch it only to learn that
       nothing can be saved. */
    records_require_writable_folder();
    /* The language the players chose last time, English on a first run. */
    session.language = load_language_setting();
    records_set_language(session.language);
    session.start_level = 1;
    session.user_name[0] = '\0';
    display_after_first_picture(load_players);

    register_text_type();
    shell_open_window();
    sound_init();

    /* The volumes the players chose last time, if they chose any. */
    float music = sound_get_music_volume(), effects = sound_get_effects_volume();
    if (records_load_volumes(&music, &effects) == 0) {
        sound_set_volumes(music, effects);
    }
}

/* A mode runs between a fade-out and pause of the menu music and its
   return; the music waits where it was. What the mode wrote into the
   current user's record is saved at once; when that fails the menu tells
   the child, and the work waits in memory for the next save. */
static void run_mode(void (*mode)(void))
{
    sound_fade_out(SOUND_SLOT_MENU, 1000);
    sound_pause(SOUND_SLOT_MENU);
    mode();
    if (records_save_now() != RECORDS_SAVED) {
        session.save_notice = 1;
    }
    sound_resume(SOUND_SLOT_MENU);
    sound_fade_in(SOUND_SLOT_MENU, 1000);
}

/* The championship. It enters its total in the race high scores itself,
   once, when it ends. */
static void run_championship(void)
{
    user_record *user = session_user();
    if (user == nullptr) {
        return; /* the menu asks who plays first */
    }
    race_request request = {user, session.language, session.start_level, session.continue_requested};
    race_outcome outcome = race_run(&request);
    session.start_level = outcome.start_level;
}

/* The kitchen. It keeps its place after every level and, when its game
   ends for good, offers the total to the kitchen high scores itself. */
static void run_kitchen(void)
{
    user_record *user = session_user();
    if (user == nullptr) {
        return;
    }
    kitchen_request request = {user, session.language, session.start_level, session.continue_requested};
    kitchen_outcome outcome = kitchen_run(&request);
    session.start_level = outcome.start_level;
}

/* The tutorials: lessons of the race's keys or of the kitchen's numbers;
   what the current user passed is kept in the lessons file. */
static void run_race_tutorial(void)
{
    tutorial_request request = {session_user(), session.language, 0};
    tutorial_run(&request);
}

static void run_kitchen_tutorial(void)
{
    tutorial_request request = {session_user(), session.language, 1};
    tutorial_run(&request);
}

/* The options screen from the menu: a user need not be chosen to leave. */
static void run_options(void)
{
    options_screen(0, &session.language, session.user_name);
}

int game_main(void)
{
    game_startup();
    sound_open_stream(&menu_music, MENU_MUSIC_FILE);
    sound_play(menu_music, SOUND_SLOT_MENU);
    /* Nothing to save or ask during the intro: the close button ends the
       game at once, like a logout. */
    shell_set_close_quits(1);
    /* Test hook: the end-to-end scripts that are not about the intro start
       at the menu; every run of the game shows it. */
    if (getenv("TECLITAS_SKIP_INTRO") == nullptr) {
        show_intro();
    }
    shell_set_close_quits(0);
    /* A logout, Ctrl+C or the close button outside a game ends the program
       by the same road as "Salir". */
    while (!shell_quit_requested() && !shell_close_requested()) {
        sound_update();
        int choice = main_menu();
        if (choice == MENU_LEAVE) {
            break;
        }
        if (choice == MENU_CHAMPIONSHIP) {
            run_mode(run_championship);
        } else if (choice == MENU_KITCHEN) {
            run_mode(run_kitchen);
        } else if (choice == MENU_OPTIONS) {
            run_mode(run_options);
        } else if (choice == MENU_RACE_TUTORIAL) {
            run_mode(run_race_tutorial);
        } else if (choice == MENU_KITCHEN_TUTORIAL) {
            run_mode(run_kitchen_tutorial);
        }
    }
    /* What could not be saved during the game gets a last try. */
    if (records_save_pending() && records_save_now() != RECORDS_SAVED) {
        printf("No se pudo guardar el avance de los jugadores; se perdera al salir.\n"
               "The players' progress could not be saved; it is lost on leaving.\n");
        fflush(stdout);
    }
    sound_fade_out(SOUND_SLOT_MENU, 1000);
    sound_release(&menu_music);
    shell_shutdown();
    return 0;
}
