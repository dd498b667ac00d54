/* options_logic.cpp -- the options screen's state machine: the settings
   rows and sliders, the user list with its select, add and remove flows
   behind each user's own password, and the panels. */
#include "options/options_logic.h"

#include "options/stats.h"
#include "records/history.h"
#include "records/lessons.h"
#include "records/user_db.h"
#include "screens/notices.h"
#include "shell/shared.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>

// Each layer starts at LAYER_START and moves LAYER_SPEED pixels per call of options_move_layers.
static const float LAYER_START[3] = {-64.0f, -75.0f, -91.0f};
static const float LAYER_SPEED[3] = {1.0f, 2.0f, 4.0f};
// options_move_layers tests for exact equality with LAYER_END, so each span has to be a whole
// number of steps: 136 - (-64) = 200 steps of 1, 125 - (-75) = 100 steps of 2, and 109 - (-91) =
// 50 steps of 4.
static const float LAYER_END[3] = {136.0f, 125.0f, 109.0f};
// The spans from restart to end are 197, 198 and 196. These are again multiples of 1, 2 and 4, so
// the end is still hit exactly after a restart.
static const float LAYER_RESTART[3] = {-61.0f, -73.0f, -87.0f};

// Zeroes the whole state and then sets only what differs from zero. Flag 1 opens the user list: on
// its first user, or on the header's "New" when there are none. Flag 0 opens the settings on the
// language row. Volumes of 0..1 become slider levels of 0..255; for example, 0.5 gives 127.5.
void options_init(options_state *o, int flag, float music_volume, float effects_volume, int language,
                  const char *current_name)
{
    memset(o, 0, sizeof *o);
    o->language = language;
    if (current_name != nullptr) {
        // snprintf truncates a longer name to the field and keeps it terminated.
        snprintf(o->current_name, sizeof o->current_name, "%s", current_name);
    }
    o->flag = flag;
    o->state = flag ? OPTIONS_USERS : OPTIONS_LIST;
    if (flag && user_count == 0) {
        o->row = -1;
        o->column = 1; /* "New" */
    } else if (flag) {
        o->row = 0;
    } else {
        o->row = ROW_LANGUAGE;
        // Column 0 is Spanish and column 1 English, so any nonzero language lights English.
        o->column = o->language != 0; /* the language in use is the one lit */
    }
    o->music_level = 255.0f * music_volume;
    o->effects_level = 255.0f * effects_volume;
    o->step = 1.0f;
    for (int i = 0; i < 3; i++) {
        o->offsets[i] = LAYER_START[i];
    }
    o->fade_in_pending = 1;
}

// The user is looked up by name on every call, so the index follows changes to user_table. An
// empty name gives -1 without a lookup.
int options_current_index(const options_state *o)
{
    return o->current_name[0] != '\0' ? records_find_user(user_table, user_count, o->current_name) : -1;
}

/* The notice for a refused change of the user list. */
static int notice_of(int result, int notice_not_written)
{
    if (result == RECORDS_NAME_TAKEN) {
        return NOTICE_NAME_TAKEN;
    }
    if (result == RECORDS_BUSY) {
        return NOTICE_BUSY;
    }
    return notice_not_written;
}

/* The user list opens on the first user, or on the header when there is
   nobody to highlight. */
static int list_home_row(void)
{
    return user_count > 0 ? 0 : -1;
}

// Clears the entry and any pending dead accent, so an accent key pressed earlier does not change
// the prompt's first letter.
static void open_prompt(options_state *o, int state)
{
    o->state = state;
    o->entry[0] = '\0';
    o->accent_pending = 0;
}

// Leaves column and remove_mode as they are. check_password sets column afterwards, and
// options_tick calls this when the wrong-password message ends.
static void back_to_list(options_state *o)
{
    o->state = OPTIONS_USERS;
    o->row = list_home_row();
    o->entry[0] = '\0';
    o->purpose = PURPOSE_NONE;
}

/* ---- State 0: the settings ---- */

/* The statistics view opens on its first page, with the current user's
   history read. */
static void open_statistics(options_state *o)
{
    // The history is read once on opening. With no current user, an empty summary is used, and
    // keys_statistics then refuses to turn the page.
    o->state = OPTIONS_STATS;
    o->stats_page = STATS_PAGE_TOTALS;
    int current = options_current_index(o);
    if (current >= 0) {
        records_history_summary(user_table[current].name, &o->history);
    } else {
        history_summary_init(&o->history);
    }
}

