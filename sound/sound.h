/* sound.h -- the game's sound layer: music and effects on four numbered
   channel slots over our audio library (audio.h), with fades and one rule
   for errors (report on standard output; out of memory, no output device
   or no channels switch all sound off for the rest of the run). */
#ifndef SOUND_SOUND_H
#define SOUND_SOUND_H

typedef struct audio_system audio_system;
typedef struct audio_sound audio_sound;
typedef struct audio_channel audio_channel;
typedef struct audio_sound_info audio_sound_info;

/* Channel slots. */
#define SOUND_SLOT_MENU 0    /* main-menu music */
#define SOUND_SLOT_MODE 1    /* music of a game mode (race, kitchen) */
#define SOUND_SLOT_EFFECTS 2 /* sound effects */
#define SOUND_SLOT_CALM 3    /* options, character selection, credits, ending */

/* Play kinds for sound_play. */
#define SOUND_KIND_EFFECT 0
#define SOUND_KIND_MUSIC 1

extern audio_system *sound_system;
extern unsigned int sound_version;
extern audio_channel *sound_channels[4];
extern float music_volume;
extern float effects_volume;
extern int sound_disabled;

/* Start-up and shutdown (shutdown is safe before init). */
void sound_init(void);
void sound_shutdown(void);
/* Called by every screen loop, once per frame. */
void sound_update(void);

/* Reports a failing result code on standard output ("FMOD error! (%d) %s\n")
   and switches sound off for codes 41, 57 and 59. */
void sound_check_result(int result);
/* English text of a result code; "Unknown error." outside 0..81. */
const char *sound_error_text(int result);

/* Creating sounds: handles start null, belong to the caller and are
   released with sound_release. */
void sound_open_stream(audio_sound **sound, const char *path, int loop);
void sound_open_stream_from_memory(audio_sound **sound, const void *data, audio_sound_info *info, int loop);
void sound_load_sample(audio_sound **sound, const char *path, int loop);
void sound_load_compressed(audio_sound **sound, const char *path, int loop);
void sound_load_sample_from_memory(audio_sound **sound, const void *data, audio_sound_info *info, int loop);
void sound_release(audio_sound **sound);

/* Plays sound on a free channel and gives it the slot; kind 0 = effect,
   1 = music; pan -1 (left) .. 1 (right). */
void sound_play(audio_sound *sound, int slot, int kind, float pan);
void sound_pause(int slot);
void sound_resume(int slot);
void sound_toggle_pause(int slot);
void sound_stop(int slot);
/* -1 while the slot's channel plays, else 0. */
int sound_is_playing(int slot);
void sound_set_priority(int slot, int priority);
void sound_set_loop_points(audio_sound *sound, unsigned int start_ms, unsigned int end_ms);
void sound_set_loop(audio_sound *sound, unsigned int start_ms, unsigned int end_ms, int count);
/* The channel a slot reaches now (the race changes its music's speed). */
audio_channel *sound_slot_channel(int slot);

/* Volumes, 0.0..1.0; setting them reaches slots 0 and 3 at once. */
void sound_set_volumes(float music, float effects);
float sound_get_music_volume(void);
float sound_get_effects_volume(void);

/* Blocking fades of a slot's volume over ms of game_clock, between 0 and
   the music volume; they always take their full time. */
void sound_fade_in(int slot, int ms);
void sound_fade_out(int slot, int ms);

#endif
