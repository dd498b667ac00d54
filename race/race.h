/* race.h -- the championship: a foot race against a computer contender,
   typed word by word. The whole race is one record, race_state; its frame
   is race_step (engine.cpp), which takes the state and one frame of input
   and nothing else, so that the game, the tests, the replays and the race
   simulation all run the same race. Around it: the roster and runners
   (runners.cpp), the scenery and the frame (scenery.cpp, draw.cpp), the
   start and finish (start.cpp, finish.cpp), one race (play.cpp), its
   replays (replay.cpp), the championship and the selection screen
   (championship.cpp, select.cpp). */
#ifndef RACE_RACE_H
#define RACE_RACE_H

#include "shell/bilingual.h"
#include "shell/input.h"
#include "text/text.h"

#include <cstdint>

struct BITMAP;
struct DATAFILE;
struct RLE_SPRITE;
struct user_record;
struct replay;
struct history_line;

#define RACE_CHARACTERS 12
#define RACE_WORD_SIZE 100 /* a word holds at most 99 characters */
#define RACE_DIALOG_SIZE 112
#define RACE_LEVELS 9
/* A championship is nine races, one a level. */
#define RACE_CHAMPIONSHIP_LEVELS 9
/* Tries at a new championship; a lost race costs one. */
#define RACE_TRIES 5
/* The highest race_contenders: every runner shows on the selection screen. */
#define RACE_MAX_CONTENDERS 4
/* A real frame lasts one millisecond more than its 40 ms wait: the race's
   time is its frames counted at this length, never the wall clock. */
#define RACE_FRAME_MS 41
/* Keys typed ahead of their frames wait in the race, in order. */
#define RACE_QUEUE_SIZE 128
/* Frames between two checks of a recorded race's state. */
#define RACE_CHECK_FRAMES 25

#define RUNNERS_FILE "datos/mp11.dat"
#define SCENERY_FILE "datos/mp09.dat"
#define SELECTION_FILE "datos/mp14.dat"
#define RACE_TEXT_ENGLISH "datos/mp05.dat"
#define RACE_TEXT_SPANISH "datos/mp06.dat"
#define DIALOGS_ENGLISH "datos/mp12.dat"
#define DIALOGS_SPANISH "datos/mp13.dat"
/* The first race at difficulty 1; race texts are "NIVELdl", difficulty d
   1..5 and race l 1..9. */
#define RACE_LEVEL_TEXT "NIVEL11"
#define CELEBRATION_FILE "datos/mp17.dat"

#define MSG_RACE_PLAYER "Error al cargar al jugador.\n\nError while loading player."
#define MSG_RACE_ARROW "Error al cargar la flecha.\n\nError while loading arrow."
#define MSG_RACE_CONTENDER "Error al cargar al retador.\n\nError while loading contender."
#define MSG_RACE_LEVELS "Error al cargar los niveles.\n\nError while loading levels."
#define MSG_RACE_CELEBRATION "Error al cargar la celebraci\xf3n.\n\nError while loading the celebration."
#define MSG_RACE_SELECTION                                                                                             \
    "Error al cargar la selecci\xf3n de personaje.\n\nError while loading the character selection."

/* ---- The roster (runners.cpp) ---- */

/* One character of the roster: object number, dialog text, name, the two
   country lines (in both languages: the selection screen's words), and
   whether it jumps for joy (1) or holds one pose (0) after winning. Texts
   are Latin-1. */
typedef struct race_character_info {
    int number;
    const char *text_object;
    const char *name;
    bilingual country[2];
    int celebrates;
} race_character_info;

extern const race_character_info race_roster[RACE_CHARACTERS];
/* "CORREDOR_n0".."CORREDOR_n4" and "AVATAR_n0".."AVATAR_n2" of each
   character, in roster order. */
extern const char *const race_runner_names[RACE_CHARACTERS][5];
extern const char *const race_avatar_names[RACE_CHARACTERS][3];

/* Who a character races against: character 8 for character 1, else 4. */
int race_contender_of(int character);

/* ---- The state of a championship and of its race ---- */

/* A runner as the race moves it. */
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
} runner;

/* A runner's pictures, loaded with it; not part of the race's state. */
typedef struct runner_pictures {
    DATAFILE *frame_objects[5];
    DATAFILE *avatar_objects[3];
    RLE_SPRITE *frames[5];
    RLE_SPRITE *avatars[3];
} runner_pictures;

typedef struct scenery_item {
    int variant;
    float x, y;
    float speed;
} scenery_item;

#define RACE_MAX_ROW 8
#define RACE_STARS 500

