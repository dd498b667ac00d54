/* logic.cpp -- what happens in a kitchen frame, apart from drawing: keys,
   judging, the time bar, the end of a bill, making bills. */
#include "kitchen/kitchen.h"

#include "shell/shared.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

kitchen_state kitchen;
kitchen_item kitchen_items[KITCHEN_ITEMS];
int kitchen_game_type = 1;
int kitchen_sublevel = 1;
int kitchen_lives = 5;
int kitchen_total_score = 0;
int kitchen_quit = 0;
int kitchen_test_log = 0;

/* A type 2 answer moves the gauge by this many frames of bar growth. */
#define RUSH_RIGHT_STEPS 50
#define RUSH_WRONG_STEPS 35

int kitchen_digits(int n)
{
    int d = 0;
    while (n > 0) {
        d++;
        n /= 10;
    }
    return d;
}

int kitchen_marks_busy(void)
{
    return kitchen.right_mark > 0 || kitchen.wrong_mark > 0;
}

void kitchen_advance_marks(void)
{
    if (kitchen.right_mark > 0) {
        kitchen.right_mark -= 1;
    }
    if (kitchen.wrong_mark > 0) {
        kitchen.wrong_mark -= 1;
    }
}

void kitchen_judge(int timed_out)
{
    int expected = kitchen.bill_values[kitchen.item_index];
    int row = kitchen_game_type == 3 ? KITCHEN_TYPE3_ROW : kitchen.item_index;
    float step = kitchen.time_bar_speed;
    float bar = timed_out ? (float)KITCHEN_BAR_H : kitchen.time_bar;
    if (kitchen.typed_number == expected) {
        if (kitchen_game_type == 2) {
            bar -= RUSH_RIGHT_STEPS * step;
            kitchen.time_bar = bar < 0.0f ? 0.0f : bar;
        } else if (timed_out) {
            kitchen.time_bar = (float)KITCHEN_BAR_H;
        }
        kitchen.right_mark = KITCHEN_MARK_FRAMES;
        kitchen.right_row = row;
        kitchen.face = KITCHEN_FACE_RIGHT;
    } else {
        if (kitchen_game_type == 2 && !timed_out) {
            bar += RUSH_WRONG_STEPS * step;
            kitchen.time_bar = bar > KITCHEN_BAR_H ? (float)KITCHEN_BAR_H : bar;
        } else if (timed_out) {
            kitchen.time_bar = (float)KITCHEN_BAR_H;
        }
        kitchen.wrong_mark = KITCHEN_MARK_FRAMES;
        kitchen.wrong_row = row;
        kitchen.mistakes += 1;
        kitchen.face = KITCHEN_FACE_WRONG;
    }
    kitchen.item_index += 1;
    if (kitchen_game_type == 3) {
        kitchen.last_total = kitchen.typed_number;
    }
    kitchen.face_frames = KITCHEN_FACE_FRAMES;
    kitchen.keystrokes += 1 + kitchen_digits(kitchen.typed_number);
    kitchen.typed_number = 0;
}

/* The digit a key stands for, or -1. The number row and the keypad count
   by their keys; any other key that types a digit counts too. */
static int key_digit(int scancode, int ascii)
{
    if (scancode >= KEY_0 && scancode <= KEY_9) {
        return scancode - KEY_0;
    }
    if (scancode >= KEY_0_PAD && scancode <= KEY_9_PAD) {
        return scancode - KEY_0_PAD;
    }
    if (ascii >= '0' && ascii <= '9') {
        return ascii - '0';
    }
    return -1;
}

int kitchen_key(int scancode, int ascii)
{
    if (scancode == KEY_ESC || ascii == 27) {
        return KITCHEN_KEY_ESCAPE;
    }
    if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD || ascii == '\r') {
        /* While a mark is still drawing the key is used up: a second ENTER
           in a hurry must not judge the next item with nothing typed. */
        if (kitchen.item_index < kitchen.bill_item_count && !kitchen_marks_busy()) {
            kitchen_judge(0);
        }
        return KITCHEN_KEY_CLICK;
    }
    int d = key_digit(scancode, ascii);
    if (d >= 0) {
        kitchen.typed_number = kitchen.typed_number * 10 + d;
    } else if (scancode == KEY_BACKSPACE || ascii == 8) {
        kitchen.typed_number /= 10;
    }
    while (kitchen.typed_number > KITCHEN_MAX_NUMBER) {
        kitchen.typed_number /= 10;
    }
    return KITCHEN_KEY_CLICK;
}

