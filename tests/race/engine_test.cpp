/* engine_test.cpp -- the race's rules without a display: keys judged one
   per frame from the frame's presses and the race's queue, the accent key
   and the Spanish layout, speeds, stumbles, word pauses, the runners'
   limits and the winner. */
#include "race/race.h"
#include "records/user_db.h"
#include "shell/shared.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Fixture with one race_state and one frame_input driven directly, with no display. SetUp zeroes
// the whole state and sets difficulty 1 at race 0, so tests that never call begin() (the winner
// table, for instance) start from zero positions, counts and scores.
class Engine : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        memset(&r, 0, sizeof r);
        r.start_level = 1;
        r.race_level = 0;
    }

    /* A race on text, ready for the first key, runners at the walk-in's end. */
    void begin(const char *text)
    {
        // Clears presses left from an earlier row or test so they are not offered to the new
        // race's first step.
        memset(&in, 0, sizeof in);
        race_reset_state(&r, text);
        // Speeds are set after the reset and before the runners are placed. x 100 for the player
        // and x 80 for the contender match the walk-in's end that the screen test checks on a real
        // race.
        race_set_speeds(&r);
        r.player_runner.x = 100;
        r.contender_runner.x = 80;
        // Takes the first word into current_word. Without it the race has no word to judge
        // against, and later checks such as the progress marker start from a different point.
        race_next_word(&r);
    }
    /* One frame of the race with the keys typed since the last one; 1 when
       the text is done. */
    int frame()
    {
        // race_step returns a set of flags; only RACE_STEP_DONE is read here. The presses are
        // cleared afterwards so each one is offered to a single step. Keys the step does not judge
        // stay behind in r.queued, which is why waiting() adds that count.
        int done = race_step(&r, &in) & RACE_STEP_DONE;
        memset(&in, 0, sizeof in);
        return done ? 1 : 0;
    }
    void press(int scancode, int c)
    {
        // Appends at in.count. A scancode of 0 stands for a plain typed character, so only the
        // ascii value tells the race what was typed.
        in.presses[in.count].scancode = scancode;
        in.presses[in.count].ascii = c;
        in.count++;
    }
    void type(const std::string &keys)
    {
        for (char c : keys) {
            // Each character becomes its own press, cast through unsigned char so bytes above 127
            // keep their value instead of turning negative.
            press(0, (unsigned char)c);
        }
    }
    /* Keys typed and not judged yet. */
    int waiting()
    {
        // A key judged by the race has left both places, so this sum is zero only when nothing is
        // pending anywhere.
        return r.queued + in.count;
    }
    race_state r;
    frame_input in;
};

TEST_F(Engine, JudgesOneKeyPerFrameAndKeepsTheRestInOrder)
{
    begin("cat dog");
    // Two keys in one frame: the first is judged at once and the second sits in the race's queue
    // until the next step.
    type("ca");
    frame();
    EXPECT_EQ(r.typed_count, 1);
    EXPECT_STREQ(r.typed_chars, "c");
    EXPECT_TRUE(waiting()) << "the second key of the frame waits its turn";
    frame();
    EXPECT_STREQ(r.typed_chars, "ca");
    EXPECT_EQ(r.race_mistakes, 0);
    EXPECT_EQ(r.race_keystrokes, 2);
    EXPECT_FALSE(waiting());
}

TEST_F(Engine, ACompletedWordPausesEightFramesAndThrowsAwayKeysTypedMeanwhile)
{
    // The first two frames judge 'a' and 'b'. The third finds the word complete and opens an
    // 8-frame pause with typed_count back at 0.
    begin("ab cd");
    type("ab");
    frame();
    frame();
    EXPECT_EQ(r.typed_count, 2);
    frame(); /* the word is complete */
    EXPECT_EQ(r.word_pause, 8);
    EXPECT_EQ(r.typed_count, 0);
    int shown_after = 0;
    // An 'x' is typed every pause frame. race_keystrokes must stay at 2 throughout, and the loop
    // stops as soon as "cd" appears so no frame after the pause is mixed in.
    for (int f = 1; f <= 8 && shown_after == 0; f++) {
        type("x");
        frame();
        EXPECT_EQ(r.race_keystrokes, 2) << "no key is judged during the pause";
        if (std::string(r.current_word) == "cd") {
            shown_after = f;
        }
    }
    EXPECT_EQ(shown_after, 7) << "the next word shows on the pause's seventh frame";
    EXPECT_FALSE(waiting()) << "keys typed during the pause are gone";
    type("c");
    frame();
    EXPECT_STREQ(r.typed_chars, "c") << "the frame after the word shows judges again";
}

