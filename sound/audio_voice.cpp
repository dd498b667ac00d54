/* audio_voice.cpp -- one play on one OpenAL source: feeding its buffers
   (with seamless loops), click-free pause and stop, ends and underruns. */
#include "sound/audio_internal.h"

#include <AL/alext.h>

#include <cmath>
#include <cstring>

/* Mono sounds are placed on a circle in front of the listener: pan 1 is
   60 degrees right, which OpenAL Soft already plays from one speaker. */
static const float PAN_DEGREES = 60.0f;

/* Frames for one buffer; only touched with the lock held. */
static short feed_frames[AUDIO_VOICE_FRAMES * 2];

int audio_voice_setup(audio_voice *voice)
{
    memset(voice, 0, sizeof *voice);
    alGetError();
    alGenSources(1, &voice->source);
    if (alGetError() != AL_NO_ERROR) {
        voice->source = 0;
        return AUDIO_ERR_NO_CHANNELS;
    }
    alGenBuffers(AUDIO_VOICE_BUFFERS, voice->buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &voice->source);
        voice->source = 0;
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    for (int i = 0; i < AUDIO_VOICE_BUFFERS; i++) {
        voice->spare[i] = voice->buffers[i];
    }
    voice->spare_count = AUDIO_VOICE_BUFFERS;
    alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
    if (alIsExtensionPresent("AL_SOFT_source_resampler")) {
        /* Resamplers are listed from cheapest to best; the race plays its
           music 1.2 times faster, where a poor one is heard. */
        ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        if (count > 0) {
            alSourcei(voice->source, AL_SOURCE_RESAMPLER_SOFT, count - 1);
        }
    }
    alGetError();
    voice->state = VOICE_FREE;
    return AUDIO_OK;
}

void audio_voice_teardown(audio_voice *voice)
{
    if (voice->source) {
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, 0);
        alDeleteSources(1, &voice->source);
        alDeleteBuffers(AUDIO_VOICE_BUFFERS, voice->buffers);
        voice->source = 0;
    }
}

/* Lets go of the sound: the voice may outlive it while it fades out. */
static void detach_sound(audio_system *system, audio_voice *voice)
{
    if (voice->own_decoder) {
        audio_decoder_close(voice->decoder);
    }
    if (voice->sound && voice->sound->stream_voice == (int)(voice - system->voices)) {
        voice->sound->stream_voice = -1;
    }
    voice->decoder = nullptr;
    voice->own_decoder = 0;
    voice->sound = nullptr;
}

void audio_voice_halt(audio_system *system, audio_voice *voice)
{
    if (voice->state == VOICE_FREE) {
        return;
    }
    detach_sound(system, voice);
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, 0);
    /* Back to the initial state: buffers queued on a stopped source count
       as played at once, and the next play would end before it began. */
    alSourceRewind(voice->source);
    for (int i = 0; i < AUDIO_VOICE_BUFFERS; i++) {
        voice->spare[i] = voice->buffers[i];
    }
    voice->spare_count = AUDIO_VOICE_BUFFERS;
    voice->state = VOICE_FREE;
    alGetError();
}

/* Takes frames from the sound's data at the voice's position. */
static long long source_read(audio_voice *voice, short *out, long long frames)
{
    if (voice->decoder) {
        return audio_decoder_read(voice->decoder, out, frames);
    }
    long long left = voice->frames - voice->pos;
    if (frames > left) {
        frames = left;
    }
    if (frames <= 0) {
        return 0;
    }
    memcpy(out, voice->sound->pcm + voice->pos * voice->channels, (size_t)(frames * voice->channels) * sizeof(short));
    return frames;
}

static int source_seek(audio_voice *voice, long long frame)
{
    return voice->decoder ? audio_decoder_seek(voice->decoder, frame) : AUDIO_OK;
}

/* Fills out with up to frames frames, jumping from the loop end back to
   the loop start inside the same buffer, so a loop has no gap. Fewer
   frames than asked means the play has nothing more. */
