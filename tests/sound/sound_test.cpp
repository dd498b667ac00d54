/* sound_test.cpp -- the sound layer on OpenAL's null device and the
   simulated clock: the error report and texts, slots and volumes, fades,
   the disabling rule (no device, no channels) and sounds from data files. */
#include "sound/sound.h"

#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/audio.h"
#include "tests/sound/sound_support.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

static float slot_volume(int slot)
{
    float v = -1.0f;
    audio_channel_get_volume(sound_slot_channel(slot), &v);
    return v;
}

static int slot_paused(int slot)
{
    int p = -1;
    audio_channel_get_paused(sound_slot_channel(slot), &p);
    return p;
}

static audio_sound *effect(double hz, int frames, int loop)
{
    std::vector<unsigned char> wav = wav_bytes(make_tone(frames, 1, hz, 0.5), 1);
    audio_sound_info info = {};
    info.size = (int)sizeof info;
    info.length = (unsigned int)wav.size();
    audio_sound *s = nullptr;
    sound_load_sample_from_memory(&s, wav.data(), &info, loop);
    return s;
}

/* Runs the dat tool with the game's password (no shell: the password may
   hold any character). */
static bool make_datafile(const std::string &out, const std::vector<std::string> &files)
{
    char password[16];
    build_data_password(password);
    std::vector<std::string> args = {TECLITAS_DAT_TOOL, "-007", password, "-n0", out, "-a", "-t", "DATA"};
    args.insert(args.end(), files.begin(), files.end());
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv;
        for (std::string &a : args) {
            argv.push_back(&a[0]);
        }
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && headless_write_sums(out.c_str()) == 0;
}

TEST(SoundErrorText, KnownRowsVerbatimOthersEndWithOneSpace)
{
    EXPECT_STREQ(sound_error_text(0), "No errors.");
    EXPECT_STREQ(sound_error_text(41), "Not enough memory or resources. ");
    EXPECT_STREQ(sound_error_text(57), "Error initializing output device. ");
    EXPECT_STREQ(sound_error_text(59),
                 "Attempted to create a software sound but no software channels were specified in System::init. ");
    for (int code : {-1, 82, 100000, INT_MIN, INT_MAX}) {
        EXPECT_STREQ(sound_error_text(code), "Unknown error.") << code;
    }
    for (int code = 1; code <= 81; code++) {
        std::string t = sound_error_text(code);
        ASSERT_GE(t.size(), 3u) << code;
        EXPECT_EQ(t.back(), ' ') << code;
        EXPECT_TRUE(ispunct((unsigned char)t[t.size() - 2])) << code << ": " << t;
        EXPECT_NE(t, "Unknown error.") << code;
    }
    /* Our own codes each say what went wrong. */
    EXPECT_STRNE(sound_error_text(AUDIO_ERR_FILE_NOT_FOUND), sound_error_text(AUDIO_ERR_BROKEN_DATA));
    EXPECT_STRNE(sound_error_text(AUDIO_ERR_INVALID_HANDLE), sound_error_text(80));
}

TEST(SoundReport, PrintsOneLineAndSwitchesOffOnlyForTheThreeCodes)
{
    struct {
        int code;
        const char *line;
        int disables;
    } cases[] = {
        {AUDIO_OK, nullptr, 0},
        {AUDIO_ERR_FILE_NOT_FOUND, "FMOD error! (6) The sound file could not be found. \n", 0},
        {70, "FMOD error! (70) An unexpected audio error occurred. \n", 0},
        {500, "FMOD error! (500) Unknown error.\n", 0},
        {41, "FMOD error! (41) Not enough memory or resources. \n", 1},
        {57, "FMOD error! (57) Error initializing output device. \n", 1},
        {59,
         "FMOD error! (59) Attempted to create a software sound but no software channels were specified in "
         "System::init. \n",
         1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.code);
        sound_disabled = 0;
        capture_stdout_begin();
        sound_check_result(c.code);
        std::string once = capture_stdout_end();
        EXPECT_EQ(once, c.line ? c.line : "");
        EXPECT_EQ(sound_disabled, c.disables ? -1 : 0);
        /* Once off, nothing more is printed. */
        capture_stdout_begin();
        sound_check_result(c.code);
        std::string twice = capture_stdout_end();
        EXPECT_EQ(twice, c.disables ? "" : once);
    }
    sound_disabled = 0;
}

