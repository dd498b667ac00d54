/* celebration.cpp -- the championship won: the champion on the top step
   of the podium holding the cup, confetti falling, the total on the
   scoreboard, and who joined the championship. */
#include "race/celebration_layout.h"
#include "race/race.h"

#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

static const char CELEBRATION_MUSIC[] = "musica/teclitas-happy_beat.mp3";

/* Every word of the celebration. */
static const struct celebration_words {
    bilingual title = {"You won the championship!", "\241Ganaste el campeonato!"};
    bilingual total = {"Total score: %d", "Puntos: %d"};
    // Filled with new_max_level, and drawn only when that is above zero.
    bilingual opened = {"Difficulty %d is open!", "\241Ya puedes correr en la dificultad %d!"};
    bilingual joins = {"%s joins!", "\241%s se une!"}; /* the newcomer's name */
} WORDS = {};

#define CONFETTI 70
// The confetti strip holds square cells side by side; piece p is cut from x = p * CONFETTI_CELL.
#define CONFETTI_CELL 12
#define CELEBRATION_FRAME_MS 40
/* A key ends it only after this long, so that a key still held from the
   race does not hide it; and it ends by itself after the longest. */
#define CELEBRATION_MIN_FRAMES 50
// At 40 ms a frame, 50 frames are two seconds and 375 are fifteen.
#define CELEBRATION_MAX_FRAMES 375

typedef struct confetto {
    // speed is pixels added to y each frame; sway is a phase into sin_table; piece picks the strip
    // cell.
    float x, y, speed;
    int piece, sway;
} confetto;

static void throw_confetto(confetto *c, int anywhere)
{
    // With anywhere set, the first scatter covers the whole screen. Otherwise the piece restarts
    // above CELEBRATION_CONFETTI_TOP, out of the clipped area, and slides into view.
    c->x = (float)cosmetic_int(GAME_W);
    c->y =
        anywhere ? (float)cosmetic_int(GAME_H) : (float)(CELEBRATION_CONFETTI_TOP - CONFETTI_CELL - cosmetic_int(80));
    c->speed = 1.5f + (float)cosmetic_int(30) / 10.0f;
    c->piece = cosmetic_int(8);
    c->sway = cosmetic_int(60);
}

/* A runner's name without the roster's brackets. */
static void plain_name(int character, char *out, int size)
{
    // "[Name]" becomes "Name". Any text after the closing bracket is cut as well, and the copy is
    // truncated to size.
    const char *name = race_roster[character].name;
    if (*name == '[') {
        name++;
    }
    snprintf(out, (size_t)size, "%s", name);
    char *end = strchr(out, ']');
    if (end) {
        *end = '\0';
    }
}

static DATAFILE *needed(const char *file, const char *name)
{
    // Any missing piece ends the game, so the code below uses ->dat without checks.
    DATAFILE *d = load_checked_object(file, name);
    if (!d || !d->dat) {
        fatal_error(MSG_RACE_CELEBRATION);
    }
    return d;
}

