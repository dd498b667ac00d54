/* screen_test.cpp -- whole kitchen games on the simulated clock with the
   real data: a pretend child reads each bill and types the prices (or gets
   them wrong on purpose), answers the cook's questions, and leaves
   screenshots in build/screenshots/. */
#include "kitchen/kitchen.h"
#include "records/history.h"
#include "records/user_db.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

/* The kitchen game's state, watched from outside. */
kitchen_state &kitchen = *kitchen_current();
/* What the menu would hand the kitchen. */
int language = 1;
int start_level = 1;
int continue_requested = 0;

/* What the pretend child does. */
struct child {
    std::vector<int> mistakes;       /* mistakes to make in each level (the last repeats) */
    int answer_scancode = KEY_SPACE; /* for balloons, panels and questions */
    int answer_ascii = ' ';
    int escape_at_item = -1; /* press Escape on this item of the first bill */
    int close_at_item = -1;  /* press the window's close button there instead */
    int quit_at_item = -1;   /* a logout there */
    int quit_at_lives = -1;  /* a logout once the lives have come down to this */
    int close_at_lives = -1; /* the close button then */
    std::string shots;       /* screenshot name prefix; empty for none */
    int answer_ms = 90;      /* how long balloons and panels are read */

    /* Seen along the way. */
    int levels = 0;
    int escaped = 0;
    int closed = 0;
    int quit_sent = 0;
    int answers = 0;
    int bills_seen = 0;
    int right_shot = 0, wrong_shot = 0, bill_shot = 0, drop_shot = 0;
    int in_level = 0;
    int burst = 0; /* type each price's digits all at once */
    int bursting = 0;
    int non_ascending = 0; /* burst prices whose digits do not climb */
    int lost_bursts = 0;   /* bursts that did not give the price */
    long last_press = -1000;
    std::vector<int> held;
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
    kid.held.push_back(scancode);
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
    if (kid.burst && have.empty() && !kid.bursting) {
        /* All the digits in the same millisecond, held together: the game
           must still take them in the order they came. */
        kid.bursting = 1;
        kid.non_ascending += want.size() > 1 && want[0] > want[1];
        for (char d : want) {
            press(now, KEY_0 + (d - '0'), d);
        }
        return;
    }
    kid.lost_bursts += kid.bursting && have != want;
    kid.bursting = 0;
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
    if (kid.quit_at_lives >= 0 && !kid.quit_sent && kitchen.kitchen_lives == kid.quit_at_lives) {
        kid.quit_sent = 1;
        shell_request_quit();
    }
    if (kid.close_at_lives >= 0 && !kid.closed && kitchen.kitchen_lives == kid.close_at_lives) {
        kid.closed = 1;
        shell_note_close_button();
    }
    if (!kid.held.empty() && now - kid.last_press >= 40) {
        for (int k : kid.held) {
            key[k] = 0;
        }
        kid.held.clear();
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
    if (keypressed() || kitchen.queued > 0 || now - kid.last_press < 90) {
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
        /* A game that goes wrong must end, not ask again for ever. */
        if (kid.answers > 200) {
            press(now, KEY_N, 'n');
            return;
        }
        press(now, kid.answer_scancode, kid.answer_ascii);
        /* After the close button, no means back to the bill. */
        if (kid.closed && kid.answer_scancode == KEY_N) {
            kid.escaped = 0;
        }
        return;
    }
    if (kitchen_marks_busy(&kitchen)) {
        return;
    }
    if (kitchen.item_index == 2 && kitchen.typed_number > 0 && kid.bill_shot++ == 0) {
        shot("bill");
    }
    if (kid.close_at_item >= 0 && !kid.closed && kitchen.item_index >= kid.close_at_item && kitchen.bill_index == 0) {
        kid.closed = 1;
        kid.escaped = 1;
        kid.last_press = now;
        shell_note_close_button();
        return;
    }
    if (kid.quit_at_item >= 0 && !kid.quit_sent && kitchen.item_index >= kid.quit_at_item && kitchen.bill_index == 0) {
        kid.quit_sent = 1;
        shell_request_quit();
        return;
    }
    if (kid.escape_at_item >= 0 && kitchen.item_index >= kid.escape_at_item && kitchen.bill_index == 0) {
        kid.escaped = 1;
        press(now, KEY_ESC, 27);
        return;
    }
    type_price(now);
}

class KitchenGame : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/teclitas-kitchen-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        setenv("TECLITAS_KITCHEN_LOG", "1", 1);
        headless_start_sound();
        random_seed(11);
        user_table = load_user_table(&user_count);
        language = 1;
        start_level = 1;
        continue_requested = 0;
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
    /* Runs a kitchen game; returns its simulated length in ms. What the
       kitchen's test hook said is left in said. */
    long play(void)
    {
        long t0 = timer_simulated_now();
        testing::internal::CaptureStdout();
        kitchen_request request = {&user_table[0], language, start_level, continue_requested};
        kitchen_outcome outcome = kitchen_run(&request);
        start_level = outcome.start_level;
        said = testing::internal::GetCapturedStdout();
        return timer_simulated_now() - t0;
    }
    /* How many times the cook said text. */
    int times_said(const std::string &text)
    {
        int n = 0;
        for (size_t at = said.find("balloon: " + text + "\n"); at != std::string::npos;
             at = said.find("balloon: " + text + "\n", at + 1)) {
            n++;
        }
        return n;
    }
    std::string said;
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
    EXPECT_EQ(kitchen.kitchen_sublevel, 2) << "the new game ends once its first level is passed";
    EXPECT_EQ(kitchen.kitchen_lives, 5);
    EXPECT_GT(kitchen.kitchen_total_score, 0);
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
    EXPECT_EQ(times_said("Hi! Thanks for coming to help."), 1);
    EXPECT_EQ(times_said("Next bill..."), 4);
    EXPECT_EQ(times_said("You didn't make any mistakes!"), 1);
    EXPECT_EQ(times_said("Congratulations!"), 1);
    EXPECT_EQ(times_said("Buy the full game to play..."), 1);
    EXPECT_EQ(times_said("25 levels in 3 different modes."), 1);
    EXPECT_EQ(said.substr(said.size() - 12), "kitchen end\n");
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
    EXPECT_EQ(kitchen.kitchen_lives, 4) << "a failed level costs a life";
    EXPECT_EQ(kitchen.kitchen_sublevel, 2);
    EXPECT_EQ(kitchen.mistakes, 1);
    EXPECT_EQ(me().kitchen_progress, 1 * 256 + 4117);
    EXPECT_GT(me().keys_typed, kitchen.keystrokes) << "both levels count";
    EXPECT_EQ(times_said("You made a lot of mistakes."), 1) << "4 of 20 is a fifth: failed";
    EXPECT_EQ(times_said("We're going to get fired!"), 1);
    EXPECT_EQ(times_said("Want to continue? yes/no"), 1);
    EXPECT_EQ(times_said("You had almost no mistakes."), 1);
    EXPECT_EQ(times_said("Great!"), 1);
    /* One history line a level: failed with its four keys missed, then
       passed with one. */
    size_t length = 0;
    char *text = records_history_text(me().name, &length);
    ASSERT_NE(text, nullptr);
    std::string lines(text, length);
    free(text);
    size_t first = lines.find('\n') + 1, second = lines.find('\n', first) + 1;
    ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
    history_line failed, passed;
    ASSERT_EQ(history_parse_line(lines.data() + first, second - first - 1, &failed), 0) << lines;
    ASSERT_EQ(history_parse_line(lines.data() + second, lines.size() - second - 1, &passed), 0) << lines;
    int missed[2] = {0, 0};
    for (int c = 0; c < HISTORY_KEYS; c++) {
        missed[0] += failed.missed[c];
        missed[1] += passed.missed[c];
    }
    EXPECT_EQ(failed.mode * 100 + failed.game_type * 10 + failed.level, 100 + 10 + 1);
    EXPECT_EQ(failed.won * 10 + passed.won, 1);
    EXPECT_EQ(missed[0] * 10 + missed[1], 41);
    EXPECT_DOUBLE_EQ(failed.accuracy, 80.0);
    EXPECT_GT(passed.keys_per_minute, 0);
}

