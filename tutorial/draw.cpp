/* draw.cpp -- the tutorial's pictures: the lesson (text card, keyboard with
   the home row marked and the next key lit in its finger's colour, the
   hands, the runner on its track), the result panel and the list of
   lessons. Drawing reads the state and changes nothing in it. */
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_words.h"

#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "text/text.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>

// Fonts are loaded from FONT_FILE by object name and pixel size; runner frames are loaded from
// RUNNER_FILE by the name CORREDOR_ followed by roster number and frame.
static const char FONT_FILE[] = "datos/mp03.dat";
static const char RUNNER_FILE[] = "datos/mp11.dat";

/* Objects of datos/mp18.dat, by position. */
enum {
    // PIC_FINGER0 starts the finger overlays, indexed by a key's finger 0..9, so they occupy
    // positions 3 to 12, just below PIC_KEY.
    PIC_BACKDROP = 0,
    PIC_TRACK = 1,
    PIC_HANDS = 2,
    PIC_FINGER0 = 3,
    PIC_KEY = 13,
    PIC_KEY_BUMP = 14,
    PIC_KEY_WIDE = 15,
    PIC_STAR = 16,
    PIC_STAR_EMPTY = 17,
};

/* The fingers' colours, left little to right little. */
static const int FINGER_RGB[10] = {0xEF476F, 0xFF9F1C, 0xFFD23F, 0x7ED957, 0xD9A066,
                                   0xD9A066, 0x00BBF9, 0x9B5DE5, 0x06D6A0, 0x4FA8E8};
// Marks both a mistyped key and the Caps Lock key while it is on.
static const int WRONG_RGB = 0xFF5A5A;
// A macro, so makecol is called at each use with the colour depth in force at that moment.
#define DARK makecol(0x2B, 0x22, 0x33)

// Owned here: tutorial_load_art fills pics and the font and bitmap statics, and
// tutorial_unload_art frees them. Every draw function below reads them, so drawing must happen
// between those two calls.
static DATAFILE *pics;
static text_font *font_label, *font_label_small, *font_line, *font_note, *font_title, *font_panel;
/* The runner's four jogging pictures at half size (magic pink around). */
static BITMAP *runner_half[4];
/* The stars, small, for the list: won and not yet. */
static BITMAP *star_small[2];

/* The roster's runner numbers in the order the race's selection keeps. */
static const int ROSTER_NUMBER[12] = {4, 0, 1, 2, 3, 11, 5, 6, 7, 8, 9, 10};

// The cast assumes the object at index is a bitmap, so index must be one of the bitmap PIC_
// positions.
static BITMAP *bmp_of(int index)
{
    return (BITMAP *)pics[index].dat;
}

static RLE_SPRITE *rle_of(int index)
{
    return (RLE_SPRITE *)pics[index].dat;
}

