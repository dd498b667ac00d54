/* engine_test.cpp -- the race's rules without a display: keys judged one
   per frame from Allegro's buffer, the accent key and the Spanish layout,
   speeds, stumbles, word pauses, the runners' limits and the winner. */
#include "race/race.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

class Engine : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        headless_start();
        sound_disabled = 1; /* the race's sounds are not loaded here */
        start_level = 1;
        race_level = 0;
        race_quit = 0;
        race_finished = 0;
    }
    void TearDown() override
    {
        sound_disabled = 0;
    }

    /* A race on text, ready for the first key, runners at the walk-in's end. */
    void begin(const char *text)
    {
        clear_keybuf();
        word_pause = 0;
        dead_key_pending = 0;
        race_reset_state(text);
        race_set_speeds();
        player_runner.x = 100;
        contender_runner.x = 80;
        race_next_word();
    }
    /* One frame of the race's logic; 1 when the text is done. */
    int frame()
    {
        if (race_words_frame()) {
            return 1;
        }
        race_keyboard_frame();
        race_update_runners();
        return 0;
    }
    void type(const std::string &keys)
    {
        for (char c : keys) {
            simulate_keypress((unsigned char)c);
        }
    }
};

TEST_F(Engine, JudgesOneKeyPerFrameAndKeepsTheRestInOrder)
{
    begin("cat dog");
    type("ca");
    frame();
    EXPECT_EQ(typed_count, 1);
    EXPECT_STREQ(typed_chars, "c");
    EXPECT_TRUE(keypressed()) << "the second key of the frame waits its turn";
    frame();
    EXPECT_STREQ(typed_chars, "ca");
    EXPECT_EQ(race_mistakes, 0);
    EXPECT_EQ(race_keystrokes, 2);
    EXPECT_FALSE(keypressed());
}

TEST_F(Engine, ACompletedWordPausesEightFramesAndThrowsAwayKeysTypedMeanwhile)
{
    begin("ab cd");
    type("ab");
    frame();
    frame();
    EXPECT_EQ(typed_count, 2);
    frame(); /* the word is complete */
    EXPECT_EQ(word_pause, 8);
    EXPECT_EQ(typed_count, 0);
    int shown_after = 0;
    for (int f = 1; f <= 8 && shown_after == 0; f++) {
        type("x");
        frame();
        EXPECT_EQ(race_keystrokes, 2) << "no key is judged during the pause";
        if (std::string(current_word) == "cd") {
            shown_after = f;
        }
    }
    EXPECT_EQ(shown_after, 7) << "the next word shows on the pause's seventh frame";
    EXPECT_FALSE(keypressed()) << "keys typed during the pause are gone";
    type("c");
    frame();
    EXPECT_STREQ(typed_chars, "c") << "the frame after the word shows judges again";
}

TEST_F(Engine, AWrongLastKeyStillCompletesTheWord)
{
    begin("ab cd");
    type("a");
    frame();
    type("x");
    frame();
    EXPECT_STREQ(typed_chars, "ax");
    EXPECT_EQ(race_mistakes, 1);
    frame();
    EXPECT_EQ(word_pause, 8);
}

TEST_F(Engine, KeysAndWhatTheyBecome)
{
    struct row {
        const char *word;
        std::string keys;
        int keystrokes, mistakes;
        const char *typed;
    } rows[] = {
        {"\xe9t\xe9", "'et'e", 5, 0, "\xe9t\xe9"}, /* the accent key, then the vowel */
        {"\xc1rbol", "'Arbol", 6, 0, "\xc1rbol"},
        {"ni\xf1o", "ni;o", 4, 0, "ni\xf1o"}, /* ';' is the key of the n with tilde */
        {"\xd1u", ":u", 2, 0, "\xd1u"},
        {"don't", "don-t", 5, 0, "don't"}, /* '-' is the apostrophe's key */
        {"it's", "it's", 4, 0, "it's"},    /* the accent key that matches is a letter */
        {"b", "[b", 2, 0, "b"},            /* an accent key alone: no mistake, no progress */
        {"tal", "'tal", 4, 0, "tal"},      /* a consonant after the accent key stays itself */
        {"pan", "pen", 3, 1, "pen"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.word);
        begin(r.word);
        for (char c : r.keys) {
            type(std::string(1, c));
            frame();
            for (int f = 0; f < 20 && keypressed(); f++) {
                frame(); /* a stumble holds the next key back */
            }
        }
        EXPECT_EQ(race_keystrokes, r.keystrokes);
        EXPECT_EQ(race_mistakes, r.mistakes);
        if (word_pause == 0) {
            EXPECT_STREQ(typed_chars, r.typed);
        }
    }
}

