/* options_screen_test.cpp -- the options screen and the credits as a child
   sees them, on the simulated clock with injected keys; screenshots of
   every state and page land in build/screenshots/. */
#include "options/credits_text.h"
#include "options/options.h"
#include "options/options_internal.h"
#include "options/options_logic.h"
#include "options/stats.h"
#include "records/history.h"
#include "records/hiscores.h"
#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "tests/records/records_support.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

/* The session the screen is handed. */
int language = 1;
// The user name handed to options_screen, which may rewrite it when a user is chosen or created;
// SetUp puts "Teclitas" back because the tests change it.
char current_user[USER_NAME_SIZE] = "Teclitas";

// A screenshot to take: at is in simulated ms after moments_base, and name is the file name passed
// to headless_screenshot.
struct moment {
    long at;
    std::string name;
};
// Consumed strictly in order: shots.size() is the index of the next moment still due, so shots and
// moments stay parallel.
std::vector<moment> moments;
std::vector<BITMAP *> shots;
// Simulated time when watch() was called; all moment times count from it.
long moments_base;

// Tick hook that takes every due moment. The while loop catches several moments in one late tick.
// Each screen is copied into a fresh bitmap so later frames cannot overwrite it, and shots owns
// these copies until SetUp or TearDown frees them.
void take_moments(long now)
{
    // Only the next index is checked, so a list must be sorted by at; an earlier moment listed
    // after a later one is taken on the same tick as that later one.
    while (shots.size() < moments.size() && now - moments_base >= moments[shots.size()].at) {
        BITMAP *copy = create_bitmap(GAME_W, GAME_H);
        blit(screen, copy, 0, 0, 0, 0, GAME_W, GAME_H);
        headless_screenshot(copy, moments[shots.size()].name.c_str());
        shots.push_back(copy);
    }
}

/* Keys one after the other, every gap ms from start. */
long keys_from(long start, long gap, std::vector<std::pair<int, int>> list)
{
    // Key i lands at start + i*gap, and the return value is one gap past the last key: start 1800,
    // gap 100 and four keys give keys at 1800..2100 and a return of 2200.
    for (auto &k : list) {
        headless_key_at(start, k.first, k.second);
        start += gap;
    }
    return start;
}

/* Leftmost and rightmost columns holding dark pixels in a band. */
void dark_extent(BITMAP *b, int x0, int y0, int x1, int y1, int *left, int *right)
{
    *left = x1;
    *right = -1;
    // A pixel counts as dark when r+g+b < 200; if none is found, left stays x1 and right stays -1.
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            rgb c = pixel_rgb(b, x, y);
            if (c.r + c.g + c.b < 200) {
                *left = x < *left ? x : *left;
                *right = x > *right ? x : *right;
            }
        }
    }
}

// Counts pixels in the half-open box [x0,x1)×[y0,y1) whose every channel is within 11 of (r,g,bl),
// which allows for blending and antialiasing.
int count_near(BITMAP *b, int x0, int y0, int x1, int y1, int r, int g, int bl)
{
    int n = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            rgb c = pixel_rgb(b, x, y);
            n += abs(c.r - r) < 12 && abs(c.g - g) < 12 && abs(c.b - bl) < 12;
        }
    }
    return n;
}

// Fixture over RecordsTest: it loads the user table fresh, starts sound, and clears keys and shots
// before and after each test.
class OptionsScreen : public RecordsTest
{
  protected:
    void SetUp() override
    {
        // The base fixture runs first so the records exist before load_user_table reads them.
        RecordsTest::SetUp();
        headless_start_sound();
        headless_clear_keys();
        user_table = load_user_table(&user_count);
        strcpy(current_user, "Teclitas");
        language = 1;
        // Frees shots left by an earlier test, because take_moments indexes moments by
        // shots.size().
        for (BITMAP *b : shots) {
            destroy_bitmap(b);
        }
        shots.clear();
    }
    void TearDown() override
    {
        // The tick hook is removed first, so no late screenshot is pushed into the vector being
        // cleared.
        headless_on_tick(nullptr);
        headless_clear_keys();
        for (BITMAP *b : shots) {
            destroy_bitmap(b);
        }
        shots.clear();
        RecordsTest::TearDown();
    }
    void watch(std::vector<moment> list)
    {
        // Replaces the list but not shots; a caller must clear shots first, or take_moments skips
        // the first entries.
        moments = list;
        moments_base = timer_simulated_now();
        headless_on_tick(take_moments);
    }
};

