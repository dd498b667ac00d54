/* dialogs_screen_test.cpp -- the balloon, the level title, the quit
   question and the dialog line on the simulated clock, over a game-like
   picture, with screenshots in both languages. */
#include "screens/balloon_layout.h"
#include "screens/dialogs.h"
#include "screens/resources.h"
#include "screens/title_motion.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "tests/screens/scenery.h"
#include "tests/support/headless.h"
#include "text/text.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/* The language the question is asked in. */
int language = 1;

// The balloon's top-left corner on screen; every balloon pixel check below is offset from it.
// BAND_TOP and BAND_HEIGHT mark the strip the title and quit-question checks look in, so rows 200
// to 399 form the band.
const int BALLOON_X = 150, BALLOON_Y = 50;
const int BAND_TOP = 200, BAND_HEIGHT = 200;

/* The kitchen's balloon colour. */
int kitchen_pink(void)
{
    // This is the same colour text_rows searches for, with a tolerance of 12 on each channel, so
    // text drawn in it can be told apart from the sky and hills.
    return makecol(255, 16, 255);
}

/* Rows of the balloon holding text of the kitchen's colour. */
void text_rows(int *first, int *last)
{
    *first = -1;
    *last = -1;
    // Scans 235 one-pixel rows under BALLOON_Y, from 20 to 280 columns in, and records the first
    // and last row holding any kitchen-pink pixel. Both stay -1 when none is found. last - first
    // is then the height the text spans.
    for (int y = 0; y < 235; y++) {
        if (scenery_count(screen, BALLOON_X + 20, BALLOON_Y + y, BALLOON_X + 280, BALLOON_Y + y + 1, 255, 16, 255, 12) >
            0) {
            if (*first < 0) {
                *first = y;
            }
            *last = y;
        }
    }
}

} // namespace

// For each language, a key A is scheduled at 1000 ms. The test expects the balloon to return 1
// shortly after, hand that key back through closing, leave the key buffer empty, draw text of the
// expected height and touch nothing outside its area.
TEST(Balloon, ShowsTheTextOfTheLanguageAndReturnsOnTheFirstKeyLeavingItWaiting)
{
    const char *spanish = "\xa1Hola! Hoy cocinamos juntos en el restaurante de mam\xe1.";
    // min_rows and max_rows bound last - first from text_rows. Three wrapped Spanish lines of
    // about 30 pixels give 3*30-10 = 80 to 120 rows. The one English line gives 10 to 30 rows.
    struct {
        int lang;
        const char *shot;
        int min_rows, max_rows;
    } cases[] = {
        {0, "balloon_es", 3 * 30 - 10, 4 * 30}, /* three lines of Spanish */
        {1, "balloon_en", 10, 30},              /* "Hi!" alone */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        // Each case restarts the headless setup before painting, so an earlier case's keys or
        // timing cannot carry over.
        scenery_start();
        BITMAP *before = scenery_paint_screen();
        headless_key_at(1000, KEY_A, 'a');
        long t0 = timer_simulated_now();
        frame_input closing;
        EXPECT_EQ(show_message_balloon(BALLOON_X, BALLOON_Y, "Hi!", spanish, c.lang, kitchen_pink(), &closing), 1);
        long waited = timer_simulated_now() - t0;
        headless_screenshot(screen, c.shot);

        // The wait must cover the 1000 ms key time and end less than 100 ms after it.
        EXPECT_GE(waited, 1000);
        EXPECT_LT(waited, 1000 + 100) << "returns within one button frame of the key";
        ASSERT_EQ(closing.count, 1) << "the key that ended the balloon is handed to the caller";
        EXPECT_EQ(closing.presses[0].ascii, 'a');
        // The closing key reaches the caller only through closing, never through Allegro's key
        // buffer.
        EXPECT_FALSE(keypressed());

        int first, last;
        text_rows(&first, &last);
        // ASSERT rather than EXPECT, because first and last are -1 when nothing matched and the
        // range checks would be meaningless.
        ASSERT_GE(first, 0) << "no text drawn";
        EXPECT_GE(last - first, c.min_rows);
        EXPECT_LE(last - first, c.max_rows);
        /* Outside the balloon the picture is untouched. */
        EXPECT_TRUE(scenery_same(screen, before, 0, 300, GAME_W, 300));
        EXPECT_TRUE(scenery_same(screen, before, 460, 0, 340, 300));
        destroy_bitmap(before);
    }
}

