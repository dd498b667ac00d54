/* sound.cpp -- the sound layer: the audio system, four channel slots, the
   music and effects volumes, blocking fades and the one error rule. */
#include "sound/sound.h"

#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/audio.h"

#include <cstdio>

audio_system *sound_system = nullptr;
unsigned int sound_version = 0;
audio_channel *sound_channels[4] = {nullptr, nullptr, nullptr, nullptr};
float music_volume = 0.6f;
float effects_volume = 0.8f;
int sound_disabled = 0;

/* The oldest audio library the layer accepts (4.6.20). */
#define SOUND_MIN_VERSION 0x00040620u
#define SOUND_CHANNELS 32
/* Longest sleep between two volume steps of a fade. */
#define FADE_STEP_MS 10

/* Prints the report line; no test of the code. */
static void report(int result)
{
    printf("FMOD error! (%d) %s\n", result, sound_error_text(result));
    fflush(stdout);
}

void sound_check_result(int result)
{
    if (result == AUDIO_OK || sound_disabled) {
        return;
    }
    report(result);
    if (result == AUDIO_ERR_OUT_OF_MEMORY || result == AUDIO_ERR_OUTPUT_INIT || result == AUDIO_ERR_NO_CHANNELS) {
        sound_disabled = -1;
    }
}

static int slot_ok(int slot)
{
    return slot >= 0 && slot < 4;
}

void sound_init(void)
{
    music_volume = 0.6f;
    effects_volume = 0.8f;
    shell_on_shutdown(sound_shutdown);
    sound_check_result(audio_system_create(&sound_system));
    if (!sound_disabled) {
        sound_check_result(audio_system_get_version(sound_system, &sound_version));
    }
    if (sound_version < SOUND_MIN_VERSION) {
        printf("Error!  You are using an old version of FMOD %08x.  This program requires %08x\n", sound_version,
               SOUND_MIN_VERSION);
        fflush(stdout);
        sound_check_result(audio_system_close(sound_system));
        int result = audio_system_release(sound_system);
        if (result != AUDIO_OK && !sound_disabled) {
            report(result);
        }
        sound_system = nullptr;
        sound_disabled = -1;
        return;
    }
    if (!sound_disabled) {
        sound_check_result(audio_system_init(sound_system, SOUND_CHANNELS));
    }
}

void sound_shutdown(void)
{
    sound_check_result(audio_system_close(sound_system));
    sound_check_result(audio_system_release(sound_system));
    sound_system = nullptr;
    for (int i = 0; i < 4; i++) {
        sound_channels[i] = nullptr;
    }
}

void sound_update(void)
{
    audio_system_update(sound_system);
}

/* Creates a sound and sets its looping; mode is the kind of sound. */
static void create(audio_sound **sound, const void *name_or_data, int mode, audio_sound_info *info, int loop)
{
    if (sound_disabled) {
        return;
    }
    sound_check_result(audio_system_create_sound(sound_system, name_or_data, mode, info, sound));
    /* A sound that could not be made has already been reported once. */
    if (!sound_disabled && *sound) {
        sound_check_result(audio_sound_set_mode(*sound, loop ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_OFF));
    }
}

void sound_open_stream(audio_sound **sound, const char *path, int loop)
{
    create(sound, path, AUDIO_CREATE_STREAM, nullptr, loop);
}

void sound_open_stream_from_memory(audio_sound **sound, const void *data, audio_sound_info *info, int loop)
{
    create(sound, data, AUDIO_CREATE_STREAM | AUDIO_OPEN_MEMORY, info, loop);
}

void sound_load_sample(audio_sound **sound, const char *path, int loop)
{
    create(sound, path, AUDIO_CREATE_SAMPLE, nullptr, loop);
}

void sound_load_compressed(audio_sound **sound, const char *path, int loop)
{
    create(sound, path, AUDIO_CREATE_COMPRESSED, nullptr, loop);
}

void sound_load_sample_from_memory(audio_sound **sound, const void *data, audio_sound_info *info, int loop)
{
    create(sound, data, AUDIO_CREATE_SAMPLE | AUDIO_OPEN_MEMORY, info, loop);
}

void sound_release(audio_sound **sound)
{
    /* Releasing a sound that was never made (its failure was reported
       when it was opened) is nothing to report. */
    if (sound_disabled || !*sound) {
        return;
    }
    sound_check_result(audio_sound_release(*sound));
    *sound = nullptr;
}

