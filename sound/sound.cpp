/* sound.cpp -- the sound layer over OpenAL: the device and its channels
   (one source each), the four slots, volumes, pauses and fades without
   clicks, music streams fed as they play, and the one error rule. */
#include "sound/sound.h"

#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/decode.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>

int sound_disabled = 0;

#define CHANNELS 32
/* A stream plays through eight buffers of 4096 frames (0.74 s at 44.1 kHz):
   enough to ride out a busy machine between two feeds. */
#define STREAM_BUFFERS 8
#define STREAM_FRAMES 4096
/* How often the layer's thread feeds the streams. */
#define FEED_PERIOD_MS 50
/* OpenAL Soft moves a gain change over about 22 ms, and its pause and stop
   cut at once: a pause or stop pulls the gain to 0 and lands this much
   later, in silence. */
#define RAMP_NS 30000000LL
/* Longest sleep between two volume steps of a fade. */
#define FADE_STEP_MS 10
/* Mono sounds are placed on a circle in front of the listener: pan 1 is
   60 degrees to the right, which OpenAL Soft plays from one speaker. */
#define PAN_RADIANS (60.0f * 0.017453293f)

struct sound_stream {
    sound_file *file;
    ALuint buffers[STREAM_BUFFERS];
    ALuint spare[STREAM_BUFFERS]; /* not queued on the source */
    int spare_count;
    int done; /* the end is queued */
    audio_channel *voice;
};

struct audio_sound {
    audio_sound *next; /* every live sound, freed at shutdown */
    int loop;
    int channels, rate;
    ALuint buffer;        /* effects: the whole sound */
    sound_stream *stream; /* music */
    int plays;            /* channels playing it, or fading out of it */
    int released;         /* freed when the last play has faded out */
};

struct audio_channel {
    ALuint source;
    audio_sound *sound; /* null: free */
    float volume;
    int paused;
    int stopping;  /* fading out to be stopped */
    long long due; /* when a pause or stop lands (ns), 0 = none */
    int priority;
    unsigned long order; /* when it started */
};

static float music_volume = 0.6f;
static float effects_volume = 0.8f;
static std::mutex lock; /* the game thread and the feeder */
static ALCdevice *device;
static ALCcontext *context;
static audio_channel voices[CHANNELS];
static int voice_count;
static audio_channel *slots[4];
static audio_channel *aside[4];
static audio_sound *sounds;
static unsigned long plays_started;
static std::thread *feeder; /* never destroyed while it runs */
static std::condition_variable wake;
static int feeder_quit;
static int loopback_rate;
static long long loopback_frames;
static short feed_frames[STREAM_FRAMES * 2];

static const char *error_text(int code)
{
    switch (code) {
    case SOUND_ERR_NO_SOUND:
        return "There is no sound to play: it could not be made.";
    case SOUND_ERR_FILE:
        return "The sound file is missing or cannot be read.";
    case SOUND_ERR_DATA:
        return "The data is not a sound the game can play.";
    case SOUND_ERR_DEVICE:
        return "The sound device refused a request.";
    case SOUND_ERR_NO_MEMORY:
        return "Not enough memory for the sound.";
    case SOUND_ERR_NO_DEVICE:
        return "No sound output device could be opened.";
    case SOUND_ERR_NO_CHANNELS:
        return "The sound output device has too few channels.";
    default:
        return "Unknown error.";
    }
}

/* The error rule: once off, nothing more is said. */
static void report(int code)
{
    if (code == SOUND_OK || sound_disabled) {
        return;
    }
    printf("Sound error! (%d) %s\n", code, error_text(code));
    fflush(stdout);
    if (code == SOUND_ERR_NO_MEMORY || code == SOUND_ERR_NO_DEVICE || code == SOUND_ERR_NO_CHANNELS) {
        sound_disabled = -1;
    }
}

