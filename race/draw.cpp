/* draw.cpp -- one frame of the race: scenery, the word and what was typed,
   the panel, the arrow towards the contender, the companion and the two
   runners, composed in race_bitmap. */
#include "race/race.h"

#include "shell/display.h"
#include "shell/shared.h"

#include <allegro.h>
#include <cmath>
#include <cstdio>
#include <cstring>

/* The drawing's own rhythm: the arrow's wobble and the bob of the last
   level move with the pictures, not with the race. */
static int arrow_phase;
static float bob_angle;

static RLE_SPRITE *picture(int i)
{
    return (RLE_SPRITE *)race_scenery[i].dat;
}

static void draw_stars(const race_state *r, BITMAP *b)
{
    clear_to_color(b, 0);
    for (int i = 0; i < RACE_STARS; i++) {
        const scenery_item *s = &r->stars[i];
        int ix = (int)s->x, iy = (int)s->y;
        float fx = s->x - ix, fy = s->y - iy;
        int v = (int)(s->speed * 65 + 60);
        int a = (int)(v * (1 - fx) * (1 - fy)), bb = (int)(v * fx * (1 - fy));
        int c = (int)(v * (1 - fx) * fy), d = (int)(v * fx * fy);
        putpixel(b, ix, iy, makecol(a, a, a));
        putpixel(b, ix + 1, iy, makecol(bb, bb, bb));
        putpixel(b, ix, iy + 1, makecol(c, c, c));
        putpixel(b, ix + 1, iy + 1, makecol(d, d, d));
    }
}

static void draw_word(const race_state *r, BITMAP *b)
{
    text_printf(b, race_word_font, 60, 50, makecol(128, 128, 128), "%s", r->current_word);
    char done[RACE_WORD_SIZE];
    size_t k = strlen(r->typed_chars);
    memcpy(done, r->current_word, k);
    done[k] = 0;
    int colour = (r->word_pause / 3) % 2 == 1 ? makecol(255, 128, 128) : makecol(255, 255, 165);
    text_printf(b, race_word_font, 60, 50, colour, "%s", done);
    text_printf(b, race_typed_font, 60, 120, makecol(255, 255, 255), "%s", r->typed_chars);
}

void race_panel_lines(int t, int mistakes, int caps, int lang, race_panel *out)
{
    int es = lang == 0;
    if (t <= 599999) {
        snprintf(out->time_label, sizeof out->time_label, "%s", es ? "Tiempo:" : "Time:");
        snprintf(out->time, sizeof out->time, "%d:%02d", t / 60000, (t / 1000) % 60);
    } else {
        out->time_label[0] = 0;
        snprintf(out->time, sizeof out->time, "%s", es ? "\xa1No vas a llegar!" : "You're not going to make it!");
    }
    if (mistakes <= 99) {
        snprintf(out->mistakes_label, sizeof out->mistakes_label, "%s", es ? "Errores:" : "Mistakes:");
        snprintf(out->mistakes, sizeof out->mistakes, "%d", mistakes);
    } else {
        out->mistakes_label[0] = 0;
        snprintf(out->mistakes, sizeof out->mistakes, "%s",
                 es ? "\xa1Hola suelo! \xa1Hazme un sandwich!" : "Hi floor! Make me a sandwich!");
    }
    snprintf(out->caps_label, sizeof out->caps_label, "%s", es ? "Bloq May\xfas:" : "Caps Lock:");
    snprintf(out->caps, sizeof out->caps, "%s", caps ? (es ? "Si" : "On") : (es ? "No" : "Off"));
    snprintf(out->goal, sizeof out->goal, "%s", es ? "Meta" : "Goal");
}

