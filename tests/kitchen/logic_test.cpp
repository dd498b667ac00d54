/* logic_test.cpp -- the kitchen without a display: level texts, keys and
   judging, the time bar, bills and their adjustments, the verdict and the
   record. Frames are run as the level loop runs them. */
#include "kitchen/kitchen.h"
#include "records/user_db.h"
#include "shell/shared.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace
{

// A single state is shared by every test in this file. set_up clears it, and each test passes K
// wherever a pointer is needed.
kitchen_state kitchen;
kitchen_state *const K = &kitchen;

/* A level set up for game type, sublevel and start level, with every dish
   priced price (or 10 + its index when price is 0). */
void set_up(int type, int sublevel, int level = 1, int price = 0)
{
    // Clearing first means nothing is left over from the previous test; the fields set next are in
    // place before the level and its first bill are made.
    memset(&kitchen, 0, sizeof(kitchen));
    kitchen.bills_per_level = KITCHEN_BILLS;
    kitchen.kitchen_game_type = type;
    kitchen.kitchen_sublevel = sublevel;
    kitchen.start_level = level;
    for (int i = 0; i < KITCHEN_ITEMS; i++) {
        // With price 0, dish i costs 10 + i, so dish 3 costs 13.
        kitchen.kitchen_items[i].value = price ? price : 10 + i;
        snprintf(kitchen.kitchen_items[i].name, KITCHEN_NAME_SIZE, "Plato %c", 'A' + i);
    }
    kitchen_setup_level(K);
    kitchen_make_bill(K);
}

/* One frame with no key: the step, then its end (the marks move on, a
   bill that is due is made). */
int frame(void)
{
    frame_input none;
    memset(&none, 0, sizeof none);
    // The events come from kitchen_step only; kitchen_step_end runs afterwards to move the marks
    // and make any bill that is due.
    int events = kitchen_step(K, &none);
    kitchen_step_end(K);
    return events;
}

void run_frames(int n)
{
    for (int i = 0; i < n; i++) {
        frame();
    }
}

// Sends the decimal digits most-significant first, each with its matching KEY_0-based scancode;
// 305 sends 3, 0 and 5.
void type_number(int n)
{
    char digits[16];
    snprintf(digits, sizeof(digits), "%d", n);
    for (char *c = digits; *c; c++) {
        kitchen_key(K, KEY_0 + (*c - '0'), *c);
    }
}

void enter(void)
{
    kitchen_key(K, KEY_ENTER, '\r');
}

void wait_marks(void)
{
    // Runs the marks to their end without running frames, so the time bar does not move while
    // waiting.
    while (kitchen_marks_busy(K)) {
        kitchen_advance_marks(K);
    }
}

class KitchenLogic : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The fixed seed makes the dishes and bills the same on every run.
        random_seed(7);
    }
};

// Worked rows: tabs are dropped and trailing blanks are trimmed from the name. In "Agua -12" the
// minus stays in the name and the price is 12. A long name is cut to 27 characters.
TEST(KitchenLevelText, LinesGiveNamesAndPrices)
{
    struct {
        const char *text;
        const char *name;
        int value;
    } cases[] = {
        {"Agua fresca   12\n", "Agua fresca", 12},
        {"Agua fresca   12\r\n", "Agua fresca", 12},
        {"Agua fresca 12", "Agua fresca", 12},
        {"Agua -12\n", "Agua -", 12},
        {"Pan\tdulce\t 7\n", "Pandulce", 7},
        {"Caf\xe9 con leche    1250", "Caf\xe9 con leche", 1250},
        {"Un nombre de plato muy largo que no cabe 5\n", "Un nombre de plato muy larg", 5},
    };
    kitchen_item items[KITCHEN_ITEMS];
    for (const auto &c : cases) {
        memset(items, 0, sizeof(items));
        // The return value is the number of dishes read, which is 1 for each one-line text.
        EXPECT_EQ(kitchen_parse_level(c.text, items), 1) << c.text;
        EXPECT_STREQ(items[0].name, c.name) << c.text;
        EXPECT_EQ(items[0].value, c.value) << c.text;
    }
}

