/* decode.cpp -- the only place that calls libsndfile: effects decoded from
   bytes in memory, music read from its file. */
#include "sound/decode.h"

#include <sndfile.h>

#include <cstring>

struct sound_file {
    SNDFILE *file;
    int channels;
};

/* libsndfile's virtual I/O over a block of memory. */
struct memory_file {
    const unsigned char *data;
    sf_count_t size, pos;
};

static sf_count_t memory_length(void *user)
{
    return ((memory_file *)user)->size;
}

static sf_count_t memory_seek(sf_count_t offset, int whence, void *user)
{
    memory_file *m = (memory_file *)user;
    sf_count_t to = offset + (whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0);
    if (to < 0 || to > m->size) {
        return -1;
    }
    return m->pos = to;
}

static sf_count_t memory_read(void *out, sf_count_t count, void *user)
{
    memory_file *m = (memory_file *)user;
    if (count > m->size - m->pos) {
        count = m->size - m->pos;
    }
    memcpy(out, m->data + m->pos, (size_t)count);
    m->pos += count;
    return count;
}

static sf_count_t memory_tell(void *user)
{
    return ((memory_file *)user)->pos;
}

/* The game plays mono and stereo only. */
static int playable(const SF_INFO &info)
{
    return info.channels >= 1 && info.channels <= 2 && info.samplerate > 0;
}

int sound_decode(const void *data, long size, sound_pcm *pcm)
{
    memory_file m = {(const unsigned char *)data, size, 0};
    SF_VIRTUAL_IO io = {memory_length, memory_seek, memory_read, nullptr, memory_tell};
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE *f = data && size > 0 ? sf_open_virtual(&io, SFM_READ, &info, &m) : nullptr;
    if (!f || !playable(info)) {
        if (f) {
            sf_close(f);
        }
        return SOUND_ERR_DATA;
    }
    pcm->channels = info.channels;
    pcm->rate = info.samplerate;
    /* Grown as the data really decodes: a header that lies about its
       length must not ask for gigabytes. */
    const long chunk = 4096;
    long frames = 0;
    for (;;) {
        pcm->samples.resize((size_t)(frames + chunk) * info.channels);
        sf_count_t n = sf_readf_short(f, &pcm->samples[(size_t)frames * info.channels], chunk);
        if (n <= 0) {
            break;
        }
        frames += n;
    }
    sf_close(f);
    pcm->samples.resize((size_t)frames * info.channels);
    pcm->samples.shrink_to_fit();
    /* Nothing, or less than the header promised: cut off or damaged. */
    int known = info.frames > 0 && info.frames != SF_COUNT_MAX;
    return frames == 0 || (known && frames < info.frames) ? SOUND_ERR_DATA : SOUND_OK;
}

int sound_file_open(const char *path, sound_file **file, int *channels, int *rate)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE *f = sf_open(path, SFM_READ, &info);
    if (!f) {
        return sf_error(nullptr) == SF_ERR_SYSTEM ? SOUND_ERR_FILE : SOUND_ERR_DATA;
    }
    if (!playable(info) || info.frames == 0) {
        sf_close(f);
        return SOUND_ERR_DATA;
    }
    *file = new sound_file{f, info.channels};
    *channels = info.channels;
    *rate = info.samplerate;
    return SOUND_OK;
}

long sound_file_read(sound_file *file, short *out, long frames, int loop)
{
    long got = 0;
    int wrapped = 0;
    while (got < frames) {
        sf_count_t n = sf_readf_short(file->file, out + got * file->channels, frames - got);
        if (n > 0) {
            got += n;
            wrapped = 0;
            continue;
        }
        /* At the end; a file that gives nothing from its start must not
           spin for ever. */
        if (!loop || wrapped || sf_seek(file->file, 0, SEEK_SET) != 0) {
            break;
        }
        wrapped = 1;
    }
    return got;
}

void sound_file_rewind(sound_file *file)
{
    sf_seek(file->file, 0, SEEK_SET);
}

void sound_file_close(sound_file *file)
{
    if (file) {
        sf_close(file->file);
        delete file;
    }
}
