/* tutorial.h -- the tutorials: lessons that teach where the fingers go,
   for the race (the letters, by the race's difficulties) and for the
   kitchen (the number row, the numeric keypad, tips, taxes, discounts).
   The lessons come from datos/mp19.dat (lessons.cpp); the on-screen
   keyboard of the layout in use is keyboard.cpp; a lesson is one record,
   lesson_state, moved by lesson_step (lesson.cpp) over one frame_input, and
   drawn apart (draw.cpp); the list of lessons and the loop around them are
   screen.cpp. */
#ifndef TUTORIAL_TUTORIAL_H
#define TUTORIAL_TUTORIAL_H

#include "shell/input.h"

#include <cstddef>

struct user_record;

#define TUTORIAL_TEXT_FILE "datos/mp19.dat"
#define TUTORIAL_PICTURE_FILE "datos/mp18.dat"
#define MSG_TUTORIAL_DATA "Error al cargar el tutorial.\n\nError while loading the tutorial."

/* A lesson's kind: the race's difficulty 1..5, or a kitchen lesson. */
enum { TUTORIAL_KIND_NUMBER_ROW = 6, TUTORIAL_KIND_KEYPAD = 7, TUTORIAL_KIND_TEACHER = 8 };

#define TUTORIAL_MAX_LESSONS 48
#define TUTORIAL_MAX_LINES 8
#define TUTORIAL_LINE_SIZE 44  /* a line to type: 40 characters and room */
#define TUTORIAL_NOTE_SIZE 160 /* up to two notes of 79 bytes, joined */
#define TUTORIAL_TITLE_SIZE 64
#define TUTORIAL_KEYS_SIZE 96

/* One lesson, as the data file gives it. Texts are Latin-1. */
typedef struct tutorial_lesson {
    int kind;
    char keys[TUTORIAL_KEYS_SIZE]; /* the characters its lines may use */
    char title[TUTORIAL_TITLE_SIZE];
    char id[96];       /* what the lessons file remembers it by */
    char refused[192]; /* a teacher's file that cannot be a lesson: why */
    int line_count;
    char lines[TUTORIAL_MAX_LINES][TUTORIAL_LINE_SIZE];
    char notes[TUTORIAL_MAX_LINES][TUTORIAL_NOTE_SIZE]; /* shown above each line; may be empty */
} tutorial_lesson;

/* ---- Lessons (lessons.cpp) ---- */

/* Called by the tutorial when it starts and by the tests: reads the lessons
   of a TEXT object (the format of tools/lesson_texts.py) into out, at most
   max of them; ids are prefix and the lesson's number from 1. Returns how
   many were read, or -1 when the text is malformed (a line before the
   first lesson, a bad header, a lesson without lines, a line too long),
   with the cause in error. */
int tutorial_parse_lessons(const char *text, const char *prefix, tutorial_lesson *out, int max, char *error,
                           size_t error_size);
/* Called when the race tutorial's list is built, for each file of a
   teacher's lessons folder: the UTF-8 text of file_name (length bytes;
   data null when it could not be read, length (size_t)-1 when over 8 KB)
   as lessons of at most 8 lines of 40 characters, cut at blanks. A file
   that cannot be one (not text, a character no key types, nothing to
   type, too big) gives one entry whose refused names the file, and the
   line and character. Returns the entries added (at most max). */
int tutorial_teacher_lessons(const char *file_name, const char *data, size_t length, tutorial_lesson *out, int max,
                             int language);
/* 1 when every character of the lesson's lines is one of its keys (or a
   blank). */
int tutorial_lesson_uses_its_keys(const tutorial_lesson *lesson);
/* 1 for a kitchen lesson: each line is a number confirmed with Enter. */
int tutorial_is_kitchen(const tutorial_lesson *lesson);
/* How a lesson uses the numeric keypad: TUTORIAL_PAD_NONE (not shown),
   TUTORIAL_PAD_SHOWN (shown; digits and Enter on the main keys) or
   TUTORIAL_PAD_USED (digits and Enter on the keypad). */
