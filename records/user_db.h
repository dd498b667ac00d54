/* user_db.h -- the players: one user_record per user in user_table, the
   scrambled database file that is the table's home, and the passwords. */
#ifndef RECORDS_USER_DB_H
#define RECORDS_USER_DB_H

#include <cstdint>

/* Bytes of a user's name field, terminator included. */
#define USER_NAME_SIZE 81

/* One user, in the field order of the database lines. */
struct user_record {
    char name[USER_NAME_SIZE];
    char tag[81];                 /* "UNO" in every record we create; unread */
    int32_t race_score;
    int32_t race_contenders;
    int32_t race_progress;
    int32_t race_max_level;
    int32_t race_character;
    int32_t kitchen_score;
    int32_t kitchen_spare;
    int32_t kitchen_progress;
    int32_t kitchen_max_level;
    int32_t seconds_played;
    int32_t best_keys_per_minute;
    int32_t keys_typed;
    char password[256];           /* a salted hash (or, in old files, plain) */
};

#define USER_MAX_COUNT 20
/* Difficulty levels a user may have unlocked; read values are kept to these. */
#define USER_MIN_LEVEL 1
#define USER_MAX_LEVEL 5
#define USER_DB_FILE "base_datos.dat"
#define USER_DB_KIND "Teclitas Archivo de Usuarios"

/* The users, in list order (owned by the records; NULL before the first
   load), and how many there are (0..20). Who is playing is the game's session. */
extern user_record *user_table;
extern int user_count;

/* A running total (a score, seconds played, keys typed) grown by more,
   held at the field's largest value (and at 0 below) instead of wrapping. */
int32_t records_add_total(int32_t total, long long more);

/* ---- Text side (no files): user_db.cpp ---- */

/* Writes the built-in default database text (one user, "Teclitas") into
   out, which holds RECORDS_BUFFER_SIZE + 1 bytes. Used when there is no
   database file yet. */
void user_db_default_text(char *out);

/* Formats the header and the first min(count, 20) records into a new
   buffer of RECORDS_BUFFER_SIZE + 1 bytes (free it with free); *length
   gets the text's length. NULL, with a message, when a record cannot be
   stored (see user_record_storable) or the text would not fit. language
   (0 Spanish, else English) is written in the header. Called by every
   save. */
char *format_user_database(const user_record *table, int count, int language, int *length);

/* The one reader of a database text (length bytes, at most
   RECORDS_BUFFER_SIZE looked at): the integrity check and the table at
   once. 0 good: *table gets a new table (free it with free; never NULL,
   even with no users), *count the number of users and, when language is
   not NULL, *language 1 when the header's language is "Ingles", else 0.
   Otherwise 510..516 (517 out of memory) and *table is NULL. Maximum
   levels are read clamped to 1..5, scores, time and keys to 0 or more. */
int parse_user_database(const char *text, int length, user_record **table, int *count, int *language);

/* 1 when the record can be written and read back unchanged: name, tag and
   password not empty and terminated in their fields, no ";" and no line
   end in any of them. */
int user_record_storable(const user_record *record);

/* ---- File side: user_table.cpp ---- */

/* The integrity check on the database file: 0 good, 517 when it cannot be
   read, else parse_user_database's code. */
int check_user_database_file(void);

/* Results of the saves and of adding and removing users. */
#define RECORDS_SAVED 0
#define RECORDS_REFUSED (-1)     /* a record that cannot be stored, or a full table: nothing written */
#define RECORDS_NOT_WRITTEN (-2) /* the write failed: the old file is kept */
#define RECORDS_BUSY (-3)        /* another game kept the folder's lock past the timeout */
#define RECORDS_NAME_TAKEN (-4)  /* a user of that name is already there */

/* Called by the main menu on every entry: brings user_table up to date
   with the database file (also in *count; the table is returned). What
   this game changed and could not save yet stays in the table; users
   other games added or removed come and go; so indexes may change, and a
   user is found again by name (records_find_user). When there is no file
   yet, the built-in default database is written first (its password
   hashed); a file removed while the game runs is written again from the
   table. A file that fails the integrity check ends the program and is
   left as it is. */