typedef struct race_state {
    /* The championship, as the menu and the record give it. */
    struct user_record *user; /* whose record the race writes; null: none (replays) */
    int language;             /* 0 Spanish, 1 English */
    int start_level;          /* difficulty 1..5 */
    int race_level;           /* 0..8 */
    int race_tries;
    int race_total_score;
    int race_quit; /* 1: the championship ends (lost, or left) */
    int race_won;  /* the last race run to its end was won */

    /* The race: the text and the word being typed. */
    const char *race_text; /* read position in the level text */
    const char *race_text_start;
    int race_text_length;
    char current_word[RACE_WORD_SIZE];
    char typed_chars[RACE_WORD_SIZE];
    int typed_count;
    int word_pause;
    int race_keystrokes;
    int race_mistakes;
    /* How often each wanted character (Latin-1) was missed in this race:
       the player's history keeps it, to show the keys to practise. */
    int missed_keys[256];
    int dead_key_pending;
    int stumble_length;
    int race_countdown; /* 1 until "go" */
    int race_final_ms;  /* the race's time once it is over */
    int race_finished;  /* 1 during the finish */
    int race_frames;    /* frames raced since "go" */
    int caps_lock;      /* the Caps Lock light, for the panel */
    int player_was_stopped; /* the player stood still at this frame's start */
    int queued;             /* keys waiting their turn, in order */
    input_press queue[RACE_QUEUE_SIZE];
    runner player_runner;
    runner contender_runner;
    /* The dialog lines of the current level: 0 the contender before the
       race, 1 the player's answer, 2 after a lost race, 3 after a won race. */
    char race_dialog[4][RACE_DIALOG_SIZE];

    /* The scenery: it moves with the race but decides nothing, and its
       randomness is the cosmetic generator's. */
    scenery_item near_row[RACE_MAX_ROW], middle_row[RACE_MAX_ROW], far_row[RACE_MAX_ROW], front_row[RACE_MAX_ROW];
    int near_count, middle_count, far_count, front_count;
    int middle_row_reentry, far_row_reentry;
    scenery_item stars[RACE_STARS];
    float ground_x;
    int lane_offset;
    int banner_shown;
    float banner_x, banner_speed;
    float companion_angle, companion_x, companion_y;
    int companion_picture;
} race_state;

/* The state of the championship being played (the game's one), for the
   tests and tools that watch a race from outside. */
race_state *race_current(void);

/* What the player's load holds for the whole championship. */
extern text_font *race_word_font;  /* the word to type */
extern text_font *race_typed_font; /* what has been typed */
extern text_font *race_panel_font; /* time, mistakes, Caps Lock, goal */
extern BITMAP *race_arrow;
extern int race_arrow_wobble[60];
extern runner_pictures player_pictures;
extern runner_pictures contender_pictures;

/* Called by race_run before the first race: fonts, the player's
   pictures, the arrow, the sounds, the championship state from r->user's
   record and the dialog lines of the current level. */
void race_load_player(race_state *r);
/* Called by race_run after the last race. */
void race_unload_player(void);
/* Called by race_load_level: picks and loads the contender. */
void race_load_contender(race_state *r);
void race_unload_contender(void);
/* Called each frame by race_update_runners and the walk-in: the running
   picture for the runner's frame counter, 4 while it stumbles. */
void race_animate_runner(const race_state *r, runner *who);
/* Called at load and after a won race: the next four dialog lines. */
void race_read_dialog_lines(race_state *r);

/* The race's sounds, loaded with the player. */
enum { RACE_SND_LOST, RACE_SND_WON, RACE_SND_MISTAKE, RACE_SND_READY, RACE_SND_GO, RACE_SND_CLICK, RACE_SOUNDS };
void race_play_sound(int which);
/* How often each race sound was played since the player was loaded. */
extern int race_sounds_played[RACE_SOUNDS];

/* ---- The typing engine: the race's step (engine.cpp) ---- */

/* What a race frame asks of the screen around it. */
enum {
    RACE_STEP_CLICK = 1,    /* a key was judged: the key click */
    RACE_STEP_MISTAKE = 2,  /* it was wrong: the stumble's sound */
    RACE_STEP_ESCAPE = 4,   /* Escape: ask whether to leave */
    RACE_STEP_DONE = 8      /* the text is done: the race must finish */
};

/* Called by race_load_level, the replays and the simulation: puts the
   race at the start of text (NUL-terminated, kept by the caller):
   counters, word buffers, the queue, runners at -300. */
