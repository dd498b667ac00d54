/* quit_test.cpp -- a logout, Ctrl+C or a closed terminal asks the game to
   end: the handlers only note it, an inherited "ignore" stays, and every
   wait, pause and fade ends at once. Each case runs in a child process,
   since the request cannot be taken back. */
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using QuitDeathTest = ::testing::Test;

/* Exit codes of the child: what it saw after raising the signal. */
enum { ASKED_TO_QUIT = 10, NOT_ASKED = 11 };

static void raise_and_report(int inherited_ignored, int sig)
{
    if (inherited_ignored) {
        signal(sig, SIG_IGN);
    }
    shell_note_inherited_signals();
    shell_catch_quit_signals();
    raise(sig);
    exit(shell_quit_requested() ? ASKED_TO_QUIT : NOT_ASKED);
}

TEST_F(QuitDeathTest, QuitSignalsAreNotedAndAnIgnoredOneStaysIgnored)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct {
        int sig;
        int ignored;
        int code;
    } cases[] = {
        {SIGTERM, 0, ASKED_TO_QUIT}, {SIGINT, 0, ASKED_TO_QUIT}, {SIGHUP, 0, ASKED_TO_QUIT},
        {SIGTERM, 1, NOT_ASKED},     {SIGINT, 1, NOT_ASKED},     {SIGHUP, 1, NOT_ASKED},
        {SIGQUIT, 1, NOT_ASKED},
    };
    for (const auto &c : cases) {
        EXPECT_EXIT(raise_and_report(c.ignored, c.sig), ::testing::ExitedWithCode(c.code), "")
            << "signal " << c.sig << (c.ignored ? " inherited ignored" : "");
    }
}

/* After a quit request, each wait of the game returns without letting
   any (simulated) time pass. */
static void waits_after_quit(void)
{
    headless_start();
    headless_start_sound();
    BITMAP *picture = create_bitmap(GAME_W, GAME_H);
    clear_to_color(picture, makecol(255, 255, 255));
    shell_request_quit();
    long t0 = timer_simulated_now();
    reset_frame_ticks();
    wait_ticks(2500);
    wait_ticks_or_key(2500);
    timer_rest(1000);
    shell_vsync();
    transition_fade_out(picture, 1000, 0, 0, makecol(0, 0, 0));
    transition_fade_in(picture, 2000, 0, 0, makecol(0, 0, 0));
    sound_fade_out(SOUND_SLOT_MENU, 1000);
    sound_fade_in(SOUND_SLOT_MENU, 1000);
    long spent = timer_simulated_now() - t0;
    /* The fade-in still ends on the whole picture. */
    rgb corner = pixel_rgb(screen, 5, 5);
    fprintf(stderr, "simulated ms spent %ld\n", spent);
    exit(spent == 0 && corner.r == 255 && corner.g == 255 && corner.b == 255 ? 0 : 1);
}

TEST_F(QuitDeathTest, WaitsPausesAndFadesEndAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(waits_after_quit(), ::testing::ExitedWithCode(0), "simulated ms spent 0\n");
}

/* Without a request the same waits take their time: the test above is not
   passing for a clock that never moves. */
TEST(Quit, WithoutARequestTheWaitsTakeTheirTime)
{
    headless_start();
    ASSERT_FALSE(shell_quit_requested());
    long t0 = timer_simulated_now();
    reset_frame_ticks();
    wait_ticks(2500);
    timer_rest(1000);
    EXPECT_EQ(timer_simulated_now() - t0, 2501 + 1000);
}
