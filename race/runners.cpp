/* runners.cpp -- the twelve characters, the two runners, loading the
   player and the contender, the running animation and the dialog lines. */
#include "race/race.h"
#include "race/race_layout.h"

#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

/* Names and countries are Latin-1, as the fonts and the data texts are.
   France is "Francia" in Spanish: no accent on the i. */
const race_character_info race_roster[RACE_CHARACTERS] = {
    {4, "ALIEN", "[Alienin]", {{"Outer", "Espacio"}, {"Space", "Exterior"}}, 0},
    {0, "PABLO", "[Pablo]", {{"Mexico", "M\xe9xico"}, {"", ""}}, 1},
    {1, "CALVIN", "[Calvin]", {{"U.S.A.", "Estados"}, {"", "Unidos"}}, 1},
    {2, "GUSTAV", "[Gustav]", {{"Russia", "Rusia"}, {"", ""}}, 0},
    {3, "NINO", "[Ni\xf1o Azul]", {{"Mexico", "M\xe9xico"}, {"", ""}}, 1},
    {11, "MONIQUE", "[Monique]", {{"France", "Francia"}, {"", ""}}, 0},
    {5, "BONI", "[Bonifacio]", {{"?", "\xbf?"}, {"", ""}}, 1},
    {6, "ERIC", "[Eric]", {{"Germany", "Alemania"}, {"", ""}}, 0},
    {7, "SOFIA", "[Sof\355a]", {{"Italy", "Italia"}, {"", ""}}, 0},
    {8, "HADJI", "[Hadji]", {{"India", "India"}, {"", ""}}, 1},
    {9, "KAFHU", "[Khaf\372]", {{"Senegal", "Senegal"}, {"", ""}}, 0},
    {10, "NESSY", "[Nessy]", {{"U.K.", "Escocia"}, {"", ""}}, 0},
};

// The number is pasted as text: RUNNER_ROW(11) gives "CORREDOR_110".."CORREDOR_114". The names
// follow the object number, not the roster index.
#define RUNNER_ROW(n)                                                                                                  \
    {                                                                                                                  \
        "CORREDOR_" #n "0", "CORREDOR_" #n "1", "CORREDOR_" #n "2", "CORREDOR_" #n "3", "CORREDOR_" #n "4"             \
    }
#define AVATAR_ROW(n)                                                                                                  \
    {                                                                                                                  \
        "AVATAR_" #n "0", "AVATAR_" #n "1", "AVATAR_" #n "2"                                                           \
    }

// Rows are in race_roster's order (numbers 4, 0, 1, ...), so index c names the same character in
// both tables.
const char *const race_runner_names[RACE_CHARACTERS][5] = {
    RUNNER_ROW(4), RUNNER_ROW(0), RUNNER_ROW(1), RUNNER_ROW(2), RUNNER_ROW(3), RUNNER_ROW(11),
    RUNNER_ROW(5), RUNNER_ROW(6), RUNNER_ROW(7), RUNNER_ROW(8), RUNNER_ROW(9), RUNNER_ROW(10),
};
const char *const race_avatar_names[RACE_CHARACTERS][3] = {
    AVATAR_ROW(4), AVATAR_ROW(0), AVATAR_ROW(1), AVATAR_ROW(2), AVATAR_ROW(3), AVATAR_ROW(11),
    AVATAR_ROW(5), AVATAR_ROW(6), AVATAR_ROW(7), AVATAR_ROW(8), AVATAR_ROW(9), AVATAR_ROW(10),
};

runner_pictures player_pictures;
runner_pictures contender_pictures;

text_font *race_word_font;
text_font *race_typed_font;
text_font *race_panel_font;
BITMAP *race_arrow;
int race_arrow_wobble[60];

// The slots are indexed by RACE_SND_*, and the names are listed in the enum's order.
static audio_sound *race_sounds[RACE_SOUNDS];
static const char *const RACE_SOUND_NAMES[RACE_SOUNDS] = {"SND_08", "SND_09", "SND_11", "SND_20", "SND_21", "SND_22"};
// dialog_text owns the loaded dialog text. dialog_cursor walks through it, four lines for each
// level read.
static char *dialog_text;
static const char *dialog_cursor;

// Returns a roster index: character 1 races against 8, and every other character, 8 included,
// races against 4.
int race_contender_of(int character)
{
    return character == 1 ? 8 : 4;
}

int race_sounds_played[RACE_SOUNDS];

void race_play_sound(int which)
{
    race_sounds_played[which]++;
    sound_play(race_sounds[which], SOUND_SLOT_EFFECTS);
}

/* Loads character c's eight pictures into r; 0 when one is missing (what
   did load is released again). */
static int load_pictures(runner_pictures *r, int c)
{
    // After the first missing object, the remaining loads are skipped and those slots are left
    // null, so unload_pictures later releases only what did load. An out-of-range c loads nothing.
    int ok = c >= 0 && c < RACE_CHARACTERS;
    for (int i = 0; i < 5; i++) {
        r->frame_objects[i] = ok ? load_checked_object(RUNNERS_FILE, race_runner_names[c][i]) : nullptr;
        r->frames[i] = r->frame_objects[i] ? (RLE_SPRITE *)r->frame_objects[i]->dat : nullptr;
        ok = ok && r->frame_objects[i];
    }
    for (int i = 0; i < 3; i++) {
        r->avatar_objects[i] = ok ? load_checked_object(RUNNERS_FILE, race_avatar_names[c][i]) : nullptr;
        r->avatars[i] = r->avatar_objects[i] ? (RLE_SPRITE *)r->avatar_objects[i]->dat : nullptr;
        ok = ok && r->avatar_objects[i];
    }
    return ok;
}

