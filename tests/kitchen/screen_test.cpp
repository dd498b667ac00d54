/* screen_test.cpp -- whole kitchen games on the simulated clock with the
   real data: a pretend child reads each bill and types the prices (or gets
   them wrong on purpose), answers the cook's questions, and leaves
   screenshots in build/screenshots/. */
#include "kitchen/kitchen.h"
#include "records/hiscores.h"
#include "records/history.h"
#include "records/user_db.h"
#include "screens/resources.h"
#include "screens/wrap.h"
#include "text/text.h"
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
    int leave_at_level = -1; /* Escape and yes on the second item of this level of the run */
    int leaving = 0;         /* 1: Escape pressed, yes is due; 2: said */
    int rush_stop_at = -1;   /* in a rush, stop typing once this many bills are served */
    int crash_at_level = -1; /* end the process (a power cut) when this level of the run starts */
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
    int right_shot = 0, wrong_shot = 0, drop_shot = 0;
    int bill_shots = 0;    /* one bit a game type */
    long closing_seen = 0; /* when the closing screen came */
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
    if (kitchen.completed) {
        /* The closing screen: look at it once the total has counted up. */
        if (!kid.closing_seen) {
            kid.closing_seen = now;
        }
        if (now - kid.closing_seen == 2700) {
            shot("closing");
        }
        if (now - kid.closing_seen < 2800) {
            return;
        }
    }
    if (kid.crash_at_level >= 0 && kid.levels == kid.crash_at_level && kitchen.bill_index == 0 &&
        kitchen.item_index == 0 && !kitchen.new_bill) {
        _exit(0); /* no save, no clean-up: only what is on disk stays */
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
        if (kid.leaving == 1) {
            kid.leaving = 2;
            press(now, language == 0 ? KEY_S : KEY_Y, language == 0 ? 's' : 'y');
            return;
        }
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
    int type_bit = 1 << kitchen.kitchen_game_type;
    if (kitchen.item_index == (kitchen.kitchen_game_type == 3 ? 0 : 2) && kitchen.typed_number > 0 &&
        !(kid.bill_shots & type_bit) && (kitchen.kitchen_game_type != 2 || kitchen.rush_bills >= 3)) {
        kid.bill_shots |= type_bit;
        shot("bill-type" + std::to_string(kitchen.kitchen_game_type));
    }
    if (kitchen.kitchen_game_type == 2 && kid.rush_stop_at >= 0 && kitchen.rush_bills >= kid.rush_stop_at) {
        return; /* hands off: the bar fills and the items left time out */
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
    if (kid.leave_at_level >= 0 && kid.levels == kid.leave_at_level && !kid.leaving &&
        (kitchen.item_index >= 1 || kitchen.bill_index >= 1)) {
        kid.leaving = 1;
        kid.escaped = 1;
        press(now, KEY_ESC, 27);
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
    /* The user's entries in the kitchen's high scores. */
    int score_entries(int32_t *score = nullptr)
    {
        score_table t = load_score_table(1);
        int n = 0;
        for (const score_entry &e : t.entries) {
            if (strcmp(e.name, me().name) == 0) {
                n++;
                if (score) {
                    *score = e.score;
                }
            }
        }
        return n;
    }
    /* How many times the hook said a line starting with text. */
    int times_logged(const std::string &text)
    {
        int n = 0;
        for (size_t at = said.find("kitchen " + text); at != std::string::npos;
             at = said.find("kitchen " + text, at + 1)) {
            n++;
        }
        return n;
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

TEST_F(KitchenGame, AWholeKitchenAtDifficultyOneOpensTheNextAndEntersItsScoreOnce)
{
    language = 0;
    me().kitchen_max_level = 1;
    kid.rush_stop_at = KITCHEN_RUSH_BILLS; /* then hands off until the bar fills */
    kid.shots = "kitchen-es-full";
    kid.answer_ms = 300;
    long took = play();
    printf("a whole kitchen at difficulty 1 took the simulated child %ld min %ld s\n", took / 60000,
           took / 1000 % 60);
    EXPECT_EQ(kid.levels, 12) << "six plain sublevels and six with extras";
    EXPECT_EQ(times_logged("play: type 1 sublevel "), 6);
    EXPECT_EQ(times_logged("play: type 3 sublevel "), 6);
    EXPECT_EQ(times_logged("play: type 2 sublevel 1"), 1) << "then one rush";
    EXPECT_LT(said.find("play: type 1 sublevel 6"), said.find("play: type 3 sublevel 1"));
    EXPECT_LT(said.find("play: type 3 sublevel 6"), said.find("play: type 2 sublevel 1"));
    /* The extras are explained before their first level, the rush before
       its run, and each only once. */
    for (const bilingual *w = kitchen_extras_intro(); w->english; w++) {
        EXPECT_EQ(times_said(w->english), 1) << w->english;
    }
    EXPECT_LT(said.find(kitchen_extras_intro()[0].english), said.find("play: type 3 sublevel 1"));
    for (const bilingual *w = kitchen_rush_intro(); w->english; w++) {
        EXPECT_EQ(times_said(w->english), 1) << w->english;
    }
    EXPECT_LT(said.find(kitchen_rush_intro()[0].english), said.find("play: type 2 sublevel 1"));
    EXPECT_EQ(times_said(kitchen_intro_words()[KITCHEN_WORD_RUSH_PASSED].english), 1);
    EXPECT_EQ(times_said("Buy the full game to play..."), 0);
    EXPECT_EQ(times_said("If you need help, choose 'Tutorial' in the menu."), 1);
    EXPECT_EQ(times_said("Next bill..."), 12 * 4);
    EXPECT_EQ(times_said("Congratulations!"), 12) << "every plain and extras level without a mistake";
    EXPECT_EQ(kitchen.kitchen_lives, 0) << "the rush has none";
    EXPECT_GE(kitchen.rush_bills, KITCHEN_RUSH_BILLS);
    EXPECT_FLOAT_EQ(kitchen.time_bar, KITCHEN_BAR_H) << "the rush went on until the bar filled";
    EXPECT_TRUE(kitchen.completed);
    EXPECT_TRUE(kitchen_game_ended(&kitchen));
    /* The record: the next difficulty open, nothing left to continue, the
       total in the high scores once. */
    EXPECT_EQ(me().kitchen_max_level, 2);
    EXPECT_EQ(me().kitchen_progress, 0);
    EXPECT_EQ(me().kitchen_score, kitchen.kitchen_total_score);
    int32_t entered = 0;
    EXPECT_EQ(score_entries(&entered), 1);
    EXPECT_EQ(entered, kitchen.kitchen_total_score);
    EXPECT_EQ(times_logged("high score:"), 1);
    EXPECT_EQ(times_logged("closing: total " + std::to_string(kitchen.kitchen_total_score) + ", opened 2"), 1);
    EXPECT_EQ(kid.bill_shots, (1 << 1) | (1 << 2) | (1 << 3)) << "a bill of each type was looked at";
    EXPECT_EQ(said.substr(said.size() - 12), "kitchen end\n");
    rgb corner = pixel_rgb(screen, 400, 300);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "the kitchen closes faded to black";
}

TEST_F(KitchenGame, ContinueAfterEachLevelResumesAtTheNextWithTheKeptTotal)
{
    /* Each run passes one level, then leaves the next one at its first
       item; "Continue" starts the following run there. */
    int type = 1, sublevel = 1;
    int32_t kept = 0;
    for (int run = 0; run < 12; run++) {
        SCOPED_TRACE(run);
        kid = child();
        kid.shots = run == 6 ? "kitchen-en-continue" : "";
        kid.leave_at_level = 1;
        continue_requested = run > 0;
        play();
        char where[48];
        snprintf(where, sizeof where, "play: type %d sublevel %d", type, sublevel);
        ASSERT_EQ(times_logged(where), 1) << "resumed where the last run stopped";
        ASSERT_EQ(kid.levels, 1);
        EXPECT_GT(kitchen.kitchen_total_score, kept) << "the level's score on the kept total";
        kitchen_next_place(&type, &sublevel);
        EXPECT_EQ(me().kitchen_progress, kitchen_pack_progress(type == 2 ? 0 : 5, sublevel, 1, type));
        if (type == 2) {
            /* Left in the rush: its results were shown, but the record
               keeps the total the rush starts from. */
            EXPECT_GT(me().kitchen_score, kept);
            EXPECT_LT(me().kitchen_score, kitchen.kitchen_total_score);
        } else {
            EXPECT_EQ(me().kitchen_score, kitchen.kitchen_total_score);
        }
        kept = me().kitchen_score;
        EXPECT_EQ(score_entries(), 0) << "a game left to be continued enters nothing";
    }
    EXPECT_EQ(type, 2);
    /* The rush left before its 20 bills keeps its starting place and total;
       played again to its end it completes the kitchen. */
    kid = child();
    kid.escape_at_item = 3;
    kid.answer_scancode = KEY_Y;
    kid.answer_ascii = 'y';
    play();
    EXPECT_EQ(times_logged("play: type 2 sublevel 1"), 1);
    EXPECT_EQ(me().kitchen_progress, kitchen_pack_progress(0, 1, 1, 2));
    EXPECT_EQ(me().kitchen_score, kept);
    EXPECT_FALSE(kitchen.completed);
    kid = child();
    kid.rush_stop_at = KITCHEN_RUSH_BILLS;
    kid.shots = "kitchen-en-rush-end";
    play();
    EXPECT_TRUE(kitchen.completed);
    EXPECT_GE(kitchen.rush_bills, KITCHEN_RUSH_BILLS);
    EXPECT_GT(kitchen.kitchen_total_score, kept);
    EXPECT_EQ(me().kitchen_progress, 0);
    EXPECT_EQ(me().kitchen_max_level, 2);
    EXPECT_EQ(score_entries(), 1);
}

using KitchenCrashTest = KitchenGame;

TEST_F(KitchenCrashTest, APowerCutLosesAtMostTheLevelBeingPlayed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    /* The process ends, with nothing saved at that moment, as the third
       level starts: the records on disk hold the place after the second.
       The child process runs this test again from its start: it plays on
       this process's records folder, told by the environment. */
    const char *parent_dir = getenv("KITCHEN_CRASH_RECORDS");
    if (parent_dir) {
        std::string own = "rm -rf " + dir;
        ASSERT_EQ(system(own.c_str()), 0);
        dir = parent_dir;
        setenv("TECLITAS_DATA_DIR", parent_dir, 1);
        user_table = load_user_table(&user_count);
    } else {
        setenv("KITCHEN_CRASH_RECORDS", dir.c_str(), 1);
    }
    EXPECT_EXIT(
        {
            alarm(60);
            kid.crash_at_level = 2;
            play();
            exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("KITCHEN_CRASH_RECORDS");
    user_table = load_user_table(&user_count);
    EXPECT_EQ(me().kitchen_progress, kitchen_pack_progress(5, 3, 1, 1));
    EXPECT_GT(me().kitchen_score, 0);
    EXPECT_GT(me().keys_typed, 2 * 20 * 2);
}

TEST_F(KitchenGame, FourMistakesInTwentyCostALifeThenTheNextTryPasses)
{
    kid.mistakes = {4, 1};
    kid.answer_scancode = KEY_Y;
    kid.answer_ascii = 'y';
    kid.shots = "kitchen-en-failed";
    kid.answer_ms = 700;
    kid.leave_at_level = 2;
    play();
    EXPECT_EQ(kid.levels, 2);
    EXPECT_EQ(kitchen.kitchen_lives, 4) << "a failed level costs a life";
    EXPECT_EQ(kitchen.kitchen_sublevel, 2);
    EXPECT_EQ(me().kitchen_progress, kitchen_pack_progress(4, 2, 1, 1));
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
    EXPECT_TRUE(kitchen_game_ended(&kitchen));
    EXPECT_EQ(me().kitchen_progress, 0) << "nothing left to continue";
    EXPECT_EQ(me().kitchen_max_level, 1);
    EXPECT_EQ(times_said("We're going to get fired!"), 5);
    EXPECT_EQ(times_said("Want to continue? yes/no"), 4) << "not asked after the fifth";
    EXPECT_EQ(times_logged("high score:"), 1) << "the total is offered once, at the end";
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
    EXPECT_TRUE(kitchen_game_ended(&kitchen));
    EXPECT_EQ(me().kitchen_progress, 0) << "nothing left to continue";
    EXPECT_EQ(times_said("Want to continue? yes/no"), 1);
    int32_t entered = 0;
    EXPECT_EQ(score_entries(&entered), 1) << "no enters the score";
    EXPECT_EQ(entered, kitchen.kitchen_total_score);
    EXPECT_GE(entered, 4321);
    EXPECT_EQ(me().kitchen_max_level, 1);
}

TEST_F(KitchenGame, NothingSavedToPlayReturnsAfterTheFade)
{
    me().kitchen_progress = 0;
    me().keys_typed = 17;
    continue_requested = 1;
    long took = play();
    EXPECT_GE(took, 1000);
    EXPECT_LE(took, 1100);
    EXPECT_EQ(times_said("Hi! Thanks for coming to help."), 0);
    EXPECT_EQ(me().keys_typed, 17);
    EXPECT_EQ(me().kitchen_progress, 0);
    EXPECT_EQ(score_entries(), 0);
}

TEST_F(KitchenGame, AStoredPlaceThatCannotBePlayedStartsANewGameAtItsDifficulty)
{
    const struct {
        int progress, level;
    } places[] = {
        {0x0135, 1},  /* game type 0 */
        {0x4335, 3},  /* game type 4 */
        {0x1645, 1},  /* difficulty 6: the menu's */
        {0x1005, 1},  /* difficulty 0 */
        {0x12F5, 2},  /* sublevel 15 */
        {0x1405, 4},  /* sublevel 0 */
        {0x1230, 2},  /* no lives */
        {0x1239, 2},  /* nine lives */
        {0x71235, 2}, /* bits beyond the place */
    };
    for (const auto &p : places) {
        SCOPED_TRACE(p.progress);
        kid = child();
        kid.leave_at_level = 0;
        me().kitchen_progress = p.progress;
        me().kitchen_score = 777;
        continue_requested = 1;
        start_level = 1;
        play();
        EXPECT_EQ(times_said(kitchen_intro_words()[KITCHEN_WORD_LOST_PLACE].english), 1);
        EXPECT_EQ(times_logged("play: type 1 sublevel 1"), 1);
        EXPECT_EQ(start_level, p.level);
        EXPECT_EQ(me().kitchen_progress, kitchen_pack_progress(5, 1, p.level, 1));
        EXPECT_EQ(me().kitchen_score, 0) << "a new game";
    }
    EXPECT_EQ(kitchen_place_playable(kitchen_pack_progress(0, 4, 5, 2)), 1) << "a rush has no lives";
    EXPECT_EQ(kitchen_place_playable(kitchen_pack_progress(5, 6, 5, 3)), 1);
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
    EXPECT_EQ(me().kitchen_score, 500) << "the rush keeps the total it started with";
    EXPECT_EQ(me().kitchen_progress, 0x2115) << "and its place at its start";
    EXPECT_EQ(times_said("Finished."), 1) << "the results once";
    EXPECT_EQ(times_said("You served 0 bills!"), 1);
    EXPECT_EQ(times_said("We're going to get fired!"), 0) << "leaving is not failing";
    EXPECT_EQ(score_entries(), 0);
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
    EXPECT_FALSE(kitchen_game_ended(&kitchen));
    EXPECT_EQ(times_logged("high score:"), 0);
    EXPECT_EQ(score_entries(), 0) << "it waits for \"Continue\"";
}

TEST_F(KitchenGame, TheCloseButtonAsksAndNoPlaysOn)
{
    kid.close_at_item = 2;
    kid.answer_scancode = KEY_N;
    kid.answer_ascii = 'n';
    kid.leave_at_level = 1;
    play();
    EXPECT_EQ(kid.closed, 1);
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
    kid.leave_at_level = 1;
    play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(kitchen.mistakes, 0);
    EXPECT_GT(kid.non_ascending, 2) << "prices like 531 were among them";
    EXPECT_LE(kid.lost_bursts, 2) << "only keys typed under a level's title are lost (two levels start)";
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
    EXPECT_EQ(kitchen.kitchen_lives, 0);
    EXPECT_EQ(me().kitchen_progress, 0) << "no ends the game";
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

TEST_F(KitchenGame, EveryLevelTextGivesThirtyDishesAndBillsOfEveryType)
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
                /* Every sublevel of every type a full game reaches makes
                   bills the register can take. */
                for (int type = 1; type <= 3; type++) {
                    kitchen.kitchen_game_type = type;
                    kitchen.bills_per_level = KITCHEN_BILLS;
                    kitchen_load_level(&kitchen);
                    for (int b = 0; b < KITCHEN_BILLS; b++) {
                        kitchen_make_bill(&kitchen);
                        for (int i = 0; i < kitchen.bill_item_count; i++) {
                            EXPECT_GE(kitchen.bill_values[i], 0) << lang << level << sub << type;
                            EXPECT_LE(kitchen.bill_values[i], KITCHEN_MAX_NUMBER) << lang << level << sub << type;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(KitchenGame, TheLastLevelWithExtrasLeadsToTheRush)
{
    language = 0;
    me().kitchen_progress = 0x3265; /* game type 3, start level 2, sublevel 6 */
    continue_requested = 1;
    kid.shots = "kitchen-es-type3";
    kid.rush_stop_at = 4; /* then the rush is failed, and not tried again */
    kid.answer_scancode = KEY_N;
    kid.answer_ascii = 'n';
    play();
    EXPECT_EQ(kid.levels, 1);
    EXPECT_EQ(times_said(kitchen_extras_intro()[0].english), 1) << "explained to a child who continues there";
    EXPECT_EQ(times_said(kitchen_rush_intro()[0].english), 1);
    EXPECT_EQ(times_logged("play: type 2 sublevel 1"), 1);
    EXPECT_EQ(kitchen.kitchen_game_type, 2);
    EXPECT_EQ(kitchen.rush_bills, 4);
    EXPECT_EQ(times_said("You served 4 bills!"), 1);
    EXPECT_EQ(times_said("We're going to get fired!"), 1);
    EXPECT_FALSE(kitchen.completed);
    EXPECT_EQ(me().kitchen_progress, 0) << "no ends the game";
    EXPECT_EQ(score_entries(), 1);
}

TEST_F(KitchenGame, TheCooksWordsFitHerBalloonAndHerSumsAreTheBills)
{
    /* The worked examples use the bill's own rules. */
    EXPECT_NE(std::string(kitchen_extras_intro()[2].english).find("make " + std::to_string(8 + kitchen_tip(8))),
              std::string::npos);
    EXPECT_NE(std::string(kitchen_extras_intro()[3].english).find("make " + std::to_string(20 + kitchen_tax(20))),
              std::string::npos);
    EXPECT_NE(std::string(kitchen_extras_intro()[4].english).find("makes " + std::to_string(9 + kitchen_discount(9, 20))),
              std::string::npos);
    text_font *font = load_font_object("GEMELLI", "datos/mp03.dat", 30);
    int fit = 145 / font_height(font);
    for (int language = 0; language < 2; language++) {
        const char *lines[128];
        kitchen_cook_lines(lines, 128, language);
        int n = 0;
        for (; lines[n]; n++) {
            wrapped_text w;
            wrap_text(font, lines[n], BALLOON_LINE_WIDTH, &w);
            EXPECT_LE(w.count, fit) << lines[n];
            for (int i = 0; i < w.count; i++) {
                EXPECT_LE(text_length(font, w.lines[i]), BALLOON_LINE_WIDTH) << lines[n];
            }
        }
        EXPECT_GT(n, 25);
    }
    font_destroy(font);
    /* The closing screen's lines stay on the sign's paper (392 pixels). */
    text_font *big = load_font_object("COMIC_BOOK", "datos/mp03.dat", 42);
    text_font *words = load_font_object("GEMELLI", "datos/mp03.dat", 30);
    text_font *figures = load_font_object("AIR_STREAM", "datos/mp03.dat", 48);
    for (int lang = 0; lang < 2; lang++) {
        for (int level = 1; level <= 5; level++) {
            for (int unlocked : {0, level + 1}) {
                char lines[4][64];
                kitchen_closing_lines(lang, INT32_MAX, level, unlocked > 5 ? 0 : unlocked, lines);
                EXPECT_LE(text_length(big, lines[0]), 380) << lines[0];
                EXPECT_LE(text_length(words, lines[1]), 380) << lines[1];
                EXPECT_LE(text_length(figures, lines[2]), 380) << lines[2];
                EXPECT_LE(text_length(words, lines[3]), 380) << lines[3];
            }
        }
    }
    font_destroy(big);
    font_destroy(words);
    font_destroy(figures);
}

} // namespace
