/* tutorial_screen_test.cpp -- the tutorials on the simulated clock with the
   built lessons and pictures: a simulated child plays a lesson from the
   list to its result; the stars and the keyboard are remembered; every
   built lesson can be typed with its keys on both keyboards. */
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_layout.h"

#include "records/history.h"
#include "records/lessons.h"
#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

/* A child at the keyboard: on the list it starts the first lesson (or,
   after `lessons` of them, leaves); in a lesson it types what is wanted
   every `gap` frames, with a wrong key at the keys listed in `wrong_at`,
   switches the keyboard once if asked, and takes screenshots. */
struct child {
    int gap = 3;
    int lessons = 1;
    std::vector<int> wrong_at;
    int switch_keyboard_at = -1;
    int downs = 0; /* Down presses on the list before Enter */
    /* What happened. */
    int reads = 0, keys = 0, wrongs = 0, started = 0, results = 0, downs_done = 0;
    int lesson_shot = 0, wrong_shot = 0;
    int list_reads = 0;
    std::string shot_prefix;
    int shots_taken = 0;
    lesson_result last = {};
};

child kid;

void press_char(int c)
{
    if (c == 13) {
        input_simulate_press(KEY_ENTER, 13);
    } else if (c == ' ') {
        input_simulate_press(KEY_SPACE, ' ');
    } else {
        /* Composed characters (a dead key and its vowel, ñ on a Spanish
           keymap) arrive whole, with no scan code. */
        input_simulate_press(c >= 'a' && c <= 'z' ? KEY_A + (c - 'a') : 0, c);
    }
}

void shot(const char *what)
{
    if (!kid.shot_prefix.empty()) {
        headless_screenshot(screen, (kid.shot_prefix + "-" + what).c_str());
        kid.shots_taken++;
    }
}

void feed(void *)
{
    kid.reads++;
    const lesson_state *s = tutorial_current_lesson();
    if (!s) {
        /* The list: let it show, then choose. */
        if (++kid.list_reads % 20 != 0) {
            return;
        }
        if (kid.list_reads == 20) {
            shot("list");
        }
        if (kid.started >= kid.lessons) {
            input_simulate_press(KEY_ESC, 27);
        } else if (kid.downs_done < kid.downs) {
            kid.downs_done++;
            input_simulate_press(KEY_DOWN, 0);
        } else {
            if (kid.downs > 0 && kid.started == 0) {
                shot("list-chosen");
            }
            kid.started++;
            input_simulate_press(KEY_ENTER, 13);
        }
        return;
    }
    if (s->finished) {
        if (kid.results < kid.started) {
            kid.results++;
            lesson_result_of(s, &kid.last);
        }
        if (kid.reads % 15 == 0) {
            shot("result");
            input_simulate_press(KEY_ENTER, 13);
        }
        return;
    }
    if (kid.reads % kid.gap != 0 || lesson_wanted(s) == 0) {
        return;
    }
    if (kid.keys == kid.switch_keyboard_at) {
        input_simulate_press(KEY_F2, 0);
        kid.switch_keyboard_at = -1;
        return;
    }
    /* Counted by the keys the lesson took: a press typed while a fade
       ran may have been thrown away. */
    for (int &w : kid.wrong_at) {
        if (w == s->right && s->wrong_frames == 0) {
            w = -1;
            input_simulate_press(KEY_Q, lesson_wanted(s) == 'q' ? 'w' : 'q');
            kid.wrongs++;
            return;
        }
    }
    if (s->right == 3 && !kid.lesson_shot) {
        kid.lesson_shot = 1;
        shot("lesson");
    }
    if (s->wrong_frames > 0 && !kid.wrong_shot) {
        kid.wrong_shot = 1;
        shot("wrong");
    }
    press_char(lesson_wanted(s));
    kid.keys++;
}

