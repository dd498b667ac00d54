/* logic.cpp -- what happens in a kitchen frame, apart from drawing: keys,
   judging, the time bar, the end of a bill, making bills. */
#include "kitchen/kitchen.h"

#include "shell/replay.h"
#include "shell/shared.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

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

int kitchen_marks_busy(const kitchen_state *k)
{
    return k->right_mark > 0 || k->wrong_mark > 0;
}

void kitchen_advance_marks(kitchen_state *k)
{
    if (k->right_mark > 0) {
        k->right_mark -= 1;
    }
    if (k->wrong_mark > 0) {
        k->wrong_mark -= 1;
    }
}

int kitchen_missed_key(int expected, int typed)
{
    char want[16], got[16];
    snprintf(want, sizeof want, "%d", expected);
    /* Nothing typed is no digit at all, not a 0. */
    if (typed > 0) {
        snprintf(got, sizeof got, "%d", typed);
    } else {
        got[0] = '\0';
    }
    size_t i = 0;
    while (want[i] != '\0' && want[i] == got[i]) {
        i++;
    }
    return want[i] != '\0' ? want[i] : '\r';
}

void kitchen_judge(kitchen_state *k, int timed_out)
{
    int expected = k->bill_values[k->item_index];
    int row = k->kitchen_game_type == 3 ? KITCHEN_TYPE3_ROW : k->item_index;
    float step = k->time_bar_speed;
    float bar = timed_out ? (float)KITCHEN_BAR_H : k->time_bar;
    if (k->typed_number == expected) {
        if (k->kitchen_game_type == 2) {
            bar -= RUSH_RIGHT_STEPS * step;
            k->time_bar = bar < 0.0f ? 0.0f : bar;
        } else if (timed_out) {
            k->time_bar = (float)KITCHEN_BAR_H;
        }
        k->right_mark = KITCHEN_MARK_FRAMES;
        k->right_row = row;
        k->face = KITCHEN_FACE_RIGHT;
    } else {
        if (k->kitchen_game_type == 2 && !timed_out) {
            bar += RUSH_WRONG_STEPS * step;
            k->time_bar = bar > KITCHEN_BAR_H ? (float)KITCHEN_BAR_H : bar;
        } else if (timed_out) {
            k->time_bar = (float)KITCHEN_BAR_H;
        }
        k->wrong_mark = KITCHEN_MARK_FRAMES;
        k->wrong_row = row;
        k->mistakes += 1;
        k->missed_keys[kitchen_missed_key(expected, k->typed_number) & 0xFF] += 1;
        k->face = KITCHEN_FACE_WRONG;
    }
    k->item_index += 1;
    if (k->kitchen_game_type == 3) {
        k->last_total = k->typed_number;
    }
    k->face_frames = KITCHEN_FACE_FRAMES;
    k->keystrokes += 1 + kitchen_digits(k->typed_number);
    k->typed_number = 0;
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

int kitchen_key(kitchen_state *k, int scancode, int ascii)
{
    if (scancode == KEY_ESC || ascii == 27) {
        return KITCHEN_KEY_ESCAPE;
    }
    if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD || ascii == '\r') {
        /* While a mark is still drawing the key is used up: a second ENTER
           in a hurry must not judge the next item with nothing typed. */
        if (k->item_index < k->bill_item_count && !kitchen_marks_busy(k)) {
            kitchen_judge(k, 0);
        }
        return KITCHEN_KEY_CLICK;
    }
    int d = key_digit(scancode, ascii);
    if (d >= 0) {
        k->typed_number = k->typed_number * 10 + d;
    } else if (scancode == KEY_BACKSPACE || ascii == 8) {
        k->typed_number /= 10;
    }
    while (k->typed_number > KITCHEN_MAX_NUMBER) {
        k->typed_number /= 10;
    }
    return KITCHEN_KEY_CLICK;
}

int kitchen_update(kitchen_state *k)
{
    int events = 0;
    if (k->face_frames > 0) {
        k->face_frames -= 1;
    }
    if (k->bill_index < KITCHEN_BILLS) {
        k->time_bar += k->time_bar_speed;
    }
    if (k->time_bar >= KITCHEN_BAR_H) {
        /* Time is up: the items left are judged one by one, each after the
           previous mark has finished, with whatever is on the register. */
        if (k->item_index < k->bill_item_count && !kitchen_marks_busy(k)) {
            kitchen_judge(k, 1);
        } else {
            k->time_bar = (float)KITCHEN_BAR_H;
        }
    }
    if (k->item_index == k->bill_item_count && !kitchen_marks_busy(k)) {
        /* A rush's bill whose end comes while the run goes on is served. */
        if (k->kitchen_game_type == 2) {
            k->rush_bills += 1;
        }
        if (k->kitchen_game_type == 2 && k->bill_index == KITCHEN_BILLS - 1) {
            if (k->kitchen_sublevel < 5) {
                k->kitchen_sublevel += 1;
            }
            events |= KITCHEN_NEXT_LEVEL;
        } else {
            events |= KITCHEN_BILL_OVER;
            k->item_index = 0;
            if (k->kitchen_game_type != 2) {
                k->time_bar = 0.0f;
            }
            k->bill_index += 1;
            if (k->bill_index < KITCHEN_BILLS) {
                if (k->kitchen_game_type != 2) {
                    events |= KITCHEN_SHOW_NEXT_BILL;
                }
                k->new_bill = 1;
            }
        }
    }
    k->ambient += 1;
    if (k->ambient > 80 && cosmetic_int(200) == 0) {
        k->ambient = k->ambient > 300 ? 0 : 80;
    }
    return events;
}