// Key code and character pairs; these seven become the password that records_check_password checks
// below.
const std::vector<std::pair<int, int>> TYPE_ABCDEFG = {{KEY_A, 'a'}, {KEY_B, 'b'}, {KEY_C, 'c'}, {KEY_D, 'd'},
                                                       {KEY_E, 'e'}, {KEY_F, 'f'}, {KEY_G, 'g'}};

// The parameter is the language: 1 gives the "-en-" names and 0 the "-es-" names.
class EveryState : public OptionsScreen, public ::testing::WithParamInterface<int>
{
};
INSTANTIATE_TEST_SUITE_P(BothLanguages, EveryState, ::testing::Values(0, 1));

TEST_P(EveryState, AndANewUser)
{
    language = GetParam();
    std::string en = language ? "options-en-" : "options-es-";
    /* Music fade-in 1000 ms and the screen's fade-in 500 ms come first. */
    long t = 1800;
    // The first shot is 50 ms before the first key, so it shows the list untouched.
    std::vector<moment> m = {{t - 50, en + "list"}};
    t = keys_from(t, 100, {{KEY_UP, 0}, {KEY_UP, 0}, {KEY_LEFT, 0}, {KEY_LEFT, 0}});
    m.push_back({t, en + "music-slider"});
    // Up then Enter opens the users view.
    t = keys_from(t + 50, 100, {{KEY_UP, 0}, {KEY_ENTER, 13}});
    m.push_back({t, en + "users"});
    // Up, Right and Enter start a new name; the ';' key yields the character 0xF1, as the expected
    // name "\361i" shows.
    t = keys_from(t + 50, 100, {{KEY_UP, 0}, {KEY_RIGHT, 0}, {KEY_ENTER, 13}, {KEY_SEMICOLON, ';'}, {KEY_I, 'i'}});
    m.push_back({t, en + "name"});
    t = keys_from(t + 50, 100, {{KEY_ENTER, 13}});
    t = keys_from(t, 100, TYPE_ABCDEFG);
    // The password shot and the blink shot are 165 ms apart so that the cursor shows in exactly
    // one of them.
    m.push_back({t, en + "password"});
    m.push_back({t + 165, en + "password-blink"});
    // Enter confirms the password, then Right and Enter open the statistics.
    t = keys_from(t + 300, 100, {{KEY_ENTER, 13}, {KEY_RIGHT, 0}, {KEY_ENTER, 13}});
    m.push_back({t, en + "statistics"});
    // Space leaves the statistics; four Downs and Enter open the race records.
    t = keys_from(t + 50, 100,
                  {{KEY_SPACE, ' '}, {KEY_DOWN, 0}, {KEY_DOWN, 0}, {KEY_DOWN, 0}, {KEY_DOWN, 0}, {KEY_ENTER, 13}});
    m.push_back({t, en + "race-records"});
    t = keys_from(t + 50, 100, {{KEY_SPACE, ' '}, {KEY_RIGHT, 0}, {KEY_ENTER, 13}});
    m.push_back({t, en + "kitchen-records"});
    t = keys_from(t + 50, 100, {{KEY_SPACE, ' '}, {KEY_ESC, 27}});
    // keys_from returns one gap past the last key, so the Esc was at t - 100.
    long escape_at = t - 100;
    // Read before the run, so the expected level is the starting level minus two steps.
    float music_before = sound_get_music_volume();
    watch(m);
    long t0 = timer_simulated_now();
    options_screen(0, &language, current_user);
    long took = timer_simulated_now() - t0;
    // The leave path is Esc, a 500 ms screen fade and a 1000 ms music fade; the upper bound leaves
    // 200 ms for ticks.
    EXPECT_GE(took, escape_at + 500 + 1000) << "leaves with fades of 500 ms and 1000 ms";
    EXPECT_LE(took, escape_at + 1700);
    // Fewer shots would mean the screen ended before reaching some of the planned states.
    ASSERT_EQ(shots.size(), m.size());

    // The new user is appended after the existing one at index 0 and becomes the current user.
    ASSERT_EQ(user_count, 2);
    EXPECT_STREQ(user_table[1].name, "\361i");
    EXPECT_STREQ(current_user, "\361i");
    EXPECT_EQ(records_check_password(1, "abcdefg"), 1);
    // Volume as an integer level, truncated: 0.8 gives 204, so 202/255 is expected after two
    // Lefts.
    int music_level = (int)(music_before * 255.0f);
    EXPECT_NEAR(sound_get_music_volume(), (music_level - 2) / 255.0f, 0.001f) << "two taps of Left";

    /* The password shows as seven asterisks and a blinking cursor. */
    text_font *font = load_font_object("ZERO_THREES", "datos/mp03.dat", 20);
    int stars = text_length(font, "*******");
    int stars_cursor = text_length(font, "*******_");
    int plain = text_length(font, "abcdefg");
    font_destroy(font);
    int l1, r1, l2, r2;
    // Shots 4 and 5 are "password" and "password-blink", measured in the same band.
    dark_extent(shots[4], 220, 200, 590, 240, &l1, &r1);
    dark_extent(shots[5], 220, 200, 590, 240, &l2, &r2);
    // Either shot may hold the cursor, so the wider right edge is taken as the one with it; widths
    // are measured from x 230.
    int with_cursor = (r1 > r2 ? r1 : r2) - 230;
    int without = (r1 > r2 ? r2 : r1) - 230;
    EXPECT_NEAR(with_cursor, stars_cursor, 3);
    EXPECT_NEAR(without, stars, 3);
    // The drawn width must differ from the plain letters, so the password itself is not shown.
    EXPECT_GT(abs(without - plain), 3) << "not the password itself";

    /* The music slider is highlighted in the ramp colour; the statistics
       show the new user's name in the colour of level 1. */
    int r, g, b;
    options_ramp_colour(music_level - 2, &r, &g, &b);
    // Shot 1 is the slider while highlighted; shot 0 was taken before any key, when the slider is
    // not highlighted.
    EXPECT_GT(count_near(shots[1], 311, 317, 565, 320, r, g, b), 500);
    EXPECT_EQ(count_near(shots[0], 311, 317, 565, 320, r, g, b), 0) << "grey when not highlighted";
    // Shot 6 is the statistics view.
    EXPECT_GT(count_near(shots[6], 300, 100, 500, 140, 0, 64, 128), 30);
    /* The records panels list five places. */
    for (int s : {7, 8}) {
        // Shots 7 and 8 are the race and kitchen records; more than 300 black pixels stand for the
        // listed places.
        EXPECT_GT(count_near(shots[s], 150, 200, 700, 460, 0, 0, 0), 300) << m[s].name;
    }
}

