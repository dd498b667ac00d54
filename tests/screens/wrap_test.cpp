/* wrap_test.cpp -- word wrapping of balloons and dialog lines with the
   balloon's real font, and the dialog's speaker prefix. */
#include "screens/wrap.h"
#include "screens/notices.h"
#include "screens/resources.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// The font is loaded on the first call only and then kept in the static pointer for every later
// test in the process. Because headless_start runs just before that load, any test may be the
// first to call this.
text_font *balloon_font(void)
{
    static text_font *font = nullptr;
    if (!font) {
        headless_start();
        font = load_font_object("GEMELLI", "datos/mp03.dat", 30);
    }
    return font;
}

// Nothing is put between the lines, because wrapped lines keep their own spaces. The result
// therefore equals the input exactly when wrapping neither dropped nor added text.
std::string joined(const wrapped_text &w)
{
    std::string s;
    for (int i = 0; i < w.count; i++) {
        s += w.lines[i];
    }
    return s;
}

/* The first word of a line (with its space), as wrapping sees it. */
std::string first_word(const char *line)
{
    std::string s(line);
    size_t sp = s.find(' ');
    // This returns the line up to and including its first space, or the whole line when there is
    // no space: "Hola amigo" gives "Hola ", and "amigo" gives "amigo".
    return sp == std::string::npos ? s : s.substr(0, sp + 1);
}

} // namespace

TEST(Wrap, AWordIsNeverSplitEvenWhenWiderThanTheLine)
{
    text_font *f = balloon_font();
    const char *word = "Superextraordinariamente";
    ASSERT_GT(text_length(f, word), BALLOON_LINE_WIDTH) << "the test needs a word wider than a line";
    wrapped_text w;
    wrap_text(f, word, BALLOON_LINE_WIDTH, &w);
    ASSERT_EQ(w.count, 1);
    EXPECT_STREQ(w.lines[0], word);

    /* Between other words it still gets a line of its own, whole. */
    std::string text = std::string("Hola ") + word + " amigo";
    wrap_text(f, text.c_str(), BALLOON_LINE_WIDTH, &w);
    ASSERT_EQ(w.count, 3);
    EXPECT_STREQ(w.lines[0], "Hola ");
    EXPECT_EQ(std::string(w.lines[1]), std::string(word) + " ");
    EXPECT_STREQ(w.lines[2], "amigo");
}

TEST(Wrap, TheSpaceStaysWithItsWordAndAnExactFitStaysOnTheLine)
{
    text_font *f = balloon_font();
    const char *text = "Hola amigo";
    int exact = text_length(f, text);
    wrapped_text w;
    wrap_text(f, text, exact, &w);
    ASSERT_EQ(w.count, 1) << "a line exactly as wide as allowed does not break";
    EXPECT_STREQ(w.lines[0], text);

    // Making the width one pixel narrower than the whole text breaks the line after "Hola ". So a
    // line may be exactly as wide as the limit, and the space is measured on the first line rather
    // than carried to the second.
    wrap_text(f, text, exact - 1, &w);
    ASSERT_EQ(w.count, 2);
    EXPECT_STREQ(w.lines[0], "Hola ") << "the space ends the first line";
    EXPECT_STREQ(w.lines[1], "amigo");
}

TEST(Wrap, LongTextsFillLinesGreedilyAndLoseNothing)
{
    text_font *f = balloon_font();
    struct {
        const char *text;
        int width;
    } cases[] = {
        {"Hoy vamos a preparar la comida para todos los clientes del restaurante.", BALLOON_LINE_WIDTH},
        {"Type the price of every dish and press ENTER before the time runs out!", BALLOON_LINE_WIDTH},
        {"\xa1Qu\xe9 r\xe1pido corres! Pero yo entren\xe9 toda la semana en la monta\xf1"
         "a y hoy no me vas a "
         "ganar tan f\xe1"
         "cil.",
         DIALOG_LINE_WIDTH},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        wrapped_text w;
        wrap_text(f, c.text, c.width, &w);
        EXPECT_GT(w.count, 1);
        EXPECT_EQ(joined(w), c.text) << "every character lands on exactly one line, in order";
        for (int i = 0; i < w.count; i++) {
            EXPECT_LE(text_length(f, w.lines[i]), c.width) << "line " << i << ": " << w.lines[i];
            if (i + 1 < w.count) {
                /* Greedy: the next line's first word would not have fitted. */
                std::string more = std::string(w.lines[i]) + first_word(w.lines[i + 1]);
                // Adding only the next line's first word, with its space, must go over the width;
                // if it did not, the break came too early.
                EXPECT_GT(text_length(f, more.c_str()), c.width) << "line " << i << " could take more";
            }
        }
    }
}