namespace
{

// The successive distinct values of balloon_button_counter seen on each simulated tick.
// Consecutive repeats are dropped, so each entry is one animation step.
std::vector<int> counter_values;

void record_counter(long)
{
    // Records only a change, so a counter that holds for several ticks still counts as one step.
    if (counter_values.empty() || counter_values.back() != balloon_button_counter) {
        counter_values.push_back(balloon_button_counter);
    }
}

} // namespace

// Two balloons run back to back, and the button counter must keep counting down through the second
// without starting over.
TEST(Balloon, TheButtonAnimationCarriesOverFromOneBalloonToTheNext)
{
    scenery_start();
    BITMAP *before = scenery_paint_screen();
    counter_values.clear();
    // Seeds the list with the value before the first balloon, so the first step is also checked
    // against the countdown rule.
    counter_values.push_back(balloon_button_counter);
    headless_on_tick(record_counter);
    headless_key_at(420, KEY_SPACE, ' ');
    show_message_balloon(BALLOON_X, BALLOON_Y, "One.", "Uno.", 1, kitchen_pink(), nullptr);
    // Drops the space left over from the first balloon, so the second balloon cannot read it.
    clear_keybuf();
    // Where the second balloon's values begin. It is used only to label that step in the failure
    // message.
    size_t first_balloon = counter_values.size();
    headless_clear_keys();
    headless_key_at(900, KEY_SPACE, ' ');
    show_message_balloon(BALLOON_X, BALLOON_Y, "Two.", "Dos.", 1, kitchen_pink(), nullptr);
    clear_keybuf();
    headless_on_tick(nullptr);

    // The seed plus more than two steps for the first balloon, and more than five further steps
    // for the second.
    ASSERT_GT(first_balloon, 3u);
    ASSERT_GT(counter_values.size(), first_balloon + 5) << "the second balloon animates too";
    for (size_t i = 1; i < counter_values.size(); i++) {
        // The counter steps down by one and wraps from 1 to 6. For example, 3 is followed by 2,
        // and 1 is followed by 6. A reset at the second balloon would break the step at
        // first_balloon.
        int expected = counter_values[i - 1] == 1 ? 6 : counter_values[i - 1] - 1;
        EXPECT_EQ(counter_values[i], expected) << "step " << i << (i == first_balloon ? " (second balloon)" : "");
    }

    /* What shows is frame 6 - counter of the strip, on white. */
    DATAFILE *boton = load_datafile_object("datos/mp01.dat", "BOTON");
    ASSERT_NE(boton, nullptr);
    const int w = BALLOON_BUTTON_W, h = BALLOON_BUTTON_H;
    BITMAP *expected = create_bitmap(w, h);
    clear_to_color(expected, makecol(255, 255, 255));
    // The strip holds frames side by side, each w wide. Counter 6 picks frame 0 at x 0, and
    // counter 1 picks frame 5 at 5*w. The masked pixels leave the white background showing.
    masked_blit((BITMAP *)boton->dat, expected, (6 - balloon_button_counter) * w, 0, 0, 0, w, h);
    BITMAP *shown = create_bitmap(w, h);
    // Copies the button's area from the screen at its offset inside the balloon, to compare it
    // with the frame rebuilt above.
    blit(screen, shown, BALLOON_X + BALLOON_BUTTON_X, BALLOON_Y + BALLOON_BUTTON_Y, 0, 0, w, h);
    EXPECT_TRUE(scenery_same(shown, expected, 0, 0, w, h));
    destroy_bitmap(shown);
    destroy_bitmap(expected);
    unload_datafile_object(boton);
    destroy_bitmap(before);
}

namespace
{

// title_frame is a full-screen copy taken once by capture_title when the simulated time reaches
// title_capture_at. It stays null until then, and the caller frees it.
BITMAP *title_frame = nullptr;
long title_capture_at = 0;

void capture_title(long now)
{
    // Only the first tick at or past the deadline copies the screen; later ticks see a non-null
    // frame and do nothing.
    if (!title_frame && now >= title_capture_at) {
        title_frame = create_bitmap(GAME_W, GAME_H);
        blit(screen, title_frame, 0, 0, 0, 0, GAME_W, GAME_H);
    }
}

/* Shows a title, keeping a copy of the screen as it was at about
   at_ms into it. */
BITMAP *title_at(long at_ms, int number, const char *english, const char *spanish, int lang, long *took)
{
    // Cleared here so a frame from an earlier call is never returned. The deadline is counted from
    // the current simulated time.
    title_frame = nullptr;
    title_capture_at = timer_simulated_now() + at_ms;
    headless_on_tick(capture_title);
    long t0 = timer_simulated_now();
    show_level_title(number, english, spanish, lang);
    *took = timer_simulated_now() - t0;
    // The hook is removed before returning, so later ticks cannot capture into title_frame.
    headless_on_tick(nullptr);
    // Null if the title ended before at_ms.
    return title_frame;
}

} // namespace

