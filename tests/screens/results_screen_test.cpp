/* results_screen_test.cpp -- the statistics and score panels on the
   simulated clock over a game-like picture, in both languages. */
#include "screens/results.h"
#include "screens/results_layout.h"
#include "shell/shared.h"
#include "tests/screens/scenery.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/* The language the panels are asked for. */
int language = 1;

const int PANEL_X = RESULTS_PANEL_X, PANEL_Y = RESULTS_PANEL_Y, PANEL_W = RESULTS_PANEL_W, PANEL_H = RESULTS_PANEL_H;

BITMAP *last_panel = nullptr;

/* Keeps the panel as it last showed before the screen was put back. */
void keep_panel(long now)
{
    /* The screen changes only between frames; every 5 ms is plenty. */
    if (now % 5 == 0 && pixel_rgb(screen, PANEL_X + 2, PANEL_Y + 2).b < 200) { /* darkened: the panel is up */
        if (!last_panel) {
            last_panel = create_bitmap(GAME_W, GAME_H);
        }
        blit(screen, last_panel, 0, 0, 0, 0, GAME_W, GAME_H);
    }
}

/* Pixels of the flashing word's colours where "Perfect!" goes. */
std::vector<char> flashes;

void watch_perfect(long now)
{
    if (now % 5 != 0) {
        return;
    }
    int x = PANEL_X + RESULTS_PERFECT_X, y = PANEL_Y + RESULTS_PERFECT_Y;
    int red = scenery_count(screen, x - 100, y, x + 100, y + 32, 255, 0, 0, 8);
    int yellow = scenery_count(screen, x - 100, y, x + 100, y + 32, 255, 255, 0, 8);
    char seen = red > 50 ? 'r' : yellow > 50 ? 'y' : '-';
    if (flashes.empty() || flashes.back() != seen) {
        flashes.push_back(seen);
    }
}

void watch_both(long now)
{
    keep_panel(now);
    watch_perfect(now);
}

} // namespace

TEST(ResultPanels, StatisticsLineByLineThenTheScreenComesBackExactly)
{
    struct {
        int lang, play_ms, mistakes, units, keys;
        const char *shot;
        long min_ms, max_ms;
    } cases[] = {
        /* Open 1.5 s, four labels of 0.5 s and values of 1 s, then 1.5 s. */
        {1, 83456, 2, 20, 20, "statistics_en", 9000, 9100},
        {0, 83456, 2, 20, 20, "statistics_es", 9000, 9100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        scenery_start();
        language = c.lang;
        BITMAP *before = scenery_paint_screen();
        last_panel = nullptr;
        headless_on_tick(keep_panel);
        long t0 = timer_simulated_now();
        show_level_statistics(c.play_ms, c.mistakes, c.units, c.keys, language);
        long took = timer_simulated_now() - t0;
        headless_on_tick(nullptr);

        EXPECT_GE(took, c.min_ms);
        EXPECT_LT(took, c.max_ms);
        EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H)) << "the game screen is back as it was";
        ASSERT_NE(last_panel, nullptr);
        headless_screenshot(last_panel, c.shot);
        /* Outside the panel nothing changed while it was up. */
        EXPECT_TRUE(scenery_same(last_panel, before, 0, 0, GAME_W, PANEL_Y));
        EXPECT_TRUE(scenery_same(last_panel, before, 0, PANEL_Y + PANEL_H, GAME_W, GAME_H - PANEL_Y - PANEL_H));
        /* White text in four rows on the left and right-aligned values
           ending at the value column. */
        const int label_x = PANEL_X + RESULTS_LABEL_X, value_x = PANEL_X + RESULTS_VALUE_X;
        for (int row = 0; row < 4; row++) {
            int y = PANEL_Y + RESULTS_ROW_Y + RESULTS_ROW_STEP * row;
            EXPECT_GT(scenery_count(last_panel, label_x, y, PANEL_X + 200, y + 30, 255, 255, 255, 0), 30)
                << "label " << row;
            EXPECT_GT(scenery_count(last_panel, value_x - 95, y, value_x + 1, y + 30, 255, 255, 255, 0), 20)
                << "value " << row;
            EXPECT_EQ(scenery_count(last_panel, value_x + 5, y, PANEL_X + PANEL_W, y + 30, 255, 255, 255, 0), 0)
                << "value " << row << " ends at its column";
        }
        destroy_bitmap(last_panel);
        last_panel = nullptr;
        destroy_bitmap(before);
    }
}

