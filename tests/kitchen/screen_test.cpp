/* screen_test.cpp -- whole kitchen games on the simulated clock with the
   real data: a pretend child reads each bill and types the prices (or gets
   them wrong on purpose), answers the cook's questions, and leaves
   screenshots in build/screenshots/. */
#include "kitchen/kitchen.h"
#include "records/user_db.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

/* What the pretend child does. */
struct child {
    std::vector<int> mistakes;  /* mistakes to make in each level (the last repeats) */
    int answer_scancode = KEY_SPACE; /* for balloons, panels and questions */
    int answer_ascii = ' ';
    int escape_at_item = -1;         /* press Escape on this item of the first bill */
    std::string shots;               /* screenshot name prefix; empty for none */
    int answer_ms = 90;              /* how long balloons and panels are read */

    /* Seen along the way. */
    int levels = 0;
    int escaped = 0;
    int answers = 0;
    int bills_seen = 0;
    int right_shot = 0, wrong_shot = 0, bill_shot = 0, drop_shot = 0;
    int in_level = 0;
    long last_press = -1000;
    int held = -1;
    long level_end = 0;
};

child kid;

void shot(const std::string &name)
{
    if (!kid.shots.empty()) {
        headless_screenshot(screen, (kid.shots + "-" + name).c_str());
    }
}

void press(long now, int scancode, int ascii)
{
    headless_press(scancode, ascii);
    key[scancode] = 1;
    kid.held = scancode;
    kid.last_press = now;
}

int mistakes_wanted(void)
{
    if (kid.mistakes.empty()) {
        return 0;
    }
    size_t i = (size_t)kid.levels < kid.mistakes.size() ? (size_t)kid.levels : kid.mistakes.size() - 1;
    return kid.mistakes[i];
}

/* The next key of the price on the bill: its digits, BACKSPACE to mend a
   wrong start, then ENTER; or ENTER with nothing typed for a mistake. */
void type_price(long now)
{
    int target = kitchen.bill_values[kitchen.item_index];
    if (kitchen.mistakes < mistakes_wanted() && kitchen.typed_number == 0) {
        press(now, KEY_ENTER, '\r');
        return;
    }
    std::string want = std::to_string(target);
    std::string have = kitchen.typed_number ? std::to_string(kitchen.typed_number) : "";
    if (have == want) {
        press(now, KEY_ENTER, '\r');
    } else if (want.compare(0, have.size(), have) == 0) {
        char d = want[have.size()];
        press(now, KEY_0 + (d - '0'), d);
    } else {
        press(now, KEY_BACKSPACE, 8);
    }
}

void on_tick(long now)
{
    if (kid.held >= 0 && now - kid.last_press >= 40) {
        key[kid.held] = 0;
        kid.held = -1;
    }
    int playing = kitchen.bill_index < KITCHEN_BILLS && kitchen.item_index < kitchen.bill_item_count;
    if (kid.in_level && kitchen.bill_index >= KITCHEN_BILLS) {
        kid.levels++;
        kid.level_end = now;
    }
    /* The result panels, every half second after a level. */
    if (kid.level_end && (now - kid.level_end) % 500 == 0 && now - kid.level_end < 7000) {
        shot("results-" + std::to_string((now - kid.level_end) / 500));
    }
    kid.in_level = kitchen.bill_index < KITCHEN_BILLS;
    if (kitchen.right_mark == 2 && !kid.right_shot) {
        kid.right_shot = 1;
        shot("right");
    }
    if (kitchen.wrong_mark == 2 && !kid.wrong_shot) {
        kid.wrong_shot = 1;
        shot("wrong");
    }
    if (kitchen.drop_on && kitchen.drop_step > 100 && !kid.drop_shot) {
        kid.drop_shot = 1;
        shot("drop");
    }
    if (keypressed() || now - kid.last_press < 90) {
        return;
    }
    /* A bill due but not drawn yet: the "Next bill..." balloon is up. */
    if (kid.escaped || !playing || kitchen.new_bill) {
        if (now - kid.last_press < kid.answer_ms) {
            return;
        }
        if (kid.answers < 40 && !kitchen.new_bill) {
            shot("answer-" + std::to_string(kid.answers));
        }
        kid.answers++;
        press(now, kid.answer_scancode, kid.answer_ascii);
        return;
    }
    if (kitchen_marks_busy()) {
        return;
    }
    if (kitchen.item_index == 2 && kitchen.typed_number > 0 && kid.bill_shot++ == 0) {
        shot("bill");
    }
    if (kid.escape_at_item >= 0 && kitchen.item_index >= kid.escape_at_item && kitchen.bill_index == 0) {
        kid.escaped = 1;
        press(now, KEY_ESC, 27);
        return;
    }
    type_price(now);
}

class KitchenGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/teclitas-kitchen-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        headless_start_sound();
        srand(11);
        user_table = load_user_table(&user_count);
        current_user = 0;
        kid = child();
        memset(&kitchen, 0, sizeof(kitchen));
        kitchen.bill_index = KITCHEN_BILLS;
        headless_on_tick(on_tick);
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        headless_clear_keys();
        std::string cmd = "rm -rf " + dir;
        if (system(cmd.c_str()) != 0) {
            ADD_FAILURE() << "could not remove " << dir;
        }
    }
    user_record &me()
    {
        return user_table[0];
    }
    /* Runs a kitchen game; returns its simulated length in ms. */
    long play(void)
    {
        long t0 = timer_simulated_now();
        kitchen_run();
        return timer_simulated_now() - t0;
    }
    std::string dir;
};

TEST_F(KitchenGame, APerfectNewGameInSpanishEndsAfterTheClosingBalloons)
{
    language = 0;
    start_level = 2;
    me().kitchen_score = 999;
    kid.shots = "kitchen-es-perfect";
    kid.answer_ms = 700;
    long took = play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen.mistakes, 0);
    EXPECT_EQ(kitchen_sublevel, 2) << "the new game ends once its first level is passed";
    EXPECT_EQ(kitchen_lives, 5);
    EXPECT_GT(kitchen_total_score, 0);
    /* The record: the starting place, a new game's score, the totals. */
    EXPECT_EQ(me().kitchen_progress, 2 * 256 + 4117);
    EXPECT_EQ(me().kitchen_score, 0) << "the running total is kept only on a confirmed quit";
    EXPECT_EQ(me().keys_typed, kitchen.keystrokes);
    EXPECT_GT(me().keys_typed, 20 * 3);
    EXPECT_GT(me().seconds_played, 5);
    EXPECT_GT(me().best_keys_per_minute, 100);
    /* Four intro balloons, two panels' lines, "Finished", the verdict, the
       congratulations and the two closing balloons all waited for keys. */
    EXPECT_GE(kid.answers, 4 + 5);
    EXPECT_LT(took, 5 * 60 * 1000);
    rgb corner = pixel_rgb(screen, 400, 300);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "the kitchen closes faded to black";
}

TEST_F(KitchenGame, FourMistakesInTwentyCostALifeThenTheNextTryPasses)
{
    kid.mistakes = {4, 1};
    kid.answer_scancode = KEY_Y;
    kid.answer_ascii = 'y';
    kid.shots = "kitchen-en-failed";
    kid.answer_ms = 700;
    play();
    EXPECT_EQ(kid.levels, 2);
    EXPECT_EQ(kitchen_lives, 4) << "a failed level costs a life";
    EXPECT_EQ(kitchen_sublevel, 2);
    EXPECT_EQ(kitchen.mistakes, 1);
    EXPECT_EQ(me().kitchen_progress, 1 * 256 + 4117);
    EXPECT_GT(me().keys_typed, kitchen.keystrokes) << "both levels count";
}

