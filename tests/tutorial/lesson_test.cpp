/* lesson_test.cpp -- the tutorial without a display: the keyboards'
   shapes and fingers, the keys a character takes, lesson texts good and
   bad, a lesson played frame by frame and its result, and the lessons
   file's text. */
#include "tutorial/tutorial.h"

#include "records/lessons.h"
#include "records/records.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

// Returns a pointer into the layout's key table; index is not checked.
const tutorial_key *key_at(int layout, int keypad, int index)
{
    const tutorial_key *keys;
    tutorial_layout_keys(layout, keypad, &keys);
    return &keys[index];
}

// Widths are in quarters (x4, w4). For every layout, both keypad settings and all 4 rows, each
// quarter 0–59 of the main block must be covered exactly once. Tall keys also fill the row below;
// keypad keys are skipped.
TEST(TutorialKeyboard, RowsFillTheTrayWithoutOverlapping)
{
    for (int layout = 0; layout < TUTORIAL_LAYOUTS; layout++) {
        for (int keypad = 0; keypad < 2; keypad++) {
            const tutorial_key *keys;
            int n = tutorial_layout_keys(layout, keypad, &keys);
            for (int row = 0; row < 4; row++) {
                std::vector<int> used(80, 0);
                for (int i = 0; i < n; i++) {
                    int spans = keys[i].row == row || (keys[i].tall && keys[i].row + 1 == row);
                    if (!spans || keys[i].pad) {
                        continue;
                    }
                    for (int x = keys[i].x4; x < keys[i].x4 + keys[i].w4; x++) {
                        used[x]++;
                    }
                }
                for (int x = 0; x < 60; x++) {
                    EXPECT_EQ(used[x], 1) << "layout " << layout << " row " << row << " quarter " << x;
                }
            }
        }
    }
}

TEST(TutorialKeyboard, EachCharacterHasItsKeysAndFingers)
{
    // Each case lists, in press order, the finger and kind of every key the character takes; here
    // a has finger 0, f 3, j 6, and the key right of l 9.
    enum { ES = TUTORIAL_LAYOUT_SPANISH, US = TUTORIAL_LAYOUT_US };
    struct {
        int layout, keypad, c;
        std::vector<int> fingers; /* of the keys pressed, in order */
        std::vector<int> kinds;
    } cases[] = {
        {ES, 0, 'f', {3}, {KEY_KIND_CHAR}},
        {ES, 0, 'j', {6}, {KEY_KIND_CHAR}},
        {ES, 0, 'a', {0}, {KEY_KIND_CHAR}},
        {ES, 0, 0xF1, {9}, {KEY_KIND_CHAR}}, /* ñ */
        {ES, 0, 'A', {9, 0}, {KEY_KIND_SHIFT_RIGHT, KEY_KIND_CHAR}},
        {ES, 0, 'J', {0, 6}, {KEY_KIND_SHIFT_LEFT, KEY_KIND_CHAR}},
        {ES, 0, 0xE1, {9, 0}, {KEY_KIND_DEAD, KEY_KIND_CHAR}},                          /* á */
        {ES, 0, 0xC9, {9, 9, 2}, {KEY_KIND_DEAD, KEY_KIND_SHIFT_RIGHT, KEY_KIND_CHAR}}, /* É */
        {ES, 0, ' ', {5}, {KEY_KIND_SPACE}},
        {ES, 0, '5', {3}, {KEY_KIND_CHAR}},
        {ES, 0, '6', {6}, {KEY_KIND_CHAR}},
        {ES, 0, '.', {8}, {KEY_KIND_CHAR}},
        {ES, 0, '?', {0, 9}, {KEY_KIND_SHIFT_LEFT, KEY_KIND_CHAR}},
        {US, 0, '?', {0, 9}, {KEY_KIND_SHIFT_LEFT, KEY_KIND_CHAR}},
        {US, 0, 0xF1, {9}, {KEY_KIND_CHAR}},                   /* ñ on the ; key */
        {US, 0, 0xE9, {9, 2}, {KEY_KIND_DEAD, KEY_KIND_CHAR}}, /* é: the apostrophe key, then e */
        {US, 0, '!', {9, 0}, {KEY_KIND_SHIFT_RIGHT, KEY_KIND_CHAR}},
        {US, 2, '7', {6}, {KEY_KIND_CHAR}}, /* the keypad */
        {US, 2, '0', {5}, {KEY_KIND_CHAR}},
        {ES, 2, 13, {9}, {KEY_KIND_PAD_ENTER}},
        {ES, 1, 13, {9}, {KEY_KIND_ENTER}}, /* the keypad only shown */
        {ES, 1, '7', {6}, {KEY_KIND_CHAR}},
        {ES, 0, 13, {9}, {KEY_KIND_ENTER}},
    };
    for (const auto &c : cases) {
        int keys[3];
        // At most three keys; n is how many were filled into keys.
        int n = tutorial_keys_for(c.layout, c.keypad, c.c, keys);
        ASSERT_EQ(n, (int)c.fingers.size()) << "char " << c.c << " layout " << c.layout;
        for (int i = 0; i < n; i++) {
            const tutorial_key *k = key_at(c.layout, c.keypad, keys[i]);
            EXPECT_EQ(k->finger, c.fingers[i]) << "char " << c.c << " key " << i;
            EXPECT_EQ(k->kind, c.kinds[i]) << "char " << c.c << " key " << i;
        }
    }
    int keys[3];
    // A character no key types gives 0 keys.
    EXPECT_EQ(tutorial_keys_for(TUTORIAL_LAYOUT_US, 0, 0xA4, keys), 0) << "a character no key types";
    /* The keypad's digits are on the keypad, the number row's on the row. */
    tutorial_keys_for(TUTORIAL_LAYOUT_SPANISH, TUTORIAL_PAD_USED, '4', keys);
    // With the keypad used, '4' comes from a pad key; with the keypad only shown, it comes from
    // the number row.
    EXPECT_TRUE(key_at(TUTORIAL_LAYOUT_SPANISH, 1, keys[0])->pad);
    tutorial_keys_for(TUTORIAL_LAYOUT_SPANISH, TUTORIAL_PAD_SHOWN, '4', keys);
    EXPECT_FALSE(key_at(TUTORIAL_LAYOUT_SPANISH, 1, keys[0])->pad);
}

