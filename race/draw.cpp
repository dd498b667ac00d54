/* draw.cpp -- one frame of the race: scenery, the word and what was typed,
   the panel, the arrow towards the contender, the companion and the two
   runners, composed in race_bitmap. */
#include "race/race.h"
#include "race/race_layout.h"
#include "race/race_words.h"

#include "data_positions.h"
#include "shell/display.h"
#include "shell/shared.h"

#include <allegro.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

/* The drawing's own rhythm: the arrow's wobble and the bob of the last
   level move with the pictures, not with the race. */
static int arrow_phase;
// Advanced by 6 at each race_draw; taken modulo 360 it indexes sin_table, so the index comes round
// every 60 frames.
static float bob_angle;

// Treats the data of race_scenery entry i as an RLE sprite.
static RLE_SPRITE *picture(int i)
{
    return (RLE_SPRITE *)race_scenery[i].dat;
}

// Each star is a 2x2 block that shares its brightness among the four pixels by the fractional
// parts of its position, so it moves smoothly between pixels; everything drawn later lies over it.
static void draw_stars(const race_state *r, BITMAP *b)
{
    clear_to_color(b, 0);
    for (int i = 0; i < RACE_STARS; i++) {
        const scenery_item *s = &r->stars[i];
        int ix = (int)s->x, iy = (int)s->y;
        float fx = s->x - ix, fy = s->y - iy;
        // Faster stars are brighter: speed 1 gives v = 125, and at x fraction 0.5, y fraction 0
        // the top two pixels get 62 each and the bottom two 0.
        int v = (int)(s->speed * 65 + 60);
        int a = (int)(v * (1 - fx) * (1 - fy)), bb = (int)(v * fx * (1 - fy));
        int c = (int)(v * (1 - fx) * fy), d = (int)(v * fx * fy);
        putpixel(b, ix, iy, makecol(a, a, a));
        putpixel(b, ix + 1, iy, makecol(bb, bb, bb));
        putpixel(b, ix, iy + 1, makecol(c, c, c));
        putpixel(b, ix + 1, iy + 1, makecol(d, d, d));
    }
}

// The whole word goes down in grey, then the part typed so far is painted over it in the blink
// colour, then typed_chars is written on its own line below.
static void draw_word(const race_state *r, BITMAP *b)
{
    text_printf(b, race_word_font, RACE_WORD_X, RACE_WORD_Y, makecol(128, 128, 128), "%s", r->current_word);
    char done[RACE_WORD_SIZE];
    size_t k = strlen(r->typed_chars);
    memcpy(done, r->current_word, k);
    done[k] = 0;
    // Flips every three frames of the word pause: counting down from 8, values 8 to 6 give yellow,
    // 5 to 3 red and 2 to 0 yellow again.
    int colour = (r->word_pause / 3) % 2 == 1 ? makecol(255, 128, 128) : makecol(255, 255, 165);
    text_printf(b, race_word_font, RACE_WORD_X, RACE_WORD_Y, colour, "%s", done);
    text_printf(b, race_typed_font, RACE_WORD_X, RACE_TYPED_Y, makecol(255, 255, 255), "%s", r->typed_chars);
}

// A time past 9:59 or more than 99 mistakes blanks that label and puts a single message in the
// value column instead.
void race_panel_lines(int t, int mistakes, int caps, int lang, race_panel *out)
{
    const race_words &W = RACE_WORDS;
    if (t <= 599999) {
        snprintf(out->time_label, sizeof out->time_label, "%s", in_language(W.time, lang));
        // Seconds are truncated: 125400 ms gives 2:05.
        snprintf(out->time, sizeof out->time, "%d:%02d", t / 60000, (t / 1000) % 60);
    } else {
        out->time_label[0] = 0;
        snprintf(out->time, sizeof out->time, "%s", in_language(W.too_late, lang));
    }
    if (mistakes <= 99) {
        snprintf(out->mistakes_label, sizeof out->mistakes_label, "%s", in_language(W.mistakes, lang));
        snprintf(out->mistakes, sizeof out->mistakes, "%d", mistakes);
    } else {
        out->mistakes_label[0] = 0;
        snprintf(out->mistakes, sizeof out->mistakes, "%s", in_language(W.too_many_mistakes, lang));
    }
    snprintf(out->caps_label, sizeof out->caps_label, "%s", in_language(W.caps_lock, lang));
    snprintf(out->caps, sizeof out->caps, "%s", in_language(caps ? W.caps_on : W.caps_off, lang));
    snprintf(out->goal, sizeof out->goal, "%s", in_language(W.goal, lang));
}