// Must run before any tutorial_draw_ function. stretch_sprite needs a BITMAP source, so each RLE
// picture is first drawn onto a mask-cleared bitmap of its own size, then shrunk. The stars become
// 24×24 and the runner frames half size.
void tutorial_load_art(int character)
{
    pics = load_checked_datafile(TUTORIAL_PICTURE_FILE);
    if (!pics) {
        fatal_error(MSG_TUTORIAL_DATA);
    }
    font_label = load_font_object("ZERO_THREES", FONT_FILE, 20);
    font_label_small = load_font_object("ZERO_THREES", FONT_FILE, 15);
    font_line = load_font_object("ZERO_THREES", FONT_FILE, 50);
    font_note = load_font_object("ZERO_THREES", FONT_FILE, 21);
    font_title = load_font_object("THRYOMANES", FONT_FILE, 32);
    font_panel = load_font_object("GEMELLI", FONT_FILE, 24);
    // Index 0 holds the won star and index 1 the empty one; tutorial_draw_list picks between them
    // with the same order.
    for (int i = 0; i < 2; i++) {
        RLE_SPRITE *star = rle_of(i ? PIC_STAR_EMPTY : PIC_STAR);
        BITMAP *whole = create_bitmap(star->w, star->h);
        clear_to_color(whole, bitmap_mask_color(whole));
        draw_rle_sprite(whole, star, 0, 0);
        star_small[i] = create_bitmap(24, 24);
        clear_to_color(star_small[i], bitmap_mask_color(star_small[i]));
        stretch_sprite(star_small[i], whole, 0, 0, 24, 24);
        destroy_bitmap(whole);
    }
    // Any character outside 0..11 falls back to 0, which keeps ROSTER_NUMBER indexing in range.
    if (character < 0 || character >= 12) {
        character = 0;
    }
    for (int i = 0; i < 4; i++) {
        char name[32];
        // For example, character 5 gives ROSTER_NUMBER[5] = 11, so frames CORREDOR_110 to
        // CORREDOR_113 are loaded.
        snprintf(name, sizeof name, "CORREDOR_%d%d", ROSTER_NUMBER[character], i);
        DATAFILE *obj = load_checked_object(RUNNER_FILE, name);
        if (!obj) {
            fatal_load_error(name, RUNNER_FILE);
        }
        // Only the half-size copy is kept: the full-size intermediate bitmap and the loaded object
        // are both freed before the next frame.
        RLE_SPRITE *full = (RLE_SPRITE *)obj->dat;
        BITMAP *whole = create_bitmap(full->w, full->h);
        clear_to_color(whole, bitmap_mask_color(whole));
        draw_rle_sprite(whole, full, 0, 0);
        runner_half[i] = create_bitmap(full->w / 2, full->h / 2);
        clear_to_color(runner_half[i], bitmap_mask_color(runner_half[i]));
        stretch_sprite(runner_half[i], whole, 0, 0, full->w / 2, full->h / 2);
        destroy_bitmap(whole);
        unload_datafile_object(obj);
    }
}

// Each pointer is set to null after it is freed, so a second call frees nothing twice and a later
// load starts from empty slots.
void tutorial_unload_art(void)
{
    for (int i = 0; i < 2; i++) {
        if (star_small[i]) {
            destroy_bitmap(star_small[i]);
        }
        star_small[i] = nullptr;
    }
    for (int i = 0; i < 4; i++) {
        if (runner_half[i]) {
            destroy_bitmap(runner_half[i]);
        }
        runner_half[i] = nullptr;
    }
    // Holds pointers to the static font pointers, so one loop can both destroy each font and clear
    // its variable.
    text_font **fonts[] = {&font_label, &font_label_small, &font_line, &font_note, &font_title, &font_panel};
    for (text_font **f : fonts) {
        if (*f) {
            font_destroy(*f);
        }
        *f = nullptr;
    }
    if (pics) {
        unload_datafile(pics);
    }
    pics = nullptr;
}

/* ---- Keys ---- */

/* Multiplies every pixel but magic pink by rgb (a key's top takes the
   colour, its sides a shade of it, the outline stays dark); strength 0..256
   mixes the colour with white first, for a light tint. */
static void tint(BITMAP *b, int rgb, int strength)
{
    // Mixes the colour toward white by strength/256, then scales each pixel channel by the result.
    // For example, with 0xFF9F1C and strength 90, green becomes 255 − (96·90 >> 8) = 222, and a
    // white pixel takes green 222. At strength 256 the colour is used unchanged.
    int tr = (rgb >> 16) & 0xFF, tg = (rgb >> 8) & 0xFF, tb = rgb & 0xFF;
    tr = 255 - ((255 - tr) * strength >> 8);
    tg = 255 - ((255 - tg) * strength >> 8);
    tb = 255 - ((255 - tb) * strength >> 8);
    int mask = bitmap_mask_color(b);
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            int p = getpixel(b, x, y);
            if (p != mask) {
                putpixel(b, x, y, makecol(getr(p) * tr / 255, getg(p) * tg / 255, getb(p) * tb / 255));
            }
        }
    }
}

