/* sfx_synth_test.cpp -- the effects synthesiser: note names, recipe
   errors, envelopes that start and end at zero, band-limited tones,
   repeatable noise, the level rules and the WAV it writes. */
#include "tools/sfx_synth.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

// Parses a recipe that the test needs to be valid. A non-zero return fails the current test and
// prints the parser's message, but the recipe is still returned, so the caller keeps running.
static sfx_recipe parse_ok(const char *text)
{
    sfx_recipe r;
    char err[256] = "";
    EXPECT_EQ(sfx_parse_recipe(text, &r, err, sizeof err), 0) << err;
    return r;
}

/* Power of one frequency in a signal (Goertzel), relative to full scale. */
static double tone_db(const std::vector<float> &x, size_t from, size_t count, double hz)
{
    // w is the target frequency in radians per sample, and c = 2cos(w) is the Goertzel recurrence
    // coefficient. s1 and s2 carry the last two filter states across the window.
    double w = 2 * M_PI * hz / SFX_RATE, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = from; i < from + count; i++) {
        double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared magnitude of the bin is taken from the two final states.
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    // A unit-amplitude sine at exactly hz gives a power of about count²/4, so dividing by that
    // makes a full-scale tone read near 0 dB. The 1e-30 keeps log10 finite on a silent window,
    // where the result is about -300 dB.
    return 10 * std::log10(power / ((double)count * count / 4) + 1e-30);
}

// Flats, sharps and Cb (Cb4 reads as B3, 246.942 Hz) must resolve, and a plain number is taken as
// hertz. An unknown letter, octave 9, a missing octave, trailing text, an empty string, a negative
// number and a lowercase letter must all give -1.
TEST(SfxNotes, NamesAndNumbersGiveTheirFrequencies)
{
    struct {
        const char *text;
        double hz;
    } cases[] = {
        {"A4", 440.0}, {"C4", 261.626},    {"C#5", 554.365}, {"Bb3", 233.082}, {"Cb4", 246.942},
        {"A0", 27.5},  {"1234.5", 1234.5}, {"H4", -1},       {"A9", -1},       {"A", -1},
        {"A4x", -1},   {"", -1},           {"-20", -1},      {"c4", -1},
    };
    for (const auto &c : cases) {
        double got = sfx_note_freq(c.text);
        // A negative hz in the table marks input that must be refused. The check is exact because
        // -1 is the refusal value, not a computed frequency.
        if (c.hz < 0) {
            EXPECT_EQ(got, -1) << c.text;
        } else {
            EXPECT_NEAR(got, c.hz, 0.01) << c.text;
        }
    }
}

TEST(SfxRecipe, MistakesAreRefusedWithTheirLine)
{
    struct {
        const char *text;
        const char *line;
    } cases[] = {
        {"beep len=1", "line 1"},
        {"# first\ntone len=0.1 freq=A4 colour=red", "line 2"},
        {"tone freq=A4", "line 1"},
        {"tone len=0.1", "line 1"},
        {"tone len=0.02 freq=A4 attack=0.01 release=0.02", "line 1"},
        {"tone len=0.1 freq=A4 attack=0", "line 1"},
        {"tone len=0.1 freq=A4 release=0.009", "line 1"},
        {"tone len=0.1 freq=A4 attack=0.0019", "line 1"},
        {"tone len=0.1 freq=19", "line 1"},
        {"tone len=0.1 freq=A4 wave=buzz", "line 1"},
        {"tone len=0.1 notes=A4,C5 freq=A4", "line 1"},
        {"tone len=0.1 notes=A4,C5 gains=1", "line 1"},
        {"tone len=0.1 notes=A4,Q5", "line 1"},
        {"noise len=0.1 filter=band", "line 1"},
        {"noise len=0.1 filter=comb cutoff=100", "line 1"},
        {"tone len=0.1 freq=A4 gain=abc", "line 1"},
        {"tone len=0.1 freq=A4 vib=5", "line 1"},
        {"\n\npeak 3", "line 3"},
        {"echo 0.1 0.95 0.2", "line 1"},
        {"tone len=0.1 freq=A4 partials=1:1,x", "line 1"},
    };
    for (const auto &c : cases) {
        sfx_recipe r;
        char err[256] = "";
        EXPECT_EQ(sfx_parse_recipe(c.text, &r, err, sizeof err), -1) << c.text;
        EXPECT_NE(std::string(err).find(c.line), std::string::npos) << c.text << " -> " << err;
    }
    // A recipe that holds only comments and blank lines is also refused; its message is not
    // checked.
    sfx_recipe r;
    char err[256] = "";
    EXPECT_EQ(sfx_parse_recipe("# only a comment\n\n", &r, err, sizeof err), -1);
}

