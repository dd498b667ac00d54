/* sound_output_test.cpp -- what the sound layer really plays, rendered by
   OpenAL's loopback device and measured: effects from every format, pan,
   pauses and releases without clicks, fades, speed, gapless loops, streams
   after a stall, and slots. */
#include "tests/sound/sound_support.h"

#include <cmath>

// Measures what the sound layer really outputs through the SoundLoopback fixture. Each test plays
// on a slot with sound_play, renders with run_for or render_ms, releases its sounds and only then
// inspects the left and right recordings. first_above and last_above place the audible start and
// end; rms, zero_crossing_hz, tone_level, max_step, align and worst_difference then check level,
// pitch, clicks and frame-exact order against the source PCM. RATE is the loopback rate that
// ms_frames converts with and that the helpers below assume.
static const int RATE = 44100;

static long ms_frames(double ms)
{
    // Truncates: 3 ms is 132.3 frames, so 132.
    return (long)(ms * RATE / 1000.0);
}

/* The level a sound of amplitude a reaches each speaker at, played centred
   as an effect; and a tone's own steepest step, which a click passes. */
static double effect_level(double a)
{
    // Amplitude scaled by 0.8 and by CENTRE_GAIN: a tone of amplitude 0.5 arrives at 0.4 *
    // CENTRE_GAIN.
    return a * 0.8 * CENTRE_GAIN;
}
static double steepest(double amplitude, double hz)
{
    // A sine of peak A moves at most A * 2π * hz / RATE per sample, and 1.2 leaves 20% headroom:
    // for 0.5 at 510 Hz that is about 0.0349 * CENTRE_GAIN.
    return effect_level(amplitude) * 2 * M_PI * hz / RATE * 1.2;
}

// Encodes stereo and writes music.<kind>; s stays null if the open fails, and loop defaults to 1.
static audio_sound *music(const pcm16 &pcm, const std::string &kind, int loop = 1)
{
    audio_sound *s = nullptr;
    sound_open_stream(&s, write_file("music." + kind, encode(pcm, 2, kind)).c_str(), loop);
    return s;
}

using SoundOutput = SoundLoopback;

TEST_F(SoundOutput, EffectsOfEveryFormatPlayWholeAtTheEffectsVolumeWherePanPutsThem)
{
    const struct {
        const char *kind;
        float pan;
    } cases[] = {{"wav", 0.0f}, {"ogg", 0.0f}, {"flac", -1.0f}, {"mp3", 1.0f}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Half a second of mono tone in the case's format.
        bytes image = encode(make_tone(RATE / 2, 1, 440, 0.5), 1, c.kind);
        audio_sound *s = memory_sound(image);
        ASSERT_NE(s, nullptr);
        std::fill(image.begin(), image.end(), 0); /* decoded already: the bytes may go */
        // The recordings grow across cases, so each case's search starts where its own audio
        // begins.
        long from = (long)left.size();
        sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, c.pan);
        run_for(700);
        sound_release(&s);
        // near is the side the pan points at; a centred play uses the left.
        const std::vector<float> &near = c.pan > 0 ? right : left, &far = c.pan > 0 ? left : right;
        long start = first_above(near, from, 0.01), end = last_above(near, 0.01);
        ASSERT_GE(start, 0);
        // The tolerance is 3 ms, which is 132 frames.
        EXPECT_NEAR(end - start, RATE / 2, ms_frames(3)) << "plays its half second, no more, no less";
        EXPECT_NEAR(zero_crossing_hz(near, start, end), 440.0, 1.0);
        // 50 ms are trimmed at both ends so onset and fade do not lower the level.
        double level = rms(near, start + ms_frames(50), end - ms_frames(50));
        double other = rms(far, start + ms_frames(50), end - ms_frames(50));
        if (c.pan == 0.0f) {
            // The RMS of a sine is its peak divided by √2.
            EXPECT_NEAR(level, effect_level(0.5) / std::sqrt(2.0), 0.05 * level) << "at the effects volume";
            EXPECT_NEAR(other, level, level * 0.02) << "centred";
        } else {
            EXPECT_GT(level, 0.1);
            EXPECT_LT(other, level * 0.01) << "on one side only";
        }
        // Nothing may follow the end beyond noise, from 5 ms after it.
        EXPECT_LT(rms(near, end + ms_frames(5), (long)near.size()), 1e-4);
    }
}

