/* sound_support.cpp -- test sounds, files and audio measures. */
#include "tests/sound/sound_support.h"

#include "shell/shared.h"
#include "tests/support/headless.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

static const int RATE = 44100;

pcm16 make_tone(int frames, int channels, double hz, double amplitude)
{
    pcm16 out;
    for (int i = 0; i < frames * channels; i++) {
        // Dividing i by channels gives the frame index, so every channel of a frame gets the same
        // sample; an amplitude of 1.0 peaks at 32767.
        out.push_back((short)lrint(32767.0 * amplitude * std::sin(2 * M_PI * hz * (i / channels) / RATE)));
    }
    return out;
}

pcm16 make_texture(int frames, int channels)
{
    pcm16 out;
    for (int i = 0; i < frames * channels; i++) {
        // The frame's time in seconds: frame 44100 is t = 1.0, and all channels of a frame share
        // it.
        double t = (double)(i / channels) / RATE;
        int c = i % channels;
        // Channel c raises the first sine by 7 Hz per channel and shifts the second by c radians,
        // so channels differ. The three amplitudes sum to at most 0.45, well inside the short
        // range.
        out.push_back(
            (short)lrint(32767.0 * (0.2 * std::sin(2 * M_PI * (331.0 + 7 * c) * t) +
                                    0.15 * std::sin(2 * M_PI * 1234.5 * t + c) + 0.1 * std::sin(2 * M_PI * 87.3 * t))));
    }
    return out;
}

std::string temp_path(const std::string &name)
{
    // The process id keeps test processes that run at once from writing the same file.
    return ::testing::TempDir() + "teclitas_sound_" + std::to_string(getpid()) + "_" + name;
}

static bytes read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string write_file(const std::string &name, const bytes &data)
{
    std::string path = temp_path(name);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the path is returned.
    std::ofstream(path, std::ios::binary).write((const char *)data.data(), (std::streamsize)data.size());
    return path;
}

bytes encode(const pcm16 &pcm, int channels, const std::string &kind)
{
    SF_INFO info = {};
    info.samplerate = RATE;
    info.channels = channels;
    // Any kind other than "wav", "ogg" or "flac" is encoded as MP3.
    info.format = kind == "wav"    ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                  : kind == "ogg"  ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                  : kind == "flac" ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                                   : SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    std::string path = temp_path("encoded." + kind);
    SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
    // EXPECT rather than ASSERT lets the function go on. When the open fails, the file is never
    // written and read_file returns empty bytes.
    EXPECT_NE(f, nullptr) << "cannot encode " << kind;
    if (f) {
        // libsndfile counts frames here, so the sample count is divided by channels.
        sf_writef_short(f, pcm.data(), (sf_count_t)(pcm.size() / channels));
        sf_close(f);
    }
    bytes out = read_file(path);
    remove(path.c_str());
    return out;
}

pcm16 decode_file(const std::string &path, int *channels)
{
    SF_INFO info = {};
    SNDFILE *f = sf_open(path.c_str(), SFM_READ, &info);
    pcm16 out;
    *channels = f ? info.channels : 0;
    short buf[4096];
    // sf_read_short counts samples, so the request is cut down to whole frames: 3 channels ask for
    // 4095. Testing f first keeps info.channels out of the modulo when the open failed.
    for (sf_count_t n; f && (n = sf_read_short(f, buf, 4096 - 4096 % info.channels)) > 0;) {
        out.insert(out.end(), buf, buf + n);
    }
    if (f) {
        sf_close(f);
    }
    return out;
}

pcm16 decode_bytes(const bytes &image, int *channels)
{
    std::string path = write_file("reference", image);
    pcm16 out = decode_file(path, channels);
    remove(path.c_str());
    return out;
}

/* [from, to) inside x. */
static void clamp(const std::vector<float> &x, long &from, long &to)
{
    // An empty or inverted range is left as it is, and callers treat to <= from as no frames.
    from = std::max(from, 0L);
    to = std::min(to, (long)x.size());
}

double rms(const std::vector<float> &x, long from, long to)
{
    clamp(x, from, to);
    double sum = 0.0;
    for (long i = from; i < to; i++) {
        sum += (double)x[i] * x[i];
    }
    // An empty range gives 0 rather than dividing by zero.
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

double max_step(const std::vector<float> &x, long from, long to)
{
    clamp(x, from, to);
    double worst = 0.0;
    for (long i = from + 1; i < to; i++) {
        worst = std::max(worst, (double)std::fabs(x[i] - x[i - 1]));
    }
    return worst;
}

double zero_crossing_hz(const std::vector<float> &x, long from, long to)
{
    clamp(x, from, to);
    long first = -1, last = -1, count = 0;
    for (long i = from + 1; i < to; i++) {
        // Only rising crossings count, and the first only marks the start. With crossings at
        // frames 100, 200 and 300, count is 2 over 200 frames, which gives 2 * 44100 / 200 = 441
        // Hz. Fewer than two crossings give 0.
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            count += first >= 0;
            first = first < 0 ? i : first;
            last = i;
        }
    }
    return count ? (double)count * RATE / (double)(last - first) : 0.0;
}

