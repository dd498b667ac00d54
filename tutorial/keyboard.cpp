/* keyboard.cpp -- the on-screen keyboards (Spanish and US, with or without
   the numeric keypad): where each key is, what it types, which finger
   presses it, and which keys a character takes. */
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_words.h"

#include <cstring>

/* A row of character keys: what each types, and its finger by column. */
typedef struct char_row {
    const char *normal;
    const char *shifted;
    const char *fingers; /* one digit a key */
} char_row;

/* The fingers of touch typing by column, the same on both layouts. */
static const char NUMBER_FINGERS[] = "0012336678999";
static const char TOP_FINGERS[] = "0123366789999";
static const char HOME_FINGERS[] = "0123366789999";

static const char_row SPANISH_ROWS[4] = {
    {"\xba"
     "1234567890'\xa1",
     "\xaa!\"\xb7$%&/()=?\xbf", NUMBER_FINGERS},
    {"qwertyuiop`+", "QWERTYUIOP^*", TOP_FINGERS},
    {"asdfghjkl\xf1\xb4\xe7", "ASDFGHJKL\xd1\xa8\xc7", HOME_FINGERS},
    {"<zxcvbnm,.-", ">ZXCVBNM;:_", "00123366789"},
};
static const char_row US_ROWS[4] = {
    {"`1234567890-=", "~!@#$%^&*()_+", NUMBER_FINGERS},
    {"qwertyuiop[]\\", "QWERTYUIOP{}|", TOP_FINGERS},
    {"asdfghjkl;'", "ASDFGHJKL:\"", HOME_FINGERS},
    {"zxcvbnm,./", "ZXCVBNM<>?", "0123366789"},
};

typedef struct layout_keys {
    int count;
    tutorial_key keys[TUTORIAL_MAX_KEYS];
} layout_keys;

static layout_keys built[TUTORIAL_LAYOUTS][2];
static int built_done[TUTORIAL_LAYOUTS][2];

static tutorial_key *add(layout_keys *l, int row, int x4, int w4, int kind, int finger)
{
    tutorial_key *k = &l->keys[l->count++];
    memset(k, 0, sizeof *k);
    k->row = row;
    k->x4 = x4;
    k->w4 = w4;
    k->kind = kind;
    k->finger = finger;
    return k;
}

/* A row of character keys from x4 on; returns where it ends. */
static int add_chars(layout_keys *l, int row, int x4, const char_row *r, int spanish)
{
    size_t n = strlen(r->normal);
    for (size_t i = 0; i < n; i++, x4 += 4) {
        tutorial_key *k = add(l, row, x4, 4, KEY_KIND_CHAR, r->fingers[i] - '0');
        k->normal = (unsigned char)r->normal[i];
        k->shifted = (unsigned char)r->shifted[i];
        if (row == 2 && i < 10 && i != 4 && i != 5) {
            k->home = (i == 3 || i == 6) ? 2 : 1; /* F and J have the bump */
        }
        /* Spanish: the key right of Ñ is the accent key; US: the race's
           key map takes the apostrophe key as the accent key. */
        if ((spanish && k->normal == 0xB4) || (!spanish && k->normal == '\'')) {
            k->kind = KEY_KIND_DEAD;
        }
    }
    return x4;
}

