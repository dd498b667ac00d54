/* lesson.cpp -- a lesson frame by frame: each press judged against the
   character wanted, the runner's jog, the lesson's clock, and its result.
   Nothing here draws, plays or reads a clock, so a lesson runs headless. */
#include "tutorial/tutorial.h"

#include "records/history.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>

/* The pace that wins a race of the championship at each difficulty, with
   2 % wrong keys (the race simulation's table for the first race). */
static const int RACE_PACE[5] = {90, 100, 110, 130, 140};

int tutorial_race_pace(int difficulty)
{
    if (difficulty < 1) {
        difficulty = 1;
    } else if (difficulty > 5) {
        difficulty = 5;
    }
    return RACE_PACE[difficulty - 1];
}

static void load_line(lesson_state *s)
{
    const tutorial_lesson *l = s->lesson;
    snprintf(s->wanted, sizeof s->wanted, "%s", l->lines[s->line]);
    if (tutorial_is_kitchen(l)) {
        size_t n = strlen(s->wanted);
        s->wanted[n] = 13; /* a price is confirmed with Enter */
        s->wanted[n + 1] = '\0';
    }
    s->pos = 0;
}

void lesson_start(lesson_state *s, const tutorial_lesson *lesson, int layout)
{
    memset(s, 0, sizeof *s);
    s->lesson = lesson;
    s->layout = layout;
    s->wrong_pressed = -1;
    load_line(s);
}

int lesson_wanted(const lesson_state *s)
{
    if (s->finished || s->line_pause > 0) {
        return 0;
    }
    return (unsigned char)s->wanted[s->pos];
}

int lesson_ms(const lesson_state *s)
{
    return s->frames * TUTORIAL_FRAME_MS;
}

/* The accent key turns the next vowel into its accented form. */
static int accented(int c)
{
    static const char plain[] = "aeiouAEIOU";
    static const unsigned char acute[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA};
    const char *p = c ? strchr(plain, c) : nullptr;
    return p ? acute[p - plain] : c;
}

/* The character a press typed, read as the race reads it: composed
   accents arrive whole; a Spanish keyboard read through the US key map
   gives ';' for ñ and '[' or '\'' for the accent key. Returns -1 for the
   accent key itself (nothing to judge yet). */
static int typed_char(lesson_state *s, const input_press *p)
{
    int c = p->ascii & 0xFF;
    if (p->scancode >= KEY_0_PAD && p->scancode <= KEY_9_PAD) {
        c = '0' + (p->scancode - KEY_0_PAD);
    } else if (p->scancode == KEY_ENTER_PAD || p->scancode == KEY_ENTER) {
        c = 13;
    }
    if (s->dead_pending) {
        s->dead_pending = 0;
        return accented(c);
    }
    if (c == ';') {
        return 0xF1;
    }
    if (c == ':') {
        return 0xD1;
    }
    if (c == '[' || c == '\'' || c == 0xB4) {
        s->dead_pending = 1;
        return -1;
    }
    return c;
}

static int judge(lesson_state *s, const input_press *p)
{
    int raw = p->ascii & 0xFF;
    if (p->scancode == KEY_BACKSPACE || raw == 8) {
        return 0; /* a wrong key never moved on: nothing to rub out */
    }
    int c = typed_char(s, p);
    if (c <= 0) {
        return 0; /* the accent key, or a key that types nothing */
    }
    s->started = 1; /* the clock runs from the first key */
    int want = lesson_wanted(s);
    if (c == want) {
        s->right++;
        s->pos++;
        s->wrong_frames = 0;
        s->runner_px += TUTORIAL_STEP_PX;
        s->runner_moving = 8;
        if (s->wanted[s->pos] == '\0') {
            s->line_pause = TUTORIAL_LINE_PAUSE;
            return LESSON_CLICK | LESSON_LINE;
        }
        return LESSON_CLICK;
    }
    s->wrong++;
    s->misses[want & 0xFF]++;
    s->wrong_frames = TUTORIAL_WRONG_FRAMES;
    s->wrong_wanted = want;
    int keypad = tutorial_keypad_mode(s->lesson);
    int key = tutorial_key_of_char(s->layout, keypad, raw ? raw : c);
    s->wrong_pressed = key >= 0 ? key : tutorial_key_of_char(s->layout, keypad, c);
    return LESSON_MISTAKE;
}

