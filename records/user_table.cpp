/* user_table.cpp -- the user table and its home, the database file:
   loading, saving, growing and shrinking, and the language setting.
   Several games may share one records folder, so a save never writes the
   table it read at its start: under the folder's lock it reads the file
   again and applies only what this game changed since (a user's fields,
   an added or a removed user). */
#include "records/user_db.h"

#include "build_config.h"
#include "records/hiscores.h"
#include "records/records.h"
#include "shell/shared.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

user_record *user_table = nullptr;
int user_count = 0;

#define MSG_DB_INTEGRITY "Error con la integridad de la base de datos.\n\nError with the database integrity.\n"

/* Ends the program after a failed integrity check; the file is left as it
   is, whatever it holds. */
[[noreturn]] static void integrity_failure(int code)
{
    printf("Mensaje de error: %s", records_error_text(code));
    fflush(stdout);
    fatal_error(MSG_DB_INTEGRITY);
}

static int database_path(char *out, size_t size)
{
    return records_path(USER_DB_FILE, out, size);
}

/* The file read once, unscrambled and parsed: 0 with a new table (free
   it), its count and language; 517 when it cannot be read; else the
   parser's code. */
static int read_database(const char *path, user_record **table, int *count, int *language)
{
    *table = nullptr;
    int length = 0;
    char *text = read_records_file(path, &length);
    if (text == nullptr) {
        return 517;
    }
    scramble_records_text(text, text, TECLITAS_RECORDS_KEY, length);
    int code = parse_user_database(text, length, table, count, language);
    free(text);
    return code;
}

int check_user_database_file(void)
{
    char path[4096];
    if (database_path(path, sizeof path) != 0) {
        return 517;
    }
    user_record *table = nullptr;
    int count = 0;
    int code = read_database(path, &table, &count, nullptr);
    free(table);
    return code;
}

/* A records_lock failure as a save's result. */
static int lock_result(int r)
{
    return r == -1 ? RECORDS_BUSY : RECORDS_NOT_WRITTEN;
}

/* The language the game plays in, written into the database with the
   users when this game changed it; the game tells it whenever it changes.
   disk_language is the one the file held when last read (-1 unknown). */
static int game_language = 1;
static int disk_language = -1;
static int language_pending = 0;

/* The table as the file held it when last read or written: what this
   game changed is what differs between it and user_table. */
static user_record *base_table = nullptr;
static int base_count = 0;
/* The last save could not be written: the work waits in memory. */
static int save_failed = 0;

void records_set_language(int language)
{
    game_language = language == 0 ? 0 : 1;
    language_pending = game_language != disk_language;
}

/* Formats, scrambles and writes the table over path; the caller has done
   every check. 0, -1 refused, -2 write failed. */
static int write_database(const char *path, const user_record *table, int count, int language)
{
    int length = 0;
    char *text = format_user_database(table, count, language, &length);
    if (text == nullptr) {
        return -1;
    }
    scramble_records_text(text, text, TECLITAS_RECORDS_KEY, length);
    int r = write_records_file(path, text, length);
    free(text);
    return r == 0 ? 0 : -2;
}



/* A copy of count records (at least one record is allocated, so that an
   empty table is never mistaken for none). */
static user_record *copy_table(const user_record *table, int count)
{
    user_record *copy = (user_record *)calloc((size_t)(count > 0 ? count : 1), sizeof(user_record));
    if (copy != nullptr && count > 0) {
        memcpy(copy, table, (size_t)count * sizeof(user_record));
    }
    return copy;
}

static void set_base(const user_record *table, int count)
{
    user_record *copy = copy_table(table, count);
    if (copy == nullptr) {
        return; /* the old base stays: changes may be applied twice, never lost */
    }
    free(base_table);
    base_table = copy;
    base_count = count;
}

int records_find_user(const user_record *table, int count, const char *name)
{
    for (int i = 0; table != nullptr && name != nullptr && i < count; i++) {
        if (strncmp(table[i].name, name, sizeof table[i].name) == 0) {
            return i;
        }
    }
    return -1;
}

/* Counters only grow: what this game added is added to what the file has
   now. */