TEST(LevelTitle, BouncesInSevenColoursWithTheSubtitleAndPutsTheScreenBack)
{
    struct {
        int number, lang;
        const char *shot;
        // Letter positions 0 to letters-1 are checked, and position 5 is skipped as the space.
        int letters;
    } cases[] = {
        {0, 0, "title_es_nivel_0", 7},
        {3, 1, "title_en_level_3", 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        scenery_start();
        BITMAP *before = scenery_paint_screen();
        // A known value, so the check further down can tell whether the title moved the game clock
        // back.
        game_clock = 123456;
        long took;
        /* Frame 100 (t = 0) starts about 100 frames of 21 ms in. */
        BITMAP *mid = title_at(100 * 21 + 15, c.number, "At the starting line.",
                               "Corredores, \xa1"
                               "a sus posiciones!",
                               c.lang, &took);
        // The capture falls at 100*21+15 = 2115 ms, while the title is still up.
        ASSERT_NE(mid, nullptr);
        headless_screenshot(mid, c.shot);

        // 180 frames of 21 ms is 3780 ms, with up to 200 ms allowed beyond that.
        EXPECT_GE(took, 180 * 21);
        EXPECT_LT(took, 180 * 21 + 200);
        EXPECT_GE(get_game_clock(), 123456) << "the title leaves the game clock to its owner";
        EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H)) << "the band is put back exactly";

        /* Each letter shows in its colour near its place in the band. */
        for (int k = 0; k < c.letters; k++) {
            if (k == 5) {
                continue; /* the space */
            }
            // Each letter's colour comes from title_colours through title_letter_colour(k). Pixels
            // within 8 of that colour are counted in a 50-pixel-wide column around
            // title_letter_x(k), over 160 rows of the band.
            const int *rgb = title_colours[title_letter_colour(k)];
            int x = title_letter_x(k);
            int n = scenery_count(mid, x - 25, BAND_TOP, x + 25, BAND_TOP + 160, rgb[0], rgb[1], rgb[2], 8);
            EXPECT_GT(n, 20) << "letter " << k;
        }
        /* The subtitle rests with its right edge at 600: white text ends
           there and nothing white lies right of it. */
        int right_of_600 = scenery_count(mid, 604, BAND_TOP + 150, GAME_W, BAND_TOP + 190, 255, 255, 255, 0);
        // Columns 400 to 600 over rows BAND_TOP+150 to BAND_TOP+190 must hold exact white. Columns
        // 604 and beyond must hold none.
        int left_of_600 = scenery_count(mid, 400, BAND_TOP + 150, 601, BAND_TOP + 190, 255, 255, 255, 0);
        EXPECT_EQ(right_of_600, 0);
        EXPECT_GT(left_of_600, 50);
        destroy_bitmap(mid);
        destroy_bitmap(before);
    }
}

namespace
{
// t0 is taken from the first tick seen. From 500 ms on, a close is noted only while none is
// pending, so the button counts as pressed once.
void close_at_half_a_second(long now)
{
    static long t0 = -1;
    if (t0 < 0) {
        t0 = now;
    }
    if (now - t0 >= 500 && !shell_close_requested()) {
        shell_note_close_button();
    }
}
} // namespace

// With the close button at 500 ms, the title must stop within 100 ms, restore the screen and leave
// the request pending.
TEST(LevelTitle, GivesWayToTheCloseButtonAndPutsTheScreenBack)
{
    scenery_start();
    BITMAP *before = scenery_paint_screen();
    headless_on_tick(close_at_half_a_second);
    long t0 = timer_simulated_now();
    show_level_title(0, "Just a snack!", "Un tentempi\xe9.", 0);
    long took = timer_simulated_now() - t0;
    headless_on_tick(nullptr);
    EXPECT_GE(took, 500);
    EXPECT_LT(took, 600) << "the title ran on after the close button";
    EXPECT_TRUE(shell_close_requested()) << "the request is left for the level to answer";
    EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H)) << "the band is put back exactly";
    // Consumes the pending request so the next test starts without one.
    shell_take_close_request();
    destroy_bitmap(before);
}

