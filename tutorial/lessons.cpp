/* lessons.cpp -- the lessons of a TEXT object of datos/mp19.dat, in the
   format tools/lesson_texts.py writes: "@ KIND KEYS Title" starts a lesson,
   "> note" shows above the next line, any other line is typed. */
#include "tutorial/tutorial.h"

#include <cstdio>
#include <cstring>

static int fail(char *error, size_t size, int line, const char *what)
{
    snprintf(error, size, "line %d: %s", line, what);
    return -1;
}

/* Parses "@ KIND KEYS Title" into l; 0 when malformed. */
static int parse_header(const char *p, size_t n, tutorial_lesson *l)
{
    char kind;
    if (n < 6 || p[1] != ' ' || p[3] != ' ') {
        return 0;
    }
    kind = p[2];
    if (kind >= '1' && kind <= '5') {
        l->kind = kind - '0';
    } else if (kind == 'K') {
        l->kind = TUTORIAL_KIND_NUMBER_ROW;
    } else if (kind == 'P') {
        l->kind = TUTORIAL_KIND_KEYPAD;
    } else {
        return 0;
    }
    const char *keys = p + 4;
    const char *space = (const char *)memchr(keys, ' ', n - 4);
    if (!space || space == keys || (size_t)(space - keys) >= sizeof l->keys) {
        return 0;
    }
    memcpy(l->keys, keys, (size_t)(space - keys));
    size_t title = n - (size_t)(space + 1 - p);
    if (title == 0 || title >= sizeof l->title) {
        return 0;
    }
    memcpy(l->title, space + 1, title);
    return 1;
}

int tutorial_parse_lessons(const char *text, const char *prefix, tutorial_lesson *out, int max, char *error,
                           size_t error_size)
{
    int count = 0, number = 0;
    char note[TUTORIAL_NOTE_SIZE] = "";
    tutorial_lesson *l = nullptr;
    error[0] = '\0';
    for (const char *p = text; *p;) {
        const char *end = strchr(p, '\n');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        number++;
        if (n > 0 && p[n - 1] == '\r') {
            n--;
        }
        if (n == 0 || p[0] == '#') {
            /* a blank line or a writer's note */
        } else if (p[0] == '@') {
            if (l && l->line_count == 0) {
                return fail(error, error_size, number, "a lesson without lines");
            }
            if (count == max) {
                return fail(error, error_size, number, "too many lessons");
            }
            l = &out[count++];
            memset(l, 0, sizeof *l);
            if (!parse_header(p, n, l)) {
                return fail(error, error_size, number, "a lesson starts \"@ KIND KEYS Title\"");
            }
            snprintf(l->id, sizeof l->id, "%s%d", prefix, count);
            note[0] = '\0';
        } else if (!l) {
            return fail(error, error_size, number, "a line before the first lesson");
        } else if (p[0] == '>' && n >= 2 && p[1] == ' ') {
            size_t have = strlen(note);
            if (have + n >= sizeof note) {
                return fail(error, error_size, number, "a note too long");
            }
            if (have) {
                note[have++] = '\n';
            }
            memcpy(note + have, p + 2, n - 2);
            note[have + n - 2] = '\0';
        } else {
            if (l->line_count == TUTORIAL_MAX_LINES) {
                return fail(error, error_size, number, "too many lines in a lesson");
            }
            if (n > 40) {
                return fail(error, error_size, number, "a line over 40 characters");
            }
            memcpy(l->lines[l->line_count], p, n);
            l->lines[l->line_count][n] = '\0';
            strcpy(l->notes[l->line_count], note);
            note[0] = '\0';
            l->line_count++;
        }
        p = end ? end + 1 : p + strlen(p);
    }
    if (l && l->line_count == 0) {
        return fail(error, error_size, number, "a lesson without lines");
    }
    return count;
}

int tutorial_lesson_uses_its_keys(const tutorial_lesson *lesson)
{
    for (int i = 0; i < lesson->line_count; i++) {
        for (const char *c = lesson->lines[i]; *c; c++) {
            if (*c != ' ' && !strchr(lesson->keys, *c)) {
                return 0;
            }
        }
    }
    return 1;
}

int tutorial_is_kitchen(const tutorial_lesson *lesson)
{
    return lesson->kind == TUTORIAL_KIND_NUMBER_ROW || lesson->kind == TUTORIAL_KIND_KEYPAD;
}

int tutorial_keypad_mode(const tutorial_lesson *lesson)
{
    if (lesson->kind == TUTORIAL_KIND_KEYPAD) {
        return TUTORIAL_PAD_USED;
    }
    return lesson->kind == TUTORIAL_KIND_NUMBER_ROW ? TUTORIAL_PAD_SHOWN : TUTORIAL_PAD_NONE;
}
