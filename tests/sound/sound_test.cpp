/* sound_test.cpp -- the sound layer on OpenAL's loopback device, which
   renders audio as the test asks (a busy machine hears the same), and on
   the simulated clock: errors, slots, volumes and fades, and what
   is really heard, measured. Each in a process of its own: no device, too
   few channels, and the game heard through OpenAL's wave writer. */
#include "screens/resources.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <unistd.h>

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;
typedef std::vector<short> pcm16; /* interleaved frames */
typedef std::vector<unsigned char> bytes;
typedef std::vector<float> wave; /* one channel, -1..1 */

static const int RATE = 44100;
static const std::string NOT_A_SOUND = "Sound error! (8) The data is not a sound the game can play.\n";

static long ms_frames(double ms)
{
    return (long)(ms * RATE / 1000.0);
}

/* A sine on every channel; or detuned sines, where a gap or a repeat shows. */
static pcm16 make_tone(int frames, int channels, double hz, double amplitude)
{
    pcm16 out;
    for (int i = 0; i < frames * channels; i++) {
        out.push_back((short)lrint(32767.0 * amplitude * std::sin(2 * M_PI * hz * (i / channels) / RATE)));
    }
    return out;
}
static pcm16 make_texture(int frames)
{
    pcm16 out;
    for (int i = 0; i < frames * 2; i++) {
        double t = (double)(i / 2) / RATE, v = 0.2 * std::sin(2 * M_PI * (331.0 + 7 * (i % 2)) * t);
        out.push_back((short)lrint(
            32767.0 * (v + 0.15 * std::sin(2 * M_PI * 1234.5 * t + i % 2) + 0.1 * std::sin(2 * M_PI * 87.3 * t))));
    }
    return out;
}

/* A file of this process in the temporary folder, removed at exit. */
static std::string write_file(const std::string &name, const bytes &data)
{
    static std::vector<std::string> paths;
    if (paths.empty()) {
        atexit([] {
            for (auto &p : paths) {
                remove(p.c_str());
            }
        });
    }
    std::string path = ::testing::TempDir() + "teclitas_sound_" + std::to_string(getpid()) + "_" + name;
    paths.push_back(path);
    std::ofstream(path, std::ios::binary).write((const char *)data.data(), (std::streamsize)data.size());
    return path;
}

