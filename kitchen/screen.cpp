/* screen.cpp -- the kitchen on the screen: its pictures, fonts and sounds,
   drawing a frame, and the frame loop of a level. */
#include "kitchen/kitchen.h"
#include "kitchen/kitchen_layout.h"
#include "kitchen/kitchen_words.h"

#include "build_config.h"
#include "data_positions.h"
#include "records/replays.h"
#include "records/user_db.h"
#include "screens/dialogs.h"
#include "screens/resources.h"
#include "shell/display.h"
#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Loads the kitchen's pictures, fonts and sounds into file-level state, composes each frame in an
// off-screen work bitmap over a kept background, and runs the frame loop of a level, played live
// or replayed. kitchen_load must come before any drawing and kitchen_unload releases it all again;
// kitchen_set_look copies the game type's background and time bar into the kept bitmaps and forces
// a full redraw. Each frame, compose restores only the areas that change and records them with
// touch, and kitchen_draw_frame sends just those rectangles to the screen, or the whole picture
// after a new bill or when the list overflows. kitchen_play_level records the input into a replay,
// kept when a signed-in player finishes the level.
#define MSG_KITCHEN_DATA "Error al cargar datos cocina.\n\nError while loading kitchen data."

static const char KITCHEN_FILE[] = "datos/mp00.dat";
/* The rush's and the extras' kitchens, and the closing picture. */
static const char FULL_KITCHEN_FILE[] = "datos/mp16.dat";
static const char FONT_FILE[] = "datos/mp03.dat";
static const char SOUND_FILE[] = "datos/mp15.dat";
/* The music of each sublevel, 1..6. */
static const char *const KITCHEN_MUSIC[6] = {
    "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3",
    "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3",
};

/* Pictures of mp00.dat. */
enum {
    // Indices into the mp00 datafile; kitchen_data_usable demands at least PIC_COUNT entries and
    // that the first PIC_COUNT of them are bitmaps.
    PIC_BAR = MP00_BARRA,
    PIC_DIGITS = MP00_DIGITOS,
    PIC_FACE_RIGHT = MP00_CARA_BIEN,
    PIC_BACKGROUND = MP00_FONDO,
    PIC_FACE_WRONG = MP00_CARA_MAL,
    PIC_DROP = MP00_GOTA,
    PIC_RIGHT_MARKS = MP00_BIEN,
    PIC_AMBIENT = MP00_AMBIENTE,
    PIC_FACE_PASSED = MP00_CARA_GANA,
    PIC_WRONG_MARKS = MP00_MAL,
    PIC_FACE_FAILED = MP00_CARA_PIERDE,
    PIC_COUNT = MP00_COUNT,
};
// Indexed by k->face; face_x and face_y hold the top-left corner that centres each of these faces
// on the face point.
static const int FACE_PICTURES[4] = {PIC_FACE_RIGHT, PIC_FACE_WRONG, PIC_FACE_PASSED, PIC_FACE_FAILED};

static DATAFILE *kitchen_data;
static DATAFILE *full_kitchen_data;
// work holds the frame being composed, background the current look's backdrop used to wipe areas,
// bar_picture the look's full time bar whose top rows are shown.
static BITMAP *work;
static BITMAP *background;
static BITMAP *bar_picture;
static BITMAP *digit_pictures[10];
static int face_x[4], face_y[4];
static text_font *font_names;  /* size 25: names, title, labels */
static text_font *font_prices; /* size 32: prices and totals */
static audio_sound *sound_ambient_a;
static audio_sound *sound_ambient_b;
static audio_sound *sound_mark;
static audio_sound *sound_bill;
static audio_sound *sound_click;
static audio_sound *level_music;
/* The ambient counter value whose sound last played: the frozen frames of
   the level-failed drop must not start it again and again. */
static int ambient_played = -1;
/* What the picture shows already: the number on the register (-1: none
   yet) and the bill on the paper (by its count). */
static int shown_number = -1;
static int painted_bills = -1;

/* What the frames drew in work since the last one went to the screen:
   the rectangles, or all of it. */
