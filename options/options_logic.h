/* options_logic.h -- what the keys do on the options screen and how its
   decorations move, apart from drawing, so that tests run it key by key
   and frame by frame. */
#ifndef OPTIONS_OPTIONS_LOGIC_H
#define OPTIONS_OPTIONS_LOGIC_H

#include "options/entry.h"
#include "records/history.h"
#include "records/user_db.h"

/* The screen's states. */
enum {
    OPTIONS_LIST = 0,      /* the seven rows of settings */
    OPTIONS_USERS = 1,     /* the user list */
    OPTIONS_STATS = 2,     /* statistics of the current user */
    OPTIONS_RACES = 3,     /* race high scores */
    OPTIONS_KITCHEN = 4,   /* kitchen high scores */
    OPTIONS_NAME = 5,      /* name of a new user */
    OPTIONS_NEW_PASS = 6,  /* password of a new user */
    OPTIONS_CHECK_PASS = 7 /* password of the highlighted user */
};

/* Rows of the settings list. */
enum { ROW_USERS, ROW_MUSIC, ROW_EFFECTS, ROW_LANGUAGE, ROW_RECORDS, ROW_CREDITS, ROW_RETURN };

/* What a password prompt is for. */
enum { PURPOSE_NONE, PURPOSE_SELECT, PURPOSE_REMOVE };

#define OPTIONS_WAVE_STEPS 80
#define WRONG_PASSWORD_FRAMES 25

typedef struct options_state {
    int language;     /* the game's language, changed by the language row */
    char current_name[USER_NAME_SIZE]; /* who plays ("" = nobody): a name, since the table may change */
    int flag;   /* 1: a user must be chosen before leaving */
    int state;  /* OPTIONS_* */
    int row;    /* settings row, or user row (-1 = the list's header) */
    int column; /* choice in the row or on the header */
    char entry[ENTRY_SIZE];
    int accent_pending;
    int purpose;
    user_record new_record;
    int remove_mode;
    int wrong_countdown;              /* frames left of the wrong-password message */
    float music_level, effects_level; /* 0..255 */
    float step;                       /* growth of a held slider key */
    int frame;                        /* 0..79 */
    float offsets[3];                 /* the decoration layers */
    int leaving, fade_in_pending;
    int held_frames; /* frames a slider key has been held without a press */
    int notice;      /* NOTICE_* the screen must tell the player (screens/notices.h), 0 none */
    int stats_page;  /* the statistics view's page: STATS_PAGE_* */
    history_summary history; /* the current user's, read when the view opens */
} options_state;

/* A held Left or Right repeats on a slider row after this many frames
   (about a quarter of a second), then once a frame. */
#define SLIDER_REPEAT_DELAY 8

/* One key read from the buffer, and whether Left or Right is still held. */
typedef struct options_key {
    int scancode;
    int ascii;
    int left_or_right_held;
} options_key;

/* What a key asked for besides changing the state. */
enum {
    OPTIONS_SOUND_MOVE = 1,
    OPTIONS_SOUND_SELECT = 2,
    OPTIONS_APPLY_VOLUMES = 4, /* the levels changed */
    OPTIONS_RUN_CREDITS = 8,
    OPTIONS_LANGUAGE = 16, /* the language changed: the table is saved */
    OPTIONS_NOTICE = 32    /* o->notice holds something to tell the player */
};

/* Called by options_screen when it opens: the state for flag 0 (settings,
   on the language row) or 1 (the user list), with the sound layer's
   volumes (0..1), the game's language and who plays (a name, "" or null
   for nobody). */
void options_init(options_state *o, int flag, float music_volume, float effects_volume, int language,
                  const char *current_name);

/* Index in user_table of who plays, or -1 (nobody, or no longer there). */
int options_current_index(const options_state *o);

/* Called for each key read from the buffer; keys do nothing while the
   wrong-password message shows. Works on user_table, user_count and the state's current_name
   and language: users are added and removed in the file and the table at
   once, or not at all (OPTIONS_NOTICE then says why). Returns OPTIONS_*
   flags. */
int options_handle_key(options_state *o, const options_key *k, int sound_off);

/* Called once a frame after the keys read from the buffer, with the held
   state of Left and Right and whether either was pressed this frame: on a
   slider row a key held past the delay repeats once a frame (the game's
   keyboard repeat is off). Gives the scancode of the key to repeat, or 0. */
int options_held_repeat(options_state *o, int left_held, int right_held, int pressed_this_frame);

/* Called once a frame after the keys: the wrong-password countdown (back
   to the user list when it ends) and the frame counter. */
void options_tick(options_state *o);

/* Called once a frame after drawing: the decoration layers drift. */
void options_move_layers(options_state *o);

/* The wave the decorations and the title follow: sine of about i x 4.5
   degrees, i = 0..79. */
float options_wave(int i);

/* Colour of a slider at level 0..255: blue through cyan to green. */
void options_ramp_colour(int level, int *r, int *g, int *b);

/* The percentage shown beside a slider. */
int options_percent(float level);

#endif
