/* sound_test.cpp -- the sound layer's rules on the loopback device and the
   simulated clock: the error report, kinds, slots and volumes, fades, sound
   switched off, sounds from data files; and, each in a process of its own,
   no device, too few channels, and the game heard through OpenAL's wave
   writer. */
#include "sound/sound.h"

#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "tests/sound/sound_support.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

static const std::string MISSING_FILE = "Sound error! (6) The sound file is missing or cannot be read.\n";
static const std::string NOT_A_SOUND = "Sound error! (8) The data is not a sound the game can play.\n";

static audio_sound *effect(const std::vector<unsigned char> &bytes, int loop = 0)
{
    audio_sound *s = nullptr;
    sound_load_memory(&s, bytes.data(), (long)bytes.size(), loop);
    return s;
}

static audio_sound *tone(double hz, int frames, int loop = 0)
{
    return effect(wav_bytes(make_tone(frames, 1, hz, 0.5), 1), loop);
}

/* An open layer, quiet at start and at the end. */
class SoundLayer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        headless_start();
        sound_use_loopback(44100);
        sound_disabled = 0;
        capture_stdout_begin();
        sound_init();
        ASSERT_EQ(capture_stdout_end(), "");
        ASSERT_EQ(sound_disabled, 0);
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        capture_stdout_begin();
        sound_shutdown();
        sound_shutdown();
        EXPECT_EQ(capture_stdout_end(), "");
        sound_use_loopback(0);
    }
};

TEST_F(SoundLayer, AFileOrSoundThatCannotBeMadeIsReportedOnceAndSoundGoesOn)
{
    pcm16 pcm = make_tone(44100, 1, 440, 0.5);
    std::vector<unsigned char> wav = wav_bytes(pcm, 1);
    std::vector<unsigned char> ogg = encoded_bytes(pcm, 1, 44100, "ogg");
    std::string words = write_test_file("words.mp3", std::vector<unsigned char>(300, 'a'));
    struct {
        const char *name;
        std::string path;                 /* a stream, or else */
        std::vector<unsigned char> bytes; /* an effect */
        std::string report;
    } cases[] = {
        {"missing music", "musica/no-such-track.mp3", {}, MISSING_FILE},
        {"music that is words", words, {}, NOT_A_SOUND},
        {"words", "", std::vector<unsigned char>(300, 'a'), NOT_A_SOUND},
        {"no bytes", "", {}, NOT_A_SOUND},
        {"wav cut inside its header", "", {wav.begin(), wav.begin() + 30}, NOT_A_SOUND},
        {"wav header with no frames", "", {wav.begin(), wav.begin() + 44}, NOT_A_SOUND},
        {"ogg cut in half", "", {ogg.begin(), ogg.begin() + ogg.size() / 2}, NOT_A_SOUND},
        {"six channels", "", wav_bytes(make_tone(1000, 6, 440, 0.5), 6), NOT_A_SOUND},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        audio_sound *s = nullptr;
        capture_stdout_begin();
        if (!c.path.empty()) {
            sound_open_stream(&s, c.path.c_str(), 1);
        } else {
            sound_load_memory(&s, c.bytes.data(), (long)c.bytes.size(), 0);
        }
        EXPECT_EQ(capture_stdout_end(), c.report);
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(sound_disabled, 0);
    }

    /* Playing what was never made says so once, and the slot no longer
       reaches what it held; other sounds go on. */
    audio_sound *none = nullptr, *held = tone(440, 44100, 1);
    sound_play(held, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    capture_stdout_begin();
    sound_play(none, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_fade_in(SOUND_SLOT_MODE, 50);
    sound_release(&none);
    EXPECT_EQ(capture_stdout_end(), "Sound error! (2) There is no sound to play: it could not be made.\n");
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_MODE), 0);
    audio_sound *click = tone(1000, 4410);
    sound_play(click, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), -1);
    sound_release(&click);
    EXPECT_EQ(click, nullptr);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), 0);
    sound_release(&held);
}