static int32_t add_delta(int32_t disk, int32_t mine, int32_t base)
{
    int64_t sum = (int64_t)disk + ((int64_t)mine - (int64_t)base);
    return sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : (int32_t)sum);
}

void records_merge_user(const user_record *base, const user_record *mine, user_record *disk)
{
    /* Fields this game did not change keep the file's value. */
    if (mine->seconds_played != base->seconds_played) {
        disk->seconds_played = add_delta(disk->seconds_played, mine->seconds_played, base->seconds_played);
    }
    if (mine->keys_typed != base->keys_typed) {
        disk->keys_typed = add_delta(disk->keys_typed, mine->keys_typed, base->keys_typed);
    }
    /* Bests and unlocked levels: the higher stays. */
    int32_t user_record::*highest[] = {&user_record::best_keys_per_minute, &user_record::race_max_level,
                                       &user_record::kitchen_max_level};
    for (auto f : highest) {
        if (mine->*f != base->*f && mine->*f > disk->*f) {
            disk->*f = mine->*f;
        }
    }
    /* Where a game stands (its progress, total, runner): the last game
       that played it. */
    int32_t user_record::*latest[] = {&user_record::race_score,    &user_record::race_contenders,
                                      &user_record::race_progress, &user_record::race_character,
                                      &user_record::kitchen_score, &user_record::kitchen_spare,
                                      &user_record::kitchen_progress};
    for (auto f : latest) {
        if (mine->*f != base->*f) {
            disk->*f = mine->*f;
        }
    }
    if (strncmp(mine->tag, base->tag, sizeof mine->tag) != 0) {
        memcpy(disk->tag, mine->tag, sizeof disk->tag);
    }
    if (strncmp(mine->password, base->password, sizeof mine->password) != 0) {
        memcpy(disk->password, mine->password, sizeof disk->password);
    }
}

/* The file's table with this game's changes applied: users removed here
   go, users added here come (when the name is free and there is room),
   and each user's changed fields are merged. A user this game changed
   but another game removed stays removed. NULL when out of memory. */
static user_record *merge_into(const user_record *disk, int disk_count, int *count)
{
    user_record *out = (user_record *)calloc(USER_MAX_COUNT + 1, sizeof(user_record));
    if (out == nullptr) {
        return nullptr;
    }
    int n = 0;
    for (int i = 0; i < disk_count && n < USER_MAX_COUNT; i++) {
        if (records_find_user(out, n, disk[i].name) >= 0) {
            /* A second user of one name (files from before names were
               unique): kept as it is; the game plays as the first. */
            out[n++] = disk[i];
            continue;
        }
        int here = records_find_user(user_table, user_count, disk[i].name);
        int known = records_find_user(base_table, base_count, disk[i].name);
        if (here < 0 && known >= 0) {
            continue; /* removed by this game */
        }
        out[n] = disk[i];
        if (here >= 0 && known >= 0) {
            records_merge_user(&base_table[known], &user_table[here], &out[n]);
        }
        n++;
    }
    for (int i = 0; i < user_count; i++) {
        if (records_find_user(base_table, base_count, user_table[i].name) < 0 &&
            records_find_user(out, n, user_table[i].name) < 0 && n < USER_MAX_COUNT) {
            out[n++] = user_table[i]; /* added by this game */
        }
    }
    *count = n;
    return out;
}

/* Reads the database file into a new table. 1 read, 0 no file; a file
   that fails the integrity check ends the program, left as it is. */
static int read_database_table(const char *path, user_record **table, int *count, int *language)
{
    if (records_file_missing(path)) {
        return 0;
    }
    int code = read_database(path, table, count, language);
    if (code != 0) {
        integrity_failure(code);
    }
    return 1;
}

/* Replaces the memory table by table (taken over). */
static void adopt_table(user_record *table, int count)
{
    free(user_table);
    user_table = table;
    user_count = count;
}

/* First run: the built-in default database, its password hashed before it
   ever reaches the disk. Under the lock, so that two games starting on an
   empty folder write it once. Gives the table written (the file as it now
   is), or NULL when another game wrote the file first or it could not be
   written. */
