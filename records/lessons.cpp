/* lessons.cpp -- the tutorials' file: a header line and one line per user
   and lesson ("user;lesson;stars"), plain text, written atomically like
   every records file and checked whole when read. */
#include "records/lessons.h"

#include "records/records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static const char HEADER[] = LESSONS_KIND "\n";

/* Checks one body line "user;entry;digit" of length n. */
static int line_valid(const char *line, size_t n)
{
    const char *a = (const char *)memchr(line, ';', n);
    if (!a || a == line) {
        return 0;
    }
    const char *b = (const char *)memchr(a + 1, ';', n - (size_t)(a + 1 - line));
    if (!b || b == a + 1) {
        return 0;
    }
    return (size_t)(b + 2 - line) == n && b[1] >= '0' && b[1] <= '9';
}

int lessons_text_check(const char *text)
{
    if (!text || strncmp(text, HEADER, sizeof HEADER - 1) != 0) {
        return 1;
    }
    const char *p = text + sizeof HEADER - 1;
    for (int line = 2; *p; line++) {
        const char *end = strchr(p, '\n');
        if (!end || !line_valid(p, (size_t)(end - p))) {
            return line;
        }
        p = end + 1;
    }
    return 0;
}

/* The line of user's entry in a checked text, or null; *n gets its length. */
static const char *find_line(const char *text, const char *user, const char *entry, size_t *n)
{
    std::string key = std::string(user) + ";" + entry + ";";
    const char *p = text + sizeof HEADER - 1;
    while (*p) {
        const char *end = strchr(p, '\n');
        if (!end) {
            break;
        }
        if ((size_t)(end - p) == key.size() + 1 && strncmp(p, key.c_str(), key.size()) == 0) {
            *n = (size_t)(end + 1 - p);
            return p;
        }
        p = end + 1;
    }
    return nullptr;
}

/* The operations on a text already checked (null: none yet). */
static int get_checked(const char *text, const char *user, const char *entry)
{
    size_t n;
    const char *line = text ? find_line(text, user, entry, &n) : nullptr;
    return line ? line[n - 2] - '0' : -1;
}

static int storable(const char *s)
{
    return s && *s && !strpbrk(s, ";\n\r");
}

static char *set_checked(const char *text, const char *user, const char *entry, int value)
{
    if (!storable(user) || !storable(entry) || value < 0 || value > 9) {
        return nullptr;
    }
    std::string out = text ? std::string(text) : std::string(HEADER);
    std::string line = std::string(user) + ";" + entry + ";" + (char)('0' + value) + "\n";
    size_t n;
    const char *old = find_line(out.c_str(), user, entry, &n);
    if (old) {
        out.replace((size_t)(old - out.c_str()), n, line);
    } else {
        out += line;
    }
    return strdup(out.c_str());
}

static char *remove_checked(const char *text, const char *user)
{
    std::string prefix = std::string(user) + ";";
    std::string out(HEADER);
    const char *p = text + sizeof HEADER - 1;
    while (*p) {
        const char *end = strchr(p, '\n');
        if (strncmp(p, prefix.c_str(), prefix.size()) != 0) {
            out.append(p, (size_t)(end + 1 - p));
        }
        p = end + 1;
    }
    return strdup(out.c_str());
}

int lessons_text_get(const char *text, const char *user, const char *entry)
{
    return lessons_text_check(text) == 0 ? get_checked(text, user, entry) : -1;
}

char *lessons_text_set(const char *text, const char *user, const char *entry, int value)
{
    return set_checked(lessons_text_check(text) == 0 ? text : nullptr, user, entry, value);
}

char *lessons_text_remove_user(const char *text, const char *user)
{
    return lessons_text_check(text) == 0 ? remove_checked(text, user) : nullptr;
}

/* The file read once and checked: its text when it is valid, else null
   (a damaged file is said, with its first damaged line, and will be
   started over); path gets the file's path, empty when the records folder
   cannot be had. */
static char *read_lessons(char *path, size_t size)
{
    if (records_path(LESSONS_FILE, path, size) != 0) {
        path[0] = '\0';
        return nullptr;
    }
    size_t length = 0;
    char *text = records_read_whole_file(path, LESSONS_FILE_MAX, &length);
    if (!text) {
        if (!records_file_missing(path)) {
            printf("No se pudieron leer las lecciones de %s: se empiezan de nuevo\n", path);
            fflush(stdout);
        }
        return nullptr;
    }
    int line = lessons_text_check(text);
    if (line == 0 && strlen(text) != length) {
        /* A NUL byte: the text ends there for every reader. */
        line = 1;
        for (const char *p = text; *p; p++) {
            line += *p == '\n';
        }
    }
    if (line != 0) {
        printf("El archivo de lecciones %s est\xe1 da\xf1"
               "ado (l\xednea %d): se empieza de nuevo\n",
               path, line);
        fflush(stdout);
        free(text);
        return nullptr;
    }
    return text;
}

int records_lesson_value(const char *user, const char *entry)
{
    char path[4096];
    char *text = read_lessons(path, sizeof path);
    int value = get_checked(text, user, entry);
    free(text);
    return value;
}

/* Under the records folder's lock, so that two games keeping lessons at
   once each add theirs to what the other wrote. */
static int keep_locked(const char *user, const char *entry, int value, int only_better)
{
    char path[4096];
    char *text = read_lessons(path, sizeof path);
    if (only_better && get_checked(text, user, entry) >= value) {
        free(text);
        return 0;
    }
    char *updated = set_checked(text, user, entry, value);
    free(text);
    if (!updated || path[0] == '\0') {
        free(updated);
        return -1;
    }
    int result = write_records_file(path, updated, (int)strlen(updated)) == 0 ? 0 : -1;
    free(updated);
    return result;
}

static int keep(const char *user, const char *entry, int value, int only_better)
{
    if (records_lock() != 0) {
        return -1;
    }
    int r = keep_locked(user, entry, value, only_better);
    records_unlock();
    return r;
}

int records_keep_lesson(const char *user, const char *lesson, int stars)
{
    return keep(user, lesson, stars, 1);
}

int records_keep_keyboard(const char *user, int layout)
{
    return keep(user, LESSONS_KEYBOARD, layout, 0);
}

char *records_read_teacher_file(const char *name, size_t *length)
{
    char folder[4096], path[8192];
    *length = 0;
    if (records_path(TEACHER_FOLDER, folder, sizeof folder) != 0 || strchr(name, '/')) {
        return nullptr;
    }
    snprintf(path, sizeof path, "%s/%s", folder, name);
    char *data = records_read_whole_file(path, TEACHER_FILE_MAX, length);
    if (data && *length > TEACHER_FILE_MAX) {
        free(data);
        data = nullptr;
        *length = (size_t)-1;
    }
    return data;
}

int records_lessons_remove_user(const char *user)
{
    char path[4096];
    if (records_lock() != 0) {
        return -1;
    }
    char *text = read_lessons(path, sizeof path);
    if (!text) {
        records_unlock();
        return 0; /* nothing kept, or nothing worth keeping */
    }
    char *kept = remove_checked(text, user);
    int result = 0;
    if (kept && strcmp(kept, text) != 0) {
        result = write_records_file(path, kept, (int)strlen(kept)) == 0 ? 0 : -1;
    }
    free(kept);
    free(text);
    records_unlock();
    return result;
}