#define MAX_TOUCHED 16
static display_rect touched[MAX_TOUCHED];
static int touched_count = 0;
// Starts at 1 so the first frame after loading goes to the screen whole.
static int touched_all = 1;

static void touch(int x, int y, int w, int h)
{
    // Once the list is full, any further area is covered by copying the whole picture instead.
    if (touched_count == MAX_TOUCHED) {
        touched_all = 1;
        return;
    }
    touched[touched_count++] = display_rect{x, y, w, h};
}

static BITMAP *picture(int index)
{
    return (BITMAP *)kitchen_data[index].dat;
}

/* The pictures must all be there and be bitmaps big enough for their use:
   anything else is a broken data file. */
static int kitchen_data_usable(void)
{
    int n = 0;
    // Counts entries up to the DAT_END terminator so the indices checked below exist before they
    // are read.
    while (kitchen_data[n].type != DAT_END) {
        n++;
    }
    if (n < PIC_COUNT) {
        return 0;
    }
    for (int i = 0; i < PIC_COUNT; i++) {
        if (kitchen_data[i].type != DAT_BITMAP) {
            return 0;
        }
    }
    BITMAP *strip = picture(PIC_DIGITS);
    // The digits are later cut from the strip ten wide, and the mark strips must hold five frames
    // each, so these sizes are checked now.
    return picture(PIC_BACKGROUND)->w >= GAME_W && picture(PIC_BACKGROUND)->h >= GAME_H &&
           strip->w >= 10 * KITCHEN_DIGIT_W && strip->h >= KITCHEN_DIGIT_H &&
           picture(PIC_RIGHT_MARKS)->w >= 5 * KITCHEN_RIGHT_W && picture(PIC_WRONG_MARKS)->w >= 5 * KITCHEN_WRONG_W;
}

/* A picture of mp16 by name, at least w x h, or null. */
static BITMAP *full_picture(const char *name, int w, int h)
{
    DATAFILE *d = find_datafile_object(full_kitchen_data, name);
    if (!d || d->type != DAT_BITMAP) {
        return nullptr;
    }
    BITMAP *b = (BITMAP *)d->dat;
    return b->w >= w && b->h >= h ? b : nullptr;
}

BITMAP *kitchen_closing_picture(void)
{
    return full_picture("FIN_COCINA", GAME_W, GAME_H);
}

// Types other than 2 and 3 keep the mp00 background and bar; kitchen_load stops unless the mp16
// pictures for types 2 and 3 exist at these sizes.
void kitchen_set_look(int game_type)
{
    BITMAP *back = picture(PIC_BACKGROUND);
    BITMAP *bar = picture(PIC_BAR);
    if (game_type == 2) {
        back = full_picture("FONDO_PRISA", GAME_W, GAME_H);
        bar = full_picture("BARRA_PRISA", KITCHEN_BAR_W, KITCHEN_BAR_H);
    } else if (game_type == 3) {
        back = full_picture("FONDO_EXTRAS", GAME_W, GAME_H);
        bar = full_picture("BARRA_EXTRAS", KITCHEN_BAR_W, KITCHEN_BAR_H);
    }
    blit(back, background, 0, 0, 0, 0, GAME_W, GAME_H);
    blit(bar, bar_picture, 0, 0, 0, 0, KITCHEN_BAR_W, KITCHEN_BAR_H);
    // work starts as the bare background, and touched_all sends all of it to the screen with the
    // next frame.
    blit(background, work, 0, 0, 0, 0, GAME_W, GAME_H);
    touched_all = 1;
    /* Everything on the fresh picture is drawn again. */
    shown_number = -1;
    painted_bills = -1;
}