class MustChoose : public OptionsScreen, public ::testing::WithParamInterface<int>
{
};
INSTANTIATE_TEST_SUITE_P(BothLanguages, MustChoose, ::testing::Values(0, 1));

TEST_P(MustChoose, AWrongPasswordFirst)
{
    // A second user with a password, saved to disk so that options_screen finds it.
    user_record r;
    memset(&r, 0, sizeof r);
    strcpy(r.name, "Mar\355a");
    strcpy(r.tag, "UNO");
    r.race_max_level = 3;
    r.kitchen_max_level = 2;
    r.seconds_played = 3725;
    r.keys_typed = 3000;
    ASSERT_EQ(records_set_password(&r, "sol"), 0);
    user_table = append_user(&user_count, user_table, &r);
    ASSERT_EQ(records_save_now(), 0);
    // An empty name means no user is chosen yet.
    current_user[0] = '\0';
    language = GetParam();
    std::string es = language ? "options-en-" : "options-es-";

    long t = 1800;
    std::vector<moment> m = {{t - 50, es + "must-choose"}};
    // Esc comes first while no user is chosen; the later shots can only be taken if the screen
    // stays open.
    t = keys_from(t, 100, {{KEY_ESC, 27}, {KEY_DOWN, 0}});
    m.push_back({t, es + "users-second"});
    // Enter picks the second user, then "x" is a wrong password.
    t = keys_from(t + 50, 100, {{KEY_ENTER, 13}, {KEY_X, 'x'}, {KEY_ENTER, 13}});
    m.push_back({t + 100, es + "wrong-password"});
    /* 25 frames of 33 ms, then the list again. */
    t = keys_from(t + 1000, 100, {{KEY_DOWN, 0}, {KEY_ENTER, 13}, {KEY_S, 's'}, {KEY_O, 'o'}, {KEY_L, 'l'}});
    m.push_back({t, es + "password"});
    // The right password "sol" and this Enter end the screen with María as the current user.
    keys_from(t + 50, 100, {{KEY_ENTER, 13}});
    watch(m);
    options_screen(1, &language, current_user);
    ASSERT_EQ(shots.size(), m.size());
    EXPECT_STREQ(current_user, "Mar\355a");
    // Shot 1 is before the wrong password and has no red; shot 2 shows the red message.
    EXPECT_EQ(count_near(shots[1], 200, 150, 600, 250, 255, 0, 0), 0);
    EXPECT_GT(count_near(shots[2], 250, 180, 550, 215, 255, 0, 0), 50) << "the red message";
}

