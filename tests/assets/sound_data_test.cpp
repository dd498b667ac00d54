/* sound_data_test.cpp -- datos/mp15.dat as the game reads it: the 25
   effects in order, each a clean mono 44.1 kHz sound under full scale. */
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// This is a relative path, so the test must run from a directory that holds datos.
static const char *const EFFECTS_FILE = "datos/mp15.dat";

/* libsndfile reading straight from the object's bytes, as the game's
   loader decodes effects from memory. */
struct memory_file {
    const unsigned char *data;
    // pos is the read offset; mem_seek keeps it within 0..size.
    sf_count_t size, pos;
};

static sf_count_t mem_length(void *user)
{
    return ((memory_file *)user)->size;
}

static sf_count_t mem_seek(sf_count_t offset, int whence, void *user)
{
    memory_file *m = (memory_file *)user;
    // SEEK_SET counts from 0 and SEEK_CUR from pos; anything else counts from the end. With size
    // 100 and pos 40, a SEEK_CUR of -50 reaches -10, so it is refused and pos stays at 40.
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->size;
    if (base + offset < 0 || base + offset > m->size) {
        return -1;
    }
    m->pos = base + offset;
    return m->pos;
}

static sf_count_t mem_read(void *ptr, sf_count_t count, void *user)
{
    memory_file *m = (memory_file *)user;
    // Reads are clamped to the bytes left. At the end this returns 0, which ends libsndfile's
    // read.
    sf_count_t n = std::min(count, m->size - m->pos);
    memcpy(ptr, m->data + m->pos, (size_t)n);
    m->pos += n;
    return n;
}

static sf_count_t mem_write(const void *, sf_count_t, void *)
{
    // The stream is read-only, so every write reports zero bytes written.
    return 0;
}

static sf_count_t mem_tell(void *user)
{
    return ((memory_file *)user)->pos;
}

struct decoded_effect {
    int ok, channels, rate;
    std::vector<float> samples;
};

static decoded_effect decode_bytes(const void *data, long size)
{
    // ok stays 0 when libsndfile cannot open the bytes, and the test reports that case.
    decoded_effect d = {0, 0, 0, {}};
    SF_VIRTUAL_IO io = {mem_length, mem_seek, mem_read, mem_write, mem_tell};
    memory_file m = {(const unsigned char *)data, size, 0};
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE *f = sf_open_virtual(&io, SFM_READ, &info, &m);
    if (!f) {
        return d;
    }
    d.channels = info.channels;
    d.rate = info.samplerate;
    float buf[1024];
    sf_count_t got;
    // The samples are read in blocks of 1024 floats until libsndfile returns nothing more.
    while ((got = sf_read_float(f, buf, 1024)) > 0) {
        d.samples.insert(d.samples.end(), buf, buf + got);
    }
    sf_close(f);
    d.ok = 1;
    return d;
}

TEST(SoundData, HoldsTheTwentyFiveEffectsInOrder)
{
    headless_start();
    DATAFILE *dat = load_datafile(EFFECTS_FILE);
    ASSERT_NE(dat, nullptr) << EFFECTS_FILE << " is missing or the password is wrong";
    int count = 0;
    while (dat[count].type != DAT_END) {
        count++;
    }
    ASSERT_EQ(count, 25);
    for (int i = 0; i < 25; i++) {
        char want[8];
        snprintf(want, sizeof want, "SND_%02d", i);
        EXPECT_STREQ(get_datafile_property(&dat[i], DAT_NAME), want) << "object " << i;
        // Effects are stored as raw DATA objects that hold encoded sound bytes, not as Allegro
        // samples.
        EXPECT_EQ(dat[i].type, DAT_ID('D', 'A', 'T', 'A')) << want;
    }
    unload_datafile(dat);
}

TEST(SoundData, EveryEffectIsACleanMonoSoundUnderFullScale)
{
    headless_start();
    for (int i = 0; i < 25; i++) {
        char name[8];
        snprintf(name, sizeof name, "SND_%02d", i);
        SCOPED_TRACE(name);
        DATAFILE *obj = load_datafile_object(EFFECTS_FILE, name);
        ASSERT_NE(obj, nullptr);
        decoded_effect d = decode_bytes(obj->dat, obj->size);
        // The object is freed right after decoding; d owns its own copy of the samples.
        unload_datafile_object(obj);
        ASSERT_TRUE(d.ok) << "libsndfile cannot decode it";
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.rate, 44100);
        // At 44.1 kHz, 1000 samples are about 22.7 ms.
        ASSERT_GT(d.samples.size(), 1000u) << "shorter than 23 ms";
        EXPECT_LT(d.samples.size(), 3u * 44100u) << "effects are short";
        float peak = 0;
        for (float s : d.samples) {
            peak = std::max(peak, std::fabs(s));
        }
        // A peak of 0.5 gives about -6.02 dB. A silent effect gives log10(0), which is minus
        // infinity and fails the -14 check.
        double peak_db = 20 * std::log10(peak);
        EXPECT_LT(peak_db, -5.5) << "peaks sit around -6 dBFS, never near full scale";
        EXPECT_GT(peak_db, -14.0) << "too quiet to hear over the music";
        /* Starting or stopping away from zero would click. */
        EXPECT_LT(std::fabs(d.samples.front()), 0.001f);
        EXPECT_LT(std::fabs(d.samples.back()), 0.001f);
    }
}
