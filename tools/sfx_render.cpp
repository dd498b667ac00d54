/* sfx_render.cpp -- turns a parsed effect recipe into samples: additive
   band-limited tones, filtered noise and crackle from our own fixed-seed
   generator, click-free envelopes and an echo; and writes WAV files. */
#include "tools/sfx_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

static const double TWO_PI = 6.283185307179586;

/* Harmonics fade out between these two frequencies, so no tone folds back
   below the Nyquist limit and nothing shrill reaches small ears. */
static const double BAND_TOP_START = 12000.0;
// Harmonic weight falls linearly from 1 at 12 kHz to 0 at 16 kHz, the same span band_weight uses.
static const double BAND_TOP_END = 16000.0;

/* xorshift32: the same numbers on every machine and library. */
static double next_noise(uint32_t *state)
{
    // A zero state stays zero forever under these shifts, which is why render_noise never starts
    // from 0.
    uint32_t x = *state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *state = x;
    // Maps the 32-bit state to [-1, 1) by dividing by 2^31 and subtracting 1.
    return (double)x / 2147483648.0 - 1.0;
}

static double smooth_step(double x)
{
    // Rises from 0 at x = 0 through 0.5 at x = 0.5 to 1 at x = 1, with zero slope at both ends.
    return 0.5 - 0.5 * std::cos(M_PI * x);
}

/* The amplitude shape shared by every event: raised-cosine attack and
   release that start and end exactly at zero, then decay and tremolo. */
static double envelope(const sfx_event &e, double t, double last_t, bool with_decay)
{
    double a = t < e.attack ? smooth_step(t / e.attack) : 1.0;
    double to_end = last_t - t;
    // Release counts back from last_t, the time of the final sample, so the factor is exactly 0
    // there.
    double r = to_end < e.release ? smooth_step(std::max(0.0, to_end) / e.release) : 1.0;
    double d = (with_decay && e.decay > 0) ? std::exp(-t / e.decay) : 1.0;
    // The tremolo phase runs 0..2 through smooth_step, which goes 0, 1, 0, so the factor dips from
    // 1 to 1 - depth at mid-cycle and back; a rate of 0 leaves it at 1.
    double w = e.trem_depth > 0 ? 1.0 - e.trem_depth * smooth_step(std::fmod(t * e.trem_rate, 1.0) * 2.0) : 1.0;
    return a * r * d * w;
}

/* Exponential slide from a to b over glide seconds, then b. */
static double slide(double a, double b, double t, double glide)
{
    if (glide <= 0 || t >= glide) {
        return b;
    }
    // Halfway through the glide the value is the geometric mean: from 200 to 800 over 1 s it is
    // 400 at 0.5 s.
    return a * std::pow(b / a, t / glide);
}

static double band_weight(double hz)
{
    if (hz <= BAND_TOP_START) {
        return 1.0;
    }
    if (hz >= BAND_TOP_END) {
        return 0.0;
    }
    // Example: 14000 Hz gives a weight of 0.5.
    return 1.0 - (hz - BAND_TOP_START) / (BAND_TOP_END - BAND_TOP_START);
}

/* Partials of a wave as (ratio, amplitude) pairs, fundamental = 1. */
static void wave_partials(const sfx_event &e, std::vector<double> &ratio, std::vector<double> &amp)
{
    // Explicit partials are used as given; render_tone still weights them by band_weight.
    if (e.partial_count > 0) {
        ratio.assign(e.partial_ratio, e.partial_ratio + e.partial_count);
        amp.assign(e.partial_amp, e.partial_amp + e.partial_count);
        return;
    }
    // lowest is the lowest pitch the tone reaches, vibrato dip included, and top is chosen so that
    // at that pitch the harmonics reach 16 kHz; for 440 Hz that is 36 harmonics.
    double lowest = std::min(e.freq, e.to_freq) * std::pow(2.0, -e.vib_cents / 1200.0);
    int top = e.wave == SFX_SINE ? 1 : (int)(BAND_TOP_END / lowest);
    for (int k = 1; k <= top; k++) {
        double a = 0;
        if (e.wave == SFX_SINE || e.wave == SFX_SAW) {
            a = 1.0 / k;
        } else if (k % 2 == 1) {
            // Square uses odd harmonics at 1/k; triangle uses odd harmonics at 1/k^2 with
            // alternating sign: +1, -1/9, +1/25 for k = 1, 3, 5; saw uses 1/k. The tilt then
            // scales harmonic k by k^-tilt.
            a = e.wave == SFX_SQUARE ? 1.0 / k : (((k - 1) / 2) % 2 ? -1.0 : 1.0) / ((double)k * k);
        }
        if (a != 0) {
            ratio.push_back(k);
            amp.push_back(a * std::pow((double)k, -e.tilt));
        }
    }
}