class TutorialScreen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/teclitas-tutorial-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        headless_start_sound();
        user_table = load_user_table(&user_count);
        kid = child();
        input_set_feeder(feed, nullptr);
    }
    void TearDown() override
    {
        input_set_feeder(nullptr, nullptr);
        headless_clear_keys();
        std::string cmd = "rm -rf " + dir;
        if (system(cmd.c_str()) != 0) {
            ADD_FAILURE() << "could not remove " << dir;
        }
    }
    std::string dir;
};

TEST_F(TutorialScreen, AChildPlaysTheFirstLessonAndItsStarsAreKept)
{
    struct {
        int language, kitchen;
        const char *prefix, *first_id;
    } cases[] = {
        {0, 0, "tutorial-es", "carrera-es-1"},
        {1, 0, "tutorial-en", "carrera-en-1"},
        {0, 1, "tutorial-cocina-es", "cocina-es-1"},
        {1, 1, "tutorial-kitchen-en", "cocina-en-1"},
    };
    for (const auto &c : cases) {
        kid = child();
        kid.shot_prefix = c.prefix;
        kid.wrong_at = {5};
        tutorial_request request = {&user_table[0], c.language, c.kitchen};
        tutorial_run(&request);
        EXPECT_EQ(kid.results, 1) << c.prefix;
        EXPECT_GT(kid.shots_taken, 3) << c.prefix;
        EXPECT_EQ(kid.wrongs, 1) << c.prefix;
        EXPECT_LT(kid.last.accuracy, 100) << c.prefix;
        EXPECT_GE(kid.last.accuracy, 90) << c.prefix;
        EXPECT_GE(kid.last.stars, 2) << c.prefix;
        EXPECT_EQ(records_lesson_value(user_table[0].name, c.first_id), kid.last.stars) << c.prefix;
    }
    /* Each lesson is a line of the player's history too. */
    history_summary h;
    records_history_summary(user_table[0].name, &h);
    EXPECT_EQ(h.sessions, 4);
    ASSERT_EQ(h.recent_count, 4);
    EXPECT_EQ(h.recent[0].mode, HISTORY_TUTORIAL);
    EXPECT_EQ(h.recent[3].keys_per_minute, kid.last.keys_per_minute);
}

TEST_F(TutorialScreen, TheKeyboardChosenIsKept)
{
    kid.switch_keyboard_at = 2;
    tutorial_request request = {&user_table[0], 0, 0};
    tutorial_run(&request);
    EXPECT_EQ(records_lesson_value(user_table[0].name, LESSONS_KEYBOARD), TUTORIAL_LAYOUT_US);
    /* The next time the lesson opens on it. */
    kid = child();
    kid.shot_prefix = "tutorial-es-us-keyboard";
    tutorial_run(&request);
    EXPECT_EQ(kid.results, 1);
}

TEST_F(TutorialScreen, ATeachersFileShowsUpAsALessonAfterTheBuiltInOnes)
{
    std::string folder = dir + "/" TEACHER_FOLDER;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    auto write = [&](const char *name, const char *data) {
        FILE *f = fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs(data, f);
        fclose(f);
    };
    write("01-mi-clase.txt", "mi mama me mima\nla casa de Ana\n");
    write("02-euros.txt", "cuesta 5 \xe2\x82\xac\n");
    /* Down past the 15 built-in Spanish lessons to the teacher's. */
    kid.downs = 15;
    kid.shot_prefix = "tutorial-es-teacher";
    tutorial_request request = {&user_table[0], 0, 0};
    tutorial_run(&request);
    EXPECT_EQ(kid.results, 1);
    EXPECT_EQ(records_lesson_value(user_table[0].name, "maestro-01-mi-clase.txt-1"), kid.last.stars);
    EXPECT_GE(kid.last.stars, 2);
    /* The refused file is listed on the next page; Enter on it starts
       nothing. */
    kid = child();
    kid.downs = 16;
    kid.shot_prefix = "tutorial-es-teacher-refused";
    tutorial_run(&request);
    EXPECT_EQ(kid.started, 1);
    EXPECT_EQ(kid.results, 0);
    EXPECT_EQ(kid.keys, 0);
}