static void draw_panel(const race_state *r, BITMAP *b)
{
    int white = makecol(255, 255, 255);
    int t = r->race_countdown ? 0 : race_play_ms(r);
    if (r->race_final_ms != 0) {
        t = r->race_final_ms;
    }
    race_panel lines;
    race_panel_lines(t, r->race_mistakes, r->caps_lock, r->language, &lines);
    const char *left[3] = {lines.time_label, lines.mistakes_label, lines.caps_label};
    const char *right[3] = {lines.time, lines.mistakes, lines.caps};
    for (int i = 0; i < 3; i++) {
        if (left[i][0]) {
            text_printf_right(b, race_panel_font, 680, 40 + 30 * i, white, "%s", left[i]);
        }
        text_printf_right(b, race_panel_font, 750, 40 + 30 * i, white, "%s", right[i]);
    }

    int p = race_progress_marker(r);
    hline(b, 551, 164, 749, white);
    hline(b, 551, 166, 749, white);
    hline(b, 550, 165, 750, white);
    vline(b, 549 + p, 162, 168, white);
    vline(b, 550 + p, 161, 169, white);
    vline(b, 551 + p, 162, 168, white);
    text_printf_right(b, race_panel_font, 750, 135, white, "%s", lines.goal);
}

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

/* Moves the arrow's wobble on by a frame; 0 when no arrow shows. */
static int advance_arrow(const race_state *r)
{
    int step = race_arrow_step(r->contender_runner.x);
    if (step == 0) {
        return 0;
    }
    arrow_phase += step;
    if (arrow_phase > 59) {
        arrow_phase %= 60;
    }
    return 1;
}

/* Where the arrow stands this frame (its box); 0 when none shows. */
static int arrow_box(const race_state *r, display_rect *box)
{
    if (race_arrow_step(r->contender_runner.x) == 0) {
        return 0;
    }
    int o = race_arrow_wobble[arrow_phase];
    box->x = r->contender_runner.x < -175 ? 70 + o : 700 + o;
    box->y = 250;
    box->w = race_arrow->w;
    box->h = race_arrow->h;
    return 1;
}

static void draw_arrow(const race_state *r, BITMAP *b)
{
    display_rect box;
    if (!arrow_box(r, &box)) {
        return;
    }
    if (r->contender_runner.x < -175) {
        draw_sprite_h_flip(b, race_arrow, box.x, box.y);
    } else {
        draw_sprite(b, race_arrow, box.x, box.y);
    }
}

/* A runner's picture this frame and its box; 0 when it has none. */
static int runner_box(const runner *who, const runner_pictures *pics, int bob, display_rect *box)
{
    RLE_SPRITE *s = pics->frames[who->frame];
    if (!s) {
        return 0;
    }
    int low = (who->frame == 0 || who->frame == 1 || who->frame == 4) ? 12 : 0;
    box->x = (int)who->x;
    box->y = (int)(who->y - bob) + low;
    box->w = s->w;
    box->h = s->h;
    return 1;
}

static void draw_runner(BITMAP *b, const runner *who, const runner_pictures *pics, int bob)
{
    display_rect box;
    if (runner_box(who, pics, bob, &box)) {
        draw_rle_sprite(b, pics->frames[who->frame], box.x, box.y);
    }
}

/* The front row's picture for an item of the level. */
static void draw_front_item(const race_state *r, BITMAP *b, const scenery_item *s)
{
    int x = (int)s->x, y = (int)s->y;
    if (r->race_level == 3) {
        draw_rle_sprite(b, picture(s->variant == 0 ? 0 : 10), x, y);
    } else if (r->race_level == 7) {
        if (s->variant <= 2) {
            draw_rle_sprite(b, picture(8), x, y);
        } else if (s->variant <= 5) {
            draw_rle_sprite(b, picture(9), x, y);
        } else if (s->variant <= 8) {
            draw_rle_sprite(b, picture(10), x, y);
        } else {
            draw_rle_sprite(b, picture(8), x, y);
            draw_rle_sprite(b, picture(9), x - 100, y);
        }
    } else {
        draw_rle_sprite(b, picture(10), x, y);
    }
}