/* Right and Left turn the statistics' pages; any other key goes back. */
static int keys_statistics(options_state *o, const options_key *k)
{
    // Right shows the progress page and Left the totals. A key that names the page already shown,
    // or any turn with no current user, gives 0 and no sound.
    if (k->scancode == KEY_RIGHT || k->scancode == KEY_LEFT) {
        int page = k->scancode == KEY_RIGHT ? STATS_PAGE_PROGRESS : STATS_PAGE_TOTALS;
        if (options_current_index(o) < 0 || page == o->stats_page) {
            return 0;
        }
        o->stats_page = page;
        return OPTIONS_SOUND_MOVE;
    }
    o->state = OPTIONS_LIST;
    return OPTIONS_SOUND_SELECT;
}

// A new row starts on its first choice, and a slider on it starts again with single-pixel steps.
static int after_row_move(options_state *o)
{
    o->step = 1.0f;
    o->column = 0;
    return OPTIONS_SOUND_MOVE;
}

/* Moves the highlighted slider by the step (whole pixels) toward 0
   (dir < 0) or 255; the step grows while the key is held. */
static int slide(options_state *o, int dir)
{
    // Only called on the music or effects row; any other row would move the effects level.
    float *level = o->row == ROW_MUSIC ? &o->music_level : &o->effects_level;
    int flags = 0;
    // step grows by 0.1 a call up to 5 and is truncated here. Held moves therefore go from 1 pixel
    // to 2 after roughly ten calls, and reach 5 at most. The level is clamped to 0..255, and
    // OPTIONS_APPLY_VOLUMES is returned only when it changed.
    int amount = (int)o->step;
    if (dir < 0 && *level > 0.0f) {
        *level = *level - amount < 0.0f ? 0.0f : *level - amount;
        flags = OPTIONS_APPLY_VOLUMES;
    } else if (dir > 0 && *level < 255.0f) {
        *level = *level + amount > 255.0f ? 255.0f : *level + amount;
        flags = OPTIONS_APPLY_VOLUMES;
    }
    if (o->step < 5.0f) {
        o->step = o->step + 0.1f > 5.0f ? 5.0f : o->step + 0.1f;
    }
    return flags;
}

// Acts on the lit row and column. Music and effects rows only give the select sound here. Credits
// are run by the caller on OPTIONS_RUN_CREDITS, and Return sets leaving for the caller to end the
// screen.
static int enter_settings(options_state *o)
{
    switch (o->row) {
    case ROW_USERS:
        if (o->column == 0) {
            o->state = OPTIONS_USERS;
            o->row = list_home_row();
            // With no users, the list opens on the header's "New", since there is no name to
            // highlight.
            o->column = user_count > 0 ? 0 : 1;
        } else {
            open_statistics(o);
        }
        return OPTIONS_SOUND_SELECT;
    case ROW_LANGUAGE:
        o->language = o->column;
        records_set_language(o->language);
        return OPTIONS_SOUND_SELECT | OPTIONS_LANGUAGE;
    case ROW_RECORDS:
        o->state = o->column == 0 ? OPTIONS_RACES : OPTIONS_KITCHEN;
        return OPTIONS_SOUND_SELECT;
    case ROW_CREDITS:
        return OPTIONS_SOUND_SELECT | OPTIONS_RUN_CREDITS;
    case ROW_RETURN:
        o->leaving = 1;
        return OPTIONS_SOUND_SELECT;
    default:
        return OPTIONS_SOUND_SELECT;
    }
}