// A text of 30 lines is accepted, with LF or CRLF endings. A 31st line, a line that starts with
// its price, a line without a price, or an empty line in the middle makes the whole text -1.
TEST(KitchenLevelText, ThirtyLinesOrABrokenText)
{
    std::string lf, crlf;
    for (int i = 0; i < 30; i++) {
        lf += "Sopa " + std::string(1, (char)('a' + i % 26)) + "   " + std::to_string(i + 1) + "\n";
        crlf += "Taco   " + std::to_string(100 + i) + (i < 29 ? "\r\n" : "");
    }
    kitchen_item items[KITCHEN_ITEMS];
    EXPECT_EQ(kitchen_parse_level(lf.c_str(), items), 30);
    EXPECT_EQ(items[29].value, 30);
    EXPECT_EQ(kitchen_parse_level(crlf.c_str(), items), 30) << "the last line needs no line end";
    EXPECT_STREQ(items[29].name, "Taco");
    EXPECT_EQ(items[29].value, 129);
    std::string too_many = lf + "Uno de mas   3\n";
    EXPECT_EQ(kitchen_parse_level(too_many.c_str(), items), -1) << "31 lines";
    for (const char *broken : {"12 Tacos\n", "Tacos sin precio\n", "Sopa 3\n\nPan 2\n"}) {
        EXPECT_EQ(kitchen_parse_level(broken, items), -1) << broken;
    }
}

// Worked rows: level 1 keeps one leading digit, levels 2 and 3 keep two, levels 4 and 5 keep three
// (12345 becomes 123). A price with fewer digits than that is left as it is.
TEST(KitchenLevelText, TypeThreePricesAreShortenedByLevel)
{
    struct {
        int level, price, expected;
    } cases[] = {{1, 345, 3}, {2, 345, 34}, {3, 345, 34}, {4, 345, 345}, {5, 345, 345}, {1, 9, 9}, {5, 12345, 123}};
    kitchen_item items[KITCHEN_ITEMS];
    for (const auto &c : cases) {
        for (auto &item : items) {
            item.value = c.price;
        }
        kitchen_shorten_values(items, c.level);
        EXPECT_EQ(items[17].value, c.expected) << "level " << c.level << ", price " << c.price;
    }
}

// Worked rows for type 1: sublevels 1 and 2 put 4 dishes on a bill and 20 over the five bills, 3
// and 4 put 5, and 5 and 6 put 6. Type 3 has one dish a bill. Type 2 counts only the bill drawn so
// far.
TEST_F(KitchenLogic, SetUpByTypeAndSublevel)
{
    struct {
        int type, sublevel, items, total;
    } cases[] = {{1, 1, 4, 20}, {1, 2, 4, 20}, {1, 3, 5, 25}, {1, 4, 5, 25}, {1, 5, 6, 30},
                 {1, 6, 6, 30}, {3, 1, 1, 5},  {3, 6, 1, 5},  {2, 3, 5, 5}};
    for (const auto &c : cases) {
        set_up(c.type, c.sublevel);
        EXPECT_EQ(kitchen.bill_item_count, c.items) << c.type << "/" << c.sublevel;
        EXPECT_EQ(kitchen.items_total, c.total) << c.type << "/" << c.sublevel << " (type 2 counts drawn items)";
        EXPECT_FLOAT_EQ(kitchen.time_bar_speed, 0.5f);
    }
    /* A rush gets faster at every set-up and keeps its counters. */
    set_up(2, 1);
    kitchen.mistakes = 3;
    kitchen_setup_level(K);
    EXPECT_FLOAT_EQ(kitchen.time_bar_speed, 0.8f);
    kitchen_setup_level(K);
    EXPECT_FLOAT_EQ(kitchen.time_bar_speed, 1.1f);
    EXPECT_EQ(kitchen.mistakes, 3);
}