void kitchen_load(void)
{
    kitchen_data = load_checked_datafile(KITCHEN_FILE);
    if (!kitchen_data) {
        fatal_error(MSG_KITCHEN_DATA);
    }
    if (!kitchen_data_usable()) {
        unload_datafile(kitchen_data);
        kitchen_data = nullptr;
        fatal_error(MSG_KITCHEN_DATA);
    }
    full_kitchen_data = load_checked_datafile(FULL_KITCHEN_FILE);
    // Every mp16 picture that kitchen_set_look or the closing screen asks for is checked here, so
    // a missing one ends the game at loading rather than during a level.
    if (!full_kitchen_data || !full_picture("FONDO_PRISA", GAME_W, GAME_H) ||
        !full_picture("BARRA_PRISA", KITCHEN_BAR_W, KITCHEN_BAR_H) || !full_picture("FONDO_EXTRAS", GAME_W, GAME_H) ||
        !full_picture("BARRA_EXTRAS", KITCHEN_BAR_W, KITCHEN_BAR_H) || !kitchen_closing_picture()) {
        fatal_error(MSG_KITCHEN_DATA);
    }
    font_names = load_font_object("AIR_STREAM", FONT_FILE, 25);
    font_prices = load_font_object("AIR_STREAM", FONT_FILE, 32);
    sound_ambient_a = load_sound_object("SND_01", SOUND_FILE);
    sound_ambient_b = load_sound_object("SND_02", SOUND_FILE);
    sound_mark = load_sound_object("SND_14", SOUND_FILE);
    sound_bill = load_sound_object("SND_18", SOUND_FILE);
    sound_click = load_sound_object("SND_00", SOUND_FILE);

    work = create_bitmap(GAME_W, GAME_H);
    background = create_bitmap(GAME_W, GAME_H);
    bar_picture = create_bitmap(KITCHEN_BAR_W, KITCHEN_BAR_H);
    if (!work || !background || !bar_picture) {
        fatal_error(MSG_KITCHEN_DATA);
    }
    // The plain look by default; kitchen_play_level and the replay viewer set the level's own look
    // before they draw.
    kitchen_set_look(1);
    for (int d = 0; d < 10; d++) {
        digit_pictures[d] = create_bitmap(KITCHEN_DIGIT_W, KITCHEN_DIGIT_H);
        if (!digit_pictures[d]) {
            fatal_error(MSG_KITCHEN_DATA);
        }
        // Each digit is cut out of the strip once, so compose can draw a digit by its value.
        blit(picture(PIC_DIGITS), digit_pictures[d], KITCHEN_DIGIT_W * d, 0, 0, 0, KITCHEN_DIGIT_W, KITCHEN_DIGIT_H);
    }
    for (int f = 0; f < 4; f++) {
        BITMAP *face = picture(FACE_PICTURES[f]);
        // Example: a face 100 wide and 80 high is placed at (550 - 50, 260 - 40) = (500, 220).
        face_x[f] = KITCHEN_FACE_CX - face->w / 2;
        face_y[f] = KITCHEN_FACE_CY - face->h / 2;
    }

    // Reset so the first frames after loading play the ambient sound again and redraw the
    // register.
    ambient_played = -1;
    shown_number = -1;
}

void kitchen_start_game(kitchen_state *k)
{
    k->kitchen_quit = 0;
    k->keystrokes = 0;
    k->mistakes = 0;
    k->items_total = 0;
    k->time_bar = 0.0f;
    memset(k->item_used, 0, sizeof(k->item_used));
    k->rush_speed_bonus = 0.0f;
    k->bill_item_count = 4;
    /* No bill is in play before the first level. */
    k->bill_index = KITCHEN_BILLS;

    // A player's progress packs lives in the low four bits and the sublevel in the next four; 0x23
    // gives 3 lives at sublevel 2, passed through kitchen_valid_sublevel.
    const user_record *u = k->user;
    if (u) {
        k->kitchen_lives = u->kitchen_progress & 0xF;
        k->kitchen_sublevel = kitchen_valid_sublevel((u->kitchen_progress >> 4) & 0xF);
        k->kitchen_total_score = u->kitchen_score;
    }
    // The rush has no lives, whatever the record holds.
    if (k->kitchen_game_type == 2) {
        k->kitchen_lives = 0;
    }
    k->ambient = KITCHEN_AMBIENT_START;
    k->bills_per_level = KITCHEN_BILLS;
}

