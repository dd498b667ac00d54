/* engine.cpp -- the race's rules, frame by frame: words taken out of the
   text, one key judged per frame, speeds, stumbles and the runners'
   movement. Nothing here draws, plays or reads a clock, so a whole race
   runs headless and a recorded one replays exactly. */
#include "race/race.h"
#include "race/race_layout.h"

#include "records/user_db.h"
#include "shell/replay.h"

#include <allegro.h>
#include <cstring>

/* The contender's speed for this race. */
static float contender_speed(const race_state *r)
{
    return (float)(5.0 + 0.2 * r->start_level + 0.1 * r->race_level);
}

void race_reset_state(race_state *r, const char *text)
{
    r->race_text = text;
    r->race_text_start = text;
    r->race_text_length = (int)strlen(text);
    r->race_mistakes = 0;
    r->race_keystrokes = 0;
    memset(r->missed_keys, 0, sizeof r->missed_keys);
    r->typed_count = 0;
    r->word_pause = 0;
    r->dead_key_pending = 0;
    r->race_frames = 0;
    r->queued = 0;
    memset(r->current_word, 0, sizeof r->current_word);
    memset(r->typed_chars, 0, sizeof r->typed_chars);
    r->player_runner.stumble_ticks = 0;
    r->contender_runner.stumble_ticks = 0;
    r->player_runner.x = r->contender_runner.x = -300.0f;
    r->player_runner.y = (float)RACE_PLAYER_Y;
    r->contender_runner.y = (float)RACE_CONTENDER_Y;
    r->player_runner.frame_counter = r->contender_runner.frame_counter = 0;
    r->player_runner.frame = r->contender_runner.frame = 2;
}

void race_text_keep_words(char *text, int words)
{
    if (words <= 0) {
        return;
    }
    char *c = text;
    for (int n = 0; *c != '\0'; n++) {
        while (*c == ' ' || *c == '\n') {
            c++;
        }
        if (*c == '\0' || n == words) {
            break;
        }
        while (*c != '\0' && *c != ' ' && *c != '\n') {
            c++;
        }
    }
    /* Cut at the end of the last word kept, dropping the space after it. */
    while (c > text && (c[-1] == ' ' || c[-1] == '\n')) {
        c--;
    }
    *c = '\0';
}

void race_set_speeds(race_state *r)
{
    r->player_runner.speed = 4.0f;
    r->player_runner.accel = (float)(1.0 - 0.05 * r->start_level);
    r->player_runner.max_speed = (float)(8.0 - 0.1 * r->start_level);
    r->player_runner.decay = 0.99f;
    r->contender_runner.speed = contender_speed(r);
    r->stumble_length = r->start_level + 5;
}

static int is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void race_next_word(race_state *r)
{
    while (is_space(*r->race_text)) {
        r->race_text++;
    }
    int n = 0;
    memset(r->current_word, 0, sizeof r->current_word);
    while (*r->race_text != '\0') {
        char c = *r->race_text++;
        if (c == ' ' || c == '\n') {
            break;
        }
        /* Tabs and carriage returns inside a word are dropped; a word
           longer than the buffer is cut, the rest of it skipped. */
        if (c != '\t' && c != '\r' && n < RACE_WORD_SIZE - 1) {
            r->current_word[n++] = c;
        }
    }
}

int race_words_frame(race_state *r)
{
    if (r->word_pause > 0) {
        r->word_pause--;
    }
    /* A word is complete only while it is being typed: the empty last word
       of a text ending in white space would otherwise start its pause
       again every frame and the race would never end. */
    if (r->word_pause == 0 && (int)strlen(r->current_word) == r->typed_count) {
        r->word_pause = 8;
        r->typed_count = 0;
    } else if (r->word_pause == 1) {
        memset(r->current_word, 0, sizeof r->current_word);
        memset(r->typed_chars, 0, sizeof r->typed_chars);
        if (*r->race_text == '\0') {
            return 1;
        }
        race_next_word(r);
        /* Keys typed while the word blinked are thrown away: the child
           looks at the new word before typing it. */
        r->queued = 0;
    }
    return 0;
}

/* The accent key turns the next vowel into its accented form; any other
   character stays itself and is judged like any other key. */
static int accented(int c)
{
    static const char plain[] = "aeiouAEIOU";
    static const unsigned char acute[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA};
    if (c != 0) {
        const char *p = strchr(plain, c);
        if (p) {
            return acute[p - plain];
        }
    }
    return c;
}

static void key_correct(race_state *r, int c)
{
    runner *p = &r->player_runner;
    p->speed += p->accel;
    if (p->speed > p->max_speed) {
        p->speed = p->max_speed;
    }
    r->typed_chars[r->typed_count] = (char)c;
    r->typed_count++;
}

static void key_mistake(race_state *r, int c)
{
    r->race_mistakes++;
    unsigned char wanted = (unsigned char)r->current_word[r->typed_count];
    if (wanted != 0) {
        r->missed_keys[wanted]++;
    }
    r->typed_chars[r->typed_count] = c == 0 ? '?' : (char)c;
    r->typed_count++;
    r->player_runner.stumble_ticks += r->stumble_length;
}