static void render_tone(const sfx_event &e, float *out, int n)
{
    std::vector<double> ratio, amp;
    wave_partials(e, ratio, amp);
    std::vector<double> phase(ratio.size(), 0.0);
    double last_t = (n - 1) / (double)SFX_RATE;
    for (int i = 0; i < n; i++) {
        double t = i / (double)SFX_RATE;
        double f = slide(e.freq, e.to_freq, t, e.glide);
        if (e.vib_cents > 0) {
            // vib_cents=100 swings the pitch one semitone up and down around the slide value.
            f *= std::pow(2.0, e.vib_cents / 1200.0 * std::sin(TWO_PI * e.vib_rate * t));
        }
        double sum = 0;
        for (size_t k = 0; k < ratio.size(); k++) {
            double hz = f * ratio[k];
            double a = amp[k] * band_weight(hz);
            /* Higher partials of a struck sound die away sooner. */
            if (e.partial_count > 0 && e.decay > 0) {
                // The decay time shrinks with the square root of the ratio, so a partial at ratio
                // 4 fades twice as fast as the fundamental.
                a *= std::exp(-t * std::sqrt(ratio[k]) / e.decay);
            }
            if (a != 0) {
                sum += a * std::sin(phase[k]);
            }
            // The phase of each partial is accumulated rather than computed from t, so pitch
            // slides and vibrato never make the wave jump.
            phase[k] += TWO_PI * hz / SFX_RATE;
            if (phase[k] >= TWO_PI) {
                phase[k] -= TWO_PI * std::floor(phase[k] / TWO_PI);
            }
        }
        // Explicit partials already decayed one by one above, so the envelope skips its own decay
        // for them; += lets overlapping events sum.
        out[i] += (float)(e.gain * envelope(e, t, last_t, e.partial_count == 0) * sum);
    }
}

/* Zavalishin's state-variable filter: stable while its cutoff moves. */
struct svf_state {
    double ic1, ic2;
};

static double svf_step(svf_state *s, double x, double cutoff, double q, int mode)
{
    // The cutoff is clamped to 0.45 of the rate so tan stays finite and the filter stable.
    double g = std::tan(M_PI * std::min(cutoff, 0.45 * SFX_RATE) / SFX_RATE);
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - s->ic2;
    double v1 = a1 * s->ic1 + a2 * v3;
    double v2 = s->ic2 + a2 * s->ic1 + a3 * v3;
    // The two integrator states are updated only after v1 and v2 are taken from their old values.
    s->ic1 = 2 * v1 - s->ic1;
    s->ic2 = 2 * v2 - s->ic2;
    if (mode == SFX_FILTER_LOW) {
        return v2;
    }
    if (mode == SFX_FILTER_BAND) {
        return k * v1; /* unity gain at the centre */
    }
    // High-pass output is the input minus the scaled band-pass and the low-pass.
    return x - k * v1 - v2;
}

static void render_noise(const sfx_event &e, float *out, int n)
{
    uint32_t state = e.seed * 2654435761u + 12345u;
    // xorshift cannot leave a zero state, so a scrambled seed that lands on 0 is moved to 1.
    if (state == 0) {
        state = 1;
    }
    svf_state filter = {0, 0}, top = {0, 0};
    // burst_age starts at 1 s, so the pop shape is effectively silent until the first pop
    // triggers.
    double burst = 0, burst_age = 1;
    double last_t = (n - 1) / (double)SFX_RATE;
    for (int i = 0; i < n; i++) {
        double t = i / (double)SFX_RATE;
        double x = next_noise(&state);
        if (e.kind == SFX_CRACKLE) {
            /* Sparse pops with a soft 0.2 ms rise and a quick fall. */
            double chance = (next_noise(&state) + 1.0) * 0.5;
            // chance is uniform in [0, 1), so density is the average number of pops per second;
            // each pop gets a level of 0.3..1.
            if (chance < e.density / SFX_RATE) {
                burst = 0.3 + 0.7 * (next_noise(&state) + 1.0) * 0.5;
                burst_age = 0;
            }
            x *= burst * (1.0 - std::exp(-burst_age / 0.0002)) * std::exp(-burst_age / 0.0008);
            burst_age += 1.0 / SFX_RATE;
        }
        if (e.filter != SFX_FILTER_NONE) {
            x = svf_step(&filter, x, slide(e.cutoff, e.to_cutoff, t, e.glide), e.q, e.filter);
        }
        // Every noise and crackle also passes a fixed low-pass at 12 kHz.
        x = svf_step(&top, x, BAND_TOP_START, 0.707, SFX_FILTER_LOW);
        out[i] += (float)(e.gain * envelope(e, t, last_t, true) * x);
    }
}

