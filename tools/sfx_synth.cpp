/* sfx_synth.cpp -- build tool: renders one effect recipe (an assets/mp15 .sfx file)
   into a mono 44.1 kHz 16-bit WAV, set to its level. */
#include "tools/sfx_synth.h"

#include <cmath>
#include <cstdio>
#include <string>

// Appends the file's bytes to out in 4 KB chunks. It returns -1 only when fopen fails; otherwise
// it returns 0 with whatever fread delivered.
static int read_file(const char *path, std::string *out)
{
    FILE *f = fopen(path, "rb");
    if (!f) {
        return -1;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        out->append(buf, n);
    }
    fclose(f);
    return 0;
}

int main(int argc, char **argv)
{
    // Wrong usage exits with status 2; every failure after this point exits with 1.
    if (argc != 3) {
        fprintf(stderr, "usage: sfx_synth RECIPE OUT.wav\n");
        return 2;
    }
    std::string text;
    if (read_file(argv[1], &text) != 0) {
        fprintf(stderr, "sfx_synth: cannot read %s\n", argv[1]);
        return 1;
    }
    sfx_recipe recipe;
    char err[256];
    if (sfx_parse_recipe(text.c_str(), &recipe, err, sizeof err) != 0) {
        fprintf(stderr, "%s: %s\n", argv[1], err);
        return 1;
    }
    std::vector<float> samples = sfx_render(recipe);
    // sfx_normalise returns the gain it applied; a gain of zero or less is reported as a silent
    // render and no file is written.
    if (sfx_normalise(samples, recipe.peak_db, recipe.loudness_max) <= 0) {
        fprintf(stderr, "%s: the recipe renders silence\n", argv[1]);
        return 1;
    }
    if (sfx_write_wav(argv[2], samples) != 0) {
        fprintf(stderr, "sfx_synth: cannot write %s\n", argv[2]);
        // Deletes whatever part of the output file was already created, so a failed write leaves
        // no file under that name.
        remove(argv[2]);
        return 1;
    }
    return 0;
}
