/* sound_support.h -- what the sound tests share: test sounds, files, and
   measures of audio the layer played. */
#ifndef TESTS_SOUND_SOUND_SUPPORT_H
#define TESTS_SOUND_SOUND_SUPPORT_H

#include "sound/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

typedef std::vector<short> pcm16; /* interleaved frames */
typedef std::vector<unsigned char> bytes;

/* A sine on every channel. */
pcm16 make_tone(int frames, int channels, double hz, double amplitude);
/* Detuned sines: every frame differs from its neighbours, so a gap or a
   repeat shows. */
pcm16 make_texture(int frames, int channels);
/* A sound file image, 44.1 kHz: "wav", "ogg", "flac" or "mp3". */
bytes encode(const pcm16 &pcm, int channels, const std::string &kind);
/* Every frame libsndfile decodes from a file or an image. */
pcm16 decode_file(const std::string &path, int *channels);
pcm16 decode_bytes(const bytes &image, int *channels);
/* A path of this process's own in the temporary folder; write_file
   returns it. */
std::string temp_path(const std::string &name);
std::string write_file(const std::string &name, const bytes &data);

/* Measures over frames [from, to) of one channel. */
double rms(const std::vector<float> &x, long from, long to);
double max_step(const std::vector<float> &x, long from, long to); /* a click */
double zero_crossing_hz(const std::vector<float> &x, long from, long to);
double tone_level(const std::vector<float> &x, long from, long to, double hz);
/* First frame at or after from, or last frame, where |x| > threshold; -1
   when none. */
long first_above(const std::vector<float> &x, long from, double threshold);
long last_above(const std::vector<float> &x, double threshold);

/* OpenAL Soft's stereo gain for a mono sound in the centre (measured). */
const double CENTRE_GAIN = 0.596;
/* Where in the looped source (channel 0, times gain) the recording y from
   frame at lines up; -1 when nowhere. */
long align(const std::vector<float> &y, long at, const pcm16 &x, int channels, double gain);
/* Largest difference over frames frames between y from at and the looped
   source from offset (1 when y is too short). */
double worst_difference(const std::vector<float> &y, long at, long frames, const pcm16 &x, int channels, long offset,
                        double gain);

/* An effect made from a file image. */
audio_sound *memory_sound(const bytes &image, int loop = 0);

/* The layer on the loopback device: audio is rendered as the test asks,
   not waited for, so that a busy machine hears the same. */
class SoundLoopback : public ::testing::Test
{
  protected:
    std::vector<float> left, right; /* everything rendered */
    void SetUp() override;
    void TearDown() override;
    void render_ms(int ms);
    /* The game's loop: an update every 10 ms, for ms of audio. */
    void run_for(int ms);
    /* While on, each simulated millisecond (a blocking fade's) renders its
       share of audio. */
    void render_with_the_clock(bool on);
};

#endif
