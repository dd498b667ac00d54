/* engine.cpp -- the race's rules, frame by frame: words taken out of the
   text, one key judged per frame, speeds, stumbles and the runners'
   movement. Nothing here draws, so a whole race runs headless. */
#include "race/race.h"

#include "records/user_db.h"
#include "screens/dialogs.h"
#include "shell/shared.h"
#include "shell/shell.h"

#include <allegro.h>
#include <cstring>

const char *race_text;
const char *race_text_start;
int race_text_length;
char current_word[RACE_WORD_SIZE];
char typed_chars[RACE_WORD_SIZE];
int typed_count;
int word_pause;
int race_keystrokes;
int race_mistakes;
int dead_key_pending;
int stumble_length;
int race_countdown;
int race_final_ms;
int race_finished;
int race_quit;
int race_level;
int race_total_score;
int race_tries;

/* The contender's speed for this race. */
static float contender_speed(void)
{
    return (float)(5.0 + 0.2 * start_level + 0.1 * race_level);
}

void race_reset_state(const char *text)
{
    race_text = text;
    race_text_start = text;
    race_text_length = (int)strlen(text);
    race_mistakes = 0;
    race_keystrokes = 0;
    typed_count = 0;
    memset(current_word, 0, sizeof current_word);
    memset(typed_chars, 0, sizeof typed_chars);
    player_runner.stumble_ticks = 0;
    contender_runner.stumble_ticks = 0;
    player_runner.x = contender_runner.x = -300.0f;
    player_runner.y = 325.0f;
    contender_runner.y = 255.0f;
    player_runner.frame_counter = contender_runner.frame_counter = 0;
    player_runner.frame = contender_runner.frame = 2;
}

void race_set_speeds(void)
{
    player_runner.speed = 4.0f;
    player_runner.accel = (float)(1.0 - 0.05 * start_level);
    player_runner.max_speed = (float)(8.0 - 0.1 * start_level);
    player_runner.decay = 0.99f;
    contender_runner.speed = contender_speed();
    stumble_length = start_level + 5;
}

static int is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void race_next_word(void)
{
    while (is_space(*race_text)) {
        race_text++;
    }
    int n = 0;
    memset(current_word, 0, sizeof current_word);
    while (*race_text != '\0') {
        char c = *race_text++;
        if (c == ' ' || c == '\n') {
            break;
        }
        /* Tabs and carriage returns inside a word are dropped; a word
           longer than the buffer is cut, the rest of it skipped. */
        if (c != '\t' && c != '\r' && n < RACE_WORD_SIZE - 1) {
            current_word[n++] = c;
        }
    }
}

int race_words_frame(void)
{
    if (word_pause > 0) {
        word_pause--;
    }
    /* A word is complete only while it is being typed: the empty last word
       of a text ending in white space would otherwise start its pause
       again every frame and the race would never end. */
    if (word_pause == 0 && (int)strlen(current_word) == typed_count) {
        word_pause = 8;
        typed_count = 0;
    } else if (word_pause == 1) {
        memset(current_word, 0, sizeof current_word);
        memset(typed_chars, 0, sizeof typed_chars);
        if (*race_text == '\0') {
            return 1;
        }
        race_next_word();
        /* Keys typed while the word blinked are thrown away: the child
           looks at the new word before typing it. */
        clear_keybuf();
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

void race_key_correct(int c)
{
    player_runner.speed += player_runner.accel;
    if (player_runner.speed > player_runner.max_speed) {
        player_runner.speed = player_runner.max_speed;
    }
    typed_chars[typed_count] = (char)c;
    typed_count++;
}

void race_key_mistake(int c)
{
    race_play_sound(RACE_SND_MISTAKE);
    race_mistakes++;
    typed_chars[typed_count] = c == 0 ? '?' : (char)c;
    typed_count++;
    player_runner.stumble_ticks += stumble_length;
}

void race_judge_key(int c)
{
    if (dead_key_pending) {
        dead_key_pending = 0;
        c = accented(c);
    }
    if (c != 27) {
        race_keystrokes++;
    }
    /* A Spanish keyboard read through the US key map. */
    if (c == ';') {
        c = 0xF1;
    } else if (c == ':') {
        c = 0xD1;
    } else if (c == '-') {
        c = '\'';
    } else if (c == '[' || c == '\'') {
        dead_key_pending = 1;
    }
    if (c == (unsigned char)current_word[typed_count]) {
        race_key_correct(c);
    } else if (c == 27) {
        race_leave_dialog();
    } else if (!dead_key_pending) {
        race_key_mistake(c);
    }
}

void race_keyboard_frame(void)
{
    int stumbling = player_runner.stumble_ticks > 0;
    if (!keypressed()) {
        if (stumbling) {
            player_runner.speed = 3.5f;
        } else if (word_pause == 0) {
            player_runner.speed *= player_runner.decay;
        }
        return;
    }
    if (stumbling) {
        player_runner.speed = 3.5f;
        return;
    }
    if (word_pause != 0) {
        return;
    }
    if (!key[KEY_ESC]) {
        race_play_sound(RACE_SND_CLICK);
    }
    /* One key a frame; keys typed in the same frame stay in the buffer, in
       order, and are judged in the next frames, so that a fast typist's
       rollover is never lost. */
    int c = readkey() & 0xFF;
    race_judge_key(c);
}

void race_update_runners(void)
{
    runner *p = &player_runner;
    runner *c = &contender_runner;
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
    if (p->x > 400 && !race_finished) {
        c->x -= p->x - 400;
        p->x = 400;
    }
    race_animate_runner(p);
    if (p->stumble_ticks > 0) {
        p->stumble_ticks--;
    }
    c->frame_counter++;
    race_animate_runner(c);
}

int race_progress_marker(void)
{
    if (race_text_length <= 0) {
        return 0;
    }
    unsigned left = (unsigned)(race_text_length - (race_text - race_text_start));
    return 2 * (100 - (int)((left * 100u) / (unsigned)race_text_length));
}

void race_store_progress(void)
{
    user_record *user = &user_table[current_user];
    user->race_progress = (race_tries & 15) | (race_level & 15) << 4 | (start_level & 15) << 8;
    user->race_score = race_total_score;
    user->seconds_played += get_game_clock() / 1000;
    user->keys_typed += race_keystrokes;
}

void race_leave_dialog(void)
{
    pause_game_clock();
    race_quit = confirm_quit();
    if (race_quit) {
        race_store_progress();
    }
    resume_game_clock();
}

int race_outside_quit(void)
{
    if (race_quit) {
        return 1;
    }
    if (shell_close_requested()) {
        /* The window's close button: asked like Escape; on yes the game
           ends once the championship has returned. */
        shell_take_close_request();
        race_leave_dialog();
        if (race_quit) {
            shell_request_quit();
        }
    } else if (shell_quit_requested()) {
        /* A logout or Ctrl+C: nobody to ask, so keep what was raced. */
        race_store_progress();
        race_quit = 1;
    }
    return race_quit;
}

int race_decide(int *bonus)
{
    *bonus = (race_mistakes == 0 ? 1 : 0) + (contender_runner.x <= 0 ? 2 : 0);
    return player_runner.x >= contender_runner.x;
}
