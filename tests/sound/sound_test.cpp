/* sound_test.cpp -- the sound layer's rules on the loopback device and the
   simulated clock: error reports, kinds, slots and volumes, fades, sounds
   from data files; and, each in a process of its own, no device, too few
   channels, and the game heard through OpenAL's wave writer. */
#include "screens/resources.h"
#include "shell/shared.h"
#include "tests/sound/sound_support.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <chrono>
#include <cmath>
#include <thread>

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

static const std::string NOT_A_SOUND = "Sound error! (8) The data is not a sound the game can play.\n";

static audio_sound *tone(double hz, int frames, int loop = 0)
{
    return memory_sound(encode(make_tone(frames, 1, hz, 0.5), 1, "wav"), loop);
}

using SoundLayer = SoundLoopback;

TEST_F(SoundLayer, AFileOrSoundThatCannotBeMadeIsReportedOnceAndSoundGoesOn)
{
    bytes wav = encode(make_tone(44100, 1, 440, 0.5), 1, "wav");
    bytes ogg = encode(make_tone(44100, 1, 440, 0.5), 1, "ogg");
    const struct {
        const char *name;
        std::string path; /* a stream, or else */
        bytes image;      /* an effect */
        std::string report;
    } cases[] = {
        {"missing music",
         "musica/no-such-track.mp3",
         {},
         "Sound error! (6) The sound file is missing or cannot be read.\n"},
        {"music that is words", write_file("words.mp3", bytes(300, 'a')), {}, NOT_A_SOUND},
        {"words", "", bytes(300, 'a'), NOT_A_SOUND},
        {"no bytes", "", {}, NOT_A_SOUND},
        {"wav cut inside its header", "", {wav.begin(), wav.begin() + 30}, NOT_A_SOUND},
        {"wav header with no frames", "", {wav.begin(), wav.begin() + 44}, NOT_A_SOUND},
        {"ogg cut in half", "", {ogg.begin(), ogg.begin() + ogg.size() / 2}, NOT_A_SOUND},
        {"six channels", "", encode(make_tone(1000, 6, 440, 0.5), 6, "wav"), NOT_A_SOUND},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        audio_sound *s = nullptr;
        CaptureStdout();
        if (!c.path.empty()) {
            sound_open_stream(&s, c.path.c_str(), 1);
        } else {
            s = memory_sound(c.image);
        }
        EXPECT_EQ(GetCapturedStdout(), c.report);
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(sound_disabled, 0);
    }

    /* Playing what was never made says so once, and the slot no longer
       reaches what it held; other sounds go on. */
    audio_sound *none = nullptr, *held = tone(440, 44100, 1);
    sound_play(held, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    CaptureStdout();
    sound_play(none, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_fade_in(SOUND_SLOT_MODE, 50);
    sound_release(&none);
    EXPECT_EQ(GetCapturedStdout(), "Sound error! (2) There is no sound to play: it could not be made.\n");
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_MODE), nullptr);
    audio_sound *click = tone(1000, 4410);
    sound_play(click, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_NE(sound_slot_channel(SOUND_SLOT_EFFECTS), nullptr);
    sound_release(&click);
    EXPECT_EQ(click, nullptr);
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_EFFECTS), nullptr);
    sound_release(&held);
}

TEST_F(SoundLayer, KindsGiveTheirVolumeAndNewVolumesReachTheMenuAndCalmMusic)
{
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.6f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.8f);
    audio_sound *s = tone(440, 44100, 1);
    ASSERT_NE(s, nullptr);
    const struct {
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
    EXPECT_EQ(sound_slot_channel(9), nullptr);

    for (int slot = 0; slot < 4; slot++) {
        sound_play(s, slot, slot == SOUND_SLOT_EFFECTS ? SOUND_KIND_EFFECT : SOUND_KIND_MUSIC, 0.0f);
    }
    sound_set_volumes(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.5f);
    const float now[4] = {0.0f, 0.6f, 0.8f, 0.0f}; /* slots 1 and 2 keep theirs */
    for (int slot = 0; slot < 4; slot++) {
        EXPECT_FLOAT_EQ(sound_slot_volume(slot), now[slot]) << "slot " << slot;
    }
    sound_fade_in(SOUND_SLOT_MODE, 200);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MODE), 0.0f) << "a fade climbs to the music volume only";
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_EFFECTS), 0.5f);
    sound_release(&s);
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_MENU), nullptr) << "a released sound stops";
}

