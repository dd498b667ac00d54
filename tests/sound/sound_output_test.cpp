/* sound_output_test.cpp -- what the sound layer really plays, rendered by
   OpenAL's loopback device as the test asks for it, and measured: levels,
   pan, pitch, pauses without clicks, fades, seamless loops and slots.
   Audio time is rendered, not waited for: a busy machine hears the same. */
#include "sound/sound.h"

#include "shell/shared.h"
#include "sound/audio.h"
#include "tests/sound/sound_support.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

static const int RATE = 44100;
/* A mono sound placed in the centre reaches each speaker at this gain
   (OpenAL Soft's stereo panning, measured). */
static const double CENTRE_GAIN = 0.596;

static long ms_frames(double ms)
{
    return (long)(ms * RATE / 1000.0);
}

/* Everything rendered since the layer started. */
static recording heard;

/* Renders ms milliseconds of output onto the recording. */
static void render_ms(int ms)
{
    std::vector<float> block((size_t)ms_frames(ms) * 2);
    ASSERT_EQ(audio_loopback_render(sound_system, block.data(), (int)(block.size() / 2)), AUDIO_OK);
    for (size_t i = 0; i < block.size(); i += 2) {
        heard.left.push_back(block[i]);
        heard.right.push_back(block[i + 1]);
    }
}

/* During a blocking fade on the simulated clock, each simulated
   millisecond renders its share of audio, so the fade is heard at its
   length. */
static long pace_sim_start;
static long pace_rendered_ms;
static void pace_tick(long now)
{
    while (pace_rendered_ms < now - pace_sim_start) {
        render_ms(1);
        pace_rendered_ms++;
    }
}

static audio_sound *memory_sound(const pcm16 &pcm, int channels, int loop)
{
    std::vector<unsigned char> wav = wav_bytes(pcm, channels);
    audio_sound_info info = {};
    info.size = (int)sizeof info;
    info.length = (unsigned int)wav.size();
    audio_sound *s = nullptr;
    sound_load_sample_from_memory(&s, wav.data(), &info, loop);
    return s;
}


/* Last frame above threshold, or -1. */
static long last_above(const std::vector<float> &x, double threshold)
{
    for (long i = (long)x.size() - 1; i >= 0; i--) {
        if (std::fabs(x[i]) > threshold) {
            return i;
        }
    }
    return -1;
}

class SoundOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_start();
        audio_use_loopback(RATE);
        heard = recording();
        heard.rate = RATE;
        sound_disabled = 0;
        sound_init();
        ASSERT_EQ(sound_disabled, 0) << "the loopback device did not open";
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        if (sound_system) {
            sound_shutdown();
        }
        audio_use_loopback(0);
    }
    /* The game's loop: an update every 10 ms, for ms of audio. */
    void run_for(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            sound_update();
            render_ms(10);
        }
    }
    /* Audio without any update: a stalled game. */
    void stall_for(int ms) { render_ms(ms); }
    void render_with_the_clock(void)
    {
        pace_sim_start = timer_simulated_now();
        pace_rendered_ms = 0;
        headless_on_tick(pace_tick);
    }
    /* Everything heard, once the layer has closed. */
    recording finish(void)
    {
        headless_on_tick(nullptr);
        sound_shutdown();
        EXPECT_GT(heard.left.size(), 0u);
        return heard;
    }
};

TEST_F(SoundOutput, AnEffectOnSlot2SoundsCentredForItsWholeLength)
{
    audio_sound *s = memory_sound(make_tone(RATE / 2, 1, 440, 0.5), 1, 0);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(700);
    sound_release(&s);
    recording r = finish();

    long start = first_above(r.left, 0, 0.01);
    long end = last_above(r.left, 0.01);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(end - start, RATE / 2, ms_frames(2)) << "plays its half second, no more, no less";
    double expected = 0.5 * 0.8 * CENTRE_GAIN / std::sqrt(2.0);
    double left = rms(r.left, start + ms_frames(50), end - ms_frames(50));
    double right = rms(r.right, start + ms_frames(50), end - ms_frames(50));
    EXPECT_NEAR(left, expected, expected * 0.05) << "at the effects volume";
    EXPECT_NEAR(right, left, left * 0.02) << "centred";
    EXPECT_NEAR(zero_crossing_hz(r.left, start, end, RATE), 440.0, 1.0);
    EXPECT_LT(rms(r.left, end + ms_frames(5), (long)r.left.size()), 1e-4);
}