TEST(TutorialKeyboard, TheHomeRowIsMarkedWithBumpsOnFAndJ)
{
    for (int layout = 0; layout < TUTORIAL_LAYOUTS; layout++) {
        std::string home, bumps;
        const tutorial_key *keys;
        int n = tutorial_layout_keys(layout, 0, &keys);
        for (int i = 0; i < n; i++) {
            // home > 0 marks the home row and home == 2 the bump keys; collecting in table order
            // expects them left to right.
            if (keys[i].home > 0) {
                home += (char)keys[i].normal;
            }
            if (keys[i].home == 2) {
                bumps += (char)keys[i].normal;
            }
        }
        EXPECT_EQ(home, layout == TUTORIAL_LAYOUT_US ? "asdfjkl;" : "asdfjkl\xf1");
        EXPECT_EQ(bumps, "fj");
    }
}

// '#' lines are skipped; "@ kind keys title" opens a lesson; "> " lines are notes; other lines are
// lines to type. Kind P is the keypad lesson.
const char GOOD[] = "# a note for the writer\n"
                    "@ 1 fj Home row: F and J\n"
                    "fff jjj\n"
                    "fj jf\n"
                    "@ P 0123456789 Tips\n"
                    "> A tip is added\n"
                    "> 12 + 1 = 13\n"
                    "13\n"
                    "14\n"
                    "> Another\n"
                    "15\n";

TEST(TutorialLessons, ATextReadsIntoLessons)
{
    tutorial_lesson l[4];
    char error[128];
    // Two lessons come back, and each id is the prefix plus the header's kind, as in
    // "carrera-en-1".
    ASSERT_EQ(tutorial_parse_lessons(GOOD, "carrera-en-", l, 4, error, sizeof error), 2) << error;
    EXPECT_EQ(l[0].kind, 1);
    EXPECT_STREQ(l[0].keys, "fj");
    EXPECT_STREQ(l[0].title, "Home row: F and J");
    EXPECT_STREQ(l[0].id, "carrera-en-1");
    ASSERT_EQ(l[0].line_count, 2);
    EXPECT_STREQ(l[0].lines[1], "fj jf");
    // A line with no note before it gets an empty note.
    EXPECT_STREQ(l[0].notes[0], "");
    EXPECT_EQ(l[1].kind, TUTORIAL_KIND_KEYPAD);
    // Consecutive "> " lines join with a newline, and the note applies to each following line
    // until the next note.
    EXPECT_STREQ(l[1].notes[0], "A tip is added\n12 + 1 = 13");
    EXPECT_STREQ(l[1].notes[1], "A tip is added\n12 + 1 = 13") << "a note stays until the next";
    EXPECT_STREQ(l[1].notes[2], "Another");
    EXPECT_TRUE(tutorial_is_kitchen(&l[1]));
    EXPECT_TRUE(tutorial_lesson_uses_its_keys(&l[0]));
    // 'k' is not among the lesson's keys "fj", so the check now fails.
    strcpy(l[0].lines[1], "fj jk");
    EXPECT_FALSE(tutorial_lesson_uses_its_keys(&l[0]));
}

