/* audio_system.cpp -- the audio system: opening the OpenAL device and its
   channels, the feeder thread, update, channel handles and choosing a
   channel for a new play. */
#include "sound/audio_internal.h"

#include <AL/alext.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <new>

std::mutex audio_lock;
audio_system *audio_live_system = nullptr;
audio_sound *audio_sounds = nullptr;

/* Plays are numbered from 1 for the life of the process, so a handle from
   an earlier play, or an earlier system, never names a later one. */
static unsigned long next_serial = 1;

/* A handle is the play's serial above the channel index. */
#define HANDLE_INDEX_BITS 8

/* Tests render the output themselves (OpenAL's loopback device): then the
   library's clock is the audio rendered so far, not the wall clock, and a
   busy machine changes nothing of what is heard. */
static int loopback_rate = 0;
static long long loopback_frames = 0;

long long audio_now_ns(void)
{
    if (loopback_rate > 0) {
        return loopback_frames * 1000000000LL / loopback_rate;
    }
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

audio_system *audio_open_system(audio_system *system)
{
    return (system && system == audio_live_system && system->initialised) ? system : nullptr;
}

audio_channel *audio_voice_handle(audio_system *system, audio_voice *voice)
{
    uintptr_t index = (uintptr_t)(voice - system->voices);
    return (audio_channel *)(((uintptr_t)voice->serial << HANDLE_INDEX_BITS) | index);
}

audio_voice *audio_voice_from_handle(audio_channel *channel)
{
    audio_system *system = audio_open_system(audio_live_system);
    uintptr_t value = (uintptr_t)channel;
    if (!system || !channel) {
        return nullptr;
    }
    uintptr_t index = value & ((1u << HANDLE_INDEX_BITS) - 1);
    if (index >= (uintptr_t)system->voice_count) {
        return nullptr;
    }
    audio_voice *voice = &system->voices[index];
    if (voice->state != VOICE_ACTIVE || voice->serial != (unsigned long)(value >> HANDLE_INDEX_BITS)) {
        return nullptr;
    }
    /* The play may have ended since the last update: look now. */
    audio_voice_service(system, voice, audio_now_ns());
    return voice->state == VOICE_ACTIVE ? voice : nullptr;
}

void audio_service_all(audio_system *system)
{
    long long now = audio_now_ns();
    for (int i = 0; i < system->voice_count; i++) {
        if (system->voices[i].state != VOICE_FREE) {
            audio_voice_service(system, &system->voices[i], now);
        }
    }
}

static void feeder_main(audio_system *system)
{
    std::unique_lock<std::mutex> hold(audio_lock);
    while (!system->quit) {
        if (system->feeder_on) {
            audio_service_all(system);
        }
        system->wake.wait_for(hold, std::chrono::milliseconds(AUDIO_FEED_PERIOD_MS));
    }
}

int audio_system_create(audio_system **system)
{
    if (!system) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    *system = nullptr;
    std::lock_guard<std::mutex> hold(audio_lock);
    if (audio_live_system) {
        return AUDIO_ERR_SYSTEM_EXISTS;
    }
    audio_system *made = new (std::nothrow) audio_system();
    if (!made) {
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    audio_live_system = made;
    *system = made;
    return AUDIO_OK;
}

int audio_system_get_version(audio_system *system, unsigned int *version)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!system || system != audio_live_system) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!version) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    *version = AUDIO_VERSION;
    return AUDIO_OK;
}

/* Frees the device side of an initialised or half-initialised system. */
static void close_device(audio_system *system)
{
    if (system->voices) {
        for (int i = 0; i < system->voice_count; i++) {
            audio_voice_halt(system, &system->voices[i]);
            audio_voice_teardown(&system->voices[i]);
        }
        delete[] system->voices;
        system->voices = nullptr;
    }
    system->voice_count = 0;
    if (system->context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(system->context);
        system->context = nullptr;
    }
    if (system->device) {
        alcCloseDevice(system->device);
        system->device = nullptr;
    }
    system->initialised = 0;
}

