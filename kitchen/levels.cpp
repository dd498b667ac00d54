/* levels.cpp -- the kitchen's level texts ("dish name   price" a line) and
   the set-up of each level. */
#include "kitchen/kitchen.h"

#include "screens/resources.h"

#include "shell/replay.h"
#include "shell/shared.h"
#include "shell/shell.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#define MSG_KITCHEN_LEVELS "Error al cargar niveles cocina.\n\nError while loading kitchen levels."
#define LINE_MAX_CHARS 79

static const char ENGLISH_LEVELS[] = "datos/mp07.dat";
static const char SPANISH_LEVELS[] = "datos/mp08.dat";

/* One finished line into entry n: the name is everything before the first
   digit, without the spaces that pad it; the price is the number after.
   Returns 0 when the line has no name or no price. */
static int parse_line(const char *line, kitchen_item *item)
{
    int name_end = 0;
    while (line[name_end] && (line[name_end] < '0' || line[name_end] > '9')) {
        name_end++;
    }
    if (!line[name_end]) {
        return 0;
    }
    long value = 0;
    for (const char *p = line + name_end; *p >= '0' && *p <= '9' && value <= KITCHEN_MAX_NUMBER; p++) {
        value = value * 10 + (*p - '0');
    }
    int len = name_end;
    while (len > 0 && line[len - 1] == ' ') {
        len--;
    }
    if (len == 0) {
        return 0;
    }
    if (len > KITCHEN_NAME_SIZE - 1) {
        len = KITCHEN_NAME_SIZE - 1;
    }
    memcpy(item->name, line, (size_t)len);
    item->name[len] = '\0';
    item->value = (int32_t)value;
    return 1;
}

int kitchen_parse_level(const char *text, kitchen_item items[KITCHEN_ITEMS])
{
    char line[LINE_MAX_CHARS + 1];
    int len = 0;
    int count = 0;
    int ok = 1;
    for (const char *p = text; *p; p++) {
        char c = *p;
        if (c == '\r' || c == '\t') {
            continue;
        }
        if (c != '\n' && len < LINE_MAX_CHARS) {
            line[len++] = c;
        }
        if (c == '\n' || p[1] == '\0') {
            line[len] = '\0';
            if (count >= KITCHEN_ITEMS) {
                return -1;
            }
            ok = parse_line(line, &items[count]) && ok;
            count++;
            len = 0;
        }
    }
    return ok ? count : -1;
}

void kitchen_shorten_values(kitchen_item items[KITCHEN_ITEMS], int level)
{
    static const int limit[6] = {10, 10, 100, 100, 1000, 1000};
    if (level < 0 || level > 5) {
        level = 1;
    }
    for (int i = 0; i < KITCHEN_ITEMS; i++) {
        while (items[i].value >= limit[level]) {
            items[i].value /= 10;
        }
    }
}

void kitchen_setup_level(kitchen_state *k)
{
    k->face = KITCHEN_FACE_RIGHT;
    k->face_frames = 0;
    k->item_index = 0;
    kitchen_set_drop(k, 0, 0);
    /* A type 2 run goes on from level to level with the same counters. */
    if (k->kitchen_game_type != 2) {
        k->keystrokes = 0;
        k->time_bar = 0.0f;
        k->mistakes = 0;
        memset(k->missed_keys, 0, sizeof k->missed_keys);
    }
    k->typed_number = 0;
    k->bill_index = 0;
    k->right_mark = k->wrong_mark = 0;
    k->shown_right = k->shown_wrong = 0;
    k->new_bill = 1;

    k->time_bar_speed = 0.5f + (float)(k->kitchen_sublevel / 10) + (float)(k->start_level / 20);
    if (k->kitchen_game_type == 2) {
        k->time_bar_speed += k->rush_speed_bonus;
        k->rush_speed_bonus += 0.3f;
    }
    memset(k->item_used, 0, sizeof(k->item_used));
    if (k->kitchen_sublevel == 1 || k->kitchen_sublevel == 2) {
        k->bill_item_count = 4;
    } else if (k->kitchen_sublevel == 3 || k->kitchen_sublevel == 4) {
        k->bill_item_count = 5;
    } else if (k->kitchen_sublevel == 5 || k->kitchen_sublevel == 6) {
        k->bill_item_count = 6;
    }
    if (k->kitchen_game_type == 3) {
        k->bill_item_count = 1;
    }
    if (k->kitchen_game_type != 2) {
        k->items_total = k->bill_item_count * k->bills_per_level;
    }
}

void kitchen_load_level(kitchen_state *k)
{
    kitchen_setup_level(k);
    char name[16];
    snprintf(name, sizeof(name), "NIVEL%d%d", k->start_level, k->kitchen_sublevel);
    const char *file = k->language == 0 ? SPANISH_LEVELS : ENGLISH_LEVELS;
    DATAFILE *object = load_checked_object(file, name);
    if (!object) {
        fatal_error(MSG_KITCHEN_LEVELS);
    }
    /* A level text must give all 30 dishes: the bills draw from every
       entry, and a broken one would put rubbish on a child's bill. */
    int lines = kitchen_parse_level((const char *)object->dat, k->kitchen_items);
    k->level_text_hash = replay_hash(REPLAY_HASH_START, object->dat, (size_t)object->size);
    unload_datafile_object(object);
    if (lines != KITCHEN_ITEMS) {
        fprintf(stderr, "%s in %s: %d good lines of %d\n", name, file, lines < 0 ? 0 : lines, KITCHEN_ITEMS);
        fatal_error(MSG_KITCHEN_LEVELS);
    }
    if (k->kitchen_game_type == 3) {
        kitchen_shorten_values(k->kitchen_items, k->start_level);
    }
}