void kitchen_unload(kitchen_state *k)
{
    // Fonts, bitmaps and datafile pointers are set to null after release, so a later kitchen_load
    // starts from nothing.
    sound_release(&sound_ambient_a);
    sound_release(&sound_ambient_b);
    sound_release(&sound_click);
    sound_release(&sound_mark);
    sound_release(&sound_bill);
    font_destroy(font_names);
    font_destroy(font_prices);
    font_names = font_prices = nullptr;
    destroy_bitmap(work);
    destroy_bitmap(background);
    destroy_bitmap(bar_picture);
    work = background = bar_picture = nullptr;
    for (int d = 0; d < 10; d++) {
        destroy_bitmap(digit_pictures[d]);
        digit_pictures[d] = nullptr;
    }
    unload_datafile(kitchen_data);
    kitchen_data = nullptr;
    unload_datafile(full_kitchen_data);
    full_kitchen_data = nullptr;
    /* The rush has no lives; its place is the one it started from. */
    if (k->kitchen_game_type == 2) {
        k->kitchen_lives = 0;
    }
}

BITMAP *kitchen_work_buffer(void)
{
    return work;
}

BITMAP *kitchen_background(void)
{
    return background;
}

static void restore(int x, int y, int w, int h)
{
    // Each changing area is wiped to the background before it is drawn again, so nothing of the
    // previous frame is left under it, and is marked for the screen.
    blit(background, work, x, y, x, y, w, h);
    touch(x, y, w, h);
}

static void play_effect(audio_sound *sound)
{
    sound_play(sound, SOUND_SLOT_EFFECTS);
}

// Any kind other than tip or tax is labelled as a discount.
static const char *adjust_label(int kind, int lang)
{
    switch (kind) {
    case KITCHEN_TIP:
        return in_language(KITCHEN_WORDS.tip, lang);
    case KITCHEN_TAX:
        return in_language(KITCHEN_WORDS.tax, lang);
    default:
        return in_language(KITCHEN_WORDS.discount, lang);
    }
}

/* A new bill on fresh paper; the test hook tells what it expects. */
static void draw_bill(const kitchen_state *k)
{
    play_effect(sound_bill);
    restore(KITCHEN_BILL_X, KITCHEN_BILL_Y, KITCHEN_BILL_W, KITCHEN_BILL_H);
    const kitchen_bill *b = &k->bill;
    int black = makecol(0, 0, 0);
    for (int i = 0; i < b->lines; i++) {
        const kitchen_item *item = &k->kitchen_items[b->item[i]];
        // Lines are KITCHEN_LINE_STEP apart from KITCHEN_LINE_Y: the third dish (i = 2) is written
        // at 220 + 2 * 39 = 298.
        int y = KITCHEN_LINE_Y + KITCHEN_LINE_STEP * i;
        text_printf(work, font_names, KITCHEN_LINE_X, y, black, "%s", item->name);
        text_printf_right(work, font_prices, KITCHEN_PRICE_X, y, black, "%d", (int)item->value);
    }
    // Extras start one line step below the first dish, so on a one-dish type 3 bill they follow
    // its line; a second one, the discount after a tip, lands at 259 + 39 = 298.
    for (int j = 0; j < b->adjustments; j++) {
        int y = KITCHEN_ADJUST_Y + KITCHEN_LINE_STEP * j;
        int a = b->adjust_value[j];
        // Added amounts are written in blue, the negative discounts in red.
        int colour = a >= 0 ? makecol(50, 0, 255) : makecol(255, 0, 0);
        text_printf(work, font_names, KITCHEN_LINE_X, y, black, "%s", adjust_label(b->adjust_kind[j], k->language));
        text_printf_right(work, font_prices, KITCHEN_PRICE_X, y, colour, "%d", a);
    }
    // Titled bills show their number out of KITCHEN_BILLS; kitchen_make_bill titles every bill
    // except the rush's.
    if (b->titled) {
        text_printf(work, font_names, KITCHEN_TITLE_X, KITCHEN_TITLE_Y, black, "%s: %d - %d",
                    in_language(KITCHEN_WORDS.bill, k->language), (int)k->bill_index + 1, KITCHEN_BILLS);
    } else if (k->kitchen_game_type == 2) {
        /* The rush's count of bills served, toward the 20 that pass it. */
        const char *served = in_language(KITCHEN_WORDS.served, k->language);
        if (k->rush_bills < KITCHEN_RUSH_BILLS) {
            text_printf(work, font_names, KITCHEN_RUSH_COUNT_X, KITCHEN_TITLE_Y, black, "%s: %d / %d", served,
                        (int)k->rush_bills, KITCHEN_RUSH_BILLS);
        } else {
            text_printf(work, font_names, KITCHEN_RUSH_COUNT_X, KITCHEN_TITLE_Y, makecol(50, 0, 255), "%s: %d!", served,
                        (int)k->rush_bills);
        }
    }
    // Under test the values the bill expects go to the log; on a type 3 bill the first value is
    // already the total after its extras.
    if (kitchen_test_log) {
        char line[128];
        int n = snprintf(line, sizeof(line), "bill %d:", (int)k->bill_index + 1);
        for (int i = 0; i < k->bill_item_count && n < (int)sizeof(line); i++) {
            n += snprintf(line + n, sizeof(line) - (size_t)n, " %d", (int)k->bill_values[i]);
        }
        kitchen_log("%s", line);
    }
}

