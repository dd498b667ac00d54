/* sound_bench.cpp -- costs of the sound layer on OpenAL's null device:
   update idle and with a stream refill, decoding the 25 effects, opening
   and starting the menu music.
   Run from the build folder so that datos/ and musica/ are found; where
   they are missing, generated stand-ins are used and the label says so. */
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

/* The layer, once, on the null device (a real-time mixer with no output). */
static bool sound_ready(void)
{
    headless_start_sound();
    return sound_disabled == 0;
}

static void put_le(std::vector<unsigned char> &b, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; i++) {
        b.push_back((unsigned char)(v >> (8 * i)));
    }
}

/* A mono 16-bit WAV of a decaying tone, as a stand-in effect. */
static std::vector<unsigned char> stand_in_wav(int frames, int channels, double hz)
{
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
    unsigned data = (unsigned)(frames * channels * 2);
    put_le(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) {
        b.push_back((unsigned char)c);
    }
    put_le(b, 16, 4);
    put_le(b, 1, 2);
    put_le(b, (unsigned)channels, 2);
    put_le(b, 44100, 4);
    put_le(b, 44100u * channels * 2, 4);
    put_le(b, (unsigned)channels * 2, 2);
    put_le(b, 16, 2);
    for (char c : std::string("data")) {
        b.push_back((unsigned char)c);
    }
    put_le(b, data, 4);
    for (int i = 0; i < frames; i++) {
        double v = 0.5 * std::exp(-3.0 * i / frames) * std::sin(6.283185307 * hz * i / 44100.0);
        for (int c = 0; c < channels; c++) {
            put_le(b, (unsigned)(unsigned short)(short)(v * 32767), 2);
        }
    }
    return b;
}

/* The 25 effects' bytes: from datos/mp15.dat when it is there. */
static const std::vector<std::vector<unsigned char>> &effect_bytes(bool *from_data)
{
    static std::vector<std::vector<unsigned char>> effects;
    static bool real = false;
    if (effects.empty()) {
        for (int i = 0; i < 25; i++) {
            char name[16];
            snprintf(name, sizeof name, "SND_%02d", i);
            DATAFILE *obj = load_datafile_object("datos/mp15.dat", name);
            if (!obj) {
                break;
            }
            const unsigned char *p = (const unsigned char *)obj->dat;
            effects.emplace_back(p, p + obj->size);
            unload_datafile_object(obj);
        }
        real = effects.size() == 25;
        if (!real) {
            effects.clear();
            for (int i = 0; i < 25; i++) {
                effects.push_back(stand_in_wav(44100, 1, 300.0 + 40 * i));
            }
        }
    }
    *from_data = real;
    return effects;
}

static void BM_sound_update_idle(benchmark::State &state)
{
    if (!sound_ready()) {
        state.SkipWithError("no sound device");
        return;
    }
    for (auto _ : state) {
        sound_update();
    }
}
BENCHMARK(BM_sound_update_idle);

static const char *MENU_MUSIC = "musica/teclitas-nu'in.mp3";

/* The menu music if it is built, else a stand-in WAV in /tmp. */
static std::string menu_music_path(bool *real)
{
    FILE *f = fopen(MENU_MUSIC, "rb");
    *real = f != nullptr;
    if (f) {
        fclose(f);
        return MENU_MUSIC;
    }
    static std::string path;
    if (path.empty()) {
        path = "/tmp/teclitas_bench_music.wav";
        std::vector<unsigned char> wav = stand_in_wav(44100 * 20, 2, 220);
        FILE *out = fopen(path.c_str(), "wb");
        fwrite(wav.data(), 1, wav.size(), out);
        fclose(out);
    }
    return path;
}

static void BM_decode_25_effects(benchmark::State &state)
{
    if (!sound_ready()) {
        state.SkipWithError("no sound device");
        return;
    }
    bool real = false;
    const std::vector<std::vector<unsigned char>> &effects = effect_bytes(&real);
    audio_sound *sounds[25] = {};
    for (auto _ : state) {
        for (int i = 0; i < 25; i++) {
            sound_load_memory(&sounds[i], effects[i].data(), (long)effects[i].size());
        }
        state.PauseTiming();
        for (int i = 0; i < 25; i++) {
            sound_release(&sounds[i]);
        }
        state.ResumeTiming();
    }
    state.SetLabel(real ? "datos/mp15.dat" : "25 generated one-second effects: datos/mp15.dat not built");
}
BENCHMARK(BM_decode_25_effects)->Unit(benchmark::kMillisecond);

static void BM_open_and_start_menu_stream(benchmark::State &state)
{
    if (!sound_ready()) {
        state.SkipWithError("no sound device");
        return;
    }
    bool real = false;
    std::string path = menu_music_path(&real);
    for (auto _ : state) {
        audio_sound *music = nullptr;
        sound_open_stream(&music, path.c_str());
        sound_play(music, SOUND_SLOT_MENU);
        state.PauseTiming();
        sound_release(&music);
        state.ResumeTiming();
    }
    state.SetLabel(real ? "menu music MP3" : "stand-in WAV: musica/ not built");
}
BENCHMARK(BM_open_and_start_menu_stream)->Unit(benchmark::kMicrosecond);

static void BM_sound_update_stream_refill(benchmark::State &state)
{
    if (!sound_ready()) {
        state.SkipWithError("no sound device");
        return;
    }
    bool real = false;
    std::string path = menu_music_path(&real);
    /* On the loopback device nothing plays but what is rendered, and only
       update feeds the stream: rendering one buffer's frames between two
       updates gives each timed update one buffer to refill. (Last of the
       file: starting the layer again changes how the allocator behaves for
       the benchmarks after it.) */
    sound_shutdown();
    sound_use_loopback(44100);
    sound_init();
    audio_sound *music = nullptr;
    sound_open_stream(&music, path.c_str());
    sound_play(music, SOUND_SLOT_MENU);
    std::vector<float> out(4096 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        sound_render(out.data(), 4096);
        state.ResumeTiming();
        sound_update();
    }
    sound_release(&music);
    sound_shutdown();
    sound_use_loopback(0);
    sound_init();
    state.SetLabel(real ? "menu music MP3" : "stand-in WAV: musica/ not built");
}
BENCHMARK(BM_sound_update_stream_refill)->Iterations(200)->Unit(benchmark::kMicrosecond);