static void add_keypad(layout_keys *l)
{
    /* Four columns after a gap of half a key; fingers of the right hand. */
    const int x = 62;
    static const struct {
        int row, col, w, tall;
        unsigned char c;
        int finger;
    } pad[] = {
        {0, 1, 4, 0, '/', 7}, {0, 2, 4, 0, '*', 8}, {0, 3, 4, 0, '-', 9}, {1, 0, 4, 0, '7', 6},
        {1, 1, 4, 0, '8', 7}, {1, 2, 4, 0, '9', 8}, {1, 3, 4, 1, '+', 9}, {2, 0, 4, 0, '4', 6},
        {2, 1, 4, 0, '5', 7}, {2, 2, 4, 0, '6', 8}, {3, 0, 4, 0, '1', 6}, {3, 1, 4, 0, '2', 7},
        {3, 2, 4, 0, '3', 8}, {3, 3, 4, 1, 13, 9},  {4, 0, 8, 0, '0', 5}, {4, 2, 4, 0, '.', 8},
    };
    for (const auto &p : pad) {
        tutorial_key *k = add(l, p.row, x + 4 * p.col, p.w, p.c == 13 ? KEY_KIND_PAD_ENTER : KEY_KIND_CHAR, p.finger);
        k->normal = k->shifted = p.c;
        k->pad = 1;
        k->tall = p.tall;
        if (p.row == 2) {
            k->home = p.c == '5' ? 2 : 1;
        }
    }
}

static void build(int layout, int keypad)
{
    layout_keys *l = &built[layout][keypad];
    l->count = 0;
    int spanish = layout == TUTORIAL_LAYOUT_SPANISH;
    const char_row *rows = spanish ? SPANISH_ROWS : US_ROWS;

    int x = add_chars(l, 0, 0, &rows[0], spanish);
    add(l, 0, x, 60 - x, KEY_KIND_BACKSPACE, 9);

    /* The Spanish Enter spans the top and home rows, as on the keyboard;
       the US one is on the home row, under a wide backslash key. */
    add(l, 1, 0, spanish ? 7 : 6, KEY_KIND_TAB, 0);
    x = add_chars(l, 1, spanish ? 7 : 6, &rows[1], spanish);
    if (spanish) {
        add(l, 1, x, 60 - x, KEY_KIND_ENTER, 9)->tall = 1;
    } else {
        l->keys[l->count - 1].w4 = 60 - (x - 4);
    }

    add(l, 2, 0, 7, KEY_KIND_CAPS, 0);
    x = add_chars(l, 2, 7, &rows[2], spanish);
    if (!spanish) {
        add(l, 2, x, 60 - x, KEY_KIND_ENTER, 9);
    }

    int shift_w = spanish ? 5 : 9;
    add(l, 3, 0, shift_w, KEY_KIND_SHIFT_LEFT, 0);
    x = add_chars(l, 3, shift_w, &rows[3], spanish);
    add(l, 3, x, 60 - x, KEY_KIND_SHIFT_RIGHT, 9);

    add(l, 4, 16, 25, KEY_KIND_SPACE, 5);
    if (keypad) {
        add_keypad(l);
    }
    built_done[layout][keypad] = 1;
}

int tutorial_layout_keys(int layout, int keypad, const tutorial_key **keys)
{
    layout = layout == TUTORIAL_LAYOUT_US ? TUTORIAL_LAYOUT_US : TUTORIAL_LAYOUT_SPANISH;
    keypad = keypad ? 1 : 0;
    if (!built_done[layout][keypad]) {
        build(layout, keypad);
    }
    *keys = built[layout][keypad].keys;
    return built[layout][keypad].count;
}

static int find(int layout, int keypad, int kind, int c, int shifted, int on_pad)
{
    const tutorial_key *keys;
    int n = tutorial_layout_keys(layout, keypad, &keys);
    for (int i = 0; i < n; i++) {
        const tutorial_key *k = &keys[i];
        if (kind != KEY_KIND_CHAR) {
            if (k->kind == kind) {
                return i;
            }
        } else if ((k->kind == KEY_KIND_CHAR || k->kind == KEY_KIND_DEAD) && (k->pad != 0) == on_pad &&
                   (shifted ? k->shifted : k->normal) == (unsigned char)c) {
            return i;
        }
    }
    return -1;
}

/* The vowel under an acute accent, 0 when c has none. */
static int plain_vowel(int c)
{
    static const unsigned char acute[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA};
    static const char plain[] = "aeiouAEIOU";
    for (int i = 0; i < 10; i++) {
        if (acute[i] == c) {
            return plain[i];
        }
    }
    return 0;
}