TEST(TutorialLessons, MalformedTextsAreRefusedWithTheLine)
{
    struct {
        const char *text, *error;
    } cases[] = {
        {"fff\n", "line 1: a line before the first lesson"},
        {"@ 9 fj Nine\nfff\n", "line 1: a lesson starts"},
        {"@ 1 fj\nfff\n", "line 1: a lesson starts"},
        {"@ 1 fj One\n@ 1 fj Two\nfff\n", "line 2: a lesson without lines"},
        {"@ 1 fj One\n", "line 1: a lesson without lines"},
        {"@ 1 f One\nfffffffffffffffffffffffffffffffffffffffff\n", "line 2: a line over 40 characters"},
        {"@ 1 f One\nf\nf\nf\nf\nf\nf\nf\nf\nf\n", "line 10: too many lines"},
    };
    for (const auto &c : cases) {
        tutorial_lesson l[4];
        char error[128];
        EXPECT_EQ(tutorial_parse_lessons(c.text, "x", l, 4, error, sizeof error), -1) << c.text;
        EXPECT_EQ(strncmp(error, c.error, strlen(c.error)), 0) << error;
    }
}

/* A lesson played by frames: each entry is one frame's presses. */
struct press {
    int scancode, ascii;
};

// Builds one frame_input per frame and calls lesson_step once for each; returns the last frame's
// flags and, if asked, the OR of all of them.
int play(lesson_state *s, const std::vector<std::vector<press>> &frames, int *all_flags = nullptr)
{
    int last = 0, all = 0;
    for (const auto &f : frames) {
        frame_input in = {};
        for (const press &p : f) {
            in.presses[in.count++] = {p.scancode, p.ascii};
        }
        last = lesson_step(s, &in);
        all |= last;
    }
    if (all_flags) {
        *all_flags = all;
    }
    return last;
}

/* Frames that type text one key every gap frames, then wait out a pause. */
std::vector<std::vector<press>> typing(const std::string &text, int gap)
{
    std::vector<std::vector<press>> frames;
    for (unsigned char c : text) {
        frames.push_back({{c == 13 ? KEY_ENTER : 0, c}});
        for (int i = 1; i < gap; i++) {
            frames.push_back({});
        }
    }
    for (int i = 0; i < TUTORIAL_LINE_PAUSE; i++) {
        frames.push_back({});
    }
    return frames;
}

// Parses text that must hold exactly one lesson, with id prefix "t-", and returns a copy of it.
tutorial_lesson lesson_of(const char *text)
{
    tutorial_lesson l[2];
    char error[128];
    EXPECT_EQ(tutorial_parse_lessons(text, "t-", l, 2, error, sizeof error), 1) << error;
    return l[0];
}

