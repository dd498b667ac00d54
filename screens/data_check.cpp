/* data_check.cpp -- every data file is checked against the line the build
   wrote for it in the sums file of its folder (name, size, BLAKE2b-256)
   before Allegro reads it: Allegro's loader trusts what it reads, so a cut
   or damaged file would crash it or hand over half a picture. A file that
   passed is not read again in the same run. */
#include "screens/resources.h"

#include <allegro.h>
#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

/* Hex digits of a BLAKE2b-256 digest. */
#define DIGEST_BYTES 32
#define DIGEST_HEX (DIGEST_BYTES * 2)

/* Files that passed this run. More than the game's nineteen, for the tests. */
#define MAX_CHECKED 64
static char checked[MAX_CHECKED][256];
static int checked_count = 0;

static int already_checked(const char *file)
{
    for (int i = 0; i < checked_count; i++) {
        if (strcmp(checked[i], file) == 0) {
            return 1;
        }
    }
    return 0;
}

static void remember_checked(const char *file)
{
    if (checked_count < MAX_CHECKED && strlen(file) < sizeof checked[0]) {
        snprintf(checked[checked_count++], sizeof checked[0], "%s", file);
    }
}

void data_forget_checked(void)
{
    checked_count = 0;
}

/* Says on standard error which file is refused and why, in both languages:
   the message box only has room for the screen's own message. */
static int refuse(const char *file, const char *spanish, const char *english)
{
    fprintf(stderr, "%s: %s\n%s: %s\n", file, spanish, file, english);
    fflush(stderr);
    return 0;
}

/* The sums file of file's folder: "datos/mp04.dat" -> "datos/sumas.txt". */
static int sums_path_for(const char *file, char *out, size_t size)
{
    const char *slash = strrchr(file, '/');
    int n = slash ? snprintf(out, size, "%.*s/%s", (int)(slash - file), file, DATA_SUMS_FILE)
                  : snprintf(out, size, "%s", DATA_SUMS_FILE);
    return n > 0 && (size_t)n < size;
}

/* Finds name's line in the sums file: its size and digest. 1 found,
   0 not listed, -1 the sums file cannot be read (errno kept). */
static int find_sum(const char *sums, const char *name, long long *size, char *hex)
{
    FILE *f = fopen(sums, "r");
    if (!f) {
        return -1;
    }
    char line[512];
    int found = 0;
    while (!found && fgets(line, sizeof line, f)) {
        char listed[256];
        char digits[DIGEST_HEX + 2];
        long long bytes = -1;
        if (line[0] == '#' || sscanf(line, "%255s %lld %65s", listed, &bytes, digits) != 3) {
            continue;
        }
        if (strcmp(listed, name) == 0 && strlen(digits) == DIGEST_HEX && bytes >= 0) {
            *size = bytes;
            memcpy(hex, digits, DIGEST_HEX + 1);
            found = 1;
        }
    }
    fclose(f);
    return found;
}

/* Reads the whole file through BLAKE2b; its byte count goes to *size.
   0 on success, -1 on a read error (errno kept). */
static int digest_file(const char *file, unsigned char *digest, long long *size)
{
    FILE *f = fopen(file, "rb");
    if (!f) {
        return -1;
    }
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, DIGEST_BYTES);
    static unsigned char block[1 << 16];
    long long total = 0;
    size_t n;
    while ((n = fread(block, 1, sizeof block, f)) > 0) {
        crypto_generichash_update(&state, block, n);
        total += (long long)n;
    }
    int failed = ferror(f);
    int saved = errno;
    fclose(f);
    if (failed) {
        errno = saved;
        return -1;
    }
    crypto_generichash_final(&state, digest, DIGEST_BYTES);
    *size = total;
    return 0;
}

int data_file_verified(const char *file)
{
    if (already_checked(file)) {
        return 1;
    }
    if (sodium_init() < 0) {
        return refuse(file, "no se puede comprobar (libsodium)", "cannot be checked (libsodium)");
    }
    char sums[512];
    if (!sums_path_for(file, sums, sizeof sums)) {
        return refuse(file, "la ruta es demasiado larga", "the path is too long");
    }
    const char *slash = strrchr(file, '/');
    const char *name = slash ? slash + 1 : file;
    long long want_size = 0;
    char want_hex[DIGEST_HEX + 1];
    int listed = find_sum(sums, name, &want_size, want_hex);
    if (listed < 0) {
        char es[600], en[600];
        snprintf(es, sizeof es, "no se puede comprobar, falta %s (%s)", sums, strerror(errno));
        snprintf(en, sizeof en, "cannot be checked, %s is missing (%s)", sums, strerror(errno));
        return refuse(file, es, en);
    }
    if (listed == 0) {
        char es[600], en[600];
        snprintf(es, sizeof es, "no figura en %s", sums);
        snprintf(en, sizeof en, "is not listed in %s", sums);
        return refuse(file, es, en);
    }

    unsigned char digest[DIGEST_BYTES];
    long long size = 0;
    if (digest_file(file, digest, &size) != 0) {
        char es[300], en[300];
        snprintf(es, sizeof es, "no se puede leer (%s)", strerror(errno));
        snprintf(en, sizeof en, "cannot be read (%s)", strerror(errno));
        return refuse(file, es, en);
    }
    if (size != want_size) {
        char es[300], en[300];
        snprintf(es, sizeof es, "está incompleto o dañado: tiene %lld bytes, debería tener %lld", size, want_size);
        snprintf(en, sizeof en, "is incomplete or damaged: it has %lld bytes, %lld expected", size, want_size);
        return refuse(file, es, en);
    }
    char hex[DIGEST_HEX + 1];
    sodium_bin2hex(hex, sizeof hex, digest, DIGEST_BYTES);
    if (sodium_memcmp(hex, want_hex, DIGEST_HEX) != 0) {
        return refuse(file, "está dañado (su suma de control no coincide)", "is damaged (its checksum does not match)");
    }
    remember_checked(file);
    return 1;
}

DATAFILE *load_checked_datafile(const char *file)
{
    return data_file_verified(file) ? load_datafile(file) : nullptr;
}

DATAFILE *load_checked_object(const char *file, const char *name)
{
    return data_file_verified(file) ? load_datafile_object(file, name) : nullptr;
}