static user_record *write_default_database(const char *path, int *count)
{
    if (records_lock() != 0) {
        return nullptr;
    }
    user_record *table = nullptr;
    if (records_file_missing(path)) {
        char text[RECORDS_BUFFER_SIZE + 1];
        user_db_default_text(text);
        if (parse_user_database(text, (int)strlen(text), &table, count, nullptr) == 0 &&
            (records_hash_plain_passwords(table, *count) != 0 ||
             write_database(path, table, *count, game_language) != 0)) {
            free(table);
            table = nullptr;
        }
    }
    records_unlock();
    return table;
}

user_record *load_user_table(int *count)
{
    char path[4096];
    if (database_path(path, sizeof path) != 0) {
        integrity_failure(517);
    }
    /* A table belongs to its folder: another folder (a tool or a test
       that moves TECLITAS_DATA_DIR) starts afresh rather than receive the
       old folder's players. */
    static char table_path[4096];
    if (user_table != nullptr && strcmp(table_path, path) != 0) {
        free(user_table);
        user_table = nullptr;
        user_count = 0;
    }
    snprintf(table_path, sizeof table_path, "%s", path);
    if (user_table == nullptr) {
        /* A fresh start: nothing of this game waits to be saved. */
        free(base_table);
        base_table = nullptr;
        base_count = 0;
        int n = 0;
        user_record *fresh = records_file_missing(path) ? write_default_database(path, &n) : nullptr;
        if (fresh != nullptr) {
            /* What was just written is the file: nothing to read back. */
            adopt_table(fresh, n);
            set_base(fresh, n);
            disk_language = game_language;
            language_pending = 0;
            *count = user_count;
            return user_table;
        }
    } else if (records_file_missing(path)) {
        /* Removed while the game runs: what is in memory is all there is
           left of it, so it is written again (or kept for the next save).
           Users another game adds meanwhile come at the next load. */
        records_save_now();
        *count = user_count;
        return user_table;
    }
    user_record *disk = nullptr;
    int disk_count = 0, language = 1;
    if (!read_database_table(path, &disk, &disk_count, &language)) {
        integrity_failure(517); /* a first run that could not write */
    }
    int n = 0;
    user_record *merged = user_table != nullptr ? merge_into(disk, disk_count, &n) : nullptr;
    if (merged != nullptr) {
        adopt_table(merged, n);
    } else {
        adopt_table(copy_table(disk, disk_count), disk_count);
    }
    set_base(disk, disk_count);
    free(disk);
    disk_language = language;
    language_pending = game_language != disk_language;
    *count = user_count;
    return user_table;
}

int load_language_setting(void)
{
    char path[4096];
    user_record *table = nullptr;
    int count = 0, language = 1;
    if (database_path(path, sizeof path) != 0 || !read_database_table(path, &table, &count, &language)) {
        return 1;
    }
    free(table);
    disk_language = language;
    language_pending = game_language != disk_language;
    return language;
}

/* Every record of the table can be written and read back (plain passwords
   are hashed first, which makes any password storable). 0, or -1 with a
   message. */
static int table_storable(user_record *table, int count)
{
    int lines = count < 0 ? 0 : (count > USER_MAX_COUNT ? USER_MAX_COUNT : count);
    if (records_hash_plain_passwords(table, lines) != 0) {
        printf("No se pudo proteger una contrasena, no se guardo la Base de Datos\n");
        fflush(stdout);
        return -1;
    }
    for (int i = 0; i < lines; i++) {
        if (!user_record_storable(&table[i])) {
            printf("Registro de usuario no valido (campo vacio, ';' o salto de linea), no se guardo: %.80s\n",
                   table[i].name);
            fflush(stdout);
            return -1;
        }
    }
    return 0;
}

/* After a save outside the options screen: a mode may still hold a
   pointer to its player's record (the kitchen saves between its levels),
   so the table keeps its records where they are and only takes the
   written values. Users other games added come at the next load; users
   they removed stay known as removed (in the base) until then. */
static void keep_in_place(const user_record *written, int count)
{
    /* The base holds the users this table knows, as written; one that
       another game removed stays in it, so that it is not added back. */
    user_record *base = copy_table(user_table, user_count);
    if (base == nullptr) {
        return;
    }
    int n = user_count;
    for (int i = 0; i < user_count; i++) {
        int j = records_find_user(written, count, user_table[i].name);
        if (j >= 0) {
            user_table[i] = written[j];
            base[i] = written[j];
        }
    }
    free(base_table);
    base_table = base;
    base_count = n;
}