TEST_F(KitchenGame, FiveFailsEndWithoutAsking)
{
    language = 0;
    kid.mistakes = {20};
    kid.answer_scancode = KEY_S;
    kid.answer_ascii = 's';
    play();
    EXPECT_EQ(kid.levels, 5);
    EXPECT_EQ(kitchen.kitchen_lives, 0);
    EXPECT_EQ(kitchen.kitchen_quit, 1);
    EXPECT_EQ(me().kitchen_progress, 1 * 256 + 4117) << "lost lives are not saved";
    EXPECT_EQ(times_said("We're going to get fired!"), 5);
    EXPECT_EQ(times_said("Want to continue? yes/no"), 4) << "not asked after the fifth";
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
    EXPECT_EQ(kitchen.kitchen_lives, 0);
    EXPECT_EQ(me().kitchen_progress, 3 * 256 + 0x1035);
    EXPECT_EQ(me().kitchen_score, 4321);
    EXPECT_EQ(times_said("Want to continue? yes/no"), 1);
}

TEST_F(KitchenGame, NothingSavedToPlayReturnsAfterTheFade)
{
    me().kitchen_progress = 0x0135; /* game type 0 */
    me().keys_typed = 17;
    continue_requested = 1;
    long took = play();
    EXPECT_GE(took, 1000);
    EXPECT_LE(took, 1100);
    EXPECT_EQ(times_said("Hi! Thanks for coming to help."), 0);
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
    EXPECT_EQ(kitchen.kitchen_quit, 1);
    EXPECT_EQ(kid.levels, 0);
    EXPECT_EQ(kitchen.item_index, 3);
    EXPECT_EQ(me().keys_typed, kitchen.keystrokes) << "the totals grow once";
    int keys = 0;
    for (int i = 0; i < 3; i++) {
        keys += 1 + kitchen_digits(kitchen.bill_values[i]);
    }
    EXPECT_EQ(kitchen.keystrokes, keys) << "three prices and their ENTERs";
    EXPECT_GT(kitchen.kitchen_total_score, 500) << "the results were shown and scored";
    EXPECT_EQ(me().kitchen_score, 500) << "the score saved at the quit, before the results";
    EXPECT_EQ(me().kitchen_progress, 0) << "a rush can never be continued";
    /* Panels and balloons: statistics and score lines, Finished, verdict,
       congratulations and the two closing balloons. */
    EXPECT_EQ(times_said("Finished."), 1) << "the results once";
    EXPECT_EQ(times_said("Congratulations!"), 1);
}