/* The key wanted next is lit in its finger's colour, each key of a
   character that takes two (the accent key and the vowel), and a wrong
   key shows red; the other keys stay paper white. */
TEST(TutorialDrawing, TheNextKeysAreLitInTheirFingersColours)
{
    headless_start();
    tutorial_load_art(0);
    static tutorial_lesson l[1];
    char error[64];
    ASSERT_EQ(tutorial_parse_lessons("@ 4 \xe1q Acento\n\xe1q\n", "x", l, 1, error, sizeof error), 1);
    lesson_state s;
    lesson_start(&s, &l[0], TUTORIAL_LAYOUT_SPANISH);
    BITMAP *b = create_bitmap(GAME_W, GAME_H);
    tutorial_draw_lesson(b, &s, 0);
    headless_screenshot(b, "tutorial-es-accent-lit");
    /* A point on each key's top, left of its label: the Spanish keyboard
       from the keyboard's corner, a pitch a key, the home row after a
       1.75-key Caps. */
    auto top = [&](int x4, int row) {
        return pixel_rgb(b, TUTORIAL_KEYS_X + x4 * TUTORIAL_PITCH / 4 + 8, TUTORIAL_KEYS_Y + row * TUTORIAL_PITCH + 8);
    };
    auto near = [](rgb c, int r, int g, int bl) {
        return abs(c.r - r) < 12 && abs(c.g - g) < 12 && abs(c.b - bl) < 16;
    };
    rgb accent = top(7 + 40, 2), a = top(7, 2), q = top(7, 1);
    EXPECT_TRUE(near(accent, 0x4F, 0xA8, 0xE8)) << accent.r << "," << accent.g << "," << accent.b;
    EXPECT_TRUE(near(a, 0xEF, 0x47, 0x6F)) << a.r << "," << a.g << "," << a.b;
    EXPECT_GT(q.r + q.g + q.b, 3 * 235) << "a key not wanted stays paper white";
    /* A wrong key (w instead of á) shows red where it is. */
    frame_input in = {};
    in.count = 1;
    in.presses[0] = {KEY_W, 'w'};
    lesson_step(&s, &in);
    tutorial_draw_lesson(b, &s, 0);
    headless_screenshot(b, "tutorial-es-wrong-key");
    rgb w = top(7 + 4, 1);
    EXPECT_GT(w.r, 200);
    EXPECT_LT(w.g, 120);

    /* A keypad lesson: its digits and Enter lit on the keypad (36 px keys
       from (44, 124), the keypad's columns from quarter 62). */
    ASSERT_EQ(tutorial_parse_lessons("@ P 0123456789 Tips\n> Pasta 12 and a tip of 1: 12 + 1 = 13\n13\n", "x", l, 1,
                                     error, sizeof error),
              1);
    lesson_start(&s, &l[0], TUTORIAL_LAYOUT_US);
    tutorial_draw_lesson(b, &s, 1);
    headless_screenshot(b, "tutorial-kitchen-en-keypad");
    rgb one = pixel_rgb(b, TUTORIAL_PAD_KEYS_X + 62 * TUTORIAL_PAD_PITCH / 4 + 6,
                        TUTORIAL_PAD_KEYS_Y + 3 * TUTORIAL_PAD_PITCH + 6);
    EXPECT_TRUE(near(one, 0x00, 0xBB, 0xF9))
        << "1 on the keypad, right index: " << one.r << "," << one.g << "," << one.b;
    destroy_bitmap(b);
    tutorial_unload_art();
}

/* A missing or damaged lessons file ends the game with the bilingual
   message and status 1, never a crash. */
