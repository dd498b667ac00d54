/* audio_internal.h -- records shared by the audio library's own files: the
   system and its voices (one OpenAL source each), sounds, and the decoder
   over libsndfile. Nothing outside sound/audio_*.cpp includes this. */
#ifndef SOUND_AUDIO_INTERNAL_H
#define SOUND_AUDIO_INTERNAL_H

#include "sound/audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <condition_variable>
#include <mutex>
#include <thread>

/* Each voice streams through four buffers of 4096 frames (about 0.37 s at
   44.1 kHz), refilled as the device plays them. */
#define AUDIO_VOICE_BUFFERS 4
#define AUDIO_VOICE_FRAMES 4096
/* OpenAL Soft moves a gain change over about 22 ms: a pause or stop waits
   this long after pulling the gain to zero, so the cut lands in silence. */
#define AUDIO_RAMP_NS 30000000LL
#define AUDIO_MAX_CHANNELS 256
/* The feeder thread's period. */
#define AUDIO_FEED_PERIOD_MS 10

/* What a decoder found in the data; frames is -1 when the format does not
   say how long it is. */
struct audio_format {
    int channels;
    int rate;
    long long frames;
};

/* audio_decode.cpp: the only place that calls libsndfile. Frames are
   16-bit, interleaved. */
struct audio_decoder;
int audio_decoder_open_file(const char *path, audio_decoder **decoder, audio_format *format);
/* The decoder reads bytes in place: they must outlive it. */
int audio_decoder_open_memory(const unsigned char *bytes, long long size, audio_decoder **decoder,
                              audio_format *format);
long long audio_decoder_read(audio_decoder *decoder, short *out, long long frames);
int audio_decoder_seek(audio_decoder *decoder, long long frame);
void audio_decoder_close(audio_decoder *decoder);
/* Decodes everything that is left into a new malloc'ed block. */
int audio_decoder_read_all(audio_decoder *decoder, const audio_format *format, short **pcm, long long *frames);
/* Reads a whole file into a new malloc'ed block. */
int audio_read_file(const char *path, unsigned char **bytes, long long *size);

enum audio_sound_kind { AUDIO_KIND_SAMPLE, AUDIO_KIND_COMPRESSED, AUDIO_KIND_STREAM };

struct audio_sound {
    audio_sound *next; /* list of live sounds, to tell stale handles apart */
    int kind;
    int looping;
    int channels;
    int rate;
    long long frames;             /* -1: unknown (a stream that does not say) */
    short *pcm;                   /* samples: every frame, decoded */
    unsigned char *bytes;         /* compressed samples and memory streams */
    long long byte_count;
    audio_decoder *decoder;       /* streams: the one decoder they play from */
    int stream_voice;             /* voice playing the stream, -1 = none */
    long long loop_start;         /* frames */
    long long loop_end;           /* frames, exclusive; -1 = the end */
    int loop_count;               /* -1 for ever */
};

enum audio_voice_state { VOICE_FREE, VOICE_ACTIVE, VOICE_STOPPING };

/* One channel: an OpenAL source and its buffers, and the play on it. */
struct audio_voice {
    int state;
    unsigned long serial; /* the play's number, part of its handle */
    unsigned long order;  /* start order, for choosing a channel to take */
    ALuint source;
    ALuint buffers[AUDIO_VOICE_BUFFERS];
    ALuint spare[AUDIO_VOICE_BUFFERS]; /* buffers not queued on the source */
    int spare_count;

    audio_sound *sound;
    audio_decoder *decoder; /* null for samples */
    int own_decoder;        /* compressed samples open one per play */
    int channels;
    int rate;
    long long frames;
    long long pos;
    int looping;
    int loops_left;
    long long loop_start;
    long long loop_end;
    int feed_done; /* everything is queued */

    int started;          /* has been unpaused at least once */
    int paused;           /* as the caller sees it */
    int muted;            /* gain pulled to 0 for a pause */
    long long pause_due;  /* when to pause the source (ns), 0 = none */
    long long stop_due;   /* when a stopping voice becomes free (ns) */
    float volume;
    float pan;
    float frequency;
    int priority;
};

struct audio_system {
    int initialised;
    ALCdevice *device;
    ALCcontext *context;
    audio_voice *voices;
    int voice_count;
    unsigned long next_order;
    int feeder_on;
    int quit;
    std::thread feeder;
    std::condition_variable wake;
};

/* One lock over the whole library: the game thread and the feeder. */
extern std::mutex audio_lock;
extern audio_system *audio_live_system;
extern audio_sound *audio_sounds;

long long audio_now_ns(void);
/* With the lock held: the initialised system if system is it, else null. */
audio_system *audio_open_system(audio_system *system);
int audio_sound_is_live(audio_sound *sound);
/* With the lock held: the voice a handle names while its play lasts. */
audio_voice *audio_voice_from_handle(audio_channel *channel);
audio_channel *audio_voice_handle(audio_system *system, audio_voice *voice);

/* audio_voice.cpp: the only place, with audio_system.cpp, that calls
   OpenAL. All with the lock held. */
int audio_voice_setup(audio_voice *voice);
void audio_voice_teardown(audio_voice *voice);
int audio_voice_start(audio_system *system, audio_voice *voice, audio_sound *sound, int paused);
void audio_voice_service(audio_system *system, audio_voice *voice, long long now);
void audio_voice_begin_stop(audio_system *system, audio_voice *voice, long long now);
void audio_voice_halt(audio_system *system, audio_voice *voice);
void audio_service_all(audio_system *system);

#endif