int race_judge_key(race_state *r, int c)
{
    if (r->dead_key_pending) {
        r->dead_key_pending = 0;
        c = accented(c);
    }
    if (c != 27) {
        r->race_keystrokes++;
    }
    /* A Spanish keyboard read through the US key map. */
    if (c == ';') {
        c = 0xF1;
    } else if (c == ':') {
        c = 0xD1;
    } else if (c == '-') {
        c = '\'';
    } else if (c == '[' || c == '\'') {
        r->dead_key_pending = 1;
    }
    if (c == (unsigned char)r->current_word[r->typed_count]) {
        key_correct(r, c);
    } else if (c == 27) {
        return RACE_STEP_ESCAPE;
    } else if (!r->dead_key_pending) {
        key_mistake(r, c);
        return RACE_STEP_MISTAKE;
    }
    return 0;
}

int race_keyboard_frame(race_state *r)
{
    runner *p = &r->player_runner;
    int stumbling = p->stumble_ticks > 0;
    if (r->queued == 0) {
        if (stumbling) {
            p->speed = 3.5f;
        } else if (r->word_pause == 0) {
            p->speed *= p->decay;
        }
        return 0;
    }
    if (stumbling) {
        p->speed = 3.5f;
        return 0;
    }
    if (r->word_pause != 0) {
        return 0;
    }
    /* One key a frame; keys typed in the same frame wait in the queue, in
       order, and are judged in the next frames, so that a fast typist's
       rollover is never lost. */
    int c = r->queue[0].ascii & 0xFF;
    r->queued--;
    memmove(&r->queue[0], &r->queue[1], (size_t)r->queued * sizeof r->queue[0]);
    int flags = c == 27 ? 0 : RACE_STEP_CLICK;
    return flags | race_judge_key(r, c);
}

void race_update_runners(race_state *r)
{
    runner *p = &r->player_runner;
    runner *c = &r->contender_runner;
    p->frame_counter++;
    if (p->stumble_ticks == 0) {
        p->x += p->speed - c->speed;
    } else {
        c->x += c->speed;
    }
    if (p->x < 0) {
        c->x -= p->x;
        p->x = 0;
    }
    if (p->x > 400 && !r->race_finished) {
        c->x -= p->x - 400;
        p->x = 400;
    }
    race_animate_runner(r, p);
    if (p->stumble_ticks > 0) {
        p->stumble_ticks--;
    }
    c->frame_counter++;
    race_animate_runner(r, c);
}

int race_step(race_state *r, const frame_input *in)
{
    for (int i = 0; i < in->count && r->queued < RACE_QUEUE_SIZE; i++) {
        r->queue[r->queued++] = in->presses[i];
    }
    r->caps_lock = (in->held & INPUT_CAPS_LOCK) != 0;
    if (race_words_frame(r)) {
        return RACE_STEP_DONE;
    }
    int flags = race_keyboard_frame(r);
    r->player_was_stopped = r->player_runner.stumble_ticks > 0;
    race_update_runners(r);
    r->race_frames++;
    return flags;
}

int race_progress_marker(const race_state *r)
{
    if (r->race_text_length <= 0) {
        return 0;
    }
    unsigned left = (unsigned)(r->race_text_length - (r->race_text - r->race_text_start));
    return 2 * (100 - (int)((left * 100u) / (unsigned)r->race_text_length));
}

int race_play_ms(const race_state *r)
{
    return r->race_frames * RACE_FRAME_MS;
}

void race_store_progress(race_state *r)
{
    user_record *user = r->user;
    if (!user) {
        return;
    }
    user->race_progress = race_progress_pack(r->race_tries, r->race_level, r->start_level);
    user->race_score = r->race_total_score;
    user->seconds_played = records_add_total(user->seconds_played, race_play_ms(r) / 1000);
    user->keys_typed = records_add_total(user->keys_typed, r->race_keystrokes);
}

int race_decide(const race_state *r, int *bonus)
{
    *bonus = (r->race_mistakes == 0 ? 1 : 0) + (r->contender_runner.x <= 0 ? 2 : 0);
    return r->player_runner.x >= r->contender_runner.x;
}

unsigned race_text_hash(const race_state *r)
{
    return replay_hash(REPLAY_HASH_START, r->race_text_start, (size_t)r->race_text_length);
}

unsigned race_hash(const race_state *r)
{
    unsigned h = REPLAY_HASH_START;
    h = replay_hash_int(h, (int)(r->race_text - r->race_text_start));
    h = replay_hash(h, r->typed_chars, sizeof r->typed_chars);
    h = replay_hash_int(h, r->typed_count);
    h = replay_hash_int(h, r->word_pause);
    h = replay_hash_int(h, r->race_keystrokes);
    h = replay_hash_int(h, r->race_mistakes);
    h = replay_hash_int(h, r->dead_key_pending);
    h = replay_hash_int(h, r->queued);
    h = replay_hash_int(h, r->race_frames);
    h = replay_hash_float(h, r->player_runner.x);
    h = replay_hash_float(h, r->player_runner.speed);
    h = replay_hash_int(h, r->player_runner.stumble_ticks);
    h = replay_hash_float(h, r->contender_runner.x);
    return h;
}
