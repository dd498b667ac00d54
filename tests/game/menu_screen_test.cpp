/* menu_screen_test.cpp -- the intro and the main menu as a child sees
   them, on the simulated clock with injected keys; screenshots land in
   build/screenshots/. */
#include "game/menu.h"
#include "game/menu_layout.h"
#include "game/menu_logic.h"
#include "game/session.h"
#include "records/user_db.h"
#include "screens/balloon_layout.h"
#include "shell/display.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

/* Screenshots taken at chosen moments of a blocking call. */
struct moment {
    long at;
    std::string name;
    bool taken;
};
std::vector<moment> moments;
long moments_base;
std::vector<BITMAP *> shots;

void take_moments(long now)
{
    for (auto &m : moments) {
        if (!m.taken && now - moments_base >= m.at) {
            m.taken = true;
            BITMAP *copy = create_bitmap(GAME_W, GAME_H);
            blit(screen, copy, 0, 0, 0, 0, GAME_W, GAME_H);
            shots.push_back(copy);
            headless_screenshot(copy, m.name.c_str());
        }
    }
}

void forget_shots(void)
{
    for (BITMAP *b : shots) {
        destroy_bitmap(b);
    }
    shots.clear();
}

void watch(std::vector<moment> list)
{
    forget_shots();
    moments = list;
    moments_base = timer_simulated_now();
    headless_on_tick(take_moments);
}

int distinct_colours(BITMAP *b)
{
    std::vector<int> seen;
    for (int y = 0; y < GAME_H; y += 7) {
        for (int x = 0; x < GAME_W; x += 7) {
            int c = getpixel(b, x, y);
            bool found = false;
            for (int s : seen) {
                found = found || s == c;
            }
            if (!found) {
                seen.push_back(c);
            }
            if (seen.size() > 50) {
                return (int)seen.size();
            }
        }
    }
    return (int)seen.size();
}

int different_pixels(BITMAP *a, BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < GAME_H; y += 3) {
        for (int x = 0; x < GAME_W; x += 3) {
            n += getpixel(a, x, y) != getpixel(b, x, y);
        }
    }
    return n;
}

/* Pixels of exactly one colour inside a rectangle. */
int count_colour(BITMAP *b, int x0, int y0, int x1, int y1, int r, int g, int bl)
{
    int want = makecol_depth(bitmap_color_depth(b), r, g, bl);
    int n = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            n += getpixel(b, x, y) == want;
        }
    }
    return n;
}

class MenuScreen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/teclitas-menu-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        headless_start_sound();
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        forget_shots();
        std::string cmd = "rm -rf " + dir;
        if (system(cmd.c_str()) != 0) {
            ADD_FAILURE() << "could not remove " << dir;
        }
    }
    /* Stores a user with the given progress as the only player. */
    void prepare_user(int race_max, int kitchen_max, int race_progress, int kitchen_progress)
    {
        user_table = load_user_table(&user_count);
        user_table[0].race_max_level = race_max;
        user_table[0].kitchen_max_level = kitchen_max;
        user_table[0].race_progress = race_progress;
        user_table[0].kitchen_progress = kitchen_progress;
        ASSERT_EQ(records_save_now(), 0);
        snprintf(session.user_name, sizeof session.user_name, "%s", user_table[0].name);
    }
    std::string dir;
};

TEST_F(MenuScreen, TheIntroPlaysItsPicturesInTime)
{
    watch({{900, "intro-0-white", false},
           {1700, "intro-1-first", false},
           {3500, "intro-2-second", false},
           {5800, "intro-3-cook", false},
           {8600, "intro-4-presents", false},
           {13000, "intro-5-logo", false}});
    long t0 = timer_simulated_now();
    show_intro();
    long took = timer_simulated_now() - t0;
    /* 1000, 500+250, 1000, 500+250, 1000, 500+500, fades 1500+1500,
       2500, 1000, 1000, 2500, 1000 ms, and a few ms for each wait. */
    EXPECT_GE(took, 16500);
    EXPECT_LE(took, 16800);
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_EQ(distinct_colours(shots[0]), 1) << "a white page first";
    for (size_t i = 1; i < shots.size(); i++) {
        EXPECT_GT(distinct_colours(shots[i]), 8) << moments[i].name;
        EXPECT_GT(different_pixels(shots[i], shots[i - 1]), 500) << moments[i].name;
    }
    rgb corner = pixel_rgb(screen, 5, 5);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "the intro ends faded to black";
}

