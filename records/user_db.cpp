/* user_db.cpp -- the user database as text: the built-in default, the
   formatting, and the one reader that checks and parses at once. No file
   is touched here, so the fuzzers and the tests can run it alone. */
#include "records/user_db.h"

#include "build_config.h"
#include "records/records.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static_assert(sizeof(TECLITAS_DEFAULT_USER_PASSWORD) > 1, "the default user needs a password");

void user_db_default_text(char *out)
{
    snprintf(out, RECORDS_BUFFER_SIZE + 1,
             "%s;2.0;1;Ingles\nTeclitas;UNO;0;0;0;1;0;0;0;0;1;0;0;0;%s", USER_DB_KIND,
             TECLITAS_DEFAULT_USER_PASSWORD);
}

int user_record_storable(const user_record *record)
{
    /* A ";" in the password would read back as a line with too many
       fields, which the integrity check refuses. Stored passwords are
       hashes, which never hold one. */
    return records_field_storable(record->name, sizeof record->name, 0) &&
           records_field_storable(record->tag, sizeof record->tag, 0) &&
           records_field_storable(record->password, sizeof record->password, 0);
}

char *format_user_database(const user_record *table, int count, int language, int *length)
{
    const int size = RECORDS_BUFFER_SIZE + 1;
    int lines = count < 0 ? 0 : (count > USER_MAX_COUNT ? USER_MAX_COUNT : count);
    for (int i = 0; i < lines; i++) {
        if (!user_record_storable(&table[i])) {
            printf("Registro de usuario no valido (campo vacio, ';' o salto de linea), no se guardo: %.80s\n",
                   table[i].name);
            return nullptr;
        }
    }
    char *text = (char *)malloc(size);
    if (text == nullptr) {
        return nullptr;
    }
    int used = snprintf(text, size, "%s;2.0;%d;%s\n", USER_DB_KIND, count,
                        language == 0 ? "Espanol" : "Ingles");
    for (int i = 0; i < lines && used <= RECORDS_BUFFER_SIZE; i++) {
        const user_record *u = &table[i];
        used += snprintf(text + used, size - used,
                         "%s;%s;%d;%d;%d;%d;%d;%d;%d;%d;%d;%ld;%d;%d;%s\n", u->name, u->tag,
                         u->race_score, u->race_contenders, u->race_progress, u->race_max_level,
                         u->race_character, u->kitchen_score, u->kitchen_spare,
                         u->kitchen_progress, u->kitchen_max_level, (long)u->seconds_played,
                         u->best_keys_per_minute, u->keys_typed, u->password);
    }
    if (used > RECORDS_BUFFER_SIZE) {
        /* A cut text would lose users: better not to write at all. */
        printf("La Base de Datos no cabe en %d bytes, no se guardo\n", RECORDS_BUFFER_SIZE);
        free(text);
        return nullptr;
    }
    *length = used;
    return text;
}

/* Copies a field, keeping at most size - 1 characters. */
static void copy_field(char *out, size_t size, const char *field)
{
    memset(out, 0, size);
    strncpy(out, field, size - 1);
}

/* The work copy of a text: at most RECORDS_BUFFER_SIZE bytes, ending at
   the first NUL like the C string it is read as. */
static char *work_copy(const char *text, int length)
{
    size_t n = length < 0 ? 0 : (size_t)length;
    if (n > RECORDS_BUFFER_SIZE) {
        n = RECORDS_BUFFER_SIZE;
    }
    char *work = (char *)malloc(RECORDS_BUFFER_SIZE + 1);
    if (work != nullptr) {
        memcpy(work, text, n);
        work[n] = '\0';
    }
    return work;
}

static int32_t clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

/* Numbers out of range come from a hand-edited or damaged file: the menu
   would show "Difficulty: 2147483647" and the statistics negative times.
   Levels are kept to 1..5 and counters to zero or more; the progress words
   and the modes' own fields are theirs to judge. */
