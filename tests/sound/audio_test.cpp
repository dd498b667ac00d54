/* audio_test.cpp -- the audio library on OpenAL's loopback device (audio
   time is rendered, never waited for): systems, decoding, broken data,
   channel handles, channel stealing and controls. */
#include "sound/audio.h"
#include "tests/sound/sound_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

/* The test runner picks OpenAL's null device; so does a run by hand. */
static const int null_device_chosen = setenv("ALSOFT_DRIVERS", "null", 0);


// Tests the audio library's C API with the system rendered through a loopback device, so audio
// time passes only when frames are rendered. The AudioLibrary fixture selects loopback at 44100
// Hz, creates a system with 32 channels and releases it after each test. Its helpers build sounds
// from memory images and render time in steps: sleep_ms renders frames, and ends_within alternates
// an update with 10 ms of render. memory_info fills the record that memory opens require: size
// must be sizeof the record and length the byte count of the image. The tests check the system
// lifecycle, decoding from memory and files, refusal of broken data and bad records, stale
// handles, channel stealing and range checks on settings.
static audio_sound_info memory_info(size_t length)
{
    audio_sound_info info = {};
    info.size = (int)sizeof info;
    info.length = (unsigned int)length;
    return info;
}

/* One open system for each test. */
class AudioLibrary : public ::testing::Test {
protected:
    // Created and initialised by SetUp and released by TearDown, so every TEST_F body starts with
    // an open system of 32 channels.
    audio_system *sys = nullptr;

    // The loopback rate is set before the system is created, and TearDown resets it to 0 only
    // after the release; an ASSERT failure here aborts the test before its body runs.
    void SetUp() override
    {
        audio_use_loopback(44100);
        ASSERT_EQ(audio_system_create(&sys), AUDIO_OK);
        ASSERT_EQ(audio_system_init(sys, 32), AUDIO_OK);
    }
    void TearDown() override
    {
        EXPECT_EQ(audio_system_release(sys), AUDIO_OK);
        audio_use_loopback(0);
    }
    /* Lets ms of audio go by. */
    void sleep_ms(int ms)
    {
        // Integer math gives 44100 * ms / 1000 frames of two floats each: 10 ms is 441 frames (882
        // floats), and 1 ms truncates to 44 frames.
        std::vector<float> out((size_t)44100 * ms / 1000 * 2);
        // The frame count passed is half the float count, because each frame holds a left and a
        // right float.
        ASSERT_EQ(audio_loopback_render(sys, out.data(), (int)(out.size() / 2)), AUDIO_OK);
    }

    // AUDIO_OPEN_MEMORY is always ORed onto the mode; EXPECT rather than ASSERT lets the test go
    // on, so callers check the returned pointer themselves.
    audio_sound *from_memory(const std::vector<unsigned char> &bytes, int mode = AUDIO_CREATE_SAMPLE)
    {
        audio_sound_info info = memory_info(bytes.size());
        audio_sound *s = nullptr;
        EXPECT_EQ(audio_system_create_sound(sys, bytes.data(), mode | AUDIO_OPEN_MEMORY, &info, &s), AUDIO_OK);
        return s;
    }
    // The result code is ignored: a stale handle reads 0, because the library writes 0 even when
    // it refuses the handle, while -1 means nothing was written.
    int playing(audio_channel *ch)
    {
        int p = -1;
        audio_channel_is_playing(ch, &p);
        return p;
    }
    /* Waits up to ms for a play to end; true when it did. */
    bool ends_within(audio_channel *ch, int ms)
    {
        // Each round updates before it checks, so the library sees a finished play; ms = 1000
        // allows 100 rounds, one second of rendered audio.
        for (int t = 0; t < ms; t += 10) {
            audio_system_update(sys);
            if (!playing(ch)) {
                return true;
            }
            sleep_ms(10);
        }
        return false;
    }
};