TEST_F(SoundOutput, PauseAndSettingAsideSilenceAndResumeGoesOnWhereItStopped)
{
    /* At 375 ms, when it is paused, the 510 Hz tone is at a crest, where a
       cut would click. */
    for (int aside : {0, 1}) {
        SCOPED_TRACE(aside ? "set aside" : "paused");
        // Each round starts a fresh recording so the silence search sees this round only.
        left.clear();
        audio_sound *s = memory_sound(encode(make_tone(RATE, 1, 510, 0.5), 1, "wav"));
        // Amplitude 0: audible output while set aside would show as an unexpected tone.
        audio_sound *other = memory_sound(encode(make_tone(RATE / 10, 1, 2000, 0.0), 1, "wav"));
        sound_play(s, SOUND_SLOT_CALM, SOUND_KIND_EFFECT, 0.0f);
        // Kept so the test can check that bring_back restores the same channel.
        audio_channel *ours = sound_slot_channel(SOUND_SLOT_CALM);
        run_for(375);
        if (aside) {
            /* Meanwhile the slot plays another (silent) sound, as the
               credits do. */
            sound_set_aside(SOUND_SLOT_CALM);
            // Setting aside empties the slot, so another sound can play on it.
            EXPECT_EQ(sound_slot_channel(SOUND_SLOT_CALM), nullptr);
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

        const std::vector<float> &x = left;
        long start = first_above(x, 0, 0.01), paused_at = -1; /* the first 5 ms of silence */
        ASSERT_GE(start, 0);
        // Scans from the onset in 1 ms steps and takes the first 5 ms window whose RMS is below
        // 1e-4.
        for (long i = start; paused_at < 0 && i + ms_frames(5) < (long)x.size(); i += ms_frames(1)) {
            paused_at = rms(x, i, i + ms_frames(5)) < 1e-4 ? i : -1;
        }
        ASSERT_GT(paused_at, start);
        long resumed_at = first_above(x, paused_at, 0.01), end = last_above(x, 0.01);
        ASSERT_GT(resumed_at, paused_at);
        // The pause must last 400 ms, within 80 ms either way.
        EXPECT_NEAR(resumed_at - paused_at, ms_frames(400), ms_frames(80)) << "silent while paused";
        /* The source pauses once its gain has reached zero: up to about
           30 ms go by unheard. */
        long played = (paused_at - start) + (end - resumed_at);
        EXPECT_GE(played, RATE - ms_frames(40)) << "the whole second is heard: nothing skipped but the fade";
        EXPECT_LE(played, RATE + ms_frames(5)) << "nothing heard twice";
        // Around the pause and the resume no sample step may exceed the tone's own steepest one,
        // so there is no click.
        EXPECT_LT(max_step(x, paused_at - ms_frames(60), paused_at + ms_frames(5)), steepest(0.5, 510));
        EXPECT_LT(max_step(x, resumed_at - ms_frames(5), resumed_at + ms_frames(60)), steepest(0.5, 510));
    }
}

TEST_F(SoundOutput, AReleasedSoundFadesOutWithoutAClick)
{
    // About 900.83 Hz, so 300 ms holds 270.25 cycles: a quarter cycle past a whole one, at a
    // crest.
    const double hz = 270.25 / 0.3; /* released at 300 ms, at a crest */
    audio_sound *s = memory_sound(encode(make_tone(RATE * 2, 1, hz, 0.5), 1, "wav"));
    sound_play(s, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_release(&s);
    // Release empties the slot at once, while the sound fades out unheard by the slot.
    EXPECT_EQ(sound_slot_channel(SOUND_SLOT_EFFECTS), nullptr);
    run_for(200);
    long start = first_above(left, 0, 0.01), end = last_above(left, 0.001);
    ASSERT_GE(start, 0);
    // The end is expected near 320 ms: 300 ms of play plus a short fade, within 60 ms.
    EXPECT_NEAR(end - start, ms_frames(320), ms_frames(60)) << "stopped, after a short fade";
    EXPECT_LT(max_step(left, end - ms_frames(60), end + ms_frames(60)), steepest(0.5, hz));
}

TEST_F(SoundOutput, FadesRampFromSilenceToTheMusicVolumeAndBack)
{
    audio_sound *s = music(make_tone(RATE, 2, 440, 0.5), "wav");
    ASSERT_NE(s, nullptr);
    sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    render_with_the_clock(true);
    sound_fade_in(SOUND_SLOT_MENU, 600);
    render_with_the_clock(false);
    run_for(300);
    render_with_the_clock(true);
    sound_fade_out(SOUND_SLOT_MENU, 400);
    render_with_the_clock(false);
    run_for(200);
    sound_release(&s);

    /* Stereo music goes straight to the speakers at the music volume. */
    const std::vector<float> &x = left;
    // A 0.5 sine at music volume 0.6 has an RMS of 0.5 * 0.6 / √2, about 0.212.
    double full = 0.5 * 0.6 / std::sqrt(2.0);
    long w = ms_frames(20);
    // w is 882 frames and the step w / 4 is 220; the lambda returns -1 when no window qualifies.
    auto first_window = [&](long from, bool louder, double level) {
        for (long i = from; i + w < (long)x.size(); i += w / 4) {
            if ((rms(x, i, i + w) > level) == louder) {
                return i;
            }
        }
        return -1L;
    };
    // The first window at 98% of full, plus half a window to reach its centre.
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
        // On a linear ramp the RMS at a fraction part of the fade is part times full, within 0.08.
        EXPECT_NEAR(rms(x, in_at - w / 2, in_at + w / 2) / full, part, 0.08) << "rising in a straight line";
        EXPECT_NEAR(rms(x, out_at - w / 2, out_at + w / 2) / full, 1.0 - part, 0.08) << "falling in a straight line";
    }
    EXPECT_NEAR(rms(x, fade_out_start - ms_frames(250), fade_out_start - ms_frames(50)), full, full * 0.02);
    EXPECT_LT(rms(x, silent_at + w, (long)x.size()), 1e-4);
}

TEST_F(SoundOutput, TheRaceSpeedPlaysTheMusic1Point2TimesHigher)
{
    audio_sound *s = music(make_tone(RATE, 2, 440, 0.5), "wav");
    sound_play(s, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    run_for(400);
    sound_set_speed(SOUND_SLOT_MODE, 1.2f);
    run_for(400);
    sound_release(&s);
    // The speed changed 400 ms before the end, so the windows before change and before end each
    // measure one speed.
    long end = last_above(left, 0.01), change = end - ms_frames(400);
    ASSERT_GT(end, ms_frames(700));
    EXPECT_NEAR(zero_crossing_hz(left, change - ms_frames(300), change - ms_frames(50)), 440.0, 1.0);
    // 440 * 1.2 = 528.
    EXPECT_NEAR(zero_crossing_hz(left, end - ms_frames(300), end - ms_frames(50)), 528.0, 1.0);
}

TEST_F(SoundOutput, ALoopingStreamHasNoGapAtItsLoopPoint)
{
    /* 20000 frames: the loop wraps inside the buffers queued at the start
       and again in a refill. */
    pcm16 texture = make_texture(20000, 2);
    for (const char *kind : {"wav", "ogg", "mp3"}) {
        SCOPED_TRACE(kind);
        // Lets the previous case's release die away before the recording is cleared.
        run_for(100); /* the last one gone */
        left.clear();
        /* Lossy formats are compared with what libsndfile decodes; that
           must be the same length, or the loop would carry padding. */
        int channels = 0;
        bytes image = encode(texture, 2, kind);
        pcm16 reference = decode_bytes(image, &channels);
        ASSERT_EQ(reference.size(), texture.size()) << "the file decodes to its frames exactly";
        audio_sound *s = nullptr;
        sound_open_stream(&s, write_file(std::string("loop.") + kind, image).c_str(), 1);
        sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
        run_for(1100);
        sound_release(&s);
        // 30 ms after onset, past the start of the stream.
        long from = first_above(left, 0, 0.02) + ms_frames(30);
        long offset = align(left, from, reference, 2, 0.6);
        ASSERT_GE(offset, 0) << "the recording is the stream at the music volume";
        // 40000 frames span both wraps and must match the reference at gain 0.6 within 3 steps of
        // 16-bit PCM.
        EXPECT_LT(worst_difference(left, from, 40000, reference, 2, offset, 0.6), 3.0 / 32768.0)
            << "every frame in order, twice across the loop point";
    }
}

TEST_F(SoundOutput, AStreamThatRanDryInAStallGoesOnWhereItWas)
{
    pcm16 texture = make_texture(RATE * 3, 2);
    // Three seconds and no loop, so the stall cannot be hidden by a wrap.
    audio_sound *s = music(texture, "wav", 0);
    sound_play(s, SOUND_SLOT_MENU, SOUND_KIND_MUSIC, 0.0f);
    run_for(200);
    // Render without update, so no buffers are refilled.
    render_ms(1000); /* no update: the stream starves */
    run_for(500);
    sound_release(&s);
    const std::vector<float> &y = left;
    long start = first_above(y, 0, 0.02), gap = start;
    ASSERT_GE(start, 0);
    // Steps one frame at a time until a 64-frame window falls below 1e-5: the start of the starved
    // gap.
    while (gap + 64 < (long)y.size() && rms(y, gap, gap + 64) >= 1e-5) {
        gap++;
    }
    ASSERT_LT(gap + 64, (long)y.size()) << "the stall starved the stream";
    long back = first_above(y, gap, 0.02);
    ASSERT_GT(back, gap) << "update started it again";
    long offset = align(y, back + 200, texture, 2, 0.6);
    ASSERT_GE(offset, 0);
    // offset - 200 is the texture frame where playback resumed, which must equal the frames heard
    // before the gap, within 64.
    EXPECT_NEAR(offset - 200, gap - start, 64) << "no frames lost or repeated over the stall";
    EXPECT_LT(worst_difference(y, back + 200, RATE / 4, texture, 2, offset, 0.6), 3.0 / 32768.0);
}

TEST_F(SoundOutput, ASoundOnASlotGoesOnWhenANewSoundTakesTheSlot)
{
    audio_sound *a = memory_sound(encode(make_tone(RATE, 1, 440, 0.4), 1, "wav"));
    audio_sound *b = memory_sound(encode(make_tone(RATE, 1, 660, 0.4), 1, "wav"));
    sound_play(a, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
    run_for(300);
    sound_play(b, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);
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
        bool a, b;
        const char *what;
    } moments[] = {{100, true, false, "the first alone"},
                   {450, true, true, "both: a new play leaves the first alone"},
                   {750, true, false, "pausing the slot pauses the second only"}};
    for (auto &m : moments) {
        // Windows of 100 ms at 100, 450 and 750 ms after a starts; b starts at 300 ms and is
        // paused at 600 ms.
        long at = a_start + ms_frames(m.at_ms), w = ms_frames(100);
        // The two tones are measured apart by frequency: 440 Hz for a, 660 Hz for b.
        double heard[2] = {tone_level(left, at, at + w, 440), tone_level(left, at, at + w, 660)};
        for (int i = 0; i < 2; i++) {
            if (i == 0 ? m.a : m.b) {
                EXPECT_NEAR(heard[i], level, level * 0.1) << m.what;
            } else {
                // A tone that should be absent must stay below 5% of the effect level.
                EXPECT_LT(heard[i], level * 0.05) << m.what;
            }
        }
    }
}