double tone_level(const std::vector<float> &x, long from, long to, double hz)
{
    clamp(x, from, to);
    double re = 0.0, im = 0.0;
    for (long i = from; i < to; i++) {
        // This correlates the range with a cosine and a sine at hz, with phase starting at from. A
        // sine of amplitude A over whole cycles sums to about A * N / 2, so the doubled magnitude
        // over N returns A.
        re += x[i] * std::cos(2 * M_PI * hz * (i - from) / RATE);
        im += x[i] * std::sin(2 * M_PI * hz * (i - from) / RATE);
    }
    return to > from ? 2.0 * std::hypot(re, im) / (double)(to - from) : 0.0;
}

long first_above(const std::vector<float> &x, long from, double threshold)
{
    for (long i = std::max(from, 0L); i < (long)x.size(); i++) {
        if (std::fabs(x[i]) > threshold) {
            return i;
        }
    }
    return -1;
}

long last_above(const std::vector<float> &x, double threshold)
{
    // Walks back from the end, so empty or all-quiet input ends at -1.
    long i = (long)x.size() - 1;
    while (i >= 0 && std::fabs(x[i]) <= threshold) {
        i--;
    }
    return i;
}

double worst_difference(const std::vector<float> &y, long at, long frames, const pcm16 &x, int channels, long offset,
                        double gain)
{
    // Source frames wrap modulo length, so a looped recording can be compared past the source's
    // end. Only channel 0 is read, because each index is multiplied by channels.
    long length = (long)(x.size() / channels);
    if (at < 0 || at + frames > (long)y.size()) {
        // The 1.0 returned here is above any tolerance align uses, so a recording that is too
        // short never matches.
        return 1.0;
    }
    double worst = 0.0;
    for (long k = 0; k < frames; k++) {
        double want = gain * x[(size_t)((offset + k) % length) * channels] / 32768.0;
        worst = std::max(worst, std::fabs(y[at + k] - want));
    }
    return worst;
}

long align(const std::vector<float> &y, long at, const pcm16 &x, int channels, double gain)
{
    for (long offset = 0; offset < (long)(x.size() / channels); offset++) {
        // The first offset whose 64 frames all fall within 3 sixteen-bit steps wins.
        if (worst_difference(y, at, 64, x, channels, offset, gain) < 3.0 / 32768.0) {
            return offset;
        }
    }
    return -1;
}

audio_sound *memory_sound(const bytes &image, int loop)
{
    audio_sound *s = nullptr;
    // When loading fails, s stays null.
    sound_load_memory(&s, image.data(), (long)image.size(), loop);
    return s;
}

void SoundLoopback::SetUp()
{
    headless_start();
    // The loopback device must be chosen before sound_init opens it.
    sound_use_loopback(RATE);
    sound_disabled = 0;
    ::testing::internal::CaptureStdout();
    sound_init();
    // Stdout is captured across sound_init, so any error report it prints fails the setup.
    ASSERT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(sound_disabled, 0) << "the loopback device did not open";
}

void SoundLoopback::TearDown()
{
    // Passing false removes the tick hook, so ticks after this test render nothing into it.
    render_with_the_clock(false);
    ::testing::internal::CaptureStdout();
    sound_shutdown();
    // The second shutdown must also print nothing, as the check below requires.
    sound_shutdown();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    sound_use_loopback(0);
}

void SoundLoopback::render_ms(int ms)
{
    // The frame count is truncated: 10 ms gives 441 stereo frames (882 floats), but 1 ms gives 44.
    std::vector<float> block((size_t)(ms * RATE / 1000) * 2);
    sound_render(block.data(), (int)(block.size() / 2));
    for (size_t i = 0; i < block.size(); i += 2) {
        left.push_back(block[i]);
        right.push_back(block[i + 1]);
    }
}

void SoundLoopback::run_for(int ms)
{
    // ms is rounded up to whole 10 ms steps: 15 gives two passes, which is 20 ms.
    for (int t = 0; t < ms; t += 10) {
        sound_update();
        render_ms(10);
    }
}

// The tick lambda cannot capture and be a function pointer, so it reads the fixture and counters
// from these statics. This allows only one paced fixture at a time.
static SoundLoopback *pacing;
static long pace_start, pace_rendered;

void SoundLoopback::render_with_the_clock(bool on)
{
    pacing = this;
    pace_start = timer_simulated_now();
    pace_rendered = 0;
    void (*tick)(long) = [](long now) {
        // This renders one millisecond for each simulated millisecond since pace_start, catching
        // up several when a tick jumps ahead.
        for (; pace_rendered < now - pace_start; pace_rendered++) {
            pacing->render_ms(1);
        }
    };
    headless_on_tick(on ? tick : nullptr);
}