/* The scenery behind the runners: everything but the words, the panel,
   the companion, the arrow and the runners. */
static void draw_scenery(const race_state *r, BITMAP *b)
{
    for (int i = 0; i < r->far_count; i++) {
        draw_rle_sprite(b, picture(4), (int)r->far_row[i].x, (int)r->far_row[i].y);
    }
    for (int i = 0; i < r->middle_count; i++) {
        draw_rle_sprite(b, picture(3), (int)r->middle_row[i].x, (int)r->middle_row[i].y);
    }
    for (int i = 0; i < r->near_count; i++) {
        int p = 0;
        if (r->race_level == 2) {
            p = r->near_row[i].variant == 0 ? 9 : 8;
        }
        draw_rle_sprite(b, picture(p), (int)r->near_row[i].x, (int)r->near_row[i].y);
    }
    RLE_SPRITE *ground = picture(5);
    draw_rle_sprite(b, ground, (int)r->ground_x, 500);
    draw_rle_sprite(b, ground, (int)r->ground_x + ground->w, 500);
    int white = makecol(255, 255, 255);
    for (int i = 0; i < 7; i++) {
        rectfill(b, r->lane_offset + 175 * i, 535, r->lane_offset + 175 * i + 142, 540, white);
    }
    if (r->banner_shown) {
        draw_rle_sprite(b, picture(2), (int)r->banner_x, 490);
    }
    for (int i = 0; i < r->front_count; i++) {
        draw_front_item(r, b, &r->front_row[i]);
    }
}

static RLE_SPRITE *companion_picture(const race_state *r)
{
    return picture(r->companion_picture ? 7 : 6);
}

/* What moves over the scenery, in its order, at this frame's phases. */
static void draw_movers(const race_state *r, BITMAP *b, int bob)
{
    draw_rle_sprite(b, companion_picture(r), (int)(r->companion_x + 600), (int)(r->companion_y + 200));
    draw_arrow(r, b);
    draw_runner(b, &r->contender_runner, &contender_pictures, bob);
    draw_runner(b, &r->player_runner, &player_pictures, bob);
}

/* The whole frame from nothing, as it always was composed. */
static void compose_whole(const race_state *r, BITMAP *b, int bob)
{
    if (r->race_level == 8) {
        draw_stars(r, b);
    }
    draw_rle_sprite(b, picture(1), 0, 0);
    draw_word(r, b);
    draw_panel(r, b);
    draw_scenery(r, b);
    draw_movers(r, b, bob);
}

/* While the scenery stands still (the player waiting at the line, or
   between steps), it is kept composed here and each frame puts back only
   the board and the places of what moves. */
static BITMAP *scenery_cache = nullptr;
static int cache_valid = 0;
#define SCENERY_KEY_SIZE (8 + 4 * (1 + 3 * RACE_MAX_ROW))
static int cache_key[SCENERY_KEY_SIZE];
#define MOVERS 4
static display_rect movers_before[MOVERS];
static int movers_before_count = 0;
/* The board with the words and the panel, redrawn every frame. */
static const display_rect BOARD_AREA = {0, 0, GAME_W, 200};

static void key_row(int *key, int *n, const scenery_item *row, int count)
{
    key[(*n)++] = count;
    for (int i = 0; i < count; i++) {
        key[(*n)++] = row[i].variant;
        key[(*n)++] = (int)row[i].x;
        key[(*n)++] = (int)row[i].y;
    }
}

/* Everything the scenery's picture depends on. */
static int scenery_key(const race_state *r, int *key)
{
    int n = 0;
    key[n++] = r->race_level;
    key[n++] = (int)r->ground_x;
    key[n++] = r->lane_offset;
    key[n++] = r->banner_shown;
    key[n++] = r->banner_shown ? (int)r->banner_x : 0;
    key_row(key, &n, r->far_row, r->far_count);
    key_row(key, &n, r->middle_row, r->middle_count);
    key_row(key, &n, r->near_row, r->near_count);
    key_row(key, &n, r->front_row, r->front_count);
    while (n < SCENERY_KEY_SIZE) {
        key[n++] = 0;
    }
    return n;
}