/* Feedback echo after the mix; the tail it adds ends in a short fade. */
static void add_echo(std::vector<float> &mix, double time, double feedback, double wet)
{
    int delay = (int)std::lround(time * SFX_RATE);
    // repeats is how many echoes it takes for feedback^n to drop to 0.001: feedback 0.5 gives
    // ceil(9.97) = 10. The tail is capped at 2 s.
    int repeats = feedback > 0 ? (int)std::ceil(std::log(0.001) / std::log(feedback)) : 1;
    size_t tail = std::min((size_t)delay * (size_t)repeats, (size_t)(2 * SFX_RATE));
    size_t dry_len = mix.size();
    mix.resize(dry_len + tail, 0.0f);
    std::vector<float> line(mix.size(), 0.0f);
    for (size_t i = (size_t)delay; i < mix.size(); i++) {
        // Past the dry length only the feedback keeps the delay line going.
        float from_dry = i - delay < dry_len ? mix[i - delay] : 0.0f;
        line[i] = from_dry + (float)feedback * line[i - delay];
    }
    for (size_t i = 0; i < mix.size(); i++) {
        mix[i] += (float)wet * line[i];
    }
    size_t fade = std::min(mix.size(), (size_t)(0.03 * SFX_RATE));
    for (size_t i = 0; i < fade; i++) {
        // i = 0 is the very last sample and gets factor 0, so the end of the file is silent.
        mix[mix.size() - 1 - i] *= (float)smooth_step((double)i / fade);
    }
}

std::vector<float> sfx_render(const sfx_recipe &recipe)
{
    size_t total = 0;
    for (const sfx_event &e : recipe.events) {
        // Uses the same rounding as the render loop, so start + n never passes total.
        size_t end = (size_t)std::lround(e.at * SFX_RATE) + (size_t)std::lround(e.len * SFX_RATE);
        total = std::max(total, end);
    }
    std::vector<float> mix(total, 0.0f);
    for (const sfx_event &e : recipe.events) {
        size_t start = (size_t)std::lround(e.at * SFX_RATE);
        int n = (int)std::lround(e.len * SFX_RATE);
        if (e.kind == SFX_TONE) {
            render_tone(e, mix.data() + start, n);
        } else {
            render_noise(e, mix.data() + start, n);
        }
    }
    if (recipe.echo_time > 0 && recipe.echo_mix > 0) {
        add_echo(mix, recipe.echo_time, recipe.echo_feedback, recipe.echo_mix);
    }
    return mix;
}

static void put_u32(FILE *f, uint32_t v)
{
    unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                          (unsigned char)(v >> 24)};
    fwrite(b, 1, 4, f);
}

static void put_u16(FILE *f, unsigned v)
{
    unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
    fwrite(b, 1, 2, f);
}

int sfx_write_wav(const char *path, const std::vector<float> &samples)
{
    FILE *f = fopen(path, "wb");
    if (!f) {
        return -1;
    }
    // 16-bit mono PCM: 2 bytes per sample behind a 44-byte header, so the RIFF size is 36 + data
    // bytes.
    uint32_t data_bytes = (uint32_t)samples.size() * 2;
    fwrite("RIFF", 1, 4, f);
    put_u32(f, 36 + data_bytes);
    fwrite("WAVEfmt ", 1, 8, f);
    put_u32(f, 16);
    put_u16(f, 1); /* PCM */
    put_u16(f, 1); /* mono */
    put_u32(f, SFX_RATE);
    // Byte rate is the rate times 2 bytes; block align 2 and 16 bits follow.
    put_u32(f, SFX_RATE * 2);
    put_u16(f, 2);
    put_u16(f, 16);
    fwrite("data", 1, 4, f);
    put_u32(f, data_bytes);
    for (float s : samples) {
        // Samples are clipped to -1..1 and scaled by 32767; masking keeps the two's-complement
        // bits, which put_u16 writes little-endian.
        long v = std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f);
        put_u16(f, (unsigned)(v & 0xFFFF));
    }
    // Write errors are read before fclose; either failure returns -1.
    bool failed = ferror(f) != 0;
    return (fclose(f) == 0 && !failed) ? 0 : -1;
}