/* The current frame of a mark's strip; the frames build on each other. */
static void draw_mark(int frames_left, int strip, int w, int h, int x, int y)
{
    // frames_left counts down from KITCHEN_MARK_FRAMES, so the first frame a mark is drawn with
    // takes frame 0 of the strip; the mark sound starts on every frame the mark is drawn.
    int frame = KITCHEN_MARK_FRAMES - frames_left;
    masked_blit(picture(strip), work, w * frame, 0, x, y, w, h);
    touch(x, y, w, h);
    play_effect(sound_mark);
}

/* The frame, composed in work; the vsync comes before it is shown. */
static void compose(const kitchen_state *k)
{
    // The register is drawn again only when the typed number changes; shown_number at -1 forces
    // it.
    if (k->typed_number != shown_number) {
        restore(KITCHEN_REGISTER_X, KITCHEN_REGISTER_Y, KITCHEN_REGISTER_W, KITCHEN_REGISTER_H);
        int n = k->typed_number;
        int x = KITCHEN_UNITS_X;
        // do/while so that 0 still shows one digit; digits go right to left from the units, so 305
        // draws 5 at x 621, 0 at 591 and 3 at 561.
        do {
            draw_sprite(work, digit_pictures[n % 10], x, KITCHEN_DIGIT_Y);
            touch(x, KITCHEN_DIGIT_Y, digit_pictures[n % 10]->w, digit_pictures[n % 10]->h);
            x -= KITCHEN_DIGIT_STEP;
            n /= 10;
        } while (n > 0);
        shown_number = k->typed_number;
    }

    // The face area is wiped every frame, so a face stays on screen only while face_frames is
    // nonzero.
    restore(KITCHEN_FACE_AREA_X, KITCHEN_FACE_AREA_Y, KITCHEN_FACE_AREA_W, KITCHEN_FACE_AREA_H);
    /* The steam rises above the face area: take it away as well. */
    BITMAP *ambient = picture(PIC_AMBIENT);
    restore(KITCHEN_AMBIENT_X, KITCHEN_AMBIENT_Y, ambient->w, ambient->h);
    if (k->face_frames != 0) {
        int f = k->face;
        BITMAP *face = picture(FACE_PICTURES[f]);
        draw_sprite(work, face, face_x[f], face_y[f]);
        touch(face_x[f], face_y[f], face->w, face->h);
    }
    if (k->drop_on) {
        int v = k->drop_step;
        // The drop fades and sinks as drop_step grows: at step 80 it is drawn with alpha 256 - 80
        // = 176, 80 / 8 = 10 pixels lower.
        set_trans_blender(0, 0, 0, 256 - v);
        BITMAP *drop = picture(PIC_DROP);
        draw_trans_sprite(work, drop, KITCHEN_DROP_X, KITCHEN_DROP_Y + v / 8);
        /* Where it was a step ago as well: it sinks. */
        touch(KITCHEN_DROP_X, KITCHEN_DROP_Y, drop->w, drop->h + v / 8 + 1);
    }

    int type3 = k->kitchen_game_type == 3;
    // Marks use the counts copied before this frame's countdown, so a mark set by this frame's
    // judging starts from its first strip frame.
    int busy = k->shown_right > 0 || k->shown_wrong > 0;
    if (k->shown_right > 0) {
        int x = type3 ? KITCHEN_TYPE3_MARK_X : KITCHEN_MARK_X;
        // A mark sits beside the row it judged, one line step per row; a type 3 mark goes below
        // the bill's single line.
        int y = type3 ? KITCHEN_TYPE3_RIGHT_Y : KITCHEN_RIGHT_Y + KITCHEN_LINE_STEP * k->right_row;
        draw_mark(k->shown_right, PIC_RIGHT_MARKS, KITCHEN_RIGHT_W, KITCHEN_RIGHT_H, x, y);
    }
    if (k->shown_wrong > 0) {
        int x = type3 ? KITCHEN_TYPE3_MARK_X : KITCHEN_MARK_X;
        int y = type3 ? KITCHEN_TYPE3_WRONG_Y : KITCHEN_WRONG_Y + KITCHEN_LINE_STEP * k->wrong_row;
        draw_mark(k->shown_wrong, PIC_WRONG_MARKS, KITCHEN_WRONG_W, KITCHEN_WRONG_H, x, y);
    }
    // On a type 3 bill the typed total is written under the marks on each frame while one of them
    // is still drawing.
    if (type3 && busy) {
        char total[16];
        snprintf(total, sizeof total, "%d", (int)k->last_total);
        text_printf_right(work, font_prices, KITCHEN_PRICE_X, KITCHEN_TYPE3_TOTAL_Y, makecol(0, 0, 0), "%s", total);
        int w = text_length(font_prices, total) + 8;
        // The touched box reaches past the text's measured width and height by a few pixels on
        // each side, so the whole total reaches the screen.
        touch(KITCHEN_PRICE_X - w, KITCHEN_TYPE3_TOTAL_Y - 8, w + 8, font_height(font_prices) + 16);
    }
    // A new bill, seen by its count changing, repaints the whole paper and sends the whole picture
    // to the screen.
    if (k->bills_made != painted_bills) {
        touched_all = 1;
        draw_bill(k);
        painted_bills = k->bills_made;
    }

    int a = k->ambient;
    // The steam is drawn while the counter is 78, 79, 98 or 99; its sound starts only on 78 or 98,
    // and ambient_played keeps a value that stands still from starting it twice.
    if (a == 78 || a == 79 || a == 98 || a == 99) {
        if ((a == 78 || a == 98) && ambient_played != a) {
            play_effect(a == 78 ? sound_ambient_a : sound_ambient_b);
        }
        ambient_played = a;
        draw_sprite(work, ambient, KITCHEN_AMBIENT_X, KITCHEN_AMBIENT_Y);
    }

    restore(KITCHEN_BAR_X, KITCHEN_BAR_Y, KITCHEN_BAR_W, KITCHEN_BAR_H);
    // The bar shows the top rows of bar_picture, as many as time_bar rounded: a time_bar of 12.5
    // gives 13 rows.
    int rows = (int)lroundf(k->time_bar);
    if (rows > 0) {
        blit(bar_picture, work, 0, 0, KITCHEN_BAR_X, KITCHEN_BAR_Y, KITCHEN_BAR_W, rows);
    }

    /* The screen still holds what the last wait showed. */
    display_nothing_new();
    shell_vsync();
}