TEST(SoundShutdown, IsSafeBeforeInitAndReportsTheLibrarysComplaint)
{
    headless_start();
    sound_disabled = 0;
    ASSERT_EQ(sound_system, nullptr);
    capture_stdout_begin();
    sound_shutdown();
    sound_shutdown();
    std::vector<std::string> lines = split_lines(capture_stdout_end());
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string &l : lines) {
        EXPECT_EQ(l, std::string("FMOD error! (2) ") + sound_error_text(AUDIO_ERR_INVALID_HANDLE) + "\n");
    }
    EXPECT_EQ(sound_disabled, 0);
}

/* An active layer on the null device, quiet at start and at the end. */
class SoundLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_start();
        sound_disabled = 0;
        capture_stdout_begin();
        sound_init();
        std::string out = capture_stdout_end();
        ASSERT_EQ(out, "");
        ASSERT_EQ(sound_disabled, 0);
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        capture_stdout_begin();
        sound_shutdown();
        EXPECT_EQ(capture_stdout_end(), "");
        EXPECT_EQ(sound_system, nullptr);
    }
};

TEST_F(SoundLayer, StartsWithTheVersionAndTheTwoVolumes)
{
    EXPECT_NE(sound_system, nullptr);
    EXPECT_GE(sound_version, 0x00040620u);
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.6f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.8f);
}

TEST_F(SoundLayer, PlayKindsGiveTheirVolumeAndStartUnpaused)
{
    audio_sound *s = effect(440, 44100, 1);
    ASSERT_NE(s, nullptr);
    struct {
        int kind;
        float volume;
    } cases[] = {{SOUND_KIND_EFFECT, 0.8f}, {SOUND_KIND_MUSIC, 0.6f}, {7, 1.0f}};
    for (auto &c : cases) {
        sound_play(s, SOUND_SLOT_EFFECTS, c.kind, 0.0f);
        EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_EFFECTS), c.volume) << c.kind;
        EXPECT_EQ(slot_paused(SOUND_SLOT_EFFECTS), 0);
        EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), -1);
    }
    /* Slots outside 0..3 are ignored, not written. */
    sound_play(s, 4, SOUND_KIND_EFFECT, 0.0f);
    sound_play(s, -1, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_EQ(sound_slot_channel(4), nullptr);
    EXPECT_EQ(sound_is_playing(9), 0);
    sound_release(&s);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), 0);
}

TEST_F(SoundLayer, ANewSoundTakesTheSlotAndTheOldOneGoesOn)
{
    audio_sound *a = effect(440, 44100, 1);
    audio_sound *b = effect(660, 44100, 1);
    sound_play(a, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    audio_channel *first = sound_slot_channel(SOUND_SLOT_EFFECTS);
    sound_play(b, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    audio_channel *second = sound_slot_channel(SOUND_SLOT_EFFECTS);
    ASSERT_NE(first, second);
    int playing = 0, paused = -1;
    audio_channel_is_playing(first, &playing);
    EXPECT_EQ(playing, 1);

    sound_pause(SOUND_SLOT_EFFECTS);
    EXPECT_EQ(slot_paused(SOUND_SLOT_EFFECTS), 1);
    audio_channel_get_paused(first, &paused);
    EXPECT_EQ(paused, 0) << "only the slot's newer sound pauses";
    sound_resume(SOUND_SLOT_EFFECTS);
    EXPECT_EQ(slot_paused(SOUND_SLOT_EFFECTS), 0);
    sound_toggle_pause(SOUND_SLOT_EFFECTS);
    EXPECT_EQ(slot_paused(SOUND_SLOT_EFFECTS), 1);
    sound_toggle_pause(SOUND_SLOT_EFFECTS);
    EXPECT_EQ(slot_paused(SOUND_SLOT_EFFECTS), 0);

    sound_stop(SOUND_SLOT_EFFECTS);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), 0);
    audio_channel_is_playing(first, &playing);
    EXPECT_EQ(playing, 1);
    sound_release(&a);
    sound_release(&b);
}