/* A key's picture at the 48 px pitch: w x h (h 44, or 92 two rows tall). */
static BITMAP *key_picture(int w, int h, int bump)
{
    // The picture is always built 44 px high and stretched afterwards if needed. Width 44 uses the
    // single-key picture, or its bump variant. Other widths use the wide picture: columns 0–23 on
    // the left, column 30 repeated across the middle, and columns 48–71 on the right. For example,
    // w = 92 repeats column 30 over x = 24..67.
    BITMAP *b = create_bitmap(w, 44);
    clear_to_color(b, bitmap_mask_color(b));
    if (w == 44) {
        blit(bmp_of(bump ? PIC_KEY_BUMP : PIC_KEY), b, 0, 0, 0, 0, 44, 44);
    } else {
        BITMAP *wide = bmp_of(PIC_KEY_WIDE);
        blit(wide, b, 0, 0, 0, 0, 24, 44);
        for (int x = 24; x < w - 24; x++) {
            blit(wide, b, 30, 0, x, 0, 1, 44);
        }
        blit(wide, b, 48, 0, w - 24, 0, 24, 44);
    }
    // A two-row key stretches the whole 44-high picture, ends included. The caller must destroy
    // the bitmap this returns.
    if (h == 44) {
        return b;
    }
    BITMAP *tall = create_bitmap(w, h);
    clear_to_color(tall, bitmap_mask_color(tall));
    stretch_sprite(tall, b, 0, 0, w, h);
    destroy_bitmap(b);
    return tall;
}

/* Where the keyboard is drawn: 48 px keys alone, 36 px with the keypad. */
typedef struct key_place {
    // pitch is the pixel size of one key unit and one row; x0 and y0 give the keyboard's top-left
    // corner on screen.
    int pitch, x0, y0;
} key_place;

static key_place place_of(int keypad)
{
    return keypad ? key_place{36, 44, 124} : key_place{48, 40, 106};
}

// x4 and w4 are measured in quarter keys. The pitch/12 gap separates neighbouring keys. At pitch
// 48 a four-quarter key is 48 − 4 = 44 px, the native picture size; at pitch 36 it is 36 − 3 = 33
// px.
static void key_rect(const key_place *p, const tutorial_key *k, int *x, int *y, int *w, int *h)
{
    int gap = p->pitch / 12;
    *x = p->x0 + k->x4 * p->pitch / 4;
    *y = p->y0 + k->row * p->pitch;
    *w = k->w4 * p->pitch / 4 - gap;
    *h = (k->tall ? 2 * p->pitch : p->pitch) - gap;
}

/* Draws key k; colour -1 plain, else its top takes rgb (strength 0..256). */
static void draw_key(BITMAP *bmp, const key_place *p, const tutorial_key *k, int rgb, int strength, int language)
{
    int x, y, w, h;
    key_rect(p, k, &x, &y, &w, &h);
    // Converts the on-screen width back to the 48-pitch scale the pictures are drawn at. For
    // example, 33 px at pitch 36 gives 44.
    int w48 = w * 48 / p->pitch;
    // Forces every one-unit key, tall ones included, onto the single-key picture path that
    // key_picture chooses only when the width is exactly 44.
    if (k->w4 == 4) {
        w48 = 44;
    }
    BITMAP *key = key_picture(w48, k->tall ? 92 : 44, k->home == 2);
    if (rgb >= 0) {
        tint(key, rgb, strength);
    }
    // At pitch 48 the picture already has the key's size; the keypad layout shrinks it to w×h.
    if (p->pitch == 48) {
        draw_sprite(bmp, key, x, y);
    } else {
        stretch_sprite(bmp, key, x, y, w, h);
    }
    destroy_bitmap(key);
    const char *label = tutorial_key_label(k, language);
    if (*label) {
        // Named keys such as Shift, and every key on the smaller keypad layout, use the small
        // font.
        text_font *f = (strlen(label) > 1 || p->pitch < 48) ? font_label_small : font_label;
        // Tall keys centre the label; other keys place it at 19/44 of their height, a little above
        // the middle.
        int cy = y + (k->tall ? h / 2 : 19 * h / 44) - font_height(f) / 2;
        text_out_centre(bmp, f, label, x + w / 2, cy, DARK);
    }
}

