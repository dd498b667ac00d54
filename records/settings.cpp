/* settings.cpp -- the volumes file: a header line and the two levels
   (0..255), plain text, written atomically like every records file. */
#include "records/settings.h"

#include "records/records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static int level_of(float volume)
{
    // Written as a negated test so that NaN also gives 0, because every comparison with NaN is
    // false.
    if (!(volume > 0.0f)) {
        return 0;
    }
    if (volume >= 1.0f) {
        return 255;
    }
    return (int)(volume * 255.0f + 0.5f);
}

int records_load_volumes(float *music, float *effects)
{
    char path[4096];
    int length = 0;
    if (records_path(SETTINGS_FILE, path, sizeof path) != 0) {
        return -1;
    }
    char *text = read_records_file(path, &length);
    if (text == nullptr) {
        return -1;
    }
    // The buffer holds one byte more than the most that can be read, so this terminator stays
    // inside it.
    text[length] = '\0';
    int m = -1, e = -1;
    char tail = 0;
    // The header must match exactly, and %c takes the byte after the second number; a missing
    // final line end or extra text makes the read fail.
    int fields = sscanf(text, SETTINGS_KIND ";1.0\n%d;%d%c", &m, &e, &tail);
    free(text);
    if (fields != 3 || tail != '\n' || m < 0 || m > 255 || e < 0 || e > 255) {
        printf("No se pudieron leer los volumenes de %s\n", path);
        fflush(stdout);
        return -1;
    }
    *music = m / 255.0f;
    *effects = e / 255.0f;
    return 0;
}

int records_save_volumes(float music, float effects)
{
    char path[4096];
    char text[128];
    if (records_path(SETTINGS_FILE, path, sizeof path) != 0) {
        return -1;
    }
    int length = snprintf(text, sizeof text, SETTINGS_KIND ";1.0\n%d;%d\n", level_of(music), level_of(effects));
    // Both of write_records_file's failures, -1 and -2, are returned as -2.
    return write_records_file(path, text, length) == 0 ? 0 : -2;
}
