/* results.cpp -- the statistics and score panels after a level: lines
   appear one by one with a tick over the darkened game screen. */
#include "screens/results.h"
#include "screens/results_layout.h"

#include "screens/overlay.h"
#include "screens/resources.h"
#include "screens/scoring.h"
#include "shell/bilingual.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

#include <cstdio>

// Waited once after the panel opens, and again before it closes, unless the perfect flash takes
// that second place.
#define PANEL_OPEN_MS 1500

/* Pauses after a line: short once the player has pressed a key. */
#define LABEL_PAUSE_MS 500
// Used instead of the full pauses while a key is pending, so a player who presses a key sees the
// lines go by quickly.
#define LABEL_PAUSE_HURRIED_MS 50
#define VALUE_PAUSE_MS 1000
#define VALUE_PAUSE_HURRIED_MS 100

// 15 flashes of 110 ms last about 1.65 s. Odd counts are red, so the flash starts and ends in red.
#define PERFECT_FLASHES 15
#define PERFECT_FLASH_MS 110

/* Every word of the two panels. */
static const struct results_words {
    bilingual time = {"Effective Time:", "Tiempo efectivo:"};
    bilingual accuracy = {"Accuracy:", "Aciertos:"};
    bilingual correct_keys = {"Correct Keys:", "Teclas correctas:"};
    bilingual keys_per_minute = {"Keys per minute:", "Teclas por minuto:"};
    bilingual perfect = {"Perfect!", "\241Perfecto!"};
    bilingual score = {"Score:", "Puntaje:"};
    bilingual bonus = {"Bonus:", "Bono:"};
    bilingual total = {"Total:", "Total:"};
} WORDS = {};

/* An open panel: what it draws with and what it covers. */
typedef struct result_panel {
    text_font *font;
    audio_sound *open_sound;
    audio_sound *line_sound;
    BITMAP *saved;
    BITMAP *picture;
    int white;
} result_panel;

enum { ALIGN_LEFT, ALIGN_RIGHT };
enum { LINE_LABEL, LINE_VALUE };

// Copies the whole panel to the screen each time, after the vertical sync.
static void show_panel(BITMAP *picture)
{
    shell_vsync();
    blit(picture, screen, 0, 0, RESULTS_PANEL_X, RESULTS_PANEL_Y, RESULTS_PANEL_W, RESULTS_PANEL_H);
}

// Loads the font and both sounds (a failed load ends the program), plays the opening sound, then
// saves and darkens the area, shows it and waits 1.5 s.
static void open_panel(result_panel *p)
{
    reset_frame_ticks();
    p->font = load_font_object("GEMELLI", FONTS_FILE, 30);
    p->open_sound = load_sound_object("SND_06", SOUNDS_FILE);
    p->line_sound = load_sound_object("SND_10", SOUNDS_FILE);
    p->white = makecol(255, 255, 255);
    sound_play(p->open_sound, SOUND_SLOT_EFFECTS);
    p->saved = overlay_save(RESULTS_PANEL_X, RESULTS_PANEL_Y, RESULTS_PANEL_W, RESULTS_PANEL_H);
    p->picture = overlay_darkened(p->saved, PANEL_DARKNESS);
    show_panel(p->picture);
    wait_ticks(PANEL_OPEN_MS);
}

/* Draws one label or value into the panel, shows it with a tick, then
   pauses; once a key is waiting the pauses shrink. */
static void add_line(result_panel *p, int kind, int align, int x, int y, const char *text)
{
    // A right-aligned text ends at x, so the values line up on their right edge.
    if (align == ALIGN_RIGHT) {
        text_out_right(p->picture, p->font, text, x, y, p->white);
    } else {
        text_out(p->picture, p->font, text, x, y, p->white, text_background);
    }
    sound_play(p->line_sound, SOUND_SLOT_EFFECTS);
    show_panel(p->picture);
    // A label waits 500 ms and a value 1000 ms, and a key can cut either wait short. If a key is
    // already pending, a fixed 50 ms or 100 ms is used instead.
    if (kind == LINE_LABEL) {
        if (input_pending()) {
            wait_ticks(LABEL_PAUSE_HURRIED_MS);
        } else {
            wait_ticks_or_key(LABEL_PAUSE_MS);
        }
    } else {
        if (input_pending()) {
            wait_ticks(VALUE_PAUSE_HURRIED_MS);
        } else {
            wait_ticks_or_key(VALUE_PAUSE_MS);
        }
    }
}

// Undoes open_panel: overlay_restore puts the screen back and frees saved, and the rest is freed
// here.
static void close_panel(result_panel *p)
{
    overlay_restore(p->saved, RESULTS_PANEL_X, RESULTS_PANEL_Y);
    destroy_bitmap(p->picture);
    sound_release(&p->line_sound);
    sound_release(&p->open_sound);
    font_destroy(p->font);
}