static long long voice_read(audio_voice *voice, short *out, long long frames)
{
    long long got = 0;
    int just_wrapped = 0;
    while (got < frames) {
        int in_loop = voice->looping && voice->loops_left != 0;
        long long end = voice->frames;
        if (in_loop && voice->loop_end >= 0) {
            end = voice->loop_end;
        }
        long long want = frames - got;
        if (end >= 0 && want > end - voice->pos) {
            want = end - voice->pos;
        }
        long long n = want > 0 ? source_read(voice, out + got * voice->channels, want) : 0;
        if (n > 0) {
            voice->pos += n;
            got += n;
            just_wrapped = 0;
            continue;
        }
        /* At the loop end or the end of the data. An empty loop region
           (or data that ends at once) must not spin for ever. */
        if (!in_loop || just_wrapped || source_seek(voice, voice->loop_start) != AUDIO_OK) {
            break;
        }
        voice->pos = voice->loop_start;
        if (voice->loops_left > 0) {
            voice->loops_left--;
        }
        just_wrapped = 1;
    }
    return got;
}

/* Fills spare buffers and queues them until the data runs out. */
static void voice_feed(audio_voice *voice)
{
    ALenum format = voice->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    while (!voice->feed_done && voice->spare_count > 0) {
        long long n = voice_read(voice, feed_frames, AUDIO_VOICE_FRAMES);
        if (n < AUDIO_VOICE_FRAMES) {
            voice->feed_done = 1;
        }
        if (n == 0) {
            break;
        }
        ALuint buffer = voice->spare[--voice->spare_count];
        alBufferData(buffer, format, feed_frames, (ALsizei)(n * voice->channels * (long long)sizeof(short)),
                     voice->rate);
        alSourceQueueBuffers(voice->source, 1, &buffer);
    }
}

static void place_pan(audio_voice *voice)
{
    if (voice->channels == 1) {
        float a = voice->pan * PAN_DEGREES * 0.017453293f; /* degrees to radians */
        alSource3f(voice->source, AL_POSITION, std::sin(a), 0.0f, -std::cos(a));
    }
}

int audio_voice_start(audio_system *system, audio_voice *voice, audio_sound *sound, int paused)
{
    voice->sound = sound;
    voice->channels = sound->channels;
    voice->rate = sound->rate;
    voice->frames = sound->frames;
    voice->pos = 0;
    voice->looping = sound->looping;
    voice->loops_left = sound->loop_count;
    voice->loop_start = sound->loop_start;
    voice->loop_end = sound->loop_end;
    voice->feed_done = 0;
    voice->decoder = nullptr;
    voice->own_decoder = 0;
    if (sound->kind == AUDIO_KIND_STREAM) {
        voice->decoder = sound->decoder;
        sound->stream_voice = (int)(voice - system->voices);
        if (audio_decoder_seek(voice->decoder, 0) != AUDIO_OK) {
            detach_sound(system, voice);
            return AUDIO_ERR_BROKEN_DATA;
        }
    } else if (sound->kind == AUDIO_KIND_COMPRESSED) {
        audio_format format;
        int result = audio_decoder_open_memory(sound->bytes, sound->byte_count, &voice->decoder, &format);
        if (result != AUDIO_OK) {
            voice->sound = nullptr;
            return result;
        }
        voice->own_decoder = 1;
    }
    voice->started = 0;
    voice->paused = 1;
    voice->muted = 0;
    voice->pause_due = 0;
    voice->stop_due = 0;
    voice->volume = 1.0f;
    voice->pan = 0.0f;
    voice->frequency = (float)sound->rate;
    voice->priority = AUDIO_DEFAULT_PRIORITY;
    voice->state = VOICE_ACTIVE;

    alGetError();
    alSourcei(voice->source, AL_LOOPING, AL_FALSE);
    alSourcef(voice->source, AL_GAIN, 1.0f);
    alSourcef(voice->source, AL_PITCH, 1.0f);
    /* Stereo goes straight to the speakers (position would be ignored and
       the mix would be virtualised); mono is placed by pan. */
    alSourcei(voice->source, AL_DIRECT_CHANNELS_SOFT, voice->channels == 2 ? AL_TRUE : AL_FALSE);
    place_pan(voice);
    voice_feed(voice);
    if (!paused) {
        alSourcePlay(voice->source);
        voice->started = 1;
        voice->paused = 0;
    }
    if (alGetError() != AL_NO_ERROR) {
        audio_voice_halt(system, voice);
        return AUDIO_ERR_DEVICE;
    }
    return AUDIO_OK;
}

