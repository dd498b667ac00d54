/* timing_test.cpp -- frame pacing, the pausable clock, random numbers and
   the trig tables, on the simulated clock. */
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>

TEST(Timing, WaitTicksLastsOneMoreThanTheBudgetSinceTheReset)
{
    headless_start();
    reset_frame_ticks();
    long t0 = timer_simulated_now();
    // The 40 ms budget, counted from reset_frame_ticks, takes 41 simulated ms to pass. frame_ticks
    // is back at 0 on return, so the next frame's budget starts there.
    wait_ticks(40);
    EXPECT_EQ(timer_simulated_now() - t0, 41);
    EXPECT_EQ(frame_ticks, 0);

    /* A frame that already took longer than its budget does not wait. */
    timer_advance(60);
    t0 = timer_simulated_now();
    wait_ticks(40);
    EXPECT_EQ(timer_simulated_now() - t0, 0);
}

TEST(Timing, WaitTicksOrKeyEndsOnAKeyAndKeepsIt)
{
    headless_start();
    headless_press(KEY_A, 'a'); /* pressed before the call: discarded */
    reset_frame_ticks();
    long t0 = timer_simulated_now();
    headless_key_at(300, KEY_B, 'b');
    wait_ticks_or_key(2500);
    // The key scheduled at 300 ms ends the wait at exactly 300, and it stays queued for the game
    // to read.
    EXPECT_EQ(timer_simulated_now() - t0, 300);
    ASSERT_TRUE(keypressed());
    EXPECT_EQ(readkey() & 0xFF, 'b');
    EXPECT_FALSE(keypressed());

    t0 = timer_simulated_now();
    wait_ticks_or_key(500);
    // Without a key, the wait lasts the budget plus one, 501 ms, just as wait_ticks does.
    EXPECT_EQ(timer_simulated_now() - t0, 501);
}

TEST(Timing, GameClockStopsWhilePausedButFrameTicksGoOn)
{
    headless_start();
    reset_game_clock();
    reset_frame_ticks();
    timer_advance(100);
    pause_game_clock();
    timer_advance(250);
    // The 250 paused ms count for frame_ticks (100 + 250 = 350) but not for the game clock, which
    // resumes from 100.
    EXPECT_EQ(get_game_clock(), 100);
    EXPECT_EQ(frame_ticks, 350);
    resume_game_clock();
    timer_advance(5);
    EXPECT_EQ(get_game_clock(), 105);
}

TEST(Timing, RandomIntStaysInRange)
{
    for (int i = 0; i < 1000; i++) {
        EXPECT_EQ(random_int(1), 0);
        int v = random_int(150);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 150);
    }
}

TEST(Timing, TrigTablesHaveExactZeros)
{
    init_trig_tables();
    EXPECT_EQ(sin_table[0], 0.0f);
    EXPECT_EQ(sin_table[180], 0.0f);
    EXPECT_EQ(cos_table[90], 0.0f);
    EXPECT_EQ(cos_table[270], 0.0f);
    EXPECT_FLOAT_EQ(sin_table[90], 1.0f);
    EXPECT_FLOAT_EQ(cos_table[180], -1.0f);
    EXPECT_NEAR(sin_table[30], 0.5f, 1e-6);
    // This is exact equality: the table holds the float sine of the degree count divided by
    // 57.29579, the number of degrees per radian.
    EXPECT_EQ(sin_table[45], (float)std::sin(45.0f / 57.29579f));
}