/* A sound file image at 44.1 kHz: "wav", "ogg", "flac" or "mp3". */
static bytes encode(const pcm16 &pcm, int channels, const std::string &kind)
{
    SF_INFO info = {};
    info.samplerate = RATE;
    info.channels = channels;
    info.format = kind == "wav"    ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                  : kind == "ogg"  ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                  : kind == "flac" ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                                   : SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    std::string path = write_file("encoded." + kind, {});
    SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_writef_short(f, pcm.data(), (sf_count_t)(pcm.size() / channels));
    sf_close(f);
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/* Every frame libsndfile decodes, as the reference; channel c of it. */
static pcm16 decode(const std::string &path, int *channels)
{
    SF_INFO info = {};
    SNDFILE *f = sf_open(path.c_str(), SFM_READ, &info);
    pcm16 out;
    short buf[4096];
    for (sf_count_t n; f && (n = sf_read_short(f, buf, 4096 - 4096 % info.channels)) > 0;) {
        out.insert(out.end(), buf, buf + n);
    }
    *channels = f ? info.channels : 0;
    if (f) {
        sf_close(f);
    }
    return out;
}
static wave channel(const pcm16 &pcm, int channels, int c)
{
    wave out;
    for (size_t i = c; channels > 0 && i < pcm.size(); i += channels) {
        out.push_back(pcm[i] / 32768.0f);
    }
    return out;
}

/* Measures over frames [from, to) of x. */
static double rms(const wave &x, long from, long to)
{
    double sum = 0.0;
    for (long i = std::max(from, 0L); i < std::min(to, (long)x.size()); i++) {
        sum += (double)x[i] * x[i];
    }
    return to > from ? std::sqrt(sum / (double)(to - from)) : 0.0;
}
static double max_step(const wave &x, long from, long to) /* a click */
{
    double worst = 0.0;
    for (long i = std::max(from, 1L); i < std::min(to, (long)x.size()); i++) {
        worst = std::max(worst, (double)std::fabs(x[i] - x[i - 1]));
    }
    return worst;
}
static double tone_level(const wave &x, long from, long to, double hz) /* Goertzel */
{
    double re = 0.0, im = 0.0;
    for (long i = from; i < to && i < (long)x.size(); i++) {
        re += x[i] * std::cos(2 * M_PI * hz * (double)(i - from) / RATE);
        im += x[i] * std::sin(2 * M_PI * hz * (double)(i - from) / RATE);
    }
    return 2.0 * std::hypot(re, im) / (double)(to - from);
}
/* The first frame from from on, or the last one, louder than threshold. */
static long first_above(const wave &x, long from, double threshold)
{
    for (long i = std::max(from, 0L); i < (long)x.size(); i++) {
        if (std::fabs(x[i]) > threshold) {
            return i;
        }
    }
    return -1;
}
static long last_above(const wave &x, double threshold)
{
    long i = (long)x.size() - 1;
    while (i >= 0 && std::fabs(x[i]) <= threshold) {
        i--;
    }
    return i;
}

/* The largest difference over frames frames between y from at and the
   looped source's channel 0 from offset, times gain; 1 when y is short. */
static double worst_difference(const wave &y, long at, long frames, const pcm16 &x, int channels, long offset,
                               double gain)
{
    long length = (long)(x.size() / channels);
    double worst = at >= 0 && at + frames <= (long)y.size() ? 0.0 : 1.0;
    for (long k = 0; k < frames && worst < 1.0; k++) {
        worst = std::max(worst, std::fabs(y[at + k] - gain * x[(size_t)((offset + k) % length) * channels] / 32768.0));
    }
    return worst;
}
/* Where in the source y from at lines up; -1 when nowhere. */
static long align(const wave &y, long at, const pcm16 &x, int channels, double gain)
{
    for (long offset = 0; offset < (long)(x.size() / channels); offset++) {
        if (worst_difference(y, at, 64, x, channels, offset, gain) < 3.0 / 32768.0) {
            return offset;
        }
    }
    return -1;
}

/* What a mono sound of amplitude a reaches each speaker at, played centred
   as an effect (OpenAL Soft's centre gain, measured); and a tone's own
   steepest step, which a click passes. */
static const double CENTRE_GAIN = 0.596;
static double effect_level(double a)
{
    return a * 0.8 * CENTRE_GAIN;
}
static double steepest(double amplitude, double hz)
{
    return effect_level(amplitude) * 2 * M_PI * hz / RATE * 1.2;
}

static audio_sound *effect(const bytes &image)
{
    audio_sound *s = nullptr;
    sound_load_memory(&s, image.data(), (long)image.size());
    return s;
}
static audio_sound *tone(double hz, int frames, double amplitude = 0.5)
{
    return effect(encode(make_tone(frames, 1, hz, amplitude), 1, "wav"));
}
static audio_sound *music(const bytes &image, const std::string &kind = "wav")
{
    audio_sound *s = nullptr;
    sound_open_stream(&s, write_file("music." + kind, image).c_str());
    return s;
}
/* A second of a stereo tone at 440 Hz, looping. */
static audio_sound *tune(void)
{
    static const bytes image = encode(make_tone(RATE, 2, 440, 0.5), 2, "wav");
    return music(image);
}

class Sound : public ::testing::Test
{
  protected:
    wave left, right; /* everything rendered */
    void SetUp() override
    {
        headless_start();
        sound_use_loopback(RATE);
        sound_disabled = 0;
        CaptureStdout();
        sound_init();
        ASSERT_EQ(GetCapturedStdout(), "");
        ASSERT_EQ(sound_disabled, 0) << "the loopback device did not open";
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        CaptureStdout();
        sound_shutdown();
        sound_shutdown();
        EXPECT_EQ(GetCapturedStdout(), "");
        sound_use_loopback(0);
    }
    void render_ms(int ms)
    {
        std::vector<float> block((size_t)ms_frames(ms) * 2);
        sound_render(block.data(), (int)(block.size() / 2));
        for (size_t i = 0; i < block.size(); i += 2) {
            left.push_back(block[i]);
            right.push_back(block[i + 1]);
        }
    }
    /* The game's loop: an update every 10 ms, for ms of audio. */
    void run_for(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            sound_update();
            render_ms(10);
        }
    }
    /* A blocking fade, each of its simulated milliseconds rendered. */
    void fade_heard(int fade_in, int ms)
    {
        static Sound *self;
        static long rendered;
        self = this;
        rendered = timer_simulated_now();
        headless_on_tick([](long now) {
            for (; rendered < now; rendered++) {
                self->render_ms(1);
            }
        });
        (fade_in ? sound_fade_in : sound_fade_out)(SOUND_SLOT_MENU, ms);
        headless_on_tick(nullptr);
    }
};

