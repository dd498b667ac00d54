/* input.h -- the player's input, one frame at a time. The shell turns the
   platform's keyboard, its signals and the window's close button into one
   record a frame; every screen reads its keys from here and nowhere else,
   so that a recording of those records replays a game exactly. */
#ifndef SHELL_INPUT_H
#define SHELL_INPUT_H

struct replay;

/* Presses a frame can carry; more wait for the next frame, in order. */
#define INPUT_MAX_PRESSES 32

/* One key press: the Allegro scan code (KEY_*) and the character it typed
   (Latin-1, 0 when none). */
typedef struct input_press {
    int scancode;
    int ascii;
} input_press;

/* Keys held when the frame was read, as the screens need them. */
enum {
    INPUT_HELD_LEFT = 1,
    INPUT_HELD_RIGHT = 2,
    INPUT_HELD_ESC = 4,
    INPUT_HELD_ENTER = 8,
    INPUT_HELD_N = 16,
    INPUT_HELD_S = 32,
    INPUT_HELD_Y = 64,
    INPUT_CAPS_LOCK = 128 /* the Caps Lock light, not a key */
};

/* One frame of input. */
typedef struct frame_input {
    int count;                                /* presses since the last read */
    input_press presses[INPUT_MAX_PRESSES];   /* in the order typed */
    int held;                                 /* INPUT_HELD_* bits */
    int quit;                                 /* a logout, Ctrl+C, a lost display */
    int close;                                /* the window's close button, not yet taken */
} frame_input;

/* Called once a frame by every screen loop: the presses typed since the
   last read, the keys held now and the outside requests. While a
   recording runs the frame is also kept; while one plays back, the frame
   comes from it. */
void input_read(frame_input *in);
/* Called where a screen throws away what was typed before it showed (the
   word's pause, a balloon opening): a read whose presses nobody uses. */
void input_discard(void);
/* 1 while a press waits to be read; reads nothing. Called by waits that
   shorten when a key is pressed (the result panels). */
int input_pending(void);

/* Must this screen give way now? A quit request or the close button. */
int input_give_way(const frame_input *in);
/* Whether the frame holds a press of scan code sc or of character c
   (either may be 0 to ignore it); the yes/no questions use it. */
int input_has_press(const frame_input *in, int scancode, int c);

/* How many reads have been made since the last recording or playback
   started: the frame numbers of a replay. */
int input_frame_number(void);

/* Recording. Called by a mode when the part of a level worth replaying
   starts: every read from now on is kept in rec (which the caller owns
   and has set up with replay_init), numbered from 0. */
void input_record_start(struct replay *rec);
/* Called when that part ends: stops keeping frames; rec holds them and
   the number of frames read. */
void input_record_stop(void);
/* 1 while a recording runs. */
int input_recording(void);

/* Playback. Called by the replay viewer and checker: reads come from
   rec's frames until they run out, then empty frames (the live quit
   request still counts, so the viewer can always leave). */
void input_play_start(const struct replay *rec);
void input_play_stop(void);
/* 1 while a recording plays back. */
int input_playing(void);

/* Called by a recorded or replayed mode every few frames: while
   recording, the hash of the mode's state at this read is kept; while
   playing back, it is compared with the recorded one. */
void input_checkpoint(unsigned hash);
/* The first frame at which a checkpoint differed during this playback,
   or -1. */
int input_first_difference(void);

/* A simulated child (the race simulation, the tests, the maker of the
   replay fixtures) types through this: feed is called at every read that
   takes the keyboard, before it is taken, and presses its keys with
   input_simulate_press. Null: no one. */
typedef void (*input_feed_fn)(void *context);
void input_set_feeder(input_feed_fn feed, void *context);
/* A press as the keyboard would give it, waiting for the next read. */
void input_simulate_press(int scancode, int ascii);

#endif