TEST(ResultPanels, AKeySpeedsUpEveryLaterLine)
{
    scenery_start();
    BITMAP *before = scenery_paint_screen();
    /* The key comes during the first label's pause (1.5 s + a little). */
    headless_key_at(1700, KEY_SPACE, ' ');
    long t0 = timer_simulated_now();
    show_level_statistics(60000, 1, 50, 101, language);
    long took = timer_simulated_now() - t0;
    /* 1.5 s open, 0.2 s first label, then 50 / 100 ms pauses: about 4 s
       instead of 9. */
    EXPECT_GE(took, 1700 + 3 * 51 + 4 * 101 + 1500);
    EXPECT_LT(took, 4200);
    EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H));
    clear_keybuf();
    destroy_bitmap(before);
}

TEST(ResultPanels, PerfectFlashesFifteenTimesRedFirstWhenThereWasNoMistake)
{
    struct {
        int lang;
        const char *shot;
    } cases[] = {
        {1, "statistics_perfect_en"},
        {0, "statistics_perfect_es"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        scenery_start();
        language = c.lang;
        BITMAP *before = scenery_paint_screen();
        flashes.clear();
        last_panel = nullptr;
        headless_on_tick(watch_both);
        long t0 = timer_simulated_now();
        show_level_statistics(60000, 0, 100, 100, language);
        long took = timer_simulated_now() - t0;
        headless_on_tick(nullptr);

        std::string seen(flashes.begin(), flashes.end());
        /* The watch ends with the call, on the last (red) flash. */
        EXPECT_EQ(seen, "-ryryryryryryryr") << "15 flashes, red on the odd ones";
        /* No closing pause: the flashes take its place. */
        EXPECT_GE(took, 1500 + 4 * 501 + 4 * 1001 + 15 * 111);
        EXPECT_LT(took, 1500 + 4 * 501 + 4 * 1001 + 15 * 111 + 120);
        EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H));
        ASSERT_NE(last_panel, nullptr);
        headless_screenshot(last_panel, c.shot);
        destroy_bitmap(last_panel);
        last_panel = nullptr;
        destroy_bitmap(before);
    }
}

TEST(ResultPanels, ScoreShowsAndReturnsTheNewRunningTotal)
{
    struct {
        int lang, play_ms, mistakes, units, keys, level, carried, flags, type, total;
        const char *shot;
    } cases[] = {
        {1, 60000, 0, 100, 100, 1, 500, 1, 0, 500 + 1755, "score_en"},
        {0, 33333, 1, 25, 51, 2, 1000, 0, 2, 1000 + 2150, "score_es"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        scenery_start();
        language = c.lang;
        BITMAP *before = scenery_paint_screen();
        last_panel = nullptr;
        headless_on_tick(keep_panel);
        long t0 = timer_simulated_now();
        int total = show_level_score(c.play_ms, c.mistakes, c.units, c.keys, c.level, c.carried, c.flags, c.type, language);
        long took = timer_simulated_now() - t0;
        headless_on_tick(nullptr);

        EXPECT_EQ(total, c.total);
        /* Open 1.5 s, three labels and three values, then 1.5 s. */
        EXPECT_GE(took, 1500 + 3 * 501 + 3 * 1001 + 1500);
        EXPECT_LT(took, 1500 + 3 * 501 + 3 * 1001 + 1500 + 100);
        EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H));
        ASSERT_NE(last_panel, nullptr);
        headless_screenshot(last_panel, c.shot);
        /* Score, bonus and total; values end at their column. */
        int rows[] = {RESULTS_SCORE_Y, RESULTS_BONUS_Y, RESULTS_TOTAL_Y};
        const int label_x = PANEL_X + RESULTS_SCORE_LABEL_X, value_x = PANEL_X + RESULTS_SCORE_VALUE_X;
        for (int y : rows) {
            EXPECT_GT(
                scenery_count(last_panel, label_x, PANEL_Y + y, PANEL_X + 200, PANEL_Y + y + 30, 255, 255, 255, 0), 30)
                << "label at " << y;
            EXPECT_EQ(scenery_count(last_panel, value_x + 5, PANEL_Y + y, PANEL_X + PANEL_W, PANEL_Y + y + 30, 255, 255,
                                    255, 0),
                      0)
                << "value at " << y << " ends at its column";
        }
        destroy_bitmap(last_panel);
        last_panel = nullptr;
        destroy_bitmap(before);
    }
}