user_record *load_user_table(int *count);

/* Called by start-up: the language stored in the database (1 English,
   0 Spanish), or 1 when there is no database file yet. A file that fails
   the check is fatal. */
int load_language_setting(void);

/* Called by the game at start-up and whenever the player changes the
   language: the language the next save writes into the database. */
void records_set_language(int language);

/* Called by the game whenever the table changes (after a mode returns,
   after the options screen changes the language) and on leaving: under
   the folder's lock, reads the file again and writes it with what this
   game changed since it last read it (each user's changed fields merged:
   time and keys added, bests and levels the higher, the rest this game's;
   users added or removed here); high scores waiting to be saved are
   saved too. When the file is missing the table is written whole. On
   failure the work stays in memory for the next save. RECORDS_SAVED,
   _REFUSED, _NOT_WRITTEN or _BUSY (the integrity check as above). */
int records_save_now(void);

/* 1 while something of this game could not be saved yet (the last save
   failed, or a high score waits). */
int records_save_pending(void);

/* Index in table of the user called name, or -1. */
int records_find_user(const user_record *table, int count, const char *name);

/* Applies to disk (the file's record now) what changed from base (the
   record as last read) to mine (this game's): see records_save_now. */
void records_merge_user(const user_record *base, const user_record *mine, user_record *disk);

/* Called by the options screen: adds record to the file and the table at
   once, or changes nothing. RECORDS_SAVED; _NAME_TAKEN (in the file or the
   table); _REFUSED (20 users, or a name or tag that cannot be stored);
   _NOT_WRITTEN or _BUSY. A missing file is written anew. */
int records_add_user(const user_record *record);

/* Called by the options screen: removes the user called name from the
   file and the table at once, or changes nothing. Results as above. */
int records_remove_user(const char *name);

/* The table alone, no file: gives a new table with the old records and a
   copy of record at the end (the old table is released) and increases
   *count. Refused (same table, same count, message) when the table is
   full or the name or tag cannot be stored (the password may still be
   plain, even empty: the next save hashes it). */
user_record *append_user(int *count, user_record *table, const user_record *record);

/* The table alone, no file: deletes user index, the later records move
   one place toward the front and *count decreases. Refused when index is
   out of range. */
user_record *remove_user(int *count, int index, user_record *table);

/* Called by start-up before the intro: when the records folder cannot be
   written (read-only, full, out of inodes, a file in its place), ends the
   program with a message naming the folder and the cause. Changes nothing
   that exists. */
void records_require_writable_folder(void);

/* Called by "teclitas --progress": the users of the database file, read
   without writing anything (free the table). No file yet: a table of no
   users. *language gets the language kept with them (1 English, 0
   Spanish; 1 with no file). Null, with a message on standard error, when
   the file cannot be read or fails the integrity check. */
user_record *records_read_users(int *count, int *language);

/* Replaces the database file by one with no users. Always 0 (failures are
   printed). */
int create_empty_user_database(void);

/* ---- Passwords: password.cpp ---- */

/* Stores a salted hash of plain in record->password (Argon2id). Called by
   the options screen when a user is created or changes password. 0 done,
   -1 failed (out of memory; the field is left as it was). */
int records_set_password(user_record *record, const char *plain);

/* 1 when field holds a password hash rather than a plain password. */
int records_password_is_hashed(const char *field);

/* Called by the options screen when a user types a password: 1 when typed
   is user_table[index]'s password. A plain password from an older file
   that matches is replaced by its hash and the table saved at once. */
int records_check_password(int index, const char *typed);

/* Hashes every plain password of the table in place; every save calls
   it so that no password is written in the clear. 0 done, -1 a hash failed. */
int records_hash_plain_passwords(user_record *table, int count);

/* Tests only: the Argon2id cost (0, 0 = the game's interactive limits). */
void records_set_hash_cost(unsigned long long ops, unsigned long mem);

#endif
