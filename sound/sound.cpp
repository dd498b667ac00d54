/* sound.cpp -- the sound layer over OpenAL Soft (one source per channel)
   and libsndfile: slots, volumes, pauses and stops without clicks, looping
   music fed to its source as it plays, and the one error rule. */
#include "sound/sound.h"

#include "shell/shared.h"
#include "shell/shell.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

int sound_disabled = 0;

#define CHANNELS 32
/* The game's frames and waits feed the music (sound_update). Eight buffers
   of 4096 frames (0.74 s at 44.1 kHz) ride out a busy machine between two
   feeds: the longest stretch measured while music plays is 0.14 s. */
#define STREAM_BUFFERS 8
#define STREAM_FRAMES 4096
/* OpenAL Soft moves a gain change over about 22 ms, but its pause and stop
   cut at once: they pull the gain to 0 and land this much later. */
#define RAMP_NS 30000000LL

/* Error codes, as printed; the last three switch sound off. */
static const int NO_SOUND = 2, NO_FILE = 6, NOT_SOUND = 8, REFUSED = 11, NO_MEMORY = 41, NO_DEVICE = 57,
                 NO_CHANNELS = 59;

struct audio_sound {
    audio_sound *next; /* every live sound, freed at shutdown */
    int channels, rate;
    SNDFILE *file;                  /* music, which loops; null for an effect */
    ALuint buffers[STREAM_BUFFERS]; /* an effect's whole sound is the first */
    int released;                   /* freed when its last play has faded out */
};

struct audio_channel {
    ALuint source;
    audio_sound *sound; /* null: free */
    float volume;
    int paused, stopping;
    long long due;   /* when a pause or stop lands (ns), 0 = none */
    long long order; /* when it started */
};

static float music_volume = 0.6f, effects_volume = 0.8f;
static ALCdevice *device;
static ALCcontext *context;
static audio_channel voices[CHANNELS];
static int voice_count;
static audio_channel *slots[4];
static audio_sound *sounds;
static long long plays_started, loopback_frames;
static int loopback_rate;
static short feed_frames[STREAM_FRAMES * 2];

static void report(int code)
{
    static const struct {
        int code;
        const char *text;
    } texts[] = {
        {NO_SOUND, "There is no sound to play: it could not be made."},
        {NO_FILE, "The sound file is missing or cannot be read."},
        {NOT_SOUND, "The data is not a sound the game can play."},
        {REFUSED, "The sound device refused a request."},
        {NO_MEMORY, "Not enough memory for the sound."},
        {NO_DEVICE, "No sound output device could be opened."},
        {NO_CHANNELS, "The sound output device has too few channels."},
    };
    for (auto &t : texts) {
        if (t.code == code && !sound_disabled) { /* once off, nothing more is said */
            printf("Sound error! (%d) %s\n", code, t.text);
            fflush(stdout);
            sound_disabled = code == NO_MEMORY || code == NO_DEVICE || code == NO_CHANNELS ? -1 : 0;
        }
    }
}

