/* stats_logic.cpp -- what the statistics view shows, worked out apart
   from drawing: the time played in words, the chart's scale and points,
   the keyboard's keys and their tints, the word of encouragement. */
#include "options/stats.h"
#include "options/stats_words.h"

#include <cstdio>
#include <cstring>

// A negative count shows as "0 s". Units appear only from the largest non-zero one down, so 3725
// gives "1 h 2 min 5 s", 3600 gives "1 h 0 min 0 s" and 59 gives "59 s".
void stats_format_time(long long seconds, char *out, size_t size)
{
    if (seconds < 0) {
        seconds = 0;
    }
    long long h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
    if (h > 0) {
        snprintf(out, size, "%lld h %lld min %lld s", h, m, s);
    } else if (m > 0) {
        snprintf(out, size, "%lld min %lld s", m, s);
    } else {
        snprintf(out, size, "%lld s", s);
    }
}

/* ---- The chart ---- */

void stats_chart_layout(const history_summary *s, int x0, int y0, int x1, int y1, stats_chart *out)
{
    memset(out, 0, sizeof *out);
    out->x0 = x0;
    out->y0 = y0;
    out->x1 = x1;
    out->y1 = y1;
    out->count = s->recent_count;
    int fastest = 0;
    for (int i = 0; i < s->recent_count; i++) {
        if (s->recent[i].keys_per_minute > fastest) {
            fastest = s->recent[i].keys_per_minute;
        }
    }
    /* Steps of 5, 10, 25, 50, 100, 250...: round labels. */
    static const int MANTISSA[3] = {5, 10, 25};
    // The loop grows step through 5, 10, 25, 50, 100, 250… until four steps cover the fastest
    // speed. For fastest 45, 20 < 45 leads to 10, then 40 < 45 leads to 25, and 100 stops it, so
    // top is 100. For fastest 120 the next step is 50 and top is 200. Fastest 0 keeps step 5 and
    // top 20, so top is never zero.
    long long step = 5;
    for (long long decade = 1, k = 0; 4 * step < fastest; k++) {
        if (k > 0 && k % 3 == 0) {
            decade *= 10;
        }
        step = decade * MANTISSA[k % 3];
    }
    out->step = (int)step;
    out->top = (int)(4 * step);
    /* A margin inside the frame keeps the dots and the star within it. */
    const int margin = 12;
    int left = x0 + margin, right = x1 - margin;
    int high = y0 + margin, low = y1 - margin;
    for (int i = 0; i < out->count; i++) {
        const history_point *p = &s->recent[i];
        out->x[i] =
            out->count == 1 ? (left + right) / 2 : left + (int)((long long)(right - left) * i / (out->count - 1));
        // Speed is clamped to 0..top and accuracy to 0..100, so no point leaves the frame. For a
        // 124..268 frame, high 136 and low 256 give a 120-pixel span: 30 kpm of top 100 lands at
        // 256-36 = 220, and 50% lands at 196.
        long long kpm = p->keys_per_minute < 0 ? 0 : (p->keys_per_minute > out->top ? out->top : p->keys_per_minute);
        out->y_speed[i] = low - (int)((low - high) * kpm / out->top);
        double a = p->accuracy < 0 ? 0 : (p->accuracy > 100 ? 100 : p->accuracy);
        out->y_accuracy[i] = low - (int)((low - high) * a / 100.0 + 0.5);
    }
    out->best = history_best_recent(s);
}

/* ---- The keyboard ---- */

/* Each layout's keys, row by row, and what Shift types on them (0: no
   key there). Latin-1. */
static const unsigned char KEYS[2][STATS_KEY_ROWS][STATS_KEY_COLUMNS] = {
    {
        {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', 0xA1},
        {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '`', '+'},
        {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 0xD1, 0xB4, 0xC7},
        {'<', 'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-', 0},
    },
    {
        {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '='},
        {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '[', ']'},
        {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ';', '\'', 0},
        {'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '/', 0, 0},
    },
};
static const unsigned char SHIFTED[2][STATS_KEY_ROWS][STATS_KEY_COLUMNS] = {
    {
        {'!', '"', 0xB7, '$', '%', '&', '/', '(', ')', '=', '?', 0xBF},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '^', '*'},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA8, 0},
        {'>', 0, 0, 0, 0, 0, 0, 0, ';', ':', '_', 0},
    },
    {
        {'!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+'},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '{', '}'},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, ':', '"', 0},
        {0, 0, 0, 0, 0, 0, 0, '<', '>', '?', 0, 0},
    },
};

int stats_layout_for_language(int language)
{
    // Language 0 picks the Spanish keyboard; any other value picks the U.S. one.
    return language == 0 ? STATS_LAYOUT_SPANISH : STATS_LAYOUT_US;
}