// Each case schedules the other language's yes key at 200 ms and the real answer at 700 ms. The
// yes key is s in language 0 and y in language 1. N answers no in both and gives 0.
TEST(ConfirmQuit, OnlyTheLanguagesYesKeyOrNAnswers)
{
    struct {
        int lang;
        int ignored_key, ignored_ascii;
        int answer_key, answer_ascii;
        int result;
        const char *shot;
    } cases[] = {
        {0, KEY_Y, 'y', KEY_S, 's', 1, "quit_es"},
        {0, KEY_Y, 'y', KEY_N, 'n', 0, nullptr},
        {1, KEY_S, 's', KEY_Y, 'y', 1, "quit_en"},
        {1, KEY_S, 's', KEY_N, 'n', 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("language ") + std::to_string(c.lang) + " answer " + (char)c.answer_ascii);
        scenery_start();
        language = c.lang;
        BITMAP *before = scenery_paint_screen();
        headless_key_at(200, c.ignored_key, c.ignored_ascii, 100);
        headless_key_at(700, c.answer_key, c.answer_ascii, 100);
        long took;
        title_frame = nullptr;
        // A frame at 500 ms falls after the ignored key and before the answer, so it shows the
        // question still waiting.
        title_capture_at = timer_simulated_now() + 500;
        headless_on_tick(capture_title);
        long t0 = timer_simulated_now();
        int result = confirm_quit(language);
        took = timer_simulated_now() - t0;
        headless_on_tick(nullptr);

        EXPECT_EQ(result, c.result);
        // A result in [700, 760) ms means the 200 ms key did not end the question and the answer
        // was taken soon after it arrived.
        EXPECT_GE(took, 700) << "the other language's yes key is ignored";
        EXPECT_LT(took, 760);
        EXPECT_FALSE(keypressed()) << "the answer is not left for the game";
        EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, GAME_H));
        ASSERT_NE(title_frame, nullptr);
        /* While it waits: the picture above and below the band untouched,
           the band darker, the sign in its middle. */
        EXPECT_TRUE(scenery_same(title_frame, before, 0, 0, GAME_W, BAND_TOP));
        // BAND_TOP + BAND_HEIGHT is 400, so this covers every row from below the band to the
        // bottom of the screen.
        EXPECT_TRUE(scenery_same(title_frame, before, 0, BAND_TOP + BAND_HEIGHT, GAME_W, GAME_H - 400));
        // At x 20 and five rows into the band, the painted sky's blue works out to 244. The
        // darkened band must show less than 244*7/10 = 170.
        rgb sky = pixel_rgb(before, 20, BAND_TOP + 5), dark = pixel_rgb(title_frame, 20, BAND_TOP + 5);
        EXPECT_LT(dark.b, sky.b * 7 / 10);
        // More than 10000 pixels within 6 of the sign's yellow in the 400 by 140 area at the
        // band's middle.
        EXPECT_GT(scenery_count(title_frame, 200, BAND_TOP + 30, 600, BAND_TOP + 170, 255, 210, 63, 6), 10000)
            << "the yellow sign";
        if (c.shot) {
            headless_screenshot(title_frame, c.shot);
        }
        // Freed and nulled because title_frame is shared with capture_title and title_at.
        destroy_bitmap(title_frame);
        title_frame = nullptr;
        destroy_bitmap(before);
    }
}

/* Asked after Escape, the question meets the window's close button: the
   answer is yes and the game is asked to end, not only the level. A quit
   request cannot be taken back, so this runs in a child process. */
long close_t0;
// close_t0 is set inside the child just before confirm_quit. A close is noted once 500 ms have
// passed and none is pending.
void close_after_half_a_second(long now)
{
    if (now - close_t0 >= 500 && !shell_close_requested()) {
        shell_note_close_button();
    }
}

TEST(ConfirmQuit, TheCloseButtonAnswersYesAndEndsTheGame)
{
    // The threadsafe style reruns the test binary for the child, so the quit request it raises
    // never reaches this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    scenery_start();
    // The parent must start with no quit request, because the child's request stays in the child.
    ASSERT_FALSE(shell_quit_requested());
    // The child prints its findings to stderr. The pattern requires a yes answer, 500 to 599 ms,
    // the close request consumed, a quit requested and the screen restored.
    EXPECT_EXIT(
        {
            BITMAP *before = scenery_paint_screen();
            close_t0 = timer_simulated_now();
            headless_on_tick(close_after_half_a_second);
            int result = confirm_quit(1);
            long took = timer_simulated_now() - close_t0;
            headless_on_tick(nullptr);
            fprintf(stderr, "result %d took %ld close %d quit %d same %d\n", result, took, shell_close_requested(),
                    shell_quit_requested(), scenery_same(screen, before, 0, 0, GAME_W, GAME_H));
            exit(0);
        },
        testing::ExitedWithCode(0), "result 1 took 5[0-9][0-9] close 0 quit 1 same 1");
}