TEST_F(Sound, AFileOrSoundThatCannotBeMadeIsReportedOnceAndSoundGoesOn)
{
    bytes wav = encode(make_tone(RATE, 1, 440, 0.5), 1, "wav"), ogg = encode(make_tone(RATE, 1, 440, 0.5), 1, "ogg");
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
            sound_open_stream(&s, c.path.c_str());
        } else {
            s = effect(c.image);
        }
        EXPECT_EQ(GetCapturedStdout(), c.report);
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(sound_disabled, 0);
    }

    /* Playing what was never made says so once, and the slot no longer
       reaches what it held; other sounds go on. */
    audio_sound *none = nullptr, *held = tune();
    sound_play(held, SOUND_SLOT_MODE);
    CaptureStdout();
    sound_play(none, SOUND_SLOT_MODE);
    sound_fade_in(SOUND_SLOT_MODE, 50);
    sound_release(&none);
    EXPECT_EQ(GetCapturedStdout(), "Sound error! (2) There is no sound to play: it could not be made.\n");
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_MODE), nullptr);
    audio_sound *click = tone(1000, 4410);
    sound_play(click, SOUND_SLOT_EFFECTS);
    EXPECT_NE(sound_slot_channel(SOUND_SLOT_EFFECTS), nullptr);
    sound_release(&click);
    EXPECT_EQ(click, nullptr);
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_EFFECTS), nullptr);
    sound_release(&held);
}

TEST_F(Sound, MusicAndEffectsGetTheirVolumesAndNewVolumesReachTheMenuAndCalmMusic)
{
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.6f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.8f);
    audio_sound *s = tone(440, RATE);
    audio_sound *tunes[4] = {tune(), tune(), nullptr, tune()};
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 2; i++) {
        audio_channel *before = sound_slot_channel(SOUND_SLOT_EFFECTS);
        sound_play(s, SOUND_SLOT_EFFECTS);
        EXPECT_NE(sound_slot_channel(SOUND_SLOT_EFFECTS), before) << "each play takes the slot";
        EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_EFFECTS), 0.8f);
    }
    /* Slots outside 0..3 are ignored, not written. */
    sound_play(s, 4);
    sound_play(s, -1);
    EXPECT_EQ(sound_slot_channel(4), nullptr);
    EXPECT_EQ(sound_slot_channel(9), nullptr);

    for (int slot = 0; slot < 4; slot++) {
        sound_play(slot == SOUND_SLOT_EFFECTS ? s : tunes[slot], slot);
    }
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MODE), 0.6f) << "music";
    sound_set_volumes(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(sound_get_music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound_get_effects_volume(), 0.5f);
    const float now[4] = {0.0f, 0.6f, 0.8f, 0.0f}; /* slots 1 and 2 keep theirs */
    for (int slot = 0; slot < 4; slot++) {
        EXPECT_FLOAT_EQ(sound_slot_volume(slot), now[slot]) << "slot " << slot;
    }
    sound_fade_in(SOUND_SLOT_MODE, 200);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_MODE), 0.0f) << "a fade climbs to the music volume only";
    sound_play(s, SOUND_SLOT_EFFECTS);
    EXPECT_FLOAT_EQ(sound_slot_volume(SOUND_SLOT_EFFECTS), 0.5f);
    sound_release(&tunes[SOUND_SLOT_MENU]);
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_MENU), nullptr) << "a released sound stops";
    sound_release(&s);
    for (audio_sound *&t : tunes) {
        sound_release(&t);
    }
}