TEST_F(SoundLayer, KindsGiveTheirVolumeAndNewVolumesReachTheMenuAndCalmMusic)
{
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.6f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.8f);
    audio_sound *s = tone(440, 44100, 1);
    ASSERT_NE(s, nullptr);
    struct {
        int kind;
        float volume;
    } kinds[] = {{SOUND_KIND_EFFECT, 0.8f}, {SOUND_KIND_MUSIC, 0.6f}, {7, 1.0f}};
    for (auto &k : kinds) {
        audio_channel *before = sound_slot_channel(SOUND_SLOT_EFFECTS);
        sound_play(s, SOUND_SLOT_EFFECTS, k.kind, 0.0f);
        EXPECT_NE(sound_slot_channel(SOUND_SLOT_EFFECTS), before) << "each play takes the slot";
        EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_EFFECTS), k.volume) << k.kind;
    }
    /* Slots outside 0..3 are ignored, not written. */
    sound_play(s, 4, SOUND_KIND_EFFECT, 0.0f);
    sound_play(s, -1, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_EQ(sound_slot_channel(4), nullptr);
    EXPECT_EQ(sound_is_playing(9), 0);

    sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    sound_play(s, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_play(s, SOUND_SLOT_CALM, SOUND_KIND_MUSIC, 0.0f);
    sound_set_volumes(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MENU), 0.0f);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_CALM), 0.0f);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MODE), 0.6f) << "slot 1 keeps its volume";
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_EFFECTS), 0.8f) << "slot 2 keeps its volume";
    sound_fade_in(SOUND_SLOT_MODE, 200);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MODE), 0.0f) << "a fade climbs to the music volume only";
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_EFFECTS), 0.5f);
    sound_release(&s);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_MENU), 0) << "a released sound stops";
}

/* The fade under test, watched every simulated millisecond. */
static std::vector<float> fade_trace;
static void trace_slot_volume(long)
{
    fade_trace.push_back(sound_slot_volume(SOUND_SLOT_MENU));
}

TEST_F(SoundLayer, FadesRampOverTheirFullTimeOnTheGameClock)
{
    audio_sound *s = tone(440, 44100, 1);
    struct {
        int fade_in;
        int ms;
    } cases[] = {{1, 1000}, {0, 1000}, {1, 333}, {0, 7}, {1, 1}, {0, 0}, {1, -5}};
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.fade_in ? "in " : "out ") + std::to_string(c.ms));
        sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
        sound_set_volumes(0.6f, 0.8f);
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
        EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MENU), c.fade_in ? 0.6f : 0.0f);
        ASSERT_EQ((int)fade_trace.size(), expected_ms);
        for (size_t i = 1; i < fade_trace.size(); i++) {
            if (c.fade_in) {
                ASSERT_GE(fade_trace[i], fade_trace[i - 1]) << i;
            } else {
                ASSERT_LE(fade_trace[i], fade_trace[i - 1]) << i;
            }
            /* never more than a 10 ms step behind the straight line */
            float line = 0.6f * (float)i / (float)c.ms;
            ASSERT_NEAR(fade_trace[i], c.fade_in ? line : 0.6f - line, 0.6f * 10.0f / (float)c.ms + 1e-4f) << i;
        }
    }
    sound_release(&s);
}

TEST_F(SoundLayer, SwitchedOffEverythingIsQuietAndFadesStillTakeTheirTime)
{
    audio_sound *s = tone(440, 44100, 1);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    audio_channel *playing = sound_slot_channel(SOUND_SLOT_EFFECTS);
    sound_disabled = -1;
    capture_stdout_begin();
    std::string path = write_test_file("quiet.wav", wav_bytes(make_tone(4410, 2, 440, 0.5), 2));
    audio_sound *made = nullptr;
    sound_open_stream(&made, path.c_str(), 1);
    EXPECT_EQ(made, nullptr);
    sound_play(made, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_set_aside(SOUND_SLOT_EFFECTS);
    sound_pause(SOUND_SLOT_EFFECTS);
    audio_sound *kept = s;
    sound_release(&s);
    EXPECT_EQ(s, kept) << "release does nothing while off";
    long before = timer_simulated_now();
    sound_fade_out(SOUND_SLOT_MODE, 300);
    EXPECT_EQ(timer_simulated_now() - before, 300);
    EXPECT_EQ(capture_stdout_end(), "");
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_EFFECTS), playing) << "the effect went on untouched";
    sound_disabled = 0;
    sound_release(&s);
}