/* The loopback device's clock is the audio rendered. */
static long long now_ns(void)
{
    return loopback_rate > 0 ? loopback_frames * 1000000000LL / loopback_rate
                             : std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/* libsndfile reading an effect's bytes in memory. */
struct memory_file {
    const unsigned char *data;
    sf_count_t size, pos;
};
static SF_VIRTUAL_IO memory_io = {
    [](void *m) { return ((memory_file *)m)->size; },
    [](sf_count_t offset, int whence, void *user) -> sf_count_t {
        memory_file *m = (memory_file *)user;
        sf_count_t to = offset + (whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0);
        return to < 0 || to > m->size ? -1 : (m->pos = to);
    },
    [](void *out, sf_count_t count, void *user) {
        memory_file *m = (memory_file *)user;
        count = std::min(count, m->size - m->pos);
        memcpy(out, m->data + m->pos, (size_t)count);
        m->pos += count;
        return count;
    },
    nullptr,
    [](void *m) { return ((memory_file *)m)->pos; },
};

/* The game plays mono and stereo only. */
static int playable(const SF_INFO &info)
{
    return info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 && info.frames != 0;
}

/* The channel playing s, or null. Music has one read position: one play. */
static audio_channel *playing(audio_sound *s)
{
    for (audio_channel *v = voices; v < voices + voice_count; v++) {
        if (v->sound == s) {
            return v;
        }
    }
    return nullptr;
}

static audio_channel *slot_voice(int slot)
{
    audio_channel *v = slot >= 0 && slot < 4 ? slots[slot] : nullptr;
    return v && v->sound && !v->stopping ? v : nullptr;
}

static void free_sound(audio_sound *s)
{
    audio_sound **link = &sounds;
    while (*link != s) {
        link = &(*link)->next;
    }
    *link = s->next;
    if (s->file) {
        sf_close(s->file);
    }
    alDeleteBuffers(s->file ? STREAM_BUFFERS : 1, s->buffers);
    delete s;
}

/* Frees the channel at once (silent already, or taken for a new sound). */
static void halt(audio_channel *v)
{
    audio_sound *s = v->sound;
    if (!s) {
        return;
    }
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alSourceRewind(v->source); /* else the next queue would count as played */
    v->sound = nullptr;
    for (int i = 0; i < 4; i++) {
        slots[i] = slots[i] == v ? nullptr : slots[i];
    }
    if (s->released && !playing(s)) {
        free_sound(s);
    }
    alGetError();
}

/* Pulls the gain to 0 so that a pause or stop lands in silence; one that
   is not sounding stops at once. */
static void quieten(audio_channel *v, int stop)
{
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    v->stopping |= stop;
    if (stop && (state != AL_PLAYING || (v->paused && !v->due))) {
        halt(v);
    } else if (state == AL_PLAYING && !v->due) {
        alSourcef(v->source, AL_GAIN, 0.0f);
        v->due = now_ns() + RAMP_NS;
    }
}

static void set_paused(audio_channel *v, int paused)
{
    if (v->paused == paused) {
        return;
    }
    v->paused = paused;
    if (paused) {
        quieten(v, 0);
        return;
    }
    alSourcef(v->source, AL_GAIN, v->volume);
    if (v->due) {
        v->due = 0; /* resumed inside the ramp: it never stopped */
    } else {
        alSourcePlay(v->source);
    }
}

static void set_volume(audio_channel *v, float volume)
{
    if (v && !std::isnan(volume)) {
        v->volume = std::min(std::max(volume, 0.0f), 1.0f);
        alSourcef(v->source, AL_GAIN, v->paused ? 0.0f : v->volume);
    }
}

/* Queues the music's next frames in buffer, running from its end straight
   on into its start with no gap; 0 when its file gives nothing. */
static int queue_next(audio_channel *v, ALuint buffer)
{
    audio_sound *s = v->sound;
    long got = 0;
    for (int wrapped = 0; got < STREAM_FRAMES;) {
        sf_count_t n = sf_readf_short(s->file, feed_frames + got * s->channels, STREAM_FRAMES - got);
        if (n > 0) {
            got += n;
            wrapped = 0;
        } else if (wrapped++ || sf_seek(s->file, 0, SEEK_SET) != 0) {
            break; /* a file that gives nothing from its start */
        }
    }
    if (got > 0) {
        alBufferData(buffer, s->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, feed_frames,
                     (ALsizei)(got * s->channels * sizeof(short)), s->rate);
        alSourceQueueBuffers(v->source, 1, &buffer);
    }
    return got > 0;
}

/* Refills the buffers the music has played; how many it queued. A source
   that ran dry starts again from the head of its queue. */
static int feed(audio_channel *v)
{
    ALint played = 0;
    int queued = 0;
    alGetSourcei(v->source, AL_BUFFERS_PROCESSED, &played);
    for (ALuint buffer; played-- > 0;) {
        alSourceUnqueueBuffers(v->source, 1, &buffer);
        queued += queue_next(v, buffer);
    }
    return queued;
}

/* Lands pauses and stops that are due, feeds music and frees channels
   whose sound has ended. */
void sound_update(void)
{
    long long now = now_ns();
    for (audio_channel *v = voices; v < voices + voice_count; v++) {
        if (v->sound && v->due && now >= v->due) {
            v->due = 0;
            v->stopping ? halt(v) : alSourcePause(v->source);
        }
        if (!v->sound) {
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        /* An effect that stopped has played to its end; music that ran dry
           in a long stall goes on from where it was, unless its file gives
           nothing more. */
        int fed = v->sound->file ? feed(v) : 0;
        if (state == AL_STOPPED && (!fed || v->stopping)) {
            halt(v);
            continue;
        }
        if (state == AL_STOPPED && !v->paused) {
            alSourcePlay(v->source);
        }
        alGetError();
    }
}

/* A free channel, else the one that gives way first: one going silent,
   then an effect rather than the music, the oldest first. */
static audio_channel *take_voice(void)
{
    auto rank = [](audio_channel *c) {
        return c->sound ? std::make_tuple(c->stopping, (int)!c->sound->file, -c->order) : std::make_tuple(2, 0, 0LL);
    };
    audio_channel *best = voices;
    for (audio_channel *v = voices; v < voices + voice_count; v++) {
        best = rank(v) > rank(best) ? v : best;
    }
    halt(best);
    return best;
}

static int start(audio_sound *s, int slot)
{
    if (audio_channel *old = s->file ? playing(s) : nullptr) {
        halt(old);
    }
    audio_channel *v = take_voice();
    v->sound = s;
    v->volume = s->file ? music_volume : effects_volume;
    v->paused = v->stopping = 0;
    v->due = 0;
    v->order = plays_started++;
    slots[slot] = v;
    alGetError();
    if (s->file) {
        sf_seek(s->file, 0, SEEK_SET);
        for (ALuint buffer : s->buffers) {
            queue_next(v, buffer);
        }
    } else {
        alSourcei(v->source, AL_BUFFER, (ALint)s->buffers[0]);
    }
    alSourcef(v->source, AL_GAIN, v->volume);
    alSourcef(v->source, AL_PITCH, 1.0f);
    /* Stereo goes straight to the speakers; mono sounds from the centre. */
    alSourcei(v->source, AL_DIRECT_CHANNELS_SOFT, s->channels == 2 ? AL_TRUE : AL_FALSE);
    alSourcePlay(v->source);
    if (alGetError() != AL_NO_ERROR) {
        halt(v);
        return REFUSED;
    }
    return 0;
}

/* Closes whatever part of the device is open. */
void sound_shutdown(void)
{
    for (audio_channel *v = voices; v < voices + voice_count; v++) {
        halt(v);
        alDeleteSources(1, &v->source);
    }
    while (sounds) {
        free_sound(sounds);
    }
    voice_count = 0;
    alcMakeContextCurrent(nullptr);
    if (context) {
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
    auto open_loopback = (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
    loopback_frames = 0;
    device = loopback_rate == 0 ? alcOpenDevice(nullptr) : open_loopback ? open_loopback(nullptr) : nullptr;
    context = device ? alcCreateContext(device, loopback_rate > 0 ? loopback : nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        return NO_DEVICE;
    }
    ALint resamplers = alIsExtensionPresent("AL_SOFT_source_resampler") ? alGetInteger(AL_NUM_RESAMPLERS_SOFT) : 0;
    alGetError();
    for (voice_count = 0; voice_count < CHANNELS; voice_count++) {
        audio_channel *v = &voices[voice_count];
        *v = audio_channel();
        alGenSources(1, &v->source);
        if (alGetError() != AL_NO_ERROR) {
            return NO_CHANNELS;
        }
        if (resamplers > 0) {
            /* The best one: the race's faster music shows a poor one. */
            alSourcei(v->source, AL_SOURCE_RESAMPLER_SOFT, resamplers - 1);
        }
    }
    alGetError();
    return 0;
}

void sound_init(void)
{
    music_volume = 0.6f;
    effects_volume = 0.8f;
    shell_on_shutdown(sound_shutdown);
    shell_on_wait(sound_update);
    if (sound_disabled || device) {
        return;
    }
    int result = open_device();
    if (result != 0) {
        sound_shutdown();
        report(result);
    }
}

/* A new sound, its buffers made; null (reported) when they cannot be. */
static audio_sound *new_sound(const SF_INFO &info, SNDFILE *file)
{
    audio_sound *s = new audio_sound{sounds, info.channels, info.samplerate, file, {}, 0};
    alGetError();
    alGenBuffers(file ? STREAM_BUFFERS : 1, s->buffers);
    if (alGetError() != AL_NO_ERROR) {
        delete s;
        report(NO_MEMORY);
        return nullptr;
    }
    return sounds = s;
}

void sound_open_stream(audio_sound **sound, const char *path)
{
    if (sound_disabled || !device) {
        return;
    }
    SF_INFO info = {};
    SNDFILE *f = sf_open(path, SFM_READ, &info);
    audio_sound *s = nullptr;
    if (!f || !playable(info)) {
        report(!f && sf_error(nullptr) == SF_ERR_SYSTEM ? NO_FILE : NOT_SOUND);
    } else {
        s = *sound = new_sound(info, f);
    }
    if (f && !s) {
        sf_close(f);
    }
}

void sound_load_memory(audio_sound **sound, const void *data, long size)
{
    if (sound_disabled || !device) {
        return;
    }
    memory_file m = {(const unsigned char *)data, size, 0};
    SF_INFO info = {};
    SNDFILE *f = data && size > 0 ? sf_open_virtual(&memory_io, SFM_READ, &info, &m) : nullptr;
    std::vector<short> pcm;
    sf_count_t frames = 0, n = f && playable(info);
    /* Grown as the data really decodes: a header that lies about its
       length must not ask for gigabytes. */
    while (n > 0) {
        pcm.resize((size_t)(frames + STREAM_FRAMES) * info.channels);
        n = sf_readf_short(f, &pcm[(size_t)frames * info.channels], STREAM_FRAMES);
        frames += std::max(n, (sf_count_t)0);
    }
    if (f) {
        sf_close(f);
    }
    /* Nothing, or less than the header promised: cut off or damaged. */
    if (frames == 0 || (info.frames != SF_COUNT_MAX && frames < info.frames)) {
        report(NOT_SOUND);
        return;
    }
    audio_sound *s = new_sound(info, nullptr);
    if (s) {
        alBufferData(s->buffers[0], info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     (ALsizei)(frames * info.channels * sizeof(short)), info.samplerate);
        ALenum error = alGetError();
        if (error != AL_NO_ERROR) {
            free_sound(s);
            report(error == AL_OUT_OF_MEMORY ? NO_MEMORY : REFUSED);
            s = nullptr;
        }
    }
    *sound = s;
}

void sound_release(audio_sound **sound)
{
    if (sound_disabled || !*sound) {
        return;
    }
    /* Only a sound still live: shutdown has freed the others. */
    audio_sound *s = sounds;
    while (s && s != *sound) {
        s = s->next;
    }
    *sound = nullptr;
    for (audio_channel *v = voices; s && v < voices + voice_count; v++) {
        if (v->sound == s) {
            quieten(v, 1);
        }
    }
    if (s && !playing(s)) {
        free_sound(s);
    } else if (s) {
        s->released = 1;
    }
}

void sound_play(audio_sound *sound, int slot)
{
    if (sound_disabled || !device || slot < 0 || slot >= 4) {
        return;
    }
    slots[slot] = nullptr; /* a play that fails leaves the slot empty */
    report(sound ? start(sound, slot) : NO_SOUND);
}

/* Acts on the slot's play while sound is on. */
template <class F> static void on_slot(int slot, F act)
{
    if (audio_channel *v = sound_disabled ? nullptr : slot_voice(slot)) {
        act(v);
    }
}

void sound_pause(int slot)
{
    on_slot(slot, [](audio_channel *v) { set_paused(v, 1); });
}

void sound_resume(int slot)
{
    on_slot(slot, [](audio_channel *v) { set_paused(v, 0); });
}

void sound_set_speed(int slot, float factor)
{
    on_slot(slot, [factor](audio_channel *v) {
        if (factor > 0.0f && std::isfinite(factor)) {
            alSourcef(v->source, AL_PITCH, factor);
        }
    });
}

void sound_set_volumes(float music, float effects)
{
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

/* Steps one slot's volume between 0 and the music volume over ms, sleeping
   10 ms at most between steps and never past the end. It goes on with
   sound off: callers use its time as a pause. Asked to quit, it ends. */
static void fade(int slot, int ms, int fade_in)
{
    long start = timer_elapsed_ms();
    for (int t = 0; t < ms && !shell_quit_requested(); t = (int)(timer_elapsed_ms() - start)) {
        float step = (float)t * music_volume / (float)ms;
        set_volume(slot_voice(slot), fade_in ? step : music_volume - step);
        sound_update();
        timer_rest(std::min(ms - t, 10));
    }
    set_volume(slot_voice(slot), fade_in ? music_volume : 0.0f);
    sound_update();
}

void sound_fade_in(int slot, int ms)
{
    fade(slot, ms, 1);
}

void sound_fade_out(int slot, int ms)
{
    fade(slot, ms, 0);
}

audio_channel *sound_slot_channel(int slot)
{
    sound_update(); /* it may have ended since the last one */
    return slot_voice(slot);
}

float sound_slot_volume(int slot)
{
    audio_channel *v = slot_voice(slot);
    return v ? v->volume : -1.0f;
}

void sound_use_loopback(int rate)
{
    loopback_rate = rate;
}

void sound_render(float *out, int frames)
{
    static auto render = (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (device && loopback_rate > 0 && render) {
        render(device, out, frames);
        loopback_frames += frames;
    }
}