static long long now_ns(void)
{
    if (loopback_rate > 0) {
        return loopback_frames * 1000000000LL / loopback_rate;
    }
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* The rest, with the lock held. */

static int live(audio_channel *v)
{
    return v && v->sound && !v->stopping;
}

static audio_channel *slot_voice(int slot)
{
    return slot >= 0 && slot < 4 && live(slots[slot]) ? slots[slot] : nullptr;
}

static void free_sound(audio_sound *sound)
{
    for (audio_sound **link = &sounds; *link; link = &(*link)->next) {
        if (*link == sound) {
            *link = sound->next;
            break;
        }
    }
    if (sound->stream) {
        sound_file_close(sound->stream->file);
        alDeleteBuffers(STREAM_BUFFERS, sound->stream->buffers);
        delete sound->stream;
    } else {
        alDeleteBuffers(1, &sound->buffer);
    }
    delete sound;
}

/* Frees the channel at once (silent already, or taken for a new sound). */
static void halt(audio_channel *v)
{
    audio_sound *sound = v->sound;
    if (!sound) {
        return;
    }
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    /* Back to the initial state, or the next queue would count as played. */
    alSourceRewind(v->source);
    if (sound->stream && sound->stream->voice == v) {
        sound_stream *st = sound->stream;
        memcpy(st->spare, st->buffers, sizeof st->spare);
        st->spare_count = STREAM_BUFFERS;
        st->voice = nullptr;
    }
    v->sound = nullptr;
    for (int i = 0; i < 4; i++) {
        slots[i] = slots[i] == v ? nullptr : slots[i];
        aside[i] = aside[i] == v ? nullptr : aside[i];
    }
    if (--sound->plays == 0 && sound->released) {
        free_sound(sound);
    }
    alGetError();
}

/* Pulls the gain to 0; the pause or stop lands when it is silent. */
static void mute(audio_channel *v)
{
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING && !v->due) {
        alSourcef(v->source, AL_GAIN, 0.0f);
        v->due = now_ns() + RAMP_NS;
        wake.notify_one();
    }
}

static void begin_stop(audio_channel *v)
{
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING || (v->paused && !v->due)) {
        halt(v);
        return;
    }
    mute(v);
    v->stopping = 1;
}

static void set_paused(audio_channel *v, int paused)
{
    if (!live(v) || v->paused == paused) {
        return;
    }
    v->paused = paused;
    if (paused) {
        mute(v);
        return;
    }
    alSourcef(v->source, AL_GAIN, v->volume);
    if (v->due) {
        v->due = 0; /* resumed inside the fade: it never stopped */
    } else {
        alSourcePlay(v->source);
    }
}

static void set_volume(audio_channel *v, float volume)
{
    if (!live(v) || std::isnan(volume)) {
        return;
    }
    v->volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    if (!v->paused) {
        alSourcef(v->source, AL_GAIN, v->volume);
    }
}

/* Queues what the stream's spare buffers can take. */
static void feed(audio_channel *v)
{
    audio_sound *s = v->sound;
    sound_stream *st = s->stream;
    ALint processed = 0;
    alGetSourcei(v->source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        alSourceUnqueueBuffers(v->source, 1, &st->spare[st->spare_count++]);
    }
    ALenum format = s->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    while (!st->done && st->spare_count > 0) {
        long n = sound_file_read(st->file, feed_frames, STREAM_FRAMES, s->loop);
        st->done = n < STREAM_FRAMES;
        if (n == 0) {
            break;
        }
        ALuint buffer = st->spare[--st->spare_count];
        alBufferData(buffer, format, feed_frames, (ALsizei)(n * s->channels * sizeof(short)), s->rate);
        alSourceQueueBuffers(v->source, 1, &buffer);
    }
}

/* Lands pauses and stops that are due, feeds streams and frees channels
   whose sound has ended. */