TEST_F(SoundLayer, SoundObjectsComeOutOfDataFilesDecoded)
{
    /* The countdown's "GO": 0.65 s, played whole, then over. */
    audio_sound *s = load_sound_object("SND_21", "datos/mp15.dat", 0);
    ASSERT_NE(s, nullptr);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    std::vector<float> out(2 * 4410);
    for (int i = 0; i < 8; i++) {
        sound_render(out.data(), 4410);
        EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), i < 6 ? -1 : 0) << i;
    }
    sound_release(&s);

    capture_stdout_begin();
    EXPECT_EQ(load_sound_object("ALIEN", "datos/mp12.dat", 0), nullptr) << "a text is no sound";
    EXPECT_EQ(capture_stdout_end(), NOT_A_SOUND);
    sound_disabled = -1;
    capture_stdout_begin();
    EXPECT_EQ(load_sound_object("SND_21", "datos/mp15.dat", 1), nullptr);
    EXPECT_EQ(capture_stdout_end(), "");
    sound_disabled = 0;
}

TEST(SoundObjectDeathTest, AMissingSoundObjectIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            headless_start();
            load_sound_object("SND_99", "datos/no-such-file.dat", 0);
        },
        ::testing::ExitedWithCode(1), "Error al cargar SND_99 desde datos/no-such-file.dat");
}

/* OpenAL reads its settings once a process: the cases that set it up
   otherwise run in a child, which checks everything itself and says
   "child passed" when all held. */
static int child_failures = 0;
#define CHILD_CHECK(cond)                                                                                              \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            fprintf(stderr, "child check failed: %s (line %d)\n", #cond, __LINE__);                                    \
            child_failures++;                                                                                          \
        }                                                                                                              \
    } while (0)

/* Starts the layer on the device the settings name; what it printed. */
static std::string init_in_child(const char *settings)
{
    std::string conf =
        write_test_file("alsoft.conf", std::vector<unsigned char>(settings, settings + strlen(settings)));
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    headless_start();
    sound_disabled = 0;
    capture_stdout_begin();
    sound_init();
    return capture_stdout_end();
}

[[noreturn]] static void child_verdict(void)
{
    fprintf(stderr, child_failures ? "child failed\n" : "child passed\n");
    exit(child_failures ? 1 : 0);
}

/* Everything the game does with sound, once it is off. */
static void play_everything(void)
{
    std::string path = write_test_file("music.wav", wav_bytes(make_tone(4410, 2, 440, 0.5), 2));
    capture_stdout_begin();
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 1);
    audio_sound *fx = tone(440, 4410);
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    sound_play(fx, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    sound_set_priority(SOUND_SLOT_MENU, 0);
    sound_set_speed(SOUND_SLOT_MENU, 1.2f);
    sound_pause(SOUND_SLOT_MENU);
    sound_resume(SOUND_SLOT_MENU);
    sound_set_aside(SOUND_SLOT_MENU);
    sound_bring_back(SOUND_SLOT_MENU);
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
}

static void no_device_child(void)
{
    std::string out = init_in_child("[general]\ndrivers = teclitas-no-such-driver\n");
    fprintf(stderr, "init printed: %s", out.c_str());
    CHILD_CHECK(out == "Sound error! (57) No sound output device could be opened.\n");
    CHILD_CHECK(sound_disabled == -1);
    play_everything();
    child_verdict();
}

