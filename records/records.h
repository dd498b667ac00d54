/* records.h -- what the user database and the high-score files share: the
   records folder, the file routines, the scrambling and the error messages. */
#ifndef RECORDS_RECORDS_H
#define RECORDS_RECORDS_H

#include <cstddef>

/* Texts of both kinds are read into, and built in, buffers of this many
   bytes (one more is kept for the terminator). */
#define RECORDS_BUFFER_SIZE 10240

/* Fills out with the records folder (no trailing slash) and creates it when
   missing: TECLITAS_DATA_DIR, else $XDG_DATA_HOME/teclitas, else
   ~/.local/share/teclitas. Called before every records file operation;
   0 on success, -1 when the folder cannot be had (message printed). */
int records_dir(char *out, size_t size);

/* Called by start-up before the intro: creates the records folder when
   missing (its name goes to folder) and writes, flushes and removes a
   probe file as big as a full database, so that a folder that is
   read-only, full, out of inodes or a plain file is found before the
   player has anything to lose. 0 when saving works, else the errno of the
   step that failed. Nothing that exists is changed. */
int records_folder_writable(char *folder, size_t size);

/* Fills out with the full path of the records file called name, creating
   the folder when missing. 0 on success, -1 otherwise. */
int records_path(const char *name, char *out, size_t size);

/* 1 only when path certainly does not exist (as opposed to existing but
   unreadable). The loaders call it before writing a default file, so
   that a file they cannot read is never replaced. */
int records_file_missing(const char *path);

/* Reads up to RECORDS_BUFFER_SIZE bytes of path into a new buffer of
   RECORDS_BUFFER_SIZE + 1 bytes (free it with free); *length gets the
   number of bytes read. NULL, silently, when the file cannot be opened;
   NULL with "No se pudo cerrar el archivo: %s" when it cannot be closed.
   Called by every reader and integrity check. */
char *read_records_file(const char *path, int *length);

/* Replaces path by the length bytes of data, atomically: a temporary file
   in the same folder is written, flushed to disk and renamed over path,
   then the folder is flushed. After a failure at any step (or a crash) path
   holds its old bytes. 0 written; -1 the file cannot be opened ("No se pudo
   abrir el archivo: %s"); -2 a later step failed ("No se pudo cerrar el
   archivo: %s"). Called by every records save. */
int write_records_file(const char *path, const char *data, int length);

/* Creates the folder path and its missing parents (0700). 0 on success. */
int records_make_folder(const char *path);

/* Reads the whole of path (any path the player names) into a new buffer
   with a NUL after it (free it); *length gets its size. Null when it
   cannot be read, or is larger than max (*length is then (size_t)-1). */
char *records_read_whole_file(const char *path, size_t max, size_t *length);

/* The advisory lock that lets several games share one records folder: a
   read, change and write of a records file happens while it is held, so
   that no game writes over what another has just saved. The lock file
   stays in the folder (removing it would let a third game in). */
#define RECORDS_LOCK_FILE ".bloqueo"

/* Takes the lock, waiting for another game that holds it at most the
   lock timeout. Nested calls only count (each needs its records_unlock).
   0 held; -1 another game kept it past the timeout; -2 the folder's lock
   file cannot be opened or locked (a read-only or full folder, a file
   system without locks). A message names the folder. */
int records_lock(void);
/* Releases one records_lock that succeeded. */
void records_unlock(void);
/* How long records_lock waits for another game (milliseconds); tests
   shorten it. 0 restores the default of 5 s. */
void records_set_lock_timeout_ms(int ms);

/* The regular files of a folder in the records folder (hidden ones left
   out), sorted by name: at most max names of fewer than RECORDS_NAME_SIZE
   bytes. 0 when the folder is missing. Called by the tutorial for a
   teacher's lessons. */
#define RECORDS_NAME_SIZE 256
int records_folder_files(const char *folder, char (*names)[RECORDS_NAME_SIZE], int max);

/* Adds line (length bytes, no line end) and a line end at the end of path
   under an advisory lock, so that two games appending to one file never
   mix their lines. A new or empty file gets header and a line end first;
   a file whose last line was cut short by a crash gets its line end
   before the new line, so that only that broken line is lost. Once the
   file holds more than max_lines + slack lines after its header, it is
   replaced atomically by its header and its last max_lines lines.
   0 added; -1 not (message printed). Called by the history. */
int records_append_line(const char *path, const char *header, const char *line, size_t length, int max_lines,
                        int slack);

/* Removes path; a file already missing is no failure. 0, else -1. */
int records_remove_file(const char *path);

/* Reads at most the last max bytes of path into a new buffer with a NUL
   after it (free it); *length gets their number. Null when it cannot be
   read. */
char *records_read_file_tail(const char *path, size_t max, size_t *length);

/* Steps of write_records_file, for the tests' fault injection. */
enum records_write_step {
    RECORDS_STEP_NONE = 0,
    RECORDS_STEP_OPEN,      /* creating the temporary file */
    RECORDS_STEP_WRITE,     /* writing the bytes */
    RECORDS_STEP_SYNC,      /* flushing the file to disk */
    RECORDS_STEP_CLOSE,     /* closing it */
    RECORDS_STEP_RENAME,    /* putting it in place */
    RECORDS_STEP_SYNC_DIR   /* flushing the folder */
};
/* Tests only: makes the given step of the next writes fail as if the
   system had refused it (RECORDS_STEP_NONE to stop). */
void records_fail_write_step(int step);

/* XORs length bytes of in with the repeating key into out and stores a NUL
   after them (out holds length + 1 bytes; in == out is allowed). The same
   call unscrambles. Always 0. Called around every records read and write. */
int scramble_records_text(const char *in, char *out, const char *key, int length);

/* The message for an error code of either kind of records file (each
   ends in "\n"). Called before every fatal integrity error. */
const char *records_error_text(int code);

/* The version field as a number, read the same way for both kinds of
   file: decimal, "C" notation whatever the locale. */
float records_read_version(const char *field);
/* An integer field: decimal with an optional sign, no digits reads as 0,
   values beyond 32 bits are clamped. */
int records_read_int(const char *field);
/* The version tests shared by both integrity checks: 0 when the version
   field equals 2.0, else 2 (below 1.0), 3 (integer part below 2) or
   4 (above 2.0); the caller adds its own base code. */
int records_version_error(const char *field);

/* 1 when text (at most size bytes) can be stored in a ";"-separated field
   and read back: not empty, terminated within size, no ";" and no line
   end (with allow_semicolon, ";" is let through: a rest-of-line field). */
int records_field_storable(const char *text, size_t size, int allow_semicolon);

#endif