TEST_F(KitchenLogic, TypingAPrice)
{
    set_up(1, 1);
    // The first price is forced to 13 so the typed keys can be checked against it; Backspace
    // removes the 2.
    kitchen.bill_values[0] = 13;
    kitchen_key(K, KEY_1, '1');
    kitchen_key(K, KEY_2, '2');
    kitchen_key(K, KEY_BACKSPACE, 8);
    kitchen_key(K, KEY_3, '3');
    EXPECT_EQ(kitchen.typed_number, 13);
    enter();
    EXPECT_EQ(kitchen.item_index, 1);
    EXPECT_EQ(kitchen.mistakes, 0);
    EXPECT_EQ(kitchen.right_mark, KITCHEN_MARK_FRAMES);
    EXPECT_EQ(kitchen.right_row, 0);
    EXPECT_EQ(kitchen.face, KITCHEN_FACE_RIGHT);
    EXPECT_EQ(kitchen.keystrokes, 3) << "ENTER and the two digits judged, not the four keys";
    EXPECT_EQ(kitchen.typed_number, 0);

    /* ENTER while the tick is still drawing is used up. */
    enter();
    EXPECT_EQ(kitchen.item_index, 1);
    EXPECT_EQ(kitchen.keystrokes, 3);

    /* ENTER with nothing typed judges 0. */
    wait_marks();
    enter();
    EXPECT_EQ(kitchen.item_index, 2);
    EXPECT_EQ(kitchen.mistakes, 1);
    EXPECT_EQ(kitchen.wrong_mark, KITCHEN_MARK_FRAMES);
    EXPECT_EQ(kitchen.wrong_row, 1);
    EXPECT_EQ(kitchen.face, KITCHEN_FACE_WRONG);
    EXPECT_EQ(kitchen.face_frames, KITCHEN_FACE_FRAMES);
    EXPECT_EQ(kitchen.keystrokes, 4);
}

// Worked rows: for 35, typing 36 misses '5' and 3 misses the next '5', while nothing typed (0)
// misses the first '3'. If the typed number has an extra digit, as 351 or 1000 does, the missed
// key is Enter. For 305, typing 35 misses '0'.
TEST(KitchenMissedKey, TheFirstDigitOutOfPlaceOrEnter)
{
    struct {
        int expected, typed, key;
    } cases[] = {{35, 36, '5'}, {35, 3, '5'}, {35, 0, '3'}, {35, 45, '3'}, {35, 351, '\r'},
                 {305, 35, '0'}, {7, 0, '7'}, {100, 10, '0'}, {100, 1000, '\r'}};
    for (auto &c : cases) {
        EXPECT_EQ(kitchen_missed_key(c.expected, c.typed), c.key) << c.expected << " typed as " << c.typed;
    }
}

TEST_F(KitchenLogic, WrongPricesCountTheirMissedKeysUntilTheNextLevel)
{
    set_up(1, 1);
    kitchen.bill_values[0] = 35;
    kitchen.bill_values[1] = 12;
    // 36 for 35 counts '5' as missed. Then Enter with nothing typed for 12 counts '1'.
    type_number(36);
    enter();
    wait_marks();
    enter(); /* nothing typed: the 1 was wanted */
    EXPECT_EQ(kitchen.missed_keys['5'], 1);
    EXPECT_EQ(kitchen.missed_keys['1'], 1);
    EXPECT_EQ(kitchen.mistakes, 2);
    // Setting up a level clears the missed-key counts.
    kitchen_setup_level(K);
    EXPECT_EQ(kitchen.missed_keys['5'], 0) << "each level counts its own";
}