// Uses no fixture, because it must create, close and release the system itself, and only one
// system may exist at a time.
TEST(AudioSystem, LifecycleAndItsMisuse)
{
    // A null system handle is an invalid handle, but a null out-pointer for create is an invalid
    // argument.
    EXPECT_EQ(audio_system_update(nullptr), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_system_close(nullptr), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_system_release(nullptr), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_system_create(nullptr), AUDIO_ERR_INVALID_ARGUMENT);

    audio_system *sys = nullptr;
    ASSERT_EQ(audio_system_create(&sys), AUDIO_OK);
    unsigned int version = 0;
    EXPECT_EQ(audio_system_get_version(sys, &version), AUDIO_OK);
    EXPECT_GE(version, 0x00040620u);

    // Preset to a non-null address so the check below shows that a refused create clears the
    // out-pointer.
    audio_system *second = (audio_system *)&version;
    EXPECT_EQ(audio_system_create(&second), AUDIO_ERR_SYSTEM_EXISTS);
    EXPECT_EQ(second, nullptr);

    /* Nothing can be made or played before init. */
    std::vector<unsigned char> wav = wav_bytes(make_tone(4410, 1, 440, 0.5), 1);
    audio_sound_info info = memory_info(wav.size());
    // Preset to a non-null address for the same reason: a failed create_sound must write nullptr.
    audio_sound *s = (audio_sound *)&version;
    EXPECT_EQ(audio_system_create_sound(sys, wav.data(), AUDIO_OPEN_MEMORY, &info, &s), AUDIO_ERR_NOT_INITIALISED);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(audio_system_update(sys), AUDIO_ERR_NOT_INITIALISED);
    // Closing a system that was never initialised still succeeds.
    EXPECT_EQ(audio_system_close(sys), AUDIO_OK);

    // The channel count must lie in 1 to 256: 0 and 257 are refused, and the system stays
    // uninitialised for the next call.
    EXPECT_EQ(audio_system_init(sys, 0), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_system_init(sys, 257), AUDIO_ERR_INVALID_ARGUMENT);
    ASSERT_EQ(audio_system_init(sys, 32), AUDIO_OK);
    EXPECT_EQ(audio_system_init(sys, 32), AUDIO_ERR_ALREADY_INITIALISED);

    /* A sound outlives a close of the device and plays after the next init. */
    ASSERT_EQ(audio_system_create_sound(sys, wav.data(), AUDIO_OPEN_MEMORY, &info, &s), AUDIO_OK);
    audio_channel *ch = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, s, 0, &ch), AUDIO_OK);
    // Close ends every play: the channel handle is refused afterwards, yet p is still set to 0.
    EXPECT_EQ(audio_system_close(sys), AUDIO_OK);
    int p = 1;
    EXPECT_EQ(audio_channel_is_playing(ch, &p), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(p, 0);
    ASSERT_EQ(audio_system_init(sys, 32), AUDIO_OK);
    audio_channel *again = nullptr;
    EXPECT_EQ(audio_system_play_sound(sys, s, 0, &again), AUDIO_OK);
    // After a reinit, a new play must not reuse the old handle value.
    EXPECT_NE(again, ch) << "a handle from before the close must not name a new play";
    EXPECT_EQ(audio_channel_is_playing(again, &p), AUDIO_OK);
    EXPECT_EQ(p, 1);

    /* Release frees the sounds made from the system: their handles go stale. */
    EXPECT_EQ(audio_system_release(sys), AUDIO_OK);
    // Both the sound handle and the system handle are refused after release, and a fresh system
    // can then be created.
    EXPECT_EQ(audio_sound_release(s), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_system_update(sys), AUDIO_ERR_INVALID_HANDLE);
    ASSERT_EQ(audio_system_create(&sys), AUDIO_OK);
    EXPECT_EQ(audio_system_release(sys), AUDIO_OK);
}

struct format_case {
    const char *name;
    int channels;
    int rate;
    // Used both as the file extension and as the encoding handed to encoded_bytes.
    const char *kind; /* "wav" or a libsndfile encoding */
};

