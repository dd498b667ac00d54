/* stats_draw.cpp -- drawing the statistics view: the totals page, the
   progress page (the chart of the last sessions, the keyboard tinted by
   the keys missed, the keys to practise) and the page turner. */
#include "options/options_internal.h"
#include "options/stats.h"
#include "options/stats_words.h"

#include "records/user_db.h"

#include <allegro.h>
#include <cmath>
#include <cstdio>
#include <cstring>

/* The art direction's palette. */
#define COLOUR_OUTLINE 0x2B, 0x22, 0x33
// Each palette macro expands to three comma-separated components, so it can be passed whole as the
// arguments of makecol, as in makecol(COLOUR_BERRY).
#define COLOUR_BERRY 0xEF, 0x47, 0x6F
#define COLOUR_TEAL 0x00, 0x9A, 0xD0 /* teal a shade deeper, to read on white */
#define COLOUR_SUNSHINE 0xFF, 0xD2, 0x3F
#define COLOUR_ORANGE 255, 103, 0

/* Where the progress page puts things. */
#define CHART_X0 190
// The chart's frame on the progress page. draw_chart_labels writes its axis values and titles
// outside this frame, to the left, right, above and below.
#define CHART_Y0 124
#define CHART_X1 610
#define CHART_Y1 268
#define KEYS_X 176
#define KEYS_Y 298
#define KEY_SIZE 27
// The pitch is 3 pixels larger than KEY_SIZE, which leaves a 3-pixel gap between neighbouring caps
// in a row and between rows.
#define KEY_PITCH 30
#define PAGER_Y 506

static int grey128(void)
{
    return makecol(128, 128, 128);
}

// Draws the name twice: a black copy 1 pixel right and down as a shadow, then the user's own name
// colour from statistics_of on top.
static void draw_name(const user_record *u, int y)
{
    user_statistics s = statistics_of(u);
    text_printf_centre(options_buffer, options_font_large, 401, y + 1, makecol(0, 0, 0), "%s", u->name);
    text_printf_centre(options_buffer, options_font_large, 400, y, makecol(s.name_r, s.name_g, s.name_b), "%s",
                       u->name);
}

/* ---- Page 1: the totals ---- */

static void draw_totals(const user_record *u, int language)
{
    user_statistics s = statistics_of(u);
    draw_name(u, 100);
    int black = makecol(0, 0, 0);
    int heading = makecol(255, 48, 0);
    int label = makecol(COLOUR_ORANGE);
    const stats_words &W = STATS_WORDS;
    // Each line refers to its bilingual text rather than copying it. Headings sit at x 170 with a
    // 1-pixel shadow; the other labels are indented to x 200 and have no shadow.
    struct {
        int y, is_heading;
        const bilingual &words;
    } lines[] = {
        {205, 1, W.time_playing},  {245, 1, W.keys_per_minute}, {275, 0, W.maximum}, {305, 0, W.average},
        {345, 1, W.maximum_level}, {375, 0, W.races},           {405, 0, W.kitchen},
    };
    for (auto &l : lines) {
        const char *text = in_language(l.words, language);
        if (l.is_heading) {
            text_printf(options_buffer, options_font_small, 171, l.y + 1, black, "%s", text);
            text_printf(options_buffer, options_font_small, 170, l.y, heading, "%s", text);
        } else {
            text_printf(options_buffer, options_font_small, 200, l.y, label, "%s", text);
        }
    }
    char played[48];
    stats_format_time(u->seconds_played, played, sizeof played);
    // Values go in a column at x 370, on the y of their label. The keys-a-minute and maximum-level
    // headings at 245 and 345 get no value of their own.
    text_printf(options_buffer, options_font_small, 370, 205, black, "%s", played);
    text_printf(options_buffer, options_font_small, 370, 275, black, "%d", s.best_per_minute);
    text_printf(options_buffer, options_font_small, 370, 305, black, "%d", s.average_per_minute);
    text_printf(options_buffer, options_font_small, 370, 375, black, "%d", s.race_level);
    text_printf(options_buffer, options_font_small, 370, 405, black, "%d", s.kitchen_level);
}

/* ---- Page 2: the chart ---- */