TEST_F(SoundOutput, PauseSilencesAndResumeGoesOnWhereItStopped)
{
    /* Four 250 ms steps: 300, 500, 700, 900 Hz. */
    audio_sound *s = memory_sound(make_steps({300, 500, 700, 900}, RATE / 4, 0.5), 1, 0);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(375);
    sound_pause(SOUND_SLOT_EFFECTS);
    run_for(400);
    sound_resume(SOUND_SLOT_EFFECTS);
    run_for(900);
    sound_release(&s);
    recording r = finish();

    const std::vector<float> &x = r.left;
    long start = first_above(x, 0, 0.01);
    ASSERT_GE(start, 0);
    /* The pause: the first 5 ms of silence after the start. */
    long paused_at = -1;
    for (long i = start; i + ms_frames(5) < (long)x.size(); i += ms_frames(1)) {
        if (rms(x, i, i + ms_frames(5)) < 1e-4) {
            paused_at = i;
            break;
        }
    }
    ASSERT_GT(paused_at, start);
    long resumed_at = first_above(x, paused_at, 0.01);
    long end = last_above(x, 0.01);
    ASSERT_GT(resumed_at, paused_at);
    EXPECT_NEAR(resumed_at - paused_at, ms_frames(400), ms_frames(80)) << "silent while paused";
    /* The source pauses once its gain has reached zero, which OpenAL
       applies at its next mixing period: up to about 30 ms go by unheard. */
    long heard = (paused_at - start) + (end - resumed_at);
    EXPECT_GE(heard, RATE - ms_frames(40))
        << "the whole second is heard: nothing skipped but the fade";
    EXPECT_LE(heard, RATE + ms_frames(5)) << "nothing heard twice";
    /* The same step of the sound on both sides of the pause. */
    double before = zero_crossing_hz(x, paused_at - ms_frames(80), paused_at - ms_frames(35), RATE);
    double after = zero_crossing_hz(x, resumed_at + ms_frames(35), resumed_at + ms_frames(80), RATE);
    EXPECT_NEAR(before, 500.0, 10.0);
    EXPECT_NEAR(after, 500.0, 10.0);
    /* No click: no step bigger than the loudest tone's own steepest one. */
    double amplitude = 0.5 * 0.8 * CENTRE_GAIN;
    double steepest = amplitude * 2 * M_PI * 900 / RATE;
    EXPECT_LT(max_step(x, paused_at - ms_frames(60), paused_at + ms_frames(5)), steepest * 1.2);
    EXPECT_LT(max_step(x, resumed_at - ms_frames(5), resumed_at + ms_frames(60)), steepest * 1.2);
}

TEST_F(SoundOutput, StopFadesOutWithoutAClick)
{
    audio_sound *s = memory_sound(make_tone(RATE * 2, 1, 900, 0.5), 1, 0);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_stop(SOUND_SLOT_EFFECTS);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), 0);
    run_for(200);
    sound_release(&s);
    recording r = finish();

    long start = first_above(r.left, 0, 0.01);
    long end = last_above(r.left, 0.001);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(end - start, ms_frames(320), ms_frames(60)) << "stopped, after a short fade";
    double amplitude = 0.5 * 0.8 * CENTRE_GAIN;
    EXPECT_LT(max_step(r.left, end - ms_frames(60), end + ms_frames(60)), amplitude * 2 * M_PI * 900 / RATE * 1.2);
}

TEST_F(SoundOutput, FadesRampFromSilenceToTheMusicVolumeAndBack)
{
    std::string path = write_test_file("fade.wav", wav_bytes(make_tone(RATE, 2, 440, 0.5), 2));
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 1);
    ASSERT_NE(music, nullptr);
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    render_with_the_clock();
    sound_fade_in(SOUND_SLOT_MENU, 600);
    headless_on_tick(nullptr);
    run_for(300);
    render_with_the_clock();
    sound_fade_out(SOUND_SLOT_MENU, 400);
    headless_on_tick(nullptr);
    run_for(200);
    sound_release(&music);
    recording r = finish();

    const std::vector<float> &x = r.left;
    /* Stereo music goes straight to the speakers at the music volume. */
    double full = 0.5 * 0.6 / std::sqrt(2.0);
    long w = ms_frames(20);
    long loudest = 0;
    for (long i = 0; i + w < (long)x.size(); i += w) {
        if (rms(x, i, i + w) > rms(x, loudest, loudest + w)) {
            loudest = i;
        }
    }
    EXPECT_NEAR(rms(x, loudest, loudest + w), full, full * 0.02) << "the fade-in ends at the music volume";
    /* The hold between the fades, then the fade-out down to silence. */
    long silent_at = -1;
    for (long i = loudest; i + w < (long)x.size(); i += w / 4) {
        if (rms(x, i, i + w) < full * 0.005) {
            silent_at = i;
            break;
        }
    }
    ASSERT_GT(silent_at, loudest);
    /* Each fade is placed by its own end, so that the hold between them
       may run long on a busy machine. */
    long fade_out_start = silent_at - ms_frames(400);
    long fade_in_end = -1;
    for (long i = 0; i + w < (long)x.size(); i += w / 4) {
        if (rms(x, i, i + w) > full * 0.98) {
            fade_in_end = i + w / 2;
            break;
        }
    }
    ASSERT_GT(fade_in_end, 0);
    long fade_in_start = fade_in_end - ms_frames(600 * 0.98);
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