class StatisticsPages : public OptionsScreen, public ::testing::WithParamInterface<int>
{
};
INSTANTIATE_TEST_SUITE_P(BothLanguages, StatisticsPages, ::testing::Values(0, 1));

/* A child's twelve games, getting faster, ñ missed most; then a child
   with no games yet: both pages of each, turned with Right and Left. */
TEST_P(StatisticsPages, TheTotalsThenTheCurveAndTheKeysToPractise)
{
    language = GetParam();
    std::string prefix = language ? "statistics-en-" : "statistics-es-";
    // Totals for the first page; the history lines below feed the second.
    user_table[0].seconds_played = 3725;
    user_table[0].keys_typed = 3000;
    user_table[0].best_keys_per_minute = 74;
    // i % 3 == 2 gives 4 kitchen and 8 race games; the speed 20+4i gets +9 at i = 0, 4 and 8, so i
    // = 0 gives 29 and i = 11 gives 64, the fastest; wins are i = 6..11.
    for (int i = 0; i < 12; i++) {
        history_line h;
        memset(&h, 0, sizeof h);
        h.mode = i % 3 == 2 ? HISTORY_KITCHEN : HISTORY_RACE;
        h.difficulty = 1;
        h.level = 1;
        h.seconds = 60;
        h.keys_per_minute = 20 + 4 * i + (i % 4 == 0 ? 9 : 0);
        h.accuracy = 78 + i + (i % 3 == 1 ? 4 : 0);
        h.won = i > 5;
        // ñ is missed 3 times in each of the 12 games, 36 in all, far more than 'a' with 12, 'j'
        // with 6 and '5' with 1.
        h.missed[0xF1] = 3;
        h.missed['j'] = i % 2;
        h.missed['a'] = 1;
        h.missed['5'] = i == 2;
        ASSERT_EQ(records_history_append(user_table[0].name, &h), 0);
    }
    /* From the language row up to the users' row, "View data", both pages. */
    long t = 1800;
    // Three Ups reach the users row, and Right and Enter choose "View data".
    t = keys_from(t, 100, {{KEY_UP, 0}, {KEY_UP, 0}, {KEY_UP, 0}, {KEY_RIGHT, 0}, {KEY_ENTER, 13}});
    std::vector<moment> m = {{t, prefix + "totals"}};
    t = keys_from(t + 50, 100, {{KEY_RIGHT, 0}});
    m.push_back({t, prefix + "progress"});
    t = keys_from(t + 50, 100, {{KEY_LEFT, 0}});
    m.push_back({t, prefix + "totals-again"});
    // Space leaves the statistics and Esc leaves the screen.
    keys_from(t + 50, 100, {{KEY_SPACE, ' '}, {KEY_ESC, 27}});
    watch(m);
    options_screen(0, &language, current_user);
    ASSERT_EQ(shots.size(), m.size());
    /* The curve in berry inside the chart, the best starred in sunshine,
       ñ (the most missed) in berry on the keyboard; none of it on page 1. */
    EXPECT_GT(count_near(shots[1], 190, 124, 610, 268, 0xEF, 0x47, 0x6F), 300);
    EXPECT_GT(count_near(shots[1], 190, 124, 610, 268, 0xFF, 0xD2, 0x3F), 40);
    // The key's box is rebuilt from its index: a 30-pixel pitch from (176, 298), with row 2
    // indented 22 pixels instead of 15.
    int n = stats_key_of_char(stats_layout_for_language(language), 0xF1);
    int nx = 176 + (n / STATS_KEY_COLUMNS == 2 ? 22 : 15) + 30 * (n % STATS_KEY_COLUMNS);
    int ny = 298 + 30 * (n / STATS_KEY_COLUMNS);
    EXPECT_GT(count_near(shots[1], nx, ny, nx + 27, ny + 27, 0xEF, 0x47, 0x6F), 100) << "the n with tilde's key";
    EXPECT_EQ(count_near(shots[0], 190, 124, 610, 268, 0xEF, 0x47, 0x6F), 0);
    // The same amount of black text in shots 0 and 2 means Left went back to the same totals page.
    EXPECT_EQ(count_near(shots[0], 150, 200, 650, 230, 0, 0, 0), count_near(shots[2], 150, 200, 650, 230, 0, 0, 0))
        << "Left is back to the same first page";

    /* A new child: the friendly word instead of a chart. */
    ASSERT_EQ(records_history_remove(user_table[0].name), 0);
    t = 1800;
    // The same path plus one Right lands on the empty progress page.
    t = keys_from(t, 100, {{KEY_UP, 0}, {KEY_UP, 0}, {KEY_UP, 0}, {KEY_RIGHT, 0}, {KEY_ENTER, 13}, {KEY_RIGHT, 0}});
    m = {{t, prefix + "progress-empty"}};
    keys_from(t + 50, 100, {{KEY_SPACE, ' '}, {KEY_ESC, 27}});
    // Cleared by hand because watch does not clear shots, and three leftover shots would stop the
    // single new moment from ever being taken.
    for (BITMAP *b : shots) {
        destroy_bitmap(b);
    }
    shots.clear();
    watch(m);
    options_screen(0, &language, current_user);
    ASSERT_EQ(shots.size(), m.size());
    EXPECT_EQ(count_near(shots[0], 190, 124, 610, 268, 0xEF, 0x47, 0x6F), 0) << "no curve";
    EXPECT_GT(count_near(shots[0], 190, 124, 610, 268, 0xFF, 0xD2, 0x3F), 200) << "a star";
}