TEST_F(KitchenGame, AConfirmedQuitKeepsThePlace)
{
    kid.escape_at_item = 2;
    kid.answer_scancode = KEY_Y;
    kid.answer_ascii = 'y';
    start_level = 4;
    play();
    EXPECT_EQ(kitchen.kitchen_quit, 1);
    EXPECT_EQ(times_said("Finished."), 0) << "no results after leaving";
    EXPECT_EQ(me().kitchen_progress, kitchen_pack_progress(5, 1, 4, 1));
    EXPECT_EQ(me().kitchen_score, 0);
    EXPECT_EQ(me().keys_typed, kitchen.keystrokes);
    EXPECT_GT(kitchen.keystrokes, 2 * 3);
}

TEST_F(KitchenGame, TheCloseButtonAsksAndNoPlaysOn)
{
    kid.close_at_item = 2;
    kid.answer_scancode = KEY_N;
    kid.answer_ascii = 'n';
    play();
    EXPECT_EQ(kid.closed, 1);
    EXPECT_EQ(kitchen.kitchen_quit, 0);
    EXPECT_EQ(kid.levels, 1) << "the level was played to its end";
    EXPECT_EQ(times_said("Finished."), 1);
    EXPECT_EQ(shell_close_requested(), 0) << "the kitchen took the request";
    EXPECT_EQ(shell_quit_requested(), 0);
}

/* A logout, or yes to the close button's question, cannot be taken back:
   each case runs in a child process that reports by its exit code. */
using KitchenGameDeathTest = KitchenGame;

