/* history.h -- each player's history: one line per race, kitchen level or
   tutorial lesson in a plain UTF-8 CSV file of their own (historial/ in
   the records folder), which a teacher can open in a spreadsheet. */
#ifndef RECORDS_HISTORY_H
#define RECORDS_HISTORY_H

#include <cstddef>
#include <cstdint>
#include <ctime>

#define HISTORY_FOLDER "historial"
/* A file keeps this many lines (the oldest go); it is trimmed back to it
   once it holds HISTORY_TRIM_SLACK more, so that an append rewrites the
   file once in that many times, never each time. */
#define HISTORY_MAX_LINES 10000
#define HISTORY_TRIM_SLACK 200
/* The statistics page's chart. */
#define HISTORY_RECENT 30
/* Keys are the game's Latin-1 codes. */
#define HISTORY_KEYS 256
/* A history line is never longer than this (a line that is, is damaged). */
#define HISTORY_LINE_MAX 4096

/* The header line, with the columns of every line below it. */
#define HISTORY_HEADER "fecha,modo,tipo,dificultad,nivel,segundos,teclas_por_minuto,precision,ganado,teclas_falladas"

enum { HISTORY_RACE = 0, HISTORY_KITCHEN = 1, HISTORY_TUTORIAL = 2, HISTORY_MODES };

/* One race, kitchen level or lesson. */
typedef struct history_line {
    time_t when;              /* when it ended; 0: now (records_history_append fills it) */
    int mode;                 /* HISTORY_* */
    int game_type;            /* the kitchen's game type 1..3; 0 for a race; a tutorial's own */
    int difficulty;           /* 1..5 (a tutorial: its group of lessons) */
    int level;                /* the race, the sublevel or the lesson, from 1 */
    int seconds;              /* time played */
    int keys_per_minute;      /* right keys a minute, as the result panel shows */
    double accuracy;          /* percent, 0..100 */
    int won;                  /* 1 won or passed */
    int missed[HISTORY_KEYS]; /* how often each wanted key was missed */
} history_line;

/* ---- Text (no files) ---- */

/* The CSV line for h, without its line end, in out (HISTORY_LINE_MAX
   bytes). Keys missed are "key=count" pairs apart by spaces, most missed
   first; a space is "espacio" and Enter "intro". Returns the length, or -1
   when it does not fit. */
int history_format_line(const history_line *h, char *out, size_t size);

/* Reads one CSV line (without its line end) into *h. 0, or -1 when the
   line is damaged: a field missing or extra, a date, word or number that
   is not one, a value out of its range. */
int history_parse_line(const char *line, size_t length, history_line *h);

/* The mode's word in the file ("carrera", "cocina", "tutorial"), and in
   a language (0 Spanish, else English) for people. */
const char *history_mode_word(int mode);
const char *history_mode_name(int mode, int language);

/* A key for people, in UTF-8: the character itself, or a name for the
   space and Enter in the language. */
void history_key_name(int key, int language, char *out, size_t size);

/* ---- What a history adds up to ---- */

typedef struct history_point {
    int keys_per_minute;
    double accuracy;
    int won;
    int mode;
} history_point;

typedef struct history_summary {
    int sessions;      /* good lines read */
    long long seconds; /* time of all of them */
    int best_keys_per_minute;
    int recent_count; /* points in recent[], oldest first once finished */
    history_point recent[HISTORY_RECENT];
    int missed[HISTORY_KEYS]; /* keys missed over the recent sessions, once finished */
    int skipped;              /* damaged lines passed over */
    /* While lines are added: the recent ones go round in a ring. */
    int ring_next;
    int recent_missed[HISTORY_RECENT][HISTORY_KEYS];
} history_summary;

/* Empties s; then each line, oldest first, is added, and finishing puts
   the recent points in order and adds up their keys. */
void history_summary_init(history_summary *s);
void history_summary_add(history_summary *s, const history_line *h);
void history_summary_finish(history_summary *s);

/* Reads a whole file's text into s: the header and damaged lines are
   skipped. */
void history_summary_of_text(const char *text, size_t length, history_summary *s);

/* The keys missed most in s (most first, ties by key), at most n of them
   into keys; returns how many there are. */
int history_keys_to_practise(const history_summary *s, int *keys, int n);

/* Index of the best keys a minute among s's recent points (the latest
   of equals), or -1 when there are none. */
int history_best_recent(const history_summary *s);

/* Mean of the last n recent points' keys a minute and accuracy (n or
   fewer); 0 when there are none. */
void history_recent_means(const history_summary *s, int n, int *keys_per_minute, double *accuracy);

/* ---- Files ---- */

/* Adds h as the last line of user's history (the folder and the file with
   its header are made when missing; when is filled in when it is 0).
   Called by the race, the kitchen and the tutorial when a level ends. A
   crash during the append leaves the earlier lines as they were; a broken
   last line left by one is closed before the next line. 0 added, -1 not
   (a message is printed; the game goes on). */
int records_history_append(const char *user, const history_line *h);

/* Reads user's history into *s; an empty summary when there is none. */
void records_history_summary(const char *user, history_summary *s);

/* user's whole history file as text (free it), or null when there is
   none; *length gets its size. */
char *records_history_text(const char *user, size_t *length);

/* Called when a user is removed: their history goes too. 0, or -1 when
   it exists and cannot be removed. */
int records_history_remove(const char *user);

/* The path of user's history file. 0, or -1 when it does not fit. */
int records_history_path(const char *user, char *out, size_t size);

#endif