/* A line two pixels thick. */
static void thick_line(BITMAP *b, int x0, int y0, int x1, int y1, int colour)
{
    // Four lines, offset by 0 and 1 pixel in y and in x, give a 2-pixel band whether the segment
    // is steep or nearly flat.
    for (int d = 0; d < 2; d++) {
        line(b, x0, y0 + d, x1, y1 + d, colour);
        line(b, x0 + d, y0, x1 + d, y1, colour);
    }
}

/* A five-pointed star of radius r round (x, y), with an outline. */
static void draw_star(BITMAP *b, int x, int y, int r)
{
    int outline[20], fill[20];
    // The ten vertices alternate between the full radius and 0.45 of it, 36 degrees apart. They
    // start at -90 degrees, which points straight up because y grows downwards.
    for (int i = 0; i < 10; i++) {
        double angle = -M_PI / 2 + i * M_PI / 5;
        double k = i % 2 == 0 ? 1.0 : 0.45;
        // The outline polygon uses radius r + 2 and is drawn first, so the fill at radius r leaves
        // a rim. For r = 9 the outer points sit at 11 and 9, and the inner points at about 5 and
        // 4.
        outline[2 * i] = x + (int)lround(cos(angle) * (r + 2) * k);
        outline[2 * i + 1] = y + (int)lround(sin(angle) * (r + 2) * k);
        fill[2 * i] = x + (int)lround(cos(angle) * r * k);
        fill[2 * i + 1] = y + (int)lround(sin(angle) * r * k);
    }
    polygon(b, 10, outline, makecol(COLOUR_OUTLINE));
    polygon(b, 10, fill, makecol(COLOUR_SUNSHINE));
}

/* The chart of s in its frame: nothing is drawn outside it. */
void draw_progress_chart(BITMAP *b, const history_summary *s, int language, int x0, int y0, int x1, int y1)
{
    stats_chart c;
    stats_chart_layout(s, x0, y0, x1, y1, &c);
    int outline = makecol(COLOUR_OUTLINE);
    // The background is filled before clipping is set. The clip then keeps the grid, lines, dots,
    // star and label inside the frame.
    rectfill(b, x0, y0, x1, y1, makecol(0xF2, 0xF9, 0xFF));
    int grid = makecol(0xD2, 0xE4, 0xF2);
    set_clip_rect(b, x0, y0, x1, y1);
    const int margin = 12;
    for (int i = 1; i < 4; i++) {
        // Grid lines sit at quarters of the band between the two 12-pixel margins. For the page's
        // frame (124 to 268) the band is 120 pixels high, so the lines fall at y 226, 196 and 166,
        // with the margin lines at 256 and 136.
        hline(b, x0 + 1, y1 - margin - (y1 - y0 - 2 * margin) * i / 4, x1 - 1, grid);
    }
    hline(b, x0 + 1, y0 + margin, x1 - 1, grid);
    hline(b, x0 + 1, y1 - margin, x1 - 1, grid);
    int berry = makecol(COLOUR_BERRY), teal = makecol(COLOUR_TEAL);
    // Starting at 1 means a single point gets no line. All segments are drawn before any dot, so
    // the dots sit on top, and speed is drawn after accuracy so it stays uppermost.
    for (int i = 1; i < c.count; i++) {
        thick_line(b, c.x[i - 1], c.y_accuracy[i - 1], c.x[i], c.y_accuracy[i], teal);
        thick_line(b, c.x[i - 1], c.y_speed[i - 1], c.x[i], c.y_speed[i], berry);
    }
    for (int i = 0; i < c.count; i++) {
        circlefill(b, c.x[i], c.y_accuracy[i], 3, teal);
        // The outline circle of radius 5 under the berry one of radius 3 leaves a 2-pixel ring
        // round each speed point.
        circlefill(b, c.x[i], c.y_speed[i], 5, outline);
        circlefill(b, c.x[i], c.y_speed[i], 3, berry);
    }
    if (c.best >= 0) {
        int bx = c.x[c.best], by = c.y_speed[c.best];
        draw_star(b, bx, by, 9);
        /* "Best!" over the star, or under it at the top of the chart. */
        const char *best = in_language(STATS_WORDS.best, language);
        int w = text_length(options_font_tiny, best);
        int tx = bx - w / 2;
        // Keeps the word at least 3 pixels inside each side. For example, with w = 40 and bx = 200
        // in a frame starting at 190, tx would be 180 and is moved to 193.
        tx = tx < x0 + 3 ? x0 + 3 : (tx + w > x1 - 3 ? x1 - 3 - w : tx);
        // With the star at y 136 in a frame whose top is 124, 106 is above 126, so the word goes
        // to 148 instead.
        int ty = by - 30 >= y0 + 2 ? by - 30 : by + 12;
        text_printf(b, options_font_tiny, tx, ty, outline, "%s", best);
    }
    // Clipping goes back to the whole bitmap, so later drawing on b is not confined to the chart.
    set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
    // Two nested rectangles make a 2-pixel border, drawn over whatever the plot left at its edges.
    rect(b, x0, y0, x1, y1, outline);
    rect(b, x0 + 1, y0 + 1, x1 - 1, y1 - 1, outline);
}