// A notes= run becomes one event per note, starting at at= and spaced by step=, so the starts are
// 0.5, 0.6 and 0.7. gains pair with the notes in order.
TEST(SfxRecipe, NoteRunsExpandIntoStepsWithBendsAndGains)
{
    sfx_recipe r = parse_ok("peak -9\nloudness -20\n"
                            "tone at=0.5 notes=C5,E5,G5 step=0.1 len=0.2 bend=1200 gains=1,0.5,0.25 # run\n"
                            "tone len=0.1 freq=F#5\n");
    EXPECT_EQ(r.peak_db, -9);
    EXPECT_EQ(r.loudness_max, -20);
    // The three run events and the F#5 tone make four events; the peak and loudness lines add
    // none.
    ASSERT_EQ(r.events.size(), 4u);
    const double c5 = 523.251, e5 = 659.255, g5 = 783.991;
    const double want_at[] = {0.5, 0.6, 0.7}, want_hz[] = {c5, e5, g5}, want_gain[] = {1, 0.5, 0.25};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(r.events[i].at, want_at[i], 1e-9);
        EXPECT_NEAR(r.events[i].freq, want_hz[i], 0.01);
        // bend=1200 cents is one octave, so each target is twice the note's frequency. The
        // tolerance doubles with it.
        EXPECT_NEAR(r.events[i].to_freq, 2 * want_hz[i], 0.02);
        EXPECT_EQ(r.events[i].gain, want_gain[i]);
        EXPECT_EQ(r.events[i].len, 0.2);
    }
    /* '#' inside a word is a sharp, not a comment. */
    EXPECT_NEAR(r.events[3].freq, 739.989, 0.01);
}

// Each kind of sound, rendered alone, must begin at exactly zero, end within 1e-6 of zero and peak
// above -40 dBFS.
TEST(SfxRender, EveryKindStartsAndEndsAtZeroAndLastsItsLength)
{
    const char *recipes[] = {
        "tone len=0.25 freq=A4 wave=saw attack=0.002 release=0.01",
        "tone len=0.25 freq=A4 to=A5 wave=square vib=6:30 trem=8:0.5",
        "tone len=0.25 freq=E6 partials=1:1,2.76:0.5 decay=0.1",
        "noise len=0.25 filter=band cutoff=500 to=4000 q=2",
        "crackle len=0.25 filter=high cutoff=2000 density=200",
        "echo 0.05 0.5 0.5\ntone len=0.1 freq=C5",
    };
    for (const char *text : recipes) {
        sfx_recipe r = parse_ok(text);
        std::vector<float> x = sfx_render(r);
        // The floor is 0.1 s because the echo recipe's tone is only that long.
        ASSERT_GE(x.size(), (size_t)(0.1 * SFX_RATE)) << text;
        if (r.echo_time == 0) {
            EXPECT_EQ(x.size(), (size_t)std::lround(0.25 * SFX_RATE)) << text;
        } else {
            // With an echo, the output must outlast the 0.1 s tone by at least half again.
            EXPECT_GT(x.size(), (size_t)(0.15 * SFX_RATE)) << "the echo's tail is kept";
        }
        EXPECT_EQ(x.front(), 0.0f) << text;
        EXPECT_LT(std::fabs(x.back()), 1e-6f) << text;
        EXPECT_GT(sfx_peak_db(x.data(), x.size()), -40.0) << text << " is silent";
    }
}

TEST(SfxRender, TonesSoundAtTheirPitchWithNothingFoldedBack)
{
    /* A 3 kHz saw keeps its harmonics below 16 kHz; one made naively
       would fold its 7th..14th harmonics back to 20.1, 17.1, ... and
       0.9 kHz, where nothing should be. */
    std::vector<float> x = sfx_render(parse_ok("tone len=0.5 freq=3000 wave=saw"));
    // The window skips the first tenth of a second of attack and then measures a quarter second.
    size_t from = SFX_RATE / 10, n = SFX_RATE / 4;
    double fundamental = tone_db(x, from, n, 3000);
    // A saw's second harmonic has half the fundamental's amplitude, which is 20·log10(0.5) ≈ -6.02
    // dB.
    EXPECT_NEAR(tone_db(x, from, n, 6000) - fundamental, -6.0, 0.5) << "second harmonic at 1/2";
    for (double alias : {900.0, 2100.0, 5100.0, 17100.0, 20100.0}) {
        EXPECT_LT(tone_db(x, from, n, alias) - fundamental, -80) << alias << " Hz";
    }
    /* A glide ends on its target pitch. */
    std::vector<float> g = sfx_render(parse_ok("tone len=0.6 freq=A4 to=A5 glide=0.2"));
    // Measuring starts at 0.3 s, after the 0.2 s glide, over a 0.2 s window; there 880 Hz must sit
    // 40 dB above the starting 440 Hz.
    size_t late = (size_t)(0.3 * SFX_RATE);
    EXPECT_GT(tone_db(g, late, SFX_RATE / 5, 880) - tone_db(g, late, SFX_RATE / 5, 440), 40);
}