// Esc jumps to Return and leaves at once, while Backspace only moves the cursor to Return.
static int keys_settings(options_state *o, const options_key *k, int sound_off)
{
    if (!k->left_or_right_held) {
        o->step = 1.0f;
    }
    int flags = 0;
    int slider = o->row == ROW_MUSIC || o->row == ROW_EFFECTS;
    switch (k->scancode) {
    case KEY_ESC:
        o->row = ROW_RETURN;
        o->leaving = 1;
        return OPTIONS_SOUND_SELECT;
    case KEY_BACKSPACE:
        o->row = ROW_RETURN;
        return 0;
    case KEY_UP:
        // Rows run from Users (0) to Return. With sound off, the slider rows are skipped: Up from
        // Language (3) passes Effects and lands on Users, and Down from Users lands on Language.
        if (o->row <= 0) {
            return 0;
        }
        o->row--;
        if (sound_off && (o->row == ROW_MUSIC || o->row == ROW_EFFECTS)) {
            o->row = ROW_USERS;
        }
        return after_row_move(o);
    case KEY_DOWN:
        if (o->row >= ROW_RETURN) {
            return 0;
        }
        o->row++;
        if (sound_off && (o->row == ROW_MUSIC || o->row == ROW_EFFECTS)) {
            o->row = ROW_LANGUAGE;
        }
        return after_row_move(o);
    case KEY_LEFT:
        // Left and Right move the column between 0 and 1 on every row; on a slider row they also
        // slide, even when the column cannot move.
        if (o->column > 0) {
            o->column--;
            flags |= OPTIONS_SOUND_MOVE;
        }
        return slider ? flags | slide(o, -1) : flags;
    case KEY_RIGHT:
        if (o->column < 1) {
            o->column++;
            flags |= OPTIONS_SOUND_MOVE;
        }
        return slider ? flags | slide(o, 1) : flags;
    case KEY_ENTER:
    case KEY_ENTER_PAD:
        return enter_settings(o);
    default:
        return 0;
    }
}

/* ---- State 1: the user list ---- */

static int leave_list(options_state *o)
{
    // Leaves only from options (flag 0). With flag 1, the list stays until a user is chosen or
    // created, though the select sound still plays.
    if (!o->flag) {
        o->state = OPTIONS_LIST;
        o->row = ROW_USERS;
        o->column = 0;
        o->remove_mode = 0;
    }
    return OPTIONS_SOUND_SELECT;
}

// Row -1 is the header and 0..user_count-1 are users. Up may reach the header, Down stops at the
// last user, and moving between rows resets the column.
static int keys_users(options_state *o, const options_key *k)
{
    switch (k->scancode) {
    case KEY_ESC:
    case KEY_BACKSPACE:
        return leave_list(o);
    case KEY_UP:
        if (o->row >= 0) {
            o->row--;
            o->column = 0;
            return OPTIONS_SOUND_MOVE;
        }
        return 0;
    case KEY_DOWN:
        if (o->row < user_count - 1) {
            o->row++;
            o->column = 0;
            return OPTIONS_SOUND_MOVE;
        }
        return 0;
    // The column stays within 0..2, but the move sound plays even at a limit.
    case KEY_LEFT:
        if (o->column > 0) {
            o->column--;
        }
        return OPTIONS_SOUND_MOVE;
    case KEY_RIGHT:
        if (o->column < 2) {
            o->column++;
        }
        return OPTIONS_SOUND_MOVE;
    case KEY_ENTER:
    case KEY_ENTER_PAD:
        break;
    default:
        return 0;
    }
    // Enter on a user opens its password prompt. Its purpose is remove or select, depending on
    // whether Remove was chosen first, and remove mode ends there.
    if (o->row >= 0) {
        if (o->row < user_count) {
            open_prompt(o, OPTIONS_CHECK_PASS);
            o->purpose = o->remove_mode ? PURPOSE_REMOVE : PURPOSE_SELECT;
            o->remove_mode = 0;
        }
        return OPTIONS_SOUND_SELECT;
    }
    /* Return and New end a remove that was started and not finished. */
    o->remove_mode = 0;
    if (o->column == 0) {
        return leave_list(o);
    }
    // New is offered only below USER_MAX_COUNT. Remove needs a user and starts the red choice on
    // the first one.
    if (o->column == 1 && user_count < USER_MAX_COUNT) {
        open_prompt(o, OPTIONS_NAME);
    } else if (o->column == 2 && user_count > 0) {
        o->remove_mode = 1;
        o->row = 0;
    }
    return OPTIONS_SOUND_SELECT;
}

/* ---- States 5 to 7: the prompts ---- */