TEST_F(AudioLibrary, DecodesEveryFormatFromMemoryAndFromFiles)
{
    const format_case cases[] = {
        {"mono wav", 1, 44100, "wav"}, {"stereo wav at 22050", 2, 22050, "wav"}, {"ogg", 1, 44100, "ogg"},
        {"flac", 2, 44100, "flac"},   {"mp3", 2, 44100, "mp3"},
    };
    for (const format_case &c : cases) {
        SCOPED_TRACE(c.name);
        // One second at the case's own rate: 22050 frames for the 22050 Hz case.
        int frames = c.rate; /* one second */
        pcm16 pcm = make_tone(frames, c.channels, 440, 0.5, c.rate);
        std::vector<unsigned char> bytes = strcmp(c.kind, "wav") == 0 ? wav_bytes(pcm, c.channels, c.rate)
                                                                      : encoded_bytes(pcm, c.channels, c.rate, c.kind);
        /* Decoded whole before the call returns: the caller's bytes can go. */
        std::vector<unsigned char> copy = bytes;
        audio_sound *sample = from_memory(copy);
        ASSERT_NE(sample, nullptr);
        // Zeroing the caller's copy after creation proves the sample kept no reference to it.
        std::fill(copy.begin(), copy.end(), 0);
        unsigned int used = 0;
        EXPECT_EQ(audio_sound_get_memory_used(sample, &used), AUDIO_OK);
        // A decoded sample holds 16-bit PCM: frames * channels * 2 bytes, for example 22050 * 2 *
        // 2 = 88200 for the stereo 22050 Hz case.
        EXPECT_EQ(used, (unsigned)(frames * c.channels * 2));

        audio_channel *ch = nullptr;
        ASSERT_EQ(audio_system_play_sound(sys, sample, 0, &ch), AUDIO_OK);
        float hz = 0;
        EXPECT_EQ(audio_channel_get_frequency(ch, &hz), AUDIO_OK);
        // A play starts at the file's own sample rate.
        EXPECT_EQ(hz, (float)c.rate);

        std::string path = write_test_file(std::string("format.") + c.kind, bytes);
        const int kinds[] = {AUDIO_CREATE_SAMPLE, AUDIO_CREATE_COMPRESSED, AUDIO_CREATE_STREAM};
        for (int kind : kinds) {
            audio_sound *s = nullptr;
            // Opening from a path takes no info record.
            EXPECT_EQ(audio_system_create_sound(sys, path.c_str(), kind, nullptr, &s), AUDIO_OK) << kind;
            audio_channel *fc = nullptr;
            EXPECT_EQ(audio_system_play_sound(sys, s, 0, &fc), AUDIO_OK) << kind;
            EXPECT_EQ(playing(fc), 1) << kind;
            if (kind == AUDIO_CREATE_COMPRESSED) {
                EXPECT_EQ(audio_sound_get_memory_used(s, &used), AUDIO_OK);
                // A compressed sound reports exactly the file's byte size, not the decoded PCM
                // size.
                EXPECT_EQ(used, (unsigned)bytes.size()) << "keeps the encoded bytes only";
            }
            EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
            // Releasing a sound stops its plays at once, so the channel reads as not playing.
            EXPECT_EQ(playing(fc), 0) << "released sounds stop playing";
        }
        EXPECT_EQ(audio_sound_release(sample), AUDIO_OK);
    }
}

struct broken_case {
    const char *name;
    std::vector<unsigned char> bytes;
    // The error code that create_sound must return for these bytes.
    int expected;
};