/* The merge and write of the user table, under the lock: the file is read
   once, and this game's changes are applied to what it holds. adopt: the
   table becomes the file's (order, users added and removed elsewhere);
   else its records stay in place (see keep_in_place). added: the name of
   a user this game has just added, refused (RECORDS_NAME_TAKEN, nothing
   written) when another game already saved one of that name. */
static int save_table_merged(int adopt, const char *added)
{
    char path[4096];
    if (user_table == nullptr) {
        /* Never loaded: nothing of this game's to apply, nothing removed. */
        free(base_table);
        base_table = nullptr;
        base_count = 0;
    }
    if (table_storable(user_table, user_count) != 0) {
        return -1;
    }
    if (database_path(path, sizeof path) != 0) {
        return -2;
    }
    int locked = records_lock();
    if (locked != 0) {
        return lock_result(locked);
    }
    user_record *disk = nullptr;
    int disk_count = 0, language = game_language;
    int r;
    if (!read_database_table(path, &disk, &disk_count, &language)) {
        /* No file (removed while the game runs): the table in memory is
           all there is left of it. */
        r = write_database(path, user_table, user_count, game_language);
        if (r == 0) {
            set_base(user_table, user_count);
            disk_language = game_language;
            language_pending = 0;
        }
        records_unlock();
        return r;
    }
    if (added != nullptr && records_find_user(disk, disk_count, added) >= 0) {
        free(disk);
        records_unlock();
        return RECORDS_NAME_TAKEN;
    }
    int n = 0;
    user_record *merged = merge_into(disk, disk_count, &n);
    if (merged == nullptr) {
        free(disk);
        records_unlock();
        return -2;
    }
    int written_language = language_pending ? game_language : language;
    int unchanged = n == disk_count && written_language == language &&
                    (n == 0 || memcmp(merged, disk, (size_t)n * sizeof(user_record)) == 0);
    /* Nothing of this game's to add: the file stays as it is. */
    r = unchanged ? 0 : write_database(path, merged, n, written_language);
    if (r == 0 && adopt) {
        adopt_table(merged, n);
        set_base(merged, n);
        merged = nullptr;
    } else if (r == 0) {
        keep_in_place(merged, n);
    }
    /* After a failure nothing moves: what this game changed is still the
       difference between the table and its base, for the next save. */
    if (r == 0) {
        disk_language = written_language;
        language_pending = game_language != disk_language;
    }
    free(merged);
    free(disk);
    records_unlock();
    return r;
}

int records_save_now(void)
{
    int r = save_table_merged(0, nullptr);
    int scores = records_flush_scores();
    save_failed = r < RECORDS_REFUSED; /* the scores keep their own list */
    return r != 0 ? r : (scores != 0 ? -2 : 0);
}

int records_save_pending(void)
{
    return save_failed || records_scores_pending();
}

user_record *append_user(int *count, user_record *table, const user_record *record)
{
    if (*count >= USER_MAX_COUNT || *count < 0) {
        printf("La Base de Datos ya tiene %d usuarios, no se agrego: %.80s\n", USER_MAX_COUNT,
               record->name);
        fflush(stdout);
        return table;
    }
    /* The password may still be plain (even empty): saving hashes it. */
    if (!records_field_storable(record->name, sizeof record->name, 0) ||
        !records_field_storable(record->tag, sizeof record->tag, 0)) {
        printf("Registro de usuario no valido (campo vacio, ';' o salto de linea), no se agrego: %.80s\n",
               record->name);
        fflush(stdout);
        return table;
    }
    user_record *grown = (user_record *)malloc((size_t)(*count + 1) * sizeof(user_record));
    if (grown == nullptr) {
        return table;
    }
    if (*count > 0) {
        memcpy(grown, table, (size_t)*count * sizeof(user_record));
    }
    grown[*count] = *record;
    *count += 1;
    free(table);
    return grown;
}