void race_show_celebration(int lang, int character, int total, int joined, int new_max_level)
{
    char name[32];
    // Roster number 7 gives "CAMPEON_07".
    snprintf(name, sizeof name, "CAMPEON_%02d", race_roster[character].number);
    DATAFILE *stadium = needed(CELEBRATION_FILE, "PODIO_FONDO");
    DATAFILE *cup = needed(CELEBRATION_FILE, "TROFEO");
    DATAFILE *strip = needed(CELEBRATION_FILE, "CONFETI");
    DATAFILE *champion = needed(CELEBRATION_FILE, name);
    // joined below zero means nobody joined: no portrait and no caption.
    DATAFILE *newcomer = joined >= 0 ? needed(RUNNERS_FILE, race_avatar_names[joined][1]) : nullptr;
    text_font *title_font = load_font_object("ZERO_THREES", "datos/mp03.dat", 40);
    text_font *line_font = load_font_object("ZERO_THREES", "datos/mp03.dat", 28);
    text_font *caption_font = load_font_object("GEMELLI", "datos/mp03.dat", 26);

    /* Everything that stands still, drawn once. */
    BITMAP *base = create_bitmap(GAME_W, GAME_H);
    // Each frame copies base into work and throws confetti on work, so base stays free of
    // confetti.
    BITMAP *work = create_bitmap(GAME_W, GAME_H);
    blit((BITMAP *)stadium->dat, base, 0, 0, 0, 0, GAME_W, GAME_H);
    RLE_SPRITE *trophy = (RLE_SPRITE *)cup->dat;
    draw_rle_sprite(base, trophy, CELEBRATION_CUP_X, CELEBRATION_TOP_Y);
    // The second cup mirrors the first, its right edge CELEBRATION_CUP_X from the right side.
    draw_rle_sprite(base, trophy, GAME_W - CELEBRATION_CUP_X - trophy->w, CELEBRATION_TOP_Y);
    int sunshine = makecol(255, 210, 63), white = makecol(255, 255, 255);
    text_out_centre(base, title_font, in_language(WORDS.title, lang), GAME_W / 2, CELEBRATION_TOP_Y, sunshine);
    char line[96];
    snprintf(line, sizeof line, in_language(WORDS.total, lang), total);
    text_out_centre(base, line_font, line, GAME_W / 2, CELEBRATION_TOTAL_Y, white);
    if (new_max_level > 0) {
        snprintf(line, sizeof line, in_language(WORDS.opened, lang), new_max_level);
        text_out_centre(base, line_font, line, GAME_W / 2, CELEBRATION_OPENED_Y, sunshine);
    }
    draw_rle_sprite(base, (RLE_SPRITE *)champion->dat, CELEBRATION_CHAMPION_X, CELEBRATION_CHAMPION_Y);
    if (newcomer) {
        RLE_SPRITE *face = (RLE_SPRITE *)newcomer->dat;
        const int size = CELEBRATION_NEWCOMER_SIZE;
        // A 150-pixel-wide face in the 190 square starts 20 pixels in.
        draw_rle_sprite(base, face, CELEBRATION_NEWCOMER_X + (size - face->w) / 2,
                        CELEBRATION_NEWCOMER_Y + (size - face->h) / 2);
        char who[32];
        plain_name(joined, who, sizeof who);
        snprintf(line, sizeof line, in_language(WORDS.joins, lang), who);
        int h = font_height(caption_font);
        const int x0 = CELEBRATION_CAPTION_X0, x1 = CELEBRATION_CAPTION_X1, y0 = CELEBRATION_CAPTION_Y;
        const int cx = (x0 + x1) / 2;
        // The box is the caption's height plus 8, with the text 4 pixels down. The grey copy, one
        // pixel right and down, is drawn first as a shadow.
        rectfill(base, x0, y0, x1, y0 + h + 8, white);
        rect(base, x0, y0, x1, y0 + h + 8, makecol(34, 53, 106));
        text_out_centre(base, caption_font, line, cx + 1, y0 + 4 + 1, makecol(200, 200, 200));
        text_out_centre(base, caption_font, line, cx, y0 + 4, makecol(220, 30, 120));
    }

    confetto confetti[CONFETTI];
    for (int i = 0; i < CONFETTI; i++) {
        throw_confetto(&confetti[i], 1);
    }
    BITMAP *pieces = (BITMAP *)strip->dat;
    /* The race's tune, a little faster, as for the last races. */
    audio_sound *music = nullptr;
    sound_open_stream(&music, CELEBRATION_MUSIC);
    sound_play(music, SOUND_SLOT_MODE);
    sound_set_speed(SOUND_SLOT_MODE, 1.2f);
    sound_fade_in(SOUND_SLOT_MODE, 1000);
    race_play_sound(RACE_SND_WON);
    // Queued keys from the race are dropped, so they cannot end the celebration.
    input_discard();
    reset_frame_ticks();
    frame_input in;
    for (int frame = 0; frame < CELEBRATION_MAX_FRAMES; frame++) {
        input_read(&in);
        // A quit or close request ends it on any frame; other keys count only from frame 50.
        if (input_give_way(&in) || (frame >= CELEBRATION_MIN_FRAMES && in.count > 0)) {
            break;
        }
        blit(base, work, 0, 0, 0, 0, GAME_W, GAME_H);
        /* The confetti falls from behind the scoreboard, keeping it legible. */
        set_clip_rect(work, 0, CELEBRATION_CONFETTI_TOP, GAME_W - 1, GAME_H - 1);
        for (int i = 0; i < CONFETTI; i++) {
            confetto *c = &confetti[i];
            c->y += c->speed;
            /* A gentle swing from side to side as it falls. */
            c->x += 0.8f * sin_table[(c->sway + frame * 4) % 360];
            if (c->y > GAME_H) {
                throw_confetto(c, 0);
            }
            masked_blit(pieces, work, c->piece * CONFETTI_CELL, 0, (int)c->x, (int)c->y, CONFETTI_CELL, CONFETTI_CELL);
        }
        set_clip_rect(work, 0, 0, GAME_W - 1, GAME_H - 1);
        // Only the first frame fades in from black; later frames are copied straight to the
        // screen.
        if (frame == 0) {
            transition_fade_in(work, 500, 0, 0, makecol(0, 0, 0));
        }
        shell_vsync();
        blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        sound_update();
        wait_ticks(CELEBRATION_FRAME_MS);
    }
    // The key that ended the celebration is dropped, so the next screen does not see it.
    input_discard();
    sound_fade_out(SOUND_SLOT_MODE, 500);
    sound_release(&music);

    // Everything is released: the bitmaps, the fonts, then the objects in reverse order of
    // loading.
    destroy_bitmap(work);
    destroy_bitmap(base);
    font_destroy(title_font);
    font_destroy(line_font);
    font_destroy(caption_font);
    if (newcomer) {
        unload_datafile_object(newcomer);
    }
    unload_datafile_object(champion);
    unload_datafile_object(strip);
    unload_datafile_object(cup);
    unload_datafile_object(stadium);
}