TEST_F(KitchenGame, FiveFailsEndWithoutAsking)
{
    language = 0;
    kid.mistakes = {20};
    kid.answer_scancode = KEY_S;
    kid.answer_ascii = 's';
    play();
    EXPECT_EQ(kid.levels, 5);
    EXPECT_EQ(kitchen_lives, 0);
    EXPECT_EQ(kitchen_quit, 1);
    EXPECT_EQ(me().kitchen_progress, 1 * 256 + 4117) << "lost lives are not saved";
}

TEST_F(KitchenGame, NoToTheQuestionEndsTheGame)
{
    kid.mistakes = {20};
    kid.answer_scancode = KEY_N;
    kid.answer_ascii = 'n';
    me().kitchen_progress = 3 * 256 + 0x1035; /* type 1, start level 3, sublevel 3, 5 lives */
    me().kitchen_score = 4321;
    continue_requested = 1;
    start_level = 1;
    play();
    EXPECT_EQ(start_level, 3) << "continuing takes the saved start level";
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen_lives, 0);
    EXPECT_EQ(me().kitchen_progress, 3 * 256 + 0x1035);
    EXPECT_EQ(me().kitchen_score, 4321);
}

TEST_F(KitchenGame, NothingSavedToPlayReturnsAfterTheFade)
{
    me().kitchen_progress = 0x0135; /* game type 0 */
    me().keys_typed = 17;
    continue_requested = 1;
    long took = play();
    EXPECT_GE(took, 1000);
    EXPECT_LE(took, 1100);
    EXPECT_EQ(me().keys_typed, 17);
    EXPECT_EQ(me().kitchen_progress, 0x0135);
}

TEST_F(KitchenGame, AQuitRushStillShowsItsResultsOnce)
{
    me().kitchen_progress = 0x2115; /* game type 2, start level 1, sublevel 1 */
    me().kitchen_score = 500;
    continue_requested = 1;
    kid.escape_at_item = 3;
    kid.answer_scancode = KEY_Y;
    kid.answer_ascii = 'y';
    kid.shots = "kitchen-en-rush";
    play();
    EXPECT_EQ(kitchen_quit, 1);
    EXPECT_EQ(kid.levels, 0);
    EXPECT_EQ(kitchen.item_index, 3);
    EXPECT_EQ(me().keys_typed, kitchen.keystrokes) << "the totals grow once";
    int keys = 0;
    for (int i = 0; i < 3; i++) {
        keys += 1 + kitchen_digits(kitchen.bill_values[i]);
    }
    EXPECT_EQ(kitchen.keystrokes, keys) << "three prices and their ENTERs";
    EXPECT_GT(kitchen_total_score, 500) << "the results were shown and scored";
    EXPECT_EQ(me().kitchen_score, 500) << "the score saved at the quit, before the results";
    EXPECT_EQ(me().kitchen_progress, 0) << "a rush can never be continued";
    /* Panels and balloons: statistics and score lines, Finished, verdict,
       congratulations and the two closing balloons. */
    EXPECT_GE(kid.answers, 4 + 1 + 5);
}

TEST_F(KitchenGame, TypeThreePastTheLastSublevelEndsWithTheClosingBalloons)
{
    language = 0;
    me().kitchen_progress = 0x3265; /* game type 3, start level 2, sublevel 6 */
    continue_requested = 1;
    kid.shots = "kitchen-es-type3";
    play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen_sublevel, 7);
    EXPECT_EQ(kitchen.bill_item_count, 1);
    EXPECT_EQ(kitchen.bill.adjustments, 2) << "a tip, then a discount";
    for (const auto &item : kitchen_items) {
        EXPECT_LT(item.value, 100) << "type 3 prices at start level 2 have two digits at most";
    }
    EXPECT_EQ(kitchen.mistakes, 0);
}

TEST_F(KitchenGame, AStoredSublevelOutOfRangeStartsAtTheFirst)
{
    me().kitchen_progress = 0x11F5; /* type 1, start level 1, sublevel 15 */
    continue_requested = 1;
    play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen.bill_item_count, 4);
    EXPECT_EQ(kitchen_sublevel, 2);
}

} // namespace