TEST(TutorialLesson, APerfectChildGetsThreeStarsAndAFastOneIsReady)
{
    tutorial_lesson l = lesson_of("@ 1 fj F and J\nfff jjj\nfj jf\n");
    /* One key every 4 frames (164 ms): about 366 keys a minute, far above
       the 90 a race of difficulty 1 needs. */
    lesson_state s;
    lesson_start(&s, &l, TUTORIAL_LAYOUT_SPANISH);
    int flags = 0;
    play(&s, typing("fff jjj", 4), &flags);
    EXPECT_TRUE(flags & LESSON_LINE);
    EXPECT_FALSE(flags & LESSON_DONE);
    // The first line and its pause are over, so the second line is current.
    EXPECT_EQ(s.line, 1);
    play(&s, typing("fj jf", 4), &flags);
    EXPECT_TRUE(flags & LESSON_DONE);
    EXPECT_TRUE(s.finished);
    lesson_result r;
    lesson_result_of(&s, &r);
    EXPECT_EQ(r.accuracy, 100);
    EXPECT_EQ(r.stars, 3);
    EXPECT_TRUE(r.ready);
    EXPECT_EQ(r.missed[0], 0);
    // The space counts: "fff jjj" has 7 keys and "fj jf" 5, so 12 steps.
    EXPECT_EQ(s.runner_px, 12 * TUTORIAL_STEP_PX) << "a step for each right key";

    /* One key every 40 frames (1.64 s): 36.6 keys a minute, right but
       slow (the clock runs from the first key: 11 gaps for 12 keys). */
    lesson_start(&s, &l, TUTORIAL_LAYOUT_SPANISH);
    play(&s, typing("fff jjj", 40));
    play(&s, typing("fj jf", 40));
    lesson_result_of(&s, &r);
    // 11 gaps of 1.64 s make 18.04 s: 36.6 keys a minute counting 11, or 39.9 counting 12; both
    // fall in the 36–40 range. Full accuracy at this speed gets 2 stars.
    EXPECT_GE(r.keys_per_minute, 36);
    EXPECT_LE(r.keys_per_minute, 40);
    EXPECT_EQ(r.stars, 2);
    EXPECT_FALSE(r.ready);
}

TEST(TutorialLesson, WrongKeysShowWhatWasPressedAndAreCountedByTheKeyWanted)
{
    tutorial_lesson l = lesson_of("@ 1 fjdk Keys\nfjdk\n");
    lesson_state s;
    lesson_start(&s, &l, TUTORIAL_LAYOUT_SPANISH);
    // d while f is wanted: only the mistake flag is set.
    int flags = play(&s, {{{KEY_D, 'd'}}});
    EXPECT_EQ(flags, LESSON_MISTAKE);
    EXPECT_EQ(s.pos, 0) << "a wrong key does not move on";
    EXPECT_EQ(s.wrong_wanted, 'f');
    ASSERT_GE(s.wrong_pressed, 0);
    // wrong_pressed indexes the Spanish key table, so the screen can mark the key actually
    // pressed.
    EXPECT_EQ(key_at(TUTORIAL_LAYOUT_SPANISH, 0, s.wrong_pressed)->normal, 'd');
    EXPECT_GT(s.wrong_frames, 0);
    /* Two more misses on j, one on d; then the line. */
    play(&s, {{{0, 'f'}}, {{0, 'k'}}, {{0, 'k'}}, {{0, 'j'}}, {{0, 'f'}}, {{0, 'd'}}, {{0, 'k'}}});
    // Only waits out the line pause, after which the lesson finishes.
    play(&s, typing("", 1));
    ASSERT_TRUE(s.finished);
    lesson_result r;
    lesson_result_of(&s, &r);
    EXPECT_EQ(s.right, 4);
    EXPECT_EQ(s.wrong, 4);
    // 4 right of 8 pressed is 50%, which gives 1 star.
    EXPECT_EQ(r.accuracy, 50);
    EXPECT_EQ(r.stars, 1);
    EXPECT_EQ(r.missed[0], 'j');
    EXPECT_EQ(r.missed_count[0], 2);
    EXPECT_EQ(r.missed[1], 'd');
    EXPECT_EQ(r.missed[2], 'f');
}

TEST(TutorialLesson, AccentsAndEnyeOnBothKeymaps)
{
    // The header lists every letter and the accented ones, so any character on the three-character
    // line is among its keys.
    tutorial_lesson l = lesson_of("@ 4 abcdefghijklmnopqrstuvwxyz\xf1\xe1\xe9\xcd Acentos\n\xe1\xf1\xcd\n");
    struct {
        const char *what;
        std::vector<std::vector<press>> frames;
    } cases[] = {
        /* A Spanish keymap composes: the accented letter and ñ arrive whole. */
        {"Spanish keymap", {{{0, 0xE1}}, {{0, 0xF1}}, {{0, 0xCD}}}},
        /* A Spanish keyboard read through the US map: the accent key is the
           apostrophe (or [), ñ is the ; key, and Shift gives the capital. */
        {"US keymap",
         {{{KEY_QUOTE, '\''}}, {{KEY_A, 'a'}}, {{KEY_COLON, ';'}}, {{KEY_OPENBRACE, '['}}, {{KEY_I, 'I'}}}},
    };
    for (const auto &c : cases) {
        lesson_state s;
        lesson_start(&s, &l, TUTORIAL_LAYOUT_SPANISH);
        int flags = 0;
        play(&s, c.frames, &flags);
        EXPECT_FALSE(flags & LESSON_MISTAKE) << c.what;
        EXPECT_EQ(s.right, 3) << c.what;
        // The US-map case takes 5 presses for the same 3 characters; in both cases the pause value
        // shows the line ended on the last frame played.
        EXPECT_EQ(s.line_pause, TUTORIAL_LINE_PAUSE - 1) << c.what;
    }
}

