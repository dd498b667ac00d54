/* sound_support.cpp -- test sounds, stdout capture and audio measures. */
#include "tests/sound/sound_support.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

static const double TWO_PI = 6.283185307179586;

pcm16 make_tone(int frames, int channels, double hz, double amplitude, int rate)
{
    pcm16 out((size_t)frames * channels);
    for (int i = 0; i < frames; i++) {
        short v = (short)lrint(32767.0 * amplitude * std::sin(TWO_PI * hz * i / rate));
        for (int c = 0; c < channels; c++) {
            out[(size_t)i * channels + c] = v;
        }
    }
    return out;
}

pcm16 make_steps(const std::vector<double> &hz, int frames_each, double amplitude, int rate)
{
    pcm16 out;
    double phase = 0.0;
    for (double f : hz) {
        for (int i = 0; i < frames_each; i++) {
            out.push_back((short)lrint(32767.0 * amplitude * std::sin(phase)));
            phase += TWO_PI * f / rate;
        }
    }
    return out;
}

pcm16 make_texture(int frames, int channels, int rate)
{
    pcm16 out((size_t)frames * channels);
    for (int i = 0; i < frames; i++) {
        double t = (double)i / rate;
        for (int c = 0; c < channels; c++) {
            double v = 0.2 * std::sin(TWO_PI * (331.0 + 7 * c) * t) + 0.15 * std::sin(TWO_PI * 1234.5 * t + c) +
                       0.1 * std::sin(TWO_PI * 87.3 * t);
            out[(size_t)i * channels + c] = (short)lrint(32767.0 * v);
        }
    }
    return out;
}

static void put16(std::vector<unsigned char> &b, unsigned v)
{
    b.push_back((unsigned char)(v & 0xFF));
    b.push_back((unsigned char)((v >> 8) & 0xFF));
}

static void put32(std::vector<unsigned char> &b, unsigned v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

std::vector<unsigned char> wav_bytes(const pcm16 &frames, int channels, int rate)
{
    std::vector<unsigned char> b;
    unsigned data = (unsigned)(frames.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);
    put16(b, (unsigned)channels);
    put32(b, (unsigned)rate);
    put32(b, (unsigned)(rate * channels * 2));
    put16(b, (unsigned)(channels * 2));
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    for (short s : frames) {
        put16(b, (unsigned short)s);
    }
    return b;
}

std::vector<unsigned char> read_file(const std::string &path)
{
    std::vector<unsigned char> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) {
        return bytes;
    }
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
    }
    fclose(f);
    return bytes;
}