TEST(SfxRender, NoiseRepeatsForASeedAndDiffersBetweenSeeds)
{
    std::vector<float> a = sfx_render(parse_ok("noise len=0.1 seed=7"));
    std::vector<float> b = sfx_render(parse_ok("noise len=0.1 seed=7"));
    std::vector<float> c = sfx_render(parse_ok("noise len=0.1 seed=8"));
    // Vector equality compares every sample, so the same seed must give bit-identical noise.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(SfxLevel, LoudnessIsCalibratedOnAFullScaleSine)
{
    std::vector<float> x(SFX_RATE);
    for (size_t i = 0; i < x.size(); i++) {
        x[i] = (float)std::sin(2 * M_PI * 1000.0 * i / SFX_RATE);
    }
    // A unit sine has a mean square of 0.5, or -3 dB. At 1 kHz the weighting leaves that nearly
    // unchanged.
    EXPECT_NEAR(sfx_short_term_loudness(x.data(), x.size()), -3.0, 0.15);
    /* 20 dB quieter reads 20 dB lower; a 50 Hz hum reads lower still
       (K-weighting cuts the lows). */
    for (float &s : x) {
        // Scaling by 0.1 is -20 dB, so the reading should move from -3 to -23.
        s *= 0.1f;
    }
    EXPECT_NEAR(sfx_short_term_loudness(x.data(), x.size()), -23.0, 0.15);
    std::vector<float> hum(SFX_RATE);
    for (size_t i = 0; i < hum.size(); i++) {
        hum[i] = (float)(0.1 * std::sin(2 * M_PI * 50.0 * i / SFX_RATE));
    }
    // The hum has the same -23 dB level as the scaled sine, yet it must read below -24.
    EXPECT_LT(sfx_short_term_loudness(hum.data(), hum.size()), -24.0);
}

TEST(SfxLevel, NormalisingHitsThePeakUnlessTheLoudnessCapComesFirst)
{
    /* A short click is ruled by the peak... */
    std::vector<float> click = sfx_render(parse_ok("tone len=0.02 freq=2000 attack=0.002 release=0.01"));
    // The gain aims the peak at -6 dBFS unless that would push short-term loudness past the cap. A
    // 20 ms click carries too little energy to reach -12.
    sfx_normalise(click, -6.0, -12.0);
    EXPECT_NEAR(sfx_peak_db(click.data(), click.size()), -6.0, 0.01);
    EXPECT_LT(sfx_short_term_loudness(click.data(), click.size()), -12.0);
    /* ...a long steady tone by the loudness cap, with its peak lower. */
    std::vector<float> beep = sfx_render(parse_ok("tone len=1 freq=1000"));
    // A steady sine peaking at -6 would read about -9 loudness, which is above the -14 cap. The
    // cap therefore rules, and the peak ends near -11, below -6.5.
    sfx_normalise(beep, -6.0, -14.0);
    EXPECT_NEAR(sfx_short_term_loudness(beep.data(), beep.size()), -14.0, 0.01);
    EXPECT_LT(sfx_peak_db(beep.data(), beep.size()), -6.5);
    std::vector<float> silence(100, 0.0f);
    // On all-zero input the returned value must be 0.0, since no gain can lift silence to the
    // peak.
    EXPECT_EQ(sfx_normalise(silence, -6.0, -12.0), 0.0);
}

TEST(SfxWav, WritesMono16BitThatReadsBack)
{
    std::vector<float> x = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 0.25f};
    // mkstemp replaces the XXXXXX with a unique name and creates the file. Only the path is
    // needed, so the descriptor is closed at once and sfx_write_wav writes over the file.
    char path[] = "/tmp/teclitas_sfx_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(sfx_write_wav(path, x), 0);
    SF_INFO info = {};
    SNDFILE *f = sf_open(path, SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, SFX_RATE);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    short got[6];
    ASSERT_EQ(sf_read_short(f, got, 6), 6);
    sf_close(f);
    remove(path);
    // 0.5 maps to 16384 and 0.25 to 8192. Samples beyond ±1 clip symmetrically to ±32767, and the
    // tolerance of 1 allows rounding either way.
    const short want[] = {0, 16384, -16384, 32767, -32767, 8192};
    for (int i = 0; i < 6; i++) {
        EXPECT_NEAR(got[i], want[i], 1) << i;
    }
    // Writing into a directory that does not exist must report failure with a non-zero return.
    EXPECT_NE(sfx_write_wav("/nonexistent/dir/x.wav", x), 0);
}
