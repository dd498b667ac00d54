/* title_motion_test.cpp -- the level title's letters and flying subtitle. */
#include "screens/title_layout.h"
#include "screens/title_motion.h"
#include "shell/shared.h"

#include <gtest/gtest.h>

TEST(TitleMotion, LettersStandInARowAndWaveWithThePhase)
{
    init_trig_tables();
    EXPECT_EQ(title_letter_x(0), TITLE_LETTERS_X);
    EXPECT_EQ(title_letter_x(6), TITLE_LETTERS_X + 6 * TITLE_LETTER_STEP);
    struct {
        int frame, k, y;
    } cases[] = {
        {0, 0, 50},   /* sin 0 */
        {10, 0, 100}, /* p = 90: the top of the wave */
        {0, 5, 100},  /* 18 degrees a letter: letter 5 leads by 90 */
        {30, 0, 0},   /* p = 270 */
        {1, 1, 73},   /* 27 degrees: 50 * 0.454 + 50 = 72.7, rounded up */
        {10, 2, 90},  /* 126 degrees: 90.45 rounded down */
        {179, 6, 1},  /* p = 1611, 1719 mod 360 = 279 degrees: 0.62 */
        {20, 0, 50},  /* 180 degrees is exactly 0 in the shared table */
    };
    for (const auto &c : cases) {
        int p = c.frame * TITLE_PHASE_STEP;
        EXPECT_EQ(title_letter_y(p, c.k), c.y) << "frame " << c.frame << " letter " << c.k;
    }
}

TEST(TitleMotion, SevenColoursTakenInTurn)
{
    struct {
        int k, r, g, b;
    } cases[] = {
        {0, 0, 128, 255}, {1, 255, 0, 0}, {2, 0, 255, 64},  {3, 255, 128, 0}, {4, 255, 255, 0},
        {5, 128, 0, 128}, {6, 0, 0, 255}, {7, 0, 128, 255}, {13, 0, 0, 255},
    };
    for (const auto &c : cases) {
        const int *rgb = title_colours[title_letter_colour(c.k)];
        EXPECT_EQ(rgb[0], c.r) << c.k;
        EXPECT_EQ(rgb[1], c.g) << c.k;
        EXPECT_EQ(rgb[2], c.b) << c.k;
    }
}

TEST(TitleMotion, SubtitleFliesInStopsAtSixHundredAndFliesOut)
{
    struct {
        int t, x;
    } cases[] = {
        {-100, -9400}, {-20, 520}, {-1, 600}, /* -1 / 100 is cut to 0 */
        {0, 600},      {10, 610},  {79, 5530},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(subtitle_right_edge(c.t), c.x) << "t " << c.t;
    }
    /* Always moving right (or resting), never back. */
    for (int t = TITLE_FIRST_T; t < TITLE_FIRST_T + TITLE_FRAMES - 1; t++) {
        EXPECT_LE(subtitle_right_edge(t), subtitle_right_edge(t + 1)) << t;
    }
    /* A 300-pixel subtitle is off the band at both ends and on it in the
       middle; it enters at its right edge and leaves by its left edge. */
    int w = 300;
    EXPECT_FALSE(subtitle_visible(subtitle_right_edge(TITLE_FIRST_T), w, GAME_W));
    EXPECT_TRUE(subtitle_visible(subtitle_right_edge(0), w, GAME_W));
    EXPECT_FALSE(subtitle_visible(subtitle_right_edge(TITLE_FIRST_T + TITLE_FRAMES - 1), w, GAME_W));
    EXPECT_TRUE(subtitle_visible(1, w, GAME_W));
    EXPECT_FALSE(subtitle_visible(0, w, GAME_W));
    EXPECT_TRUE(subtitle_visible(GAME_W + w - 1, w, GAME_W));
    EXPECT_FALSE(subtitle_visible(GAME_W + w, w, GAME_W));
}