int stats_key_label(int layout, int key)
{
    // Any layout value other than STATS_LAYOUT_US reads the Spanish table. A key index is row *
    // STATS_KEY_COLUMNS + column, and indexes outside 0..STATS_KEY_SPACE-1 answer 0.
    layout = layout == STATS_LAYOUT_US ? 1 : 0;
    if (key < 0 || key >= STATS_KEY_SPACE) {
        return 0;
    }
    return KEYS[layout][key / STATS_KEY_COLUMNS][key % STATS_KEY_COLUMNS];
}

/* The plain capital of a letter, its accents taken off. */
static int base_letter(int c)
{
    // Each string lists accented forms that fold to the vowel at the same index in "AEIOU". The c
    // != 0 test keeps strchr from matching the strings' terminators.
    static const char *const ACCENTED[5] = {"\xe1\xe0\xe2\xe4\xc1\xc0\xc2\xc4", "\xe9\xe8\xea\xeb\xc9\xc8\xca\xcb",
                                            "\xed\xec\xee\xef\xcd\xcc\xce\xcf", "\xf3\xf2\xf4\xf6\xd3\xd2\xd4\xd6",
                                            "\xfa\xf9\xfb\xfc\xda\xd9\xdb\xdc"};
    for (int v = 0; v < 5; v++) {
        if (c != 0 && strchr(ACCENTED[v], c)) {
            return "AEIOU"[v];
        }
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 'A';
    }
    if (c == 0xF1) {
        return 0xD1; /* ñ */
    }
    if (c == 0xE7) {
        return 0xC7; /* ç */
    }
    return c;
}

int stats_key_of_char(int layout, int c)
{
    // Space and line ends map to their own keys before any table lookup. Lowercase letters fold to
    // capitals, so 'a' finds the 'A' key.
    layout = layout == STATS_LAYOUT_US ? 1 : 0;
    if (c == ' ') {
        return STATS_KEY_SPACE;
    }
    if (c == '\r' || c == '\n') {
        return STATS_KEY_ENTER;
    }
    c = base_letter(c & 0xFF);
    /* A US keyboard types ñ with the key the Spanish one has it on. */
    if (layout == 1 && c == 0xD1) {
        c = ';';
    }
    // Plain labels are searched before Shift labels, so a character on both tables maps to its
    // plain key. Zero entries mark empty places and never match. A character on neither table
    // gives -1.
    for (int pass = 0; pass < 2; pass++) {
        for (int k = 0; k < STATS_KEY_SPACE; k++) {
            int row = k / STATS_KEY_COLUMNS, col = k % STATS_KEY_COLUMNS;
            int on = pass == 0 ? KEYS[layout][row][col] : SHIFTED[layout][row][col];
            if (on != 0 && on == c) {
                return k;
            }
        }
    }
    return -1;
}

// missed is indexed by character code. Codes that share a key add together: 'a', 'A' and the
// accented forms all count on the A key, and codes with no key are dropped.
void stats_key_misses(int layout, const int *missed, int out[STATS_KEYBOARD_KEYS])
{
    memset(out, 0, sizeof(int) * STATS_KEYBOARD_KEYS);
    for (int c = 0; c < HISTORY_KEYS; c++) {
        int k = missed[c] > 0 ? stats_key_of_char(layout, c) : -1;
        if (k >= 0) {
            out[k] += missed[c];
        }
    }
}

// No misses, or no maximum, gives paper white.
void stats_key_tint(int misses, int most, int *r, int *g, int *b)
{
    if (misses <= 0 || most <= 0) {
        *r = 0xFF, *g = 0xFD, *b = 0xF7; /* paper white */
        return;
    }
    /* Sunshine #FFD23F for a key missed once, berry #EF476F for the most. */
    int t = most > 1 ? (int)(255LL * (misses > most ? most - 1 : misses - 1) / (most - 1)) : 255;
    *r = 0xFF + (0xEF - 0xFF) * t / 255;
    *g = 0xD2 + (0x47 - 0xD2) * t / 255;
    *b = 0x3F + (0x6F - 0x3F) * t / 255;
}

const char *stats_encouragement(const history_summary *s, int language)
{
    // The checks run in order: no games played, then nothing missed, then a speed rise, and
    // otherwise the every-day line.
    if (s->recent_count == 0) {
        return in_language(STATS_WORDS.every_key_counts, language);
    }
    int any_missed = 0;
    for (int c = 0; c < HISTORY_KEYS; c++) {
        any_missed |= s->missed[c] > 0;
    }
    if (!any_missed) {
        return in_language(STATS_WORDS.none_missed, language);
    }
    /* Faster now than at the start of the chart? */
    int n = s->recent_count / 2 < 5 ? s->recent_count / 2 : 5;
    long long early = 0, late = 0;
    for (int i = 0; i < n; i++) {
        early += s->recent[i].keys_per_minute;
        late += s->recent[s->recent_count - 1 - i].keys_per_minute;
    }
    if (n > 0 && late > early) {
        return in_language(STATS_WORDS.faster, language);
    }
    return in_language(STATS_WORDS.every_day, language);
}
