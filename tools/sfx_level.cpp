/* sfx_level.cpp -- level measures shared by the effects synthesiser and
   the audio check tool: peak, K-weighted short-term loudness, and setting
   an effect's level. */
#include "tools/sfx_synth.h"

#include <algorithm>
#include <cmath>

// Returns the largest absolute sample as dB relative to full scale 1.0, so a peak of 1.0 gives 0
// dB and 0.5 gives about -6.02 dB; an empty or all-zero buffer gives -INFINITY, which callers must
// test with isfinite before doing sums with it.
double sfx_peak_db(const float *samples, size_t count)
{
    float peak = 0;
    for (size_t i = 0; i < count; i++) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak > 0 ? 20.0 * std::log10(peak) : -INFINITY;
}

/* The two biquads of the K-weighting, designed for any rate from the
   analogue prototype that gives the published 48 kHz coefficients. */
struct biquad {
    // b0..a2 are already divided by a0, so a0 is taken as 1; z1 and z2 are the running state that
    // biquad_step keeps, and they start at 0.
    double b0, b1, b2, a1, a2, z1, z2;
};

static biquad k_shelf(void)
{
    double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    // k is the bilinear-transform prewarp tan(pi f0 / rate), which keeps the corner at f0 whatever
    // SFX_RATE is.
    double k = std::tan(M_PI * f0 / SFX_RATE);
    double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    biquad f = {(vh + vb * k / q + k * k) / a0,
                2.0 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0,
                2.0 * (k * k - 1.0) / a0,
                (1.0 - k / q + k * k) / a0,
                0,
                0};
    return f;
}

static biquad k_highpass(void)
{
    double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(M_PI * f0 / SFX_RATE);
    double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 puts a double zero at 0 Hz, so any constant offset in the sound is
    // removed before it is measured.
    biquad f = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0, 0, 0};
    return f;
}

// One sample in transposed direct form II: the output uses the old z1, and z1 must be updated
// before z2 because it reads the old z2.
static double biquad_step(biquad *f, double x)
{
    double y = f->b0 * x + f->z1;
    f->z1 = f->b1 * x - f->a1 * y + f->z2;
    f->z2 = f->b2 * x - f->a2 * y;
    return y;
}

std::vector<double> sfx_loudness_profile(const float *frames, size_t count, int channels)
{
    // A 0.2 s window that moves forward 0.01 s at a time.
    const size_t window = SFX_RATE / 5, hop = SFX_RATE / 100;
    /* The filters ring on after the sound, so the tail is measured too. */
    size_t n = count + window;
    // Running sum with energy[0] = 0, so the energy of samples s..e-1 is energy[e] - energy[s] and
    // each window costs one subtraction.
    std::vector<double> energy(n + 1, 0.0);
    // Each channel needs its own filters because their state carries from one sample to the next.
    std::vector<biquad> shelf(channels, k_shelf()), high(channels, k_highpass());
    for (size_t i = 0; i < n; i++) {
        double e = 0;
        for (int c = 0; c < channels; c++) {
            double x = i < count ? frames[i * channels + c] : 0.0;
            double y = biquad_step(&high[c], biquad_step(&shelf[c], x));
            e += y * y; /* channels add up, as loudness meters count them */
        }
        energy[i + 1] = energy[i] + e;
    }
    std::vector<double> out;
    // Window ends go hop, 2 hop, ... until one passes n, and the last is clamped to n; early
    // windows start at 0 and are shorter but are still divided by the full window, so the start of
    // a sound reads as rising.
    for (size_t end = hop; end < n + hop; end += hop) {
        size_t e = std::min(end, n), s = e > window ? e - window : 0;
        double ms = (energy[e] - energy[s]) / (double)window;
        // A silent window gives -INFINITY instead of taking the log of zero.
        out.push_back(ms > 0 ? -0.691 + 10.0 * std::log10(ms) : -INFINITY);
    }
    return out;
}

double sfx_short_term_loudness(const float *samples, size_t count)
{
    // The samples are measured as one channel.
    std::vector<double> profile = sfx_loudness_profile(samples, count, 1);
    double best = -INFINITY;
    for (double v : profile) {
        best = std::max(best, v);
    }
    return best;
}

double sfx_normalise(std::vector<float> &samples, double peak_db, double loudness_max)
{
    double peak = sfx_peak_db(samples.data(), samples.size());
    // Silent input is left unchanged and 0 is returned instead of a gain.
    if (!std::isfinite(peak)) {
        return 0;
    }
    // Gain first sets the peak to peak_db and is then lowered just enough to keep loudness at or
    // below loudness_max; the filters are linear, so loudness moves dB for dB with gain. Example:
    // peak -12, target -6, loudness -10: gain +6 dB predicts -4, above -12 by 8, so gain ends at
    // -2 dB.
    double gain_db = peak_db - peak;
    double loud = sfx_short_term_loudness(samples.data(), samples.size()) + gain_db;
    if (loud > loudness_max) {
        gain_db -= loud - loudness_max;
    }
    double gain = std::pow(10.0, gain_db / 20.0);
    for (float &s : samples) {
        s = (float)(s * gain);
    }
    return gain;
}