/* The chart's labels round its frame: the keys a minute at the left, the
   accuracy at the right, the sessions below. */
static void draw_chart_labels(const history_summary *s, int language)
{
    stats_chart c;
    // The layout is worked out again from the same frame, only to get the step for the axis
    // values.
    stats_chart_layout(s, CHART_X0, CHART_Y0, CHART_X1, CHART_Y1, &c);
    int dark = makecol(COLOUR_OUTLINE);
    const int margin = 12;
    for (int i = 0; i <= 4; i++) {
        // Uses the same margin and quarter spacing as the grid, so each value lines up with a grid
        // line. The -8 lifts the text onto the line: i = 0 gives y 248 and i = 4 gives y 128.
        int y = CHART_Y1 - margin - (CHART_Y1 - CHART_Y0 - 2 * margin) * i / 4 - 8;
        // Because the axis top is 4 steps, the left values run from 0 to the top in equal steps,
        // and the right ones run from 0 % to 100 %.
        text_printf_right(options_buffer, options_font_tiny, CHART_X0 - 6, y, dark, "%d", c.step * i);
        text_printf(options_buffer, options_font_tiny, CHART_X1 + 6, y, dark, "%d%%", 25 * i);
    }
    text_printf(options_buffer, options_font_tiny, CHART_X0 - 40, CHART_Y0 - 20, makecol(COLOUR_BERRY), "%s",
                in_language(STATS_WORDS.chart_speed, language));
    text_printf_right(options_buffer, options_font_tiny, CHART_X1 + 40, CHART_Y0 - 20, makecol(COLOUR_TEAL), "%s",
                      in_language(STATS_WORDS.chart_accuracy, language));
    char sessions[64];
    if (s->recent_count == 1) {
        snprintf(sessions, sizeof sessions, "%s", in_language(STATS_WORDS.first_game, language));
    } else {
        // The words for more than one game serve as the format itself, with the number of recent
        // sessions as its argument.
        snprintf(sessions, sizeof sessions, in_language(STATS_WORDS.last_games, language), s->recent_count);
    }
    text_printf_centre(options_buffer, options_font_tiny, (CHART_X0 + CHART_X1) / 2, CHART_Y1 + 4, dark, "%s",
                       sessions);
}

/* With no history yet: a friendly word where the chart will be. */
static void draw_no_history(int language)
{
    // The placeholder fills the same frame the chart would use, so the keyboard below stays in
    // place.
    rectfill(options_buffer, CHART_X0, CHART_Y0, CHART_X1, CHART_Y1, makecol(0xF2, 0xF9, 0xFF));
    rect(options_buffer, CHART_X0, CHART_Y0, CHART_X1, CHART_Y1, makecol(COLOUR_OUTLINE));
    draw_star(options_buffer, 400, CHART_Y0 + 38, 18);
    int dark = makecol(COLOUR_OUTLINE);
    text_printf_centre(options_buffer, options_font_small, 400, CHART_Y0 + 68, dark, "%s",
                       in_language(STATS_WORDS.no_history, language));
    text_printf_centre(options_buffer, options_font_tiny, 400, CHART_Y0 + 98, makecol(COLOUR_ORANGE), "%s",
                       in_language(STATS_WORDS.how_to_start, language));
}

/* ---- Page 2: the keyboard ---- */

