/* kitchen.h -- Mom's Kitchen: bills of dishes whose prices the player
   types against a time bar, five bills a level, lives and a saved place. */
#ifndef KITCHEN_KITCHEN_H
#define KITCHEN_KITCHEN_H

#include "shell/bilingual.h"
#include "shell/input.h"

#include <cstdint>

struct user_record;
struct replay;
struct replay_result;
struct history_line;

#define KITCHEN_ITEMS 30     /* dishes in a level text */
#define KITCHEN_NAME_SIZE 28 /* a dish name: 27 characters and the NUL */
#define KITCHEN_MAX_BILL 6   /* items on the longest bill */
#define KITCHEN_BILLS 5      /* bills in a level */
#define KITCHEN_BAR_H 360    /* a full time bar, in pixels */
#define KITCHEN_MAX_NUMBER 999999
#define KITCHEN_MARK_FRAMES 5
#define KITCHEN_FACE_FRAMES 15 /* a face shows this many frames after an answer */
#define KITCHEN_TYPE3_ROW 6    /* where the marks go on a one-item bill */
#define KITCHEN_AMBIENT_START 90
/* The kitchen's play time is its frames counted at a real frame's length
   (40 ms waited, one more to the tick), never the wall clock. */
#define KITCHEN_FRAME_MS 41
#define KITCHEN_QUEUE_SIZE 128
#define KITCHEN_CHECK_FRAMES 25
#define KITCHEN_SUBLEVELS 6   /* sublevels of types 1 and 3 */
#define KITCHEN_RUSH_BILLS 20 /* bills a rush must serve before its bar fills */
#define KITCHEN_LIVES 5

/* Cook faces. */
enum { KITCHEN_FACE_RIGHT, KITCHEN_FACE_WRONG, KITCHEN_FACE_PASSED, KITCHEN_FACE_FAILED };

/* Type 3 adjustment lines. */
enum { KITCHEN_TIP = 1, KITCHEN_TAX, KITCHEN_DISCOUNT };

/* One line of a level text. */
typedef struct kitchen_item {
    int32_t value;
    char name[KITCHEN_NAME_SIZE];
} kitchen_item;

/* What the current bill shows; made by kitchen_make_bill, drawn by
   kitchen_draw. */
typedef struct kitchen_bill {
    int32_t lines;                  /* item lines */
    int32_t item[KITCHEN_MAX_BILL]; /* index into kitchen_items of each line */
    int32_t adjustments;            /* type 3: 0, 1 or 2 extra lines */
    int32_t adjust_kind[2];         /* KITCHEN_TIP, _TAX or _DISCOUNT */
    int32_t adjust_value[2];
    int32_t titled; /* "Bill: n - 5" under the items */
} kitchen_bill;

/* The state of a kitchen game and of its level; the level's part is reset
   by kitchen_setup_level unless said. */
typedef struct kitchen_state {
    /* The game, as the menu and the record give it. */
    struct user_record *user; /* whose record the game writes; null: none (replays) */
    int32_t language;          /* 0 Spanish, 1 English */
    int32_t start_level;       /* difficulty 1..5 */
    int32_t kitchen_game_type; /* 1, 2 or 3; 0 = nothing to play */
    int32_t kitchen_sublevel;  /* 1..6 within start_level */
    int32_t kitchen_lives;
    int32_t kitchen_total_score;
    int32_t kitchen_quit; /* 1: the kitchen game ends */
    int32_t game_over;    /* 1: it ended for good (completed, lives spent, or "no") */
    int32_t completed;    /* 1: the rush was passed, the kitchen is complete */
    kitchen_item kitchen_items[KITCHEN_ITEMS];
    unsigned level_text_hash; /* of the level text the items came from */

    /* The level. */
    int32_t item_used[KITCHEN_ITEMS];      /* type 3: over the whole level */
    int32_t bill_values[KITCHEN_MAX_BILL]; /* what the player must type */
    int32_t bill_item_count;
    int32_t bills_per_level;
    int32_t bill_index;   /* 0..5; 5 = level over (types 1, 3) */
    int32_t item_index;   /* = bill_item_count: the bill is complete */
    int32_t typed_number; /* 0..999999 */
    int32_t keystrokes;   /* ENTER (or time-out) + digits judged */
    int32_t mistakes;
    /* How often each wanted key was missed (Latin-1 codes: the digits, and
       '\r' when Enter was due), reset with the mistakes: the player's
       history keeps it. */
    int32_t missed_keys[256];
    int32_t items_total;
    int32_t kitchen_frames; /* frames played in the level (a rush: in the run) */
    int32_t rush_bills;     /* type 2: bills served in the run */
    int32_t rush_cheered;   /* type 2: the cook has said the 20 bills are served */
    float time_bar;         /* 0..360 pixels */
    float time_bar_speed;   /* pixels a frame */
    float rush_speed_bonus; /* type 2: grows at every set-up */
    int32_t face, face_frames;
    int32_t right_mark, right_row; /* frames left (0..5) and row */
    int32_t wrong_mark, wrong_row;
    int32_t shown_right, shown_wrong; /* the marks' frames the picture shows this frame */
    int32_t new_bill;           /* 1: a bill is due, made at the frame's end */
    int32_t bills_made;         /* counts bills: the picture repaints the paper when it grows */
    int32_t last_total;         /* type 3: the number just judged */
    int32_t ambient;            /* frame counter of the steam and bell */
    int32_t drop_on, drop_step; /* level-failed drop: on, step 0..255 */
    int32_t queued;             /* keys waiting their turn, in order */
    input_press queue[KITCHEN_QUEUE_SIZE];
    kitchen_bill bill;
} kitchen_state;