static void clamp_numbers(user_record *u)
{
    u->race_max_level = clamp(u->race_max_level, USER_MIN_LEVEL, USER_MAX_LEVEL);
    u->kitchen_max_level = clamp(u->kitchen_max_level, USER_MIN_LEVEL, USER_MAX_LEVEL);
    int32_t *counters[5] = {&u->race_score, &u->kitchen_score, &u->seconds_played, &u->best_keys_per_minute,
                            &u->keys_typed};
    for (int32_t *c : counters) {
        *c = clamp(*c, 0, INT32_MAX);
    }
}

static int clamp_count(const char *field)
{
    int n = records_read_int(field);
    return n < 0 ? 0 : (n > USER_MAX_COUNT ? USER_MAX_COUNT : n);
}

/* The header's last field, the rest of its line (a run of separators
   before it counts as one): 1 for "Ingles", 0 for anything else. */
static int header_language(const char *rest)
{
    while (rest != nullptr && *rest == ';') {
        rest++;
    }
    return rest != nullptr && strcmp(rest, "Ingles") == 0;
}

/* Reads one user line's 14 fields and its password from the tokenizer's
   place into u. 0, or 515 when one is missing or the line has more. */
static int parse_user_line(char **save, user_record *u)
{
    int32_t *numbers[12] = {&u->race_score,       &u->race_contenders,      &u->race_progress,
                            &u->race_max_level,   &u->race_character,       &u->kitchen_score,
                            &u->kitchen_spare,    &u->kitchen_progress,     &u->kitchen_max_level,
                            &u->seconds_played,   &u->best_keys_per_minute, &u->keys_typed};
    const char *field;
    if ((field = strtok_r(nullptr, ";", save)) == nullptr) {
        return 515;
    }
    copy_field(u->name, sizeof u->name, field);
    if ((field = strtok_r(nullptr, ";", save)) == nullptr) {
        return 515;
    }
    copy_field(u->tag, sizeof u->tag, field);
    for (int k = 0; k < 12; k++) {
        if ((field = strtok_r(nullptr, ";", save)) == nullptr) {
            return 515;
        }
        *numbers[k] = records_read_int(field);
    }
    /* The password is the rest of the line: a ";" there means more fields
       than a record has. */
    if ((field = strtok_r(nullptr, "\n", save)) == nullptr || strchr(field, ';') != nullptr) {
        return 515;
    }
    copy_field(u->password, sizeof u->password, field);
    clamp_numbers(u);
    return 0;
}

int parse_user_database(const char *text, int length, user_record **table, int *count, int *language)
{
    *table = nullptr;
    char *work = work_copy(text, length);
    if (work == nullptr) {
        return 517;
    }
    char *save = nullptr;
    int code = 0, n = 0, english = 0;
    user_record *users = nullptr;
    const char *field = strtok_r(work, ";", &save);
    if (field == nullptr || strcmp(field, USER_DB_KIND) != 0) {
        code = 510;
    } else if ((field = strtok_r(nullptr, ";", &save)) == nullptr) {
        code = 511;
    } else if (records_version_error(field) != 0) {
        code = 510 + records_version_error(field);
    } else if ((field = strtok_r(nullptr, ";", &save)) == nullptr) {
        code = 516;
    } else {
        n = clamp_count(field);
        english = header_language(strtok_r(nullptr, "\n", &save));
        /* One record at least, so that an empty table is not mistaken for none. */
        users = (user_record *)calloc(n > 0 ? n : 1, sizeof(user_record));
        code = users == nullptr ? 517 : 0;
        /* Lines after the counted ones are not looked at. */
        for (int i = 0; i < n && code == 0; i++) {
            code = parse_user_line(&save, &users[i]);
        }
    }
    free(work);
    if (code != 0) {
        free(users);
        return code;
    }
    *table = users;
    *count = n;
    if (language != nullptr) {
        *language = english;
    }
    return 0;
}
