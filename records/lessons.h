/* lessons.h -- what each user has done in the tutorials: the stars of
   every lesson passed and the keyboard chosen, in a small file of our own
   in the records folder (the user database keeps its format). */
#ifndef RECORDS_LESSONS_H
#define RECORDS_LESSONS_H

#include <cstddef>

#define LESSONS_FILE "lecciones.dat"
#define LESSONS_KIND "Teclitas Lecciones;1.0"
/* The file is never read past this size; a bigger one is started over. */
#define LESSONS_FILE_MAX (256 * 1024)
/* The entry that keeps the keyboard a user chose (not a lesson id). */
#define LESSONS_KEYBOARD "@teclado"

/* A teacher's own lessons: plain text files in this folder of the records
   folder, each at most TEACHER_FILE_MAX bytes. */
#define TEACHER_FOLDER "lecciones"
#define TEACHER_FILE_MAX 8192

/* ---- Text side (no files) ---- */

/* The one reader of a lessons text: 0 when it is a lessons file we can
   read (the header line, then lines "user;entry;value" with a value of
   0..9), else the number of its first damaged line (1: the header, or no
   text). The operations below take any text and check it themselves. */
int lessons_text_check(const char *text);
/* The value of user's entry in a valid text, -1 when it has none. */
int lessons_text_get(const char *text, const char *user, const char *entry);
/* A new text (free it) with user's entry set to value, the other lines
   kept in their order; text may be null or invalid (it is started over).
   Null when user or entry cannot be stored (";" or a line end in them, or
   empty). */
char *lessons_text_set(const char *text, const char *user, const char *entry, int value);

/* A new text (free it) without any of user's lines; null when text is
   not valid (there is nothing to keep). */
char *lessons_text_remove_user(const char *text, const char *user);

/* ---- File side ---- */

/* Called by the tutorial's list: the value kept for user's entry (the
   stars of a lesson, the keyboard), -1 when none. A damaged file reads as
   empty (a message is printed) and is started over at the next save. */
int records_lesson_value(const char *user, const char *entry);
/* Called by the tutorial when a lesson ends (the stars, kept only when
   better than before) and when the keyboard is switched (kept as given):
   writes the file atomically. 0 saved, -1 refused or not written (old
   file kept; a message is printed). */
int records_keep_lesson(const char *user, const char *lesson, int stars);
int records_keep_keyboard(const char *user, int layout);

/* Called when a user is removed: their lessons and keyboard go too, so
   that a new user of the same name starts afresh. 0, or -1 when the file
   could not be written (old file kept). */
int records_lessons_remove_user(const char *user);

/* Called by the tutorial's list: the teacher's lesson file called name
   (one of records_folder_files(TEACHER_FOLDER)) in a new buffer with a NUL
   after it (free it); *length gets its size. Null when it cannot be read,
   and *length is (size_t)-1 when it is over TEACHER_FILE_MAX bytes. */
char *records_read_teacher_file(const char *name, size_t *length);

#endif
