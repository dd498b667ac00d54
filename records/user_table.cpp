/* user_table.cpp -- the user table and its home, the database file:
   loading, saving, growing and shrinking, and the language setting. */
#include "records/user_db.h"

#include "build_config.h"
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

/* Reads and unscrambles the database file; NULL when it cannot be read. */
static char *read_database_text(const char *path, int *length)
{
    char *text = read_records_file(path, length);
    if (text != nullptr) {
        scramble_records_text(text, text, TECLITAS_RECORDS_KEY, *length);
    }
    return text;
}

int check_user_database_file(void)
{
    char path[4096];
    int length = 0;
    if (database_path(path, sizeof path) != 0) {
        return 517;
    }
    char *text = read_database_text(path, &length);
    if (text == nullptr) {
        return 517;
    }
    int code = check_user_database_text(text, length);
    free(text);
    return code;
}

/* Formats, scrambles and writes the table over path; the caller has done
   every check. 0, -1 refused, -2 write failed. */
/* The language the game plays in, written into the database with the
   users; the game tells it whenever it changes. */
static int game_language = 1;

void records_set_language(int language)
{
    game_language = language == 0 ? 0 : 1;
}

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

/* First run: the built-in default database, its password hashed before it
   ever reaches the disk. */
static void write_default_database(const char *path)
{
    char text[RECORDS_BUFFER_SIZE + 1];
    int count = 0;
    user_db_default_text(text);
    user_record *table = parse_user_database(text, (int)strlen(text), &count);
    if (table == nullptr) {
        return;
    }
    if (records_hash_plain_passwords(table, count) == 0) {
        write_database(path, table, count, game_language);
    }
    free(table);
}

user_record *load_user_table(int *count)
{
    char path[4096];
    int length = 0;
    int n = 0;
    if (database_path(path, sizeof path) == 0 && records_file_missing(path)) {
        write_default_database(path);
    }
    int code = check_user_database_file();
    if (code != 0) {
        integrity_failure(code);
    }
    char *text = read_database_text(path, &length);
    user_record *table = text != nullptr ? parse_user_database(text, length, &n) : nullptr;
    free(text);
    if (table == nullptr) {
        /* Changed between the check and the read: as untrustworthy. */
        integrity_failure(517);
    }
    free(user_table);
    user_table = table;
    user_count = n;
    *count = n;
    return table;
}

int load_language_setting(void)
{
    char path[4096];
    int length = 0;
    if (database_path(path, sizeof path) != 0 || records_file_missing(path)) {
        return 1;
    }
    char *text = read_database_text(path, &length);
    int code = check_user_database_file();
    if (text == nullptr || code != 0) {
        free(text);
        integrity_failure(code != 0 ? code : 517);
    }
    char *save = nullptr;
    int result = 0;
    const char *field = strtok_r(text, ";", &save);
    if (field == nullptr || strcmp(field, USER_DB_KIND) != 0) {
        printf("El archivo tiene header incorrecto\n");
    } else if ((field = strtok_r(nullptr, ";", &save)) == nullptr) {
        result = 0;
    } else if (records_read_version(field) > records_read_version("2.0")) {
        printf("El archivo tiene una version mayor al sistema favor de actualizar sistema o crear de nuevo el archivo\n");
    } else if (strtok_r(nullptr, ";", &save) != nullptr) {
        field = strtok_r(nullptr, "\n", &save);
        result = field != nullptr && strcmp(field, "Ingles") == 0;
    }
    free(text);
    return result;
}

int save_user_table(int count, user_record *table)
{
    char path[4096];
    int lines = count < 0 ? 0 : (count > USER_MAX_COUNT ? USER_MAX_COUNT : count);
    /* Hashing first makes any password storable, even an empty one. */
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
    if (database_path(path, sizeof path) != 0) {
        return -2;
    }
    /* A file removed while the game runs is written anew: the players'
       progress in memory is all there is left of it. */
    if (!records_file_missing(path)) {
        int code = check_user_database_file();
        if (code != 0) {
            integrity_failure(code);
        }
    }
    return write_database(path, table, count, game_language);
}

int records_save_now(void)
{
    return save_user_table(user_count, user_table);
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
    int code = check_user_database_file();
    if (code != 0) {
        integrity_failure(code);
    }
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
    int code = check_user_database_file();
    if (code != 0) {
        integrity_failure(code);
    }
    return table;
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
    int length = 0;
    char *text = read_database_text(path, &length);
    int code = text != nullptr ? check_user_database_text(text, length) : 517;
    user_record *table = code == 0 ? parse_user_database(text, length, count) : nullptr;
    if (table == nullptr) {
        fprintf(stderr, "%s: %s", path, records_error_text(code != 0 ? code : 515));
    } else {
        /* The header's last field: "Ingles" or "Espanol". */
        const char *nl = (const char *)memchr(text, '\n', (size_t)length);
        const char *semi = nullptr;
        for (const char *p = text; p < (nl ? nl : text + length); p++) {
            if (*p == ';') {
                semi = p;
            }
        }
        *language = !(semi && strncmp(semi + 1, "Espanol", 7) == 0);
    }
    free(text);
    return table;
}