static void service(audio_channel *v, long long now)
{
    if (!v->sound) {
        return;
    }
    if (v->due && now >= v->due) {
        v->due = 0;
        if (v->stopping) {
            halt(v);
            return;
        }
        alSourcePause(v->source);
    }
    if (v->sound->stream) {
        feed(v);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    alGetSourcei(v->source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED) {
        if (!v->sound->stream || queued == 0 || v->stopping) {
            halt(v); /* played to its end */
        } else if (!v->paused) {
            alSourcePlay(v->source); /* ran dry in a long stall: go on */
        }
    }
    alGetError();
}

static void service_all(void)
{
    long long now = now_ns();
    for (int i = 0; i < voice_count; i++) {
        service(&voices[i], now);
    }
}

static void feeder_main(void)
{
    pthread_setname_np(pthread_self(), "sound-feeder"); /* as per-thread figures show it */
    std::unique_lock<std::mutex> hold(lock);
    while (!feeder_quit) {
        service_all();
        /* Wake for the next pause or stop due, else once a period while
           anything plays; sleep when nothing does. */
        long long now = now_ns(), wait = FEED_PERIOD_MS * 1000000LL;
        int busy = 0;
        for (int i = 0; i < voice_count; i++) {
            busy |= voices[i].sound != nullptr;
            if (voices[i].due && voices[i].due - now < wait) {
                wait = voices[i].due - now;
            }
        }
        if (busy) {
            wake.wait_for(hold, std::chrono::nanoseconds(wait > 0 ? wait : 0));
        } else {
            wake.wait(hold);
        }
    }
}

/* A free channel, else the one that gives way first: the least important,
   then one that ends by itself rather than a loop, then the oldest. */
static audio_channel *take_voice(void)
{
    audio_channel *best = nullptr;
    for (int i = 0; i < voice_count; i++) {
        audio_channel *v = &voices[i];
        if (!v->sound) {
            return v;
        }
        if (!best || v->stopping > best->stopping ||
            (v->stopping == best->stopping && (v->priority != best->priority         ? v->priority > best->priority
                                               : v->sound->loop != best->sound->loop ? !v->sound->loop
                                                                                     : v->order < best->order))) {
            best = v;
        }
    }
    halt(best);
    return best;
}

static int start(audio_sound *sound, int slot, int kind, float pan)
{
    if (sound->stream && sound->stream->voice) {
        halt(sound->stream->voice); /* one read position: a new play takes it */
    }
    audio_channel *v = take_voice();
    alGetError();
    if (sound->stream) {
        sound->stream->done = 0;
        sound->stream->voice = v;
        sound_file_rewind(sound->stream->file);
    } else {
        alSourcei(v->source, AL_BUFFER, (ALint)sound->buffer);
    }
    v->sound = sound;
    sound->plays++;
    v->volume = kind == SOUND_KIND_EFFECT ? effects_volume : kind == SOUND_KIND_MUSIC ? music_volume : 1.0f;
    v->priority = kind == SOUND_KIND_EFFECT ? 0 : 128;
    v->paused = v->stopping = 0;
    v->due = 0;
    v->order = plays_started++;
    slots[slot] = v;
    if (sound->stream) {
        feed(v);
    }
    alSourcei(v->source, AL_LOOPING, !sound->stream && sound->loop ? AL_TRUE : AL_FALSE);
    alSourcef(v->source, AL_GAIN, v->volume);
    alSourcef(v->source, AL_PITCH, 1.0f);
    /* Stereo goes straight to the speakers; mono is placed by pan. */
    alSourcei(v->source, AL_DIRECT_CHANNELS_SOFT, sound->channels == 2 ? AL_TRUE : AL_FALSE);
    float a = (pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan) * PAN_RADIANS;
    alSource3f(v->source, AL_POSITION, std::sin(a), 0.0f, -std::cos(a));
    alSourcePlay(v->source);
    if (alGetError() != AL_NO_ERROR) {
        halt(v);
        return SOUND_ERR_DEVICE;
    }
    wake.notify_one();
    return SOUND_OK;
}

/* Closes whatever part of the device is open. */
static void close_device(void)
{
    for (int i = 0; i < voice_count; i++) {
        halt(&voices[i]);
    }
    while (sounds) {
        free_sound(sounds);
    }
    for (int i = 0; i < voice_count; i++) {
        alDeleteSources(1, &voices[i].source);
    }
    voice_count = 0;
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) {
        alcCloseDevice(device);
    }
    context = nullptr;
    device = nullptr;
}