TEST_F(Engine, AWrongLastKeyStillCompletesTheWord)
{
    // Completion depends on how many keys were typed, not on whether they were right. "ax" fills
    // the two-letter word, and the next frame starts the pause anyway.
    begin("ab cd");
    type("a");
    frame();
    type("x");
    frame();
    EXPECT_STREQ(r.typed_chars, "ax");
    EXPECT_EQ(r.race_mistakes, 1);
    frame();
    EXPECT_EQ(r.word_pause, 8);
}

TEST_F(Engine, KeysAndWhatTheyBecome)
{
    // Each row lists the word, the keys typed one per frame, the expected keystrokes and mistakes,
    // and the text shown. The accent key counts as a keystroke of its own: the first row is five
    // keys for three letters, with no mistake.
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
    for (const row &w : rows) {
        SCOPED_TRACE(w.word);
        begin(w.word);
        for (char c : w.keys) {
            type(std::string(1, c));
            frame();
            // After each key the loop runs frames until nothing waits, capped at 20. A stumble
            // from a wrong key (the "pen" row) can then end before the next key is typed.
            for (int f = 0; f < 20 && waiting(); f++) {
                frame(); /* a stumble holds the next key back */
            }
        }
        EXPECT_EQ(r.race_keystrokes, w.keystrokes);
        EXPECT_EQ(r.race_mistakes, w.mistakes);
        // typed_chars is compared only while no pause has begun, because a completed word resets
        // typed_count and the next word's typing starts from zero.
        if (r.word_pause == 0) {
            EXPECT_STREQ(r.typed_chars, w.typed);
        }
    }
}

TEST_F(Engine, EachMissCountsForTheKeyThatWasWanted)
{
    /* "ni;x": the x where o was wanted. Then "go": an arrow where g was
       wanted, and the accent key and o (an o with an accent) where o was:
       the accent key alone misses nothing. */
    begin("ni\xf1o go");
    // The 'x' falls where 'o' was wanted and starts a stumble. Up to 40 frames let the stumble
    // pass and the queue drain.
    type("ni;x");
    for (int f = 0; f < 40 && waiting(); f++) {
        frame();
    }
    // Twelve frames cover the 8-frame pause with room to spare. The ASSERT stops the test here if
    // the next word never showed.
    for (int f = 0; f < 12; f++) {
        frame(); /* the word's pause */
    }
    ASSERT_STREQ(r.current_word, "go");
    // The arrow (ascii 0) and the keys '[' and 'o' arrive in one frame and are judged one per
    // frame, in that order.
    press(KEY_RIGHT, 0);
    type("[o");
    for (int f = 0; f < 40 && waiting(); f++) {
        frame();
    }
    EXPECT_EQ(r.race_mistakes, 3);
    // Misses are counted under the wanted character. 'o' gets two (the 'x' and the accented o) and
    // 'g' gets one (the arrow). Neither the accent key nor the byte of a typed letter is recorded.
    EXPECT_EQ(r.missed_keys['o'], 2);
    EXPECT_EQ(r.missed_keys['g'], 1);
    EXPECT_EQ(r.missed_keys['['] + r.missed_keys[0xF1], 0);
    int total = 0;
    // Adding up all 256 buckets must give exactly race_mistakes, so no miss is counted twice or
    // under no key.
    for (int c = 0; c < 256; c++) {
        total += r.missed_keys[c];
    }
    EXPECT_EQ(total, r.race_mistakes) << "one wanted key for every mistake";
    // A reset with new text clears the per-key misses along with the rest of the race.
    race_reset_state(&r, "x");
    EXPECT_EQ(r.missed_keys['o'], 0) << "a new race starts with none";
}

TEST_F(Engine, AnArrowKeyIsAMistakeShownAsAQuestionMark)
{
    begin("go");
    // An arrow carries ascii 0. It is judged like a wrong letter and shown as '?' in the typed
    // text.
    press(KEY_RIGHT, 0);
    frame();
    EXPECT_EQ(r.race_mistakes, 1);
    EXPECT_STREQ(r.typed_chars, "?");
}

