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
    text_printf(b, race_word_font, RACE_WORD_X, RACE_WORD_Y, makecol(128, 128, 128), "%s", r->current_word);
    char done[RACE_WORD_SIZE];
    size_t k = strlen(r->typed_chars);
    memcpy(done, r->current_word, k);
    done[k] = 0;
    int colour = (r->word_pause / 3) % 2 == 1 ? makecol(255, 128, 128) : makecol(255, 255, 165);
    text_printf(b, race_word_font, RACE_WORD_X, RACE_WORD_Y, colour, "%s", done);
    text_printf(b, race_typed_font, RACE_WORD_X, RACE_TYPED_Y, makecol(255, 255, 255), "%s", r->typed_chars);
}

void race_panel_lines(int t, int mistakes, int caps, int lang, race_panel *out)
{
    const race_words &W = RACE_WORDS;
    if (t <= 599999) {
        snprintf(out->time_label, sizeof out->time_label, "%s", in_language(W.time, lang));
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
            text_printf_right(b, race_panel_font, RACE_PANEL_LABEL_X, RACE_PANEL_Y + RACE_PANEL_STEP * i, white, "%s",
                              left[i]);
        }
        text_printf_right(b, race_panel_font, RACE_PANEL_VALUE_X, RACE_PANEL_Y + RACE_PANEL_STEP * i, white, "%s",
                          right[i]);
    }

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

static void draw_arrow(const race_state *r, BITMAP *b)
{
    float x = r->contender_runner.x;
    int step = race_arrow_step(x);
    if (step == 0) {
        return;
    }
    arrow_phase += step;
    if (arrow_phase > 59) {
        arrow_phase %= 60;
    }
    int o = race_arrow_wobble[arrow_phase];
    if (x < -175) {
        draw_sprite_h_flip(b, race_arrow, RACE_ARROW_LEFT_X + o, RACE_ARROW_Y);
    } else {
        draw_sprite(b, race_arrow, RACE_ARROW_RIGHT_X + o, RACE_ARROW_Y);
    }
}

static void draw_runner(BITMAP *b, const runner *who, const runner_pictures *pics, int bob)
{
    RLE_SPRITE *s = pics->frames[who->frame];
    if (!s) {
        return;
    }
    int low = (who->frame == 0 || who->frame == 1 || who->frame == 4) ? RACE_LOWERED : 0;
    draw_rle_sprite(b, s, (int)who->x, (int)(who->y - bob) + low);
}

/* The front row's picture for an item of the level. */
static void draw_front_item(const race_state *r, BITMAP *b, const scenery_item *s)
{
    int x = (int)s->x, y = (int)s->y;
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

void race_draw(const race_state *r, int show)
{
    BITMAP *b = race_bitmap;
    if (r->race_level == 8) {
        draw_stars(r, b);
    }
    if (race_backdrop) {
        blit(race_backdrop, b, 0, 0, 0, 0, GAME_W, GAME_H);
    } else {
        draw_rle_sprite(b, picture(MP09_FONDO), 0, 0);
    }
    draw_word(r, b);
    draw_panel(r, b);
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
    draw_rle_sprite(b, picture(r->companion_picture ? MP09_ABEJA_SUSTO : MP09_ABEJA),
                    (int)(r->companion_x + RACE_COMPANION_X), (int)(r->companion_y + RACE_COMPANION_Y));
    draw_arrow(r, b);
    bob_angle += 6;
    int bob = 0;
    if (r->race_level == 8) {
        bob = (int)(fabsf(sin_table[((int)bob_angle) % 360]) * 15);
    }
    draw_runner(b, &r->contender_runner, &contender_pictures, bob);
    draw_runner(b, &r->player_runner, &player_pictures, bob);
    /* The screen still holds what the last wait showed. */
    display_nothing_new();
    shell_vsync();
    if (show) {
        blit(b, screen, 0, 0, 0, 0, GAME_W, GAME_H);
    }
}

void race_draw_frame(const race_state *r)
{
    race_draw(r, 0);
    display_rect whole = {0, 0, GAME_W, GAME_H};
    display_copy_rects(race_bitmap, &whole, 1);
}