TEST_F(SoundLayer, NewVolumesReachMenuAndCalmMusicAtOnceAndLaterFades)
{
    audio_sound *s = effect(440, 44100, 1);
    sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    sound_play(s, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_play(s, SOUND_SLOT_CALM, SOUND_KIND_MUSIC, 0.0f);
    sound_set_volumes(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.5f);
    EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_MENU), 0.0f);
    EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_CALM), 0.0f);
    EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_MODE), 0.6f) << "slot 1 keeps its volume";
    EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_EFFECTS), 0.8f) << "slot 2 keeps its volume";
    sound_fade_in(SOUND_SLOT_MODE, 200);
    EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_MODE), 0.0f) << "a fade climbs to the music volume only";
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_EFFECTS), 0.5f);
    sound_set_volumes(0.6f, 0.8f);
    sound_release(&s);
}

/* The fade under test, watched every simulated millisecond. */
static std::vector<float> fade_trace;
static void trace_slot_volume(long)
{
    fade_trace.push_back(slot_volume(SOUND_SLOT_MENU));
}

TEST_F(SoundLayer, FadesRampOverTheirFullTimeOnTheGameClock)
{
    audio_sound *s = effect(440, 44100, 1);
    sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    struct {
        int fade_in;
        int ms;
    } cases[] = {{1, 1000}, {0, 1000}, {1, 333}, {0, 7}, {1, 1}, {0, 0}, {1, -5}};
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.fade_in ? "in " : "out ") + std::to_string(c.ms));
        audio_channel_set_volume(sound_slot_channel(SOUND_SLOT_MENU), c.fade_in ? 0.0f : 0.6f);
        fade_trace.clear();
        headless_on_tick(trace_slot_volume);
        long before = timer_simulated_now();
        if (c.fade_in) {
            sound_fade_in(SOUND_SLOT_MENU, c.ms);
        } else {
            sound_fade_out(SOUND_SLOT_MENU, c.ms);
        }
        headless_on_tick(nullptr);
        int expected_ms = c.ms > 0 ? c.ms : 0;
        EXPECT_EQ(timer_simulated_now() - before, expected_ms) << "the full time, never longer";
        EXPECT_EQ(get_game_clock(), expected_ms);
        EXPECT_FLOAT_EQ(slot_volume(SOUND_SLOT_MENU), c.fade_in ? 0.6f : 0.0f);
        ASSERT_EQ((int)fade_trace.size(), expected_ms);
        for (size_t i = 1; i < fade_trace.size(); i++) {
            if (c.fade_in) {
                ASSERT_GE(fade_trace[i], fade_trace[i - 1]) << i;
            } else {
                ASSERT_LE(fade_trace[i], fade_trace[i - 1]) << i;
            }
            /* never more than a 10 ms step behind the straight line */
            float line = 0.6f * (float)i / (float)c.ms;
            float want = c.fade_in ? line : 0.6f - line;
            ASSERT_NEAR(fade_trace[i], want, 0.6f * 10.0f / (float)c.ms + 1e-4f) << i;
        }
    }
    sound_release(&s);
}

TEST_F(SoundLayer, AMissingMusicFileIsReportedAndOtherSoundsGoOn)
{
    audio_sound *music = nullptr;
    capture_stdout_begin();
    sound_open_stream(&music, "musica/no-such-track.mp3", 1);
    std::string opened = capture_stdout_end();
    EXPECT_EQ(opened, "FMOD error! (6) The sound file could not be found. \n");
    EXPECT_EQ(music, nullptr);
    EXPECT_EQ(sound_disabled, 0);

    capture_stdout_begin();
    sound_play(music, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_set_priority(SOUND_SLOT_MODE, 0);
    sound_fade_in(SOUND_SLOT_MODE, 50);
    std::vector<std::string> lines = split_lines(capture_stdout_end());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("FMOD error! (2) ") + sound_error_text(AUDIO_ERR_INVALID_HANDLE) + "\n");
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_MODE), 0);

    capture_stdout_begin();
    audio_sound *click = effect(1000, 4410, 0);
    sound_play(click, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), -1);
    sound_release(&click);
    sound_release(&music);
    EXPECT_EQ(capture_stdout_end(), "");
}