void race_reset_state(race_state *r, const char *text);
/* Ends text after its first `words` words (0 or less keeps it whole): the
   end-to-end tests run short races through TECLITAS_RACE_WORDS. */
void race_text_keep_words(char *text, int words);
/* Called by race_load_level: the player's speed rules and the
   contender's speed from start_level and race_level. */
void race_set_speeds(race_state *r);
/* Called when the race starts and when a word's pause ends: takes the
   next word out of the text into current_word. */
void race_next_word(race_state *r);
/* One frame of the race: the frame's presses join the queue, the words
   move on (pause, a completed word, the next word), at most one key from
   the queue is judged, the runners move. Returns RACE_STEP_* flags; after
   RACE_STEP_DONE nothing else has happened this frame. */
int race_step(race_state *r, const frame_input *in);
/* The parts of the step, for tests that look between them. */
int race_words_frame(race_state *r);
int race_keyboard_frame(race_state *r);
void race_update_runners(race_state *r);
/* Called by the keyboard frame: judges one character against the word,
   through the accent key and the layout. Returns RACE_STEP_* flags. */
int race_judge_key(race_state *r, int c);
/* Called by race_draw: the player's progress towards the goal, 0..200. */
int race_progress_marker(const race_state *r);
/* The race's play time so far. */
int race_play_ms(const race_state *r);
/* Stores the championship as leaving a race does: tries, level and
   difficulty, the running score, the race's seconds and keys. */
void race_store_progress(race_state *r);
/* Who won: ends the race like race_finish's first steps (winner, bonus
   flags) without screens. Returns 1 when the player wins; *bonus gets
   the bonus flags. */
int race_decide(const race_state *r, int *bonus);
/* The hash of everything the race's outcome depends on, for replays. */
unsigned race_hash(const race_state *r);
/* The hash of the race's text, kept in its replay: a replay is played
   on the same text or not at all. */
unsigned race_text_hash(const race_state *r);

/* ---- Scenery and the frame (scenery.cpp, draw.cpp) ---- */

extern BITMAP *race_bitmap;
/* The level's background as a plain picture, copied whole at each frame
   (faster than drawing it); null on the starry level, whose stars show
   through it. */
extern BITMAP *race_backdrop;
extern DATAFILE *race_scenery;

/* Rows per level: near, middle, far, front. */
extern const int race_level_rows[RACE_LEVELS][4];

/* The name of the race text of a difficulty (1..5) and race level
   (0..8): "NIVEL" with the difficulty and the level + 1. out holds 16. */
void race_text_name(int start_level, int race_level, char *out);
/* The level text of the race: difficulty and level pick "NIVELdl" in the
   language's file. Fatal when it is missing. The caller frees the text. */
char *race_load_text(int language, int start_level, int race_level);
/* Called by race_play_level: the text, the scenery, the music, the
   contender, the state and the rows. */
void race_load_level(race_state *r);
void race_unload_level(race_state *r);
/* The rows' starting places for race_level (needs race_scenery). */
void race_setup_scenery(race_state *r);
/* One frame of the far scenery, the companion and the stars. */
void race_update_background(race_state *r);
/* One frame of the near scenery, ground, lanes and banner (only while the
   player runs). */
void race_update_scenery(race_state *r);
/* Both, as a race frame moves them (after race_step). */
void race_move_scenery(race_state *r);
/* Composes the frame in race_bitmap; show: also copy it to the screen. */
void race_draw(const race_state *r, int show);
/* The same for a frame whose wait comes next, with nothing drawn on the
   screen in between: only what changed goes to the window. */
void race_draw_frame(const race_state *r);
/* Forgets the frame's kept still part and restarts the drawing's own
   rhythm (loading and unloading a level call it). */
void race_draw_reset(void);
/* 0: every frame is composed whole (tests compare the two ways). */
extern int race_keep_still_part;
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

void race_start_sequence(race_state *r);
void race_flash_text(const char *english, const char *spanish, int lang, int size, int colour, int hold_ms, int blink);
/* Called by race_finish: banner, winner crossing and celebrating, loser
   tripping; returns when all three are done. */
void race_finish_sequence(race_state *r, runner *winner, runner *loser);
/* Called by race_run once per level: one whole race, recorded; its
   replay is kept in the records when it reaches its end. Returns 1 when
   it ran to its finish (race_won says who won), 0 when it was left. */
int race_play_level(race_state *r);
/* The race's frames from "go", reading one frame of input each: 1 when
   the text is done, 0 when the race was left. show: draw, sound and pace
   them (the game, the replay viewer); without it they run as fast as they
   can (the replay checker). */