static void key_cap(int x, int y, int w, int h, int misses, int most, const char *label)
{
    int r, g, b;
    stats_key_tint(misses, most, &r, &g, &b);
    int outline = makecol(COLOUR_OUTLINE);
    /* A soft shade below the top, as the game's keycaps have. */
    rectfill(options_buffer, x + 1, y + 1, x + w - 1, y + h, makecol(r * 85 / 100, g * 85 / 100, b * 85 / 100));
    rectfill(options_buffer, x + 1, y + 1, x + w - 1, y + h - 4, makecol(r, g, b));
    rect(options_buffer, x, y, x + w, y + h, outline);
    // The four corner pixels of the outline are painted white.
    putpixel(options_buffer, x, y, makecol(255, 255, 255));
    putpixel(options_buffer, x + w, y, makecol(255, 255, 255));
    putpixel(options_buffer, x, y + h, makecol(255, 255, 255));
    putpixel(options_buffer, x + w, y + h, makecol(255, 255, 255));
    // The space bar is passed an empty label and gets no text.
    if (label && label[0]) {
        text_printf_centre(options_buffer, options_font_tiny, x + w / 2, y + (h - 4) / 2 - 8, outline, "%s", label);
    }
}

static void draw_keyboard(const history_summary *s, int layout, int language)
{
    int misses[STATS_KEYBOARD_KEYS];
    stats_key_misses(layout, s->missed, misses);
    // The largest miss count of any key, space and Enter included, scales every tint. It stays 0
    // when nothing was missed.
    int most = 0;
    for (int k = 0; k < STATS_KEYBOARD_KEYS; k++) {
        most = misses[k] > most ? misses[k] : most;
    }
    static const int ROW_OFFSET[2][STATS_KEY_ROWS] = {{0, 15, 22, 8}, {0, 15, 22, 37}};
    // Any layout other than US takes the Spanish row indents.
    int lay = layout == STATS_LAYOUT_US ? 1 : 0;
    // Only the grid keys are drawn here; Space and Enter, whose indices follow the grid, are drawn
    // after the loop.
    for (int k = 0; k < STATS_KEY_SPACE; k++) {
        int label = stats_key_label(layout, k);
        if (label == 0) {
            continue;
        }
        int row = k / STATS_KEY_COLUMNS, col = k % STATS_KEY_COLUMNS;
        // A label is one Latin-1 byte, so a two-byte string holds it.
        char text[2] = {(char)label, 0};
        key_cap(KEYS_X + ROW_OFFSET[lay][row] + KEY_PITCH * col, KEYS_Y + KEY_PITCH * row, KEY_SIZE, KEY_SIZE,
                misses[k], most, text);
    }
    // Enter is placed at the end of the second row, one pitch past its last column and 48 pixels
    // wide. For the Spanish layout that gives x 176 + 15 + 360 = 551.
    int enter_x = KEYS_X + ROW_OFFSET[lay][1] + KEY_PITCH * STATS_KEY_COLUMNS;
    key_cap(enter_x, KEYS_Y + KEY_PITCH, 48, KEY_SIZE, misses[STATS_KEY_ENTER], most,
            in_language(STATS_WORDS.enter, language));
    // The space bar sits below the fourth row, 6 pitches (180 pixels) wide and 20 high, at x 288
    // and y 418.
    key_cap(KEYS_X + 3 * KEY_PITCH + 22, KEYS_Y + 4 * KEY_PITCH, 6 * KEY_PITCH, 20, misses[STATS_KEY_SPACE], most, "");
}

