/* audio_decode.cpp -- decoding sound files and in-memory sound files with
   libsndfile (WAV, OGG, FLAC, MP3), as 16-bit interleaved frames. */
#include "sound/audio_internal.h"

#include <sndfile.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Reads either an open stdio file (fp) or caller-owned bytes (data, size). pos is the read offset
// the memory callbacks keep, and calloc leaves every field zero until one source is set.
struct audio_decoder {
    SNDFILE *file;
    FILE *fp;                  /* file decoders */
    const unsigned char *data; /* memory decoders */
    long long size;
    long long pos;
};

/* libsndfile's virtual I/O over a block of memory. */
static sf_count_t memory_length(void *user)
{
    return ((audio_decoder *)user)->size;
}

static sf_count_t memory_seek(sf_count_t offset, int whence, void *user)
{
    audio_decoder *d = (audio_decoder *)user;
    // With a 100-byte block at pos 40, SEEK_CUR with -50 gives -10 and is refused. SEEK_END with 0
    // gives 100, which is allowed, since the end itself is a valid position.
    long long to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? d->pos + offset : d->size + offset;
    if (to < 0 || to > d->size) {
        return -1;
    }
    d->pos = to;
    return to;
}

static sf_count_t memory_read(void *out, sf_count_t count, void *user)
{
    audio_decoder *d = (audio_decoder *)user;
    // Reads are clipped to what remains: with size 100 and pos 90, a request for 64 bytes copies
    // 10 and returns 10. At the end, nothing is copied and it returns 0.
    if (count > d->size - d->pos) {
        count = d->size - d->pos;
    }
    if (count > 0) {
        memcpy(out, d->data + d->pos, (size_t)count);
        d->pos += count;
    }
    return count;
}

static sf_count_t memory_tell(void *user)
{
    return ((audio_decoder *)user)->pos;
}

/* The same over a stdio file, so that opening it tells a missing file
   from an unreadable one. */
static sf_count_t file_length(void *user)
{
    struct stat st;
    if (fstat(fileno(((audio_decoder *)user)->fp), &st) != 0) {
        return -1;
    }
    return (sf_count_t)st.st_size;
}

static sf_count_t file_seek(sf_count_t offset, int whence, void *user)
{
    FILE *fp = ((audio_decoder *)user)->fp;
    // Reports the new absolute offset through ftello; a failed seek gives -1.
    if (fseeko(fp, (off_t)offset, whence) != 0) {
        return -1;
    }
    return (sf_count_t)ftello(fp);
}

static sf_count_t file_read(void *out, sf_count_t count, void *user)
{
    return (sf_count_t)fread(out, 1, (size_t)count, ((audio_decoder *)user)->fp);
}

static sf_count_t file_tell(void *user)
{
    return (sf_count_t)ftello(((audio_decoder *)user)->fp);
}

static int result_of_open_failure(void)
{
    // sf_error(nullptr) reports the last failed open, so this must run straight after
    // sf_open_virtual fails.
    switch (sf_error(nullptr)) {
    case SF_ERR_UNRECOGNISED_FORMAT:
    case SF_ERR_UNSUPPORTED_ENCODING:
        return AUDIO_ERR_UNSUPPORTED_FORMAT;
    case SF_ERR_SYSTEM:
        return AUDIO_ERR_FILE_READ;
    default:
        /* malformed, or one of libsndfile's many format-specific faults */
        return AUDIO_ERR_BROKEN_DATA;
    }
}

/* Opens d (its source already set) and checks what the game can play. */
static int open_decoder(audio_decoder *d, SF_VIRTUAL_IO *io, audio_format *format)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    d->file = sf_open_virtual(io, SFM_READ, &info, d);
    if (!d->file) {
        return result_of_open_failure();
    }
    // A file libsndfile opened can still be refused here. The handle stays in d->file, and the
    // caller's audio_decoder_close closes it.
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        return AUDIO_ERR_UNSUPPORTED_FORMAT;
    }
    if (info.frames == 0) {
        return AUDIO_ERR_EMPTY_SOUND;
    }
    format->channels = info.channels;
    format->rate = info.samplerate;
    // An unknown length, negative or SF_COUNT_MAX, becomes -1, which read_all does not size by or
    // check against.
    format->frames = (info.frames < 0 || info.frames == SF_COUNT_MAX) ? -1 : (long long)info.frames;
    return AUDIO_OK;
}

