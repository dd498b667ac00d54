/* replay_test.cpp -- the replay's text read back as written, damaged
   replays refused with their reason, and the input stream recording its
   frames and playing them back as they were read. */
#include "shell/input.h"
#include "shell/replay.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

/* A replay with one of everything a file can hold. */
void sample(replay *r)
{
    // replay_init comes first, so fields not set here keep their initial values. The values sit on
    // edges: a seed of 4000000000 needs the full unsigned range, and the runner is negative.
    replay_init(r);
    r->mode = REPLAY_KITCHEN;
    strcpy(r->game_version, "1.2.3");
    r->seed = 4000000000u;
    r->language = 0;
    r->difficulty = 4;
    r->level = 6;
    r->runner = -1;
    r->game_type = 3;
    r->data_hash = 0xdeadbeef;
    // The literal is split so the hex escape ends before the next letter, which is itself a hex
    // digit and would otherwise be read into the escape.
    strcpy(r->user, "Mar\xed" "a Jos\xe9 %1"); /* spaces, accents and a percent sign */
    r->frames = 120;
    // Two presses share frame 3, so the round trip shows that their order inside one frame
    // survives. The last event, at 119, is the final one of the 120 frames.
    replay_add_event(r, 0, REPLAY_HELD, INPUT_CAPS_LOCK, 0);
    replay_add_event(r, 3, REPLAY_PRESS, KEY_SEMICOLON, 0xF1);
    replay_add_event(r, 3, REPLAY_PRESS, KEY_ENTER, 13);
    replay_add_event(r, 50, REPLAY_CLOSE, 0, 0);
    replay_add_event(r, 119, REPLAY_QUIT, 0, 0);
    replay_add_check(r, 25, 0x01234567u);
    replay_add_check(r, 50, 0xfedcba98u);
    r->result = {1, 1, 4100, 2, 37, 915};
}

// replay_format returns text that the caller frees. A null result becomes an empty string, which
// the parser refuses as REPLAY_EMPTY.
std::string text_of(const replay *r)
{
    char *t = replay_format(r);
    std::string s = t ? t : "";
    free(t);
    return s;
}

int parse(const std::string &text, replay *out, int *line = nullptr)
{
    int l = 0;
    // The size is passed explicitly, so a text holding a NUL byte reaches the parser whole. The
    // line number goes through a local, so callers may leave line null.
    int code = replay_parse(text.data(), text.size(), out, &l);
    if (line) {
        *line = l;
    }
    return code;
}

TEST(ReplayText, ReadsBackWhatWasWritten)
{
    replay a, b;
    sample(&a);
    replay_init(&b);
    std::string text = text_of(&a);
    ASSERT_EQ(parse(text, &b), REPLAY_OK) << text;
    EXPECT_EQ(b.mode, a.mode);
    EXPECT_STREQ(b.game_version, "1.2.3");
    EXPECT_EQ(b.seed, a.seed);
    EXPECT_EQ(b.language, 0);
    EXPECT_EQ(b.difficulty, 4);
    EXPECT_EQ(b.level, 6);
    EXPECT_EQ(b.runner, -1);
    EXPECT_EQ(b.game_type, 3);
    EXPECT_EQ(b.data_hash, 0xdeadbeefu);
    EXPECT_STREQ(b.user, a.user);
    EXPECT_EQ(b.frames, 120);
    ASSERT_EQ(b.event_count, a.event_count);
    for (int i = 0; i < a.event_count; i++) {
        EXPECT_EQ(b.events[i].frame, a.events[i].frame) << i;
        EXPECT_EQ(b.events[i].kind, a.events[i].kind) << i;
        EXPECT_EQ(b.events[i].a, a.events[i].a) << i;
        EXPECT_EQ(b.events[i].b, a.events[i].b) << i;
    }
    ASSERT_EQ(b.check_count, 2);
    EXPECT_EQ(b.checks[1].hash, 0xfedcba98u);
    EXPECT_EQ(memcmp(&b.result, &a.result, sizeof a.result), 0);
    // Formatting the parsed copy must give the same text byte for byte, so each replay has exactly
    // one spelling.
    EXPECT_EQ(text_of(&b), text) << "written again, the same text";
    // The expected text shows each space as %20, the percent sign as %25 and the accented bytes as
    // upper-case hex escapes. It must start right after "user ", so the name is one word.
    EXPECT_EQ(text.find("Mar%EDa%20Jos%E9%20%251"), text.find("user ") + 5) << "the name is one word";
    replay_free(&a);
    replay_free(&b);
}