static void panel_now(const race_state *r, race_panel *lines)
{
    memset(lines, 0, sizeof *lines); /* whole: it goes into a key */
    // Zero during the countdown, the frame-count time while racing, and the time fixed at the
    // finish once race_final_ms is set.
    int t = r->race_countdown ? 0 : race_play_ms(r);
    if (r->race_final_ms != 0) {
        t = r->race_final_ms;
    }
    race_panel_lines(t, r->race_mistakes, r->caps_lock, r->language, lines);
}

// Labels and values are right-aligned to two columns and empty labels are skipped; then comes a
// progress bar three pixels thick with shorter outer lines, and a marker three pixels wide.
static void draw_panel(const race_state *r, BITMAP *b, const race_panel &lines)
{
    int white = makecol(255, 255, 255);
    const char *left[3] = {lines.time_label, lines.mistakes_label, lines.caps_label};
    const char *right[3] = {lines.time, lines.mistakes, lines.caps};
    for (int i = 0; i < 3; i++) {
        if (left[i][0]) {
            text_printf_right(b, race_panel_font, RACE_PANEL_LABEL_X, RACE_PANEL_Y + RACE_PANEL_STEP * i, white, "%s",
                              left[i]);
        }
        text_printf_right(b, race_panel_font, RACE_PANEL_VALUE_X, RACE_PANEL_Y + RACE_PANEL_STEP * i, white, "%s",
                          right[i]);
    }

    // 0 at the start of the text and 200 at its end: with half the text used it gives 100.
    int p = race_progress_marker(r);
    const int x0 = RACE_PROGRESS_X0, x1 = RACE_PROGRESS_X1, y = RACE_PROGRESS_Y;
    hline(b, x0 + 1, y - 1, x1 - 1, white);
    hline(b, x0 + 1, y + 1, x1 - 1, white);
    hline(b, x0, y, x1, white);
    vline(b, x0 - 1 + p, y - 3, y + 3, white);
    vline(b, x0 + p, y - 4, y + 4, white);
    vline(b, x0 + 1 + p, y - 3, y + 3, white);
    text_printf_right(b, race_panel_font, RACE_PANEL_VALUE_X, RACE_GOAL_Y, white, "%s", lines.goal);
}

// Zero while x lies within -175..650; beyond that range the step shrinks with distance: up to 100
// beyond gives 3, up to 300 gives 2, more gives 1, so x = 800 gives 2.
int race_arrow_step(float x)
{
    float beyond;
    if (x < -175) {
        beyond = -175 - x;
    } else if (x > 650) {
        beyond = x - 650;
    } else {
        return 0;
    }
    if (beyond <= 100) {
        return 3;
    }
    return beyond <= 300 ? 2 : 1;
}

static display_rect draw_arrow(const race_state *r, BITMAP *b)
{
    float x = r->contender_runner.x;
    int step = race_arrow_step(x);
    if (step == 0) {
        // An empty rectangle, so there is nothing to restore or copy for the arrow next frame.
        return display_rect{0, 0, 0, 0};
    }
    // Wraps into 0..59, the range race_arrow_wobble is read over: 59 plus 3 gives 62, which
    // becomes 2.
    arrow_phase += step;
    if (arrow_phase > 59) {
        arrow_phase %= 60;
    }
    int o = race_arrow_wobble[arrow_phase];
    if (x < -175) {
        draw_sprite_h_flip(b, race_arrow, RACE_ARROW_LEFT_X + o, RACE_ARROW_Y);
        return display_rect{RACE_ARROW_LEFT_X + o, RACE_ARROW_Y, race_arrow->w, race_arrow->h};
    }
    draw_sprite(b, race_arrow, RACE_ARROW_RIGHT_X + o, RACE_ARROW_Y);
    return display_rect{RACE_ARROW_RIGHT_X + o, RACE_ARROW_Y, race_arrow->w, race_arrow->h};
}