TEST_F(MenuScreen, EscapeAtTheTopLeavesAfterTheFade)
{
    prepare_user(1, 1, 0, 0);
    watch({{2100, "menu-en-top", false}});
    headless_key_at(2500, KEY_ESC, 27);
    long t0 = timer_simulated_now();
    EXPECT_EQ(main_menu(), MENU_LEAVE);
    long took = timer_simulated_now() - t0;
    EXPECT_GE(took, 2500 + 1000);
    EXPECT_LE(took, 2500 + 1000 + 100);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GT(distinct_colours(shots[0]), 20);
    /* "Start" in black, large; "Options" and "Exit" in grey below. */
    const int x = MENU_TEXT_X, y = MENU_TEXT_Y, step = MENU_ROW_STEP;
    EXPECT_GT(count_colour(shots[0], x, y, 600, y + step - 2, 0, 0, 0), 30);
    EXPECT_GT(count_colour(shots[0], x, y + step, 600, y + 2 * step - 2, 128, 128, 128), 20);
    EXPECT_EQ(count_colour(shots[0], x, y + step, 600, y + 2 * step - 2, 0, 0, 0), 0);
}

/* A championship kept to be continued: Inicio, Campeonato, Down to
   Continuar, Enter. */
TEST_F(MenuScreen, AKeptChampionshipIsContinued)
{
    prepare_user(4, 1, 4 * 256 + 1 * 16 + 5, 0);
    session.language = 0;
    headless_key_at(2100, KEY_ENTER, 13);
    headless_key_at(2400, KEY_ENTER, 13);
    headless_key_at(2700, KEY_DOWN, 0);
    headless_key_at(3000, KEY_ENTER, 13);
    EXPECT_EQ(main_menu(), MENU_CHAMPIONSHIP);
    EXPECT_EQ(session.continue_requested, 1);
}

TEST_F(MenuScreen, DifficultyLineInSpanishWithBothArrows)
{
    prepare_user(1, 3, 0, 0);
    session.language = 0;
    /* Inicio -> Cocina de Mamá -> Nuevo -> difficulty 3, then 2, then play. */
    headless_key_at(2100, KEY_ENTER, 13);
    headless_key_at(2300, KEY_DOWN, 0);
    headless_key_at(2500, KEY_ENTER, 13);
    headless_key_at(2560, KEY_ENTER, 13);
    headless_key_at(2700, KEY_2, '2');
    headless_key_at(3100, KEY_ENTER, 13);
    watch(
        {{2200, "menu-es-mode", false}, {2650, "menu-es-difficulty-3", false}, {3000, "menu-es-difficulty-2", false}});
    EXPECT_EQ(main_menu(), MENU_KITCHEN);
    EXPECT_EQ(session.start_level, 2);
    ASSERT_EQ(shots.size(), 3u);
    /* At 3 (the highest unlocked) only the left arrow shows; at 2 both. */
    auto orange = [](BITMAP *b, int x, int y) {
        rgb c = pixel_rgb(b, x, y);
        return c.r > 240 && c.g > 90 && c.g < 115 && c.b < 10;
    };
    EXPECT_TRUE(orange(shots[1], 551, 487));
    EXPECT_FALSE(orange(shots[1], 611, 487));
    EXPECT_TRUE(orange(shots[2], 551, 487));
    EXPECT_TRUE(orange(shots[2], 611, 487));
}