TEST_F(Engine, AWrongKeyStopsThePlayerWhileTheContenderRuns)
{
    // The same stumble is checked at difficulty 1 and 5, because the stumble's length and the
    // contender's speed both depend on the difficulty.
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        r.start_level = level;
        begin("abc");
        type("x");
        float px = r.player_runner.x, cx = r.contender_runner.x;
        int still = 0;
        for (int f = 0; f < 20; f++) {
            float before = r.player_runner.x;
            frame();
            // Frames where the player's x did not move are the stumble frames. On every one of
            // them the runner must show picture 4.
            if (r.player_runner.x == before) {
                still++;
                EXPECT_EQ(r.player_runner.frame, 4);
            }
        }
        // The stumble lasts difficulty + 5 frames: 6 at difficulty 1 and 10 at difficulty 5.
        EXPECT_EQ(still, level + 5);
        float contender_speed = 5.0f + 0.2f * level;
        // The contender's expected gain on the screen is its speed times the stumble frames: 5.2 ×
        // 6 = 31.2 at difficulty 1, and 6.0 × 10 = 60 at difficulty 5.
        EXPECT_NEAR(r.contender_runner.x - cx, contender_speed * (level + 5), 0.01);
        EXPECT_LT(r.player_runner.x, px) << "after the stumble the slow runner drifts back";
    }
}

TEST_F(Engine, KeysTypedWhileStumblingAreJudgedAfterwards)
{
    begin("abc");
    // 'x' is wrong and starts a stumble. 'b' and 'c' stay queued behind it, and none of them is
    // lost.
    type("xbc");
    // Six frames match the six-frame stumble at difficulty 1 from the previous test. Only the 'x'
    // is judged during them.
    for (int f = 0; f < 6; f++) {
        frame();
    }
    EXPECT_STREQ(r.typed_chars, "x");
    EXPECT_TRUE(waiting());
    // Once the stumble ends the queued keys come out one per frame, in the order typed, and only
    // the 'x' counts as a mistake.
    frame();
    EXPECT_STREQ(r.typed_chars, "xb");
    frame();
    EXPECT_STREQ(r.typed_chars, "xbc");
    EXPECT_EQ(r.race_mistakes, 1);
}

TEST_F(Engine, WithoutKeysThePlayerSlowsAndDriftsToTheLeftEdge)
{
    begin("word");
    // 4.0 is the player's speed when the race begins. Each keyless frame multiplies it by 0.99:
    // 4.0, then 3.96, then 3.9204, and so on.
    float speed = 4.0f;
    for (int f = 0; f < 10; f++) {
        frame();
        speed *= 0.99f;
        EXPECT_FLOAT_EQ(r.player_runner.speed, speed);
    }
    // 400 frames are far more than the slowing runner needs to drift from x 100 to 0. It must then
    // be held at exactly 0, never below.
    for (int f = 0; f < 400; f++) {
        frame();
    }
    EXPECT_EQ(r.player_runner.x, 0.0f);
    float cx = r.contender_runner.x;
    frame();
    EXPECT_GT(r.contender_runner.x, cx) << "at the edge, the contender moves on the screen instead";
}