static display_rect draw_runner(BITMAP *b, const runner *who, const runner_pictures *pics, int bob)
{
    RLE_SPRITE *s = pics->frames[who->frame];
    if (!s) {
        return display_rect{0, 0, 0, 0};
    }
    // Frames 0, 1 and 4 sit RACE_LOWERED pixels lower; the returned rectangle is where the sprite
    // landed, and it is empty when the frame has no picture.
    int low = (who->frame == 0 || who->frame == 1 || who->frame == 4) ? RACE_LOWERED : 0;
    display_rect at = {(int)who->x, (int)(who->y - bob) + low, s->w, s->h};
    draw_rle_sprite(b, s, at.x, at.y);
    return at;
}

/* The front row's picture for an item of the level. */
static void draw_front_item(const race_state *r, BITMAP *b, const scenery_item *s)
{
    int x = (int)s->x, y = (int)s->y;
    // Level 3 picks by whether variant is 0; level 7 maps variants 0-2, 3-5 and 6-8 to three
    // pictures, and above 8 draws two, the second 100 pixels to the left.
    if (r->race_level == 3) {
        draw_rle_sprite(b, picture(s->variant == 0 ? MP09_ARBOL : MP09_ARBUSTO), x, y);
    } else if (r->race_level == 7) {
        if (s->variant <= 2) {
            draw_rle_sprite(b, picture(MP09_ARBOL_PINO), x, y);
        } else if (s->variant <= 5) {
            draw_rle_sprite(b, picture(MP09_CASITA), x, y);
        } else if (s->variant <= 8) {
            draw_rle_sprite(b, picture(MP09_ARBUSTO), x, y);
        } else {
            draw_rle_sprite(b, picture(MP09_ARBOL_PINO), x, y);
            draw_rle_sprite(b, picture(MP09_CASITA), x - 100, y);
        }
    } else {
        draw_rle_sprite(b, picture(MP09_ARBUSTO), x, y);
    }
}

/* Everything under the companion, the arrow and the runners. */
static void draw_scenery(const race_state *r, BITMAP *b, const race_panel &lines)
{
    // Drawn back to front: each picture covers those drawn before it, so this order sets the
    // layering.
    if (r->race_level == 8) {
        draw_stars(r, b);
    }
    if (race_backdrop) {
        blit(race_backdrop, b, 0, 0, 0, 0, GAME_W, GAME_H);
    } else {
        draw_rle_sprite(b, picture(MP09_FONDO), 0, 0);
    }
    draw_word(r, b);
    draw_panel(r, b, lines);
    for (int i = 0; i < r->far_count; i++) {
        draw_rle_sprite(b, picture(MP09_FILA_LEJANA), (int)r->far_row[i].x, (int)r->far_row[i].y);
    }
    for (int i = 0; i < r->middle_count; i++) {
        draw_rle_sprite(b, picture(MP09_FILA_MEDIA), (int)r->middle_row[i].x, (int)r->middle_row[i].y);
    }
    for (int i = 0; i < r->near_count; i++) {
        int p = MP09_ARBOL;
        if (r->race_level == 2) {
            p = r->near_row[i].variant == 0 ? MP09_CASITA : MP09_ARBOL_PINO;
        }
        draw_rle_sprite(b, picture(p), (int)r->near_row[i].x, (int)r->near_row[i].y);
    }
    RLE_SPRITE *ground = picture(MP09_SUELO);
    draw_rle_sprite(b, ground, (int)r->ground_x, RACE_GROUND_Y);
    draw_rle_sprite(b, ground, (int)r->ground_x + ground->w, RACE_GROUND_Y);
    int white = makecol(255, 255, 255);
    for (int i = 0; i < 7; i++) {
        rectfill(b, r->lane_offset + RACE_MARK_STEP * i, RACE_MARK_Y0,
                 r->lane_offset + RACE_MARK_STEP * i + RACE_MARK_LEN, RACE_MARK_Y1, white);
    }
    if (r->banner_shown) {
        draw_rle_sprite(b, picture(MP09_META), (int)r->banner_x, RACE_BANNER_Y);
    }
    for (int i = 0; i < r->front_count; i++) {
        draw_front_item(r, b, &r->front_row[i]);
    }
}

