/* sfx_synth.h -- records and procedures of our sound-effect synthesiser
   (a build tool): reading text recipes, rendering them, measuring and
   setting their level, writing mono 16-bit WAV files. */
#ifndef TOOLS_SFX_SYNTH_H
#define TOOLS_SFX_SYNTH_H

#include <cstddef>
#include <vector>

#define SFX_RATE 44100
#define SFX_MAX_PARTIALS 16

enum sfx_kind { SFX_TONE, SFX_NOISE, SFX_CRACKLE };
enum sfx_wave { SFX_SINE, SFX_TRIANGLE, SFX_SQUARE, SFX_SAW };
enum sfx_filter { SFX_FILTER_NONE, SFX_FILTER_LOW, SFX_FILTER_BAND, SFX_FILTER_HIGH };

/* One sounding event of a recipe; times in seconds, frequencies in Hz. */
struct sfx_event {
    int kind;
    double at, len;
    double attack, release; /* raised-cosine ramps at both ends */
    double decay;           /* exponential time constant, 0 = none */
    double gain;
    /* tones */
    double freq, to_freq, glide; /* exponential glide from freq to to_freq over glide */
    int wave;
    double tilt;       /* extra roll-off of harmonic k: k^-tilt */
    int partial_count; /* when > 0, these partials replace the wave */
    double partial_ratio[SFX_MAX_PARTIALS], partial_amp[SFX_MAX_PARTIALS];
    double vib_rate, vib_cents;
    double trem_rate, trem_depth; /* amplitude wobble, 0..1 */
    /* noise and crackle */
    int filter;
    double cutoff, to_cutoff, q;
    double density; /* crackles per second */
    unsigned seed;
};

struct sfx_recipe {
    double peak_db;      /* the loudest sample lands here, in dBFS */
    double loudness_max; /* unless the short-term loudness would pass this */
    double echo_time, echo_feedback, echo_mix;
    std::vector<sfx_event> events;
};

/* Called by the recipe reader for note names: "A4" = 440 Hz, "C#5", "Bb3",
   or a plain number of Hz. Returns -1 for anything else. */
double sfx_note_freq(const char *text);

/* Called by the tool's main and the tests: reads a whole recipe text into
   out. Returns 0, or -1 with a message naming the line in err. */
int sfx_parse_recipe(const char *text, sfx_recipe *out, char *err, size_t err_size);

/* Called by the tool's main after parsing: mixes every event (and the
   echo) into samples at SFX_RATE, unscaled. */
std::vector<float> sfx_render(const sfx_recipe &recipe);

/* Level measures used by sfx_normalise and the tests: the highest
   absolute sample in dBFS, and the highest K-weighted loudness over
   200 ms windows (LUFS-like; a full-scale 1 kHz sine reads about -3). */
double sfx_peak_db(const float *samples, size_t count);
double sfx_short_term_loudness(const float *samples, size_t count);
/* The same loudness for every 10 ms step of a 200 ms window sliding over
   interleaved frames (the check tool uses it on stereo music). */
std::vector<double> sfx_loudness_profile(const float *frames, size_t count, int channels);

/* Called by the tool's main: scales samples so the peak sits at peak_db,
   or lower if the short-term loudness would otherwise pass loudness_max.
   Returns the gain applied. */
double sfx_normalise(std::vector<float> &samples, double peak_db, double loudness_max);

/* Called by the tool's main: writes mono 16-bit PCM at SFX_RATE. 0 on
   success. */
int sfx_write_wav(const char *path, const std::vector<float> &samples);

#endif