static void no_channels_child(void)
{
    std::string out = init_in_child("[general]\ndrivers = null\nsources = 16\n");
    fprintf(stderr, "init printed: %s", out.c_str());
    CHILD_CHECK(out == "Sound error! (59) The sound output device has too few channels.\n");
    CHILD_CHECK(sound_disabled == -1);
    play_everything();
    child_verdict();
}

/* A stereo recording as floats, and what OpenAL's wave writer wrote. */
static recording wave_recording(const std::string &path)
{
    int channels = 0;
    pcm16 pcm = decoded_frames(read_file(path), &channels);
    recording r;
    r.rate = 44100;
    for (size_t i = 0; channels == 2 && i + 1 < pcm.size(); i += 2) {
        r.left.push_back(pcm[i] / 32768.0f);
        r.right.push_back(pcm[i + 1] / 32768.0f);
    }
    return r;
}

/* The game's own countdown beep and menu music through the real device
   path (the layer's feeder thread, in real time), written to a file. */
static void wave_writer_child(void)
{
    std::string wav = test_dir() + "/heard.wav";
    std::string settings = "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\nsample-type = int16\n"
                           "dither = false\n[wave]\nfile = " +
                           wav + "\n";
    std::string out = init_in_child(settings.c_str());
    CHILD_CHECK(out.empty() && sound_disabled == 0);
    audio_sound *beep = load_sound_object("SND_21", "datos/mp15.dat", 0);
    audio_sound *music = nullptr;
    sound_open_stream(&music, "musica/teclitas-nu'in.mp3", 1);
    CHILD_CHECK(beep && music);
    sound_play(beep, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    /* No update from here on: the layer's own thread keeps the music fed. */
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    sound_shutdown();
    recording r = wave_recording(wav);

    /* The beep, whole, at the effects volume and centred. */
    int channels = 0;
    DATAFILE *obj = load_datafile_object("datos/mp15.dat", "SND_21");
    pcm16 beep_pcm = decoded_frames({(unsigned char *)obj->dat, (unsigned char *)obj->dat + obj->size}, &channels);
    unload_datafile_object(obj);
    std::vector<float> beep_source(beep_pcm.begin(), beep_pcm.end());
    long start = first_above(r.left, 0, 0.005);
    long length = (long)beep_source.size();
    double want = rms(beep_source, 0, length) / 32768.0 * 0.8 * CENTRE_GAIN;
    fprintf(stderr, "beep from %ld: %.4f and %.4f, want %.4f\n", start, rms(r.left, start, start + length),
            rms(r.right, start, start + length), want);
    CHILD_CHECK(start >= 0 && std::fabs(rms(r.left, start, start + length) - want) < want * 0.05);
    CHILD_CHECK(std::fabs(rms(r.right, start, start + length) - want) < want * 0.05);

    /* The music, every frame of a second of it at the music volume. */
    pcm16 track = decoded_frames(read_file("musica/teclitas-nu'in.mp3"), &channels);
    long from = start + length + 4410;
    long begin = first_above(r.left, from, 0.01);
    long offset = begin < 0 ? -1 : align(r.left, begin + 2000, track, 2, 0.6);
    fprintf(stderr, "music from %ld, at track frame %ld\n", begin, offset);
    CHILD_CHECK(offset >= 0 && offset < 44100);
    CHILD_CHECK(begin + 2000 + 44100 < (long)r.left.size());
    CHILD_CHECK(offset >= 0 && worst_difference(r.left, begin + 2000, 44100, track, 2, offset, 0.6) < 3.0 / 32768);
    child_verdict();
}

TEST(SoundDeviceDeathTest, NoOutputDeviceTooFewChannelsAndTheWaveWriter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(no_device_child(), ::testing::ExitedWithCode(0), "child passed") << "no device: silence";
    EXPECT_EXIT(no_channels_child(), ::testing::ExitedWithCode(0), "child passed") << "too few channels: silence";
    EXPECT_EXIT(wave_writer_child(), ::testing::ExitedWithCode(0), "child passed") << "the game heard";
}
