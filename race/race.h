/* race.h -- the championship: a foot race against a computer contender,
   typed word by word. The roster and runners (runners.cpp), the typing
   engine's frame logic (engine.cpp), the scenery and the frame
   (scenery.cpp, draw.cpp), the start and finish (start.cpp, finish.cpp),
   one race (play.cpp), the championship and the selection screen
   (championship.cpp, select.cpp). */
#ifndef RACE_RACE_H
#define RACE_RACE_H

#include "text/text.h"

struct BITMAP;
struct DATAFILE;
struct RLE_SPRITE;

#define RACE_CHARACTERS 12
#define RACE_WORD_SIZE 100 /* a word holds at most 99 characters */
#define RACE_DIALOG_SIZE 112
#define RACE_LEVELS 9
/* This edition's championship is one race long. */
#define RACE_CHAMPIONSHIP_LEVELS 1

#define RUNNERS_FILE "datos/mp11.dat"
#define SCENERY_FILE "datos/mp09.dat"
#define SELECTION_FILE "datos/mp14.dat"
#define RACE_TEXT_ENGLISH "datos/mp05.dat"
#define RACE_TEXT_SPANISH "datos/mp06.dat"
#define DIALOGS_ENGLISH "datos/mp12.dat"
#define DIALOGS_SPANISH "datos/mp13.dat"
#define RACE_LEVEL_TEXT "NIVEL11"

#define MSG_RACE_PLAYER "Error al cargar al jugador.\n\nError while loading player."
#define MSG_RACE_ARROW "Error al cargar la flecha.\n\nError while loading arrow."
#define MSG_RACE_CONTENDER "Error al cargar al retador.\n\nError while loading contender."
#define MSG_RACE_LEVELS "Error al cargar los niveles.\n\nError while loading levels."
#define MSG_RACE_SELECTION                                                                                             \
    "Error al cargar la selecci\xf3n de personaje.\n\nError while loading the character selection."

/* ---- The roster (runners.cpp) ---- */

/* One character of the roster: object number, dialog text, name, the two
   country lines in each language, and whether it jumps for joy (1) or
   holds one pose (0) after winning. Texts are Latin-1. */
typedef struct race_character_info {
    int number;
    const char *text_object;
    const char *name;
    const char *country_english[2];
    const char *country_spanish[2];
    int celebrates;
} race_character_info;

extern const race_character_info race_roster[RACE_CHARACTERS];
/* "CORREDOR_n0".."CORREDOR_n4" and "AVATAR_n0".."AVATAR_n2" of each
   character, in roster order. */
extern const char *const race_runner_names[RACE_CHARACTERS][5];
extern const char *const race_avatar_names[RACE_CHARACTERS][3];

/* Who a character races against: character 8 for character 1, else 4. */
int race_contender_of(int character);

/* ---- The runners ---- */

typedef struct runner {
    float x, y;
    float speed;
    float max_speed; /* player only */
    float decay;     /* player only */
    float accel;     /* player only */
    int frame;       /* running picture 0..4 */
    int frame_counter;
    int stumble_ticks; /* stays 0 for the contender */
    int character;
    DATAFILE *frame_objects[5];
    DATAFILE *avatar_objects[3];
    RLE_SPRITE *frames[5];
    RLE_SPRITE *avatars[3];
} runner;

extern runner player_runner;
extern runner contender_runner;

/* What the player's load holds for the whole championship. */
extern text_font *race_word_font;  /* the word to type */
extern text_font *race_typed_font; /* what has been typed */
extern text_font *race_panel_font; /* time, mistakes, Caps Lock, goal */
extern BITMAP *race_arrow;
extern int race_arrow_wobble[60];
/* The dialog lines of the current level: 0 the contender before the race,
   1 the player's answer, 2 after a lost race, 3 after a won race. */
extern char race_dialog[4][RACE_DIALOG_SIZE];

/* Called by race_run before the first race: fonts, the player's
   pictures, the arrow, the sounds, the championship state from the
   user's record and the dialog lines of the current level. */
void race_load_player(void);
/* Called by race_run after the last race. */
void race_unload_player(void);
/* Called by race_load_level: picks and loads the contender. */
void race_load_contender(void);
void race_unload_contender(void);
/* Called each frame by race_update_runners and the walk-in: the running
   picture for the runner's frame counter, 4 while it stumbles. */
void race_animate_runner(runner *r);
/* Called at load and after a won race: the next four dialog lines. */
void race_read_dialog_lines(void);

/* The race's sounds, loaded with the player. */
enum { RACE_SND_LOST, RACE_SND_WON, RACE_SND_MISTAKE, RACE_SND_READY, RACE_SND_GO, RACE_SND_CLICK, RACE_SOUNDS };
void race_play_sound(int which);
/* How often each race sound was played since the player was loaded. */
extern int race_sounds_played[RACE_SOUNDS];

/* ---- The typing engine (engine.cpp) ---- */

