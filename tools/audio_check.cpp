/* audio_check.cpp -- build and test tool: decodes sound files with
   libsndfile, as the game does, to check encoded music against its source,
   a loop's passes against each other, and to print the levels the sound
   check script compares. */
#include "tools/sfx_synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

struct decoded {
    int channels, rate;
    size_t frames;
    std::vector<float> samples; /* interleaved */
};

/* Reads every frame, counting what the decoder really gives rather than
   what the header promises. */
static int decode_file(const char *path, decoded *out)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE *f = sf_open(path, SFM_READ, &info);
    if (!f) {
        fprintf(stderr, "audio_check: %s: %s\n", path, sf_strerror(nullptr));
        return -1;
    }
    out->channels = info.channels;
    out->rate = info.samplerate;
    out->samples.clear();
    std::vector<float> buf(4096 * (size_t)info.channels);
    sf_count_t got;
    while ((got = sf_readf_float(f, buf.data(), 4096)) > 0) {
        out->samples.insert(out->samples.end(), buf.begin(), buf.begin() + got * info.channels);
    }
    sf_close(f);
    out->frames = out->samples.size() / (size_t)out->channels;
    return 0;
}

static double to_db(double v)
{
    return v > 0 ? 20.0 * std::log10(v) : -999.0;
}

/* frames SOURCE ENCODED: the encoded file must decode to exactly the
   source's frames (no encoder delay or padding left in) and not clip. */
static int check_frames(const char *source, const char *encoded)
{
    decoded a, b;
    if (decode_file(source, &a) != 0 || decode_file(encoded, &b) != 0) {
        return 1;
    }
    double peak = sfx_peak_db(b.samples.data(), b.samples.size());
    printf("%s: %zu frames (%.3f s), source %zu frames, peak %.2f dBFS\n", encoded, b.frames, (double)b.frames / b.rate,
           a.frames, peak);
    if (a.frames != b.frames || a.channels != b.channels || a.rate != b.rate) {
        fprintf(stderr, "audio_check: %s decodes to %zu frames (%d ch, %d Hz) but its source has %zu (%d ch, %d Hz)\n",
                encoded, b.frames, b.channels, b.rate, a.frames, a.channels, a.rate);
        return 1;
    }
    if (!(peak < 0.0)) {
        fprintf(stderr, "audio_check: %s clips (peak %.2f dBFS)\n", encoded, peak);
        return 1;
    }
    return 0;
}

/* seam SECOND THIRD: what follows the end of the music's second rendered
   pass (the start of the third) must be what the loop plays there (the
   start of the second), within 60 dB of the track's peak, over the first
   five seconds where the tails of the previous pass still sound. */
static int check_seam(const char *second_path, const char *third_path)
{
    decoded a, b;
    if (decode_file(second_path, &a) != 0 || decode_file(third_path, &b) != 0) {
        return 1;
    }
    if (a.frames != b.frames || a.channels != b.channels) {
        fprintf(stderr, "audio_check: %s and %s differ in length or channels\n", second_path, third_path);
        return 1;
    }
    size_t n = std::min(a.samples.size(), (size_t)(5 * a.rate * a.channels));
    double diff = 0;
    for (size_t i = 0; i < n; i++) {
        diff = std::max(diff, (double)std::fabs(a.samples[i] - b.samples[i]));
    }
    double below = sfx_peak_db(a.samples.data(), a.samples.size()) - to_db(diff);
    printf("loop seam: the passes' starts differ by %.1f dB under the peak\n", below);
    if (below < 60.0) {
        fprintf(stderr,
                "audio_check: the passes' starts differ by only %.1f dB under the peak: the loop would not be "
                "seamless\n",
                below);
        return 1;
    }
    return 0;
}

/* levels FILE...: one line per file for tools/sound_check.py. */
static int print_levels(int count, char **paths)
{
    printf("file\tchannels\trate\tframes\tpeak_db\tloud_max\tloud_median\tfirst_db\tlast_db\tseam_ratio\n");
    for (int i = 0; i < count; i++) {
        decoded d;
        if (decode_file(paths[i], &d) != 0 || d.frames < 2) {
            return 1;
        }
        int ch = d.channels;
        std::vector<double> profile = sfx_loudness_profile(d.samples.data(), d.frames, ch);
        std::vector<double> sorted = profile;
        std::sort(sorted.begin(), sorted.end());
        double first = 0, last = 0, seam = 0, local = 0;
        for (int c = 0; c < ch; c++) {
            float x0 = d.samples[c], xn = d.samples[(d.frames - 1) * ch + c];
            first = std::max(first, (double)std::fabs(x0));
            last = std::max(last, (double)std::fabs(xn));
            /* The jump a loop makes from the last frame back to the first,
               against the biggest steps just before and after it. */
            seam = std::max(seam, (double)std::fabs(x0 - xn));
            for (size_t k = 0; k + 1 < std::min<size_t>(d.frames, 64); k++) {
                size_t head = k, tail = d.frames - 2 - k;
                local = std::max(local, (double)std::fabs(d.samples[(head + 1) * ch + c] - d.samples[head * ch + c]));
                local = std::max(local, (double)std::fabs(d.samples[(tail + 1) * ch + c] - d.samples[tail * ch + c]));
            }
        }
        printf("%s\t%d\t%d\t%zu\t%.2f\t%.2f\t%.2f\t%.1f\t%.1f\t%.2f\n", paths[i], ch, d.rate, d.frames,
               sfx_peak_db(d.samples.data(), d.samples.size()), sorted.back(), sorted[sorted.size() / 2], to_db(first),
               to_db(last), local > 0 ? seam / local : (seam > 0 ? 99.0 : 0.0));
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 4 && strcmp(argv[1], "frames") == 0) {
        return check_frames(argv[2], argv[3]);
    }
    if (argc == 4 && strcmp(argv[1], "seam") == 0) {
        return check_seam(argv[2], argv[3]);
    }
    if (argc >= 3 && strcmp(argv[1], "levels") == 0) {
        return print_levels(argc - 2, argv + 2);
    }
    fprintf(stderr, "usage: audio_check frames SOURCE ENCODED | seam SECOND THIRD | levels FILE...\n");
    return 2;
}
