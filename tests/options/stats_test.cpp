/* stats_test.cpp -- the statistics view's progress page worked out without
   pixels (the time in words, the chart's scale, the keyboard's tints),
   and the chart drawn, which never leaves its frame. */
#include "options/options_internal.h"
#include "options/stats.h"
#include "options/stats_layout.h"
#include "records/history.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

TEST(StatsTime, WrittenInTheGamesWords)
{
    // Hours are never rolled into days: 2000000000 s gives 555555 h and 2000 s left over, which is
    // 33 min 20 s; a negative input prints "0 s".
    struct {
        long long seconds;
        const char *text;
    } cases[] = {{3725, "1 h 2 min 5 s"},
                 {0, "0 s"},
                 {59, "59 s"},
                 {120, "2 min 0 s"},
                 {3600, "1 h 0 min 0 s"},
                 {2000000000LL, "555555 h 33 min 20 s"},
                 {-5, "0 s"}};
    for (auto &c : cases) {
        char out[48];
        // 48 bytes fit the longest expected text.
        stats_format_time(c.seconds, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.seconds;
    }
}

history_summary summary_of(const std::vector<int> &speeds, double accuracy = 90.0)
{
    history_summary s;
    history_summary_init(&s);
    history_line h;
    memset(&h, 0, sizeof h);
    for (int kpm : speeds) {
        h.keys_per_minute = kpm;
        h.accuracy = accuracy;
        history_summary_add(&s, &h);
    }
    history_summary_finish(&s);
    return s;
}

TEST(StatsChart, ScaleAndPointsStayInTheFrame)
{
    struct {
        std::vector<int> speeds;
        int top;
        const char *why;
    } cases[] = {
        {{30}, 40, "one session"},
        {std::vector<int>(30, 0), 20, "thirty sessions of nothing"},
        {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4, 3, 3, 8, 3, 2, 7}, 20, "thirty slow"},
        {{120, 41}, 200, "fast"},
        {{100000, 2}, 100000, "impossibly fast"},
        {{101}, 200, "just over a step"},
        {{100}, 100, "exactly a top"},
    };
    for (auto &c : cases) {
        history_summary s = summary_of(c.speeds);
        stats_chart ch;
        stats_chart_layout(&s, STATS_CHART_X0, STATS_CHART_Y0, STATS_CHART_X1, STATS_CHART_Y1, &ch);
        // The cases give a top of at least 20 and a step of top/4: 30 gives 40, all zeros give 20,
        // 100 stays 100, 101 and 120 go up to 200, and 100000 stays 100000.
        EXPECT_EQ(ch.top, c.top) << c.why;
        EXPECT_EQ(ch.top, 4 * ch.step) << c.why;
        ASSERT_EQ(ch.count, (int)c.speeds.size()) << c.why;
        for (int i = 0; i < ch.count; i++) {
            // Every point lies strictly inside the frame, even for zero speed and 100000.
            EXPECT_GT(ch.x[i], STATS_CHART_X0) << c.why;
            EXPECT_LT(ch.x[i], STATS_CHART_X1) << c.why;
            EXPECT_GT(ch.y_speed[i], STATS_CHART_Y0) << c.why;
            EXPECT_LT(ch.y_speed[i], STATS_CHART_Y1) << c.why;
            EXPECT_GT(ch.y_accuracy[i], STATS_CHART_Y0) << c.why;
            EXPECT_LT(ch.y_accuracy[i], STATS_CHART_Y1) << c.why;
            if (i > 0) {
                EXPECT_GT(ch.x[i], ch.x[i - 1]) << c.why << ": oldest at the left";
            }
        }
        EXPECT_EQ(ch.best, history_best_recent(&s)) << c.why;
    }
    history_summary one = summary_of({30});
    stats_chart ch;
    stats_chart_layout(&one, STATS_CHART_X0, STATS_CHART_Y0, STATS_CHART_X1, STATS_CHART_Y1, &ch);
    // A single session is centred on x 400.
    EXPECT_EQ(ch.x[0], 400) << "one session stands in the middle";
    history_summary two = summary_of({40, 20});
    stats_chart_layout(&two, STATS_CHART_X0, STATS_CHART_Y0, STATS_CHART_X1, STATS_CHART_Y1, &ch);
    // With a 12-pixel inset from 124 and 268, 40 against a top of 40 sits at 136, and 20 sits
    // halfway: (136+256)/2 = 196.
    EXPECT_EQ(ch.y_speed[0], 124 + 12) << "the top of the axis";
    EXPECT_EQ(ch.y_speed[1], (124 + 12 + 268 - 12) / 2);
    // best is an index: session 0, the faster one.
    EXPECT_EQ(ch.best, 0);
}