TEST_F(KitchenGameDeathTest, LeavingFromOutsideKeepsThePlace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    /* Yes to the close button's question: the place, then the program's end. */
    EXPECT_EXIT(
        {
            alarm(60); /* a kitchen that never returns fails instead of hanging */
            start_level = 3;
            language = 1;
            kid.close_at_item = 2;
            kid.answer_scancode = KEY_Y;
            kid.answer_ascii = 'y';
            play();
            int kept = kitchen.kitchen_quit && shell_quit_requested() && times_said("Finished.") == 0 &&
                       me().kitchen_progress == kitchen_pack_progress(5, 1, 3, 1) &&
                       me().keys_typed == kitchen.keystrokes && kitchen.keystrokes > 2 * 3;
            exit(kept ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    /* A logout in the middle of a bill: nobody is asked. */
    EXPECT_EXIT(
        {
            alarm(60);
            start_level = 2;
            kid.quit_at_item = 2;
            play();
            int kept = kitchen.kitchen_quit && times_said("Next bill...") == 0 && times_said("Finished.") == 0 &&
                       me().kitchen_progress == kitchen_pack_progress(5, 1, 2, 1) &&
                       me().keys_typed == kitchen.keystrokes && kitchen.keystrokes > 0;
            exit(kept ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    /* A logout, or yes to the close button's question, while the cook asks
       whether to go on after a failed level: the game is kept to be
       continued, less the life just lost, and the level's time and keys
       count once. */
    for (int by_close = 0; by_close < 2; by_close++) {
        EXPECT_EXIT(
            {
                alarm(60);
                kid.mistakes = {20};
                (by_close ? kid.close_at_lives : kid.quit_at_lives) = 4;
                kid.answer_scancode = KEY_Y;
                kid.answer_ascii = 'y';
                play();
                int kept = kitchen.kitchen_quit && shell_quit_requested() && kitchen.kitchen_lives == 4 &&
                           times_said("Want to continue? yes/no") == 1 &&
                           me().kitchen_progress == kitchen_pack_progress(4, 1, 1, 1) &&
                           me().keys_typed == kitchen.keystrokes && kitchen.keystrokes > 0 && !kitchen_game_ended(&kitchen);
                exit(kept ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "")
            << (by_close ? "the close button" : "a logout");
    }
}

TEST_F(KitchenGame, DigitsTypedTogetherCountInTheirOrder)
{
    start_level = 3;
    kid.burst = 1;
    play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen.mistakes, 0);
    EXPECT_GT(kid.non_ascending, 2) << "prices like 531 were among them";
    EXPECT_LE(kid.lost_bursts, 1) << "only keys typed under the level title are lost";
    EXPECT_EQ(times_said("You didn't make any mistakes!"), 1);
}

TEST_F(KitchenGame, ARushEndsWhenTheGaugeIsFull)
{
    me().kitchen_progress = 0x2135; /* game type 2, start level 1, sublevel 3 */
    continue_requested = 1;
    kid.mistakes = {100000};
    kid.answer_scancode = KEY_N;
    kid.answer_ascii = 'n';
    play();
    EXPECT_FLOAT_EQ(kitchen.time_bar, KITCHEN_BAR_H);
    EXPECT_EQ(kitchen.item_index, kitchen.bill_item_count);
    EXPECT_EQ(kitchen.mistakes, kitchen.keystrokes) << "every answer was an empty ENTER";
    EXPECT_EQ(times_said("Finished."), 1);
    EXPECT_EQ(times_said("Want to continue? yes/no"), 1) << "a rush has no lives to lose";
    EXPECT_EQ(me().kitchen_progress, 0);
    EXPECT_EQ(me().keys_typed, kitchen.keystrokes);
}

TEST_F(KitchenGame, MissingKitchenDataEndsWithItsMessage)
{
    /* In a folder without datos/: the pictures first, then a level text
       (the pictures loaded from the build folder). */
    /* The sound layer's threads do not survive a plain fork. */
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char *cwd = getcwd(nullptr, 0);
    std::string here = cwd;
    free(cwd);
    kitchen.kitchen_game_type = 1;
    kitchen.start_level = 1;
    kitchen.kitchen_sublevel = 1;
    EXPECT_EXIT((dup2(2, 1), chdir(dir.c_str()), kitchen_load()), testing::ExitedWithCode(1),
                "Error al cargar datos cocina.*Error while loading kitchen data.");
    EXPECT_EXIT((dup2(2, 1), kitchen_load(), chdir(dir.c_str()), kitchen_load_level(&kitchen)),
                testing::ExitedWithCode(1),
                "Error al cargar niveles cocina.*Error while loading kitchen levels.");
    ASSERT_EQ(chdir(here.c_str()), 0);
}

TEST_F(KitchenGame, EveryLevelTextGivesThirtyDishes)
{
    for (int lang = 0; lang < 2; lang++) {
        for (int level = 1; level <= 5; level++) {
            for (int sub = 1; sub <= 6; sub++) {
                kitchen.language = lang;
                kitchen.start_level = level;
                kitchen.kitchen_sublevel = sub;
                kitchen.kitchen_game_type = 1;
                kitchen_load_level(&kitchen); /* a broken text would end the program */
                for (const auto &item : kitchen.kitchen_items) {
                    EXPECT_GT(strlen(item.name), 2u) << lang << level << sub;
                    EXPECT_GT(item.value, 0) << item.name;
                    EXPECT_LT(item.value, 100000) << item.name;
                }
            }
        }
    }
}

TEST_F(KitchenGame, TypeThreePastTheLastSublevelEndsWithTheClosingBalloons)
{
    language = 0;
    me().kitchen_progress = 0x3265; /* game type 3, start level 2, sublevel 6 */
    continue_requested = 1;
    kid.shots = "kitchen-es-type3";
    play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen.kitchen_sublevel, 7);
    EXPECT_EQ(kitchen.bill_item_count, 1);
    EXPECT_EQ(kitchen.bill.adjustments, 2) << "a tip, then a discount";
    for (const auto &item : kitchen.kitchen_items) {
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
    EXPECT_EQ(kitchen.kitchen_sublevel, 2);
}

} // namespace