TEST(TutorialLesson, KitchenLinesEndWithEnterFromEitherKeypadOrRow)
{
    // A keypad lesson whose single line "13" must end with Enter, so after 1 and 3 the wanted
    // character is 13.
    tutorial_lesson l = lesson_of("@ P 0123456789 Prices\n> A tip\n13\n");
    lesson_state s;
    lesson_start(&s, &l, TUTORIAL_LAYOUT_US);
    EXPECT_EQ(lesson_wanted(&s), '1');
    /* Keypad keys with Num Lock off type nothing: their scan codes count. */
    int flags = 0;
    // The pad key brings character 0 and is accepted by its scancode; the number-row 3 is accepted
    // too.
    play(&s, {{{KEY_1_PAD, 0}}, {{KEY_3, '3'}}}, &flags);
    EXPECT_EQ(lesson_wanted(&s), 13);
    play(&s, {{{KEY_ENTER_PAD, 0}}}, &flags);
    EXPECT_TRUE(flags & LESSON_LINE);
    play(&s, typing("", 1), &flags);
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.wrong, 0);
}

TEST(TutorialLesson, EscapeLeavesF2SwitchesAndKeysDuringAPauseAreDropped)
{
    tutorial_lesson l = lesson_of("@ 1 fj F and J\nf\nj\n");
    lesson_state s;
    lesson_start(&s, &l, TUTORIAL_LAYOUT_SPANISH);
    // F2 switches Spanish to US and returns only LESSON_LAYOUT.
    EXPECT_EQ(play(&s, {{{KEY_F2, 0}}}), LESSON_LAYOUT);
    EXPECT_EQ(s.layout, TUTORIAL_LAYOUT_US);
    EXPECT_FALSE(s.started) << "switching the keyboard starts no clock";
    /* f ends the first line; the j typed in the pause is thrown away. */
    play(&s, {{{0, 'f'}}, {{0, 'j'}}});
    EXPECT_EQ(s.right, 1);
    EXPECT_EQ(s.wrong, 0);
    EXPECT_EQ(lesson_wanted(&s), 0);
    /* Backspace rubs out nothing: a wrong key never moved on. */
    play(&s, typing("", 1));
    // With j wanted, Backspace is not counted as a wrong key.
    play(&s, {{{KEY_BACKSPACE, 8}}});
    EXPECT_EQ(s.wrong, 0);
    frame_input caps = {};
    // Caps Lock arrives in the held bits, not as a press.
    caps.held = INPUT_CAPS_LOCK;
    lesson_step(&s, &caps);
    EXPECT_TRUE(s.caps_lock) << "the light shows on the keyboard";
    // Only the escape bit is checked; other flags may come with it.
    EXPECT_EQ(play(&s, {{{KEY_ESC, 27}}}) & LESSON_ESCAPE, LESSON_ESCAPE);
}

TEST(TutorialList, UpDownEnterEscapeAndF2)
{
    // A list of five entries starting at the first, Spanish layout, not done.
    tutorial_list_state l = {5, 0, TUTORIAL_LAYOUT_SPANISH, 0};
    auto step = [&](std::vector<press> ps) {
        frame_input in = {};
        for (const press &p : ps) {
            in.presses[in.count++] = {p.scancode, p.ascii};
        }
        return tutorial_list_step(&l, &in);
    };
    step({{KEY_UP, 0}});
    EXPECT_EQ(l.item, 4) << "Up from the first wraps to the last";
    // Both presses in one frame are handled: 4 wraps to 0, then 1.
    step({{KEY_DOWN, 0}, {KEY_DOWN, 0}});
    EXPECT_EQ(l.item, 1);
    EXPECT_EQ(step({{KEY_F2, 0}}), LESSON_LAYOUT);
    EXPECT_EQ(l.layout, TUTORIAL_LAYOUT_US);
    // Enter sets done to 1, and the Down in the same frame is ignored.
    step({{KEY_ENTER, 13}, {KEY_DOWN, 0}});
    EXPECT_EQ(l.done, 1);
    EXPECT_EQ(l.item, 1) << "keys after the choice do nothing";
    // done is reset by hand so that Escape can be tried; it sets -1.
    l.done = 0;
    step({{KEY_ESC, 27}});
    EXPECT_EQ(l.done, -1);
}