/* The next frame starts from nothing drawn. */
static void untouch(void)
{
    touched_count = 0;
    touched_all = 0;
}

void kitchen_draw(const kitchen_state *k)
{
    compose(k);
    // Sends the whole composed frame at once, for the first picture of a level, and then clears
    // the touched list.
    blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    untouch();
}

void kitchen_draw_frame(const kitchen_state *k)
{
    compose(k);
    display_rect whole = {0, 0, GAME_W, GAME_H};
    if (touched_all) {
        display_copy_rects(work, &whole, 1);
    } else {
        display_copy_rects(work, touched, touched_count);
    }
    untouch();
}

void kitchen_face_on_screen(int face)
{
    shell_vsync();
    // Drawn straight onto the screen with work left as it is, so the next frame's wipe of the face
    // area replaces it.
    draw_sprite(screen, picture(FACE_PICTURES[face]), face_x[face], face_y[face]);
}

/* The quit question (or, replaying unseen, its answer from the recorded
   frames alone); yes keeps the place. */
static void leave_question(kitchen_state *k, int show)
{
    k->kitchen_quit = show ? confirm_quit(k->language) : quit_answer_unseen(k->language);
    /* Keys typed before the question are not answers to the next item. */
    k->queued = 0;
    // A yes saves the player's place with the time played so far; an unseen replay has no user and
    // saves nothing.
    if (k->kitchen_quit && k->user) {
        kitchen_save_quit(k, k->user, kitchen_play_ms(k));
    }
}

