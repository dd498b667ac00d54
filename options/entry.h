/* entry.h -- typing names and passwords with the Spanish letters on any
   keyboard, and the numbers of the statistics panel. */
#ifndef OPTIONS_ENTRY_H
#define OPTIONS_ENTRY_H

struct user_record;

/* An entry holds at most this many characters (in an 80-byte buffer). */
#define ENTRY_MAX_CHARS 31
#define ENTRY_SIZE 80

/* Latin-1 codes of the letters the translation makes. */
#define CHAR_N_TILDE 241       /* ñ */
#define CHAR_N_TILDE_UPPER 209 /* Ñ */

/* Called for every key the options screen reads: ";" and ":" give ñ and Ñ,
   "-" gives an apostrophe, "[" and the apostrophe are a dead accent that
   turns the next vowel (or "!") into its accented partner. c is the key's
   character (0..255); *accent_pending is kept by the caller between keys.
   Gives the character to use. */
int translate_key(int c, int *accent_pending);

/* Called by the prompts for each key after translate_key: Backspace
   (backspace != 0) removes the last character; otherwise a printable
   character c is appended while the text holds fewer than 31 and no accent
   is pending. */
void entry_type(char *text, int c, int backspace, int accent_pending);

/* What the statistics panel shows of one user. */
struct user_statistics {
    int hours, minutes, seconds;
    int best_per_minute;
    int average_per_minute; /* keys_typed * 60 / seconds_played, 0 at 0 s */
    int race_level, kitchen_level;
    int name_r, name_g, name_b; /* colour of the name by the highest level */
};

/* The numbers of the panel for user u; used by draw_statistics. */
user_statistics statistics_of(const user_record *u);

#endif