TEST_F(TutorialScreen, AMissingOrDamagedLessonsFileIsFatalWithItsMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    std::string data = dir + "/game";
    std::string cmd = "mkdir -p " + data + "/datos && cp datos/mp19.dat datos/sumas.txt " + data + "/datos/";
    ASSERT_EQ(system(cmd.c_str()), 0);
    tutorial_request request = {&user_table[0], 0, 0};
    for (const char *what : {"damaged", "missing"}) {
        if (strcmp(what, "damaged") == 0) {
            FILE *f = fopen((data + "/datos/mp19.dat").c_str(), "r+b");
            ASSERT_NE(f, nullptr);
            fseek(f, 100, SEEK_SET);
            fputc(0x55, f);
            fclose(f);
        } else {
            ASSERT_EQ(unlink((data + "/datos/mp19.dat").c_str()), 0);
        }
        data_forget_checked();
        EXPECT_EXIT((dup2(2, 1), chdir(data.c_str()), tutorial_run(&request)), ::testing::ExitedWithCode(1),
                    "Error al cargar el tutorial.*\n*.*Error while loading the tutorial")
            << what;
    }
    ASSERT_EQ(chdir(here), 0);
}

/* A logout at any moment of the tutorial (the list, a lesson, its
   result): the tutorial gives way within a frame or two. Each moment runs
   in a child, since the request stays. */
void tutorial_with_a_signal_at(long at)
{
    shell_note_inherited_signals();
    shell_catch_quit_signals();
    headless_signal_at(at);
    kid = child();
    kid.gap = 2;
    tutorial_request request = {&user_table[0], 1, 0};
    tutorial_run(&request);
    long sent = headless_signal_sent();
    long late = timer_simulated_now() - sent;
    fprintf(stderr, "left %ld ms after the signal\n", late);
    exit(sent >= 0 && late <= 100 ? 0 : 1);
}

using TutorialScreenDeathTest = TutorialScreen;

TEST_F(TutorialScreenDeathTest, ASignalAtAnyMomentEndsTheTutorialAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    /* The list's fade-in, the list, the lesson's fade-in, typing, the
       result (the first lesson takes about 4 s at this pace). */
    for (long at : {200L, 900L, 1300L, 3000L, 5200L}) {
        EXPECT_EXIT(tutorial_with_a_signal_at(at), ::testing::ExitedWithCode(0), "left") << "signal at " << at << " ms";
    }
}

/* Every lesson built into the data file: it reads, it uses only its keys,
   and each of its characters has keys on both keyboards (kitchen lines:
   digits on the keypad or the number row). */
TEST(TutorialData, EveryBuiltLessonUsesOnlyItsKeysAndCanBeTyped)
{
    headless_start();
    for (const char *name : {"LECCIONES_ES", "LECCIONES_EN", "COCINA_ES", "COCINA_EN"}) {
        int length = 0;
        char *text = load_text_object(name, TUTORIAL_TEXT_FILE, &length);
        static tutorial_lesson lessons[TUTORIAL_MAX_LESSONS];
        char error[128];
        int n = tutorial_parse_lessons(text, "x", lessons, TUTORIAL_MAX_LESSONS, error, sizeof error);
        free(text);
        ASSERT_GT(n, 4) << name << ": " << error;
        int kinds_seen[8] = {};
        for (int i = 0; i < n; i++) {
            const tutorial_lesson *l = &lessons[i];
            kinds_seen[l->kind] = 1;
            EXPECT_TRUE(tutorial_lesson_uses_its_keys(l)) << name << " " << l->title;
            for (int layout = 0; layout < TUTORIAL_LAYOUTS; layout++) {
                for (int line = 0; line < l->line_count; line++) {
                    for (const char *c = l->lines[line]; *c; c++) {
                        int keys[3];
                        EXPECT_GT(tutorial_keys_for(layout, tutorial_keypad_mode(l), (unsigned char)*c, keys), 0)
                            << name << " " << l->title << ": '" << *c << "' on layout " << layout;
                    }
                }
            }
        }
        if (strncmp(name, "LECCIONES", 9) == 0) {
            for (int d = 1; d <= 5; d++) {
                EXPECT_TRUE(kinds_seen[d]) << name << ": no lesson of difficulty " << d;
            }
        } else {
            EXPECT_TRUE(kinds_seen[TUTORIAL_KIND_NUMBER_ROW] && kinds_seen[TUTORIAL_KIND_KEYPAD]) << name;
        }
    }
}

} // namespace