static int open_device(void)
{
    ALCint loopback[] = {ALC_FORMAT_CHANNELS_SOFT,
                         ALC_STEREO_SOFT,
                         ALC_FORMAT_TYPE_SOFT,
                         ALC_FLOAT_SOFT,
                         ALC_FREQUENCY,
                         loopback_rate,
                         0};
    if (loopback_rate > 0) {
        auto open = (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
        device = open ? open(nullptr) : nullptr;
        loopback_frames = 0;
    } else {
        device = alcOpenDevice(nullptr);
    }
    context = device ? alcCreateContext(device, loopback_rate > 0 ? loopback : nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        return SOUND_ERR_NO_DEVICE;
    }
    alDistanceModel(AL_NONE); /* pan by direction alone */
    ALint resamplers = alIsExtensionPresent("AL_SOFT_source_resampler") ? alGetInteger(AL_NUM_RESAMPLERS_SOFT) : 0;
    alGetError();
    for (voice_count = 0; voice_count < CHANNELS; voice_count++) {
        audio_channel *v = &voices[voice_count];
        *v = audio_channel();
        alGenSources(1, &v->source);
        if (alGetError() != AL_NO_ERROR) {
            return SOUND_ERR_NO_CHANNELS;
        }
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
        if (resamplers > 0) {
            /* The best one: the race's faster music shows a poor one. */
            alSourcei(v->source, AL_SOURCE_RESAMPLER_SOFT, resamplers - 1);
        }
    }
    alGetError();
    return SOUND_OK;
}

void sound_init(void)
{
    music_volume = 0.6f;
    effects_volume = 0.8f;
    shell_on_shutdown(sound_shutdown);
    if (sound_disabled || device) {
        return;
    }
    std::lock_guard<std::mutex> hold(lock);
    int result = open_device();
    if (result == SOUND_OK && loopback_rate == 0) {
        feeder_quit = 0;
        try {
            feeder = new std::thread(feeder_main);
        } catch (...) {
            result = SOUND_ERR_NO_MEMORY;
        }
    }
    if (result != SOUND_OK) {
        close_device();
        report(result);
    }
}

void sound_shutdown(void)
{
    std::unique_lock<std::mutex> hold(lock);
    feeder_quit = 1;
    wake.notify_all();
    std::thread *stopping = feeder;
    feeder = nullptr;
    hold.unlock();
    if (stopping) {
        stopping->join();
        delete stopping;
    }
    hold.lock();
    close_device(); /* halting every channel empties the slots */
}

void sound_update(void)
{
    std::lock_guard<std::mutex> hold(lock);
    service_all();
}

static void add_sound(audio_sound *s)
{
    s->next = sounds;
    sounds = s;
}

void sound_open_stream(audio_sound **sound, const char *path, int loop)
{
    if (sound_disabled || !device) {
        return;
    }
    sound_file *file = nullptr;
    int channels = 0, rate = 0;
    int result = sound_file_open(path, &file, &channels, &rate);
    if (result != SOUND_OK) {
        report(result);
        return;
    }
    std::lock_guard<std::mutex> hold(lock);
    sound_stream *st = new sound_stream();
    st->file = file;
    alGetError();
    alGenBuffers(STREAM_BUFFERS, st->buffers);
    if (alGetError() != AL_NO_ERROR) {
        sound_file_close(file);
        delete st;
        report(SOUND_ERR_NO_MEMORY);
        return;
    }
    memcpy(st->spare, st->buffers, sizeof st->spare);
    st->spare_count = STREAM_BUFFERS;
    *sound = new audio_sound{nullptr, loop, channels, rate, 0, st, 0, 0};
    add_sound(*sound);
}

void sound_load_memory(audio_sound **sound, const void *data, long size, int loop)
{
    if (sound_disabled || !device) {
        return;
    }
    /* Decoded without the lock: the music must not wait for it. */
    sound_pcm pcm;
    int result = sound_decode(data, size, &pcm);
    if (result != SOUND_OK) {
        report(result);
        return;
    }
    std::lock_guard<std::mutex> hold(lock);
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 (ALsizei)(pcm.samples.size() * sizeof(short)), pcm.rate);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        report(error == AL_OUT_OF_MEMORY ? SOUND_ERR_NO_MEMORY : SOUND_ERR_DEVICE);
        return;
    }
    *sound = new audio_sound{nullptr, loop, pcm.channels, pcm.rate, buffer, nullptr, 0, 0};
    add_sound(*sound);
}

void sound_release(audio_sound **sound)
{
    std::lock_guard<std::mutex> hold(lock);
    if (sound_disabled || !*sound) {
        return;
    }
    /* Only sounds still live: shutdown has freed the others. */
    for (audio_sound *s = sounds; s; s = s->next) {
        if (s == *sound) {
            for (int i = 0; i < voice_count; i++) {
                if (voices[i].sound == s && !voices[i].stopping) {
                    begin_stop(&voices[i]);
                }
            }
            s->released = 1;
            if (s->plays == 0) {
                free_sound(s);
            }
            break;
        }
    }
    *sound = nullptr;
}