/* The kitchen game being played (the game's one), for the tests and
   tools that watch it from outside. */
kitchen_state *kitchen_current(void);
/* 1 when TECLITAS_KITCHEN_LOG is set: a test hook that tells on standard
   output what the kitchen shows (each bill's answers, each balloon, the
   start of play, the end), so an end-to-end test can play the game. */
extern int kitchen_test_log;

/* ---- The kitchen game: flow.cpp ---- */

/* What the menu hands the kitchen, and what it hands back. */
typedef struct kitchen_request {
    struct user_record *user;
    int language;
    int start_level;
    int continue_game;
} kitchen_request;
typedef struct kitchen_outcome {
    int ended;       /* the game is over for good (completed, lives spent, or "no") */
    int start_level; /* the difficulty it was played at */
    int total_score;
} kitchen_outcome;

/* Called by the main loop for the menu's kitchen choice: a new game at
   the request's difficulty, or the saved one when it continues; levels
   until the lives run out, the player stops, or the game is through.
   Changes the user's record in place (the caller saves it). */
kitchen_outcome kitchen_run(const kitchen_request *request);
/* Called by kitchen_run after a level: results, the cook's verdict, a
   life lost or the next sublevel, the record's totals. */
void kitchen_finish_level(kitchen_state *k);
/* The line a finished level adds to the player's history; passed: the
   cook's verdict let the player on. */
void kitchen_history_line(const kitchen_state *k, int passed, struct history_line *out);
/* Called when the player confirms leaving a level: the place and score go
   into record (and, in types 1 and 3, the time and keys). */
void kitchen_save_quit(const kitchen_state *k, user_record *record, int play_ms);
/* Called at the end of every level: time, keys and best speed. */
void kitchen_add_totals(user_record *record, int play_ms, int keystrokes);
/* The cook's words: the explanation of the extras before type 3, the
   rush's opening, a varied word after a passed level, a reminder of the
   extra that starts at a type 3 sublevel. Each list ends with null
   pairs; kitchen_cook_lines gives every line the cook says in the
   language (for the tests that check that they fit the balloon),
   null-terminated. */
/* The intro's four lines, then the unplayable place's word, then the
   rush's "You served %d bills!", and its word at 20 bills served. */
const bilingual *kitchen_intro_words(void);
enum { KITCHEN_WORD_LOST_PLACE = 4, KITCHEN_WORD_SERVED = 5, KITCHEN_WORD_RUSH_PASSED = 6 };
const bilingual *kitchen_extras_intro(void);
const bilingual *kitchen_rush_intro(void);
const bilingual *kitchen_passed_word(int game_type, int sublevel);
const bilingual *kitchen_extra_reminder(int sublevel); /* null when the sublevel brings nothing new */
void kitchen_cook_lines(const char *out[], int size, int language);
/* The lines of the closing screen of a completed kitchen. unlocked: the
   difficulty opened by it, 0 for none (5 done, or a lower one played
   again). Gives the number of lines put in out (4). */