user_record *remove_user(int *count, int index, user_record *table)
{
    if (index < 0 || index >= *count) {
        printf("No existe el usuario %d, no se borro\n", index);
        fflush(stdout);
        return table;
    }
    memmove(&table[index], &table[index + 1], (size_t)(*count - index - 1) * sizeof(user_record));
    *count -= 1;
    return table;
}

/* A change of the user list is saved at once or not made: the memory
   table and what this game knows of the file go back as they were. */
static int save_or_undo(user_record *saved_table, int saved_count, user_record *saved_base, int saved_base_count,
                        const char *added)
{
    int r = save_table_merged(1, added);
    if (r == 0) {
        free(saved_table);
        free(saved_base);
        return 0;
    }
    adopt_table(saved_table, saved_count);
    free(base_table);
    base_table = saved_base;
    base_count = saved_base_count;
    return r;
}

static void say_name_taken(const char *name)
{
    printf("Ya existe un usuario con ese nombre, no se agrego: %.80s\n", name);
    fflush(stdout);
}

int records_add_user(const user_record *record)
{
    /* A name in the file that this game has not seen yet is found by the
       save, on the one read it makes under the lock. */
    if (records_find_user(user_table, user_count, record->name) >= 0) {
        say_name_taken(record->name);
        return RECORDS_NAME_TAKEN;
    }
    user_record *saved = copy_table(user_table, user_count);
    user_record *saved_base = copy_table(base_table, base_count);
    int saved_count = user_count, saved_base_count = base_count;
    int before = user_count;
    if (saved != nullptr && saved_base != nullptr) {
        user_table = append_user(&user_count, user_table, record);
    }
    if (user_count == before) {
        /* Full, a name that cannot be stored, or out of memory. */
        free(saved);
        free(saved_base);
        return RECORDS_REFUSED;
    }
    int r = save_or_undo(saved, saved_count, saved_base, saved_base_count, record->name);
    if (r == RECORDS_NAME_TAKEN) {
        say_name_taken(record->name);
    } else if (r == 0 && records_find_user(user_table, user_count, record->name) < 0) {
        r = RECORDS_REFUSED; /* the file filled up meanwhile */
    }
    return r;
}

int records_remove_user(const char *name)
{
    int index = records_find_user(user_table, user_count, name);
    if (index < 0) {
        printf("No existe el usuario %.80s, no se borro\n", name);
        fflush(stdout);
        return RECORDS_REFUSED;
    }
    user_record *saved = copy_table(user_table, user_count);
    user_record *saved_base = copy_table(base_table, base_count);
    if (saved == nullptr || saved_base == nullptr) {
        free(saved);
        free(saved_base);
        return RECORDS_NOT_WRITTEN;
    }
    int saved_count = user_count, saved_base_count = base_count;
    remove_user(&user_count, index, user_table);
    return save_or_undo(saved, saved_count, saved_base, saved_base_count, nullptr);
}

void records_require_writable_folder(void)
{
    char folder[4096];
    int err = records_folder_writable(folder, sizeof folder);
    if (err == 0) {
        return;
    }
    static char message[2 * sizeof folder + 512];
    const char *cause = strerror(err);
    snprintf(message, sizeof message,
             "No se pueden guardar los registros de los jugadores en la carpeta\n%s\n(%s).\n"
             "Se puede elegir otra con la variable TECLITAS_DATA_DIR.\n\n"
             "The players' records cannot be saved in the folder\n%s\n(%s).\n"
             "Another one can be chosen with the TECLITAS_DATA_DIR variable.",
             folder, cause, folder, cause);
    fatal_error(message);
}

int create_empty_user_database(void)
{
    char path[4096];
    if (database_path(path, sizeof path) == 0) {
        write_database(path, nullptr, 0, game_language);
    }
    return 0;
}

user_record *records_read_users(int *count, int *language)
{
    char path[4096];
    *count = 0;
    *language = 1;
    if (database_path(path, sizeof path) != 0) {
        return nullptr;
    }
    if (records_file_missing(path)) {
        return (user_record *)calloc(1, sizeof(user_record));
    }
    user_record *table = nullptr;
    int code = read_database(path, &table, count, language);
    if (code != 0) {
        fprintf(stderr, "%s: %s", path, records_error_text(code));
    }
    return table;
}
