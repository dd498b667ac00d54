/* resources.h -- taking single named objects out of the data files: fonts,
   sounds and texts, with the one failure rule (a missing object is fatal).
   Every screen and mode loads through here. */
#ifndef SCREENS_RESOURCES_H
#define SCREENS_RESOURCES_H

#include "text/text.h"

struct PACKFILE;
struct DATAFILE;

/* The "TEXT" data-file object type: 'T','E','X','T'. */
#define DAT_TEXT 0x54455854

/* The sound layer's sound handle (see sound/sound.h). */
typedef struct audio_sound audio_sound;

/* Every loader takes the object's name and the data file's path, and ends
   the program through fatal_error when the object cannot be had. */

/* A font sized to size pixels; destroy it with font_destroy. */
text_font *load_font_object(const char *name, const char *file, int size);
/* An effect decoded into memory; release it with sound_release. */
audio_sound *load_sound_object(const char *name, const char *file);
/* A NUL-terminated copy of the object's text as the TEXT type keeps it (up
   to its first NUL, at most 8191 bytes); *length gets that length + 1.
   The caller frees it. */
char *load_text_object(const char *name, const char *file, int *length);

/* Copies the line at *cursor into a shared 80-byte buffer, leaving out
   tabs, CR and LF, and moves the cursor past the line's LF. Lines longer
   than 79 characters are cut (the rest of the line is skipped). */
char *read_text_line(const char **cursor);

/* The "TEXT" object type's loader and destroyer. */
void *load_text_data(PACKFILE *f, long size);
void destroy_text_data(void *text);
/* Registers the "TEXT" data-file object type; called once by start-up,
   before any data file is read. */
void register_text_type(void);

/* The sums file the build writes in each data folder: name, size and
   BLAKE2b-256 of every data file in it. */
#define DATA_SUMS_FILE "sumas.txt"

/* Allegro's load_datafile and load_datafile_object, but only after the file
   has matched its line in the sums file of its folder (checked once per
   run). NULL when the file is missing, damaged or lacks the object; the
   file's name and the cause are then on standard error, and the caller
   ends through fatal_error with its own message. Every data-file load of
   the game goes through these two. */
DATAFILE *load_checked_datafile(const char *file);
DATAFILE *load_checked_object(const char *file, const char *name);

/* The check alone: 1 when file matches its sums line (or already did in
   this run), else 0 with the reason on standard error. */
int data_file_verified(const char *file);
/* Tests only: forgets which files passed, so the next load checks again. */
void data_forget_checked(void);

/* Formats "Error al cargar %s desde %s" and calls fatal_error. */
[[noreturn]] void fatal_load_error(const char *name, const char *file);

#endif