TEST_F(MenuScreen, AModeShowsNewContinueTutorialWithTheTriesLeft)
{
    prepare_user(2, 1, 0, 0);
    headless_key_at(2100, KEY_ENTER, 13);
    headless_key_at(2300, KEY_ENTER, 13);
    headless_key_at(2700, KEY_DOWN, 0);
    headless_key_at(3000, KEY_ESC, 27);
    headless_key_at(3200, KEY_ESC, 27);
    watch({{2650, "menu-en-new-continue", false}, {2900, "menu-en-skip-continue", false}});
    EXPECT_EQ(main_menu(), MENU_LEAVE);
    ASSERT_EQ(shots.size(), 2u);
    /* Down skipped "Continue" (nothing to continue): the cursor sits on
       the third row. */
    EXPECT_GT(different_pixels(shots[0], shots[1]), 100);
}

TEST_F(MenuScreen, EveryTapCountsOnceHoweverShort)
{
    /* Taps of 1 ms, several inside one 41 ms frame, each counted: Down
       steps through Start, Options, Exit and round again; Enter chooses. */
    struct {
        int downs, gap_ms, result;
    } cases[] = {
        {2, 3, MENU_LEAVE},   /* both in one frame: Exit */
        {4, 5, MENU_OPTIONS}, /* round once: Options */
        {20, 5, MENU_LEAVE},  /* 20 = 6 rounds and 2 */
        {7, 40, MENU_OPTIONS},
    };
    prepare_user(1, 1, 0, 0);
    for (const auto &c : cases) {
        headless_clear_keys();
        long at = 2100;
        for (int i = 0; i < c.downs; i++, at += c.gap_ms) {
            headless_key_at(at, KEY_DOWN, 0, 1);
        }
        headless_key_at(at + 2, KEY_ENTER, 13, 1);
        EXPECT_EQ(main_menu(), c.result) << c.downs << " taps " << c.gap_ms << " ms apart";
    }
}

/* A logout at any moment of the intro or the menu: the game gets through
   what is left at once and the menu says to leave, within a frame or two
   of the signal. Each moment runs in a child, since the request stays. */
void intro_and_menu_with_a_signal_at(long at)
{
    shell_note_inherited_signals();
    shell_catch_quit_signals();
    headless_on_tick(nullptr);
    headless_signal_at(at);
    show_intro();
    int choice = main_menu();
    long signal_sent = headless_signal_sent();
    long late = timer_simulated_now() - signal_sent;
    fprintf(stderr, "choice %d, %ld ms after the signal\n", choice, late);
    exit(signal_sent >= 0 && choice == MENU_LEAVE && late <= 50 ? 0 : 1);
}

using MenuScreenDeathTest = MenuScreen;

TEST_F(MenuScreenDeathTest, ASignalAtAnyMomentEndsIntroAndMenuAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    prepare_user(3, 2, 0, 0);
    /* white page, first picture, its sparkles, the big fade, the first
       card's fade-in and pause, the logo, the menu's fade-in, the menu. */
    for (long at : {400L, 1700L, 2100L, 7000L, 9000L, 11000L, 14000L, 17500L, 19500L, 23000L}) {
        EXPECT_EXIT(intro_and_menu_with_a_signal_at(at), ::testing::ExitedWithCode(0), "choice -1")
            << "signal at " << at << " ms";
    }
}

} // namespace