TEST(TutorialRecords, TheLessonsTextKeepsEachUsersEntries)
{
    // Each call returns a new buffer and leaves its input as it was, so t, t2 and t3 are freed
    // separately. Setting an existing user and lesson replaces the value in place, keeping Ana's
    // line before Luis's.
    char *t = lessons_text_set(nullptr, "Ana", "carrera-es-1", 2);
    ASSERT_NE(t, nullptr);
    char *t2 = lessons_text_set(t, "Luis", "carrera-es-1", 3);
    char *t3 = lessons_text_set(t2, "Ana", "carrera-es-1", 3);
    EXPECT_STREQ(t3, LESSONS_KIND "\nAna;carrera-es-1;3\nLuis;carrera-es-1;3\n");
    EXPECT_EQ(lessons_text_get(t3, "Ana", "carrera-es-1"), 3);
    EXPECT_EQ(lessons_text_get(t3, "Ana", "carrera-es-2"), -1);
    EXPECT_EQ(lessons_text_get(t3, "An", "carrera-es-1"), -1) << "a name that is the start of another";
    // A name with ';' or an id with a newline would break the line format, so both give nullptr.
    EXPECT_EQ(lessons_text_set(t3, "A;na", "x", 1), nullptr);
    EXPECT_EQ(lessons_text_set(t3, "Ana", "x\ny", 1), nullptr);
    free(t);
    free(t2);
    free(t3);
    struct {
        const char *text;
        int damaged_line; /* 0: valid */
    } cases[] = {
        {LESSONS_KIND "\n", 0},
        {LESSONS_KIND "\nAna;a;1\n", 0},
        {"Teclitas Lecciones;2.0\nAna;a;1\n", 1},
        {LESSONS_KIND "\nAna;a;x\n", 2},
        {LESSONS_KIND "\nAna;a;1", 2},
        {LESSONS_KIND "\nAna;;1\n", 2},
        {LESSONS_KIND "\nAna;a;1\nLuis;a;12\n", 3},
        {"", 1},
        {nullptr, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lessons_text_check(c.text), c.damaged_line) << (c.text ? c.text : "(none)");
    }
    /* Removing a user takes all their lines, and only theirs. */
    char *gone = lessons_text_remove_user(LESSONS_KIND "\nAna;a;1\nAnabel;a;2\nAna;@teclado;1\n", "Ana");
    EXPECT_STREQ(gone, LESSONS_KIND "\nAnabel;a;2\n");
    free(gone);
    /* A damaged text is started over, not kept. */
    char *fresh = lessons_text_set(LESSONS_KIND "\nbroken\n", "Ana", "a", 1);
    EXPECT_STREQ(fresh, LESSONS_KIND "\nAna;a;1\n");
    free(fresh);
}