int kitchen_closing_lines(int language, int total, int level, int unlocked, char out[4][64]);
/* The packed place of a kitchen game in the record. */
int kitchen_pack_progress(int lives, int sublevel, int level, int game_type);
/* A stored sublevel outside 1..6 starts again at 1. */
int kitchen_valid_sublevel(int sublevel);
/* 1 when a stored place can be played: type 1..3, difficulty 1..5,
   sublevel 1..6, and 1..5 lives outside the rush (which has none). */
int kitchen_place_playable(int progress);
/* Where a passed level leads: the next sublevel, type 1's end to type 3,
   type 3's end to the rush (type 2). Returns 1 when the passed level was
   the rush: the kitchen is complete and the place is left as it was. */
int kitchen_next_place(int *game_type, int *sublevel);
/* Called when a kitchen game ends for good: nothing left to continue, the
   next difficulty opened when a completed game was played at the highest
   one the player had (up to 5), and the total offered to the kitchen's
   high scores (once). Saves the records. Gives the difficulty opened, or
   0. */
int kitchen_end_game(kitchen_state *k);
/* The level's play time so far. */
int kitchen_play_ms(const kitchen_state *k);

/* How a level went, from its mistakes. */
enum { KITCHEN_PERFECT, KITCHEN_FEW_MISTAKES, KITCHEN_MANY_MISTAKES };
/* MANY (the level is failed) when mistakes / judged is above a fifth, a
   fifth itself included. */
int kitchen_verdict(int mistakes, int judged);
/* 1 when the level just played lets the player on: a rush by its 20
   bills served, the other levels by their mistakes. */
int kitchen_level_passed(const kitchen_state *k);

/* ---- Level texts and set-up: levels.cpp ---- */

/* Reads a level text into items: one "name   price" a line. Returns the
   number of lines, or -1 when a line has no name or no price or there
   are more than 30 lines. */
int kitchen_parse_level(const char *text, kitchen_item items[KITCHEN_ITEMS]);
/* Type 3: cuts every price below the start level's limit (10, 100, 1000). */
void kitchen_shorten_values(kitchen_item items[KITCHEN_ITEMS], int level);
/* Called at the start of every level (and in type 2 after every fifth
   bill): bar speed, items per bill, counters, a bill due. */
void kitchen_setup_level(kitchen_state *k);
/* The set-up, then the level text of start_level and kitchen_sublevel in
   the language's data file. A missing or broken text is fatal. */
void kitchen_load_level(kitchen_state *k);

/* ---- One frame of play, without drawing: logic.cpp ---- */

/* What a key did, for the frame loop. */
enum { KITCHEN_KEY_CLICK = 1, KITCHEN_KEY_ESCAPE = 2 };
/* Called with one key event: a digit is appended (six at most),
   BACKSPACE drops the last one, ENTER judges the item unless a mark is
   still drawing. Returns KITCHEN_KEY_* flags. */
int kitchen_key(kitchen_state *k, int scancode, int ascii);
/* The key a wrong answer missed: the first digit of expected that typed
   does not have in its place, or '\r' when typed began with all of
   expected and went on (Enter was due). */
int kitchen_missed_key(int expected, int typed);
/* Judges the current item against typed_number; timed_out for the bar. */
void kitchen_judge(kitchen_state *k, int timed_out);
/* What a frame's update asks the loop to do. */
enum { KITCHEN_BILL_OVER = 1, KITCHEN_SHOW_NEXT_BILL = 2, KITCHEN_NEXT_LEVEL = 4 };
/* Called once a frame: faces, the bar and its time-out, the end of a
   bill, the ambient counter. Returns KITCHEN_* event flags. */
int kitchen_update(kitchen_state *k);

/* A kitchen frame is two steps with the cook's words between them.
   kitchen_step: the frame's presses join the queue and one key of the
   queue is taken; after Escape it stops there (the loop asks whether to
   leave, then calls kitchen_step_update unless the answer was yes);
   otherwise it goes on with kitchen_step_update. Returns KITCHEN_KEY_*
   flags shifted left by 8 and the update's KITCHEN_* events. */
int kitchen_step(kitchen_state *k, const frame_input *in);
/* The update of the frame, and the next sublevel of a rush. */
int kitchen_step_update(kitchen_state *k);
/* The frame's end, after the balloon a bill's end shows: the marks move
   on and a bill that is due is made. */
void kitchen_step_end(kitchen_state *k);
#define KITCHEN_STEP_CLICK (KITCHEN_KEY_CLICK << 8)
#define KITCHEN_STEP_ESCAPE (KITCHEN_KEY_ESCAPE << 8)