TEST_F(SoundLayer, ABrokenEffectIsReportedOnceAndLeavesSoundOn)
{
    const unsigned char junk[] = "this is not a sound file at all, just words";
    audio_sound_info info = {};
    info.size = (int)sizeof info;
    info.length = sizeof junk;
    audio_sound *s = nullptr;
    capture_stdout_begin();
    sound_load_sample_from_memory(&s, junk, &info, 0);
    EXPECT_EQ(capture_stdout_end(), std::string("FMOD error! (8) ") + sound_error_text(8) + "\n");
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(sound_disabled, 0);
    audio_sound *good = effect(440, 4410, 0);
    EXPECT_NE(good, nullptr);
    sound_release(&good);
}

TEST_F(SoundLayer, SwitchedOffEverythingIsQuietAndDoesNothing)
{
    audio_sound *s = effect(440, 44100, 1);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_disabled = -1;
    capture_stdout_begin();
    audio_sound *made = nullptr;
    std::string path = write_test_file("quiet.wav", wav_bytes(make_tone(4410, 2, 440, 0.5), 2));
    sound_open_stream(&made, path.c_str(), 1);
    sound_load_sample(&made, path.c_str(), 0);
    sound_load_compressed(&made, path.c_str(), 0);
    EXPECT_EQ(made, nullptr);
    sound_play(made, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_pause(SOUND_SLOT_EFFECTS);
    sound_toggle_pause(SOUND_SLOT_EFFECTS);
    sound_stop(SOUND_SLOT_EFFECTS);
    sound_set_loop(s, 0, 10, 2);
    sound_release(&made);
    audio_sound *kept = s;
    sound_release(&s);
    EXPECT_EQ(s, kept) << "release does nothing while off";
    long before = timer_simulated_now();
    sound_fade_out(SOUND_SLOT_MODE, 300);
    EXPECT_EQ(timer_simulated_now() - before, 300);
    EXPECT_EQ(capture_stdout_end(), "");
    EXPECT_EQ(slot_paused(SOUND_SLOT_EFFECTS), 0);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), -1);
    sound_disabled = 0;
    sound_release(&s);
}

TEST_F(SoundLayer, SoundObjectsComeOutOfDataFilesDecoded)
{
    std::string wav = write_test_file("snd_t.wav", wav_bytes(make_tone(22050, 1, 440, 0.5), 1));
    std::string junk = write_test_file("junk.bin", std::vector<unsigned char>(400, 0x5a));
    std::string dat = test_dir() + "/sounds.dat";
    ASSERT_TRUE(make_datafile(dat, {wav, junk}));

    audio_sound *s = load_sound_object("SND_T_WAV", dat.c_str(), 0);
    ASSERT_NE(s, nullptr);
    unsigned int used = 0;
    EXPECT_EQ(audio_sound_get_memory_used(s, &used), AUDIO_OK);
    EXPECT_EQ(used, 22050u * 2);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), -1);
    sound_release(&s);

    capture_stdout_begin();
    audio_sound *bad = load_sound_object("JUNK_BIN", dat.c_str(), 0);
    EXPECT_EQ(split_lines(capture_stdout_end()).size(), 1u);
    EXPECT_EQ(bad, nullptr);

    sound_disabled = -1;
    capture_stdout_begin();
    EXPECT_EQ(load_sound_object("SND_T_WAV", dat.c_str(), 1), nullptr);
    EXPECT_EQ(capture_stdout_end(), "");
    sound_disabled = 0;
}

using SoundObjectDeathTest = ::testing::Test;

TEST_F(SoundObjectDeathTest, AMissingSoundObjectIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            headless_start();
            load_sound_object("SND_99", "datos/no-such-file.dat", 0);
        },
        ::testing::ExitedWithCode(1), "Error al cargar SND_99 desde datos/no-such-file.dat");
}