int kitchen_update(void)
{
    int events = 0;
    if (kitchen.face_frames > 0) {
        kitchen.face_frames -= 1;
    }
    if (kitchen.bill_index < KITCHEN_BILLS) {
        kitchen.time_bar += kitchen.time_bar_speed;
    }
    if (kitchen.time_bar >= KITCHEN_BAR_H) {
        /* Time is up: the items left are judged one by one, each after the
           previous mark has finished, with whatever is on the register. */
        if (kitchen.item_index < kitchen.bill_item_count && !kitchen_marks_busy()) {
            kitchen_judge(1);
        } else {
            kitchen.time_bar = (float)KITCHEN_BAR_H;
        }
    }
    if (kitchen.item_index == kitchen.bill_item_count && !kitchen_marks_busy()) {
        if (kitchen_game_type == 2 && kitchen.bill_index == KITCHEN_BILLS - 1) {
            if (kitchen_sublevel < 5) {
                kitchen_sublevel += 1;
            }
            events |= KITCHEN_NEXT_LEVEL;
        } else {
            events |= KITCHEN_BILL_OVER;
            kitchen.item_index = 0;
            if (kitchen_game_type != 2) {
                kitchen.time_bar = 0.0f;
            }
            kitchen.bill_index += 1;
            if (kitchen.bill_index < KITCHEN_BILLS) {
                if (kitchen_game_type != 2) {
                    events |= KITCHEN_SHOW_NEXT_BILL;
                }
                kitchen.new_bill = 1;
            }
        }
    }
    kitchen.ambient += 1;
    if (kitchen.ambient > 80 && random_int(200) == 0) {
        kitchen.ambient = kitchen.ambient > 300 ? 0 : 80;
    }
    return events;
}

int kitchen_level_over(void)
{
    if (kitchen_game_type == 2) {
        return kitchen.time_bar >= KITCHEN_BAR_H && kitchen.item_index == kitchen.bill_item_count &&
               kitchen.wrong_mark == 0;
    }
    return kitchen.bill_index >= KITCHEN_BILLS;
}

/* Fractions of a price rounded up, in whole numbers. */
static int percent_up(long long numerator)
{
    return (int)((numerator + 99) / 100);
}

int kitchen_tip(int v)
{
    return percent_up((long long)v * 7);
}

int kitchen_tax(int v)
{
    return percent_up((long long)v * 15);
}

int kitchen_discount(int v, int factor)
{
    return -percent_up((long long)factor * v + 10);
}

/* Type 3: the tip, tax or discount of the sublevel on the bill's price. */
static void adjust_bill(void)
{
    kitchen_bill *b = &kitchen.bill;
    int v = kitchen.bill_values[0];
    int a;
    if (kitchen_sublevel == 1 || kitchen_sublevel == 6) {
        b->adjust_kind[0] = KITCHEN_TIP;
        a = kitchen_tip(v);
    } else if (kitchen_sublevel == 2 || kitchen_sublevel == 3) {
        b->adjust_kind[0] = KITCHEN_TAX;
        a = kitchen_tax(v);
    } else {
        b->adjust_kind[0] = KITCHEN_DISCOUNT;
        a = kitchen_discount(v, random_int(21));
    }
    b->adjust_value[0] = a;
    b->adjustments = 1;
    int total = v + a;
    if (kitchen_sublevel == 6) {
        int d = kitchen_discount(total, random_int(21));
        b->adjust_kind[1] = KITCHEN_DISCOUNT;
        b->adjust_value[1] = d;
        b->adjustments = 2;
        total += d;
    }
    kitchen.bill_values[0] = total;
}

void kitchen_make_bill(void)
{
    kitchen_bill *b = &kitchen.bill;
    memset(b, 0, sizeof(*b));
    /* Type 3 keeps the marks of the whole level: five bills, five dishes. */
    if (kitchen_game_type != 3) {
        memset(kitchen.item_used, 0, sizeof(kitchen.item_used));
    }
    if (kitchen_game_type == 2) {
        kitchen.items_total += kitchen.bill_item_count;
    }
    for (int i = 0; i < kitchen.bill_item_count; i++) {
        int r;
        do {
            r = random_int(KITCHEN_ITEMS);
        } while (kitchen.item_used[r]);
        kitchen.item_used[r] = 1;
        kitchen.bill_values[i] = kitchen_items[r].value;
        b->item[i] = r;
    }
    b->lines = kitchen.bill_item_count;
    if (kitchen_game_type == 3) {
        adjust_bill();
    }
    b->titled = kitchen_game_type != 2;
    kitchen.new_bill = 0;
    if (kitchen_test_log) {
        /* What this bill expects, item by item. */
        char line[128];
        int n = snprintf(line, sizeof(line), "bill %d:", (int)kitchen.bill_index + 1);
        for (int i = 0; i < kitchen.bill_item_count && n < (int)sizeof(line); i++) {
            n += snprintf(line + n, sizeof(line) - (size_t)n, " %d", (int)kitchen.bill_values[i]);
        }
        kitchen_log("%s", line);
    }
}

void kitchen_log(const char *format, ...)
{
    if (!kitchen_test_log) {
        return;
    }
    va_list args;
    va_start(args, format);
    printf("kitchen ");
    vprintf(format, args);
    printf("\n");
    fflush(stdout);
    va_end(args);
}

void kitchen_set_drop(int on, int step)
{
    kitchen.drop_on = on;
    kitchen.drop_step = step;
}
