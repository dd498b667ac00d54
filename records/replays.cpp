/* replays.cpp -- keeping each user's last and best replay of each mode in
   the records folder, written atomically like every record. */
#include "records/replays.h"

#include "records/records.h"
#include "shell/replay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int records_replay_path(const char *user, int mode, int best, char *out, size_t size)
{
    char name[3 * 64 + 64];
    size_t n = 0;
    for (const unsigned char *p = (const unsigned char *)user; *p && n + 4 < 3 * 64; p++) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) {
            name[n++] = (char)*p;
        } else {
            n += (size_t)snprintf(name + n, sizeof name - n, "_%02X", *p);
        }
    }
    name[n] = '\0';
    char file[sizeof name + 64];
    snprintf(file, sizeof file, "%s/%s-%s-%s.txt", REPLAYS_FOLDER, name, mode == REPLAY_KITCHEN ? "cocina" : "carrera",
             best ? "mejor" : "ultima");
    if (records_path(file, out, size) != 0) {
        return -1;
    }
    /* The replays' own folder, made when missing. */
    char folder[4096];
    if (records_path(REPLAYS_FOLDER, folder, sizeof folder) != 0) {
        return -1;
    }
    return records_make_folder(folder);
}

/* The score of the best replay kept, or -1 when there is none to beat. */
static int best_score(const char *path)
{
    size_t length = 0;
    char *text = records_read_replay_file(path, &length);
    if (!text) {
        return -1;
    }
    replay old;
    replay_init(&old);
    int line = 0;
    int score = replay_parse(text, length, &old, &line) == REPLAY_OK && old.result.won ? old.result.score : -1;
    replay_free(&old);
    free(text);
    return score;
}

int records_keep_replay(const replay *rec)
{
    char last[4096], best[4096];
    if (records_replay_path(rec->user, rec->mode, 0, last, sizeof last) != 0 ||
        records_replay_path(rec->user, rec->mode, 1, best, sizeof best) != 0) {
        printf("No se pudo guardar la repeticion\n");
        fflush(stdout);
        return -1;
    }
    char *text = replay_format(rec);
    if (!text) {
        return -1;
    }
    int length = (int)strlen(text);
    /* The best is compared and replaced under the lock: two games of the
       same user must not each keep theirs over a better one. */
    if (records_lock() != 0) {
        free(text);
        return -1;
    }
    int r = write_records_file(last, text, length);
    if (r == 0 && rec->result.won && rec->result.score > best_score(best)) {
        r = write_records_file(best, text, length);
    }
    records_unlock();
    free(text);
    return r == 0 ? 0 : -1;
}

char *records_read_replay_file(const char *path, size_t *length)
{
    return records_read_whole_file(path, REPLAY_FILE_MAX, length);
}