extern const char *race_text; /* read position in the level text */
extern const char *race_text_start;
extern int race_text_length;
extern char current_word[RACE_WORD_SIZE];
extern char typed_chars[RACE_WORD_SIZE];
extern int typed_count;
extern int word_pause;
extern int race_keystrokes;
extern int race_mistakes;
extern int dead_key_pending;
extern int stumble_length;
extern int race_countdown;
extern int race_final_ms;
extern int race_finished;
extern int race_quit;
extern int race_level;
extern int race_total_score;
extern int race_tries;

/* Puts the race at the start of text (NUL-terminated, kept by the
   caller): counters, word buffers, runners at -300. */
void race_reset_state(const char *text);
/* The player's speed rules and the contender's speed from start_level
   and race_level. */
void race_set_speeds(void);
/* Takes the next word out of the text into current_word. */
void race_next_word(void);
/* The word bookkeeping of one frame: the pause count, a completed word,
   the next word when the pause ends. Returns 1 when the text is done
   (the race must finish). */
int race_words_frame(void);
/* The keyboard of one frame: at most one key from Allegro's buffer is
   judged; the others wait their turn in the order typed. */
void race_keyboard_frame(void);
/* Judges one character (the low byte of readkey) against the word. */
void race_judge_key(int c);
void race_key_correct(int c);
void race_key_mistake(int c);
/* One frame of the two runners' movement and animation. */
void race_update_runners(void);
/* The player's progress towards the goal, 0..200. */
int race_progress_marker(void);
/* Called on Escape during a race: asks, and stores the championship in
   the user's record when the player leaves. */
void race_leave_dialog(void);
/* Where the race is going, for tests and the simulation: ends the race
   like race_finish's first steps (winner, bonus flags) without screens.
   Returns 1 when the player wins; *bonus gets the bonus flags. */
int race_decide(int *bonus);

/* ---- Scenery and the frame (scenery.cpp, draw.cpp) ---- */

typedef struct scenery_item {
    int variant;
    float x, y;
    float speed;
} scenery_item;

#define RACE_MAX_ROW 8
#define RACE_STARS 500

extern BITMAP *race_bitmap;
extern DATAFILE *race_scenery;
extern scenery_item near_row[RACE_MAX_ROW], middle_row[RACE_MAX_ROW], far_row[RACE_MAX_ROW], front_row[RACE_MAX_ROW];
extern int near_count, middle_count, far_count, front_count;
extern int middle_row_reentry, far_row_reentry;
extern scenery_item stars[RACE_STARS];
extern float ground_x;
extern int lane_offset;
extern int banner_shown;
extern float banner_x, banner_speed;
extern float companion_angle, companion_x, companion_y;
extern int companion_picture;
extern int arrow_phase;
extern float bob_angle;

/* Rows per level: near, middle, far, front. */
extern const int race_level_rows[RACE_LEVELS][4];

/* Called by race_play_level: the text, the scenery, the music, the
   contender, the state and the rows. */
void race_load_level(void);
void race_unload_level(void);
/* The rows' starting places for race_level (needs race_scenery). */
void race_setup_scenery(void);
/* One frame of the far scenery, the companion and the stars. */
void race_update_background(void);
/* One frame of the near scenery, ground, lanes and banner (only while the
   player runs). */
void race_update_scenery(void);
/* Composes the frame in race_bitmap; show: also copy it to the screen. */
void race_draw(int show);
/* The panel's texts: a label and a value for time, mistakes and Caps
   Lock (a label is empty when its value is a whole sentence), and the
   goal's name. */
typedef struct race_panel {
    char time_label[16], time[48];
    char mistakes_label[16], mistakes[48];
    char caps_label[16], caps[8];
    char goal[8];
} race_panel;
void race_panel_lines(int t, int mistakes, int caps, int lang, race_panel *out);
/* How far the arrow's wobble steps for a contender at x: 3, 2 or 1, or 0
   when the contender is on the screen (no arrow). */
int race_arrow_step(float contender_x);

/* ---- Start, finish, one race (start.cpp, finish.cpp, play.cpp) ---- */

void race_start_sequence(void);
void race_flash_text(const char *english, const char *spanish, int lang, int size, int colour, int hold_ms, int blink);
/* Called by race_finish: banner, winner crossing and celebrating, loser
   tripping; returns when all three are done. */
void race_finish_sequence(runner *winner, runner *loser);
/* Called by race_run once per level: one whole race. */
void race_play_level(void);
/* Fades whatever the screen shows to black over ms. */
void race_fade_out_screen(int ms);
void race_finish(void);

/* ---- The championship (championship.cpp, select.cpp) ---- */

/* Called by the main loop for the menu's "Championship". */
void race_run(void);
/* The selection screen: returns the chosen roster index, or -1 on Escape. */
int race_select_character(int lang, int contenders);
/* Which characters the selection screen shows for a race_contenders
   value: out[i] is 1 for each character shown. */
void race_shown_characters(int contenders, int out[RACE_CHARACTERS]);
/* What an arrow press does to the selection: 1 <-> 2. */
int race_selection_switch(int selection);

#endif