/* "Perfect!" flashing red and yellow over the finished panel. */
static void flash_perfect(result_panel *p, int lang)
{
    audio_sound *cheer = load_sound_object("SND_23", SOUNDS_FILE);
    sound_play(cheer, SOUND_SLOT_EFFECTS);
    const char *perfect = in_language(WORDS.perfect, lang);
    int red = makecol(255, 0, 0);
    int yellow = makecol(255, 255, 0);
    // The flashes are drawn on a separate copy, so p->picture never keeps the word. Each flash
    // starts from the clean panel and shows only one colour.
    BITMAP *flash = overlay_bitmap(RESULTS_PANEL_W, RESULTS_PANEL_H);
    for (int count = 1; count <= PERFECT_FLASHES; count++) {
        blit(p->picture, flash, 0, 0, 0, 0, RESULTS_PANEL_W, RESULTS_PANEL_H);
        text_out_centre(flash, p->font, perfect, RESULTS_PERFECT_X, RESULTS_PERFECT_Y, count % 2 == 1 ? red : yellow);
        show_panel(flash);
        wait_ticks(PERFECT_FLASH_MS);
    }
    destroy_bitmap(flash);
    sound_release(&cheer);
}

// Four label-and-value rows, each RESULTS_ROW_STEP below the last, shown in order: time, accuracy,
// correct keys, keys per minute.
void show_level_statistics(int play_ms, int mistakes, int judged_units, int keystrokes, int lang)
{
    result_panel p;
    open_panel(&p);
    // Comes after the 1.5 s opening wait, so keys pressed while the panel opened do not hurry the
    // lines.
    input_discard();
    // Worked out once, then used for both the third row and the keys-per-minute value.
    int correct = results_correct_keys(keystrokes, mistakes);
    char value[64];

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_LABEL_X, RESULTS_ROW_Y, in_language(WORDS.time, lang));
    results_format_time(play_ms, value, sizeof value);
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_VALUE_X, RESULTS_ROW_Y, value);

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_LABEL_X, RESULTS_ROW_Y + RESULTS_ROW_STEP,
             in_language(WORDS.accuracy, lang));
    results_format_accuracy(results_accuracy(mistakes, judged_units), value, sizeof value);
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_VALUE_X, RESULTS_ROW_Y + RESULTS_ROW_STEP, value);

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_LABEL_X, RESULTS_ROW_Y + 2 * RESULTS_ROW_STEP,
             in_language(WORDS.correct_keys, lang));
    snprintf(value, sizeof value, "%d", correct);
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_VALUE_X, RESULTS_ROW_Y + 2 * RESULTS_ROW_STEP, value);

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_LABEL_X, RESULTS_ROW_Y + 3 * RESULTS_ROW_STEP,
             in_language(WORDS.keys_per_minute, lang));
    snprintf(value, sizeof value, "%d", results_keys_per_minute(correct, play_ms));
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_VALUE_X, RESULTS_ROW_Y + 3 * RESULTS_ROW_STEP, value);

    // A level with no mistakes gets the flash in place of the closing pause.
    if (mistakes == 0) {
        flash_perfect(&p, lang);
    } else {
        wait_ticks(PANEL_OPEN_MS);
    }
    close_panel(&p);
}

int show_level_score(int play_ms, int mistakes, int judged_units, int keystrokes, int start_level, int carried_total,
                     int bonus_flags, int game_type, int lang)
{
    // This is aggregate initialisation, so the arguments must keep the order of level_results'
    // fields.
    level_results r = {play_ms, mistakes, judged_units, keystrokes, start_level, carried_total, bonus_flags, game_type};
    result_panel p;
    open_panel(&p);
    // Works out the score, bonus and total together, before any line is shown.
    level_score s = results_score(&r);
    input_discard();
    char value[32];

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_SCORE_LABEL_X, RESULTS_SCORE_Y, in_language(WORDS.score, lang));
    snprintf(value, sizeof value, "%d", s.score);
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_SCORE_VALUE_X, RESULTS_SCORE_Y, value);

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_SCORE_LABEL_X, RESULTS_BONUS_Y, in_language(WORDS.bonus, lang));
    snprintf(value, sizeof value, "%d", s.bonus);
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_SCORE_VALUE_X, RESULTS_BONUS_Y, value);

    add_line(&p, LINE_LABEL, ALIGN_LEFT, RESULTS_SCORE_LABEL_X, RESULTS_TOTAL_Y, in_language(WORDS.total, lang));
    snprintf(value, sizeof value, "%d", s.total);
    add_line(&p, LINE_VALUE, ALIGN_RIGHT, RESULTS_SCORE_VALUE_X, RESULTS_TOTAL_Y, value);

    wait_ticks(PANEL_OPEN_MS);
    close_panel(&p);
    // The caller receives the total that was shown on the panel.
    return s.total;
}