TEST(DialogLine, ShowsTheWordsAfterTheSpeakerBesideThePortrait)
{
    scenery_start();
    // The font is used only to measure the one-word case's width with text_length.
    text_font *font = load_font_object("GEMELLI", "datos/mp03.dat", 40);
    // A 150 by 180 face whose skin colour (241, 194, 125) is counted to find the portrait.
    RLE_SPRITE *portrait = scenery_portrait(150, 180);
    struct {
        int side, y;
        const char *text;
        int lines;
        int key_at;
        long min_ms, max_ms;
        const char *shot;
    } cases[] = {
        /* 2.5 s a line, unless a key comes first. */
        {0, 50, "Rayo:  \xa1Vamos!", 1, -1, 2500, 2530, "dialog_left_one_word"},
        {1, 320, "Luna: You will never catch me, I trained on the hills all week!", 2, 800, 800, 830,
         "dialog_right_two_lines"},
        {0, 50, "Rayo: Hoy corro m\xe1s r\xe1pido que el viento, y t\xfa lo vas a ver desde atr\xe1s. \xa1Suerte!", 3,
         -1, 7500, 7530, "dialog_left_es"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        scenery_start();
        BITMAP *before = scenery_paint_screen();
        // A key_at of -1 schedules no key, so the line times out at 2.5 s per line. For example,
        // three lines take 7500 ms.
        if (c.key_at >= 0) {
            headless_key_at(c.key_at, KEY_SPACE, ' ');
        }
        long t0 = timer_simulated_now();
        show_dialog_line(portrait, c.side, c.y, c.text);
        long took = timer_simulated_now() - t0;
        headless_screenshot(screen, c.shot);
        // Drops the space that cut the line short, so the next case cannot read it.
        clear_keybuf();

        EXPECT_GE(took, c.min_ms);
        EXPECT_LT(took, c.max_ms);
        EXPECT_TRUE(scenery_same(screen, before, 0, 0, GAME_W, c.y)) << "above the band";
        const int band_h = DIALOG_BAND_H, step = DIALOG_LINE_STEP, line_y = DIALOG_LINE_Y;
        // Rows from c.y + DIALOG_BAND_H to the bottom of the screen must be untouched.
        EXPECT_TRUE(scenery_same(screen, before, 0, c.y + band_h, GAME_W, GAME_H - c.y - band_h)) << "below the band";
        /* The portrait, vertically centred, its margin from its side. */
        int px = c.side == 0 ? DIALOG_PORTRAIT_MARGIN : GAME_W - 150 - DIALOG_PORTRAIT_MARGIN;
        // The portrait sits at DIALOG_PORTRAIT_MARGIN from the left, or 150 plus that margin in
        // from the right. More than 10000 skin pixels are required within rows 15 to 195 of the
        // band.
        EXPECT_GT(scenery_count(screen, px, c.y + 15, px + 150, c.y + 195, 241, 194, 125, 8), 10000);
        /* White text starts at the column and, for one word, is only as
           wide as the word after "Rayo:  ". */
        int column = c.side == 0 ? DIALOG_COLUMN_LEFT_PORTRAIT : DIALOG_COLUMN_RIGHT_PORTRAIT;
        // No exact-white pixel may lie left of the text column anywhere in the band.
        EXPECT_EQ(scenery_count(screen, 0, c.y, column, c.y + band_h, 255, 255, 255, 0), 0);
        /* One row of white text per line, a line apart, and no more. */
        for (int j = 0; j <= c.lines && line_y + step * j < band_h; j++) {
            // Row j spans one DIALOG_LINE_STEP, starting at DIALOG_LINE_Y in the band. Rows before
            // c.lines need white text and row c.lines must hold none. The loop stops at the band's
            // end, so that empty-row check is skipped when it would fall outside.
            int top = c.y + line_y + step * j;
            int white = scenery_count(screen, column, top, GAME_W, top + step, 255, 255, 255, 0);
            if (j < c.lines) {
                EXPECT_GT(white, 20) << "line " << j;
            } else {
                EXPECT_EQ(white, 0) << "line " << j;
            }
        }
        // Only the first case, left side and 2500 ms, is the one-word line.
        if (c.side == 0 && c.min_ms == 2500) {
            int end = column + text_length(font, "\xa1Vamos!");
            // Allows 2 pixels past the measured word's end, then requires no white to the screen
            // edge.
            EXPECT_EQ(scenery_count(screen, end + 2, c.y, GAME_W, c.y + band_h, 255, 255, 255, 0), 0);
        }
        destroy_bitmap(before);
    }
    // The portrait and the font are shared by all cases and freed once at the end.
    destroy_rle_sprite(portrait);
    font_destroy(font);
}
