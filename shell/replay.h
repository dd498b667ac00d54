/* replay.h -- a recorded level: what it started from, the frames of input
   that were read while it was played, checks of its state along the way,
   and how it ended. A small text file with a version line; this file
   reads and writes that text, the records write it to disk. */
#ifndef SHELL_REPLAY_H
#define SHELL_REPLAY_H

#include <stddef.h>

#define REPLAY_FORMAT_VERSION 1
/* A replay never holds more frames than this (over an hour at 25 a
   second): a longer level simply is not kept. */
#define REPLAY_MAX_FRAMES 100000
#define REPLAY_MAX_EVENTS 200000
#define REPLAY_TEXT_SIZE 96

/* What kind of level a replay holds. */
enum { REPLAY_RACE = 1, REPLAY_KITCHEN = 2 };

/* One input event at a frame: a press, a change of the held keys, or an
   outside request. */
enum { REPLAY_PRESS = 'p', REPLAY_HELD = 'h', REPLAY_QUIT = 'q', REPLAY_CLOSE = 'x' };
typedef struct replay_event {
    int frame;
    int kind;
    int a, b; /* press: scan code and character; held: the bits */
} replay_event;

/* The state's hash at a frame. */
typedef struct replay_check {
    int frame;
    unsigned hash;
} replay_check;

/* How a level ended, in the figures the records keep. */
typedef struct replay_result {
    int done;       /* 1 once the level reached its end */
    int won;        /* race won, kitchen level passed */
    int ms;         /* play time */
    int mistakes;
    int keystrokes;
    int score;      /* the level's score and bonus, without the carried total */
} replay_result;

typedef struct replay {
    int mode;            /* REPLAY_RACE or REPLAY_KITCHEN */
    char game_version[REPLAY_TEXT_SIZE];
    unsigned seed;       /* the game's random generator at the start */
    int language;        /* 0 Spanish, 1 English */
    int difficulty;      /* 1..5 */
    int level;           /* race level 0..8; kitchen sublevel 1..6 */
    int runner;          /* race: the player's character */
    int game_type;       /* kitchen: 1, 2 or 3 */
    unsigned data_hash;  /* the level text it was played on (replay_hash) */
    char user[REPLAY_TEXT_SIZE]; /* who played (Latin-1), for the viewer */
    int frames;          /* reads made while recording */
    replay_event *events;
    int event_count, event_capacity;
    replay_check *checks;
    int check_count, check_capacity;
    replay_result result;
} replay;

/* Error codes of replay_parse. */
enum {
    REPLAY_OK = 0,
    REPLAY_EMPTY,       /* no text at all */
    REPLAY_NOT_REPLAY,  /* the first line is not a replay's */
    REPLAY_VERSION,     /* a format this game does not know */
    REPLAY_BAD_LINE,    /* a line it cannot read, or out of order */
    REPLAY_CUT,         /* the text ends before its last line */
    REPLAY_TOO_LONG     /* more frames or events than a replay holds */
};

/* An empty replay (no memory held). */
void replay_init(replay *r);
/* Releases what the replay holds and empties it. */
void replay_free(replay *r);
/* Called by the input while recording: keeps one event (frames in
   non-decreasing order). 0, or -1 when the replay is full. */
int replay_add_event(replay *r, int frame, int kind, int a, int b);
int replay_add_check(replay *r, int frame, unsigned hash);

/* The replay as text (malloc'ed, NUL-terminated; the caller frees it), or
   null when out of memory. */
char *replay_format(const replay *r);
/* Reads a replay's text of the given length into r (which it first
   empties). Returns REPLAY_OK or an error code; *line gets the line
   number of a bad line. Never trusts the text: every number is checked. */
int replay_parse(const char *text, size_t length, replay *r, int *line);
/* A message for an error code, in Spanish and English. */
const char *replay_error_text(int code);

/* The result as one line of text ("won=1 ms=... ..."), for the checker's
   report. */
void replay_result_text(const replay_result *res, char *out, size_t size);

/* FNV-1a, the hash of the checkpoints: start with REPLAY_HASH_START and
   feed the state's fields. */
#define REPLAY_HASH_START 2166136261u
unsigned replay_hash(unsigned hash, const void *data, size_t size);
unsigned replay_hash_int(unsigned hash, int value);
unsigned replay_hash_float(unsigned hash, float value);

#endif