namespace
{

/* A save that failed after a mode is told at the menu, in a balloon in
   the game's language, until a key; that key chooses nothing. */
TEST_F(MenuScreen, AFailedSaveIsToldInABalloon)
{
    for (int lang : {0, 1}) {
        prepare_user(1, 1, 0, 0);
        session.language = lang;
        session.save_notice = 1;
        std::string name = std::string("menu-save-failed-") + (lang ? "en" : "es");
        watch({{2600, name.c_str(), false}, {3400, "menu-after-save-notice", false}});
        headless_key_at(3000, KEY_ENTER, 13); /* closes the balloon only */
        headless_key_at(3800, KEY_ESC, 27);
        EXPECT_EQ(main_menu(), MENU_LEAVE);
        EXPECT_EQ(session.save_notice, 0);
        ASSERT_EQ(shots.size(), 2u);
        const int x0 = NOTICE_X, y0 = NOTICE_Y, x1 = NOTICE_X + 310, y1 = NOTICE_Y + 280;
        EXPECT_GT(count_colour(shots[0], x0, y0, x1, y1, 230, 40, 40), 100) << "the notice's text";
        EXPECT_EQ(count_colour(shots[1], x0, y0, x1, y1, 230, 40, 40), 0) << "gone after the key";
        forget_shots();
    }
}

TEST_F(MenuScreen, StartWithNoUserAsksForOneFirst)
{
    prepare_user(1, 1, 0, 0);
    session.user_name[0] = '\0';
    session.language = 1;
    headless_key_at(2100, KEY_ENTER, 13);
    /* The options screen opens on the only user: its password, then Enter. */
    headless_key_at(6000, KEY_ENTER, 13);
    long t = 6200;
    for (const char *p = "ZumiGartol"; *p; p++, t += 60) {
        headless_key_at(t, KEY_A, *p);
    }
    headless_key_at(t + 100, KEY_ENTER, 13);
    watch({{5500, "menu-no-user-must-choose", false}, {t + 4500, "menu-after-choosing-user", false}});
    headless_key_at(t + 5000, KEY_ESC, 27);
    headless_key_at(t + 5300, KEY_ESC, 27);
    EXPECT_EQ(main_menu(), MENU_LEAVE);
    EXPECT_STREQ(session.user_name, "Teclitas");
    ASSERT_EQ(shots.size(), 2u);
    /* The must-choose screen's white frame, then the menu at the mode
       level: "Championship" in black where "Start" was. */
    EXPECT_EQ(count_colour(shots[0], 300, 300, 600, 500, 255, 255, 255), 300 * 200);
    EXPECT_GT(count_colour(shots[1], MENU_TEXT_X, MENU_TEXT_Y, 640, MENU_TEXT_Y + MENU_ROW_STEP - 2, 0, 0, 0), 30);
    EXPECT_GT(different_pixels(shots[0], shots[1]), 5000);
}

} // namespace

/* Frame after frame the menu redraws only what moved, and the picture is
   the one a whole redraw gives: bands wrapping, the titles swinging, the
   cursor and the words changing line and level. */
TEST_F(MenuScreen, RedrawingWhatMovedGivesTheWholePicture)
{
    prepare_user(3, 1, 0, 0);
    load_menu_resources();
    BITMAP *whole = create_bitmap(GAME_W, GAME_H);
    menu_state m;
    menu_init(&m);
    menu_draw_frame(&m, 1);
    menu_state before = m;
    int differing_frames = 0;
    for (int frame = 0; frame < 200; frame++) {
        m.angle += 9;
        menu_move_bands(&m);
        if (frame == 40) {
            m.selected[m.item] = 0;
            m.item = 2;
            m.selected[2] = 1;
        }
        if (frame == 80) {
            m.level = 3; /* the difficulty line, with its arrows */
            m.max_level = 3;
            m.start_level = 2;
        }
        if (frame == 120) {
            m.level = 2;
            m.item = 1;
        }
        display_rect moved[3];
        int n = menu_draw_moved(&m, &before, moved);
        ASSERT_GE(n, 1);
        before = m;
        blit(menu_frame_buffer(), whole, 0, 0, 0, 0, GAME_W, GAME_H);
        menu_draw_frame(&m, 1);
        BITMAP *full = menu_frame_buffer();
        int wrong = 0;
        for (int y = 0; y < GAME_H; y++) {
            for (int x = 0; x < GAME_W; x++) {
                wrong += getpixel(whole, x, y) != getpixel(full, x, y);
            }
        }
        differing_frames += wrong != 0;
        EXPECT_EQ(wrong, 0) << "frame " << frame;
        if (differing_frames > 3) {
            break;
        }
    }
    destroy_bitmap(whole);
    unload_menu_resources();
}