static int movers_boxes(const race_state *r, int bob, display_rect *boxes)
{
    int n = 0;
    RLE_SPRITE *c = companion_picture(r);
    display_rect companion = {(int)(r->companion_x + 600), (int)(r->companion_y + 200), c->w, c->h};
    boxes[n++] = companion;
    n += arrow_box(r, &boxes[n]);
    n += runner_box(&r->contender_runner, &contender_pictures, bob, &boxes[n]);
    n += runner_box(&r->player_runner, &player_pictures, bob, &boxes[n]);
    return n;
}

/* The words and the panel over the kept scenery: what of the scenery
   reaches into the board (the tall trees of some levels) goes over them
   again, as in the whole frame, where the scenery comes after them. */
static void draw_board(const race_state *r, BITMAP *b)
{
    draw_word(r, b);
    draw_panel(r, b);
    const display_rect *a = &BOARD_AREA;
    set_clip_rect(b, a->x, a->y, a->x + a->w - 1, a->y + a->h - 1);
    draw_scenery(r, b);
    set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
}

void race_draw_forget(void)
{
    cache_valid = 0;
    movers_before_count = 0;
    if (scenery_cache != nullptr) {
        destroy_bitmap(scenery_cache);
        scenery_cache = nullptr;
    }
}

void race_draw_reference(const race_state *r, BITMAP *out)
{
    int bob = 0;
    if (r->race_level == 8) {
        bob = (int)(fabsf(sin_table[((int)bob_angle) % 360]) * 15);
    }
    compose_whole(r, out, bob);
}

void race_draw(const race_state *r, int show)
{
    BITMAP *b = race_bitmap;
    advance_arrow(r);
    bob_angle += 6;
    int bob = 0;
    if (r->race_level == 8) {
        bob = (int)(fabsf(sin_table[((int)bob_angle) % 360]) * 15);
    }
    int key[SCENERY_KEY_SIZE];
    scenery_key(r, key);
    display_rect movers[MOVERS];
    int mover_count = movers_boxes(r, bob, movers);
    if (scenery_cache == nullptr) {
        scenery_cache = create_bitmap(GAME_W, GAME_H);
    }
    if (r->race_level == 8 || scenery_cache == nullptr) {
        /* The stars twinkle every frame: nothing stands still. */
        cache_valid = 0;
        compose_whole(r, b, bob);
    } else if (!cache_valid || memcmp(key, cache_key, sizeof key) != 0) {
        draw_rle_sprite(scenery_cache, picture(1), 0, 0);
        draw_scenery(r, scenery_cache);
        memcpy(cache_key, key, sizeof key);
        cache_valid = 1;
        blit(scenery_cache, b, 0, 0, 0, 0, GAME_W, GAME_H);
        draw_board(r, b);
        draw_movers(r, b, bob);
    } else {
        const display_rect *a = &BOARD_AREA;
        blit(scenery_cache, b, a->x, a->y, a->x, a->y, a->w, a->h);
        for (int i = 0; i < movers_before_count; i++) {
            a = &movers_before[i];
            blit(scenery_cache, b, a->x, a->y, a->x, a->y, a->w, a->h);
        }
        for (int i = 0; i < mover_count; i++) {
            a = &movers[i];
            blit(scenery_cache, b, a->x, a->y, a->x, a->y, a->w, a->h);
        }
        draw_board(r, b);
        draw_movers(r, b, bob);
    }
    memcpy(movers_before, movers, sizeof movers);
    movers_before_count = mover_count;
    /* The screen still holds what the last wait showed. */
    display_nothing_new();
    shell_vsync();
    if (show) {
        blit(b, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
}
