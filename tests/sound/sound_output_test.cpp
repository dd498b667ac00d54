/* sound_output_test.cpp -- what the sound layer really plays, rendered by
   OpenAL's loopback device as the test asks for it, and measured: effects
   from every format, pan, pauses and releases without clicks, fades,
   speed, gapless loops, streams after a stall, slots and setting aside.
   Audio time is rendered, not waited for: a busy machine hears the same. */
#include "sound/sound.h"

#include "shell/shared.h"
#include "tests/sound/sound_support.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

static const int RATE = 44100;

static long ms_frames(double ms)
{
    return (long)(ms * RATE / 1000.0);
}

/* Everything rendered since the layer started. */
static recording heard;

static void render_ms(int ms)
{
    std::vector<float> block((size_t)ms_frames(ms) * 2);
    sound_render(block.data(), (int)(block.size() / 2));
    for (size_t i = 0; i < block.size(); i += 2) {
        heard.left.push_back(block[i]);
        heard.right.push_back(block[i + 1]);
    }
}

/* During a blocking fade each simulated millisecond renders its share of
   audio, so the fade is heard at its length. */
static long pace_start, pace_rendered;
static void pace_tick(long now)
{
    for (; pace_rendered < now - pace_start; pace_rendered++) {
        render_ms(1);
    }
}

static audio_sound *memory_sound(const std::vector<unsigned char> &bytes, int loop = 0)
{
    audio_sound *s = nullptr;
    sound_load_memory(&s, bytes.data(), (long)bytes.size(), loop);
    return s;
}

static long last_above(const std::vector<float> &x, double threshold)
{
    long i = (long)x.size() - 1;
    while (i >= 0 && std::fabs(x[i]) <= threshold) {
        i--;
    }
    return i;
}

/* The level a sound of amplitude a reaches each speaker at, played centred
   as an effect. */
static double effect_level(double a)
{
    return a * 0.8 * CENTRE_GAIN;
}

/* No click: no step bigger than a tone's own steepest one. */
static double steepest(double amplitude, double hz)
{
    return effect_level(amplitude) * 2 * M_PI * hz / RATE * 1.2;
}

class SoundOutput : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        headless_start();
        sound_use_loopback(RATE);
        heard = recording();
        heard.rate = RATE;
        sound_disabled = 0;
        sound_init();
        ASSERT_EQ(sound_disabled, 0) << "the loopback device did not open";
    }
    void TearDown() override
    {
        headless_on_tick(nullptr);
        sound_shutdown();
        sound_use_loopback(0);
    }
    /* The game's loop: an update every 10 ms, for ms of audio. */
    void run_for(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            sound_update();
            render_ms(10);
        }
    }
    void render_with_the_clock(void)
    {
        pace_start = timer_simulated_now();
        pace_rendered = 0;
        headless_on_tick(pace_tick);
    }
    const recording &finish(void)
    {
        headless_on_tick(nullptr);
        sound_shutdown();
        EXPECT_GT(heard.left.size(), 0u);
        return heard;
    }
};

TEST_F(SoundOutput, EffectsOfEveryFormatPlayWholeAtTheEffectsVolumeWherePanPutsThem)
{
    const struct {
        const char *kind;
        float pan;
    } cases[] = {{"wav", 0.0f}, {"ogg", 0.0f}, {"flac", -1.0f}, {"mp3", 1.0f}};
    pcm16 pcm = make_tone(RATE / 2, 1, 440, 0.5);
    for (auto &c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<unsigned char> bytes =
            strcmp(c.kind, "wav") == 0 ? wav_bytes(pcm, 1) : encoded_bytes(pcm, 1, RATE, c.kind);
        audio_sound *s = memory_sound(bytes);
        ASSERT_NE(s, nullptr);
        std::fill(bytes.begin(), bytes.end(), 0); /* decoded already: the bytes may go */
        long from = (long)heard.left.size();
        sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, c.pan);
        run_for(700);
        sound_release(&s);
        const std::vector<float> &near = c.pan > 0 ? heard.right : heard.left;
        const std::vector<float> &far = c.pan > 0 ? heard.left : heard.right;
        long start = first_above(near, from, 0.01);
        long end = last_above(near, 0.01);
        ASSERT_GE(start, 0);
        EXPECT_NEAR(end - start, RATE / 2, ms_frames(3)) << "plays its half second, no more, no less";
        EXPECT_NEAR(zero_crossing_hz(near, start, end, RATE), 440.0, 1.0);
        double level = rms(near, start + ms_frames(50), end - ms_frames(50));
        double other = rms(far, start + ms_frames(50), end - ms_frames(50));
        if (c.pan == 0.0f) {
            EXPECT_NEAR(level, effect_level(0.5) / std::sqrt(2.0), 0.05 * level) << "at the effects volume";
            EXPECT_NEAR(other, level, level * 0.02) << "centred";
        } else {
            EXPECT_GT(level, 0.1);
            EXPECT_LT(other, level * 0.01) << "on one side only";
        }
        EXPECT_LT(rms(near, end + ms_frames(5), (long)near.size()), 1e-4);
    }
}