/* What the options music does, looked at during the run. */
struct music_watch {
    long at;
    int playing, paused;
    audio_channel *channel;
};
std::vector<music_watch> music_moments;
long music_base;

// The single tick hook does both jobs: screenshots through take_moments, then music checks.
void watch_music(long now)
{
    take_moments(now);
    for (auto &w : music_moments) {
        if (w.playing == -2 && now - music_base >= w.at) {
            // The channel is kept so that the two checks can be compared.
            w.playing = sound_slot_channel(SOUND_SLOT_CALM) ? -1 : 0;
            w.channel = sound_slot_channel(SOUND_SLOT_CALM);
        }
    }
}

TEST_F(OptionsScreen, AfterTheCreditsTheOptionsMusicGoesOn)
{
    language = 0;
    /* From the language row down to "Créditos", then a key for each page. */
    keys_from(1800, 100, {{KEY_DOWN, 0}, {KEY_DOWN, 0}, {KEY_ENTER, 13}});
    // Five Spaces, one second apart, skip the five credit pages.
    keys_from(6000, 1000, {{KEY_SPACE, ' '}, {KEY_SPACE, ' '}, {KEY_SPACE, ' '}, {KEY_SPACE, ' '}, {KEY_SPACE, ' '}});
    headless_key_at(19000, KEY_ESC, 27);
    // One check at 1700 ms, on the options screen before the credits, and one at 18500 ms, after
    // the credits.
    music_moments = {{1700, -2, 0, nullptr}, {18500, -2, 0, nullptr}};
    watch({{18500, "options-es-after-credits"}});
    // Music checks count from the same zero as the screenshots.
    music_base = moments_base;
    // Replaces the hook that watch installed with one that also checks the music.
    headless_on_tick(watch_music);
    options_screen(0, &language, current_user);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(music_moments[0].playing, -1) << "the options music plays";
    EXPECT_EQ(music_moments[1].playing, -1) << "and plays again after the credits";
    // The same channel pointer means the options music went on; it did not start on a new channel.
    EXPECT_EQ(music_moments[1].channel, music_moments[0].channel) << "on its own channel, from where it was";
    EXPECT_GT(count_near(shots[0], 155, 465, 300, 490, 0, 0, 0), 30) << "the options list is back";
}