TEST(StatsKeyboard, TheTintFollowsAKnownHistory)
{
    /* Two races: ñ missed 6 times, á and A 2 (the A key), ';' once. */
    const char text[] = HISTORY_HEADER "\n"
                                       "2026-06-09 10:15:00,carrera,0,1,1,61,45,92.5,1,\xc3\xb1=4 \xc3\xa1=1 ;=1\n"
                                       "2026-06-09 10:20:00,carrera,0,1,1,61,45,92.5,1,\xc3\xb1=2 A=1 espacio=1\n";
    history_summary s;
    // The length leaves out the array's final NUL.
    history_summary_of_text(text, sizeof text - 1, &s);
    ASSERT_EQ(s.sessions, 2);
    int es[STATS_KEYBOARD_KEYS], us[STATS_KEYBOARD_KEYS];
    stats_key_misses(STATS_LAYOUT_SPANISH, s.missed, es);
    stats_key_misses(STATS_LAYOUT_US, s.missed, us);
    int n_es = stats_key_of_char(STATS_LAYOUT_SPANISH, 0xF1);
    int a = stats_key_of_char(STATS_LAYOUT_SPANISH, 'a');
    EXPECT_EQ(stats_key_label(STATS_LAYOUT_SPANISH, n_es), 0xD1);
    EXPECT_EQ(es[n_es], 6);
    EXPECT_EQ(es[a], 2) << "an accented vowel is its vowel's key";
    // On the Spanish layout ';' is typed with Shift and ',', so it counts on the ',' key.
    EXPECT_EQ(es[stats_key_of_char(STATS_LAYOUT_SPANISH, ',')], 1) << "';' is Shift and ',' in Spain";
    EXPECT_EQ(es[STATS_KEY_SPACE], 1);
    int semicolon_us = stats_key_of_char(STATS_LAYOUT_US, ';');
    // The US ';' key carries both ñ (6) and ';' (1), so 7.
    EXPECT_EQ(us[semicolon_us], 7) << "on a US keyboard ñ is typed on ';'";
    EXPECT_EQ(stats_key_of_char(STATS_LAYOUT_US, 0xBF), -1) << "no key types the inverted question mark";
    // On the Spanish layout the inverted marks 0xBF and 0xA1 share one key.
    EXPECT_EQ(stats_key_of_char(STATS_LAYOUT_SPANISH, 0xBF), stats_key_of_char(STATS_LAYOUT_SPANISH, 0xA1));

    int r, g, b;
    // Tints are scaled by the maximum, here 6: the maximum is berry, 1 is sunshine, 0 is paper
    // white.
    stats_key_tint(es[n_es], 6, &r, &g, &b);
    EXPECT_EQ(r * 65536 + g * 256 + b, 0xEF476F) << "the most missed is berry";
    stats_key_tint(1, 6, &r, &g, &b);
    EXPECT_EQ(r * 65536 + g * 256 + b, 0xFFD23F) << "missed once is sunshine";
    stats_key_tint(es[stats_key_of_char(STATS_LAYOUT_SPANISH, 'j')], 6, &r, &g, &b);
    EXPECT_EQ(r * 65536 + g * 256 + b, 0xFFFDF7) << "never missed stays paper white";
    int r2, g2, b2;
    // 3 of 6 gives a green channel between sunshine's and berry's.
    stats_key_tint(3, 6, &r2, &g2, &b2);
    EXPECT_LT(g2, 0xD2);
    EXPECT_GT(g2, 0x47) << "in between";

    int keys[3];
    // Ranked by character: ñ (6) first; the ties at 1 go up by code, so ' ' (32) comes before ';'
    // and 'A'.
    ASSERT_EQ(history_keys_to_practise(&s, keys, 3), 3);
    EXPECT_EQ(keys[0], 0xF1);
    EXPECT_EQ(keys[1], ' ') << "equals in key order";
    // The second argument picks the language, so the two texts differ.
    EXPECT_STRNE(stats_encouragement(&s, 0), stats_encouragement(&s, 1));
    history_summary none;
    history_summary_init(&none);
    // A summary with no sessions gives no keys.
    EXPECT_EQ(history_keys_to_practise(&none, keys, 3), 0);
}

/* The chart drawn over a coloured page: every pixel outside its frame
   keeps the page's colour, whatever the speeds. */
TEST(StatsChartDrawing, NothingOutsideTheFrame)
{
    headless_start();
    // The chart's labels use this tiny font, so it must exist before drawing.
    options_font_tiny = load_font_object("ZERO_THREES", "datos/mp03.dat", 15);
    ASSERT_NE(options_font_tiny, nullptr);
    BITMAP *b = create_bitmap(GAME_W, GAME_H);
    std::vector<std::vector<int>> cases = {{30}, std::vector<int>(30, 0), {100000, 0, 100000}, {0, 100000}, {5, 6, 5}};
    for (auto &speeds : cases) {
        // Accuracy is 100 for one session and 0 otherwise, to reach both ends of the scale.
        history_summary s = summary_of(speeds, speeds.size() == 1 ? 100.0 : 0.0);
        int page = makecol(10, 200, 10);
        clear_to_color(b, page);
        draw_progress_chart(b, &s, 1, STATS_CHART_X0, STATS_CHART_Y0, STATS_CHART_X1, STATS_CHART_Y1);
        int outside = 0, inside = 0;
        for (int y = 0; y < GAME_H; y++) {
            for (int x = 0; x < GAME_W; x++) {
                // The frame counts as inside on both edges.
                int in = x >= STATS_CHART_X0 && x <= STATS_CHART_X1 && y >= STATS_CHART_Y0 && y <= STATS_CHART_Y1;
                int changed = getpixel(b, x, y) != page;
                outside += !in && changed;
                inside += in && changed;
            }
        }
        EXPECT_EQ(outside, 0) << speeds.size() << " sessions from " << speeds[0];
        // More than 56000 (400×140) changed pixels show the chart filled its frame.
        EXPECT_GT(inside, 400 * 140) << "the frame is filled";
    }
    headless_screenshot(b, "stats-chart-extremes");
    destroy_bitmap(b);
    font_destroy(options_font_tiny);
    options_font_tiny = nullptr;
}

} // namespace