std::vector<unsigned char> encoded_bytes(const pcm16 &frames, int channels, int rate, const char *kind)
{
    int format = 0;
    if (strcmp(kind, "ogg") == 0) {
        format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else if (strcmp(kind, "flac") == 0) {
        format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    } else {
        format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    std::string path = test_dir() + "/encoded." + kind;
    SF_INFO info;
    memset(&info, 0, sizeof info);
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        throw std::runtime_error(std::string("cannot encode ") + kind);
    }
    sf_writef_short(f, frames.data(), (sf_count_t)(frames.size() / channels));
    sf_close(f);
    std::vector<unsigned char> bytes = read_file(path);
    remove(path.c_str());
    return bytes;
}

pcm16 decoded_frames(const std::vector<unsigned char> &bytes, int *channels)
{
    std::string path = test_dir() + "/reference";
    FILE *f = fopen(path.c_str(), "wb");
    if (!bytes.empty()) {
        fwrite(bytes.data(), 1, bytes.size(), f);
    }
    fclose(f);
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE *in = sf_open(path.c_str(), SFM_READ, &info);
    pcm16 out;
    *channels = 0;
    if (in) {
        *channels = info.channels;
        short buf[4096 * 2];
        sf_count_t n;
        while ((n = sf_readf_short(in, buf, 4096 / info.channels)) > 0) {
            out.insert(out.end(), buf, buf + n * info.channels);
        }
        sf_close(in);
    }
    remove(path.c_str());
    return out;
}

static std::string the_dir;

static void remove_test_dir(void)
{
    if (!the_dir.empty()) {
        std::string cmd = "rm -rf '" + the_dir + "'";
        if (system(cmd.c_str()) != 0) {
            fprintf(stderr, "could not remove %s\n", the_dir.c_str());
        }
    }
}

std::string test_dir(void)
{
    if (the_dir.empty()) {
        char name[] = "/tmp/teclitas_sound_XXXXXX";
        if (!mkdtemp(name)) {
            throw std::runtime_error("mkdtemp");
        }
        the_dir = name;
        atexit(remove_test_dir);
    }
    return the_dir;
}

std::string write_test_file(const std::string &name, const std::vector<unsigned char> &bytes)
{
    std::string path = test_dir() + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    if (!bytes.empty()) {
        fwrite(bytes.data(), 1, bytes.size(), f);
    }
    fclose(f);
    return path;
}

static int saved_stdout = -1;
static FILE *capture_file = nullptr;

void capture_stdout_begin(void)
{
    fflush(stdout);
    capture_file = tmpfile();
    saved_stdout = dup(1);
    dup2(fileno(capture_file), 1);
}

std::string capture_stdout_end(void)
{
    fflush(stdout);
    dup2(saved_stdout, 1);
    close(saved_stdout);
    saved_stdout = -1;
    std::string text;
    rewind(capture_file);
    int c;
    while ((c = fgetc(capture_file)) != EOF) {
        text += (char)c;
    }
    fclose(capture_file);
    capture_file = nullptr;
    return text;
}

static void clamp_range(const std::vector<float> &x, long &from, long &to)
{
    if (from < 0) {
        from = 0;
    }
    if (to > (long)x.size()) {
        to = (long)x.size();
    }
}

double rms(const std::vector<float> &x, long from, long to)
{
    clamp_range(x, from, to);
    if (to <= from) {
        return 0.0;
    }
    double sum = 0.0;
    for (long i = from; i < to; i++) {
        sum += (double)x[i] * x[i];
    }
    return std::sqrt(sum / (to - from));
}

double max_step(const std::vector<float> &x, long from, long to)
{
    clamp_range(x, from, to);
    double worst = 0.0;
    for (long i = from + 1; i < to; i++) {
        worst = std::max(worst, (double)std::fabs(x[i] - x[i - 1]));
    }
    return worst;
}

double zero_crossing_hz(const std::vector<float> &x, long from, long to, int rate)
{
    clamp_range(x, from, to);
    long first = -1, last = -1;
    int count = 0;
    for (long i = from + 1; i < to; i++) {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            if (first < 0) {
                first = i;
            } else {
                count++;
            }
            last = i;
        }
    }
    if (count == 0) {
        return 0.0;
    }
    return (double)count * rate / (double)(last - first);
}

double tone_level(const std::vector<float> &x, long from, long to, double hz, int rate)
{
    clamp_range(x, from, to);
    double re = 0.0, im = 0.0;
    for (long i = from; i < to; i++) {
        double a = TWO_PI * hz * (i - from) / rate;
        re += x[i] * std::cos(a);
        im += x[i] * std::sin(a);
    }
    long n = to - from;
    return n > 0 ? 2.0 * std::sqrt(re * re + im * im) / n : 0.0;
}

long first_above(const std::vector<float> &x, long from, double threshold)
{
    for (long i = from < 0 ? 0 : from; i < (long)x.size(); i++) {
        if (std::fabs(x[i]) > threshold) {
            return i;
        }
    }
    return -1;
}

long align(const std::vector<float> &y, long at, const pcm16 &x, int channels, double gain)
{
    long length = (long)(x.size() / channels);
    for (long offset = 0; offset < length; offset++) {
        bool fits = at + 64 <= (long)y.size();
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

double worst_difference(const std::vector<float> &y, long at, long frames, const pcm16 &x, int channels, long offset,
                        double gain)
{
    long length = (long)(x.size() / channels);
    double worst = 0.0;
    for (long k = 0; k < frames && at + k < (long)y.size(); k++) {
        double want = gain * x[(size_t)((offset + k) % length) * channels] / 32768.0;
        worst = std::max(worst, std::fabs(y[at + k] - want));
    }
    return at + frames <= (long)y.size() ? worst : 1.0;
}
