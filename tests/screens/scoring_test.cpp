/* scoring_test.cpp -- a level's figures and its score, as tables. */
#include "screens/scoring.h"

#include <gtest/gtest.h>

#include <string>

// The cases show minutes unpadded and seconds and milliseconds zero-padded to two and three
// digits: 605007 ms is 10 min, 5 s and 7 ms, so "10:05.007".
TEST(Scoring, TimeAndAccuracyAsThePanelShowsThem)
{
    struct {
        int ms;
        const char *shown;
    } times[] = {
        {83456, "1:23.456"}, {0, "0:00.000"}, {59999, "0:59.999"}, {60000, "1:00.000"}, {605007, "10:05.007"},
    };
    char buf[32];
    for (const auto &c : times) {
        results_format_time(c.ms, buf, sizeof buf);
        EXPECT_STREQ(buf, c.shown);
    }
    struct {
        int mistakes, units;
        const char *shown;
    } accuracies[] = {
        {2, 20, "90.00%"}, {0, 20, "100.00%"}, {1, 3, "66.67%"},
        {1, 25, "96.00%"}, {7, 7, "0.00%"},    {0, 0, "100.00%"}, /* nothing judged, nothing wrong */
    };
    // Accuracy is the share of units without mistakes, shown to two decimals: 1 mistake in 3
    // leaves 66.666...%, shown as 66.67%. With no units at all the table expects 100% rather than
    // a division by zero.
    for (const auto &c : accuracies) {
        results_format_accuracy(results_accuracy(c.mistakes, c.units), buf, sizeof buf);
        EXPECT_STREQ(buf, c.shown) << c.mistakes << "/" << c.units;
    }
}

TEST(Scoring, KeysPerMinute)
{
    // Keys per minute is keys x 60000 / ms, cut toward zero: 1 key in 60001 ms is 0.99998, so 0.
    EXPECT_EQ(results_keys_per_minute(100, 60000), 100);
    EXPECT_EQ(results_keys_per_minute(50, 33333), 90); /* 90.0009 cut */
    EXPECT_EQ(results_keys_per_minute(1, 60001), 0);
    // 50000 x 60000 is 3e9, above the 32-bit int limit of 2147483647, so 50000 only comes back if
    // that product is not formed in an int.
    EXPECT_EQ(results_keys_per_minute(50000, 60000), 50000) << "no overflow on the way";
    EXPECT_EQ(results_keys_per_minute(10, 0), 0) << "no division by zero";
    EXPECT_EQ(results_correct_keys(51, 1), 50);
}

TEST(Scoring, ScoresOfWholeLevels)
{
    struct {
        const char *what;
        level_results r;
        int kpm, base, score, bonus, total;
    } cases[] = {
        // clang-format off
        {"race, level 1, 100 keys a minute, no mistakes",
         {60000, 0, 100, 100, 1, 500, BONUS_NO_MISTAKES, 0}, 100, 1560, 1560, 195, 500 + 1755},
        {"kitchen type 2, level 2, 90 keys a minute, 1 mistake in 25",
         {33333, 1, 25, 51, 2, 0, 0, 2}, 90, 2240, 2150, 0, 2150},
        {"kitchen type 3, no mistakes: an eighth and six times the score",
         {60000, 0, 30, 60, 1, 100, BONUS_NO_MISTAKES | BONUS_KITCHEN_TYPE3, 3}, 60, 720, 720, 90 + 4320,
         100 + 720 + 90 + 4320},
        {"race, contender left behind and no mistakes: two eighths",
         {60000, 0, 100, 100, 1, 0, BONUS_NO_MISTAKES | BONUS_LEFT_BEHIND, 0}, 100, 1560, 1560, 390, 1950},
        {"accuracy cut toward zero, exact where the result is whole",
         {60000, 5, 12, 105, 1, 0, 0, 0}, 100, 1560, 910, 0, 910},
        {"slow race, below every speed bonus",
         {120000, 3, 43, 43, 5, 0, 0, 0}, 20, 400, 372, 0, 372},
        {"kitchen type 2 above 200 keys a minute: bands go on with 5",
         {60000, 0, 10, 210, 1, 0, 0, 2}, 210, 12 * 210 * 5 + 24 * 125 + 60 * 75 + 120 * 10,
         12 * 210 * 5 + 24 * 125 + 60 * 75 + 120 * 10, 0, 12 * 210 * 5 + 24 * 125 + 60 * 75 + 120 * 10},
        {"a running total at the top stays there instead of wrapping round",
         {60000, 0, 100, 100, 1, 2147483000, 0, 0}, 100, 1560, 1560, 0, 2147483647},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Tracing the first case: 100 correct keys in a minute is kpm 100, and the base is 12 x
        // 100 + 24 x (100 - 85) = 1560. Full accuracy keeps the score at 1560. The no-mistakes
        // bonus is an eighth, 195, and the running 500 is added on top.
        level_score s = results_score(&c.r);
        EXPECT_EQ(s.kpm, c.kpm);
        EXPECT_EQ(s.base, c.base);
        // The score is the base times accuracy, cut toward zero: 2240 x 24/25 = 2150.4 gives 2150,
        // and 400 x 40/43 = 372.09 gives 372.
        EXPECT_EQ(s.score, c.score);
        EXPECT_EQ(s.bonus, c.bonus);
        EXPECT_EQ(s.total, c.total);
    }
}

TEST(Scoring, SpeedBandEdges)
{
    /* Race (base 12 x kpm at level 1) and kitchen type 2 (12 x keys x m)
       with the play time one minute, so kpm = correct keys. */
    struct {
        int kpm, race_base, multiplier;
    } edges[] = {
        {85, 1020, 2},
        {86, 1032 + 24, 3},
        {135, 1620 + 24 * 50, 3},
        {136, 1632 + 24 * 51 + 60, 4},
        {200, 2400 + 24 * 115 + 60 * 65, 4},
        {201, 2412 + 24 * 116 + 60 * 66 + 120, 5},
    };
    for (const auto &e : edges) {
        SCOPED_TRACE("kpm " + std::to_string(e.kpm));
        EXPECT_EQ(results_speed_multiplier(e.kpm), e.multiplier);
        level_results race = {60000, 0, e.kpm, e.kpm, 1, 0, 0, 0};
        EXPECT_EQ(results_score(&race).base, e.race_base);
        level_results kitchen = {60000, 0, 10, e.kpm, 1, 0, 0, 2};
        // Subtracting 12 x kpm from race_base leaves only the band bonuses: 24 per kpm above 85,
        // 60 more above 135 and 120 more above 200. Kitchen type 2 adds these unscaled after
        // multiplying 12 x kpm by the multiplier.
        int bonuses = e.race_base - 12 * e.kpm;
        EXPECT_EQ(results_score(&kitchen).base, 12 * e.kpm * e.multiplier + bonuses);
    }
}