TEST_F(Engine, AnArrowKeyIsAMistakeShownAsAQuestionMark)
{
    begin("go");
    simulate_keypress(KEY_RIGHT << 8);
    frame();
    EXPECT_EQ(race_mistakes, 1);
    EXPECT_STREQ(typed_chars, "?");
}

TEST_F(Engine, AWrongKeyStopsThePlayerWhileTheContenderRuns)
{
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        start_level = level;
        begin("abc");
        type("x");
        float px = player_runner.x, cx = contender_runner.x;
        int still = 0;
        for (int f = 0; f < 20; f++) {
            float before = player_runner.x;
            frame();
            if (player_runner.x == before) {
                still++;
                EXPECT_EQ(player_runner.frame, 4);
            }
        }
        EXPECT_EQ(still, level + 5);
        float contender_speed = 5.0f + 0.2f * level;
        EXPECT_NEAR(contender_runner.x - cx, contender_speed * (level + 5), 0.01);
        EXPECT_LT(player_runner.x, px) << "after the stumble the slow runner drifts back";
    }
}

TEST_F(Engine, KeysTypedWhileStumblingAreJudgedAfterwards)
{
    begin("abc");
    type("xbc");
    for (int f = 0; f < 6; f++) {
        frame();
    }
    EXPECT_STREQ(typed_chars, "x");
    EXPECT_TRUE(keypressed());
    frame();
    EXPECT_STREQ(typed_chars, "xb");
    frame();
    EXPECT_STREQ(typed_chars, "xbc");
    EXPECT_EQ(race_mistakes, 1);
}

TEST_F(Engine, WithoutKeysThePlayerSlowsAndDriftsToTheLeftEdge)
{
    begin("word");
    float speed = 4.0f;
    for (int f = 0; f < 10; f++) {
        frame();
        speed *= 0.99f;
        EXPECT_FLOAT_EQ(player_runner.speed, speed);
    }
    for (int f = 0; f < 400; f++) {
        frame();
    }
    EXPECT_EQ(player_runner.x, 0.0f);
    float cx = contender_runner.x;
    frame();
    EXPECT_GT(contender_runner.x, cx) << "at the edge, the contender moves on the screen instead";
}

