/* hiscores.h -- the two high-score tables (races and kitchen), five entries
   each, best first, kept in scrambled files beside the user database. */
#ifndef RECORDS_HISCORES_H
#define RECORDS_HISCORES_H

#include <cstdint>

/* One high score. */
struct score_entry {
    char name[81];
    int32_t score;
    int32_t level;
};

#define SCORE_ENTRIES 5
/* The high-score texts are built and read in buffers of this many bytes:
   at most 4095 characters of a file are looked at. */
#define SCORE_BUFFER_SIZE 4096
#define SCORE_KIND "Teclitas Archivo de High-Scores"

/* A mode's table: entry 0 is the best. */
struct score_table {
    score_entry entries[SCORE_ENTRIES];
};

/* Mode 0 = races ("hs_carreras.dat"), anything else = kitchen
   ("hs_cocina.dat"). */
const char *score_file_name(int mode);

/* ---- Text side (no files): hiscore_text.cpp ---- */

/* The table written when a mode's file is missing. Races (mode 0): five
   of the championship's runners, 8000 down to 1200, all at difficulty 1.
   Kitchen: "Zorvaquen" five times, scores 5000 down to 1000, levels 1 to 5. */
score_table default_score_table(int mode);

/* Formats the table into out (SCORE_BUFFER_SIZE bytes); gives the text's
   length, or -1, with a message, when an entry's name cannot be stored. */
int format_score_table(const score_table *table, char *out);

/* The one reader of a high-score text (at most 4095 of its length bytes
   looked at): the integrity check and the table at once. 0 good, else
   500..505. *table gets what was read: the entries up to a missing field,
   the following ones cleared (all cleared when the header fails). */
int parse_score_text(const char *text, int length, score_table *table);

/* 1 when the entry's name can be written and read back (not empty,
   terminated within its field, no ";" and no line end). */
int score_entry_storable(const score_entry *entry);

/* Places entry at position (0..4): the entries from there down move one
   place down and the last is dropped. The caller finds the position; the
   table does not compare scores. Gives table; an entry that cannot be
   stored or a position out of range changes nothing. */
score_table *insert_score(int position, score_table *table, const score_entry *entry);

/* Where a new score belongs in the table: the first place whose score is
   lower (an equal score already there stays above the new one), or
   SCORE_ENTRIES when it does not enter the table. */
int score_place(const score_table *table, int32_t score);

/* ---- File side: hiscores.cpp ---- */

/* The mode's table from its file; a missing file is first replaced by the
   default table (when the folder cannot be written, the default table is
   given without a file). A file that cannot be read, or fails the
   integrity check, ends the program (and is left as it is). Called by
   whoever shows high scores. */
score_table load_score_table(int mode);

/* Writes the table to the mode's file, which must exist and pass the
   check (else the program ends, nothing written). 0 saved; -1 refused (a
   name that cannot be stored; nothing written); -2 the write failed (the
   old file is kept). */
int save_score_table(const score_table *table, int mode);

/* Called when a championship (mode 0) or a kitchen game (mode 1) ends:
   under the folder's lock, reads the mode's file again, puts the player's
   total in it when it enters it, and writes it at once. Gives the place
   taken (0 = best); -1 when the score does not enter the table or the
   name cannot be stored; -2 when it could not be written: it is kept and
   tried again by every later save (records_flush_scores). */
int records_record_score(int mode, const char *name, int32_t score, int32_t level);

/* Called by records_save_now: writes the high scores that are waiting.
   0 when none waits any more, -1 otherwise. */
int records_flush_scores(void);

/* 1 while a high score waits to be written. */
int records_scores_pending(void);

/* The integrity check on the mode's file: 0 good, 506 when it cannot be
   read, else parse_score_text's code. */
int check_score_file(int mode);

/* Writes the default table to the mode's file (replacing it). Always 0;
   failures are printed. */
int create_default_score_file(int mode);

#endif