/* In a child process: the options screen, the credits opened at 2 s, and a
   quit signal at the given moment; it must end at once. */
void options_with_a_signal_at(long at)
{
    // Runs only in the death test's child process.
    alarm(30); /* a screen that never ends fails instead of hanging */
    shell_note_inherited_signals();
    shell_catch_quit_signals();
    keys_from(1800, 100, {{KEY_DOWN, 0}, {KEY_DOWN, 0}, {KEY_ENTER, 13}});
    // The child takes no screenshots.
    headless_on_tick(nullptr);
    headless_signal_at(at);
    options_screen(0, &language, current_user);
    long signal_sent = headless_signal_sent();
    long late = timer_simulated_now() - signal_sent;
    fprintf(stderr, "left %ld ms after the signal\n", late);
    // The exit code is 0 only if a signal was sent (sent time >= 0) and the screen returned within
    // 100 ms of it; the stderr line matches EXPECT_EXIT's pattern.
    exit(signal_sent >= 0 && late <= 100 ? 0 : 1);
}

using OptionsScreenDeathTest = OptionsScreen;

TEST_F(OptionsScreenDeathTest, ALogoutEndsTheScreenAndTheCreditsAtOnce)
{
    // The threadsafe style runs the child by re-executing the test binary rather than forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    /* The settings, the credits' fade, a page, its hold. */
    for (long at : {1700L, 2500L, 7000L, 13500L}) {
        // Each moment gets its own child, so one run cannot affect the next.
        EXPECT_EXIT(options_with_a_signal_at(at), ::testing::ExitedWithCode(0), "after the signal")
            << "signal at " << at << " ms";
    }
}

TEST_F(OptionsScreen, WithoutSoundTheSlidersSayMute)
{
    // A single frame is drawn with options_init and options_draw_frame, without running the screen
    // loop.
    options_load_resources();
    for (int lang : {0, 1}) {
        language = lang;
        options_state o;
        options_init(&o, 0, 0.6f, 0.8f, language, current_user);
        o.row = ROW_USERS;
        options_draw_frame(&o, 1);
        headless_screenshot(options_buffer, lang ? "options-en-mute" : "options-es-mute");
        /* Both knobs at 0, the labels and the word in grey, no percentage. */
        int knobs = count_near(options_buffer, 308, 312, 313, 317, 128, 128, 128) +
                    count_near(options_buffer, 308, 352, 313, 357, 128, 128, 128);
        EXPECT_EQ(knobs, 2 * (4 + 3 + 3)) << "both knobs at 0, above their tracks";
        // No grey is found where the music knob would sit at its non-zero level.
        EXPECT_EQ(count_near(options_buffer, 450, 310, 530, 317, 128, 128, 128), 0) << "none at the old level";
        EXPECT_GT(count_near(options_buffer, 572, 305, 690, 380, 128, 128, 128), 40) << "SILENCIO / MUTE";
        EXPECT_EQ(count_near(options_buffer, 600, 305, 616, 380, 255, 103, 0), 0);
        EXPECT_GT(count_near(options_buffer, 155, 305, 300, 370, 130, 130, 130), 40) << "grey labels";
    }
    options_unload_resources();
}