TEST(ReplayText, DamagedTextsAreRefusedWithTheirReason)
{
    replay good;
    sample(&good);
    const std::string text = text_of(&good);
    replay_free(&good);
    // This is the frame-3 press line, with 241 being 0xF1 in decimal. It is built from
    // KEY_SEMICOLON so the cases can target it without knowing that scan code's number.
    const std::string semicolon = "p 3 " + std::to_string(KEY_SEMICOLON) + " 241";
    auto replace = [&](const std::string &from, const std::string &to) {
        std::string t = text;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct {
        std::string text;
        int code;
        const char *why;
    } cases[] = {
        {"", REPLAY_EMPTY, "empty"},
        {"hola\n", REPLAY_NOT_REPLAY, "not a replay"},
        {"teclitas-replays 1\n", REPLAY_NOT_REPLAY, "a longer first word"},
        {replace("teclitas-replay 1", "teclitas-replay 2"), REPLAY_VERSION, "a newer format"},
        {text.substr(0, text.size() / 2), REPLAY_CUT, "cut in the middle of a line"},
        {text.substr(0, text.rfind("end")), REPLAY_CUT, "cut before its last line"},
        {text + "p 3 30 97\n", REPLAY_BAD_LINE, "a line after the end"},
        {replace("p 3 ", "p 130 "), REPLAY_BAD_LINE, "a frame past the recorded ones"},
        {replace("h 0 128", "h 9 128"), REPLAY_BAD_LINE, "frames going back in time"},
        {replace(semicolon, "p 3 300 241"), REPLAY_BAD_LINE, "a scan code out of range"},
        {replace(semicolon, "p 3 30 -1"), REPLAY_BAD_LINE, "a negative character"},
        {replace(semicolon, "p 3 30x 241"), REPLAY_BAD_LINE, "not a number"},
        {replace("seed ", "seed -"), REPLAY_BAD_LINE, "a negative seed"},
        {replace("difficulty 4", "difficulty 9"), REPLAY_BAD_LINE, "no such difficulty"},
        {replace("mode kitchen", "mode chess"), REPLAY_BAD_LINE, "no such mode"},
        {replace("user Mar", "user Mar%0"), REPLAY_BAD_LINE, "a broken escape in the name"},
        {replace("c 25 01234567", "c 25 0123456789"), REPLAY_BAD_LINE, "a hash too long"},
        {replace(" score=915", ""), REPLAY_BAD_LINE, "a result without its score"},
        {replace("x 50", std::string("x 5\0", 4)), REPLAY_BAD_LINE, "a NUL byte"},
        {replace("frames 120", "frames 1000000"), REPLAY_BAD_LINE, "more frames than a replay holds"},
    };
    for (const auto &c : cases) {
        replay r;
        replay_init(&r);
        // Each case parses into a fresh replay. A refused replay must hold no events, so
        // replay_free is all a caller does after a refusal.
        EXPECT_EQ(parse(c.text, &r), c.code) << c.why;
        EXPECT_EQ(r.events, nullptr) << c.why << ": a refused replay holds nothing";
        replay_free(&r);
    }
    /* Every error has words of its own in both languages. */
    for (int code = REPLAY_EMPTY; code <= REPLAY_TOO_LONG; code++) {
        // The loop covers the codes from REPLAY_EMPTY through REPLAY_TOO_LONG. Each text must hold
        // " / " between its two languages' wordings.
        EXPECT_NE(strstr(replay_error_text(code), " / "), nullptr) << code;
    }
}

/* ---- The input stream, recorded and played back ---- */

class InputStream : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        headless_start();
    }
    // Recording and playback are stopped whether or not the test started them. Left, set directly
    // in Allegro's key array, is released for the next test.
    void TearDown() override
    {
        input_record_stop();
        input_play_stop();
        key[KEY_LEFT] = 0;
    }
};