enum { TUTORIAL_PAD_NONE = 0, TUTORIAL_PAD_SHOWN = 1, TUTORIAL_PAD_USED = 2 };
int tutorial_keypad_mode(const tutorial_lesson *lesson);

/* ---- The keyboard (keyboard.cpp) ---- */

enum { TUTORIAL_LAYOUT_SPANISH = 0, TUTORIAL_LAYOUT_US = 1, TUTORIAL_LAYOUTS = 2 };

/* What a key is besides a character. */
enum {
    KEY_KIND_CHAR = 0,
    KEY_KIND_BACKSPACE,
    KEY_KIND_TAB,
    KEY_KIND_ENTER,
    KEY_KIND_CAPS,
    KEY_KIND_SHIFT_LEFT,
    KEY_KIND_SHIFT_RIGHT,
    KEY_KIND_SPACE,
    KEY_KIND_DEAD, /* the accent key: the next vowel takes an acute accent */
    KEY_KIND_PAD_ENTER
};

/* One key of the on-screen keyboard, in units of a 48 px key pitch: x and
   w in quarter keys, row 0..4 (the keypad's rows as well). */
typedef struct tutorial_key {
    int row, x4, w4;
    int kind;
    unsigned char normal, shifted; /* the characters it types (Latin-1) */
    int finger;                    /* 0..9, left little to right little */
    int home;                      /* 1 on the home row; 2 with the bump */
    int pad;                       /* 1 on the numeric keypad */
    int tall;                      /* 1 when it spans this row and the next */
} tutorial_key;

#define TUTORIAL_MAX_KEYS 96

/* The keys of a layout, with the numeric keypad unless keypad is
   TUTORIAL_PAD_NONE. */
int tutorial_layout_keys(int layout, int keypad, const tutorial_key **keys);
/* The keys to press for the character c on this layout, in the order they
   are pressed (the accent key, a Shift, the key): indices into the
   layout's keys; returns how many (0 when the layout has no way to type
   c). keypad: a TUTORIAL_PAD_* mode. */
int tutorial_keys_for(int layout, int keypad, int c, int out[3]);
/* The key that types c as it arrives (no Shift needed or with it), -1 when
   none: the key a child pressed. */
int tutorial_key_of_char(int layout, int keypad, int c);
/* The label written on a key (Latin-1), in the game's language. */
const char *tutorial_key_label(const tutorial_key *key, int language);
/* The name of a layout, for the switch. */
const char *tutorial_layout_name(int layout, int language);

/* ---- A lesson (lesson.cpp) ---- */

#define TUTORIAL_FRAME_MS 41
/* Frames a wrong key shows pressed against the wanted one. */
#define TUTORIAL_WRONG_FRAMES 18
/* Frames between a line finished and the next. */
#define TUTORIAL_LINE_PAUSE 10
/* Pixels the runner jogs for each right key. */
#define TUTORIAL_STEP_PX 14

typedef struct lesson_state {
    const tutorial_lesson *lesson;
    int layout;
    int line, pos;                       /* where the child is */
    char wanted[TUTORIAL_LINE_SIZE + 1]; /* the current line's keys; kitchen lines end in Enter (13) */
    int right, wrong;
    int started;      /* the first key was pressed: the clock runs */
    int frames;       /* frames since the first key */
    int line_pause;   /* frames left before the next line shows */
    int dead_pending; /* the accent key was pressed */
    int finished;
    int wrong_frames;  /* >0 while a wrong key shows */
    int wrong_pressed; /* the key pressed (index), -1 unknown */
    int wrong_wanted;  /* the character wanted then */
    int runner_px;     /* how far the runner has jogged */
    int runner_moving; /* frames it keeps jogging */
    int runner_frame;  /* picture 0..3 of its jog */
    int runner_counter;
    int misses[256];     /* wrong keys by the character wanted */
    int layout_switched; /* the child switched the keyboard this lesson */
    int caps_lock;       /* the Caps Lock light was on at the last frame */
} lesson_state;

