/* hiscores.cpp -- the high-score files: loading (with a default table when
   a file is missing) and saving over a valid file. */
#include "records/hiscores.h"

#include "build_config.h"
#include "records/records.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#define MSG_SCORES_LOAD "Error al cargar los puntajes.\n\nError while loading scores.\n"
#define MSG_SCORES_INTEGRITY "Error con la integridad de los puntajes.\n\nError with the Hi-scores integrity.\n"

[[noreturn]] static void integrity_failure(int code)
{
    printf("Mensaje de error: %s", records_error_text(code));
    fflush(stdout);
    fatal_error(MSG_SCORES_INTEGRITY);
}

/* The file read once, unscrambled and parsed into *table: 0, 506 when it
   cannot be read, else the parser's code. */
static int read_score_file(const char *path, score_table *table)
{
    int length = 0;
    memset(table, 0, sizeof *table);
    char *text = read_records_file(path, &length);
    if (text == nullptr) {
        return 506;
    }
    scramble_records_text(text, text, TECLITAS_RECORDS_KEY, length);
    int code = parse_score_text(text, length, table);
    free(text);
    return code;
}

/* Formats, scrambles and writes; 0, -1 refused, -2 write failed. */
static int write_score_file(const char *path, const score_table *table)
{
    char text[SCORE_BUFFER_SIZE];
    int length = format_score_table(table, text);
    if (length < 0) {
        return -1;
    }
    scramble_records_text(text, text, TECLITAS_RECORDS_KEY, length);
    return write_records_file(path, text, length) == 0 ? 0 : -2;
}

int check_score_file(int mode)
{
    char path[4096];
    score_table table;
    if (records_path(score_file_name(mode), path, sizeof path) != 0) {
        return 506;
    }
    return read_score_file(path, &table);
}

int create_default_score_file(int mode)
{
    char path[4096];
    score_table table = default_score_table(mode);
    if (records_path(score_file_name(mode), path, sizeof path) == 0 && records_lock() == 0) {
        write_score_file(path, &table);
        records_unlock();
    }
    return 0;
}

score_table load_score_table(int mode)
{
    char path[4096];
    score_table table;
    if (records_path(score_file_name(mode), path, sizeof path) != 0) {
        fatal_error(MSG_SCORES_LOAD);
    }
    /* Only a file that is not there is replaced: one we merely cannot
       read may still hold the scores. */
    if (records_file_missing(path) && records_lock() == 0) {
        /* Looked at again under the lock: another game may have made it. */
        if (records_file_missing(path)) {
            create_default_score_file(mode);
        }
        records_unlock();
    }
    if (records_file_missing(path)) {
        /* Still not there: the folder cannot be written now (read-only,
           full). The default table is what the file would hold; the
           first score saved later makes it. */
        printf("No se pudo crear %s, se muestran los puntajes de inicio\n", path);
        fflush(stdout);
        return default_score_table(mode);
    }
    int code = read_score_file(path, &table);
    if (code == 506) {
        fatal_error(MSG_SCORES_LOAD);
    }
    if (code != 0) {
        integrity_failure(code);
    }
    return table;
}

int save_score_table(const score_table *table, int mode)
{
    char path[4096];
    char text[SCORE_BUFFER_SIZE];
    if (format_score_table(table, text) < 0) {
        fflush(stdout);
        return -1;
    }
    if (records_lock() != 0) {
        return -2;
    }
    /* Only over a file that is there and good: the old one is read once. */
    score_table old;
    int code = records_path(score_file_name(mode), path, sizeof path) != 0 ? 506 : read_score_file(path, &old);
    if (code != 0) {
        integrity_failure(code);
    }
    int r = write_score_file(path, table);
    records_unlock();
    return r;
}

/* Scores that could not be written yet, in the order they were made. */
#define PENDING_SCORES 32
struct pending_score {
    int mode;
    score_entry entry;
};
static pending_score pending[PENDING_SCORES];
static int pending_count = 0;

int records_scores_pending(void)
{
    return pending_count > 0;
}

/* Under the lock: reads the mode's file as it is now (the default table
   when it is missing), places every waiting score of the mode and writes
   it. The place of the last one placed goes to *place (-1: none entered).
   0 written or nothing to write, -1 not written. */
static int flush_mode(int mode, int *place)
{
    char path[4096];
    *place = -1;
    int waiting = 0;
    for (int i = 0; i < pending_count; i++) {
        waiting += pending[i].mode == mode;
    }
    if (waiting == 0) {
        return 0;
    }
    if (records_path(score_file_name(mode), path, sizeof path) != 0) {
        return -1;
    }
    score_table table = default_score_table(mode);
    if (!records_file_missing(path)) {
        int code = read_score_file(path, &table);
        if (code != 0) {
            integrity_failure(code);
        }
    }
    int entered = 0;
    for (int i = 0; i < pending_count; i++) {
        if (pending[i].mode == mode) {
            int at = score_place(&table, pending[i].entry.score);
            if (at < SCORE_ENTRIES) {
                insert_score(at, &table, &pending[i].entry);
                entered = 1;
            }
            *place = at < SCORE_ENTRIES ? at : -1;
        }
    }
    if (entered && write_score_file(path, &table) != 0) {
        return -1;
    }
    int kept = 0;
    for (int i = 0; i < pending_count; i++) {
        if (pending[i].mode != mode) {
            pending[kept++] = pending[i];
        }
    }
    pending_count = kept;
    return 0;
}

int records_flush_scores(void)
{
    if (pending_count == 0) {
        return 0;
    }
    if (records_lock() != 0) {
        return -1;
    }
    int place;
    int r = flush_mode(0, &place) | flush_mode(1, &place);
    records_unlock();
    return r != 0 ? -1 : 0;
}

int records_record_score(int mode, const char *name, int32_t score, int32_t level)
{
    mode = mode == 0 ? 0 : 1;
    score_entry entry;
    memset(&entry, 0, sizeof entry);
    snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.score = score;
    entry.level = level;
    if (!score_entry_storable(&entry)) {
        return -1;
    }
    if (pending_count == PENDING_SCORES) {
        /* Long unsaved: the oldest waiting score gives way. */
        memmove(&pending[0], &pending[1], (PENDING_SCORES - 1) * sizeof pending[0]);
        pending_count--;
    }
    pending[pending_count].mode = mode;
    pending[pending_count].entry = entry;
    pending_count++;
    if (records_lock() != 0) {
        return -2;
    }
    int place;
    int r = flush_mode(mode, &place);
    records_unlock();
    return r != 0 ? -2 : place;
}