int audio_decoder_open_memory(const unsigned char *bytes, long long size, audio_decoder **decoder,
                              audio_format *format)
{
    // One static table serves every memory decoder; the user pointer d tells them apart. The write
    // slot is null because decoders only read.
    static SF_VIRTUAL_IO io = {memory_length, memory_seek, memory_read, nullptr, memory_tell};
    *decoder = nullptr;
    audio_decoder *d = (audio_decoder *)calloc(1, sizeof *d);
    if (!d) {
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    d->data = bytes;
    d->size = size;
    // A failure runs audio_decoder_close, which frees the decoder but never the caller's bytes.
    int result = open_decoder(d, &io, format);
    if (result != AUDIO_OK) {
        audio_decoder_close(d);
        return result;
    }
    *decoder = d;
    return AUDIO_OK;
}

int audio_decoder_open_file(const char *path, audio_decoder **decoder, audio_format *format)
{
    static SF_VIRTUAL_IO io = {file_length, file_seek, file_read, nullptr, file_tell};
    *decoder = nullptr;
    FILE *fp = fopen(path, "rb");
    if (!fp) {
        // fopen's errno separates a path that does not exist from one that cannot be opened.
        return (errno == ENOENT || errno == ENOTDIR) ? AUDIO_ERR_FILE_NOT_FOUND : AUDIO_ERR_FILE_READ;
    }
    audio_decoder *d = (audio_decoder *)calloc(1, sizeof *d);
    if (!d) {
        fclose(fp);
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    d->fp = fp;
    int result = open_decoder(d, &io, format);
    if (result != AUDIO_OK) {
        audio_decoder_close(d);
        return result;
    }
    *decoder = d;
    return AUDIO_OK;
}

long long audio_decoder_read(audio_decoder *decoder, short *out, long long frames)
{
    sf_count_t n = sf_readf_short(decoder->file, out, (sf_count_t)frames);
    // A negative count from libsndfile is reported as 0, the same as the end of the data.
    return n > 0 ? (long long)n : 0;
}

int audio_decoder_seek(audio_decoder *decoder, long long frame)
{
    // Anything but landing exactly on the requested frame is reported as broken data.
    return sf_seek(decoder->file, (sf_count_t)frame, SEEK_SET) == (sf_count_t)frame ? AUDIO_OK
                                                                                    : AUDIO_ERR_BROKEN_DATA;
}

void audio_decoder_close(audio_decoder *decoder)
{
    if (!decoder) {
        return;
    }
    if (decoder->file) {
        sf_close(decoder->file);
    }
    if (decoder->fp) {
        fclose(decoder->fp);
    }
    free(decoder);
}

int audio_decoder_read_all(audio_decoder *decoder, const audio_format *format, short **pcm, long long *frames)
{
    *pcm = nullptr;
    *frames = 0;
    /* Grow as the data really decodes: a header that lies about its length
       must not make us ask for gigabytes (and report out of memory). */
    long long capacity = format->rate * 4LL;
    // The first block holds four seconds, or the header's length if that is smaller. At 44100 Hz
    // with 100000 frames claimed, it starts at 100000. A claim of a billion frames starts at
    // 176400 and doubles only as data arrives.
    if (format->frames > 0 && format->frames < capacity) {
        capacity = format->frames;
    }
    long long count = 0;
    short *data = nullptr;
    for (;;) {
        // Each read asks only for the free room, so count never passes capacity.
        if (count == capacity || !data) {
            if (data) {
                capacity *= 2;
            }
            short *grown = (short *)realloc(data, (size_t)capacity * format->channels * sizeof(short));
            if (!grown) {
                free(data);
                return AUDIO_ERR_OUT_OF_MEMORY;
            }
            data = grown;
        }
        long long n = audio_decoder_read(decoder, data + count * format->channels, capacity - count);
        if (n == 0) {
            break;
        }
        count += n;
    }
    if (count == 0) {
        free(data);
        return AUDIO_ERR_EMPTY_SOUND;
    }
    // Data longer than the header claims is kept; only a shortfall is an error, and unknown
    // lengths skip the check.
    if (format->frames > 0 && count < format->frames) {
        /* The data ends before its header says: cut off or damaged. */
        free(data);
        return AUDIO_ERR_BROKEN_DATA;
    }
    // If shrinking fails, the larger block still holds count frames and is kept.
    short *fitted = (short *)realloc(data, (size_t)count * format->channels * sizeof(short));
    *pcm = fitted ? fitted : data;
    *frames = count;
    return AUDIO_OK;
}

int audio_read_file(const char *path, unsigned char **bytes, long long *size)
{
    *bytes = nullptr;
    *size = 0;
    FILE *fp = fopen(path, "rb");
    if (!fp) {
        return (errno == ENOENT || errno == ENOTDIR) ? AUDIO_ERR_FILE_NOT_FOUND : AUDIO_ERR_FILE_READ;
    }
    struct stat st;
    // Only a regular file is read, and it is read whole: fread must return exactly the size fstat
    // gave.
    if (fstat(fileno(fp), &st) != 0 || !S_ISREG(st.st_mode)) {
        fclose(fp);
        return AUDIO_ERR_FILE_READ;
    }
    if (st.st_size == 0) {
        fclose(fp);
        return AUDIO_ERR_EMPTY_SOUND;
    }
    unsigned char *data = (unsigned char *)malloc((size_t)st.st_size);
    if (!data) {
        fclose(fp);
        return AUDIO_ERR_OUT_OF_MEMORY;
    }
    size_t got = fread(data, 1, (size_t)st.st_size, fp);
    fclose(fp);
    if (got != (size_t)st.st_size) {
        free(data);
        return AUDIO_ERR_FILE_READ;
    }
    *bytes = data;
    *size = (long long)got;
    return AUDIO_OK;
}
