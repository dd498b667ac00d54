/* audio.h -- our audio library: one system with a device and a fixed set of
   channels, sounds decoded from files or memory (WAV, OGG, FLAC, MP3), and
   the channel controls the sound layer needs. Every call returns a result
   code (AUDIO_OK or one of the AUDIO_ERR_* below); the sound layer turns the
   codes into text. Safe to call from any thread: one lock guards it all.
   Called by the sound layer (sound.cpp); the race also reads and sets the
   frequency of the channel the layer hands out for slot 1. */
#ifndef SOUND_AUDIO_H
#define SOUND_AUDIO_H

typedef struct audio_system audio_system;
typedef struct audio_sound audio_sound;
/* A channel handle names one play of a sound; it goes stale when the play
   ends, is stopped or loses its channel to a newer sound, and calls on a
   stale handle return AUDIO_ERR_INVALID_HANDLE. */
typedef struct audio_channel audio_channel;
typedef struct audio_sound_info audio_sound_info;

/* The version this library reports: 4.7.0, as 0x00MMmmpp. */
#define AUDIO_VERSION 0x00040700u

/* Result codes. 41, 57 and 59 are the three the sound layer treats as
   "switch sound off"; the others leave the system usable. */
#define AUDIO_OK 0
#define AUDIO_ERR_INVALID_ARGUMENT 1
#define AUDIO_ERR_INVALID_HANDLE 2
#define AUDIO_ERR_NOT_INITIALISED 3
#define AUDIO_ERR_ALREADY_INITIALISED 4
#define AUDIO_ERR_SYSTEM_EXISTS 5
#define AUDIO_ERR_FILE_NOT_FOUND 6
#define AUDIO_ERR_FILE_READ 7
#define AUDIO_ERR_UNSUPPORTED_FORMAT 8
#define AUDIO_ERR_BROKEN_DATA 9
#define AUDIO_ERR_EMPTY_SOUND 10
#define AUDIO_ERR_DEVICE 11
#define AUDIO_ERR_OUT_OF_MEMORY 41
#define AUDIO_ERR_OUTPUT_INIT 57
#define AUDIO_ERR_NO_CHANNELS 59

/* Mode flags of audio_system_create_sound and audio_sound_set_mode.
   Creation: one of STREAM (read while it plays; one play at a time),
   SAMPLE (decoded whole before the call returns; the default) or
   COMPRESSED (the encoded bytes kept in memory and decoded per play);
   OPEN_MEMORY means the name argument is the bytes themselves, counted by
   the info record's length. Looping: LOOP_OFF or LOOP_NORMAL (plays the
   loop region over and over, seamlessly). */
#define AUDIO_LOOP_OFF 0x0001
#define AUDIO_LOOP_NORMAL 0x0002
#define AUDIO_CREATE_STREAM 0x0010
#define AUDIO_CREATE_SAMPLE 0x0020
#define AUDIO_CREATE_COMPRESSED 0x0040
#define AUDIO_OPEN_MEMORY 0x0100

/* Extra facts about a sound being created: callers zero it, set size to
   sizeof (92) and, for OPEN_MEMORY, length to the byte count. */
struct audio_sound_info {
    int size;
    unsigned int length;
    unsigned int reserved[21];
};

/* Channel priorities: 0 is the most important, 256 the least; a new play
   starts at AUDIO_DEFAULT_PRIORITY. */
#define AUDIO_DEFAULT_PRIORITY 128
#define AUDIO_LOWEST_PRIORITY 256

/* System. create makes an unopened system (only one may exist); init opens
   the default output device with max_channels channels; close stops every
   channel and closes the device (the system can be opened again); release
   closes, frees the system and every sound still made from it. */
int audio_system_create(audio_system **system);
int audio_system_get_version(audio_system *system, unsigned int *version);
int audio_system_init(audio_system *system, int max_channels);
int audio_system_close(audio_system *system);
int audio_system_release(audio_system *system);
/* Refills playing streams, ends finished plays and carries out pending
   pauses and stops; cheap when nothing is due. A feeder thread of the
   library does the same about every 10 ms, so music keeps going through
   waits that do not call update. */
int audio_system_update(audio_system *system);
/* Switches the feeder thread's work on or off (on after init); benchmarks
   and tests switch it off to see what update alone does. */
int audio_system_set_feeder(audio_system *system, int on);

/* Tests only. With a rate (before init), the system renders into memory
   instead of a device: nothing plays until audio_loopback_render asks for
   frames frames (stereo floats, interleaved, into out), and the library's
   own timing follows the audio rendered. 0 goes back to the device. */
void audio_use_loopback(int rate);
int audio_loopback_render(audio_system *system, float *out, int frames);

/* Sounds. name_or_data is a file path, or the bytes with OPEN_MEMORY (the
   library keeps its own copy or decoding; the caller's bytes may go at
   once). info may be null for files. *sound is null on failure. */
int audio_system_create_sound(audio_system *system, const void *name_or_data, int mode, audio_sound_info *info,
                              audio_sound **sound);
/* Changes the looping flag for later plays (LOOP_OFF or LOOP_NORMAL). */
int audio_sound_set_mode(audio_sound *sound, int mode);
/* The loop region in milliseconds: playback jumps from end_ms back to
   start_ms. Defaults to the whole sound. */
int audio_sound_set_loop_points(audio_sound *sound, unsigned int start_ms, unsigned int end_ms);
/* How many extra times the loop region plays: -1 for ever (the default),
   0 none, n that many. */
int audio_sound_set_loop_count(audio_sound *sound, int count);
/* Bytes of decoded or encoded sound data the sound keeps in memory. */
int audio_sound_get_memory_used(audio_sound *sound, unsigned int *bytes);
/* Stops the sound's plays (with the click-free ramp) and frees it. */
int audio_sound_release(audio_sound *sound);

/* Plays sound on a free channel, or on the least important one when all
   are busy (lower priority number wins; among equals a looping sound and
   then a newer play is kept). With paused set nothing sounds until
   audio_channel_set_paused(channel, 0). *channel is null on failure. */
int audio_system_play_sound(audio_system *system, audio_sound *sound, int paused, audio_channel **channel);

/* Channel controls. Volume 0..1 (default 1); pan -1 (left) .. 1 (right),
   which places mono sounds (stereo sounds keep their own balance);
   priority 0..256; frequency in Hz, > 0 (default: the sound's rate; a
   higher value plays faster and higher). Pausing and stopping fade the
   output out over a few milliseconds so that they do not click; a resumed
   play goes on from where it was paused. */
int audio_channel_set_volume(audio_channel *channel, float volume);
int audio_channel_get_volume(audio_channel *channel, float *volume);
int audio_channel_set_pan(audio_channel *channel, float pan);
int audio_channel_set_priority(audio_channel *channel, int priority);
int audio_channel_get_paused(audio_channel *channel, int *paused);
int audio_channel_set_paused(audio_channel *channel, int paused);
int audio_channel_stop(audio_channel *channel);
/* *playing is 1 while the play has not ended (paused counts as playing),
   0 otherwise, also when the handle has gone stale. */
int audio_channel_is_playing(audio_channel *channel, int *playing);
int audio_channel_get_frequency(audio_channel *channel, float *frequency);
int audio_channel_set_frequency(audio_channel *channel, float frequency);

#endif