TEST_F(SoundOutput, PanLeftAndRightLandOnOneSide)
{
    audio_sound *s = memory_sound(make_tone(RATE / 4, 1, 440, 0.5), 1, 0);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, -1.0f);
    run_for(400);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 1.0f);
    run_for(400);
    sound_release(&s);
    recording r = finish();

    long loud_left = first_above(r.left, 0, 0.01);
    long loud_right = first_above(r.right, 0, 0.01);
    ASSERT_GE(loud_left, 0);
    ASSERT_GT(loud_right, loud_left);
    long n = ms_frames(200);
    EXPECT_GT(rms(r.left, loud_left, loud_left + n), 0.1);
    EXPECT_LT(rms(r.right, loud_left, loud_left + n), rms(r.left, loud_left, loud_left + n) * 0.01);
    EXPECT_GT(rms(r.right, loud_right, loud_right + n), 0.1);
    EXPECT_LT(rms(r.left, loud_right, loud_right + n), rms(r.right, loud_right, loud_right + n) * 0.01);
}

TEST_F(SoundOutput, RaisingTheFrequencyBy1Point2RaisesThePitchBy1Point2)
{
    std::string path = write_test_file("race.wav", wav_bytes(make_tone(RATE, 2, 440, 0.5), 2));
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 1);
    sound_play(music, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    run_for(400);
    float hz = 0.0f;
    ASSERT_EQ(audio_channel_get_frequency(sound_slot_channel(SOUND_SLOT_MODE), &hz), AUDIO_OK);
    EXPECT_EQ(hz, (float)RATE);
    ASSERT_EQ(audio_channel_set_frequency(sound_slot_channel(SOUND_SLOT_MODE), hz * 1.2f), AUDIO_OK);
    run_for(400);
    long long later_ms = 400;
    sound_release(&music);
    recording r = finish();

    long end = last_above(r.left, 0.01);
    ASSERT_GT(end, ms_frames(700));
    /* The last 250 ms are after the change, the 250 ms before it are not. */
    long change = end - ms_frames((double)later_ms);
    EXPECT_NEAR(zero_crossing_hz(r.left, change - ms_frames(300), change - ms_frames(50), RATE), 440.0, 1.0);
    EXPECT_NEAR(zero_crossing_hz(r.left, end - ms_frames(300), end - ms_frames(50), RATE), 528.0, 1.0);
}

/* Where in the looped source x the recording y lines up, searched
   around frame at; -1 when nowhere. */
static long align(const std::vector<float> &y, long at, const pcm16 &x, int channels, double gain)
{
    long length = (long)(x.size() / channels);
    for (long offset = 0; offset < length; offset++) {
        bool fits = true;
        for (long k = 0; k < 64 && fits; k++) {
            double want = gain * x[(size_t)((offset + k) % length) * channels] / 32768.0;
            fits = std::fabs(y[at + k] - want) < 3.0 / 32768.0;
        }
        if (fits) {
            return offset;
        }
    }
    return -1;
}

/* Largest difference between y from frame at on and the looped source
   from offset on, over frames frames. */
static double worst_difference(const std::vector<float> &y, long at, long frames, const pcm16 &x, int channels,
                               long offset, double gain)
{
    long length = (long)(x.size() / channels);
    double worst = 0.0;
    for (long k = 0; k < frames; k++) {
        double want = gain * x[(size_t)((offset + k) % length) * channels] / 32768.0;
        worst = std::max(worst, std::fabs(y[at + k] - want));
    }
    return worst;
}

class SoundLoopOutput : public SoundOutput, public ::testing::WithParamInterface<const char *> {
};

TEST_P(SoundLoopOutput, ALoopingStreamHasNoGapAtItsLoopPoint)
{
    /* 20000 frames: longer than the four stream buffers, so the loop goes
       through refills as well as wrapping inside one buffer. */
    const char *kind = GetParam();
    pcm16 texture = make_texture(20000, 2);
    std::vector<unsigned char> bytes =
        strcmp(kind, "wav") == 0 ? wav_bytes(texture, 2) : encoded_bytes(texture, 2, RATE, kind);
    /* Lossy formats are compared with what libsndfile decodes; that must
       be the same length, or the loop would carry the encoder's padding. */
    int channels = 0;
    pcm16 reference = decoded_frames(bytes, &channels);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(reference.size(), texture.size()) << "the file decodes to its frames exactly";
    std::string path = write_test_file(std::string("loop.") + kind, bytes);
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 1);
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    run_for(1100);
    sound_release(&music);
    recording r = finish();

    long start = first_above(r.left, 0, 0.02);
    ASSERT_GE(start, 0);
    long from = start + ms_frames(30);
    long offset = align(r.left, from, reference, 2, 0.6);
    ASSERT_GE(offset, 0) << "the recording is the stream at the music volume";
    long frames = 40000; /* twice round the loop */
    ASSERT_LT(from + frames, (long)r.left.size());
    EXPECT_LT(worst_difference(r.left, from, frames, reference, 2, offset, 0.6), 3.0 / 32768.0)
        << "every frame in order across each loop point";
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundLoopOutput, ::testing::Values("wav", "ogg", "mp3"));

