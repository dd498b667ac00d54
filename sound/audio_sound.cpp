/* audio_sound.cpp -- making sounds from files or memory (streams, decoded
   samples, compressed samples), their loop settings and their release. */
#include "sound/audio_internal.h"

#include <cstdlib>
#include <cstring>

// Creates sounds from a file path or a memory block, keeps them in the global audio_sounds list,
// and changes or frees them under audio_lock. audio_system_create_sound checks the system and mode
// under the lock, then decodes through make_sound with the lock released. It then takes the lock
// again and checks the system once more before linking the sound in. Every later call first
// confirms with audio_sound_is_live that the handle is still in the list. Releasing a sound first
// starts a stop on each active voice playing it, then unlinks and frees it.
static const int CREATE_KINDS = AUDIO_CREATE_STREAM | AUDIO_CREATE_SAMPLE | AUDIO_CREATE_COMPRESSED;
static const int LOOP_FLAGS = AUDIO_LOOP_OFF | AUDIO_LOOP_NORMAL;

// Walks the whole list, so the cost grows with the number of sounds; callers hold audio_lock. A
// null handle gives 0.
int audio_sound_is_live(audio_sound *sound)
{
    if (!sound) {
        return 0;
    }
    for (audio_sound *s = audio_sounds; s; s = s->next) {
        if (s == sound) {
            return 1;
        }
    }
    return 0;
}

// Also used for sounds that failed part way, whose unreached fields are still the zeros from
// calloc.
static void free_sound(audio_sound *sound)
{
    audio_decoder_close(sound->decoder);
    free(sound->pcm);
    free(sound->bytes);
    free(sound);
}

/* The data part of creating a sound, done without the lock: decoding a
   long sample must not hold up the feeder that keeps music going. */
static int make_sound(audio_sound *sound, const void *name_or_data, int memory, long long length)
{
    const unsigned char *bytes = (const unsigned char *)name_or_data;
    const char *path = (const char *)name_or_data;
    audio_format format;
    int result;
    // A sample decodes fully to PCM and closes its decoder. A file stream keeps an open decoder.
    // Every other case keeps the encoded bytes.
    if (sound->kind == AUDIO_KIND_SAMPLE) {
        audio_decoder *decoder = nullptr;
        result = memory ? audio_decoder_open_memory(bytes, length, &decoder, &format)
                        : audio_decoder_open_file(path, &decoder, &format);
        if (result == AUDIO_OK) {
            long long decoded = 0;
            result = audio_decoder_read_all(decoder, &format, &sound->pcm, &decoded);
            // The frame count is what was actually decoded, not what the header claimed.
            format.frames = decoded;
        }
        audio_decoder_close(decoder);
    } else if (sound->kind == AUDIO_KIND_STREAM && !memory) {
        result = audio_decoder_open_file(path, &sound->decoder, &format);
    } else {
        /* Compressed samples and memory streams keep their own copy of the
           encoded bytes: the caller's may go as soon as we return. */
        if (memory) {
            sound->bytes = (unsigned char *)malloc((size_t)length);
            if (!sound->bytes) {
                return AUDIO_ERR_OUT_OF_MEMORY;
            }
            memcpy(sound->bytes, bytes, (size_t)length);
            sound->byte_count = length;
        } else {
            result = audio_read_file(path, &sound->bytes, &sound->byte_count);
            if (result != AUDIO_OK) {
                return result;
            }
        }
        audio_decoder *decoder = nullptr;
        // Opened to learn the format. A memory stream keeps this as its one decoder; a compressed
        // sample closes it, because each play opens its own.
        result = audio_decoder_open_memory(sound->bytes, sound->byte_count, &decoder, &format);
        if (sound->kind == AUDIO_KIND_STREAM) {
            sound->decoder = decoder;
        } else {
            audio_decoder_close(decoder);
        }
    }
    if (result != AUDIO_OK) {
        return result;
    }
    // The format comes from whichever open succeeded in the branch above.
    sound->channels = format.channels;
    sound->rate = format.rate;
    sound->frames = format.frames;
    return AUDIO_OK;
}