TEST_F(InputStream, AFrameHoldsThePressesInOrderAndTheHeldKeys)
{
    headless_press(KEY_A, 'a');
    headless_press(KEY_SEMICOLON, 0xF1);
    key[KEY_LEFT] = 1;
    EXPECT_TRUE(input_pending());
    frame_input in;
    input_read(&in);
    ASSERT_EQ(in.count, 2);
    EXPECT_EQ(in.presses[0].ascii, 'a');
    EXPECT_EQ(in.presses[1].scancode, KEY_SEMICOLON);
    EXPECT_EQ(in.presses[1].ascii, 0xF1);
    EXPECT_EQ(in.held & INPUT_HELD_LEFT, INPUT_HELD_LEFT);
    EXPECT_FALSE(input_pending());
    // A zero scan code or a zero character in the query is not compared, so a press can be found
    // by either one.
    EXPECT_TRUE(input_has_press(&in, KEY_A, 0));
    EXPECT_TRUE(input_has_press(&in, 0, 0xF1));
    EXPECT_FALSE(input_has_press(&in, KEY_N, 'n'));
    input_read(&in);
    EXPECT_EQ(in.count, 0) << "a press is read once";
}

TEST_F(InputStream, APlaybackGivesTheRecordedFramesAtTheirNumbers)
{
    replay rec;
    replay_init(&rec);
    rec.mode = REPLAY_RACE;
    rec.difficulty = 1;
    input_record_start(&rec);
    frame_input in;
    std::string typed;
    // Presses come at frames 3, 10, 17, 24, 31 and 38, two each, and Left is held on frames 10 to
    // 19. At frame 3 the presses are 'd' (3 % 26 is 3) and 'b', so the string becomes "...db." and
    // the check value is 6.
    for (int f = 0; f < 40; f++) {
        if (f % 7 == 3) {
            headless_press(KEY_A + f % 26, 'a' + f % 26);
            headless_press(KEY_B, 'b');
        }
        key[KEY_LEFT] = f >= 10 && f < 20;
        if (f == 15) {
            input_discard(); /* a read whose keys nobody wants still counts */
            continue;
        }
        input_read(&in);
        for (int i = 0; i < in.count; i++) {
            typed += (char)in.presses[i].ascii;
        }
        typed += (in.held & INPUT_HELD_LEFT) ? "<" : ".";
        // The check value is the length of everything read so far, so a frame played back
        // differently changes every later check.
        input_checkpoint((unsigned)typed.size());
    }
    input_record_stop();
    key[KEY_LEFT] = 0;
    EXPECT_EQ(rec.frames, 40);

    /* Through the text and back, then played: the same frames. */
    char *text = replay_format(&rec);
    replay back;
    replay_init(&back);
    int line = 0;
    ASSERT_EQ(replay_parse(text, strlen(text), &back, &line), REPLAY_OK) << "line " << line << ":\n" << text;
    free(text);
    // This press stays in the keyboard queue through the playback and is read only after playback
    // stops.
    headless_press(KEY_Z, 'z'); /* the keyboard is not read during a playback */
    input_play_start(&back);
    std::string played;
    // The playback loop repeats the discard at frame 15, so each read lines up with its recorded
    // frame number.
    for (int f = 0; f < 40; f++) {
        if (f == 15) {
            input_discard();
            continue;
        }
        input_read(&in);
        for (int i = 0; i < in.count; i++) {
            played += (char)in.presses[i].ascii;
        }
        played += (in.held & INPUT_HELD_LEFT) ? "<" : ".";
        input_checkpoint((unsigned)played.size());
    }
    EXPECT_EQ(played, typed);
    EXPECT_EQ(input_first_difference(), -1);
    input_read(&in);
    EXPECT_EQ(in.count, 0) << "past its end, a playback gives empty frames";
    input_play_stop();

    /* A game that goes another way is told at its first check. */
    input_play_start(&back);
    // No check value now matches the recorded sizes. input_first_difference gives the frame of the
    // earliest disagreeing check, not a count of mismatches.
    for (int f = 0; f < 40; f++) {
        input_read(&in);
        input_checkpoint(f < 12 ? (unsigned)-1 : 0u);
    }
    EXPECT_EQ(input_first_difference(), 1) << "the first check is at the second read";
    input_play_stop();
    frame_input leftover;
    input_read(&leftover);
    EXPECT_EQ(leftover.count, 1) << "the keyboard's own keys wait for the game again";
    replay_free(&rec);
    replay_free(&back);
}

} // namespace