TEST_F(KitchenLogic, KeysArriveInTheOrderTyped)
{
    set_up(1, 1);
    struct {
        int scancode, ascii;
    } keys[] = {{KEY_3, '3'}, {KEY_1, '1'}, {KEY_7_PAD, '7'}, {KEY_SPACE, ' '}, {KEY_A, 'a'}, {0, '5'}};
    // Every key returns KITCHEN_KEY_CLICK, including space and 'a', which add nothing to the
    // number. Scancode 0 with '5' still adds a 5, so the character alone is enough.
    for (const auto &k : keys) {
        EXPECT_EQ(kitchen_key(K, k.scancode, k.ascii), KITCHEN_KEY_CLICK);
    }
    EXPECT_EQ(kitchen.typed_number, 3175) << "3 then 1 stays 31, however close together";
    for (int d = 6; d <= 9; d++) {
        kitchen_key(K, KEY_0 + d, '0' + d);
    }
    EXPECT_EQ(kitchen.typed_number, 317567) << "a seventh digit is dropped";
    // Escape is reported and leaves the typed number as it was.
    EXPECT_EQ(kitchen_key(K, KEY_ESC, 27), KITCHEN_KEY_ESCAPE);
    EXPECT_EQ(kitchen.typed_number, 317567);
}

TEST_F(KitchenLogic, TimeUpJudgesTheItemsLeftOneByOne)
{
    set_up(1, 1);
    type_number(kitchen.bill_values[0]);
    enter();
    wait_marks();
    type_number(kitchen.bill_values[1]);
    enter();
    wait_marks();
    // The third price is typed correctly but never confirmed with Enter.
    type_number(kitchen.bill_values[2]); /* right, but not confirmed */
    int bill = kitchen.bill_index;
    int frames = 0;
    while (kitchen.time_bar < KITCHEN_BAR_H) {
        frame();
        frames++;
    }
    // 720 frames at half a pixel each is 360 pixels of rise.
    EXPECT_EQ(frames, 720) << "half a pixel a frame, from the bar where it was";
    EXPECT_EQ(kitchen.item_index, 3) << "the unconfirmed number was judged";
    EXPECT_EQ(kitchen.mistakes, 0);
    // Worked: dishes cost 10 to 39 here, so each of the three judged items counts 1 + 2
    // keystrokes, 9 in all.
    EXPECT_EQ(kitchen.keystrokes, 3 * (1 + kitchen_digits(kitchen.bill_values[0])));
    /* The last item waits for the tick to finish, then times out with 0. */
    EXPECT_EQ(kitchen.right_mark, KITCHEN_MARK_FRAMES - 1);
    // While the tick of the third item is still drawing, the fourth item waits and the bar stays
    // full.
    for (int i = 0; i < KITCHEN_MARK_FRAMES - 1; i++) {
        frame();
        EXPECT_EQ(kitchen.item_index, 3);
        EXPECT_FLOAT_EQ(kitchen.time_bar, KITCHEN_BAR_H);
    }
    // Once the tick is done, the fourth item times out as 0, which is one mistake.
    frame();
    EXPECT_EQ(kitchen.item_index, 4);
    EXPECT_EQ(kitchen.mistakes, 1);
    EXPECT_FLOAT_EQ(kitchen.time_bar, KITCHEN_BAR_H);
    // After its cross has been drawn, the next frame closes the bill, announces the next one and
    // empties the bar.
    run_frames(KITCHEN_MARK_FRAMES - 1);
    int events = frame();
    EXPECT_EQ(events, KITCHEN_BILL_OVER | KITCHEN_SHOW_NEXT_BILL);
    EXPECT_EQ(kitchen.bill_index, bill + 1);
    EXPECT_EQ(kitchen.item_index, 0);
    EXPECT_LT(kitchen.time_bar, 1.0f) << "the next bill starts with an empty bar";
}

TEST_F(KitchenLogic, FiveBillsMakeALevel)
{
    // Sublevel 3 puts five dishes on each bill, so every item is typed right and the marks are run
    // out frame by frame.
    set_up(1, 3);
    int balloons = 0;
    for (int bill = 0; bill < KITCHEN_BILLS; bill++) {
        std::set<int> seen;
        for (int i = 0; i < kitchen.bill_item_count; i++) {
            seen.insert(kitchen.bill.item[i]);
            type_number(kitchen.bill_values[i]);
            enter();
            while (kitchen_marks_busy(K)) {
                int events = frame();
                balloons += (events & KITCHEN_SHOW_NEXT_BILL) != 0;
            }
        }
        EXPECT_EQ(seen.size(), 5u) << "no dish twice on a bill";
        EXPECT_FALSE(kitchen_level_over(K));
        // The extra frame after the last item is the one that reports the bill as over.
        balloons += (frame() & KITCHEN_SHOW_NEXT_BILL) != 0;
    }
    EXPECT_TRUE(kitchen_level_over(K));
    EXPECT_EQ(balloons, 4) << "\"Next bill...\" between bills, not after the last";
    EXPECT_EQ(kitchen.mistakes, 0);
}

