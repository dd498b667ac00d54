/* decode.h -- inside the sound layer: reading sound files with libsndfile,
   and the error codes the layer reports. */
#ifndef SOUND_DECODE_H
#define SOUND_DECODE_H

#include <vector>

/* Error codes, as printed in the report line. The last three switch sound
   off. */
#define SOUND_OK 0
#define SOUND_ERR_NO_SOUND 2 /* playing a sound that was never made */
#define SOUND_ERR_FILE 6
#define SOUND_ERR_DATA 8
#define SOUND_ERR_DEVICE 11
#define SOUND_ERR_NO_MEMORY 41
#define SOUND_ERR_NO_DEVICE 57
#define SOUND_ERR_NO_CHANNELS 59

/* 16-bit frames, interleaved; mono or stereo. */
struct sound_pcm {
    int channels;
    int rate;
    std::vector<short> samples;
};

/* Decodes a whole sound file image. */
int sound_decode(const void *data, long size, sound_pcm *pcm);

/* A music file open for reading as it plays. */
struct sound_file;
int sound_file_open(const char *path, sound_file **file, int *channels, int *rate);
/* Up to frames frames into out; with loop, the end runs straight on into
   the start, so that the loop has no gap. Fewer means the end. */
long sound_file_read(sound_file *file, short *out, long frames, int loop);
void sound_file_rewind(sound_file *file);
void sound_file_close(sound_file *file);

#endif