/* What a lesson frame asks of the screen around it. */
enum {
    LESSON_CLICK = 1,   /* a right key */
    LESSON_MISTAKE = 2, /* a wrong key */
    LESSON_ESCAPE = 4,  /* the child wants to leave the lesson */
    LESSON_DONE = 8,    /* the last line is typed */
    LESSON_LAYOUT = 16, /* the keyboard was switched (F2) */
    LESSON_LINE = 32    /* a line was finished */
};

/* Called when a lesson starts: the state at its first line. */
void lesson_start(lesson_state *s, const tutorial_lesson *lesson, int layout);
/* One frame of the lesson: every press of the frame is judged in order;
   the runner jogs and the clock runs. Returns LESSON_* flags. */
int lesson_step(lesson_state *s, const frame_input *in);
/* The character wanted next (Latin-1; 13 for Enter), 0 when none (between
   lines or done). */
int lesson_wanted(const lesson_state *s);
/* The lesson's time so far: its frames at 41 ms. */
int lesson_ms(const lesson_state *s);

/* The lesson's result. */
typedef struct lesson_result {
    int keys_per_minute;
    int accuracy;  /* percent of the keys pressed that were right */
    int missed[3]; /* the characters missed most, 0 when fewer */
    int missed_count[3];
    int stars; /* 1..3 */
    int ready; /* the pace wins a race of this difficulty */
} lesson_result;

void lesson_result_of(const lesson_state *s, lesson_result *out);
/* The history's line for a lesson that ended: the tutorial (0 the race's,
   1 the kitchen's) as its type, the lesson's kind as its group, its place
   in the list from 1, the time, pace and keys missed. */
struct history_line;
void lesson_history_line(const lesson_state *s, const lesson_result *r, int kitchen, int number,
                         struct history_line *out);
/* The pace (keys a minute) that wins a race at this difficulty 1..5. */
int tutorial_race_pace(int difficulty);
/* A lesson is passed with two stars or more. */
#define TUTORIAL_PASS_STARS 2

/* ---- The list of lessons (screen.cpp) ---- */

typedef struct tutorial_list_state {
    int count;
    int item;
    int layout;
    int done; /* 1: start the lesson at item; -1: leave */
} tutorial_list_state;

/* Called for every frame of the list: Up/Down move, Enter starts, Escape
   leaves, F2 switches the keyboard. Returns LESSON_LAYOUT when it did. */
int tutorial_list_step(tutorial_list_state *l, const frame_input *in);

/* What the menu hands a tutorial. */
typedef struct tutorial_request {
    struct user_record *user; /* may be null: nothing remembered */
    int language;
    int kitchen; /* 0 the race's tutorial, 1 the kitchen's */
} tutorial_request;

/* Called by the main loop for the menu's "Tutorial" of either mode. */
void tutorial_run(const tutorial_request *request);

/* For the tests: the lessons of the tutorial that runs, and its lesson. */
const lesson_state *tutorial_current_lesson(void);

/* ---- Drawing (draw.cpp) ---- */

struct BITMAP;
/* Loads the pictures, fonts and the runner (character is the user's
   runner, 0..11); tutorial_unload_art releases them. */
void tutorial_load_art(int character);
void tutorial_unload_art(void);
/* The lesson's frame into bmp. */
void tutorial_draw_lesson(struct BITMAP *bmp, const lesson_state *s, int language);
/* The result panel over the lesson. */
void tutorial_draw_result(struct BITMAP *bmp, const lesson_state *s, const lesson_result *r, int language);
/* The list of lessons with their stars (stars[i] 0..3). */
void tutorial_draw_list(struct BITMAP *bmp, const tutorial_list_state *l, const tutorial_lesson *lessons,
                        const int *stars, int kitchen, int language);

#endif