/* A logout or Ctrl+C: nobody to ask, so the place is kept as a confirmed
   Escape keeps it. The window's close button asks first, and on yes the
   program ends once the kitchen has returned. */
static void outside_request(kitchen_state *k, const frame_input *in, int show)
{
    if (in->close) {
        shell_take_close_request();
        leave_question(k, show);
        if (k->kitchen_quit) {
            shell_request_quit();
        }
    } else if (in->quit) {
        if (k->user) {
            kitchen_save_quit(k, k->user, kitchen_play_ms(k));
        }
        k->kitchen_quit = 1;
    }
}

void kitchen_start_music(const kitchen_state *k)
{
    // kitchen_valid_sublevel picks the sublevel, and sub - 1 turns it into an index into the six
    // tracks.
    int sub = kitchen_valid_sublevel(k->kitchen_sublevel);
    sound_open_stream(&level_music, KITCHEN_MUSIC[sub - 1]);
    sound_play(level_music, SOUND_SLOT_MODE);
    sound_fade_in(SOUND_SLOT_MODE, 1000);
}

void kitchen_stop_music(void)
{
    sound_fade_out(SOUND_SLOT_MODE, 1000);
    sound_release(&level_music);
}

// Returns 1 when the level is over and 0 when the player quit; with show 0 the same steps run
// without drawing, sound or waiting, so a replay checked unseen follows the same path as the game
// played.
int kitchen_run_frames(kitchen_state *k, int show)
{
    int pink = makecol(255, 16, 255);
    frame_input in;
    for (;;) {
        input_read(&in);
        // Close and quit requests are handled before this frame's keys.
        if (input_give_way(&in)) {
            outside_request(k, &in, show);
            if (k->kitchen_quit) {
                return 0;
            }
        }
        if (show) {
            sound_update();
        }
        int events = kitchen_step(k, &in);
        if (show && (events & KITCHEN_STEP_CLICK)) {
            play_effect(sound_click);
        }
        if (events & KITCHEN_STEP_ESCAPE) {
            leave_question(k, show);
            if (k->kitchen_quit) {
                return 0;
            }
            // kitchen_step returned before its update on Escape, so after a no the frame's update
            // still runs here.
            events |= kitchen_step_update(k);
        }
        // rush_cheered lets the passed rush's balloon come only once in a run.
        if (k->kitchen_game_type == 2 && k->rush_bills == KITCHEN_RUSH_BILLS && !k->rush_cheered) {
            /* The rush is passed: the child may stop here or play on. */
            k->rush_cheered = 1;
            const bilingual *w = &kitchen_intro_words()[KITCHEN_WORD_RUSH_PASSED];
            kitchen_log("balloon: %s", w->english);
            if (show) {
                show_message_balloon(KITCHEN_BALLOON_X, KITCHEN_BALLOON_Y, w->english, w->spanish, k->language, pink,
                                     nullptr);
            } else {
                balloon_wait_unseen(nullptr);
            }
            // Keys pressed during the balloon are dropped, both in the input and in the kitchen's
            // own queue.
            input_discard();
            k->queued = 0;
        }
        if (events & KITCHEN_BILL_OVER) {
            if (events & KITCHEN_SHOW_NEXT_BILL) {
                const bilingual &next = KITCHEN_WORDS.next_bill;
                kitchen_log("balloon: %s", next.english);
                if (show) {
                    show_message_balloon(KITCHEN_BALLOON_X, KITCHEN_BALLOON_Y, next.english, next.spanish, k->language,
                                         pink, nullptr);
                } else {
                    balloon_wait_unseen(nullptr);
                }
            }
            /* What was typed for the bill that is over is not for the next. */
            input_discard();
            k->queued = 0;
        }
        kitchen_step_end(k);
        // Every KITCHEN_CHECK_FRAMES frames a hash of the state goes to input_checkpoint, taken
        // after the frame's step and bill making in recording and replay alike.
        if (k->kitchen_frames % KITCHEN_CHECK_FRAMES == 0) {
            input_checkpoint(kitchen_hash(k));
        }
        if (show) {
            kitchen_draw_frame(k);
            wait_ticks(40);
        }
        if (kitchen_level_over(k)) {
            return 1;
        }
    }
}