TEST(Wrap, TextsBeyondTheLimitsAreCutNeverOverflowed)
{
    text_font *f = balloon_font();
    wrapped_text w;
    // Empty text gives no lines at all, not one empty line.
    wrap_text(f, "", BALLOON_LINE_WIDTH, &w);
    EXPECT_EQ(w.count, 0);

    /* Twenty wide words: only the first ten lines are kept. */
    std::string many;
    for (int i = 0; i < 20; i++) {
        many += "Extraordinario ";
    }
    // Each kept line holds a single word, so width 100 is too narrow for two. The count stops at
    // WRAP_MAX_LINES, and the other ten words are dropped.
    wrap_text(f, many.c_str(), 100, &w);
    EXPECT_EQ(w.count, WRAP_MAX_LINES);
    for (int i = 0; i < w.count; i++) {
        EXPECT_STREQ(w.lines[i], "Extraordinario ");
    }

    /* A 200-character word is cut into pieces that fit the line slots. */
    std::string huge(200, 'a');
    wrap_text(f, huge.c_str(), BALLOON_LINE_WIDTH, &w);
    EXPECT_EQ(joined(w), huge);
    for (int i = 0; i < w.count; i++) {
        // Each piece must be shorter than WRAP_LINE_SIZE so that it leaves room for its
        // terminating null in the fixed slot. The joined check shows that no character is lost
        // when the word is cut.
        EXPECT_LT(strlen(w.lines[i]), (size_t)WRAP_LINE_SIZE);
    }
}

TEST(Wrap, FirstLineTopCentresTheLinesInTheBalloon)
{
    struct {
        int h, n, top;
    } cases[] = {
        {30, 0, 116}, {30, 1, 101}, {30, 2, 86}, {30, 4, 56}, {30, 5, 42}, /* (145 - 150) / 2 is cut toward zero: -2 */
        {40, 3, 56},
    };
    for (const auto &c : cases) {
        // The expected values fit 44 + (145 - n x h) / 2 using C's division toward zero. For
        // example, h 30 and n 2 give (145 - 60) / 2 = 42, and 44 + 42 = 86.
        EXPECT_EQ(balloon_first_line_top(c.h, c.n), c.top) << "h " << c.h << " n " << c.n;
    }
}

TEST(Wrap, DialogWordsStartAfterTheSpeakersColon)
{
    struct {
        const char *text, *shown;
    } cases[] = {
        {"Rayo:  corre", "corre"},
        {"Rayo: \xa1Hola! Son las 3:00.", "\xa1Hola! Son las 3:00."},
        {"Rayo:", ""},
        {"Rayo:hola", "hola"},
        {"sin nombre", "sin nombre"},
    };
    for (const auto &c : cases) {
        // Only the first colon counts, and every space after it is skipped. A later "3:00" stays
        // as it is, and a text with no colon comes back whole.
        EXPECT_STREQ(dialog_words(c.text), c.shown) << c.text;
    }
}

namespace
{

/* The records' notices fit the balloon above its button: four lines. */
TEST(Wrap, EveryNoticeFitsItsBalloon)
{
    // The loop starts past NOTICE_NONE, which has no text, and covers both languages, 0 and 1.
    // Requiring more than ten bytes keeps an empty text from passing the four-line check.
    for (int notice = NOTICE_NONE + 1; notice < NOTICE_COUNT; notice++) {
        for (int lang : {0, 1}) {
            const char *text = notice_text(notice, lang);
            SCOPED_TRACE(text);
            EXPECT_GT(strlen(text), 10u);
            wrapped_text w;
            wrap_text(balloon_font(), text, BALLOON_LINE_WIDTH, &w);
            EXPECT_LE(w.count, 4);
        }
    }
    EXPECT_STREQ(notice_text(NOTICE_NONE, 0), "");
    EXPECT_STREQ(notice_text(NOTICE_COUNT, 1), "");
}

} // namespace