// Every slot is nulled whether it was loaded or not, so a second call finds nothing to release.
static void unload_pictures(runner_pictures *r)
{
    for (int i = 0; i < 5; i++) {
        if (r->frame_objects[i]) {
            unload_datafile_object(r->frame_objects[i]);
        }
        r->frame_objects[i] = nullptr;
        r->frames[i] = nullptr;
    }
    for (int i = 0; i < 3; i++) {
        if (r->avatar_objects[i]) {
            unload_datafile_object(r->avatar_objects[i]);
        }
        r->avatar_objects[i] = nullptr;
        r->avatars[i] = nullptr;
    }
}

// The player's character must be set before this call: it picks the pictures and the dialog text.
// A missing picture or a missing arrow ends the game.
void race_load_player(race_state *r)
{
    race_word_font = load_font_object("ZERO_THREES", "datos/mp03.dat", 60);
    race_panel_font = load_font_object("ZERO_THREES", "datos/mp03.dat", 25);
    race_typed_font = load_font_object("CRAYONS", "datos/mp03.dat", 50);

    if (!load_pictures(&player_pictures, r->player_runner.character)) {
        unload_pictures(&player_pictures);
        fatal_error(MSG_RACE_PLAYER);
    }

    DATAFILE *arrow = load_checked_object(RUNNERS_FILE, "FLECHA");
    if (!arrow) {
        fatal_error(MSG_RACE_ARROW);
    }
    BITMAP *picture = (BITMAP *)arrow->dat;
    // The arrow is copied into a bitmap of its own so the datafile object can be unloaded at once;
    // race_arrow lives until race_unload_player.
    race_arrow = create_bitmap(picture->w, picture->h);
    blit(picture, race_arrow, 0, 0, 0, 0, picture->w, picture->h);
    unload_datafile_object(arrow);

    for (int i = 0; i < RACE_SOUNDS; i++) {
        race_sounds_played[i] = 0;
        race_sounds[i] = load_sound_object(RACE_SOUND_NAMES[i], "datos/mp15.dat");
    }

    // With no user, the tries and level set by the caller stay as they are.
    const user_record *user = r->user;
    if (user) {
        race_place place = race_progress_place(user->race_progress);
        r->race_tries = place.tries;
        r->race_level = place.level;
        r->race_total_score = user->race_score;
    }

    // The index (6*i)%360 steps 0, 6, ..., 354, so the 60 entries pass over the table's range
    // once, scaled by RACE_ARROW_WOBBLE and truncated.
    for (int i = 0; i < 60; i++) {
        race_arrow_wobble[i] = (int)(RACE_ARROW_WOBBLE * sin_table[(6 * i) % 360]);
    }

    int length = 0;
    dialog_text = load_text_object(race_roster[r->player_runner.character].text_object,
                                   r->language == 0 ? DIALOGS_SPANISH : DIALOGS_ENGLISH, &length);
    dialog_cursor = dialog_text;
    // Groups are read race_level+1 times, so the last group read belongs to the current level:
    // race_level 2 reads three groups and keeps the third.
    for (int i = 0; i <= r->race_level; i++) {
        race_read_dialog_lines(r);
    }
    if (r->player_runner.character != -1) {
        r->race_quit = 0;
    }
}

void race_unload_player(void)
{
    unload_pictures(&player_pictures);
    if (race_arrow) {
        destroy_bitmap(race_arrow);
        race_arrow = nullptr;
    }
    font_destroy(race_word_font);
    font_destroy(race_panel_font);
    font_destroy(race_typed_font);
    race_word_font = race_panel_font = race_typed_font = nullptr;
    for (int i = 0; i < RACE_SOUNDS; i++) {
        sound_release(&race_sounds[i]);
    }
    free(dialog_text);
    dialog_text = nullptr;
    dialog_cursor = nullptr;
}

void race_load_contender(race_state *r)
{
    // The contender follows from the player's character, so that character must already be set.
    r->contender_runner.character = race_contender_of(r->player_runner.character);
    if (!load_pictures(&contender_pictures, r->contender_runner.character)) {
        unload_pictures(&contender_pictures);
        fatal_error(MSG_RACE_CONTENDER);
    }
}

void race_unload_contender(void)
{
    unload_pictures(&contender_pictures);
}

void race_animate_runner(const race_state *r, runner *who)
{
    // Below the ninth race, counter mod 3 picks pictures 2, 3, 3. On level 8, mod 9 gives 2 for
    // 0..2 and 3 for 3..8. A stumble overrides both with picture 4.
    if (r->race_level < 8) {
        who->frame = who->frame_counter % 3 == 0 ? 2 : 3;
    } else {
        who->frame = who->frame_counter % 9 > 2 ? 3 : 2;
    }
    if (who->stumble_ticks > 0) {
        who->frame = 4;
    }
}

void race_read_dialog_lines(race_state *r)
{
    for (int i = 0; i < 4; i++) {
        // A null cursor gives empty lines. Longer lines are cut at RACE_DIALOG_SIZE-1 characters,
        // with the terminator forced by the next step.
        const char *line = dialog_cursor ? read_text_line(&dialog_cursor) : "";
        strncpy(r->race_dialog[i], line, RACE_DIALOG_SIZE - 1);
        r->race_dialog[i][RACE_DIALOG_SIZE - 1] = 0;
    }
}