int race_run_frames(race_state *r, int show);
/* Where the walk-in leaves the runners: the race's start without its
   pictures (the replay checker, the simulation). */
void race_place_after_walk_in(race_state *r);
/* Fades whatever the screen shows to black over ms. */
void race_fade_out_screen(int ms);
/* The line a finished race adds to the player's history. */
void race_history_line(const race_state *r, int won, struct history_line *out);
/* The end of a race that reached the end of its text: the winner, the
   finish, the result screens, the record's totals; rec (may be null)
   gets the result and, with a user, is kept in the records. */
void race_finish(race_state *r, struct replay *rec);

/* ---- Replays (replay.cpp) ---- */

/* Called by the game for "--replay FILE": the recorded race in the
   window, with its sound; returns 0 when it ended as recorded, 1 when
   not, 2 when the game's text for it is not the one it was made on. */
int race_show_replay(const struct replay *rec);
/* Called for "--replay FILE --check": the recorded race's steps alone,
   as fast as they run; fills *result with how it ended. Returns -1 (and
   plays nothing) when the game's text for that race is not the one the
   replay was made on, else 0. */
int race_check_replay(const struct replay *rec, struct replay_result *result);
/* Sets rec up for the race about to start from r (its text loaded, "go"
   given): what it starts from, and a fresh seed for the game's random
   generator, which starts from it. */
void race_replay_start(const race_state *r, struct replay *rec);
/* The result a finished race writes into its replay. */
void race_replay_result(const race_state *r, int won, int bonus, struct replay_result *out);

/* ---- The championship (championship.cpp, select.cpp) ---- */

/* What the menu hands the championship, and what it hands back. */
typedef struct race_request {
    struct user_record *user;
    int language;
    int start_level;
    int continue_game;
} race_request;
typedef struct race_outcome {
    int played;      /* a race was run */
    int ended;       /* the championship is over (out of tries, or the last race won) */
    int won;         /* the last race was won: the championship is won */
    int start_level; /* the difficulty it was run at */
    int total_score;
    int score_place; /* where the total entered the high scores, -1 not */
} race_outcome;

/* Where a stored championship stands: race_progress unpacked, with the
   difficulty kept to 1..5 and the level to 0..8 whatever the record says. */
typedef struct race_place {
    int tries, level, start_level;
} race_place;
race_place race_progress_place(int32_t progress);
int32_t race_progress_pack(int tries, int level, int start_level);

/* What follows a race run to its end (race_after_race). */
enum {
    RACE_NEXT_RACE,     /* won: the next level's race */
    RACE_ASK_AGAIN,     /* lost with tries left: ask whether to run it again */
    RACE_OVER_LOST,     /* lost the last try: the championship is over */
    RACE_OVER_WON       /* won the last race: the championship is won */
};
/* Called after each race that reached its finish: moves the championship
   on (level, tries) and stores where the child is in r->user's record:
   the place and the running total, or race_progress 0 once it is over. */
int race_after_race(race_state *r, int won);
/* Called when the last race is won: race_max_level grows by one (up to
   5) when the championship ran at the highest difficulty the child had,
   race_contenders by one (up to 4). Returns the roster index of the
   runner who now shows on the selection screen, or -1. */
int race_unlock(struct user_record *user, int start_level);
/* Called when a championship ends (won, or out of tries): its total
   enters the race high scores. The place taken, or -1. */
int race_enter_score(const race_state *r);
/* The celebration after the ninth race: the champion on the podium with
   the cup, confetti, the total; joined (may be -1) is the runner who
   joined, new_max_level (0: none) the difficulty it opened. Until a key
   after a moment, or a quit request. */
void race_show_celebration(int lang, int character, int total, int joined, int new_max_level);
/* The question after a lost race with tries left, in the balloon: 1 run
   it again, 0 not now (also on a quit request or the close button, left
   for the caller). */
int race_ask_again(int lang, int tries);

/* Called by the main loop for the menu's "Championship". */
race_outcome race_run(const race_request *request);
/* The selection screen: returns the chosen roster index, or -1 on Escape. */
int race_select_character(int lang, int contenders);
/* Which characters the selection screen shows for a race_contenders
   value: out[i] is 1 for each character shown. */
void race_shown_characters(int contenders, int out[RACE_CHARACTERS]);
/* What an arrow press does to the selection among the shown runners:
   step 1 or -1 for right or left, 6 for up or down (the other row). */
int race_selection_switch(int selection, int step, const int shown[RACE_CHARACTERS]);

#endif