TEST_F(SoundLayer, FadesRampOverTheirFullTimeOnTheGameClock)
{
    static std::vector<float> trace; /* the volume at every simulated ms */
    audio_sound *s = tone(440, 44100, 1);
    const struct {
        int fade_in, ms;
    } cases[] = {{1, 1000}, {0, 1000}, {1, 333}, {0, 7}, {1, 1}, {0, 0}, {1, -5}};
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.fade_in ? "in " : "out ") + std::to_string(c.ms));
        sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
        sound_set_volumes(0.6f, 0.8f);
        trace.clear();
        headless_on_tick([](long) { trace.push_back(sound_slot_volume(SOUND_SLOT_MENU)); });
        long before = timer_simulated_now();
        (c.fade_in ? sound_fade_in : sound_fade_out)(SOUND_SLOT_MENU, c.ms);
        headless_on_tick(nullptr);
        int expected_ms = c.ms > 0 ? c.ms : 0;
        EXPECT_EQ(timer_simulated_now() - before, expected_ms) << "the full time, never longer";
        EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MENU), c.fade_in ? 0.6f : 0.0f);
        ASSERT_EQ((int)trace.size(), expected_ms);
        for (size_t i = 1; i < trace.size(); i++) {
            ASSERT_TRUE(c.fade_in ? trace[i] >= trace[i - 1] : trace[i] <= trace[i - 1]) << i;
            /* never more than a 10 ms step behind the straight line */
            float line = 0.6f * (float)i / (float)c.ms;
            ASSERT_NEAR(trace[i], c.fade_in ? line : 0.6f - line, 0.6f * 10.0f / (float)c.ms + 1e-4f) << i;
        }
    }
    sound_release(&s);
}