TEST_F(AudioLibrary, TruncatedOrGarbageDataGivesAnErrorCode)
{
    pcm16 tone = make_tone(44100, 1, 440, 0.5);
    std::vector<unsigned char> wav = wav_bytes(tone, 1);
    std::vector<unsigned char> ogg = encoded_bytes(tone, 1, 44100, "ogg");
    std::vector<unsigned char> flac = encoded_bytes(tone, 1, 44100, "flac");
    std::vector<unsigned char> mp3 = encoded_bytes(make_tone(44100, 2, 440, 0.5), 2, 44100, "mp3");
    // A fixed seed makes the garbage the same on every run; each byte takes bits 16 to 23 of the
    // running state.
    std::vector<unsigned char> garbage(5000);
    unsigned x = 12345;
    for (unsigned char &b : garbage) {
        x = x * 1103515245u + 12345u;
        b = (unsigned char)(x >> 16);
    }
    // Six channels decode as valid WAV, but the library supports fewer channels and must refuse
    // it.
    std::vector<unsigned char> six_channels = wav_bytes(make_tone(1000, 6, 440, 0.5), 6);

    // The 30-byte cut ends inside the WAV header and the 44-byte cut just after it, so the two
    // cases tell broken data apart from an empty sound.
    const broken_case cases[] = {
        {"garbage", garbage, AUDIO_ERR_UNSUPPORTED_FORMAT},
        {"wav cut inside its header", {wav.begin(), wav.begin() + 30}, AUDIO_ERR_BROKEN_DATA},
        {"wav header with no frames", {wav.begin(), wav.begin() + 44}, AUDIO_ERR_EMPTY_SOUND},
        {"ogg cut in half", {ogg.begin(), ogg.begin() + ogg.size() / 2}, AUDIO_ERR_BROKEN_DATA},
        {"flac cut in half", {flac.begin(), flac.begin() + flac.size() / 2}, AUDIO_ERR_BROKEN_DATA},
        {"mp3 cut in half", {mp3.begin(), mp3.begin() + mp3.size() / 2}, AUDIO_ERR_BROKEN_DATA},
        {"six channels", six_channels, AUDIO_ERR_UNSUPPORTED_FORMAT},
        {"one byte", {0x52}, AUDIO_ERR_UNSUPPORTED_FORMAT},
    };
    for (const broken_case &c : cases) {
        SCOPED_TRACE(c.name);
        audio_sound_info info = memory_info(c.bytes.size());
        // Preset to a non-null address so each case proves that a failure clears the out-pointer.
        audio_sound *s = (audio_sound *)&info;
        EXPECT_EQ(audio_system_create_sound(sys, c.bytes.data(), AUDIO_CREATE_SAMPLE | AUDIO_OPEN_MEMORY, &info, &s),
                  c.expected);
        EXPECT_EQ(s, nullptr);
    }

    /* The record must be filled in as callers are told to. */
    audio_sound_info info = memory_info(wav.size());
    audio_sound *s = nullptr;
    // A zero length is refused even though the bytes are valid.
    info.length = 0;
    EXPECT_EQ(audio_system_create_sound(sys, wav.data(), AUDIO_OPEN_MEMORY, &info, &s), AUDIO_ERR_INVALID_ARGUMENT);
    info = memory_info(wav.size());
    // The size field must match sizeof exactly: 91 is refused against the 92 checked below.
    info.size = 91;
    EXPECT_EQ(audio_system_create_sound(sys, wav.data(), AUDIO_OPEN_MEMORY, &info, &s), AUDIO_ERR_INVALID_ARGUMENT);
    // A memory open always needs the record, since only it carries the length.
    EXPECT_EQ(audio_system_create_sound(sys, wav.data(), AUDIO_OPEN_MEMORY, nullptr, &s), AUDIO_ERR_INVALID_ARGUMENT);
    info = memory_info(wav.size());
    // Stream and sample together are contradictory kinds and are refused.
    EXPECT_EQ(audio_system_create_sound(sys, wav.data(), AUDIO_CREATE_STREAM | AUDIO_CREATE_SAMPLE | AUDIO_OPEN_MEMORY,
                                        &info, &s),
              AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(sizeof(audio_sound_info), 92u);

    /* None of that hurt the system. */
    audio_sound *good = from_memory(wav);
    audio_channel *ch = nullptr;
    EXPECT_EQ(audio_system_play_sound(sys, good, 0, &ch), AUDIO_OK);
    EXPECT_EQ(playing(ch), 1);
}

TEST_F(AudioLibrary, FileErrorsAreToldApart)
{
    // The file has an mp3 extension but holds only text, so the extension does not decide the
    // format.
    std::string text = write_test_file("notes.mp3", std::vector<unsigned char>(300, 'a'));
    std::string empty = write_test_file("empty.ogg", {});
    struct {
        const char *path;
        // A negative value marks a case where either unsupported-format or empty-sound is
        // accepted.
        int expected;
    } cases[] = {
        {"/nonexistent/teclitas/music.mp3", AUDIO_ERR_FILE_NOT_FOUND},
        {text.c_str(), AUDIO_ERR_UNSUPPORTED_FORMAT},
        {empty.c_str(), -1},
    };
    for (auto &c : cases) {
        // Every creation kind must report the same error for the same file.
        for (int kind : {AUDIO_CREATE_STREAM, AUDIO_CREATE_SAMPLE, AUDIO_CREATE_COMPRESSED}) {
            SCOPED_TRACE(std::string(c.path) + " kind " + std::to_string(kind));
            audio_sound *s = nullptr;
            int result = audio_system_create_sound(sys, c.path, kind, nullptr, &s);
            if (c.expected < 0) {
                EXPECT_TRUE(result == AUDIO_ERR_UNSUPPORTED_FORMAT || result == AUDIO_ERR_EMPTY_SOUND) << result;
            } else {
                EXPECT_EQ(result, c.expected);
            }
            EXPECT_EQ(s, nullptr);
        }
    }
}

TEST_F(AudioLibrary, APausedPlayWaitsAndAFinishedPlayGoesStale)
{
    audio_sound *s = from_memory(wav_bytes(make_tone(4410, 1, 440, 0.5), 1)); /* 0.1 s */
    audio_channel *ch = nullptr;
    // The third argument 1 starts the play paused.
    ASSERT_EQ(audio_system_play_sound(sys, s, 1, &ch), AUDIO_OK);
    int paused = 0;
    EXPECT_EQ(audio_channel_get_paused(ch, &paused), AUDIO_OK);
    EXPECT_EQ(paused, 1);
    /* Three times its length later a paused play is still there, unplayed. */
    sleep_ms(300);
    audio_system_update(sys);
    EXPECT_EQ(playing(ch), 1);
    ASSERT_EQ(audio_channel_set_paused(ch, 0), AUDIO_OK);
    EXPECT_EQ(audio_channel_get_paused(ch, &paused), AUDIO_OK);
    EXPECT_EQ(paused, 0);
    // Once unpaused, the play must end within one second of rendered time.
    EXPECT_TRUE(ends_within(ch, 1000));

    /* The channel it freed plays the next sound in full. */
    audio_channel *next = nullptr;
    // Likely reuses the channel the first play freed; it is held paused for 20 ms, and 30 ms after
    // resuming it must still play, so it starts at the sound's beginning.
    ASSERT_EQ(audio_system_play_sound(sys, s, 1, &next), AUDIO_OK);
    sleep_ms(20);
    audio_system_update(sys);
    ASSERT_EQ(audio_channel_set_paused(next, 0), AUDIO_OK);
    sleep_ms(30);
    audio_system_update(sys);
    EXPECT_EQ(playing(next), 1) << "a 100 ms sound is still playing after 30 ms";
    EXPECT_TRUE(ends_within(next, 1000));

    /* Once ended, the handle names nothing. */
    EXPECT_EQ(audio_channel_set_volume(ch, 0.5f), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_set_paused(ch, 1), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_stop(ch), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_set_frequency(ch, 100.0f), AUDIO_ERR_INVALID_HANDLE);
    /* A paused play that is stopped is gone at once. */
    ASSERT_EQ(audio_system_play_sound(sys, s, 1, &ch), AUDIO_OK);
    EXPECT_EQ(audio_channel_stop(ch), AUDIO_OK);
    EXPECT_EQ(playing(ch), 0);
    /* Bogus handles are refused, never followed. */
    EXPECT_EQ(playing((audio_channel *)(uintptr_t)0xdeadbeefu), 0);
    // A null channel handle is refused.
    EXPECT_EQ(audio_channel_set_volume(nullptr, 1.0f), AUDIO_ERR_INVALID_HANDLE);
}

TEST_F(AudioLibrary, AFullSystemGivesTheLeastImportantChannelToTheNewSound)
{
    audio_sound *loop = from_memory(wav_bytes(make_tone(44100, 1, 440, 0.5), 1));
    audio_sound *once = from_memory(wav_bytes(make_tone(44100 * 5, 1, 330, 0.5), 1));
    ASSERT_EQ(audio_sound_set_mode(loop, AUDIO_LOOP_NORMAL), AUDIO_OK);
    // One channel for each of the 32 the fixture initialised, so the next play must steal one.
    audio_channel *ch[32];
    for (int i = 0; i < 32; i++) {
        ASSERT_EQ(audio_system_play_sound(sys, loop, 0, &ch[i]), AUDIO_OK);
        audio_channel_set_priority(ch[i], 0);
    }
    // A higher number means less important: 200 gives way before 100 and before the 0 on the rest.
    audio_channel_set_priority(ch[7], 200);
    audio_channel_set_priority(ch[20], 100);

    audio_channel *extra = nullptr;
    // With every channel busy, the play still succeeds by taking ch[7].
    ASSERT_EQ(audio_system_play_sound(sys, loop, 0, &extra), AUDIO_OK);
    EXPECT_EQ(playing(ch[7]), 0) << "priority 200 gives way first";
    for (int i = 0; i < 32; i++) {
        if (i != 7) {
            EXPECT_EQ(playing(ch[i]), 1) << i;
        }
    }
    /* The newcomer holds the default priority, 128: it goes before 100. */
    audio_channel *next = nullptr;
    // next takes the channel of extra, which holds 128, because 128 is above 100 held by ch[20].
    ASSERT_EQ(audio_system_play_sound(sys, loop, 0, &next), AUDIO_OK);
    EXPECT_EQ(playing(extra), 0);
    EXPECT_EQ(playing(ch[20]), 1);

    /* Among equals, a sound that ends by itself goes before a loop, and an
       older play before a newer one. */
    audio_channel_set_priority(next, 0);
    audio_channel_set_priority(ch[20], 0);
    audio_channel *one_shot = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, once, 0, &one_shot), AUDIO_OK); /* takes ch[0], the oldest */
    EXPECT_EQ(playing(ch[0]), 0);
    audio_channel_set_priority(one_shot, 0);
    audio_channel *after = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, loop, 0, &after), AUDIO_OK);
    // Among equal priorities a sound that ends by itself is taken first, even though one_shot is
    // the newest play.
    EXPECT_EQ(playing(one_shot), 0) << "the one-shot sound gives way before older loops";
    EXPECT_EQ(playing(ch[1]), 1);
    audio_channel_set_priority(after, 0);
    // after is reused: this play needs all loops at 0 again, so the oldest, ch[1], is the one
    // taken.
    ASSERT_EQ(audio_system_play_sound(sys, loop, 0, &after), AUDIO_OK);
    EXPECT_EQ(playing(ch[1]), 0) << "then the oldest loop";
    EXPECT_EQ(playing(ch[2]), 1);
}