void sound_play(audio_sound *sound, int slot, int kind, float pan)
{
    if (sound_disabled || !slot_ok(slot)) {
        return;
    }
    /* Started paused, so that it never sounds before its volume and pan. */
    sound_check_result(audio_system_play_sound(sound_system, sound, 1, &sound_channels[slot]));
    audio_channel *channel = sound_channels[slot];
    if (kind == SOUND_KIND_EFFECT) {
        audio_channel_set_volume(channel, effects_volume);
        audio_channel_set_priority(channel, 0);
    } else if (kind == SOUND_KIND_MUSIC) {
        audio_channel_set_volume(channel, music_volume);
    }
    audio_channel_set_pan(channel, pan);
    if (!sound_disabled) {
        audio_channel_set_paused(channel, 0);
    }
}

void sound_pause(int slot)
{
    if (!sound_disabled && slot_ok(slot)) {
        audio_channel_set_paused(sound_channels[slot], 1);
    }
}

void sound_resume(int slot)
{
    if (!sound_disabled && slot_ok(slot)) {
        audio_channel_set_paused(sound_channels[slot], 0);
    }
}

void sound_toggle_pause(int slot)
{
    if (sound_disabled || !slot_ok(slot)) {
        return;
    }
    int paused = 0;
    if (audio_channel_get_paused(sound_channels[slot], &paused) == AUDIO_OK) {
        audio_channel_set_paused(sound_channels[slot], !paused);
    }
}

void sound_stop(int slot)
{
    if (!sound_disabled && slot_ok(slot)) {
        audio_channel_stop(sound_channels[slot]);
    }
}

int sound_is_playing(int slot)
{
    int playing = 0;
    if (slot_ok(slot)) {
        audio_channel_is_playing(sound_channels[slot], &playing);
    }
    return playing ? -1 : 0;
}

void sound_set_priority(int slot, int priority)
{
    if (slot_ok(slot)) {
        audio_channel_set_priority(sound_channels[slot], priority);
    }
}

void sound_set_loop_points(audio_sound *sound, unsigned int start_ms, unsigned int end_ms)
{
    if (!sound_disabled) {
        sound_check_result(audio_sound_set_loop_points(sound, start_ms, end_ms));
    }
}

void sound_set_loop(audio_sound *sound, unsigned int start_ms, unsigned int end_ms, int count)
{
    sound_set_loop_points(sound, start_ms, end_ms);
    if (!sound_disabled) {
        sound_check_result(audio_sound_set_loop_count(sound, count));
    }
}

audio_channel *sound_slot_channel(int slot)
{
    return slot_ok(slot) ? sound_channels[slot] : nullptr;
}

void sound_set_volumes(float music, float effects)
{
    music_volume = music;
    effects_volume = effects;
    audio_channel_set_volume(sound_channels[SOUND_SLOT_CALM], music_volume);
    audio_channel_set_volume(sound_channels[SOUND_SLOT_MENU], music_volume);
}

float sound_get_music_volume(void)
{
    return music_volume;
}

float sound_get_effects_volume(void)
{
    return effects_volume;
}

/* Steps one slot's volume from 0 to the music volume (fade_in) or back,
   over ms of game_clock. It sleeps between steps in slices that end no
   later than the fade, and it goes on when the layer is off: callers use
   its time as a pause. */
static void fade(int slot, int ms, int fade_in)
{
    audio_channel *channel = slot_ok(slot) ? sound_channels[slot] : nullptr;
    reset_game_clock();
    int t = 0;
    /* Asked to end: straight to the final volume. */
    while (t < ms && !shell_quit_requested()) {
        float step = (float)t * music_volume / (float)ms;
        audio_channel_set_volume(channel, fade_in ? step : music_volume - step);
        audio_system_update(sound_system);
        int left = ms - t;
        timer_rest(left < FADE_STEP_MS ? left : FADE_STEP_MS);
        t = get_game_clock();
    }
    audio_channel_set_volume(channel, fade_in ? music_volume : 0.0f);
    audio_system_update(sound_system);
}

void sound_fade_in(int slot, int ms)
{
    fade(slot, ms, 1);
}

void sound_fade_out(int slot, int ms)
{
    fade(slot, ms, 0);
}