TEST_F(Sound, FadesRampOverTheirFullTimeOnTheGameClock)
{
    static std::vector<float> trace; /* the volume at every simulated ms */
    audio_sound *s = tune();
    const struct {
        int fade_in, ms;
    } cases[] = {{1, 1000}, {0, 1000}, {1, 333}, {0, 7}, {1, 1}, {0, 0}, {1, -5}};
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.fade_in ? "in " : "out ") + std::to_string(c.ms));
        sound_play(s, SOUND_SLOT_MENU);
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

TEST_F(Sound, FadesAreHeardFromSilenceToTheMusicVolumeAndBack)
{
    audio_sound *s = tune();
    ASSERT_NE(s, nullptr);
    sound_play(s, SOUND_SLOT_MENU);
    fade_heard(1, 600);
    run_for(300);
    fade_heard(0, 400);
    run_for(200);
    sound_release(&s);

    /* Stereo music goes straight to the speakers at the music volume. */
    const wave &x = left;
    double full = 0.5 * 0.6 / std::sqrt(2.0);
    long w = ms_frames(20);
    auto first_window = [&](long from, bool louder, double level) {
        for (long i = from; i + w < (long)x.size(); i += w / 4) {
            if ((rms(x, i, i + w) > level) == louder) {
                return i;
            }
        }
        return -1L;
    };
    long fade_in_end = first_window(0, true, full * 0.98) + w / 2;
    long silent_at = first_window(fade_in_end, false, full * 0.005);
    ASSERT_GT(fade_in_end, 0);
    ASSERT_GT(silent_at, fade_in_end);
    EXPECT_NEAR(rms(x, fade_in_end, fade_in_end + ms_frames(200)), full, full * 0.02) << "up to the music volume";
    /* Each fade is placed by its own end. */
    long fade_in_start = fade_in_end - ms_frames(600 * 0.98), fade_out_start = silent_at - ms_frames(400);
    for (double part : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(part);
        long in_at = fade_in_start + (long)(part * ms_frames(600));
        long out_at = fade_out_start + (long)(part * ms_frames(400));
        EXPECT_NEAR(rms(x, in_at - w / 2, in_at + w / 2) / full, part, 0.08) << "rising in a straight line";
        EXPECT_NEAR(rms(x, out_at - w / 2, out_at + w / 2) / full, 1.0 - part, 0.08) << "falling in a straight line";
    }
    EXPECT_NEAR(rms(x, fade_out_start - ms_frames(250), fade_out_start - ms_frames(50)), full, full * 0.02);
    EXPECT_LT(rms(x, silent_at + w, (long)x.size()), 1e-4);
}

TEST_F(Sound, EffectsOfEveryFormatPlayOnceWholeCentredAtTheEffectsVolume)
{
    for (const char *kind : {"wav", "ogg", "flac", "mp3"}) {
        SCOPED_TRACE(kind);
        bytes image = encode(make_tone(RATE / 2, 1, 440, 0.5), 1, kind);
        audio_sound *s = effect(image);
        ASSERT_NE(s, nullptr);
        std::fill(image.begin(), image.end(), 0); /* decoded already: the bytes may go */
        long from = (long)left.size();
        sound_play(s, SOUND_SLOT_EFFECTS);
        run_for(700);
        sound_release(&s);
        long start = first_above(left, from, 0.01), end = last_above(left, 0.01);
        ASSERT_GE(start, 0);
        EXPECT_NEAR(end - start, RATE / 2, ms_frames(3)) << "plays its half second, no more, no less";
        long a = start + ms_frames(50), b = end - ms_frames(50);
        EXPECT_NEAR(tone_level(left, a, b, 440), effect_level(0.5), 0.05 * effect_level(0.5)) << "effects volume";
        EXPECT_NEAR(rms(right, a, b), rms(left, a, b), rms(left, a, b) * 0.02) << "centred";
        EXPECT_LT(rms(left, end + ms_frames(5), (long)left.size()), 1e-4);
    }
}