int audio_system_init(audio_system *system, int max_channels)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!system || system != audio_live_system) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (system->initialised) {
        return AUDIO_ERR_ALREADY_INITIALISED;
    }
    if (max_channels < 1 || max_channels > AUDIO_MAX_CHANNELS) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    const ALCint *attributes = nullptr;
    ALCint loopback_attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY, loopback_rate, 0};
    if (loopback_rate > 0) {
        LPALCLOOPBACKOPENDEVICESOFT open_loopback =
            (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
        system->device = open_loopback ? open_loopback(nullptr) : nullptr;
        attributes = loopback_attributes;
        loopback_frames = 0;
    } else {
        system->device = alcOpenDevice(nullptr);
    }
    if (!system->device) {
        return AUDIO_ERR_OUTPUT_INIT;
    }
    system->context = alcCreateContext(system->device, attributes);
    if (!system->context || !alcMakeContextCurrent(system->context)) {
        close_device(system);
        return AUDIO_ERR_OUTPUT_INIT;
    }
    /* Pan is placed by direction alone: no distance attenuation. */
    alDistanceModel(AL_NONE);
    system->voices = new (std::nothrow) audio_voice[max_channels]();
    if (!system->voices) {
        close_device(system);
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    for (int i = 0; i < max_channels; i++) {
        int result = audio_voice_setup(&system->voices[i]);
        if (result != AUDIO_OK) {
            close_device(system);
            return result;
        }
        system->voice_count = i + 1;
    }
    system->initialised = 1;
    system->feeder_on = 1;
    system->quit = 0;
    if (loopback_rate > 0) {
        /* audio_loopback_render does the feeder's work between its steps. */
        return AUDIO_OK;
    }
    try {
        system->feeder = std::thread(feeder_main, system);
    } catch (...) {
        close_device(system);
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    return AUDIO_OK;
}

int audio_system_close(audio_system *system)
{
    std::unique_lock<std::mutex> hold(audio_lock);
    if (!system || system != audio_live_system) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!system->initialised) {
        return AUDIO_OK;
    }
    system->quit = 1;
    system->wake.notify_all();
    std::thread feeder = std::move(system->feeder);
    hold.unlock();
    if (feeder.joinable()) {
        feeder.join();
    }
    hold.lock();
    close_device(system);
    return AUDIO_OK;
}

int audio_system_release(audio_system *system)
{
    int result = audio_system_close(system);
    if (result != AUDIO_OK) {
        return result;
    }
    std::lock_guard<std::mutex> hold(audio_lock);
    /* The sounds were made from this system and go with it. */
    while (audio_sounds) {
        audio_sound *sound = audio_sounds;
        audio_sounds = sound->next;
        audio_decoder_close(sound->decoder);
        free(sound->pcm);
        free(sound->bytes);
        free(sound);
    }
    audio_live_system = nullptr;
    delete system;
    return AUDIO_OK;
}

int audio_system_update(audio_system *system)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!system || system != audio_live_system) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!system->initialised) {
        return AUDIO_ERR_NOT_INITIALISED;
    }
    audio_service_all(system);
    return AUDIO_OK;
}

int audio_system_set_feeder(audio_system *system, int on)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_open_system(system)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    system->feeder_on = on ? 1 : 0;
    return AUDIO_OK;
}

/* True when a should lose its channel before b: the less important play,
   then one that ends by itself rather than a loop, then the older. */
static int gives_way_before(const audio_voice *a, const audio_voice *b)
{
    if (a->priority != b->priority) {
        return a->priority > b->priority;
    }
    if (a->looping != b->looping) {
        return !a->looping;
    }
    return a->order < b->order;
}

/* A free channel, else a stopping one, else the one that gives way first. */
static audio_voice *choose_voice(audio_system *system)
{
    audio_voice *stopping = nullptr;
    audio_voice *weakest = nullptr;
    for (int i = 0; i < system->voice_count; i++) {
        audio_voice *v = &system->voices[i];
        if (v->state == VOICE_FREE) {
            return v;
        }
        if (v->state == VOICE_STOPPING) {
            stopping = v;
        } else if (!weakest || gives_way_before(v, weakest)) {
            weakest = v;
        }
    }
    return stopping ? stopping : weakest;
}

int audio_system_play_sound(audio_system *system, audio_sound *sound, int paused, audio_channel **channel)
{
    if (channel) {
        *channel = nullptr;
    }
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!system || system != audio_live_system) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!system->initialised) {
        return AUDIO_ERR_NOT_INITIALISED;
    }
    if (!channel) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    if (!audio_sound_is_live(sound)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    audio_service_all(system);
    if (sound->kind == AUDIO_KIND_STREAM && sound->stream_voice >= 0) {
        /* A stream has one read position: a new play takes it over. */
        audio_voice_halt(system, &system->voices[sound->stream_voice]);
    }
    audio_voice *voice = choose_voice(system);
    audio_voice_halt(system, voice);
    voice->serial = next_serial++;
    voice->order = system->next_order++;
    int result = audio_voice_start(system, voice, sound, paused);
    if (result != AUDIO_OK) {
        return result;
    }
    *channel = audio_voice_handle(system, voice);
    return AUDIO_OK;
}

void audio_use_loopback(int rate)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    loopback_rate = rate;
}

int audio_loopback_render(audio_system *system, float *out, int frames)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_open_system(system) || loopback_rate <= 0) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    static LPALCRENDERSAMPLESSOFT render =
        (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!render) {
        return AUDIO_ERR_OUTPUT_INIT;
    }
    /* In steps of the feeder's period, serviced between them as the
       feeder thread would. */
    const int step = loopback_rate * AUDIO_FEED_PERIOD_MS / 1000;
    while (frames > 0) {
        int n = frames < step ? frames : step;
        render(system->device, out, n);
        out += 2 * n;
        frames -= n;
        loopback_frames += n;
        if (system->feeder_on) {
            audio_service_all(system);
        }
    }
    return AUDIO_OK;
}
