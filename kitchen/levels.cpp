/* levels.cpp -- the kitchen's level texts ("dish name   price" a line) and
   the set-up of each level. */
#include "kitchen/kitchen.h"

#include "screens/resources.h"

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
static int parse_line(const char *line, int n)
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
    kitchen_item *item = &kitchen_items[n];
    memcpy(item->name, line, (size_t)len);
    item->name[len] = '\0';
    item->value = (int32_t)value;
    return 1;
}

int kitchen_parse_level(const char *text)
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
            ok = parse_line(line, count) && ok;
            count++;
            len = 0;
        }
    }
    return ok ? count : -1;
}

void kitchen_shorten_values(int level)
{
    static const int limit[6] = {10, 10, 100, 100, 1000, 1000};
    if (level < 0 || level > 5) {
        level = 1;
    }
    for (int i = 0; i < KITCHEN_ITEMS; i++) {
        while (kitchen_items[i].value >= limit[level]) {
            kitchen_items[i].value /= 10;
        }
    }
}

void kitchen_setup_level(void)
{
    kitchen.face = KITCHEN_FACE_RIGHT;
    kitchen.face_frames = 0;
    kitchen.item_index = 0;
    kitchen_set_drop(0, 0);
    /* A type 2 run goes on from level to level with the same counters. */
    if (kitchen_game_type != 2) {
        kitchen.keystrokes = 0;
        kitchen.time_bar = 0.0f;
        kitchen.mistakes = 0;
    }
    kitchen.typed_number = 0;
    kitchen.shown_number = -1;
    kitchen.bill_index = 0;
    kitchen.right_mark = kitchen.wrong_mark = 0;
    kitchen.new_bill = 1;

    kitchen.time_bar_speed = 0.5f + (float)(kitchen_sublevel / 10) + (float)(start_level / 20);
    if (kitchen_game_type == 2) {
        kitchen.time_bar_speed += kitchen.rush_speed_bonus;
        kitchen.rush_speed_bonus += 0.3f;
    }
    memset(kitchen.item_used, 0, sizeof(kitchen.item_used));
    if (kitchen_sublevel == 1 || kitchen_sublevel == 2) {
        kitchen.bill_item_count = 4;
    } else if (kitchen_sublevel == 3 || kitchen_sublevel == 4) {
        kitchen.bill_item_count = 5;
    } else if (kitchen_sublevel == 5 || kitchen_sublevel == 6) {
        kitchen.bill_item_count = 6;
    }
    if (kitchen_game_type == 3) {
        kitchen.bill_item_count = 1;
    }
    if (kitchen_game_type != 2) {
        kitchen.items_total = kitchen.bill_item_count * kitchen.bills_per_level;
    }
}

void kitchen_load_level(void)
{
    kitchen_setup_level();
    char name[16];
    snprintf(name, sizeof(name), "NIVEL%d%d", start_level, kitchen_sublevel);
    const char *file = language == 0 ? SPANISH_LEVELS : ENGLISH_LEVELS;
    DATAFILE *object = load_checked_object(file, name);
    if (!object) {
        fatal_error(MSG_KITCHEN_LEVELS);
    }
    /* A level text must give all 30 dishes: the bills draw from every
       entry, and a broken one would put rubbish on a child's bill. */
    int lines = kitchen_parse_level((const char *)object->dat);
    unload_datafile_object(object);
    if (lines != KITCHEN_ITEMS) {
        fprintf(stderr, "%s in %s: %d good lines of %d\n", name, file, lines < 0 ? 0 : lines, KITCHEN_ITEMS);
        fatal_error(MSG_KITCHEN_LEVELS);
    }
    if (kitchen_game_type == 3) {
        kitchen_shorten_values(start_level);
    }
}
