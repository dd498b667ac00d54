/* transitions_test.cpp -- fades on the simulated clock. */
#include "shell/shared.h"
#include "shell/transitions.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

// Ten-row bands whose red and blue change with y, plus a circle, mean that a wrong blend or a
// shifted row changes some pixel.
static BITMAP *picture(void)
{
    BITMAP *b = create_bitmap(GAME_W, GAME_H);
    for (int y = 0; y < GAME_H; y += 10) {
        rectfill(b, 0, y, GAME_W - 1, y + 9, makecol((y * 7) % 256, 200, 255 - y % 256));
    }
    circlefill(b, 400, 300, 100, makecol(255, 210, 63));
    return b;
}

// Every raw pixel value of the two bitmaps is compared, with no tolerance.
static bool same_picture(BITMAP *a, BITMAP *b)
{
    for (int y = 0; y < GAME_H; y++) {
        for (int x = 0; x < GAME_W; x++) {
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(Transitions, FadeInTakesItsTimeAndEndsOnTheExactPicture)
{
    headless_start();
    BITMAP *pic = picture();
    BITMAP *before = create_bitmap(GAME_W, GAME_H);
    blit(pic, before, 0, 0, 0, 0, GAME_W, GAME_H);
    long t0 = timer_simulated_now();
    transition_fade_in(pic, 1000, 0, 0, makecol(0, 0, 0));
    // The fade takes at least the full 1000 ms and under 1030, so its last frame overshoots by
    // less than 30 ms.
    EXPECT_GE(timer_simulated_now() - t0, 1000);
    EXPECT_LT(timer_simulated_now() - t0, 1030);
    EXPECT_TRUE(same_picture(screen, pic));
    EXPECT_TRUE(same_picture(before, pic)) << "the picture passed in must not change";
    destroy_bitmap(before);
    destroy_bitmap(pic);
}

TEST(Transitions, FadeOutEndsOnThePlainColour)
{
    headless_start();
    BITMAP *pic = picture();
    transition_fade_out(pic, 500, 0, 0, makecol(255, 255, 255));
    for (int y = 0; y < GAME_H; y += 37) {
        for (int x = 0; x < GAME_W; x += 41) {
            rgb c = pixel_rgb(screen, x, y);
            // A sum of 765 is reached only when every channel is at 255.
            ASSERT_EQ(c.r + c.g + c.b, 255 * 3);
        }
    }
    destroy_bitmap(pic);
}

// -1 means not sampled yet. look_halfway runs on each simulated tick and reads one pixel's green
// at the first tick at least 500 ms into the fade.
static int half_grey = -1;
static long fade_start = 0;

static void look_halfway(long now)
{
    if (half_grey < 0 && now - fade_start >= 500) {
        half_grey = pixel_rgb(screen, 10, 10).g;
    }
}

TEST(Transitions, OpacityFollowsTheClockNotTheFrames)
{
    headless_start();
    BITMAP *pic = create_bitmap(GAME_W, GAME_H);
    clear_to_color(pic, makecol(200, 200, 200));
    half_grey = -1;
    fade_start = timer_simulated_now();
    headless_on_tick(look_halfway);
    transition_fade_in(pic, 1000, 0, 0, makecol(0, 0, 0));
    headless_on_tick(nullptr);
    /* The last frame before 500 ms was drawn at 490 ms: opacity 124/255. */
    EXPECT_NEAR(half_grey, 200 * 124 / 255, 6);

    long t0 = timer_simulated_now();
    // The screen is cleared first, so the equality below proves the zero-length fade drew the
    // picture, rather than the earlier fade having left it there.
    clear_to_color(screen, 0);
    transition_fade_in(pic, 0, 0, 0, makecol(0, 0, 0));
    EXPECT_LE(timer_simulated_now() - t0, 10) << "a zero-length fade shows the final frame at once";
    EXPECT_TRUE(same_picture(screen, pic));
    destroy_bitmap(pic);
}