void kitchen_replay_start(const kitchen_state *k, replay *rec)
{
    replay_init(rec);
    rec->mode = REPLAY_KITCHEN;
    snprintf(rec->game_version, sizeof rec->game_version, "%s", TECLITAS_VERSION);
    // A fresh seed is stored and then set, so the game's random numbers can be drawn again from
    // the recording.
    rec->seed = random_new_seed();
    // Any language other than 0 is stored as 1.
    rec->language = k->language == 0 ? 0 : 1;
    rec->difficulty = k->start_level;
    rec->level = kitchen_valid_sublevel(k->kitchen_sublevel);
    rec->game_type = k->kitchen_game_type;
    if (k->user) {
        snprintf(rec->user, sizeof rec->user, "%s", k->user->name);
    }
    random_seed(rec->seed);
}

void kitchen_play_level(kitchen_state *k)
{
    replay rec;
    kitchen_replay_start(k, &rec);
    kitchen_load_level(k);
    // The level text's hash is stored so that a replay against a changed text is refused.
    rec.data_hash = k->level_text_hash;
    kitchen_make_bill(k);
    kitchen_set_look(k->kitchen_game_type);
    kitchen_draw(k);
    kitchen_start_music(k);
    const kitchen_word_table &W = KITCHEN_WORDS;
    const bilingual &title =
        k->kitchen_game_type == 2 ? W.rush_title : (k->kitchen_game_type == 3 ? W.extras_title : W.snack_title);
    show_level_title(k->kitchen_sublevel, title.english, title.spanish, k->language);
    input_discard();
    // Keys from the title screen are dropped, and the frame count restarts so play time counts
    // from the first frame.
    k->queued = 0;
    k->kitchen_frames = 0;
    reset_frame_ticks();
    kitchen_log("play: type %d sublevel %d", (int)k->kitchen_game_type, (int)k->kitchen_sublevel);
    // Forces the register to be drawn on the first frame.
    shown_number = -1;

    input_record_start(&rec);
    int over = kitchen_run_frames(k, 1);
    input_record_stop();
    // Only a finished level of a signed-in player is kept; a quit, or a game with no user, keeps
    // nothing.
    if (over && k->user) {
        kitchen_replay_result(k, &rec.result);
        records_keep_replay(&rec);
    }
    replay_free(&rec);
}