TEST_F(Sound, PausingAndReleasingGoSilentWithoutAClick)
{
    /* At 375 ms, when it goes quiet, the 510 Hz tone is at a crest, where a
       cut would click. */
    for (const char *how : {"pause", "release"}) {
        SCOPED_TRACE(how);
        run_for(100);
        left.clear();
        audio_sound *s = tone(510, RATE);
        sound_play(s, SOUND_SLOT_CALM);
        run_for(375);
        if (how[0] == 'p') {
            sound_pause(SOUND_SLOT_CALM);
            run_for(400);
            sound_resume(SOUND_SLOT_CALM);
        } else {
            sound_release(&s);
            EXPECT_EQ(sound_slot_channel(SOUND_SLOT_CALM), nullptr);
        }
        run_for(900);
        sound_release(&s);

        long start = first_above(left, 0, 0.01), quiet = start; /* where 5 ms of silence begin */
        ASSERT_GE(start, 0);
        while (quiet + ms_frames(5) < (long)left.size() && rms(left, quiet, quiet + ms_frames(5)) >= 1e-4) {
            quiet += ms_frames(1);
        }
        /* It goes quiet once its gain is down, about 30 ms on. */
        EXPECT_NEAR(quiet - start, ms_frames(375 + 15), ms_frames(20));
        EXPECT_LT(max_step(left, quiet - ms_frames(60), quiet + ms_frames(5)), steepest(0.5, 510));
        long back = first_above(left, quiet, 0.01), end = last_above(left, 0.01);
        if (how[0] == 'r') {
            EXPECT_EQ(back, -1) << "a released sound is over";
            continue;
        }
        EXPECT_NEAR(back - quiet, ms_frames(400), ms_frames(80)) << "silent while paused";
        long played = (quiet - start) + (end - back);
        EXPECT_GE(played, RATE - ms_frames(40)) << "the whole second is heard: nothing skipped but the fade";
        EXPECT_LE(played, RATE + ms_frames(5)) << "nothing heard twice";
        EXPECT_LT(max_step(left, back - ms_frames(5), back + ms_frames(60)), steepest(0.5, 510));
    }
}

TEST_F(Sound, TheRaceSpeedPlaysTheMusic1Point2TimesHigher)
{
    audio_sound *s = tune();
    sound_play(s, SOUND_SLOT_MODE);
    run_for(400);
    sound_set_speed(SOUND_SLOT_MODE, 1.2f);
    run_for(400);
    sound_release(&s);
    /* Stereo music at 0.5 reaches each speaker at 0.3. */
    const struct {
        long from;
        double hz, level;
    } parts[] = {{100, 440, 0.3}, {100, 528, 0}, {500, 440, 0}, {500, 528, 0.3}};
    for (auto &p : parts) {
        EXPECT_NEAR(tone_level(left, ms_frames(p.from), ms_frames(p.from + 250), p.hz), p.level, 0.01)
            << p.hz << " Hz from " << p.from << " ms";
    }
}

TEST_F(Sound, ALoopingStreamHasNoGapAtItsLoopPoint)
{
    /* 20000 frames: the loop wraps inside the buffers queued at the start
       and again in a refill. */
    for (const char *kind : {"wav", "ogg", "mp3"}) {
        SCOPED_TRACE(kind);
        run_for(100);
        left.clear();
        /* Lossy formats are compared with what libsndfile decodes; that
           must be the same length, or the loop would carry padding. */
        bytes image = encode(make_texture(20000), 2, kind);
        int channels = 0;
        pcm16 reference = decode(write_file("reference", image), &channels);
        ASSERT_EQ(reference.size(), 40000u) << "the file decodes to its frames exactly";
        audio_sound *s = music(image, kind);
        sound_play(s, SOUND_SLOT_MENU);
        run_for(1100);
        sound_release(&s);
        long from = first_above(left, 0, 0.02) + ms_frames(30);
        long offset = align(left, from, reference, 2, 0.6);
        ASSERT_GE(offset, 0) << "the recording is the stream at the music volume";
        EXPECT_LT(worst_difference(left, from, 40000, reference, 2, offset, 0.6), 3.0 / 32768.0)
            << "every frame in order, twice across the loop point";
    }
}