/* Above the near row, the ground and the front row the frame holds the
   board and the far hills: they stay still while the runners run, so
   that part is composed once into `still_top` and put back only where
   the companion, the arrow and the runners were. `top_key` is everything
   that part is drawn from. */
static BITMAP *still_top;
// still_ok means still_top holds the current top part. frames_drawn picks which half of sprites
// belongs to the last frame, moving_from is the first moving row, and frame_whole tells
// race_draw_frame whether the last frame was redrawn whole.
static int still_ok, frames_drawn, moving_from, frame_whole;
static std::string top_key, key_now;
// Two sets of four rectangles (companion, arrow, contender, player) used in turn: one holds the
// last frame's places, the other is filled now.
static display_rect sprites[2][4];
int race_keep_still_part = 1;

// Frees the cached top part and restarts the counters, so the next race_draw composes a whole
// frame.
void race_draw_reset(void)
{
    if (still_top) {
        destroy_bitmap(still_top);
        still_top = nullptr;
    }
    still_ok = frames_drawn = 0;
    top_key.clear();
    arrow_phase = 0;
    bob_angle = 0;
}

/* The first row of the scenery that moves while the player runs. */
static int moving_rows_top(const race_state *r)
{
    // The highest of the banner, the lane marks, the ground and every near and front item, clamped
    // at 0; when the result is 0, race_draw never reuses the still part.
    int top = std::min({RACE_BANNER_Y, RACE_MARK_Y0, RACE_GROUND_Y});
    for (int i = 0; i < r->near_count; i++) {
        top = std::min(top, (int)r->near_row[i].y);
    }
    for (int i = 0; i < r->front_count; i++) {
        top = std::min(top, (int)r->front_row[i].y);
    }
    return std::max(top, 0);
}

// Appends the raw bytes of v, so keys compare byte by byte, padding included.
template <class T> static void key_add(std::string &k, const T &v)
{
    k.append((const char *)&v, sizeof v);
}

// Gathers everything drawn above the moving rows: their top, the panel text, the progress marker,
// the blink phase, the word and typed text, and the far and middle rows at the whole-pixel
// positions they are drawn at.
static void top_part_key(const race_state *r, const race_panel &lines, int top, std::string &k)
{
    k.clear();
    key_add(k, top);
    key_add(k, lines);
    key_add(k, race_progress_marker(r));
    key_add(k, (r->word_pause / 3) % 2);
    k += r->current_word;
    // The terminators keep the word and the typed text apart, so ab followed by c gives different
    // bytes from a followed by bc.
    k += '\0';
    k += r->typed_chars;
    k += '\0';
    const scenery_item *rows[2] = {r->far_row, r->middle_row};
    int counts[2] = {r->far_count, r->middle_count};
    for (int j = 0; j < 2; j++) {
        key_add(k, counts[j]);
        for (int i = 0; i < counts[j]; i++) {
            int at[2] = {(int)rows[j][i].x, (int)rows[j][i].y};
            key_add(k, at);
        }
    }
}