static void jog(lesson_state *s)
{
    if (s->runner_moving > 0) {
        s->runner_moving--;
        if (++s->runner_counter >= 3) {
            s->runner_counter = 0;
            s->runner_frame = (s->runner_frame + 1) % 4;
        }
    }
}

int lesson_step(lesson_state *s, const frame_input *in)
{
    int flags = 0;
    s->caps_lock = (in->held & INPUT_CAPS_LOCK) != 0;
    for (int i = 0; i < in->count; i++) {
        const input_press *p = &in->presses[i];
        if (p->scancode == KEY_ESC || (p->ascii & 0xFF) == 27) {
            return flags | LESSON_ESCAPE;
        }
        if (p->scancode == KEY_F2) {
            s->layout = s->layout == TUTORIAL_LAYOUT_US ? TUTORIAL_LAYOUT_SPANISH : TUTORIAL_LAYOUT_US;
            s->layout_switched = 1;
            s->dead_pending = 0;
            flags |= LESSON_LAYOUT;
            continue;
        }
        /* Keys typed while a finished line makes way wait for nobody:
           the child looks at the new line first. */
        if (s->finished || s->line_pause > 0) {
            continue;
        }
        flags |= judge(s, p);
    }
    if (s->started && !s->finished) {
        s->frames++;
    }
    if (s->wrong_frames > 0) {
        s->wrong_frames--;
    }
    if (s->line_pause > 0 && --s->line_pause == 0) {
        if (s->line + 1 < s->lesson->line_count) {
            s->line++;
            load_line(s);
        } else {
            s->finished = 1;
            flags |= LESSON_DONE;
        }
    }
    jog(s);
    return flags;
}

void lesson_result_of(const lesson_state *s, lesson_result *out)
{
    memset(out, 0, sizeof *out);
    int ms = lesson_ms(s);
    if (ms < 1000) {
        ms = 1000; /* a lesson typed at once is not infinitely fast */
    }
    out->keys_per_minute = (int)((long)s->right * 60000L / ms);
    int pressed = s->right + s->wrong;
    out->accuracy = pressed ? (s->right * 100) / pressed : 100;
    /* The three characters missed most, the most first; ties by code. */
    for (int slot = 0; slot < 3; slot++) {
        int best = -1;
        for (int c = 1; c < 256; c++) {
            int taken = 0;
            for (int k = 0; k < slot; k++) {
                taken |= out->missed[k] == c;
            }
            if (!taken && s->misses[c] > 0 && (best < 0 || s->misses[c] > s->misses[best])) {
                best = c;
            }
        }
        if (best < 0) {
            break;
        }
        out->missed[slot] = best;
        out->missed_count[slot] = s->misses[best];
    }
    int kitchen = tutorial_is_kitchen(s->lesson);
    int race = s->lesson->kind >= 1 && s->lesson->kind <= 5;
    int pace = kitchen ? 30 : tutorial_race_pace(race ? s->lesson->kind : 1) / 2;
    out->stars = 1;
    if (out->accuracy >= 85) {
        out->stars = 2;
    }
    if (out->accuracy >= 95 && out->keys_per_minute >= pace) {
        out->stars = 3;
    }
    out->ready = race && out->accuracy >= 95 && out->keys_per_minute >= tutorial_race_pace(s->lesson->kind);
}

void lesson_history_line(const lesson_state *s, const lesson_result *r, int kitchen, int number, history_line *out)
{
    memset(out, 0, sizeof *out);
    out->mode = HISTORY_TUTORIAL;
    out->game_type = kitchen ? 1 : 0;
    out->difficulty = s->lesson->kind;
    out->level = number;
    out->seconds = lesson_ms(s) / 1000;
    out->keys_per_minute = r->keys_per_minute;
    int pressed = s->right + s->wrong;
    out->accuracy = pressed ? 100.0 * s->right / pressed : 100.0;
    out->won = r->stars >= TUTORIAL_PASS_STARS;
    for (int c = 0; c < 256 && c < HISTORY_KEYS; c++) {
        out->missed[c] = s->misses[c];
    }
}