TEST_F(Sound, AStreamThatRanDryInAStallGoesOnWhereItWas)
{
    /* Short enough that the refill after the stall runs across the loop. */
    pcm16 texture = make_texture(RATE * 3 / 2);
    audio_sound *s = music(encode(texture, 2, "wav"));
    sound_play(s, SOUND_SLOT_MENU);
    run_for(200);
    render_ms(1000); /* no update: the stream starves */
    run_for(1500);
    EXPECT_NE(sound_slot_channel(SOUND_SLOT_MENU), nullptr) << "still playing";
    sound_release(&s);
    long start = first_above(left, 0, 0.02), gap = start;
    ASSERT_GE(start, 0);
    while (gap + 64 < (long)left.size() && rms(left, gap, gap + 64) >= 1e-5) {
        gap++;
    }
    ASSERT_LT(gap + 64, (long)left.size()) << "the stall starved the stream";
    long back = first_above(left, gap, 0.02);
    ASSERT_GT(back, gap) << "update started it again";
    long offset = align(left, back + 200, texture, 2, 0.6);
    ASSERT_GE(offset, 0);
    EXPECT_NEAR(offset - 200, gap - start, 64) << "no frames lost or repeated over the stall";
    EXPECT_LT(worst_difference(left, back + 200, RATE, texture, 2, offset, 0.6), 3.0 / 32768.0)
        << "every frame in order, on across the loop point";
}

TEST_F(Sound, ASoundOnASlotGoesOnWhenANewSoundTakesTheSlot)
{
    audio_sound *a = tone(440, RATE, 0.4), *b = tone(660, RATE, 0.4);
    sound_play(a, SOUND_SLOT_EFFECTS);
    run_for(300);
    sound_play(b, SOUND_SLOT_EFFECTS);
    run_for(300);
    sound_pause(SOUND_SLOT_EFFECTS);
    run_for(300);
    sound_release(&a);
    sound_release(&b);
    long a_start = first_above(left, 0, 0.01);
    ASSERT_GE(a_start, 0);
    double level = effect_level(0.4);
    const struct {
        int at_ms;
        double a, b;
        const char *what;
    } moments[] = {{100, level, 0, "the first alone"},
                   {450, level, level, "both: a new play leaves the first alone"},
                   {750, level, 0, "pausing the slot pauses the second only"}};
    for (auto &m : moments) {
        long at = a_start + ms_frames(m.at_ms), w = ms_frames(100);
        EXPECT_NEAR(tone_level(left, at, at + w, 440), m.a, level * (m.a > 0 ? 0.1 : 0.05)) << m.what;
        EXPECT_NEAR(tone_level(left, at, at + w, 660), m.b, level * (m.b > 0 ? 0.1 : 0.05)) << m.what;
    }
}