TEST_F(SoundOutput, PauseAndSettingAsideSilenceAndResumeGoesOnWhereItStopped)
{
    /* Four 250 ms steps; at 375 ms, when it is paused, the 510 Hz step is
       at a crest, where a cut would click. */
    for (int aside : {0, 1}) {
        SCOPED_TRACE(aside ? "set aside" : "paused");
        heard = recording();
        audio_sound *s = memory_sound(wav_bytes(make_steps({300, 510, 700, 900}, RATE / 4, 0.5), 1));
        audio_sound *other = memory_sound(wav_bytes(make_tone(RATE / 10, 1, 2000, 0.0), 1));
        sound_play(s, SOUND_SLOT_CALM, SOUND_KIND_EFFECT, 0.0f);
        audio_channel *ours = sound_slot_channel(SOUND_SLOT_CALM);
        run_for(375);
        if (aside) {
            /* Meanwhile the slot plays another (silent) sound, as the
               credits do. */
            sound_set_aside(SOUND_SLOT_CALM);
            EXPECT_EQ(sound_is_playing(SOUND_SLOT_CALM), 0);
            sound_play(other, SOUND_SLOT_CALM, SOUND_KIND_EFFECT, 0.0f);
            run_for(400);
            sound_release(&other);
            sound_bring_back(SOUND_SLOT_CALM);
            EXPECT_EQ(sound_slot_channel(SOUND_SLOT_CALM), ours);
        } else {
            sound_pause(SOUND_SLOT_CALM);
            run_for(400);
            sound_resume(SOUND_SLOT_CALM);
        }
        run_for(900);
        sound_release(&s);
        sound_release(&other);

        const std::vector<float> &x = heard.left;
        long start = first_above(x, 0, 0.01);
        ASSERT_GE(start, 0);
        long paused_at = -1; /* the first 5 ms of silence */
        for (long i = start; paused_at < 0 && i + ms_frames(5) < (long)x.size(); i += ms_frames(1)) {
            paused_at = rms(x, i, i + ms_frames(5)) < 1e-4 ? i : -1;
        }
        ASSERT_GT(paused_at, start);
        long resumed_at = first_above(x, paused_at, 0.01);
        long end = last_above(x, 0.01);
        ASSERT_GT(resumed_at, paused_at);
        EXPECT_NEAR(resumed_at - paused_at, ms_frames(400), ms_frames(80)) << "silent while paused";
        /* The source pauses once its gain has reached zero: up to about
           30 ms go by unheard. */
        long played = (paused_at - start) + (end - resumed_at);
        EXPECT_GE(played, RATE - ms_frames(40)) << "the whole second is heard: nothing skipped but the fade";
        EXPECT_LE(played, RATE + ms_frames(5)) << "nothing heard twice";
        EXPECT_NEAR(zero_crossing_hz(x, paused_at - ms_frames(80), paused_at - ms_frames(35), RATE), 510.0, 10.0);
        EXPECT_NEAR(zero_crossing_hz(x, resumed_at + ms_frames(35), resumed_at + ms_frames(80), RATE), 510.0, 10.0);
        EXPECT_LT(max_step(x, paused_at - ms_frames(60), paused_at + ms_frames(5)), steepest(0.5, 900));
        EXPECT_LT(max_step(x, resumed_at - ms_frames(5), resumed_at + ms_frames(60)), steepest(0.5, 900));
    }
}