TEST_F(KitchenLogic, TypeThreeAdjustments)
{
    // These worked values are fixed by the rows: the tax on 15 is 3, the tip on 100 is 7, and a
    // discount is never less than 1.
    EXPECT_EQ(kitchen_tax(15), 3) << "2.25 rounded up";
    EXPECT_EQ(kitchen_tip(100), 7);
    EXPECT_EQ(kitchen_discount(500, 0), -1) << "a discount is at least 1";
    EXPECT_EQ(kitchen_discount(200, 20), -41);
    struct {
        int sublevel, price, expected, lines, kind;
    } cases[] = {{2, 15, 18, 1, KITCHEN_TAX},
                 {3, 15, 18, 1, KITCHEN_TAX},
                 {1, 100, 107, 1, KITCHEN_TIP},
                 {4, 5, 0, 1, KITCHEN_DISCOUNT},
                 {6, 100, 0, 2, KITCHEN_TIP}};
    for (const auto &c : cases) {
        // Start level 5 keeps the full price, and every dish costs price. A row with expected 0
        // checks only that the total is the price plus its adjustments.
        set_up(3, c.sublevel, 5, c.price);
        const kitchen_bill *b = &kitchen.bill;
        EXPECT_EQ(b->lines, 1);
        EXPECT_EQ(b->adjustments, c.lines);
        EXPECT_EQ(b->adjust_kind[0], c.kind);
        int total = c.price;
        for (int j = 0; j < b->adjustments; j++) {
            total += b->adjust_value[j];
        }
        EXPECT_EQ(kitchen.bill_values[0], total) << "sublevel " << c.sublevel;
        if (c.expected) {
            EXPECT_EQ(kitchen.bill_values[0], c.expected) << "sublevel " << c.sublevel;
        }
        if (c.lines == 2) {
            EXPECT_EQ(b->adjust_value[0], 7);
            EXPECT_EQ(b->adjust_kind[1], KITCHEN_DISCOUNT);
            EXPECT_LE(b->adjust_value[1], -1);
        }
    }
    /* Five bills of a type 3 level show five different dishes. */
    set_up(3, 1);
    std::set<int> seen;
    for (int bill = 0; bill < KITCHEN_BILLS; bill++) {
        seen.insert(kitchen.bill.item[0]);
        type_number(kitchen.bill_values[0]);
        enter();
        EXPECT_EQ(kitchen.right_row, KITCHEN_TYPE3_ROW);
        EXPECT_EQ(kitchen.last_total, kitchen.bill_values[0]);
        run_frames(KITCHEN_MARK_FRAMES + 1);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(kitchen_level_over(K));
}

TEST_F(KitchenLogic, RushGaugeAndItsEnd)
{
    set_up(2, 1);
    EXPECT_EQ(kitchen.items_total, 4) << "a rush counts the items of each bill drawn";
    EXPECT_FALSE(kitchen.bill.titled);
    kitchen.time_bar = KITCHEN_BAR_H;
    /* A right answer on a full gauge lowers it, and the run goes on. */
    type_number(kitchen.bill_values[0]);
    enter();
    // A right answer lowers the gauge by 50 × 0.5 = 25 pixels.
    EXPECT_FLOAT_EQ(kitchen.time_bar, KITCHEN_BAR_H - 50 * 0.5f);
    wait_marks();
    kitchen.time_bar = 100.0f;
    enter();
    // Enter with nothing typed is wrong: at 100 the gauge rises by 35 × 0.5 to 117.5.
    EXPECT_FLOAT_EQ(kitchen.time_bar, 100.0f + 35 * 0.5f) << "a wrong answer raises it";
    wait_marks();
    type_number(kitchen.bill_values[2]);
    enter();
    wait_marks();
    /* A wrong last answer on a full gauge ends the run once its cross is
       drawn. */
    kitchen.time_bar = KITCHEN_BAR_H;
    enter();
    EXPECT_FLOAT_EQ(kitchen.time_bar, KITCHEN_BAR_H);
    EXPECT_FALSE(kitchen_level_over(K));
    // One step of the marks and one update are not enough; the run ends only when the cross has
    // finished drawing.
    kitchen_advance_marks(K);
    kitchen_update(K);
    EXPECT_FALSE(kitchen_level_over(K));
    wait_marks();
    EXPECT_TRUE(kitchen_level_over(K));
    EXPECT_EQ(kitchen.rush_bills, 0) << "the bill that ended the run was not served";
}

TEST_F(KitchenLogic, RushMovesToTheNextSublevelAfterFiveBills)
{
    struct {
        int sublevel, next;
    } cases[] = {{1, 2}, {4, 5}, {5, 5}, {6, 6}};
    for (const auto &c : cases) {
        set_up(2, c.sublevel);
        // Jumping to the last item of the last bill makes the next update finish the level.
        kitchen.bill_index = KITCHEN_BILLS - 1;
        kitchen.item_index = kitchen.bill_item_count;
        int served = kitchen.rush_bills;
        EXPECT_EQ(kitchen_update(K), KITCHEN_NEXT_LEVEL);
        EXPECT_EQ(kitchen.rush_bills, served + 1) << "a bill served";
        // Worked rows: the sublevel goes up by one until it reaches 5; 5 and 6 stay where they
        // are.
        EXPECT_EQ(kitchen.kitchen_sublevel, c.next);
    }
}

TEST_F(KitchenLogic, SteamAndBellNowAndThen)
{
    set_up(1, 1);
    EXPECT_EQ(kitchen.ambient, 0);
    kitchen.ambient = KITCHEN_AMBIENT_START;
    int steam = 0, bell = 0, highest = 0;
    for (int i = 0; i < 20000; i++) {
        // The bar is held empty before each update, and the frames where ambient is 78 or 98 are
        // counted.
        kitchen.time_bar = 0.0f;
        kitchen_update(K);
        steam += kitchen.ambient == 78;
        bell += kitchen.ambient == 98;
        highest = kitchen.ambient > highest ? kitchen.ambient : highest;
    }
    EXPECT_GT(steam, 3);
    EXPECT_GE(bell, steam) << "the bell follows every steam, and rings on its own too";
    EXPECT_LT(highest, 3000);
}

// Worked rows: 4 of 20 is a fifth and fails, 3 of 20 does not. 5 of 25 fails, 5 of 30 does not,
// and 1 of 5 fails.
TEST(KitchenVerdict, AFifthOrMoreFails)
{
    struct {
        int mistakes, judged, verdict;
    } cases[] = {{0, 20, KITCHEN_PERFECT},       {1, 20, KITCHEN_FEW_MISTAKES},  {3, 20, KITCHEN_FEW_MISTAKES},
                 {4, 20, KITCHEN_MANY_MISTAKES}, {5, 25, KITCHEN_MANY_MISTAKES}, {5, 30, KITCHEN_FEW_MISTAKES},
                 {6, 30, KITCHEN_MANY_MISTAKES}, {1, 5, KITCHEN_MANY_MISTAKES},  {0, 5, KITCHEN_PERFECT}};
    for (const auto &c : cases) {
        EXPECT_EQ(kitchen_verdict(c.mistakes, c.judged), c.verdict) << c.mistakes << " of " << c.judged;
    }
}

TEST(KitchenRecord, PlaceAndTotals)
{
    EXPECT_EQ(kitchen_pack_progress(5, 1, 3, 1), 3 * 256 + 4117);
    EXPECT_EQ(kitchen_pack_progress(2, 4, 5, 3), 0x3542);
    EXPECT_EQ(kitchen_pack_progress(-1, 2, 1, 2), 0x212F) << "fields never spill into each other";
    // Sublevels 1 to 6 are kept as they are; 0 and 9 fall back to 1.
    EXPECT_EQ(kitchen_valid_sublevel(6), 6);
    EXPECT_EQ(kitchen_valid_sublevel(0), 1);
    EXPECT_EQ(kitchen_valid_sublevel(9), 1);

    user_record r = {};
    r.best_keys_per_minute = 100;
    // Worked: 90 keys in 60500 ms gives 60 whole seconds and about 89 keys a minute, which is
    // below the best of 100. The same keys in 30000 ms give 180, and 0 ms leaves the best alone.
    kitchen_add_totals(&r, 60500, 90);
    EXPECT_EQ(r.keys_typed, 90);
    EXPECT_EQ(r.seconds_played, 60);
    EXPECT_EQ(r.best_keys_per_minute, 100) << "89 keys a minute is not better";
    kitchen_add_totals(&r, 30000, 90);
    EXPECT_EQ(r.best_keys_per_minute, 180);
    kitchen_add_totals(&r, 0, 1);
    EXPECT_EQ(r.best_keys_per_minute, 180);

    /* Totals saturate instead of wrapping round. */
    r.keys_typed = INT32_MAX - 5;
    r.seconds_played = INT32_MAX;
    kitchen_add_totals(&r, 5000, 90);
    EXPECT_EQ(r.keys_typed, INT32_MAX);
    EXPECT_EQ(r.seconds_played, INT32_MAX);
    EXPECT_EQ(records_add_total(INT32_MAX - 1, 1000000), INT32_MAX);
    EXPECT_EQ(records_add_total(5, -9), 0);

    /* A confirmed quit keeps the place and the running score; a rush keeps
       the place it started from (already in the record) and leaves its
       totals to its results. */
    struct {
        int type, seconds, keys, kept;
    } quits[] = {{1, 12, 40, 1}, {3, 12, 40, 1}, {2, 0, 0, 0}};
    for (const auto &q : quits) {
        user_record u = {};
        u.kitchen_progress = kitchen_pack_progress(0, 1, 4, 2);
        u.kitchen_score = 500;
        kitchen.kitchen_game_type = q.type;
        kitchen.kitchen_lives = 3;
        kitchen.kitchen_sublevel = 2;
        kitchen.start_level = 4;
        kitchen.kitchen_total_score = 777;
        kitchen.keystrokes = 40;
        // 12999 ms is counted as 12 whole seconds. Types 1 and 3 store the lives, sublevel, start
        // level, type and running score; type 2 leaves the record as it was.
        kitchen_save_quit(K, &u, 12999);
        EXPECT_EQ(u.kitchen_progress, q.kept ? kitchen_pack_progress(3, 2, 4, q.type) : kitchen_pack_progress(0, 1, 4, 2));
        EXPECT_EQ(u.kitchen_score, q.kept ? 777 : 500);
        EXPECT_EQ(u.seconds_played, q.seconds) << "type " << q.type;
        EXPECT_EQ(u.keys_typed, q.keys) << "type " << q.type;
    }
}

// Type 1 leads through its sublevels and then to type 3, and type 3 leads to type 2. From type 2
// the call returns 1 and leaves the place as it was.
TEST(KitchenRecord, WhereAPassedLevelLeads)
{
    const struct {
        int type, sublevel, next_type, next_sublevel, completed;
    } steps[] = {
        {1, 1, 1, 2, 0}, {1, 5, 1, 6, 0}, {1, 6, 3, 1, 0}, {3, 1, 3, 2, 0},
        {3, 6, 2, 1, 0}, {2, 1, 2, 1, 1}, {2, 5, 2, 5, 1},
    };
    for (const auto &s : steps) {
        int type = s.type, sublevel = s.sublevel;
        EXPECT_EQ(kitchen_next_place(&type, &sublevel), s.completed) << s.type << " " << s.sublevel;
        EXPECT_EQ(type, s.next_type) << s.type << " " << s.sublevel;
        EXPECT_EQ(sublevel, s.next_sublevel) << s.type << " " << s.sublevel;
    }
}

} // namespace
