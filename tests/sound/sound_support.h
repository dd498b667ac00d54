/* sound_support.h -- what the sound tests share: test sounds made in
   memory or in temporary files, catching standard output, and measuring
   audio that the layer played. */
#ifndef TESTS_SOUND_SOUND_SUPPORT_H
#define TESTS_SOUND_SOUND_SUPPORT_H

#include <string>
#include <vector>

/* Interleaved 16-bit frames. */
typedef std::vector<short> pcm16;

/* A sine of hz at amplitude (0..1) on every channel. */
pcm16 make_tone(int frames, int channels, double hz, double amplitude, int rate = 44100);
/* Tones one after the other, each of frames_each frames (mono). */
pcm16 make_steps(const std::vector<double> &hz, int frames_each, double amplitude, int rate = 44100);
/* Deterministic noise-like music: a sum of detuned sines, so that every
   frame differs from its neighbours (a gap or a repeat shows). */
pcm16 make_texture(int frames, int channels, int rate = 44100);

/* A 16-bit PCM WAV file image. */
std::vector<unsigned char> wav_bytes(const pcm16 &frames, int channels, int rate = 44100);
/* The same sound encoded by libsndfile: "ogg", "flac" or "mp3". */
std::vector<unsigned char> encoded_bytes(const pcm16 &frames, int channels, int rate, const char *kind);

/* Decodes a sound file image with libsndfile, as a reference. */
pcm16 decoded_frames(const std::vector<unsigned char> &bytes, int *channels);

/* A folder of this test process, removed at exit. */
std::string test_dir(void);
/* A whole file's bytes (none when it cannot be read). */
std::vector<unsigned char> read_file(const std::string &path);
/* Writes bytes to test_dir()/name and returns the path. */
std::string write_test_file(const std::string &name, const std::vector<unsigned char> &bytes);

/* Everything printed to standard output between the two calls. */
void capture_stdout_begin(void);
std::string capture_stdout_end(void);

/* A stereo recording as floats in -1..1. */
struct recording {
    std::vector<float> left;
    std::vector<float> right;
    int rate;
};

/* Measures over frames [from, to) of one channel. */
double rms(const std::vector<float> &x, long from, long to);
/* Largest difference between neighbouring samples: a click. */
double max_step(const std::vector<float> &x, long from, long to);
/* Frequency from rising zero crossings (for a clean tone). */
double zero_crossing_hz(const std::vector<float> &x, long from, long to, int rate);
/* Amplitude of the hz component (Goertzel). */
double tone_level(const std::vector<float> &x, long from, long to, double hz, int rate);
/* First frame at or after from where |x| exceeds threshold, or -1. */
long first_above(const std::vector<float> &x, long from, double threshold);

/* A mono sound placed in the centre reaches each speaker at this gain
   (OpenAL Soft's stereo panning, measured). */
const double CENTRE_GAIN = 0.596;
/* Where in the looped source x (channel 0, scaled by gain) the recording y
   lines up, searched around frame at; -1 when nowhere. */
long align(const std::vector<float> &y, long at, const pcm16 &x, int channels, double gain);
/* Largest difference between y from frame at on and the looped source
   from offset on, over frames frames. */
double worst_difference(const std::vector<float> &y, long at, long frames, const pcm16 &x, int channels, long offset,
                        double gain);

#endif