static int finish_new_user(options_state *o)
{
    // The user is added only when records_set_password accepts the entry. When the save succeeds,
    // the new name becomes the current user. The record, with its password, and the entry are
    // zeroed whatever the outcome.
    int flags = 0;
    if (records_set_password(&o->new_record, o->entry) == 0) {
        int r = records_add_user(&o->new_record);
        if (r == RECORDS_SAVED) {
            memcpy(o->current_name, o->new_record.name, sizeof o->current_name);
        } else {
            o->notice = notice_of(r, NOTICE_ADD_FAILED);
            flags = OPTIONS_NOTICE;
        }
    }
    memset(&o->new_record, 0, sizeof o->new_record);
    o->entry[0] = '\0';
    // A refused save goes back to the list with its notice.
    if (flags != 0) {
        back_to_list(o);
        return flags;
    }
    // With flag 1, the screen ends once the current name is found in the table. Otherwise flag 1
    // goes back to the list, and flag 0 returns to the settings on the Users row.
    if (o->flag && options_current_index(o) >= 0) {
        o->leaving = 1;
    } else if (o->flag) {
        back_to_list(o);
    } else {
        o->state = OPTIONS_LIST;
        o->row = ROW_USERS;
    }
    return 0;
}

static int check_password(options_state *o)
{
    // o->row is the chosen user's index, as it was when the prompt opened. The purpose is used up
    // here whatever the result.
    int index = o->row;
    int purpose = o->purpose;
    o->purpose = PURPOSE_NONE;
    // An index out of range is treated as a wrong password: the message shows for
    // WRONG_PASSWORD_FRAMES ticks, and options_tick then calls back_to_list.
    if (index < 0 || index >= user_count) {
        o->wrong_countdown = WRONG_PASSWORD_FRAMES;
        return 0;
    }
    /* Checking may save (an old plain password is hashed), and a save may
       bring other games' changes: the user is known by name from here. */
    char name[USER_NAME_SIZE];
    memcpy(name, user_table[index].name, sizeof name);
    if (!records_check_password(index, o->entry)) {
        o->wrong_countdown = WRONG_PASSWORD_FRAMES;
        return 0;
    }
    o->entry[0] = '\0';
    if (purpose == PURPOSE_SELECT) {
        memcpy(o->current_name, name, sizeof o->current_name);
        if (o->flag) {
            o->leaving = 1;
        } else {
            o->state = OPTIONS_LIST;
            o->row = ROW_USERS;
        }
        return 0;
    }
    // For a removal, the history and lessons go only after records_remove_user reports a save. A
    // current user who was removed is cleared.
    int flags = 0;
    if (purpose == PURPOSE_REMOVE) {
        int r = records_remove_user(name);
        if (r == RECORDS_SAVED) {
            /* The history goes once the user is gone from the saved table
               too, never before. */
            records_history_remove(name);
            records_lessons_remove_user(name);
            if (strcmp(o->current_name, name) == 0) {
                o->current_name[0] = '\0';
            }
        } else {
            o->notice = notice_of(r, NOTICE_REMOVE_FAILED);
            flags = OPTIONS_NOTICE;
        }
    }
    // The list reopens with the header's column on "New".
    back_to_list(o);
    o->column = 1;
    return flags;
}

/* A name of spaces alone would show as nobody in the list. */
static int blank(const char *text)
{
    // strspn skips the leading spaces. The name is blank when that reaches the terminator, so "  "
    // is blank and " a" is not.
    return text[strspn(text, " ")] == '\0';
}

// Esc closes the prompt without change. Enter on an empty entry, or on a blank name, only plays
// the sound. Every other key, Backspace included, goes to entry_type with the translated
// character.
static int keys_prompt(options_state *o, const options_key *k, int c)
{
    switch (k->scancode) {
    case KEY_ESC:
        back_to_list(o);
        return OPTIONS_SOUND_SELECT;
    case KEY_ENTER:
    case KEY_ENTER_PAD:
        if (o->entry[0] == '\0' || (o->state == OPTIONS_NAME && blank(o->entry))) {
            return OPTIONS_SOUND_SELECT;
        }
        // A taken name keeps the prompt open with its text, so it can be corrected.
        if (o->state == OPTIONS_NAME && records_find_user(user_table, user_count, o->entry) >= 0) {
            /* Names are how the game knows who plays: one of each. */
            o->notice = NOTICE_NAME_TAKEN;
            return OPTIONS_SOUND_SELECT | OPTIONS_NOTICE;
        }
        if (o->state == OPTIONS_NAME) {
            // The new record gets the name, the tag "UNO" and level 1 in both modes; the password
            // prompt then completes it in finish_new_user.
            memset(&o->new_record, 0, sizeof o->new_record);
            strcpy(o->new_record.name, o->entry);
            strcpy(o->new_record.tag, "UNO");
            o->new_record.race_max_level = 1;
            o->new_record.kitchen_max_level = 1;
            open_prompt(o, OPTIONS_NEW_PASS);
        } else if (o->state == OPTIONS_NEW_PASS) {
            return OPTIONS_SOUND_SELECT | finish_new_user(o);
        } else {
            return OPTIONS_SOUND_SELECT | check_password(o);
        }
        return OPTIONS_SOUND_SELECT;
    default:
        entry_type(o->entry, c, k->scancode == KEY_BACKSPACE, o->accent_pending);
        return 0;
    }
}