TEST_F(SoundOutput, AReleasedSoundFadesOutWithoutAClick)
{
    /* Released at 300 ms, at a crest of the tone. */
    const double hz = 270.25 / 0.3;
    audio_sound *s = memory_sound(wav_bytes(make_tone(RATE * 2, 1, hz, 0.5), 1));
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_release(&s);
    EXPECT_EQ(sound_is_playing(SOUND_SLOT_EFFECTS), 0);
    run_for(200);
    const recording &r = finish();

    long start = first_above(r.left, 0, 0.01);
    long end = last_above(r.left, 0.001);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(end - start, ms_frames(320), ms_frames(60)) << "stopped, after a short fade";
    EXPECT_LT(max_step(r.left, end - ms_frames(60), end + ms_frames(60)), steepest(0.5, hz));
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
    const std::vector<float> &x = finish().left;

    /* Stereo music goes straight to the speakers at the music volume. */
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
    long fade_in_start = fade_in_end - ms_frames(600 * 0.98);
    long fade_out_start = silent_at - ms_frames(400);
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

TEST_F(SoundOutput, TheRaceSpeedPlaysTheMusic1Point2TimesHigher)
{
    std::string path = write_test_file("race.wav", wav_bytes(make_tone(RATE, 2, 440, 0.5), 2));
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 1);
    sound_play(music, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    run_for(400);
    sound_set_speed(SOUND_SLOT_MODE, 1.2f);
    run_for(400);
    sound_release(&music);
    const std::vector<float> &x = finish().left;

    long end = last_above(x, 0.01);
    ASSERT_GT(end, ms_frames(700));
    long change = end - ms_frames(400);
    EXPECT_NEAR(zero_crossing_hz(x, change - ms_frames(300), change - ms_frames(50), RATE), 440.0, 1.0);
    EXPECT_NEAR(zero_crossing_hz(x, end - ms_frames(300), end - ms_frames(50), RATE), 528.0, 1.0);
}

class SoundLoopOutput : public SoundOutput, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(SoundLoopOutput, ALoopingStreamHasNoGapAtItsLoopPoint)
{
    /* 20000 frames: the loop wraps inside the buffers queued at the start
       and again in a refill. */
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
    const std::vector<float> &x = finish().left;

    long start = first_above(x, 0, 0.02);
    ASSERT_GE(start, 0);
    long from = start + ms_frames(30);
    long offset = align(x, from, reference, 2, 0.6);
    ASSERT_GE(offset, 0) << "the recording is the stream at the music volume";
    long frames = 40000; /* twice round the loop */
    ASSERT_LT(from + frames, (long)x.size());
    EXPECT_LT(worst_difference(x, from, frames, reference, 2, offset, 0.6), 3.0 / 32768.0)
        << "every frame in order across each loop point";
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundLoopOutput, ::testing::Values("wav", "ogg", "mp3"));

TEST_F(SoundOutput, AStreamThatRanDryInAStallGoesOnWhereItWas)
{
    pcm16 texture = make_texture(RATE * 3, 2);
    std::string path = write_test_file("stall.wav", wav_bytes(texture, 2));
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str(), 0);
    sound_play(music, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    run_for(200);
    render_ms(1000); /* no update: the stream starves */
    run_for(500);
    sound_release(&music);
    const std::vector<float> &y = finish().left;

    long start = first_above(y, 0, 0.02);
    ASSERT_GE(start, 0);
    long gap = start;
    while (gap + 64 < (long)y.size() && rms(y, gap, gap + 64) >= 1e-5) {
        gap++;
    }
    ASSERT_LT(gap + 64, (long)y.size()) << "the stall starved the stream";
    long back = first_above(y, gap, 0.02);
    ASSERT_GT(back, gap) << "update started it again";
    long offset = align(y, back + 200, texture, 2, 0.6);
    ASSERT_GE(offset, 0);
    EXPECT_NEAR(offset - 200, gap - start, 64) << "no frames lost or repeated over the stall";
    EXPECT_LT(worst_difference(y, back + 200, RATE / 4, texture, 2, offset, 0.6), 3.0 / 32768.0);
}

TEST_F(SoundOutput, ASoundOnASlotGoesOnWhenANewSoundTakesTheSlot)
{
    audio_sound *a = memory_sound(wav_bytes(make_tone(RATE, 1, 440, 0.4), 1));
    audio_sound *b = memory_sound(wav_bytes(make_tone(RATE, 1, 660, 0.4), 1));
    sound_play(a, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_play(b, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_pause(SOUND_SLOT_EFFECTS);
    run_for(300);
    sound_release(&a);
    sound_release(&b);
    const std::vector<float> &x = finish().left;

    long a_start = first_above(x, 0, 0.01);
    ASSERT_GE(a_start, 0);
    auto levels = [&](long at) {
        long w = ms_frames(100);
        return std::make_pair(tone_level(x, at, at + w, 440, RATE), tone_level(x, at, at + w, 660, RATE));
    };
    double level = effect_level(0.4);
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