TEST(TutorialRecords, TheFileKeepsTheBestAndADamagedOneStartsOver)
{
    char tmpl[] = "/tmp/teclitas-lessons-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    // A fresh temporary folder becomes the data folder for the records calls below.
    setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(records_lesson_value("Ana", "a"), -1);
    EXPECT_EQ(records_keep_lesson("Ana", "a", 3), 0);
    // Keeping a lesson keeps the higher value: 3, then 1, leaves 3.
    EXPECT_EQ(records_keep_lesson("Ana", "a", 1), 0);
    EXPECT_EQ(records_lesson_value("Ana", "a"), 3) << "the best is kept";
    // The keyboard choice is stored as last chosen, not as the best, and is read back under the
    // LESSONS_KEYBOARD id.
    EXPECT_EQ(records_keep_keyboard("Ana", 1), 0);
    EXPECT_EQ(records_keep_keyboard("Ana", 0), 0);
    EXPECT_EQ(records_lesson_value("Ana", LESSONS_KEYBOARD), 0) << "the keyboard as last chosen";

    std::string path = dir + "/" LESSONS_FILE;
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("garbage\x01\x02", f);
    fclose(f);
    // A garbage file reads as no value, and the next keep writes a fresh file.
    EXPECT_EQ(records_lesson_value("Ana", "a"), -1);
    EXPECT_EQ(records_keep_lesson("Ana", "b", 2), 0);
    EXPECT_EQ(records_lesson_value("Ana", "b"), 2);
    /* The message names the first damaged line, a NUL byte's too. */
    struct {
        std::string bytes;
        const char *line;
    } damaged[] = {
        {LESSONS_KIND "\nAna;b;2\nAna;c;x\n", "nea 3)"},
        {std::string(LESSONS_KIND "\nAna;b;2\nAna;c;1\n") + '\0' + "Ana;d;1\n", "nea 4)"},
    };
    for (const auto &d : damaged) {
        f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(d.bytes.data(), 1, d.bytes.size(), f);
        fclose(f);
        testing::internal::CaptureStdout();
        EXPECT_EQ(records_lesson_value("Ana", "b"), -1);
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(d.line), std::string::npos) << said;
    }
    // After a damaged read, a keep still succeeds.
    EXPECT_EQ(records_keep_lesson("Ana", "b", 2), 0);

    EXPECT_EQ(records_keep_lesson("Luis", "b", 3), 0);
    EXPECT_EQ(records_lessons_remove_user("Ana"), 0);
    EXPECT_EQ(records_lesson_value("Ana", "b"), -1);
    EXPECT_EQ(records_lesson_value("Luis", "b"), 3);
    EXPECT_EQ(records_keep_lesson("Ana", "b", 2), 0);

    /* A failed write keeps the old file. */
    records_fail_write_step(RECORDS_STEP_RENAME);
    EXPECT_EQ(records_keep_lesson("Ana", "c", 2), -1);
    records_fail_write_step(RECORDS_STEP_NONE);
    EXPECT_EQ(records_lesson_value("Ana", "b"), 2);
    EXPECT_EQ(records_lesson_value("Ana", "c"), -1);
    // Removes the temporary folder through the shell.
    std::string cmd = "rm -rf " + dir;
    EXPECT_EQ(system(cmd.c_str()), 0);
}

} // namespace