TEST_F(SoundLayer, SoundObjectsComeOutOfDataFilesDecoded)
{
    /* The countdown's "GO": 0.65 s, played whole, then over. */
    audio_sound *s = load_sound_object("SND_21", "datos/mp15.dat", 0);
    ASSERT_NE(s, nullptr);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    for (int i = 0; i < 8; i++) {
        render_ms(100);
        EXPECT_EQ(sound_slot_channel(SOUND_SLOT_EFFECTS) != nullptr, i < 6) << i;
    }
    sound_release(&s);
    CaptureStdout();
    EXPECT_EQ(load_sound_object("ALIEN", "datos/mp12.dat", 0), nullptr) << "a text is no sound";
    EXPECT_EQ(GetCapturedStdout(), NOT_A_SOUND);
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
static std::string init_in_child(const std::string &settings)
{
    setenv("ALSOFT_CONF", write_file("alsoft.conf", bytes(settings.begin(), settings.end())).c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    headless_start();
    sound_disabled = 0;
    CaptureStdout();
    sound_init();
    return GetCapturedStdout();
}

[[noreturn]] static void child_verdict(void)
{
    fprintf(stderr, child_failures ? "child failed\n" : "child passed\n");
    exit(child_failures ? 1 : 0);
}

/* With no device or too few channels: one report, then sound is off and
   everything the game does is silent; fades still take their time. */
static void silent_child(const char *settings, const char *report)
{
    std::string out = init_in_child(settings);
    fprintf(stderr, "init printed: %s", out.c_str());
    CHILD_CHECK(out == report);
    CHILD_CHECK(sound_disabled == -1);
    std::string path = write_file("music.wav", encode(make_tone(4410, 2, 440, 0.5), 2, "wav"));
    CaptureStdout();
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
    std::string later = GetCapturedStdout();
    fprintf(stderr, "later calls printed: [%s]\n", later.c_str());
    CHILD_CHECK(later.empty());
    CHILD_CHECK(music == nullptr && fx == nullptr);
    CHILD_CHECK(took == 1500);
    CHILD_CHECK(sound_slot_channel(SOUND_SLOT_MENU) == nullptr);
    CHILD_CHECK(sound_get_music_volume() == 0.3f);
    child_verdict();
}

/* The game's own countdown beep and menu music through the real device
   path (the layer's feeder thread, in real time), written to a file. */
static void wave_writer_child(void)
{
    std::string wav = temp_path("heard.wav");
    std::string out = init_in_child("[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                                    "sample-type = int16\ndither = false\n[wave]\nfile = " +
                                    wav + "\n");
    CHILD_CHECK(out.empty() && sound_disabled == 0);
    const char *track_path = "musica/teclitas-nu'in.mp3";
    audio_sound *beep = load_sound_object("SND_21", "datos/mp15.dat", 0);
    audio_sound *music = nullptr;
    sound_open_stream(&music, track_path, 1);
    CHILD_CHECK(beep && music);
    sound_play(beep, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    /* No update from here on: the layer's own thread keeps the music fed. */
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    sound_shutdown();
    int channels = 0;
    pcm16 heard = decode_file(wav, &channels);
    std::vector<float> left, right;
    for (size_t i = 0; channels == 2 && i + 1 < heard.size(); i += 2) {
        left.push_back(heard[i] / 32768.0f);
        right.push_back(heard[i + 1] / 32768.0f);
    }

    /* The beep, whole, at the effects volume and centred. */
    DATAFILE *obj = load_datafile_object("datos/mp15.dat", "SND_21");
    pcm16 beep_pcm = decode_bytes({(unsigned char *)obj->dat, (unsigned char *)obj->dat + obj->size}, &channels);
    unload_datafile_object(obj);
    std::vector<float> beep_source(beep_pcm.begin(), beep_pcm.end());
    long start = first_above(left, 0, 0.005);
    long length = (long)beep_source.size();
    double want = rms(beep_source, 0, length) / 32768.0 * 0.8 * CENTRE_GAIN;
    fprintf(stderr, "beep from %ld: %.4f and %.4f, want %.4f\n", start, rms(left, start, start + length),
            rms(right, start, start + length), want);
    CHILD_CHECK(start >= 0 && std::fabs(rms(left, start, start + length) - want) < want * 0.05);
    CHILD_CHECK(std::fabs(rms(right, start, start + length) - want) < want * 0.05);

    /* The music, every frame of a second of it at the music volume. */
    pcm16 track = decode_file(track_path, &channels);
    long begin = first_above(left, start + length + 4410, 0.01);
    long offset = begin < 0 ? -1 : align(left, begin + 2000, track, 2, 0.6);
    fprintf(stderr, "music from %ld, at track frame %ld\n", begin, offset);
    CHILD_CHECK(offset >= 0 && offset < 44100);
    CHILD_CHECK(worst_difference(left, begin + 2000, 44100, track, 2, offset, 0.6) < 3.0 / 32768);
    remove(wav.c_str());
    child_verdict();
}

TEST(SoundDeviceDeathTest, NoOutputDeviceTooFewChannelsAndTheWaveWriter)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(silent_child("[general]\ndrivers = teclitas-no-such-driver\n",
                             "Sound error! (57) No sound output device could be opened.\n"),
                ::testing::ExitedWithCode(0), "child passed");
    EXPECT_EXIT(silent_child("[general]\ndrivers = null\nsources = 16\n",
                             "Sound error! (59) The sound output device has too few channels.\n"),
                ::testing::ExitedWithCode(0), "child passed");
    EXPECT_EXIT(wave_writer_child(), ::testing::ExitedWithCode(0), "child passed") << "the game heard";
}