/* The disabling cases need OpenAL set up differently, which it reads once
   per process: they run in a child process of their own, which checks
   everything itself and says "child passed" when all held. */
static int child_failures = 0;
#define CHILD_CHECK(cond)                                                           \
    do {                                                                            \
        if (!(cond)) {                                                              \
            fprintf(stderr, "child check failed: %s (line %d)\n", #cond, __LINE__); \
            child_failures++;                                                       \
        }                                                                           \
    } while (0)

[[noreturn]] static void child_verdict(void)
{
    fprintf(stderr, child_failures ? "child failed\n" : "child passed\n");
    exit(child_failures ? 1 : 0);
}

/* Starts the layer in the child and returns what it printed. */
static std::string init_in_child(void)
{
    headless_start();
    sound_disabled = 0;
    capture_stdout_begin();
    sound_init();
    return capture_stdout_end();
}

static void no_device_child(void)
{
    setenv("ALSOFT_DRIVERS", "teclitas-no-such-driver", 1);
    unsetenv("ALSOFT_CONF");
    std::string out = init_in_child();
    fprintf(stderr, "init printed: %s", out.c_str());
    CHILD_CHECK(out == "FMOD error! (57) Error initializing output device. \n");
    CHILD_CHECK(sound_disabled == -1);
    CHILD_CHECK(sound_version >= 0x00040620u);

    std::string path = write_test_file("music.wav", wav_bytes(make_tone(4410, 2, 440, 0.5), 2));
    capture_stdout_begin();
    audio_sound *music = nullptr, *fx = nullptr;
    sound_open_stream(&music, path.c_str(), 1);
    fx = effect(440, 4410, 0);
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    sound_play(fx, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_set_priority(SOUND_SLOT_MENU, 0);
    sound_pause(SOUND_SLOT_MENU);
    sound_resume(SOUND_SLOT_MENU);
    sound_toggle_pause(SOUND_SLOT_MENU);
    sound_stop(SOUND_SLOT_MENU);
    sound_set_volumes(0.3f, 0.4f);
    sound_update();
    long before = timer_simulated_now();
    sound_fade_out(SOUND_SLOT_MENU, 1000);
    sound_fade_in(SOUND_SLOT_MENU, 500);
    long took = timer_simulated_now() - before;
    sound_release(&music);
    sound_release(&fx);
    sound_shutdown();
    std::string later = capture_stdout_end();
    fprintf(stderr, "later calls printed: [%s]\n", later.c_str());
    CHILD_CHECK(later.empty());
    CHILD_CHECK(music == nullptr && fx == nullptr);
    CHILD_CHECK(took == 1500);
    CHILD_CHECK(sound_is_playing(SOUND_SLOT_MENU) == 0);
    CHILD_CHECK(sound_get_music_volume() == 0.3f);
    child_verdict();
}

static void no_channels_child(void)
{
    std::string conf = test_dir() + "/sixteen.conf";
    FILE *f = fopen(conf.c_str(), "w");
    fprintf(f, "[general]\ndrivers = null\nsources = 16\n");
    fclose(f);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    std::string out = init_in_child();
    fprintf(stderr, "init printed: %s", out.c_str());
    CHILD_CHECK(out == "FMOD error! (59) Attempted to create a software sound but no software channels were "
                       "specified in System::init. \n");
    CHILD_CHECK(sound_disabled == -1);
    capture_stdout_begin();
    audio_sound *fx = effect(440, 4410, 0);
    sound_play(fx, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_shutdown();
    CHILD_CHECK(capture_stdout_end().empty());
    CHILD_CHECK(fx == nullptr);
    child_verdict();
}

using SoundDisablingDeathTest = ::testing::Test;

TEST_F(SoundDisablingDeathTest, NoOutputDeviceGivesOneReportAndSilence)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(no_device_child(), ::testing::ExitedWithCode(0), "child passed");
}

TEST_F(SoundDisablingDeathTest, TooFewChannelsGivesOneReportAndSilence)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(no_channels_child(), ::testing::ExitedWithCode(0), "child passed");
}