/* The keys lit for the character wanted now, with their fingers. */
static int lit_keys(const lesson_state *s, int out[3])
{
    // Zero means nothing is wanted, so no key is lit. Otherwise up to three keys come back in the
    // order tutorial_keys_for gives: accent key, then Shift, then the character key.
    int c = lesson_wanted(s);
    if (c == 0) {
        return 0;
    }
    int n = tutorial_keys_for(s->layout, tutorial_keypad_mode(s->lesson), c, out);
    const tutorial_key *keys;
    tutorial_layout_keys(s->layout, tutorial_keypad_mode(s->lesson), &keys);
    // Dropping out[0] keeps the rest in order. For example, [accent, Shift, A] for a capital
    // accented A becomes [Shift, A].
    if (n > 1 && s->dead_pending && keys[out[0]].kind == KEY_KIND_DEAD) {
        /* The accent key is down already: only what follows. */
        memmove(out, out + 1, (size_t)(n - 1) * sizeof out[0]);
        n--;
    }
    return n;
}

static void draw_keyboard(BITMAP *bmp, const lesson_state *s, int language, const int *lit, int n_lit)
{
    int keypad = tutorial_keypad_mode(s->lesson);
    key_place p = place_of(keypad);
    const tutorial_key *keys;
    int count = tutorial_layout_keys(s->layout, keypad, &keys);
    for (int i = 0; i < count; i++) {
        const tutorial_key *k = &keys[i];
        // Later rules override earlier ones: finger colour for a lit key, then a wrong press, then
        // Caps Lock on. The light home-row tint at strength 90 applies only when none of these set
        // a colour.
        int rgb = -1, strength = 256;
        for (int j = 0; j < n_lit; j++) {
            if (lit[j] == i) {
                rgb = FINGER_RGB[k->finger];
            }
        }
        if (s->wrong_frames > 0 && s->wrong_pressed == i) {
            rgb = WRONG_RGB;
        }
        if (k->kind == KEY_KIND_CAPS && s->caps_lock) {
            rgb = WRONG_RGB; /* on, and every letter comes out a capital */
        }
        if (rgb < 0 && k->home > 0) {
            rgb = FINGER_RGB[k->finger]; /* the home row, lightly */
            strength = 90;
        }
        draw_key(bmp, &p, k, rgb, strength, language);
    }
}

/* ---- The lesson ---- */