TEST_F(AudioLibrary, AStreamPlayedAgainStartsOverOnItsNewChannel)
{
    std::string path = write_test_file("stream.wav", wav_bytes(make_tone(44100, 2, 440, 0.5), 2));
    audio_sound *s = nullptr;
    // A stream is read from its file as it plays.
    ASSERT_EQ(audio_system_create_sound(sys, path.c_str(), AUDIO_CREATE_STREAM, nullptr, &s), AUDIO_OK);
    audio_channel *first = nullptr, *second = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, s, 0, &first), AUDIO_OK);
    ASSERT_EQ(audio_system_play_sound(sys, s, 0, &second), AUDIO_OK);
    // Playing the stream again takes it from the first channel, which stops.
    EXPECT_EQ(playing(first), 0);
    EXPECT_EQ(playing(second), 1);
    /* A compressed sample decodes per play: both plays go on. */
    audio_sound *c = nullptr;
    ASSERT_EQ(audio_system_create_sound(sys, path.c_str(), AUDIO_CREATE_COMPRESSED, nullptr, &c), AUDIO_OK);
    ASSERT_EQ(audio_system_play_sound(sys, c, 0, &first), AUDIO_OK);
    ASSERT_EQ(audio_system_play_sound(sys, c, 0, &second), AUDIO_OK);
    EXPECT_EQ(playing(first), 1);
    EXPECT_EQ(playing(second), 1);
}

