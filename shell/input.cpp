/* input.cpp -- the one road of the player's input: Allegro's key buffer,
   its held keys and the outside requests become one frame_input a read;
   recordings keep those frames and play them back. */
#include "shell/input.h"

#include "shell/events.h"
#include "shell/replay.h"
#include "shell/shell.h"

#include <allegro.h>

#include <cstring>

/* The frame number of the next read since recording or playback began. */
static int reads = 0;
static replay *recording = nullptr;
static int recorded_held = 0;
static const replay *playing = nullptr;
static int play_event = 0;
static int play_check = 0;
static int played_held = 0;
static int first_difference = -1;
static input_feed_fn feeder = nullptr;
static void *feeder_context = nullptr;
/* Presses of a simulated child, waiting for the next read. */
static input_press simulated[INPUT_MAX_PRESSES];
static int simulated_count = 0;

void input_set_feeder(input_feed_fn feed, void *context)
{
    feeder = feed;
    feeder_context = context;
    simulated_count = 0;
}

void input_simulate_press(int scancode, int ascii)
{
    if (simulated_count < INPUT_MAX_PRESSES) {
        simulated[simulated_count].scancode = scancode;
        simulated[simulated_count].ascii = ascii & 0xFF;
        simulated_count++;
    }
}

static int held_keys(void)
{
    int held = 0;
    held |= key[KEY_LEFT] ? INPUT_HELD_LEFT : 0;
    held |= key[KEY_RIGHT] ? INPUT_HELD_RIGHT : 0;
    held |= key[KEY_ESC] ? INPUT_HELD_ESC : 0;
    held |= key[KEY_ENTER] || key[KEY_ENTER_PAD] ? INPUT_HELD_ENTER : 0;
    held |= key[KEY_N] ? INPUT_HELD_N : 0;
    held |= key[KEY_S] ? INPUT_HELD_S : 0;
    held |= key[KEY_Y] ? INPUT_HELD_Y : 0;
    held |= (key_shifts & KB_CAPSLOCK_FLAG) ? INPUT_CAPS_LOCK : 0;
    return held;
}

/* What the keyboard gives now: every press waiting, in order (a frame
   takes at most INPUT_MAX_PRESSES; the rest wait for the next read). */
static void keyboard_read(frame_input *in)
{
    if (feeder) {
        feeder(feeder_context);
    }
    for (int i = 0; i < simulated_count; i++) {
        in->presses[in->count++] = simulated[i];
    }
    simulated_count = 0;
    events_take_in();
    while (in->count < INPUT_MAX_PRESSES && keypressed()) {
        int k = readkey();
        in->presses[in->count].scancode = (k >> 8) & 0xFF;
        in->presses[in->count].ascii = k & 0xFF;
        in->count++;
    }
    in->held = held_keys();
    in->quit = shell_quit_requested();
    in->close = shell_close_requested();
}

/* The recorded frame at the current read number. */
static void playback_read(frame_input *in)
{
    const replay *r = playing;
    while (play_event < r->event_count && r->events[play_event].frame < reads) {
        play_event++;
    }
    while (play_event < r->event_count && r->events[play_event].frame == reads) {
        const replay_event *e = &r->events[play_event++];
        if (e->kind == REPLAY_PRESS && in->count < INPUT_MAX_PRESSES) {
            in->presses[in->count].scancode = e->a;
            in->presses[in->count].ascii = e->b;
            in->count++;
        } else if (e->kind == REPLAY_HELD) {
            played_held = e->a;
        } else if (e->kind == REPLAY_QUIT) {
            in->quit = 1;
        } else if (e->kind == REPLAY_CLOSE) {
            in->close = 1;
        }
    }
    in->held = played_held;
    /* The person watching can always leave: their logout or close button
       ends the replay as a logout ends a game. */
    if (shell_quit_requested() || shell_close_requested()) {
        in->quit = 1;
    }
}

static void keep(const frame_input *in)
{
    replay *r = recording;
    for (int i = 0; i < in->count; i++) {
        replay_add_event(r, reads, REPLAY_PRESS, in->presses[i].scancode, in->presses[i].ascii);
    }
    if (in->held != recorded_held) {
        replay_add_event(r, reads, REPLAY_HELD, in->held, 0);
        recorded_held = in->held;
    }
    if (in->quit) {
        replay_add_event(r, reads, REPLAY_QUIT, 0, 0);
    }
    if (in->close) {
        replay_add_event(r, reads, REPLAY_CLOSE, 0, 0);
    }
}

void input_read(frame_input *in)
{
    memset(in, 0, sizeof *in);
    if (playing) {
        playback_read(in);
    } else {
        keyboard_read(in);
    }
    if (recording && reads < REPLAY_MAX_FRAMES) {
        keep(in);
    }
    reads++;
    if (recording) {
        recording->frames = reads;
    }
}

void input_discard(void)
{
    frame_input unused;
    input_read(&unused);
}

int input_pending(void)
{
    if (playing) {
        for (int i = play_event; i < playing->event_count && playing->events[i].frame <= reads; i++) {
            if (playing->events[i].frame == reads && playing->events[i].kind == REPLAY_PRESS) {
                return 1;
            }
        }
        return 0;
    }
    events_take_in();
    return keypressed() || simulated_count > 0 ? 1 : 0;
}

int input_give_way(const frame_input *in)
{
    return in->quit || in->close;
}

int input_has_press(const frame_input *in, int scancode, int c)
{
    for (int i = 0; i < in->count; i++) {
        const input_press *p = &in->presses[i];
        if ((scancode != 0 && p->scancode == scancode) || (c != 0 && p->ascii == c)) {
            return 1;
        }
    }
    return 0;
}

int input_frame_number(void)
{
    return reads;
}

void input_record_start(replay *rec)
{
    recording = rec;
    reads = 0;
    recorded_held = 0;
    rec->frames = 0;
}

void input_record_stop(void)
{
    recording = nullptr;
}

int input_recording(void)
{
    return recording != nullptr;
}

void input_play_start(const replay *rec)
{
    playing = rec;
    reads = 0;
    play_event = 0;
    play_check = 0;
    played_held = 0;
    first_difference = -1;
}

void input_play_stop(void)
{
    playing = nullptr;
}

int input_playing(void)
{
    return playing != nullptr;
}

void input_checkpoint(unsigned hash)
{
    if (recording) {
        replay_add_check(recording, reads, hash);
        return;
    }
    if (!playing) {
        return;
    }
    const replay *r = playing;
    /* A check the recording made at a read this playback never stopped
       at is a difference too: the game went another way. */
    while (play_check < r->check_count && r->checks[play_check].frame < reads) {
        if (first_difference < 0) {
            first_difference = r->checks[play_check].frame;
        }
        play_check++;
    }
    if (play_check < r->check_count && r->checks[play_check].frame == reads) {
        if (r->checks[play_check].hash != hash && first_difference < 0) {
            first_difference = reads;
        }
        play_check++;
    } else if (first_difference < 0) {
        first_difference = reads;
    }
}

int input_first_difference(void)
{
    return first_difference;
}