void sound_play(audio_sound *sound, int slot, int kind, float pan)
{
    std::lock_guard<std::mutex> hold(lock);
    if (sound_disabled || !device || slot < 0 || slot >= 4) {
        return;
    }
    if (!sound) {
        slots[slot] = nullptr; /* the slot reaches the play that failed: none */
    }
    report(sound ? start(sound, slot, kind, pan) : SOUND_ERR_NO_SOUND);
}

void sound_pause(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!sound_disabled) {
        set_paused(slot_voice(slot), 1);
    }
}

void sound_resume(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!sound_disabled) {
        set_paused(slot_voice(slot), 0);
    }
}

void sound_set_priority(int slot, int priority)
{
    std::lock_guard<std::mutex> hold(lock);
    if (audio_channel *v = slot_voice(slot)) {
        v->priority = priority < 0 ? 0 : priority > 256 ? 256 : priority;
    }
}

void sound_set_speed(int slot, float factor)
{
    std::lock_guard<std::mutex> hold(lock);
    audio_channel *v = slot_voice(slot);
    if (!sound_disabled && v && factor > 0.0f && !std::isinf(factor)) {
        alSourcef(v->source, AL_PITCH, factor);
        alGetError();
    }
}

void sound_set_aside(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    audio_channel *v = slot_voice(slot);
    if (!sound_disabled && v) {
        set_paused(v, 1);
        aside[slot] = v;
        slots[slot] = nullptr;
    }
}

void sound_bring_back(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    if (!sound_disabled && slot >= 0 && slot < 4 && live(aside[slot])) {
        slots[slot] = aside[slot];
        aside[slot] = nullptr;
        set_paused(slots[slot], 0);
    }
}

void sound_set_volumes(float music, float effects)
{
    std::lock_guard<std::mutex> hold(lock);
    music_volume = music;
    effects_volume = effects;
    set_volume(slot_voice(SOUND_SLOT_CALM), music_volume);
    set_volume(slot_voice(SOUND_SLOT_MENU), music_volume);
}

float sound_get_music_volume(void)
{
    return music_volume;
}

float sound_get_effects_volume(void)
{
    return effects_volume;
}

/* Steps one slot's volume from 0 to the music volume (fade_in) or back
   over ms, sleeping in slices that end no later than the
   fade. It goes on with sound off: callers use its time as a pause. */
static void fade(int slot, int ms, int fade_in)
{
    long start = timer_elapsed_ms();
    int t = 0;
    /* Asked to end: straight to the final volume. */
    while (t < ms && !shell_quit_requested()) {
        float step = (float)t * music_volume / (float)ms;
        {
            std::lock_guard<std::mutex> hold(lock);
            set_volume(slot_voice(slot), fade_in ? step : music_volume - step);
            service_all();
        }
        int left = ms - t;
        timer_rest(left < FADE_STEP_MS ? left : FADE_STEP_MS);
        t = (int)(timer_elapsed_ms() - start);
    }
    std::lock_guard<std::mutex> hold(lock);
    set_volume(slot_voice(slot), fade_in ? music_volume : 0.0f);
    service_all();
}

void sound_fade_in(int slot, int ms)
{
    fade(slot, ms, 1);
}

void sound_fade_out(int slot, int ms)
{
    fade(slot, ms, 0);
}

int sound_is_playing(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    service_all(); /* it may have ended since the last update */
    return slot_voice(slot) ? -1 : 0;
}

audio_channel *sound_slot_channel(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    return slot_voice(slot);
}

float sound_slot_volume(int slot)
{
    std::lock_guard<std::mutex> hold(lock);
    audio_channel *v = slot_voice(slot);
    return v ? v->volume : -1.0f;
}

void sound_use_loopback(int rate)
{
    std::lock_guard<std::mutex> hold(lock);
    loopback_rate = rate;
}

void sound_render(float *out, int frames)
{
    std::lock_guard<std::mutex> hold(lock);
    static auto render = (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (device && loopback_rate > 0 && render) {
        render(device, out, frames);
        loopback_frames += frames;
    }
}
