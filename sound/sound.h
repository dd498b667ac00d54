/* sound.h -- the game's sound: looping music streamed from files and effects
   decoded into memory, played on four numbered slots with a music and an
   effects volume, pauses and blocking fades. Errors are reported on standard
   output; running out of memory, having no output device or too few
   channels switch all sound off for the rest of the run, and the game goes
   on silently. */
#ifndef SOUND_SOUND_H
#define SOUND_SOUND_H

/* A sound; handles start null, belong to the caller and go back through
   sound_release. */
typedef struct audio_sound audio_sound;
/* One play of a sound. */
typedef struct audio_channel audio_channel;

/* Slots. A slot reaches the last sound played on it; a sound it held
   before goes on by itself. */
#define SOUND_SLOT_MENU 0    /* main-menu music */
#define SOUND_SLOT_MODE 1    /* music of a game mode (race, kitchen), the credits */
#define SOUND_SLOT_EFFECTS 2 /* sound effects */
#define SOUND_SLOT_CALM 3    /* options, character selection */

/* 0 while sound is on; -1 once a failure has switched it off, for good.
   Tools that want no sound set it before sound_init. */
extern int sound_disabled;

/* Opens the output device (shutdown is safe before init and twice). */
void sound_init(void);
void sound_shutdown(void);
/* Once a frame; the game's waits call it too (shell_on_wait), so that the
   music goes on through them. */
void sound_update(void);

/* Music, read from the file while it plays; it loops without a gap. */
void sound_open_stream(audio_sound **sound, const char *path);
/* An effect, played once, decoded from a sound file's bytes (WAV, OGG, FLAC,
   MP3) before the call returns: the bytes may go at once. */
void sound_load_memory(audio_sound **sound, const void *data, long size);
/* Stops the sound's plays (without a click) and frees it. */
void sound_release(audio_sound **sound);

/* Plays sound on slot 0..3, centred, music at the music volume and effects
   at the effects volume. When every channel is busy it takes the oldest
   effect: music is never cut. */
void sound_play(audio_sound *sound, int slot);
/* A resumed sound goes on from where it was paused. */
void sound_pause(int slot);
void sound_resume(int slot);
/* Plays the slot's sound factor times faster (and higher) than its file. */
void sound_set_speed(int slot, float factor);

/* Volumes, 0.0..1.0 (0.6 and 0.8 after init). Setting them reaches the
   menu and calm slots at once; the others keep theirs until played again. */
void sound_set_volumes(float music, float effects);
float sound_get_music_volume(void);
float sound_get_effects_volume(void);

/* Blocking fades of a slot's volume between 0 and the music volume over ms
   (timer_elapsed_ms). They take their full time even with sound off: callers
   use them as pauses. */
void sound_fade_in(int slot, int ms);
void sound_fade_out(int slot, int ms);

/* For tests and benchmarks. The play a slot reaches while it plays or is
   paused, else null; its volume, -1 when none. */
audio_channel *sound_slot_channel(int slot);
float sound_slot_volume(int slot);
/* With a rate, before sound_init: no device; the layer mixes into memory
   (stereo floats) only when sound_render asks, and its clock is the audio
   rendered. 0 goes back to the device. */
void sound_use_loopback(int rate);
void sound_render(float *out, int frames);

#endif