int audio_system_create_sound(audio_system *system, const void *name_or_data, int mode, audio_sound_info *info,
                              audio_sound **sound)
{
    if (!sound) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    *sound = nullptr;
    {
        std::lock_guard<std::mutex> hold(audio_lock);
        if (!system || system != audio_live_system) {
            return AUDIO_ERR_INVALID_HANDLE;
        }
        if (!system->initialised) {
            return AUDIO_ERR_NOT_INITIALISED;
        }
    }
    int kinds = mode & CREATE_KINDS;
    int memory = (mode & AUDIO_OPEN_MEMORY) != 0;
    // Rejects unknown bits, both loop flags together, and more than one kind bit. For example,
    // kind bits 2 and 4 give 6 & 5 = 4, which is nonzero.
    if (!name_or_data || (mode & ~(CREATE_KINDS | LOOP_FLAGS | AUDIO_OPEN_MEMORY)) ||
        (kinds & (kinds - 1)) || (mode & LOOP_FLAGS) == LOOP_FLAGS) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    if (info && info->size != (int)sizeof(audio_sound_info)) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    // Memory data has no end of its own, so the length must come from info, and 0 is refused.
    if (memory && (!info || info->length == 0)) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    audio_sound *made = (audio_sound *)calloc(1, sizeof *made);
    if (!made) {
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    // No kind bit at all makes a decoded sample.
    made->kind = kinds == AUDIO_CREATE_STREAM       ? AUDIO_KIND_STREAM
                 : kinds == AUDIO_CREATE_COMPRESSED ? AUDIO_KIND_COMPRESSED
                                                    : AUDIO_KIND_SAMPLE;
    made->looping = (mode & AUDIO_LOOP_NORMAL) != 0;
    // -1 means no voice holds the stream. loop_end -1 means the end of the data. loop_count -1
    // never counts down to 0 in voice_read, so it loops without limit.
    made->stream_voice = -1;
    made->loop_start = 0;
    made->loop_end = -1;
    made->loop_count = -1;
    int result = make_sound(made, name_or_data, memory, memory ? (long long)info->length : 0);
    if (result != AUDIO_OK) {
        free_sound(made);
        return result;
    }
    // The lock is taken again because the system may have closed or been replaced while decoding
    // ran unlocked.
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_open_system(system)) {
        /* The system went away while we decoded. */
        free_sound(made);
        return AUDIO_ERR_INVALID_HANDLE;
    }
    // Pushed at the head, so the list runs newest first.
    made->next = audio_sounds;
    audio_sounds = made;
    *sound = made;
    return AUDIO_OK;
}

int audio_sound_set_mode(audio_sound *sound, int mode)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_sound_is_live(sound)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (mode != AUDIO_LOOP_OFF && mode != AUDIO_LOOP_NORMAL) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    sound->looping = mode == AUDIO_LOOP_NORMAL;
    return AUDIO_OK;
}

int audio_sound_set_loop_points(audio_sound *sound, unsigned int start_ms, unsigned int end_ms)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_sound_is_live(sound)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    // Widened before multiplying so large values cannot overflow. For example, 1500 ms at 44100 Hz
    // gives 66150 frames.
    long long start = (long long)start_ms * sound->rate / 1000;
    long long end = (long long)end_ms * sound->rate / 1000;
    // A negative frame count skips this check. At 44100 Hz the slack is 44 + 1 frames: an end up
    // to 45 frames past the data is clamped to the end, and anything further is refused.
    if (sound->frames >= 0 && end > sound->frames) {
        /* Milliseconds are coarse: an end within the last one means the end. */
        if (end - sound->frames > sound->rate / 1000 + 1) {
            return AUDIO_ERR_INVALID_ARGUMENT;
        }
        end = sound->frames;
    }
    // Equal points, such as 0 and 0, are refused, so a loop always covers at least one frame.
    if (start >= end) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    sound->loop_start = start;
    sound->loop_end = end;
    return AUDIO_OK;
}

int audio_sound_set_loop_count(audio_sound *sound, int count)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_sound_is_live(sound)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    // -1 loops for ever; 0 makes voice_read treat the play as not looping.
    if (count < -1) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    sound->loop_count = count;
    return AUDIO_OK;
}

int audio_sound_get_memory_used(audio_sound *sound, unsigned int *bytes)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_sound_is_live(sound)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    if (!bytes) {
        return AUDIO_ERR_INVALID_ARGUMENT;
    }
    // Adds the encoded bytes and the decoded PCM of 16-bit samples. For example, 44100 stereo
    // frames add 176400 bytes. The total is cut to unsigned int.
    long long used = sound->byte_count;
    if (sound->pcm) {
        used += sound->frames * sound->channels * (long long)sizeof(short);
    }
    *bytes = (unsigned int)used;
    return AUDIO_OK;
}

int audio_sound_release(audio_sound *sound)
{
    std::lock_guard<std::mutex> hold(audio_lock);
    if (!audio_sound_is_live(sound)) {
        return AUDIO_ERR_INVALID_HANDLE;
    }
    // Each active voice on this sound is detached from it, either by halt or by the start of a
    // fade. No voice keeps the pointer once the sound is freed. Voices already stopping were
    // detached when they began stopping.
    audio_system *system = audio_open_system(audio_live_system);
    if (system) {
        long long now = audio_now_ns();
        for (int i = 0; i < system->voice_count; i++) {
            if (system->voices[i].state == VOICE_ACTIVE && system->voices[i].sound == sound) {
                audio_voice_begin_stop(system, &system->voices[i], now);
            }
        }
    }
    audio_sound **link = &audio_sounds;
    // This loop cannot run past the end, because audio_sound_is_live just found the sound under
    // the same lock.
    while (*link != sound) {
        link = &(*link)->next;
    }
    *link = sound->next;
    free_sound(sound);
    return AUDIO_OK;
}