static void draw_line(BITMAP *bmp, const lesson_state *s, int language)
{
    int kitchen = tutorial_is_kitchen(s->lesson);
    const char *line = s->lesson->lines[s->line];
    int n = (int)strlen(line);
    char buf[TUTORIAL_LINE_SIZE + 1];
    int total = text_length(font_line, line);
    const char *enter = in_language(TUTORIAL_WORDS.enter, language);
    int enter_w = kitchen ? text_length(font_note, enter) + 24 : 0;
    // Centres the line together with the Enter box, if any, around x = 400.
    int x0 = 400 - (total + enter_w) / 2;
    int y = 51 - font_height(font_line) / 2;
    // -1 while the line is finished or paused; then no character is underlined and all are drawn
    // green.
    int wanted_pos = (s->finished || s->line_pause > 0) ? -1 : s->pos;
    for (int i = 0; i < n; i++) {
        memcpy(buf, line, (size_t)i);
        buf[i] = '\0';
        // Each character's x is the width of the text before it, so spacing matches the whole line
        // drawn at once.
        int x = x0 + text_length(font_line, buf);
        char one[2] = {line[i], '\0'};
        int cw = text_length(font_line, one);
        int colour = i < s->pos || wanted_pos < 0 ? makecol(0x2E, 0x9E, 0x4A) : DARK;
        if (i == wanted_pos) {
            int keys[3];
            int k = tutorial_keys_for(s->layout, tutorial_keypad_mode(s->lesson), (unsigned char)line[i], keys);
            const tutorial_key *all;
            tutorial_layout_keys(s->layout, kitchen, &all);
            // The underline takes the finger colour of the last key, which is the character key
            // after any Shift or accent key. It is grey when no key types the character.
            int rgb = k > 0 ? FINGER_RGB[all[keys[k - 1]].finger] : 0xCCCCCC;
            // At least 14 px wide, so narrow characters such as a space still get a visible bar.
            int w = cw < 14 ? 14 : cw;
            rectfill(bmp, x - 2, y + font_height(font_line) - 2, x + w + 1, y + font_height(font_line) + 3,
                     makecol((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        }
        text_out(bmp, font_line, one, x, y, colour, -1);
    }
    if (kitchen) {
        int x = x0 + total + 12;
        // Lit once every character has been typed (pos == n), when the line's Enter is the key
        // wanted.
        int lit = wanted_pos == n;
        rectfill(bmp, x, 34, x + enter_w - 12, 68, lit ? makecol(0x4F, 0xA8, 0xE8) : makecol(0xDC, 0xE3, 0xEE));
        rect(bmp, x, 34, x + enter_w - 12, 68, DARK);
        text_out_centre(bmp, font_note, enter, x + (enter_w - 12) / 2, 51 - font_height(font_note) / 2, DARK);
    }
    // The line counter, shown as e.g. "3/10"; s->line counts from 0.
    text_printf_right(bmp, font_label_small, 766, 22, makecol(0x8A, 0x80, 0x90), "%d/%d", s->line + 1,
                      s->lesson->line_count);
}

/* The kitchen's notes: a paper strip where the race has its track. */
static void draw_notes(BITMAP *bmp, const lesson_state *s)
{
    rectfill(bmp, 0, 498, GAME_W - 1, GAME_H - 1, makecol(0xFF, 0xF4, 0xD6));
    hline(bmp, 0, 498, GAME_W - 1, makecol(0xD9, 0xA0, 0x66));
    hline(bmp, 0, 499, GAME_W - 1, makecol(0xD9, 0xA0, 0x66));
    char note[TUTORIAL_NOTE_SIZE];
    // Copied because the loop below writes '\0' over each newline, and the state must stay
    // unchanged.
    snprintf(note, sizeof note, "%s", s->lesson->notes[s->line]);
    int y = 512;
    // Draws one note line per '\n'-separated part and stops once y reaches 590 or the text ends.
    for (char *part = note; part && *part && y < 590;) {
        char *nl = strchr(part, '\n');
        if (nl) {
            *nl = '\0';
        }
        text_out(bmp, font_note, part, 24, y, DARK, -1);
        y += font_height(font_note) + 8;
        part = nl ? nl + 1 : nullptr;
    }
}

static void draw_track(BITMAP *bmp, const lesson_state *s)
{
    // The runner moves right until it is 330 px ahead, then stays put while the track scrolls. Two
    // 800 px copies at -off and 800 - off tile the strip. For example, runner_px 1000 gives scroll
    // 670, copies at -670 and 130, and the runner at x = 350.
    int ahead = s->runner_px;
    int scroll = ahead > 330 ? ahead - 330 : 0;
    int off = scroll % 800;
    blit(bmp_of(PIC_TRACK), bmp, 0, 0, -off, 490, 800, 110);
    blit(bmp_of(PIC_TRACK), bmp, 0, 0, 800 - off, 490, 800, 110);
    // Frame 2 is shown while the runner stands still.
    BITMAP *r = runner_half[s->runner_moving > 0 ? s->runner_frame : 2];
    if (r) {
        draw_sprite(bmp, r, 20 + ahead - scroll, 486);
    }
}

void tutorial_draw_lesson(BITMAP *bmp, const lesson_state *s, int language)
{
    // Draw order is the stacking order: backdrop, line, keyboard, strip, hands, finger overlays,
    // then the message cards on top.
    blit(bmp_of(PIC_BACKDROP), bmp, 0, 0, 0, 0, GAME_W, GAME_H);
    int kitchen = tutorial_is_kitchen(s->lesson);
    draw_line(bmp, s, language);
    int lit[3];
    int n = lit_keys(s, lit);
    draw_keyboard(bmp, s, language, lit, n);
    if (kitchen) {
        draw_notes(bmp, s);
    } else {
        draw_track(bmp, s);
    }
    /* The hands, and over them each finger that presses a lit key. */
    draw_rle_sprite(bmp, rle_of(PIC_HANDS), 120, 346);
    const tutorial_key *keys;
    tutorial_layout_keys(s->layout, kitchen, &keys);
    for (int i = 0; i < n; i++) {
        // Each overlay is drawn at the hands' origin, one for every lit key's finger.
        draw_rle_sprite(bmp, rle_of(PIC_FINGER0 + keys[lit[i]].finger), 120, 346);
    }
    // tutorial_key_label returns a static buffer for character keys, so each label is copied
    // before the next call can overwrite it. The space bar's empty label is replaced by the word
    // for space.
    if (s->wrong_frames > 0 && s->wrong_wanted) {
        char want[24];
        const char *label = "?";
        int wk[3];
        int m = tutorial_keys_for(s->layout, tutorial_keypad_mode(s->lesson), s->wrong_wanted, wk);
        if (m > 0) {
            label = tutorial_key_label(&keys[wk[m - 1]], language);
        }
        if (!*label) {
            label = in_language(TUTORIAL_WORDS.space, language);
        }
        snprintf(want, sizeof want, "%s", label);
        const char *pressed = s->wrong_pressed >= 0 ? tutorial_key_label(&keys[s->wrong_pressed], language) : "?";
        if (!*pressed) {
            pressed = in_language(TUTORIAL_WORDS.space, language);
        }
        char pressed_copy[24];
        snprintf(pressed_copy, sizeof pressed_copy, "%s", pressed);
        /* Beside the space bar, where the tray is plain. */
        int y = kitchen ? 306 : 300;
        int x1 = kitchen ? 190 : 536, x2 = kitchen ? 610 : 766;
        rectfill(bmp, x1, y, x2, y + 38, makecol(0xFF, 0xFD, 0xF7));
        rect(bmp, x1, y, x2, y + 38, makecol(0xC0, 0x20, 0x30));
        // The wrong_key format takes the pressed key first, then the wanted one.
        text_printf_centre(bmp, font_note, (x1 + x2) / 2, y + 19 - font_height(font_note) / 2,
                           makecol(0xC0, 0x20, 0x30), in_language(TUTORIAL_WORDS.wrong_key, language), pressed_copy,
                           want);
    }
    // The cards share the same space, so at most one is shown. Caps Lock takes precedence over the
    // first-line hint, and the wrong-key card suppresses it. The third branch is reached only in
    // the kitchen, because the second branch already covers race lessons.
    if (s->caps_lock && s->wrong_frames == 0 && !kitchen) {
        int x1 = 536, x2 = 766, y = 300;
        rectfill(bmp, x1, y, x2, y + 38, makecol(0xFF, 0xFD, 0xF7));
        rect(bmp, x1, y, x2, y + 38, makecol(0xC0, 0x20, 0x30));
        text_out_centre(bmp, font_label_small, in_language(TUTORIAL_WORDS.caps_on, language), (x1 + x2) / 2, y + 3,
                        makecol(0xC0, 0x20, 0x30));
        text_out_centre(bmp, font_label_small, in_language(TUTORIAL_WORDS.caps_off, language), (x1 + x2) / 2, y + 20,
                        makecol(0xC0, 0x20, 0x30));
    } else if (!s->started && s->line == 0 && !kitchen) {
        /* Before the first key: where the hands rest. */
        int x1 = 536, x2 = 766, y = 300;
        rectfill(bmp, x1, y, x2, y + 38, makecol(0xFF, 0xFD, 0xF7));
        rect(bmp, x1, y, x2, y + 38, makecol(0x2E, 0x9E, 0x4A));
        text_out_centre(bmp, font_label_small, in_language(TUTORIAL_WORDS.index_fingers, language), (x1 + x2) / 2,
                        y + 3, DARK);
        text_out_centre(bmp, font_label_small, in_language(TUTORIAL_WORDS.feel_bumps, language), (x1 + x2) / 2, y + 20,
                        DARK);
    } else if (!s->started && s->line == 0 && tutorial_keypad_mode(s->lesson) == TUTORIAL_PAD_USED) {
        int x1 = 190, x2 = 610, y = 306;
        rectfill(bmp, x1, y, x2, y + 38, makecol(0xFF, 0xFD, 0xF7));
        rect(bmp, x1, y, x2, y + 38, makecol(0x2E, 0x9E, 0x4A));
        text_out_centre(bmp, font_note, in_language(TUTORIAL_WORDS.middle_finger, language), (x1 + x2) / 2,
                        y + 19 - font_height(font_note) / 2, DARK);
    }
    /* The keyboard switch, on a little card of its own. */
    char sw[48];
    // Right-aligned card ending at x = 794, sized to the text. It sits lower in the kitchen, at
    // the foot of the notes strip.
    snprintf(sw, sizeof sw, "F2: %s", tutorial_layout_name(s->layout, language));
    int sw_w = text_length(font_label_small, sw);
    int sw_y = kitchen ? 574 : 500;
    rectfill(bmp, 782 - sw_w, sw_y - 3, 794, sw_y + font_height(font_label_small) + 3, makecol(0xFF, 0xFD, 0xF7));
    rect(bmp, 782 - sw_w, sw_y - 3, 794, sw_y + font_height(font_label_small) + 3, makecol(0xC4, 0xBD, 0xB2));
    text_out_right(bmp, font_label_small, sw, 788, sw_y, DARK);
}

/* ---- The result ---- */

static void panel(BITMAP *bmp, int x1, int y1, int x2, int y2)
{
    // A drop shadow offset by 4 px is drawn first, then the face and a two-pixel border.
    rectfill(bmp, x1 + 4, y1 + 4, x2 + 4, y2 + 4, makecol(0x9A, 0xA4, 0xB4));
    rectfill(bmp, x1, y1, x2, y2, makecol(0xFF, 0xFD, 0xF7));
    rect(bmp, x1, y1, x2, y2, DARK);
    rect(bmp, x1 + 1, y1 + 1, x2 - 1, y2 - 1, DARK);
}

/* A missed character as the child sees it on the keyboard. */
static void char_name(int c, char *out, size_t size, int language)
{
    // 13 is how a line's Enter is stored, so it is named like the key.
    if (c == ' ') {
        snprintf(out, size, "%s", in_language(TUTORIAL_WORDS.space, language));
    } else if (c == 13) {
        snprintf(out, size, "%s", in_language(TUTORIAL_WORDS.enter, language));
    } else {
        snprintf(out, size, "%c", c);
    }
}

void tutorial_draw_result(BITMAP *bmp, const lesson_state *s, const lesson_result *r, int language)
{
    panel(bmp, 60, 104, 740, 346);
    int green = makecol(0x2E, 0x9E, 0x4A);
    text_out_centre(bmp, font_title, in_language(TUTORIAL_WORDS.lesson_done, language), 400, 110, DARK);
    // Three star slots, filled for each star earned.
    for (int i = 0; i < 3; i++) {
        draw_rle_sprite(bmp, rle_of(i < r->stars ? PIC_STAR : PIC_STAR_EMPTY), 296 + 72 * i, 152);
    }
    text_printf_centre(bmp, font_panel, 400, 222, DARK, in_language(TUTORIAL_WORDS.speed, language), r->keys_per_minute,
                       r->accuracy);
    char missed[96] = "";
    // Up to three missed characters are listed; the list ends at the first 0.
    for (int i = 0; i < 3 && r->missed[i]; i++) {
        char one[16];
        char_name(r->missed[i], one, sizeof one, language);
        // A lone lowercase letter is capitalised to match the keycap. Words such as the name of
        // space fail the one[1] test and stay as they are.
        if (one[0] >= 'a' && one[0] <= 'z' && one[1] == '\0') {
            one[0] = (char)(one[0] - 32);
        }
        size_t have = strlen(missed);
        // Each character is appended with ", " between items. snprintf cuts the text off at the
        // 96-byte buffer.
        snprintf(missed + have, sizeof missed - have, "%s%s", i ? ", " : "", one);
    }
    if (missed[0]) {
        text_printf_centre(bmp, font_panel, 400, 252, DARK, in_language(TUTORIAL_WORDS.missed_most, language), missed);
    } else {
        text_out_centre(bmp, font_panel, in_language(TUTORIAL_WORDS.none_missed, language), 400, 252, green);
    }
    // Without the ready message, only race lessons show the pace hint.
    if (r->ready) {
        text_out_centre(bmp, font_panel, in_language(TUTORIAL_WORDS.ready, language), 400, 282, green);
    } else if (!tutorial_is_kitchen(s->lesson)) {
        text_printf_centre(bmp, font_label_small, 400, 288, makecol(0x6A, 0x60, 0x70),
                           in_language(TUTORIAL_WORDS.race_pace, language), s->lesson->kind,
                           tutorial_race_pace(s->lesson->kind));
    }
    text_out_centre(bmp, font_label_small, in_language(TUTORIAL_WORDS.go_on, language), 400, 318,
                    makecol(0x6A, 0x60, 0x70));
}

/* ---- The list ---- */

void tutorial_draw_list(BITMAP *bmp, const tutorial_list_state *l, const tutorial_lesson *lessons, const int *stars,
                        int kitchen, int language)
{
    blit(bmp_of(PIC_BACKDROP), bmp, 0, 0, 0, 0, GAME_W, GAME_H);
    text_out_centre(bmp, font_title,
                    in_language(kitchen ? TUTORIAL_WORDS.kitchen_title : TUTORIAL_WORDS.race_title, language), 400,
                    51 - font_height(font_title) / 2, DARK);
    /* Pages of 16, in two columns of 8. */
    const int per_page = 16, row_h = 29;
    // The page follows the selected item. For example, item 20 gives page 1, which shows items
    // 16–31; with 20 lessons, pages is 2.
    int page = l->item / per_page;
    int pages = (l->count + per_page - 1) / per_page;
    for (int i = page * per_page; i < l->count && i < (page + 1) * per_page; i++) {
        // Column is (i % 16) / 8 and row is i % 8, so item 20 lands in column 0, row 4.
        int col = (i % per_page) / 8, row = i % 8;
        int x = 34 + col * 372, y = 110 + row * row_h;
        const tutorial_lesson *t = &lessons[i];
        if (i == l->item) {
            rectfill(bmp, x - 4, y - 1, x + 362, y + row_h - 3, makecol(0xFF, 0xE0, 0x8A));
            rect(bmp, x - 4, y - 1, x + 362, y + row_h - 3, DARK);
        }
        int ty = y + (row_h - font_height(font_label)) / 2 - 2;
        // A refused file shows its reason in red, with no heading or stars.
        if (t->refused[0]) {
            /* A teacher's file that is no lesson: the file and why. */
            text_out(bmp, font_label_small, t->refused, x, y + (row_h - font_height(font_label_small)) / 2 - 2,
                     makecol(0xC0, 0x20, 0x30), -1);
            continue;
        }
        char head[16];
        // Kinds up to 5 show their number; teacher files show "*", keypad lessons "#", and any
        // other kind "1-0".
        if (t->kind <= 5) {
            snprintf(head, sizeof head, "%d", t->kind);
        } else if (t->kind == TUTORIAL_KIND_TEACHER) {
            snprintf(head, sizeof head, "*");
        } else {
            snprintf(head, sizeof head, "%s", t->kind == TUTORIAL_KIND_KEYPAD ? "#" : "1-0");
        }
        text_printf(bmp, font_label, x, ty, DARK, "%s  %s", head, t->title);
        // stars[i] is the count earned for lesson i: won stars first, then empty ones.
        for (int s = 0; s < 3; s++) {
            draw_sprite(bmp, star_small[s < stars[i] ? 0 : 1], x + 284 + s * 25, y + row_h / 2 - 13);
        }
    }
    // The page counter appears only when there is more than one page.
    if (pages > 1) {
        text_printf_right(bmp, font_label_small, 766, 22, makecol(0x8A, 0x80, 0x90), "%d/%d", page + 1, pages);
    }
    // Hands and paper strip are drawn as in the kitchen lesson, with the list's keys and the F2
    // layout switch.
    draw_rle_sprite(bmp, rle_of(PIC_HANDS), 120, 346);
    rectfill(bmp, 0, 498, GAME_W - 1, GAME_H - 1, makecol(0xFF, 0xF4, 0xD6));
    hline(bmp, 0, 498, GAME_W - 1, makecol(0xD9, 0xA0, 0x66));
    hline(bmp, 0, 499, GAME_W - 1, makecol(0xD9, 0xA0, 0x66));
    text_out_centre(bmp, font_note, in_language(TUTORIAL_WORDS.list_keys, language), 400, 516, DARK);
    text_printf_centre(bmp, font_note, 400, 552, DARK, "F2: %s", tutorial_layout_name(l->layout, language));
}