TEST_F(Sound, WithEveryChannelBusyANewEffectTakesTheOldestEffectNotTheMusic)
{
    audio_sound *music = tune(), *fx = tone(660, RATE, 0.01);
    sound_play(music, SOUND_SLOT_MENU);
    run_for(100);
    std::vector<audio_channel *> taken;
    for (int i = 0; i < 40; i++) {
        sound_play(fx, SOUND_SLOT_EFFECTS);
        taken.push_back(sound_slot_channel(SOUND_SLOT_EFFECTS));
    }
    /* 32 channels: the music and 31 effects, then the oldest effects again. */
    for (int i = 31; i < 40; i++) {
        EXPECT_EQ(taken[i], taken[i - 31]) << "play " << i;
    }
    long from = (long)left.size();
    run_for(300);
    EXPECT_NE(sound_slot_channel(SOUND_SLOT_MENU), nullptr);
    EXPECT_NEAR(tone_level(left, from + ms_frames(50), from + ms_frames(250), 440), 0.3, 0.01) << "the music goes on";
    sound_release(&fx);
    sound_release(&music);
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
    audio_sound *tune = nullptr, *fx = tone(440, 4410);
    sound_open_stream(&tune, path.c_str());
    sound_play(tune, SOUND_SLOT_MENU);
    sound_play(fx, SOUND_SLOT_EFFECTS);
    sound_set_speed(SOUND_SLOT_MENU, 1.2f);
    sound_pause(SOUND_SLOT_MENU);
    sound_resume(SOUND_SLOT_MENU);
    sound_set_volumes(0.3f, 0.4f);
    sound_update();
    long before = timer_simulated_now();
    sound_fade_out(SOUND_SLOT_MENU, 1000);
    sound_fade_in(SOUND_SLOT_MENU, 500);
    long took = timer_simulated_now() - before;
    sound_release(&tune);
    sound_release(&fx);
    sound_shutdown();
    std::string later = GetCapturedStdout();
    fprintf(stderr, "later calls printed: [%s]\n", later.c_str());
    CHILD_CHECK(later.empty());
    CHILD_CHECK(tune == nullptr && fx == nullptr);
    CHILD_CHECK(took == 1500);
    CHILD_CHECK(sound_slot_channel(SOUND_SLOT_MENU) == nullptr);
    CHILD_CHECK(sound_get_music_volume() == 0.3f);
    child_verdict();
}

/* The game's own countdown beep and menu music through the real device
   path (in real time, fed by the game's waits), written to a file. */
static void wave_writer_child(void)
{
    std::string heard_path = write_file("heard.wav", {}), track_path = "musica/teclitas-nu'in.mp3";
    std::string out = init_in_child("[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                                    "sample-type = int16\ndither = false\n[wave]\nfile = " +
                                    heard_path + "\n");
    CHILD_CHECK(out.empty() && sound_disabled == 0);
    audio_sound *beep = load_sound_object("SND_21", "datos/mp15.dat"), *tune = nullptr;
    sound_open_stream(&tune, track_path.c_str());
    CHILD_CHECK(beep && tune);
    timer_use_simulated_clock(0);
    sound_play(beep, SOUND_SLOT_EFFECTS);
    timer_rest(900);
    sound_play(tune, SOUND_SLOT_MENU);
    /* Longer than the music queued at the start: the wait feeds it. */
    timer_rest(2500);
    sound_shutdown();
    int channels = 0;
    pcm16 heard = decode(heard_path, &channels);
    wave left = channel(heard, channels, 0), right = channel(heard, channels, 1);
    CHILD_CHECK(channels == 2);

    /* The beep, whole, at the effects volume and centred. */
    DATAFILE *obj = load_datafile_object("datos/mp15.dat", "SND_21");
    const unsigned char *data = (const unsigned char *)obj->dat;
    pcm16 beep_pcm = decode(write_file("beep", bytes(data, data + obj->size)), &channels);
    wave beep_source = channel(beep_pcm, channels, 0);
    unload_datafile_object(obj);
    long start = first_above(left, 0, 0.005), length = (long)beep_source.size();
    double want = rms(beep_source, 0, length) * 0.8 * CENTRE_GAIN;
    fprintf(stderr, "beep from %ld: %.4f and %.4f, want %.4f\n", start, rms(left, start, start + length),
            rms(right, start, start + length), want);
    CHILD_CHECK(start >= 0 && std::fabs(rms(left, start, start + length) - want) < want * 0.05);
    CHILD_CHECK(std::fabs(rms(right, start, start + length) - want) < want * 0.05);

    /* The music, every frame of two seconds of it at the music volume:
       more than was queued when it started. */
    pcm16 track = decode(track_path, &channels);
    long begin = first_above(left, start + length + 4410, 0.01);
    long offset = begin < 0 ? -1 : align(left, begin + 2000, track, 2, 0.6);
    fprintf(stderr, "music from %ld, at track frame %ld\n", begin, offset);
    CHILD_CHECK(offset >= 0 && offset < RATE);
    CHILD_CHECK(worst_difference(left, begin + 2000, 2 * RATE, track, 2, offset, 0.6) < 3.0 / 32768);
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