/* One frame less for each mark. */
void kitchen_advance_marks(kitchen_state *k);
/* 1 while a tick or a cross is still drawing. */
int kitchen_marks_busy(const kitchen_state *k);
/* 1 when the level is over (checked after each frame). */
int kitchen_level_over(const kitchen_state *k);
/* Called by the tests and tools that watch a game: 1 when the kitchen
   game is over for good (completed, lives spent, or "no" to going on)
   rather than left to be continued. */
int kitchen_game_ended(const kitchen_state *k);
/* Fills k->bill and k->bill_values with a new bill and clears new_bill. */
void kitchen_make_bill(kitchen_state *k);
/* Type 3: the adjustment of price v; random factors come from random_int. */
int kitchen_tip(int v);
int kitchen_tax(int v);
int kitchen_discount(int v, int factor);
/* One line of the test hook ("kitchen " + the text), only when it is on. */
void kitchen_log(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* The level-failed drop: on at step 0, or off. */
void kitchen_set_drop(kitchen_state *k, int on, int step);
/* Digits of n (0 has none). */
int kitchen_digits(int n);
/* The hash of everything a level's outcome depends on, for replays. */
unsigned kitchen_hash(const kitchen_state *k);

/* ---- Pictures, sounds and the level loop: screen.cpp ---- */

/* Called by kitchen_run once a game: pictures, fonts, sounds. */
void kitchen_load(void);
/* The game's state from k->user's record: lives, sublevel, total. */
void kitchen_start_game(kitchen_state *k);
/* Called by kitchen_run at the end: releases what kitchen_load made. */
void kitchen_unload(kitchen_state *k);
/* Called by kitchen_run for each level: plays it, one frame every 40 ms,
   recorded; returns when it is over or kitchen_quit is set. The replay is
   kept with the records when the level reaches its end. */
void kitchen_play_level(kitchen_state *k);
/* The level's frames, reading one frame of input each, until the level
   is over (1) or left (0); show: draw, sound and pace them (the game,
   the replay viewer), else as fast as they run (the replay checker). */
int kitchen_run_frames(kitchen_state *k, int show);
/* Called by the level loop each frame and by the level-failed drop:
   draws one frame into the work buffer and copies it to the screen. */
void kitchen_draw(const kitchen_state *k);
/* The same for a frame whose wait comes next, with nothing drawn on the
   screen in between: only what changed goes to the window. */
void kitchen_draw_frame(const kitchen_state *k);
/* Called by kitchen_finish_level: a face straight on the screen (the
   level-passed face). */
void kitchen_face_on_screen(int face);
/* Called at a level's start: its music, fading in. */
void kitchen_start_music(const kitchen_state *k);
/* Called by kitchen_run after a level: fades the level's music out and
   releases it. */
void kitchen_stop_music(void);
/* Called before a level's first frame and its fade: the kitchen of the
   game type (its background and bar), on a fresh work buffer. */
struct BITMAP;
void kitchen_set_look(int game_type);
/* The closing screen's picture (mp16's FIN_COCINA), loaded with the rest. */
struct BITMAP *kitchen_closing_picture(void);
/* Called by kitchen_run when the rush is passed: the cook and the child
   celebrating, the total, the next difficulty; waits for a key. */
void kitchen_show_completed(const kitchen_state *k, int unlocked);
/* Called by kitchen_run for its fades: the frame as last drawn, and the
   empty kitchen. */
struct BITMAP;
struct BITMAP *kitchen_work_buffer(void);
struct BITMAP *kitchen_background(void);

/* ---- Replays: replay.cpp ---- */

/* Sets rec up for the level about to be loaded for k: what it starts
   from, and a fresh seed for the game's random generator, which starts
   from it (the level text's hash is added once it is loaded). */
void kitchen_replay_start(const kitchen_state *k, struct replay *rec);
/* The result a finished level writes into its replay. */
void kitchen_replay_result(const kitchen_state *k, struct replay_result *out);
/* "--replay FILE": the recorded level in the window; 0 when it ended as
   recorded, 1 when not, 2 when the game's level text is not the one it
   was made on. */
int kitchen_show_replay(const struct replay *rec);
/* "--replay FILE --check": the recorded level's steps alone. Returns -1
   (and plays nothing) when the game's level text is not the one the
   replay was made on, else 0. */
int kitchen_check_replay(const struct replay *rec, struct replay_result *result);

#endif