void audio_voice_service(audio_system *system, audio_voice *voice, long long now)
{
    if (voice->state == VOICE_STOPPING) {
        if (now >= voice->stop_due) {
            audio_voice_halt(system, voice);
        }
        return;
    }
    if (voice->state != VOICE_ACTIVE) {
        return;
    }
    if (voice->pause_due && now >= voice->pause_due) {
        alSourcePause(voice->source);
        voice->pause_due = 0;
    }
    ALint processed = 0;
    alGetSourcei(voice->source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && voice->spare_count < AUDIO_VOICE_BUFFERS) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice->source, 1, &buffer);
        voice->spare[voice->spare_count++] = buffer;
    }
    voice_feed(voice);
    if (voice->started && !voice->paused) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            ALint queued = 0;
            alGetSourcei(voice->source, AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) {
                /* It ran dry during a long stall: carry on where it was. */
                alSourcePlay(voice->source);
            } else {
                audio_voice_halt(system, voice);
            }
        }
    }
    alGetError();
}

void audio_voice_begin_stop(audio_system *system, audio_voice *voice, long long now)
{
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING || (voice->muted && !voice->pause_due)) {
        /* Silent already: never started, paused or played out. */
        audio_voice_halt(system, voice);
        return;
    }
    detach_sound(system, voice);
    if (voice->muted) {
        /* Fading out for a pause: that fade ends it. */
        voice->stop_due = voice->pause_due;
    } else {
        alSourcef(voice->source, AL_GAIN, 0.0f);
        voice->muted = 1;
        voice->stop_due = now + AUDIO_RAMP_NS;
    }
    voice->pause_due = 0;
    voice->state = VOICE_STOPPING;
}

/* The channel calls. Each looks the handle up under the lock; a handle
   whose play has ended gives AUDIO_ERR_INVALID_HANDLE. */

int audio_channel_set_volume(audio_channel *channel, float volume)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (std::isnan(volume)) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    voice->volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    if (!voice->muted) {
        alSourcef(voice->source, AL_GAIN, voice->volume);
    }
    return AUDIO_OK;
}

int audio_channel_get_volume(audio_channel *channel, float *volume)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!volume) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    *volume = voice->volume;
    return AUDIO_OK;
}

int audio_channel_set_pan(audio_channel *channel, float pan)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (std::isnan(pan)) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    voice->pan = pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan;
    place_pan(voice);
    return AUDIO_OK;
}

int audio_channel_set_priority(audio_channel *channel, int priority)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (priority < 0 || priority > AUDIO_LOWEST_PRIORITY) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    voice->priority = priority;
    return AUDIO_OK;
}

int audio_channel_get_paused(audio_channel *channel, int *paused)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!paused) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    *paused = voice->paused;
    return AUDIO_OK;
}

int audio_channel_set_paused(audio_channel *channel, int paused)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    paused = paused ? 1 : 0;
    if (paused == voice->paused) {
        return AUDIO_OK;
    }
    voice->paused = paused;
    alGetError();
    if (paused) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            /* Fade out first; the source itself pauses a little later. */
            alSourcef(voice->source, AL_GAIN, 0.0f);
            voice->muted = 1;
            voice->pause_due = audio_now_ns() + AUDIO_RAMP_NS;
        }
    } else {
        voice->muted = 0;
        alSourcef(voice->source, AL_GAIN, voice->volume);
        if (voice->pause_due) {
            /* Resumed inside the fade: the source never stopped. */
            voice->pause_due = 0;
        } else {
            ALint state = AL_STOPPED;
            alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                /* From the gain it had (0 after a pause), OpenAL ramps up. */
                alSourcePlay(voice->source);
            }
        }
        voice->started = 1;
    }
    return alGetError() == AL_NO_ERROR ? AUDIO_OK : AUDIO_ERR_DEVICE;
}

int audio_channel_stop(audio_channel *channel)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    audio_voice_begin_stop(audio_live_system, voice, audio_now_ns());
    return AUDIO_OK;
}

int audio_channel_is_playing(audio_channel *channel, int *playing)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!playing) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    audio_voice *voice = audio_voice_from_handle(channel);
    *playing = voice ? 1 : 0;
    return voice ? AUDIO_OK : AUDIO_ERR_INVALID_HANDLE;
}

int audio_channel_get_frequency(audio_channel *channel, float *frequency)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!frequency) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    *frequency = voice->frequency;
    return AUDIO_OK;
}

int audio_channel_set_frequency(audio_channel *channel, float frequency)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    audio_voice *voice = audio_voice_from_handle(channel);
    if (!voice) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!(frequency > 0.0f) || std::isinf(frequency)) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    alGetError();
    alSourcef(voice->source, AL_PITCH, frequency / (float)voice->rate);
    if (alGetError() != AL_NO_ERROR) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    voice->frequency = frequency;
    return AUDIO_OK;
}