TEST_F(Engine, FastTypingHoldsThePlayerAt400AndSendsTheContenderOff)
{
    begin("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    // Starting at 390 puts the player near its limit. One correct key per frame for 99 frames
    // drives its speed to 7.9 and its x to 400, where both are held.
    r.player_runner.x = 390;
    r.contender_runner.x = 100;
    for (int f = 0; f < 99; f++) {
        type("a");
        frame();
    }
    EXPECT_FLOAT_EQ(r.player_runner.speed, 7.9f);
    EXPECT_EQ(r.player_runner.x, 400.0f);
    EXPECT_LE(r.contender_runner.x, 0.0f);
    int bonus = 0;
    // race_decide returns 1 for a player win, and bonus receives 1 for no mistakes plus 2 for a
    // contender at or left of x 0.
    EXPECT_EQ(race_decide(&r, &bonus), 1);
    EXPECT_EQ(bonus, 3) << "no mistake (1) and the contender left behind (2)";
}

TEST_F(Engine, TheWinnerIsWhoeverIsFurtherRightAndATieGoesToThePlayer)
{
    struct row {
        float player, contender;
        int mistakes, won, bonus;
    } rows[] = {{200, 200, 0, 1, 1}, {200, 201, 0, 0, 1}, {201, 200, 2, 1, 0}, {300, 0, 2, 1, 2}, {300, -5, 0, 1, 3}};
    for (const row &w : rows) {
        r.player_runner.x = w.player;
        r.contender_runner.x = w.contender;
        r.race_mistakes = w.mistakes;
        // bonus starts at -1 so a race_decide that never wrote it would fail the check.
        int bonus = -1;
        EXPECT_EQ(race_decide(&r, &bonus), w.won);
        EXPECT_EQ(bonus, w.bonus);
    }
}

TEST_F(Engine, WordsAndTheEndOfTheText)
{
    struct row {
        const char *text;
        int words; /* words taken, the empty last one included */
    } rows[] = {{"uno dos", 2}, {"uno\tx dos\r\n", 2}, {"  uno \n\n dos  ", 3}, {"solo", 1}};
    for (const row &w : rows) {
        SCOPED_TRACE(w.text);
        // The loop is capped at 200 frames, so a text that never reports its end fails EXPECT_TRUE
        // instead of hanging.
        begin(w.text);
        int words = 1, finished = 0;
        for (int f = 0; f < 200 && !finished; f++) {
            // Only the next wanted character is typed, and never during a pause, so every key is
            // right and race_mistakes must stay 0.
            if (r.word_pause == 0 && r.current_word[r.typed_count]) {
                type(std::string(1, r.current_word[r.typed_count]));
            }
            const char *before = r.race_text;
            finished = frame();
            // A word taken out moves race_text forward. The count starts at 1 because begin() has
            // already taken the first word.
            if (!finished && r.race_text != before) {
                words++;
            }
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(words, w.words);
        EXPECT_EQ(r.race_mistakes, 0);
    }
    begin("uno\tx");
    EXPECT_STREQ(r.current_word, "unox") << "a tab inside a word is dropped";
}

TEST_F(Engine, AWordLongerThanTheBufferIsCut)
{
    // 150 'a's followed by " fin". Only 99 of them reach current_word, and the rest of that run is
    // dropped, because the next word taken is "fin".
    std::string text(150, 'a');
    text += " fin";
    begin(text.c_str());
    EXPECT_EQ(std::string(r.current_word), std::string(99, 'a'));
    race_next_word(&r);
    EXPECT_STREQ(r.current_word, "fin");
}

TEST_F(Engine, ProgressMovesWhenAWordIsTakenOut)
{
    begin("aaaa bbbb cccc dddd");
    // The text has 19 characters. After the first word and its space are taken, 14 remain, so the
    // marker is 2 × (100 − 1400 / 19) = 2 × (100 − 73) = 54.
    EXPECT_EQ(race_progress_marker(&r), 2 * (100 - (14 * 100) / 19));
    race_next_word(&r);
    race_next_word(&r);
    race_next_word(&r);
    // Once all four words are taken, the marker reaches its end at 200.
    EXPECT_EQ(race_progress_marker(&r), 200);
    race_reset_state(&r, "aaaa bbbb");
    // A reset with new text, before any word is taken, puts the marker back at 0.
    EXPECT_EQ(race_progress_marker(&r), 0);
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
    race_state state;
    memset(&state, 0, sizeof state);
    for (const row &r : rows) {
        state.race_level = r.level;
        runner x = {};
        x.stumble_ticks = r.stumbling;
        // Each counter value is set on the runner and animated once, so a picture comes only from
        // the counter, the stumble and the race level.
        for (int c = 0; c < 9; c++) {
            x.frame_counter = c;
            race_animate_runner(&state, &x);
            EXPECT_EQ(x.frame, r.frames[c]) << "level " << r.level << " counter " << c;
        }
    }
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
    EXPECT_STREQ(race_roster[5].country[0].spanish, "Francia");
    // Every character's five running pictures are named "CORREDOR_" followed by its roster number
    // and then the pose index 0–4.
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
    /* Arrows reach every shown runner and only shown ones. */
    const struct {
        int contenders, from, step, to;
    } moves[] = {
        {0, 1, 1, 2},  {0, 4, 1, 7},  {0, 10, 1, 1},  {0, 1, -1, 10}, {0, 7, -1, 4}, {0, 1, 6, 7},
        {0, 10, 6, 4}, {0, 4, 6, 10}, {4, 0, -1, 11}, {4, 5, 6, 11},  {4, 11, 1, 0}, {0, 9, 6, 3},
    };
    for (const auto &m : moves) {
        int out[RACE_CHARACTERS];
        race_shown_characters(m.contenders, out);
        EXPECT_EQ(race_selection_switch(m.from, m.step, out), m.to)
            << "from " << m.from << " step " << m.step << " contenders " << m.contenders;
    }
    for (int v = 0; v <= 4; v++) {
        /* Right from runner 1 meets every shown runner once, then 1 again;
           up or down from a shown runner lands on a shown one. */
        int out[RACE_CHARACTERS], seen[RACE_CHARACTERS] = {0};
        race_shown_characters(v, out);
        int at = 1, count = 0;
        // Walks right from character 1 until it comes back to 1. Capping count at RACE_CHARACTERS
        // stops a cycle that never returns, and at each stop a step of 6 must also land on a shown
        // character.
        do {
            seen[at]++;
            count++;
            ASSERT_TRUE(out[race_selection_switch(at, 6, out)]) << "contenders " << v << " from " << at;
            at = race_selection_switch(at, 1, out);
        } while (at != 1 && count <= RACE_CHARACTERS);
        // Each shown character must have been visited exactly once, and no hidden one ever.
        for (int i = 0; i < RACE_CHARACTERS; i++) {
            EXPECT_EQ(seen[i], out[i]) << "contenders " << v << " runner " << i;
        }
    }
}

} // namespace

/* Leaving a race and moving the championship on store the place and the
   totals; totals near the field's largest hold there. */
TEST(RaceRecord, TotalsSaturateAndThePlaceIsPacked)
{
    user_record u;
    memset(&u, 0, sizeof u);
    // Both totals start just below the int32 maximum, so adding an hour of play and 5000 keys must
    // stop at 2147483647 instead of wrapping around.
    u.seconds_played = 2147483600;
    u.keys_typed = 2147483000;
    race_state *r = (race_state *)calloc(1, sizeof(race_state));
    r->user = &u;
    r->race_tries = 3;
    r->race_level = 4;
    r->start_level = 2;
    r->race_total_score = 4321;
    // 25 × 3600 frames stand for an hour, which takes 25 frames to a second.
    r->race_frames = 25 * 3600; /* an hour */
    r->race_keystrokes = 5000;
    race_store_progress(r);
    // The place is packed as tries in the low four bits, the race level in the next four, and the
    // difficulty from bit 8 up: tries 3, level 4, difficulty 2 give 0x243.
    EXPECT_EQ(u.race_progress, 0x243);
    EXPECT_EQ(u.race_score, 4321);
    EXPECT_EQ(u.seconds_played, 2147483647);
    EXPECT_EQ(u.keys_typed, 2147483647);
    struct {
        int32_t total;
        long long more;
        int32_t want;
    } sums[] = {{0, 5, 5}, {100, -200, 0}, {2147483647, 1, 2147483647}, {2000000000, 2000000000LL, 2147483647}};
    for (const auto &c : sums) {
        // records_add_total keeps its result between 0 and the int32 maximum: 100 − 200 gives 0,
        // and 2000000000 + 2000000000 gives 2147483647.
        EXPECT_EQ(records_add_total(c.total, c.more), c.want);
    }
    free(r);
}

/* What follows a race: the next level, another try, the end. */
TEST(RaceRecord, AfterARaceTheChampionshipMovesOn)
{
    struct {
        int tries, level, won;
        int next, want_tries, want_level;
        int32_t stored;
    } rows[] = {
        {5, 0, 1, RACE_NEXT_RACE, 5, 1, 0x115}, {2, 7, 1, RACE_NEXT_RACE, 2, 8, 0x182},
        {3, 8, 1, RACE_OVER_WON, 3, 9, 0},      {5, 3, 0, RACE_ASK_AGAIN, 4, 3, 0x134},
        {1, 3, 0, RACE_OVER_LOST, 0, 3, 0},     {0, 2, 0, RACE_OVER_LOST, 0, 2, 0},
    };
    for (const auto &w : rows) {
        user_record u;
        memset(&u, 0, sizeof u);
        race_state *r = (race_state *)calloc(1, sizeof(race_state));
        r->user = &u;
        r->race_tries = w.tries;
        r->race_level = w.level;
        r->start_level = 1;
        r->race_total_score = 999;
        // race_score must stay 999 in every row: moving the championship on never changes the
        // stored score.
        EXPECT_EQ(race_after_race(r, w.won), w.next);
        EXPECT_EQ(r->race_tries, w.want_tries);
        EXPECT_EQ(r->race_level, w.want_level);
        EXPECT_EQ(u.race_progress, w.stored);
        EXPECT_EQ(u.race_score, 999);
        // race_quit is set exactly for the two outcomes that end the championship.
        EXPECT_EQ(r->race_quit, w.next == RACE_OVER_WON || w.next == RACE_OVER_LOST);
        free(r);
    }
}

TEST(RaceText, KeepWordsCutsAfterTheLastWordKept)
{
    struct {
        const char *text;
        int words;
        const char *kept;
    } cases[] = {
        {"la sala las salas", 2, "la sala"},
        {"la sala\nlas salas\n", 3, "la sala\nlas"},
        {"  la  sala ", 1, "  la"},
        {"la sala", 5, "la sala"},
        {"la sala las", 0, "la sala las"},
        {"la sala las", -1, "la sala las"},
        {"", 3, ""},
    };
    for (const auto &c : cases) {
        // The buffer has to hold the longest case's text, since the cut is done in place.
        char text[64];
        strcpy(text, c.text);
        race_text_keep_words(text, c.words);
        EXPECT_STREQ(text, c.kept) << "'" << c.text << "' keeping " << c.words;
    }
}