TEST_F(SoundOutput, AStreamThatRanDryInAStallGoesOnWhereItWas)
{
    pcm16 texture = make_texture(RATE * 3, 2);
    std::string path = write_test_file("stall.wav", wav_bytes(texture, 2));
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 0);
    /* Only update feeds the stream now: a long wait without it starves. */
    ASSERT_EQ(audio_system_set_feeder(sound_system, 0), AUDIO_OK);
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    run_for(200);
    stall_for(700);
    run_for(500);
    sound_release(&music);
    recording r = finish();

    const std::vector<float> &y = r.left;
    long start = first_above(y, 0, 0.02);
    ASSERT_GE(start, 0);
    /* Find the gap, then check that the music after it is the very next
       frame of the track. */
    long gap = -1;
    for (long i = start; i + 64 < (long)y.size(); i++) {
        if (rms(y, i, i + 64) < 1e-5) {
            gap = i;
            break;
        }
    }
    ASSERT_GT(gap, start) << "the stall starved the stream";
    long back = first_above(y, gap, 0.02);
    ASSERT_GT(back, gap) << "update started it again";
    long played = gap - start;
    long offset = align(y, back + 200, texture, 2, 0.6);
    ASSERT_GE(offset, 0);
    EXPECT_NEAR(offset - 200, played, 64) << "no frames lost or repeated over the stall";
    EXPECT_LT(worst_difference(y, back + 200, RATE / 4, texture, 2, offset, 0.6), 3.0 / 32768.0);
}

TEST_F(SoundOutput, ASoundOnASlotGoesOnWhenANewSoundTakesTheSlot)
{
    audio_sound *a = memory_sound(make_tone(RATE, 1, 440, 0.4), 1, 0);
    audio_sound *b = memory_sound(make_tone(RATE, 1, 660, 0.4), 1, 0);
    sound_play(a, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_play(b, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_pause(SOUND_SLOT_EFFECTS);
    run_for(300);
    sound_release(&a);
    sound_release(&b);
    recording r = finish();

    const std::vector<float> &x = r.left;
    long a_start = first_above(x, 0, 0.01);
    ASSERT_GE(a_start, 0);
    long w = ms_frames(100);
    auto levels = [&](long at) {
        return std::make_pair(tone_level(x, at, at + w, 440, RATE), tone_level(x, at, at + w, 660, RATE));
    };
    double level = 0.4 * 0.8 * CENTRE_GAIN;
    auto alone = levels(a_start + ms_frames(100));
    auto both = levels(a_start + ms_frames(450));
    auto after_pause = levels(a_start + ms_frames(750));
    EXPECT_NEAR(alone.first, level, level * 0.1);
    EXPECT_LT(alone.second, level * 0.05);
    EXPECT_NEAR(both.first, level, level * 0.1) << "the first sound goes on";
    EXPECT_NEAR(both.second, level, level * 0.1) << "the second sound plays with it";
    EXPECT_NEAR(after_pause.first, level, level * 0.1) << "pausing the slot leaves the first sound alone";
    EXPECT_LT(after_pause.second, level * 0.05) << "and pauses the second";
}

TEST_F(SoundOutput, LoopPointsAndALoopCountRepeatThePartAskedFor)
{
    /* 100 ms each of 300, 500 and 700 Hz; the 500 Hz part plays three times. */
    audio_sound *s = memory_sound(make_steps({300, 500, 700}, RATE / 10, 0.5), 1, 1);
    sound_set_loop(s, 100, 200, 2);
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(700);
    sound_release(&s);
    recording r = finish();

    long start = first_above(r.left, 0, 0.01);
    long end = last_above(r.left, 0.01);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(end - start, ms_frames(500), ms_frames(2));
    EXPECT_NEAR(zero_crossing_hz(r.left, start + ms_frames(10), start + ms_frames(90), RATE), 300.0, 5.0);
    EXPECT_NEAR(zero_crossing_hz(r.left, start + ms_frames(110), start + ms_frames(390), RATE), 500.0, 2.0);
    EXPECT_NEAR(zero_crossing_hz(r.left, start + ms_frames(410), start + ms_frames(490), RATE), 700.0, 5.0);
}