TEST_F(Engine, FastTypingHoldsThePlayerAt400AndSendsTheContenderOff)
{
    begin("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    player_runner.x = 390;
    contender_runner.x = 100;
    for (int f = 0; f < 99; f++) {
        type("a");
        frame();
    }
    EXPECT_FLOAT_EQ(player_runner.speed, 7.9f);
    EXPECT_EQ(player_runner.x, 400.0f);
    EXPECT_LE(contender_runner.x, 0.0f);
    int bonus = 0;
    EXPECT_EQ(race_decide(&bonus), 1);
    EXPECT_EQ(bonus, 3) << "no mistake (1) and the contender left behind (2)";
}

TEST_F(Engine, TheWinnerIsWhoeverIsFurtherRightAndATieGoesToThePlayer)
{
    struct row {
        float player, contender;
        int mistakes, won, bonus;
    } rows[] = {{200, 200, 0, 1, 1}, {200, 201, 0, 0, 1}, {201, 200, 2, 1, 0}, {300, 0, 2, 1, 2}, {300, -5, 0, 1, 3}};
    for (const row &r : rows) {
        player_runner.x = r.player;
        contender_runner.x = r.contender;
        race_mistakes = r.mistakes;
        int bonus = -1;
        EXPECT_EQ(race_decide(&bonus), r.won);
        EXPECT_EQ(bonus, r.bonus);
    }
}

TEST_F(Engine, WordsAndTheEndOfTheText)
{
    struct row {
        const char *text;
        int words; /* words taken, the empty last one included */
    } rows[] = {{"uno dos", 2}, {"uno\tx dos\r\n", 2}, {"  uno \n\n dos  ", 3}, {"solo", 1}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.text);
        begin(r.text);
        int words = 1, finished = 0;
        for (int f = 0; f < 200 && !finished; f++) {
            if (word_pause == 0 && current_word[typed_count]) {
                type(std::string(1, current_word[typed_count]));
            }
            const char *before = race_text;
            finished = frame();
            if (!finished && race_text != before) {
                words++;
            }
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(words, r.words);
        EXPECT_EQ(race_mistakes, 0);
    }
    begin("uno\tx");
    EXPECT_STREQ(current_word, "unox") << "a tab inside a word is dropped";
}

TEST_F(Engine, AWordLongerThanTheBufferIsCut)
{
    std::string text(150, 'a');
    text += " fin";
    begin(text.c_str());
    EXPECT_EQ(std::string(current_word), std::string(99, 'a'));
    race_next_word();
    EXPECT_STREQ(current_word, "fin");
}

TEST_F(Engine, ProgressMovesWhenAWordIsTakenOut)
{
    begin("aaaa bbbb cccc dddd");
    EXPECT_EQ(race_progress_marker(), 2 * (100 - (14 * 100) / 19));
    race_next_word();
    race_next_word();
    race_next_word();
    EXPECT_EQ(race_progress_marker(), 200);
    race_reset_state("aaaa bbbb");
    EXPECT_EQ(race_progress_marker(), 0);
}

TEST(RaceAnimation, PicturesFollowTheLevelsRhythm)
{
    struct row {
        int level, stumbling;
        int frames[9];
    } rows[] = {
        {0, 0, {2, 3, 3, 2, 3, 3, 2, 3, 3}}, {7, 0, {2, 3, 3, 2, 3, 3, 2, 3, 3}}, {8, 0, {2, 2, 2, 3, 3, 3, 3, 3, 3}},
        {0, 1, {4, 4, 4, 4, 4, 4, 4, 4, 4}}, {8, 1, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (const row &r : rows) {
        race_level = r.level;
        runner x = {};
        x.stumble_ticks = r.stumbling;
        for (int c = 0; c < 9; c++) {
            x.frame_counter = c;
            race_animate_runner(&x);
            EXPECT_EQ(x.frame, r.frames[c]) << "level " << r.level << " counter " << c;
        }
    }
    race_level = 0;
}

TEST(RaceRoster, ObjectNamesAndContenders)
{
    struct row {
        int character;
        const char *first_runner, *last_avatar, *text;
        int contender;
    } rows[] = {
        {0, "CORREDOR_40", "AVATAR_42", "ALIEN", 4},  {1, "CORREDOR_00", "AVATAR_02", "PABLO", 8},
        {2, "CORREDOR_10", "AVATAR_12", "CALVIN", 4}, {5, "CORREDOR_110", "AVATAR_112", "MONIQUE", 4},
        {8, "CORREDOR_70", "AVATAR_72", "SOFIA", 4},  {11, "CORREDOR_100", "AVATAR_102", "NESSY", 4},
    };
    for (const row &r : rows) {
        EXPECT_STREQ(race_runner_names[r.character][0], r.first_runner);
        EXPECT_STREQ(race_avatar_names[r.character][2], r.last_avatar);
        EXPECT_STREQ(race_roster[r.character].text_object, r.text);
        EXPECT_EQ(race_contender_of(r.character), r.contender);
    }
    EXPECT_STREQ(race_runner_names[5][4], "CORREDOR_114");
    EXPECT_STREQ(race_roster[5].country_spanish[0], "Francia");
    for (int i = 0; i < RACE_CHARACTERS; i++) {
        for (int j = 0; j < 5; j++) {
            EXPECT_EQ(std::string(race_runner_names[i][j]),
                      "CORREDOR_" + std::to_string(race_roster[i].number) + std::to_string(j));
        }
    }
}

TEST(RaceSelection, ThumbnailsShownForEachContendersValue)
{
    struct row {
        int v;
        const char *shown; /* characters 0..11 */
    } rows[] = {
        {-3, "011110011110"}, {0, "011110011110"}, {1, "011111011110"}, {2, "011111011111"},
        {3, "011111111111"},  {4, "111111111111"}, {5, "011111111111"}, {9, "011111111111"},
    };
    for (const row &r : rows) {
        int out[RACE_CHARACTERS];
        race_shown_characters(r.v, out);
        std::string got;
        for (int i = 0; i < RACE_CHARACTERS; i++) {
            got += out[i] ? '1' : '0';
        }
        EXPECT_EQ(got, r.shown) << "race_contenders " << r.v;
    }
    EXPECT_EQ(race_selection_switch(1), 2);
    EXPECT_EQ(race_selection_switch(race_selection_switch(1)), 1);
}

} // namespace