/* A character key and, when it needs it, the Shift of the other hand. */
static int char_keys(int layout, int keypad, int c, int out[3], int n)
{
    int k = find(layout, keypad, KEY_KIND_CHAR, c, 0, 0);
    if (k >= 0) {
        out[n++] = k;
        return n;
    }
    k = find(layout, keypad, KEY_KIND_CHAR, c, 1, 0);
    if (k < 0) {
        return 0;
    }
    const tutorial_key *keys;
    tutorial_layout_keys(layout, keypad, &keys);
    out[n++] = find(layout, keypad, keys[k].finger <= 4 ? KEY_KIND_SHIFT_RIGHT : KEY_KIND_SHIFT_LEFT, 0, 0, 0);
    out[n++] = k;
    return n;
}

int tutorial_keys_for(int layout, int keypad, int c, int out[3])
{
    c &= 0xFF;
    if (c == 13) {
        out[0] = find(layout, keypad, keypad == TUTORIAL_PAD_USED ? KEY_KIND_PAD_ENTER : KEY_KIND_ENTER, 0, 0, 0);
        return 1;
    }
    if (c == ' ') {
        out[0] = find(layout, keypad, KEY_KIND_SPACE, 0, 0, 0);
        return 1;
    }
    if (keypad == TUTORIAL_PAD_USED && c >= '0' && c <= '9') {
        out[0] = find(layout, keypad, KEY_KIND_CHAR, c, 0, 1);
        return 1;
    }
    int vowel = plain_vowel(c);
    if (vowel) {
        out[0] = find(layout, keypad, KEY_KIND_DEAD, 0, 0, 0);
        int n = char_keys(layout, keypad, vowel, out, 1);
        return n > 1 ? n : 0;
    }
    if (layout == TUTORIAL_LAYOUT_US && (c == 0xF1 || c == 0xD1)) {
        /* A keyboard without Ñ: the key where a Spanish one has it. */
        return char_keys(layout, keypad, c == 0xF1 ? ';' : ':', out, 0);
    }
    return char_keys(layout, keypad, c, out, 0);
}

int tutorial_key_of_char(int layout, int keypad, int c)
{
    int keys[3];
    c &= 0xFF;
    if (plain_vowel(c)) {
        c = plain_vowel(c);
    }
    int n = tutorial_keys_for(layout, keypad, c, keys);
    return n > 0 ? keys[n - 1] : -1;
}

const char *tutorial_key_label(const tutorial_key *key, int language)
{
    static char one[2];
    switch (key->kind) {
    case KEY_KIND_BACKSPACE:
        return in_language(TUTORIAL_WORDS.backspace, language);
    case KEY_KIND_TAB:
        return "Tab";
    case KEY_KIND_ENTER:
        return in_language(TUTORIAL_WORDS.enter, language);
    case KEY_KIND_PAD_ENTER:
        return in_language(TUTORIAL_WORDS.pad_enter, language);
    case KEY_KIND_CAPS:
        return in_language(TUTORIAL_WORDS.caps, language);
    case KEY_KIND_SHIFT_LEFT:
    case KEY_KIND_SHIFT_RIGHT:
        return in_language(TUTORIAL_WORDS.shift, language);
    case KEY_KIND_SPACE:
        return "";
    default:
        break;
    }
    int c = key->normal;
    if (c == ';' && language == 0 && !key->pad) {
        /* A keyboard without Ñ: the game types ñ with this key. */
        return "\xd1 ;";
    }
    if (c >= 'a' && c <= 'z') {
        c -= 32;
    } else if (c == 0xF1 || c == 0xE7) {
        c -= 32; /* Ñ, Ç */
    }
    one[0] = (char)c;
    one[1] = '\0';
    return one;
}

const char *tutorial_layout_name(int layout, int language)
{
    return in_language(layout == TUTORIAL_LAYOUT_US ? TUTORIAL_WORDS.us_keyboard : TUTORIAL_WORDS.spanish_keyboard,
                       language);
}