TEST_F(AudioLibrary, SoundAndChannelSettingsAreChecked)
{
    // Loop points are in milliseconds: this one-second tone runs from 0 to 1000 ms.
    audio_sound *s = from_memory(wav_bytes(make_tone(44100, 1, 440, 0.5), 1)); /* 1000 ms */
    EXPECT_EQ(audio_sound_set_loop_points(s, 0, 1000), AUDIO_OK);
    EXPECT_EQ(audio_sound_set_loop_points(s, 250, 750), AUDIO_OK);
    // 1001 is still accepted as lying within the last millisecond, while 1500 is past the end.
    EXPECT_EQ(audio_sound_set_loop_points(s, 0, 1001), AUDIO_OK) << "within the last millisecond";
    // The start must be strictly before the end, so equal points and reversed points are both
    // refused.
    EXPECT_EQ(audio_sound_set_loop_points(s, 100, 100), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_sound_set_loop_points(s, 500, 200), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_sound_set_loop_points(s, 0, 1500), AUDIO_ERR_INVALID_ARGUMENT);
    // A count of -1 is accepted, but below that values are refused.
    EXPECT_EQ(audio_sound_set_loop_count(s, -1), AUDIO_OK);
    EXPECT_EQ(audio_sound_set_loop_count(s, 3), AUDIO_OK);
    EXPECT_EQ(audio_sound_set_loop_count(s, -2), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_sound_set_mode(s, AUDIO_LOOP_NORMAL), AUDIO_OK);
    // set_mode takes loop flags only: a creation flag is refused, and so are two loop flags at
    // once.
    EXPECT_EQ(audio_sound_set_mode(s, AUDIO_CREATE_STREAM), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_sound_set_mode(s, AUDIO_LOOP_OFF | AUDIO_LOOP_NORMAL), AUDIO_ERR_INVALID_ARGUMENT);

    audio_channel *ch = nullptr;
    // Started paused, so the settings below change a play that stays silent.
    ASSERT_EQ(audio_system_play_sound(sys, s, 1, &ch), AUDIO_OK);
    // Zero, negative, infinite and NaN rates are refused, and the frequency keeps its old value.
    const float bad_frequencies[] = {0.0f, -44100.0f, std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
    for (float f : bad_frequencies) {
        EXPECT_EQ(audio_channel_set_frequency(ch, f), AUDIO_ERR_INVALID_ARGUMENT) << f;
    }
    float hz = 0;
    audio_channel_get_frequency(ch, &hz);
    EXPECT_EQ(audio_channel_set_frequency(ch, hz * 1.2f), AUDIO_OK);
    audio_channel_get_frequency(ch, &hz);
    // 44100 * 1.2 = 52920.
    EXPECT_FLOAT_EQ(hz, 52920.0f);

    // Priorities run from 0 to 256 inclusive.
    EXPECT_EQ(audio_channel_set_priority(ch, -1), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_channel_set_priority(ch, 257), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_channel_set_priority(ch, 256), AUDIO_OK);

    struct {
        float set, expected;
    } volumes[] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
    for (auto &v : volumes) {
        float got = -1;
        EXPECT_EQ(audio_channel_set_volume(ch, v.set), AUDIO_OK);
        EXPECT_EQ(audio_channel_get_volume(ch, &got), AUDIO_OK);
        EXPECT_EQ(got, v.expected);
    }
    EXPECT_EQ(audio_channel_set_volume(ch, std::numeric_limits<float>::quiet_NaN()), AUDIO_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(audio_channel_set_pan(ch, -1.0f), AUDIO_OK);
    // Pan is clamped like volume, so 5.0 is accepted.
    EXPECT_EQ(audio_channel_set_pan(ch, 5.0f), AUDIO_OK) << "clamped to the right";

    EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
    // A second release, and every later use of the sound, reports a stale handle.
    EXPECT_EQ(audio_sound_release(s), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_sound_set_mode(s, AUDIO_LOOP_OFF), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_sound_set_loop_count(s, 1), AUDIO_ERR_INVALID_HANDLE);
    // Preset to a non-null address so the refused play proves it writes nullptr.
    audio_channel *none = (audio_channel *)&hz;
    EXPECT_EQ(audio_system_play_sound(sys, s, 0, &none), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(audio_system_play_sound(sys, nullptr, 0, &none), AUDIO_ERR_INVALID_HANDLE);
}
