/* resources.h -- taking single named objects out of the data files: fonts,
   sounds and texts, with the one failure rule (a missing object is fatal).
   Every screen and mode loads through here. */
#ifndef SCREENS_RESOURCES_H
#define SCREENS_RESOURCES_H

#include "text/text.h"

struct PACKFILE;

/* The "TEXT" data-file object type: 'T','E','X','T'. */
#define DAT_TEXT 0x54455854

/* The audio library's sound handle (see sound/audio.h). */
typedef struct audio_sound audio_sound;

/* Every loader takes the object's name and the data file's path, and ends
   the program through fatal_error when the object cannot be had. */

/* A font sized to size pixels; destroy it with font_destroy. */
text_font *load_font_object(const char *name, const char *file, int size);
/* A sound decoded into memory (loop: 0 = once); release with sound_release. */
audio_sound *load_sound_object(const char *name, const char *file, int loop);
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

/* Formats "Error al cargar %s desde %s" and calls fatal_error. */
[[noreturn]] void fatal_load_error(const char *name, const char *file);

#endif