int kitchen_level_over(const kitchen_state *k)
{
    if (k->kitchen_game_type == 2) {
        return k->time_bar >= KITCHEN_BAR_H && k->item_index == k->bill_item_count &&
               k->wrong_mark == 0;
    }
    return k->bill_index >= KITCHEN_BILLS;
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
static void adjust_bill(kitchen_state *k)
{
    kitchen_bill *b = &k->bill;
    int v = k->bill_values[0];
    int a;
    if (k->kitchen_sublevel == 1 || k->kitchen_sublevel == 6) {
        b->adjust_kind[0] = KITCHEN_TIP;
        a = kitchen_tip(v);
    } else if (k->kitchen_sublevel == 2 || k->kitchen_sublevel == 3) {
        b->adjust_kind[0] = KITCHEN_TAX;
        a = kitchen_tax(v);
    } else {
        b->adjust_kind[0] = KITCHEN_DISCOUNT;
        a = kitchen_discount(v, random_int(21));
    }
    b->adjust_value[0] = a;
    b->adjustments = 1;
    int total = v + a;
    if (k->kitchen_sublevel == 6) {
        int d = kitchen_discount(total, random_int(21));
        b->adjust_kind[1] = KITCHEN_DISCOUNT;
        b->adjust_value[1] = d;
        b->adjustments = 2;
        total += d;
    }
    k->bill_values[0] = total;
}

void kitchen_make_bill(kitchen_state *k)
{
    kitchen_bill *b = &k->bill;
    memset(b, 0, sizeof(*b));
    /* Type 3 keeps the marks of the whole level: five bills, five dishes. */
    if (k->kitchen_game_type != 3) {
        memset(k->item_used, 0, sizeof(k->item_used));
    }
    if (k->kitchen_game_type == 2) {
        k->items_total += k->bill_item_count;
    }
    for (int i = 0; i < k->bill_item_count; i++) {
        int r;
        do {
            r = random_int(KITCHEN_ITEMS);
        } while (k->item_used[r]);
        k->item_used[r] = 1;
        k->bill_values[i] = k->kitchen_items[r].value;
        b->item[i] = r;
    }
    b->lines = k->bill_item_count;
    if (k->kitchen_game_type == 3) {
        adjust_bill(k);
    }
    b->titled = k->kitchen_game_type != 2;
    k->new_bill = 0;
    k->bills_made += 1;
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

void kitchen_set_drop(kitchen_state *k, int on, int step)
{
    k->drop_on = on;
    k->drop_step = step;
}

int kitchen_step_update(kitchen_state *k)
{
    int events = kitchen_update(k);
    if (events & KITCHEN_NEXT_LEVEL) {
        kitchen_load_level(k);
    }
    return events;
}

int kitchen_step(kitchen_state *k, const frame_input *in)
{
    for (int i = 0; i < in->count && k->queued < KITCHEN_QUEUE_SIZE; i++) {
        k->queue[k->queued++] = in->presses[i];
    }
    int flags = 0;
    /* One key a frame, with its own key code: digits typed quickly or
       overlapping still arrive in the order they were typed. */
    if (k->queued > 0) {
        input_press p = k->queue[0];
        k->queued--;
        memmove(&k->queue[0], &k->queue[1], (size_t)k->queued * sizeof k->queue[0]);
        flags = kitchen_key(k, p.scancode, p.ascii) << 8;
    }
    if (flags & KITCHEN_STEP_ESCAPE) {
        return flags;
    }
    return flags | kitchen_step_update(k);
}

void kitchen_step_end(kitchen_state *k)
{
    k->shown_right = k->right_mark;
    k->shown_wrong = k->wrong_mark;
    kitchen_advance_marks(k);
    if (k->new_bill) {
        kitchen_make_bill(k);
    }
    k->kitchen_frames += 1;
}

int kitchen_play_ms(const kitchen_state *k)
{
    return k->kitchen_frames * KITCHEN_FRAME_MS;
}

unsigned kitchen_hash(const kitchen_state *k)
{
    unsigned h = REPLAY_HASH_START;
    h = replay_hash_int(h, k->kitchen_sublevel);
    h = replay_hash_int(h, k->bill_index);
    h = replay_hash_int(h, k->item_index);
    h = replay_hash_int(h, k->typed_number);
    h = replay_hash_int(h, k->keystrokes);
    h = replay_hash_int(h, k->mistakes);
    h = replay_hash_int(h, k->items_total);
    h = replay_hash_int(h, k->kitchen_frames);
    h = replay_hash_int(h, k->queued);
    h = replay_hash_float(h, k->time_bar);
    h = replay_hash(h, k->bill_values, sizeof k->bill_values);
    return h;
}