// Dispatches on the state and returns sound and action flags for the caller.
int options_handle_key(options_state *o, const options_key *k, int sound_off)
{
    if (o->wrong_countdown > 0) {
        return 0; /* the message shows and the prompt is closing: keys wait */
    }
    // Every key goes through translate_key, whatever the state, so a dead-accent key pressed
    // outside a prompt also sets accent_pending; open_prompt clears it again.
    int c = translate_key(k->ascii & 0xFF, &o->accent_pending);
    switch (o->state) {
    case OPTIONS_LIST:
        return keys_settings(o, k, sound_off);
    case OPTIONS_USERS:
        return keys_users(o, k);
    case OPTIONS_STATS:
        return keys_statistics(o, k);
    case OPTIONS_RACES:
    // Either records panel closes on any key and returns to the settings.
    case OPTIONS_KITCHEN:
        o->state = OPTIONS_LIST;
        return OPTIONS_SOUND_SELECT;
    default:
        return keys_prompt(o, k, c);
    }
}

// Gives the caller a key to repeat while exactly one arrow is held on a slider row. A fresh press,
// both or neither arrow, or any other row resets the count. After SLIDER_REPEAT_DELAY held frames,
// it returns KEY_LEFT or KEY_RIGHT on every frame, and 0 otherwise.
int options_held_repeat(options_state *o, int left_held, int right_held, int pressed_this_frame)
{
    /* A frame with both keys up ends the hold, so the next tap starts
       with a single step even when it is read while still down. */
    if (!left_held && !right_held) {
        o->step = 1.0f;
    }
    int slider = o->state == OPTIONS_LIST && (o->row == ROW_MUSIC || o->row == ROW_EFFECTS);
    if (!slider || left_held == right_held || pressed_this_frame) {
        o->held_frames = 0;
        return 0;
    }
    if (++o->held_frames < SLIDER_REPEAT_DELAY) {
        return 0;
    }
    return left_held ? KEY_LEFT : KEY_RIGHT;
}

void options_tick(options_state *o)
{
    // The wrong-password message closes the prompt when its countdown reaches zero; keys are
    // ignored until then.
    if (o->wrong_countdown > 0 && --o->wrong_countdown == 0) {
        back_to_list(o);
    }
    // frame wraps at OPTIONS_WAVE_STEPS, which keeps the odd decoration rows' wave index in range.
    o->frame = (o->frame + 1) % OPTIONS_WAVE_STEPS;
}

void options_move_layers(options_state *o)
{
    for (int i = 0; i < 3; i++) {
        o->offsets[i] += LAYER_SPEED[i];
        if (o->offsets[i] == LAYER_END[i]) {
            o->offsets[i] = LAYER_RESTART[i];
        }
    }
}

// Each step is 4.5 degrees of the sine table: i = 20 gives 90, and i = 79 gives 355.5, truncated
// to 355. The % 360 keeps larger indices in the table.
float options_wave(int i)
{
    return sin_table[(int)(i * 4.5f) % 360];
}

// The level is clamped to 0..255. Below 128, green rises by 2 per level with blue at 255; from 128
// on, green is 255 and blue falls by 2. For example, 0 gives (0, 0, 255), 127 gives (0, 254, 255),
// 128 gives (0, 255, 254) and 255 gives (0, 255, 0).
void options_ramp_colour(int level, int *r, int *g, int *b)
{
    level = level < 0 ? 0 : (level > 255 ? 255 : level);
    *r = 0;
    if (level < 128) {
        *g = 2 * level;
        *b = 255;
    } else {
        *g = 255;
        *b = 254 - 2 * (level - 128);
    }
}

// Truncates toward zero: 255 gives 100, 127.5 gives 50, and 2 gives 0.
int options_percent(float level)
{
    return (int)(level * 100.0f / 255.0f);
}