namespace
{

/* A teacher's files, good and bad, as the list builds them. */
TEST(TutorialTeacher, FilesGoodAndBad)
{
    // 12 × "sala " is 60 characters, over the 40 a line holds, so the file must split at blanks
    // into 2 lines; the 10 numbered lines give two lessons, the first holding 8.
    std::string long_line;
    for (int i = 0; i < 12; i++) {
        long_line += "sala ";
    }
    std::string many_lines;
    for (int i = 0; i < 10; i++) {
        many_lines += "linea " + std::to_string(i) + "\n";
    }
    struct {
        const char *what;
        std::string name, data;
        // (size_t)-1 marks the over-8 KB case, in which no data is passed at all.
        size_t length; /* 0: the data's own */
        int entries;
        const char *refused; /* the start of the reason, or "" */
        int lines0;
    } cases[] = {
        {"plain words", "a.txt", "fff jjj\nasdf jkl\n", 0, 1, "", 2},
        {"UTF-8 accents, CRLF, a BOM, tabs", "b.txt",
         "\xef\xbb\xbf"
         "canci\xc3\xb3n\tde pe\xc3\xb1"
         "a\r\n",
         0, 1, "", 1},
        {"a line cut at blanks", "c.txt", long_line, 0, 1, "", 2},
        {"more than 8 lines: two lessons", "d.txt", many_lines, 0, 2, "", 8},
        {"a character no key types", "e.txt", "ok\nuna \xe2\x82\xac\n", 0, 1, "e.txt: line 2: no key types \"U+20AC\"",
         0},
        {"a character the key map reads as another", "f.txt", "a;b\n", 0, 1, "f.txt: line 1: no key types \";\"", 0},
        {"not UTF-8", "g.txt",
         "ca\xf1"
         "a\n",
         0, 1, "g.txt: not a text file", 0},
        {"binary", "h.bin", std::string("ab\0cd", 5), 0, 1, "h.bin: not a text file", 0},
        {"empty", "i.txt", "\n  \n", 0, 1, "i.txt: nothing to type", 0},
        {"over 8 KB", "j.txt", "", (size_t)-1, 1, "j.txt: over 8 KB", 0},
    };
    for (const auto &c : cases) {
        tutorial_lesson out[4];
        size_t length = c.length ? c.length : c.data.size();
        // With 1 as the last argument the reasons are the English texts listed; with 0 they come
        // in Spanish, as below.
        int n = tutorial_teacher_lessons(c.name.c_str(), c.length == (size_t)-1 ? nullptr : c.data.data(), length, out,
                                         4, 1);
        ASSERT_EQ(n, c.entries) << c.what;
        // A refused file still yields one entry, whose refused field holds the reason.
        EXPECT_EQ(std::string(out[0].refused).substr(0, strlen(c.refused)), c.refused) << c.what;
        if (!c.refused[0]) {
            EXPECT_EQ(out[0].refused[0], '\0') << c.what;
            EXPECT_EQ(out[0].kind, TUTORIAL_KIND_TEACHER) << c.what;
            EXPECT_EQ(out[0].line_count, c.lines0) << c.what;
            for (int i = 0; i < n; i++) {
                // Every lesson from an accepted file must use its own keys and have lines of at
                // most 40 characters, none starting with a blank.
                EXPECT_TRUE(tutorial_lesson_uses_its_keys(&out[i])) << c.what;
                for (int j = 0; j < out[i].line_count; j++) {
                    EXPECT_LE(strlen(out[i].lines[j]), 40u) << c.what;
                    EXPECT_NE(out[i].lines[j][0], ' ') << c.what;
                }
            }
        }
    }
    /* What the accented file reads as: Latin-1, the tab a blank. */
    tutorial_lesson out[2];
    const char text[] = "canci\xc3\xb3n\tde pe\xc3\xb1"
                        "a\r\n";
    // UTF-8 is read into single Latin-1 bytes, the tab becomes a blank and CRLF is dropped; the
    // title is the file name and the id is "maestro-", the name, then "-1".
    ASSERT_EQ(tutorial_teacher_lessons("b.txt", text, strlen(text), out, 2, 0), 1);
    EXPECT_STREQ(out[0].lines[0], "canci\xf3n de pe\xf1"
                                  "a");
    EXPECT_STREQ(out[0].title, "b.txt");
    EXPECT_STREQ(out[0].id, "maestro-b.txt-1");
    /* Spanish reasons name the line too. */
    ASSERT_EQ(tutorial_teacher_lessons("e.txt", "ok\nuna \xe2\x82\xac\n", 12, out, 2, 0), 1);
    EXPECT_STREQ(out[0].refused, "e.txt: l\xednea 2: ninguna tecla escribe \"U+20AC\"");
}

TEST(TutorialTeacher, TheFolderIsListedByNameAndBigFilesAreRefused)
{
    char tmpl[] = "/tmp/teclitas-teacher-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
    static char names[8][RECORDS_NAME_SIZE];
    // A missing folder lists no files rather than failing.
    EXPECT_EQ(records_folder_files(TEACHER_FOLDER, names, 8), 0) << "no folder: no files";
    std::string folder = dir + "/" TEACHER_FOLDER;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
    auto write = [&](const char *name, const std::string &data) {
        FILE *f = fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(data.data(), 1, data.size(), f);
        fclose(f);
    };
    write("b.txt", "fff\n");
    write("a.txt", "jjj\n");
    write(".hidden", "x\n");
    write("big.txt", std::string(9000, 'a'));
    // The subfolder and the dot file are left out and the rest sorted by name; big.txt is listed
    // even though it is too big to read.
    ASSERT_EQ(records_folder_files(TEACHER_FOLDER, names, 8), 3);
    EXPECT_STREQ(names[0], "a.txt");
    EXPECT_STREQ(names[1], "b.txt");
    EXPECT_STREQ(names[2], "big.txt");
    size_t length = 0;
    char *data = records_read_teacher_file("a.txt", &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, length), "jjj\n");
    free(data);
    // 9000 bytes is over 8 KB: the read gives nullptr and sets length to (size_t)-1, the same mark
    // tutorial_teacher_lessons takes for a file over 8 KB.
    EXPECT_EQ(records_read_teacher_file("big.txt", &length), nullptr);
    EXPECT_EQ(length, (size_t)-1);
    // A name reaching outside the folder is refused.
    EXPECT_EQ(records_read_teacher_file("../x", &length), nullptr);
    std::string cmd = "rm -rf " + dir;
    EXPECT_EQ(system(cmd.c_str()), 0);
}

} // namespace