TEST(CreditsText, EveryLineFitsItsPageInBothLanguages)
{
    headless_start();
    // The same fonts and sizes as the credits: 30 for titles and 20 for the body.
    text_font *title = load_font_object("ZERO_THREES", "datos/mp03.dat", 30);
    text_font *body = load_font_object("GEMELLI", "datos/mp03.dat", 20);
    for (int p = 0; p < CREDITS_PAGES; p++) {
        int w, h, count;
        credits_page_size(p, &w, &h);
        /* Pages 1 to 4 show 350 pixels of their width; page 5 stops
           short of the animation at x 550 (the page is drawn at x 20). */
        int shown_w = p < 4 ? 350 : 530;
        const credit_line *lines = credits_page_lines(p, &count);
        for (int i = 0; i < count; i++) {
            text_font *f = lines[i].kind == CREDIT_TITLE ? title : body;
            for (const char *text : {lines[i].words.spanish, lines[i].words.english}) {
                // Both languages are checked because either one may be the longer.
                EXPECT_LE(lines[i].x + text_length(f, text), shown_w) << "page " << p + 1 << ": " << text;
                EXPECT_LE(lines[i].y + font_height(f), h) << "page " << p + 1 << ": " << text;
            }
        }
    }
    font_destroy(title);
    font_destroy(body);
}

class Credits : public OptionsScreen
{
};

TEST_F(Credits, PagesRiseForAbout525FramesAndHold)
{
    long t0 = timer_simulated_now();
    run_credits(language);
    long took = timer_simulated_now() - t0;
    /* Music fade 1000, fade-in 500; per page 525 frames of 30 ms or a
       little more and the 2 s hold; the logo 900 + 500 + 900 + 2000 + 500;
       the music fade 1000. */
    long fixed = 1000 + 500 + 900 + 500 + 900 + 2000 + 500 + 1000;
    // fixed is 7300; the pages add 5*(15750+2000) = 88750 at 30 ms a frame, or 94000 at 32 ms,
    // plus 200 ms of slack.
    EXPECT_GE(took, fixed + 5 * (525 * 30 + 2000));
    EXPECT_LE(took, fixed + 5 * (525 * 32 + 2000) + 200);
}

TEST_F(Credits, AKeySkipsAPageAndEveryPageIsShotInBothLanguages)
{
    for (int lang : {0, 1}) {
        language = lang;
        headless_clear_keys();
        const char *tag = lang ? "en" : "es";
        std::vector<moment> m;
        long start = 1500;
        for (int p = 0; p < CREDITS_PAGES; p++) {
            // A page lasts 10160 ms when a key skips it, so page p starts at 1500 + 10160p.
            long page_start = start + p * 10160;
            /* During the hold, with the page's title in sight. */
            m.push_back({page_start + 8500, std::string("credits-") + tag + "-page-" + std::to_string(p + 1)});
            headless_key_at(page_start + 10060, KEY_SPACE, ' ');
        }
        /* The logo stands still for 2 s after fades of 900 ms, 500 ms and 900 ms. */
        m.push_back({start + 5 * 10160 + 900 + 500 + 900 + 1500, std::string("credits-") + tag + "-logo"});
        watch(m);
        long t0 = timer_simulated_now();
        run_credits(language);
        long took = timer_simulated_now() - t0;
        // The upper bound is 58600 ms: the last page's end plus 5800 ms for the logo and 500 ms of
        // slack.
        EXPECT_LE(took, start + 5 * 10160 + 5800 + 500) << "each key ended its page";
        ASSERT_EQ(shots.size(), m.size());
        for (int p = 0; p < CREDITS_PAGES; p++) {
            /* Text on the page's side, the picture on the other. */
            int text_x = p == 4 ? 20 : (p % 2 == 0 ? 420 : 0);
            EXPECT_GT(count_near(shots[p], text_x, 0, text_x + 350, 600, 0, 153, 204), 40) << m[p].name;
            // More than 100000 of the 480000 pixels are white, so the page background is white.
            EXPECT_GT(count_near(shots[p], 0, 0, 800, 600, 255, 255, 255), 100000) << m[p].name;
        }
        // Rows 0 to 119 must all be white.
        EXPECT_EQ(count_near(shots[5], 0, 0, 800, 120, 255, 255, 255), 800 * 120) << "white around the logo";
        // At least 5000 non-white pixels in the 290×120 box are the logo.
        EXPECT_LT(count_near(shots[5], 255, 240, 545, 360, 255, 255, 255), 290 * 120 - 5000) << "the logo";
        for (BITMAP *b : shots) {
            destroy_bitmap(b);
        }
        shots.clear();
    }
}

} // namespace