/* "Keys to practise: J, Ñ and A", or why there are none. */
static void draw_keys_to_practise(const history_summary *s, int language)
{
    int keys[3];
    int n = history_keys_to_practise(s, keys, 3);
    int dark = makecol(COLOUR_OUTLINE);
    char line[160];
    // With nothing to practise, the text says why: no sessions yet, or no key missed.
    if (n == 0) {
        snprintf(line, sizeof line, "%s",
                 s->recent_count == 0 ? in_language(STATS_WORDS.no_keys_yet, language)
                                      : in_language(STATS_WORDS.no_key_missed, language));
    } else {
        char names[3][16];
        for (int i = 0; i < n; i++) {
            /* The character as the texts ask for it: a and A are not the
               same practice. */
            int c = keys[i];
            // Space and carriage return get their words; any other character is shown as the
            // single byte it is.
            if (c == ' ') {
                snprintf(names[i], sizeof names[i], "%s", in_language(STATS_WORDS.space, language));
            } else if (c == '\r') {
                snprintf(names[i], sizeof names[i], "%s", in_language(STATS_WORDS.enter, language));
            } else {
                snprintf(names[i], sizeof names[i], "%c", (char)c);
            }
        }
        const char *and_word = in_language(STATS_WORDS.and_word, language);
        int w = snprintf(line, sizeof line, "%s ", in_language(STATS_WORDS.keys_to_practise, language));
        // Joins the names as one, "A and B", or "A, B and C", after the prefix that w counts.
        if (n == 1) {
            snprintf(line + w, sizeof line - (size_t)w, "%s", names[0]);
        } else if (n == 2) {
            snprintf(line + w, sizeof line - (size_t)w, "%s %s %s", names[0], and_word, names[1]);
        } else {
            snprintf(line + w, sizeof line - (size_t)w, "%s, %s %s %s", names[0], names[1], and_word, names[2]);
        }
    }
    text_printf_centre(options_buffer, options_font_small, 400, KEYS_Y + 4 * KEY_PITCH + 28, dark, "%s", line);
    text_printf_centre(options_buffer, options_font_small, 400, KEYS_Y + 4 * KEY_PITCH + 52, makecol(COLOUR_ORANGE),
                       "%s", stats_encouragement(s, language));
}

static void draw_progress(const options_state *o, const user_record *u)
{
    const history_summary *s = &o->history;
    draw_name(u, 62);
    // Without recent sessions the chart and its labels give way to the placeholder, but the
    // keyboard and the keys to practise are still drawn.
    if (s->recent_count == 0) {
        draw_no_history(o->language);
    } else {
        draw_progress_chart(options_buffer, s, o->language, CHART_X0, CHART_Y0, CHART_X1, CHART_Y1);
        draw_chart_labels(s, o->language);
    }
    draw_keyboard(s, stats_layout_for_language(o->language), o->language);
    draw_keys_to_practise(s, o->language);
}

/* ---- The page turner ---- */

/* "< 1 2 >" as the menu draws its arrows: the page shown in orange, an
   arrow lit where there is a page to turn to. */
static void draw_pager(int page, int language)
{
    int orange = makecol(COLOUR_ORANGE), black = makecol(0, 0, 0), grey = grey128();
    int y = PAGER_Y + 10;
    // With two pages, page 0 lights only the right arrow and page 1 lights only the left.
    int left_lit = page > 0, right_lit = page < STATS_PAGES - 1;
    // Each arrow is drawn as a shadow 2 pixels off, then a face. An unlit arrow uses a grey shadow
    // and a lighter grey face.
    triangle(options_buffer, 362, y + 2, 372, y - 8, 372, y + 12, left_lit ? black : grey);
    triangle(options_buffer, 360, y, 370, y - 10, 370, y + 10, left_lit ? orange : makecol(200, 200, 200));
    triangle(options_buffer, 440, y + 2, 430, y - 8, 430, y + 12, right_lit ? black : grey);
    triangle(options_buffer, 438, y, 428, y - 10, 428, y + 10, right_lit ? orange : makecol(200, 200, 200));
    for (int p = 0; p < STATS_PAGES; p++) {
        // The page numbers go 20 pixels apart from x 390, so the two of them sit either side of
        // the centre at 400.
        text_printf_centre(options_buffer, options_font_small, 390 + 20 * p, PAGER_Y, p == page ? orange : grey, "%d",
                           p + 1);
    }
    text_printf_centre(options_buffer, options_font_tiny, 400, PAGER_Y + 22, grey, "%s",
                       in_language(STATS_WORDS.pager, language));
}

void draw_statistics(const options_state *o)
{
    int current = options_current_index(o);
    // With nobody playing, or the name no longer in the table, only a red message with a black
    // shadow is drawn, and there is no pager.
    if (current < 0) {
        const char *none = in_language(STATS_WORDS.no_user, o->language);
        text_printf_centre(options_buffer, options_font_large, 402, 102, makecol(0, 0, 0), "%s", none);
        text_printf_centre(options_buffer, options_font_large, 400, 100, makecol(255, 0, 0), "%s", none);
        return;
    }
    const user_record *u = &user_table[current];
    // Every page value other than the progress page shows the totals.
    if (o->stats_page == STATS_PAGE_PROGRESS) {
        draw_progress(o, u);
    } else {
        draw_totals(u, o->language);
    }
    draw_pager(o->stats_page, o->language);
}