// Once the top part's key has held for two frames, that part is redrawn only where sprites were;
// with show set, the frame goes to the screen after the vertical sync.
void race_draw(const race_state *r, int show)
{
    BITMAP *b = race_bitmap;
    race_panel lines;
    panel_now(r, &lines);
    moving_from = moving_rows_top(r);
    top_part_key(r, lines, moving_from, key_now);
    /* The stars move at every frame. */
    int same = frames_drawn > 0 && r->race_level != 8 && moving_from > 0 && key_now == top_key && race_keep_still_part;
    // With frames_drawn at n, before is sprites[n % 2], which the previous call filled as its now,
    // and now is sprites[(n + 1) % 2].
    display_rect *before = sprites[frames_drawn % 2], *now = sprites[(frames_drawn + 1) % 2];
    frames_drawn++;
    if (!same) {
        top_key.swap(key_now);
        still_ok = 0;
    } else if (!still_ok) {
        /* Still for a second frame: worth keeping. */
        still_top = still_top ? still_top : create_bitmap(GAME_W, GAME_H);
        // If the bitmap cannot be made, still_ok stays 0 and frames keep being drawn whole.
        if (still_top) {
            set_clip_rect(still_top, 0, 0, GAME_W - 1, moving_from - 1);
            draw_scenery(r, still_top, lines);
            set_clip_rect(still_top, 0, 0, GAME_W - 1, GAME_H - 1);
            still_ok = 1;
        }
    }
    frame_whole = !(same && still_ok);
    if (frame_whole) {
        draw_scenery(r, b, lines);
    } else {
        // race_bitmap still holds the last frame, so only that frame's sprite rectangles, cut at
        // moving_from, are put back from still_top; empty rectangles copy nothing.
        for (int i = 0; i < 4; i++) {
            const display_rect &m = before[i];
            int bottom = m.y + m.h < moving_from ? m.y + m.h : moving_from;
            if (bottom > m.y) {
                blit(still_top, b, m.x, m.y, m.x, m.y, m.w, bottom - m.y);
            }
        }
        set_clip_rect(b, 0, moving_from, GAME_W - 1, GAME_H - 1);
        draw_scenery(r, b, lines);
        set_clip_rect(b, 0, 0, GAME_W - 1, GAME_H - 1);
    }

    RLE_SPRITE *bee = picture(r->companion_picture ? MP09_ABEJA_SUSTO : MP09_ABEJA);
    now[0] = display_rect{(int)(r->companion_x + RACE_COMPANION_X), (int)(r->companion_y + RACE_COMPANION_Y), bee->w,
                          bee->h};
    draw_rle_sprite(b, bee, now[0].x, now[0].y);
    now[1] = draw_arrow(r, b);
    // Only level 8 bobs, with both runners lifted by the same amount: the absolute table value
    // times 15, truncated.
    bob_angle += 6;
    int bob = 0;
    if (r->race_level == 8) {
        bob = (int)(fabsf(sin_table[((int)bob_angle) % 360]) * 15);
    }
    now[2] = draw_runner(b, &r->contender_runner, &contender_pictures, bob);
    now[3] = draw_runner(b, &r->player_runner, &player_pictures, bob);
    /* The screen still holds what the last wait showed. */
    display_nothing_new();
    shell_vsync();
    if (show) {
        blit(b, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
}

// Hands the display either the whole bitmap or nine rectangles: the band from moving_from down,
// the sprites' last places so they are cleared, and their new places.
void race_draw_frame(const race_state *r)
{
    race_draw(r, 0);
    if (frame_whole) {
        display_rect whole = {0, 0, GAME_W, GAME_H};
        display_copy_rects(race_bitmap, &whole, 1);
        return;
    }
    /* The moving rows, and the sprites above them where they were and
       where they are. */
    const display_rect *now = sprites[frames_drawn % 2], *before = sprites[(frames_drawn + 1) % 2];
    display_rect rects[9] = {{0, moving_from, GAME_W, GAME_H - moving_from}};
    for (int i = 0; i < 4; i++) {
        rects[1 + i] = before[i];
        rects[5 + i] = now[i];
    }
    display_copy_rects(race_bitmap, rects, 9);
}
