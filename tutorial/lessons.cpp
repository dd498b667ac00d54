/* lessons.cpp -- the lessons of a TEXT object of datos/mp19.dat, in the
   format tools/lesson_texts.py writes: "@ KIND KEYS Title" starts a lesson,
   "> note" shows above the next line, any other line is typed. */
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_words.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

static int fail(char *error, size_t size, int line, const char *what)
{
    snprintf(error, size, "line %d: %s", line, what);
    return -1;
}

/* Parses "@ KIND KEYS Title" into l; 0 when malformed. */
static int parse_header(const char *p, size_t n, tutorial_lesson *l)
{
    char kind;
    // The header is fixed: '@', a blank, one kind character, a blank, then the keys. Fewer than 6
    // bytes cannot hold a kind, a key, a blank and a title, so they are refused before any index
    // is read.
    if (n < 6 || p[1] != ' ' || p[3] != ' ') {
        return 0;
    }
    kind = p[2];
    // The digits 1 to 5 become kinds 1 to 5, which lesson.cpp reads as the race difficulty the
    // lesson prepares for. 'K' and 'P' are the two kitchen kinds.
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
    // The keys run to the first blank after p + 4. The search covers only the n - 4 bytes left in
    // this line, so it never runs into the next line. The copy gets its terminating '\0' from the
    // memset the caller did on l.
    const char *space = (const char *)memchr(keys, ' ', n - 4);
    if (!space || space == keys || (size_t)(space - keys) >= sizeof l->keys) {
        return 0;
    }
    memcpy(l->keys, keys, (size_t)(space - keys));
    // The title is the rest of the line after that blank. For example, "@ 1 asdf Home row" has n =
    // 17 and its blank at offset 8, so the title is 17 - 9 = 8 bytes, "Home row".
    size_t title = n - (size_t)(space + 1 - p);
    if (title == 0 || title >= sizeof l->title) {
        return 0;
    }
    memcpy(l->title, space + 1, title);
    return 1;
}

// Lines are numbered from 1 only for the error message. The return is the count of lessons written
// to out, or -1 from fail with error filled in.
int tutorial_parse_lessons(const char *text, const char *prefix, tutorial_lesson *out, int max, char *error,
                           size_t error_size)
{
    int count = 0, number = 0;
    char note[TUTORIAL_NOTE_SIZE] = "";
    int note_used = 0; /* the note has shown above a line: a new one replaces it */
    tutorial_lesson *l = nullptr;
    error[0] = '\0';
    for (const char *p = text; *p;) {
        const char *end = strchr(p, '\n');
        size_t n = end ? (size_t)(end - p) : strlen(p);
        number++;
        // A trailing '\r' is dropped, so files with CRLF line ends parse like LF ones.
        if (n > 0 && p[n - 1] == '\r') {
            n--;
        }
        if (n == 0 || p[0] == '#') {
            /* a blank line or a writer's note */
        } else if (p[0] == '@') {
            // A new header closes the previous lesson, which must have typed lines. The check
            // after the loop does the same for the last lesson.
            if (l && l->line_count == 0) {
                return fail(error, error_size, number, "a lesson without lines");
            }
            // The check comes before a slot is taken, so out is never written past max entries.
            if (count == max) {
                return fail(error, error_size, number, "too many lessons");
            }
            l = &out[count++];
            memset(l, 0, sizeof *l);
            if (!parse_header(p, n, l)) {
                return fail(error, error_size, number, "a lesson starts \"@ KIND KEYS Title\"");
            }
            // The id is the prefix plus the 1-based lesson count, e.g. "cocina-es-" and the third
            // lesson give "cocina-es-3". screen.cpp keys each user's stars by this id.
            snprintf(l->id, sizeof l->id, "%s%d", prefix, count);
            note[0] = '\0';
            note_used = 0;
        } else if (!l) {
            return fail(error, error_size, number, "a line before the first lesson");
        } else if (p[0] == '>' && n >= 2 && p[1] == ' ') {
            if (note_used) {
                note[0] = '\0';
                note_used = 0;
            }
            size_t have = strlen(note);
            // Room is have + 1 for the joining newline + (n - 2) text bytes + 1 terminator, which
            // is exactly have + n bytes.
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
            // The same 40-character limit that cut_line applies to a teacher's text.
            if (n > 40) {
                return fail(error, error_size, number, "a line over 40 characters");
            }
            memcpy(l->lines[l->line_count], p, n);
            l->lines[l->line_count][n] = '\0';
            /* A note stays over the lines below it until the next one. */
            strcpy(l->notes[l->line_count], note);
            note_used = 1;
            l->line_count++;
        }
        // Without a final newline, the last line ends at the text's terminating '\0', which ends
        // the loop.
        p = end ? end + 1 : p + strlen(p);
    }
    if (l && l->line_count == 0) {
        return fail(error, error_size, number, "a lesson without lines");
    }
    return count;
}

// Every non-blank character of every line must appear in keys. A lesson with no lines passes.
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

// A keypad lesson types on the pad, and a number-row lesson shows the pad without using it. judge
// in lesson.cpp passes this mode when it looks up the key of a wrong press.
int tutorial_keypad_mode(const tutorial_lesson *lesson)
{
    if (lesson->kind == TUTORIAL_KIND_KEYPAD) {
        return TUTORIAL_PAD_USED;
    }
    return lesson->kind == TUTORIAL_KIND_NUMBER_ROW ? TUTORIAL_PAD_SHOWN : TUTORIAL_PAD_NONE;
}

/* ---- A teacher's lessons ---- */

/* Characters the tutorial reads as something else (the race's key map for
   keyboards without ñ), so a lesson cannot ask for them. */
static const char TRANSLATED[] = ";:['\xb4";

// A blank always counts as typeable. c < 0x20 is tested before strchr, so strchr never gets 0,
// which it would match as TRANSLATED's terminator. Anything else must have a key on at least one
// of the two layouts.
static int typeable(int c)
{
    int keys[3];
    if (c == ' ') {
        return 1;
    }
    if (c < 0x20 || c > 0xFF || strchr(TRANSLATED, c)) {
        return 0;
    }
    return tutorial_keys_for(TUTORIAL_LAYOUT_SPANISH, TUTORIAL_PAD_NONE, c, keys) > 0 ||
           tutorial_keys_for(TUTORIAL_LAYOUT_US, TUTORIAL_PAD_NONE, c, keys) > 0;
}

/* The next code point of UTF-8 text at *p (before end), or -1 when the
   bytes are not UTF-8. */
static long next_code_point(const unsigned char **p, const unsigned char *end)
{
    const unsigned char *s = *p;
    int extra;
    long cp;
    if (s[0] < 0x80) {
        *p = s + 1;
        return s[0];
    } else if ((s[0] & 0xE0) == 0xC0) {
        extra = 1, cp = s[0] & 0x1F;
    } else if ((s[0] & 0xF0) == 0xE0) {
        extra = 2, cp = s[0] & 0x0F;
    } else if ((s[0] & 0xF8) == 0xF0) {
        extra = 3, cp = s[0] & 0x07;
    } else {
        return -1;
    }
    // The lead byte needs extra continuation bytes after it inside the buffer. For example, a
    // two-byte lead as the last byte gives end - s = 1 <= 1 and is refused.
    if (end - s <= extra) {
        return -1;
    }
    for (int i = 1; i <= extra; i++) {
        if ((s[i] & 0xC0) != 0x80) {
            return -1;
        }
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // least[extra] is the smallest code point that needs that many bytes. For example, C0 80
    // decodes to 0, which is below 0x80, so it is refused as overlong.
    static const long least[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return -1; /* overlong, out of range or a surrogate */
    }
    *p = s + extra + 1;
    return cp;
}

/* The file's name as the game's fonts show it: Latin-1, other characters
   as '?'. */
static void shown_name(const char *name, char *out, size_t size)
{
    const unsigned char *p = (const unsigned char *)name, *end = p + strlen(name);
    size_t n = 0;
    // A byte that is not valid UTF-8 is skipped on its own and shown as '?'. Each decoded code
    // point gives exactly one output byte, and output stops when out is full.
    while (p < end && n + 1 < size) {
        long cp = next_code_point(&p, end);
        if (cp < 0) {
            p++;
            cp = '?';
        }
        out[n++] = (char)(cp >= 0x20 && cp <= 0xFF && cp != 0x7F ? cp : '?');
    }
    out[n] = '\0';
}

// A file that cannot be a lesson still takes one list entry with no lines. Its title is the shown
// name and refused holds the reason. It returns 1 so the caller counts that entry.
static int refuse(tutorial_lesson *l, const char *shown, const char *why)
{
    memset(l, 0, sizeof *l);
    l->kind = TUTORIAL_KIND_TEACHER;
    snprintf(l->title, sizeof l->title, "%s", shown);
    snprintf(l->refused, sizeof l->refused, "%.56s: %.100s", shown, why);
    return 1;
}

/* Cuts a line into pieces of at most 40 characters at blanks. */
static void cut_line(const std::string &line, std::vector<std::string> *out)
{
    // Leading blanks are skipped, so no piece starts with one. A line of blanks adds nothing.
    size_t start = 0;
    while (start < line.size()) {
        while (start < line.size() && line[start] == ' ') {
            start++;
        }
        if (start >= line.size()) {
            break;
        }
        size_t end = start + 40;
        if (end >= line.size()) {
            end = line.size();
        } else {
            // rfind looks at positions up to end, the 41st character. A blank just after 40
            // characters therefore keeps them whole. With no blank past start, the cut is hard: 50
            // letters give pieces of 40 and 10.
            size_t blank = line.rfind(' ', end);
            if (blank != std::string::npos && blank > start) {
                end = blank;
            }
        }
        std::string piece = line.substr(start, end - start);
        while (!piece.empty() && piece.back() == ' ') {
            piece.pop_back();
        }
        out->push_back(piece);
        start = end;
    }
}

int tutorial_teacher_lessons(const char *file_name, const char *data, size_t length, tutorial_lesson *out, int max,
                             int language)
{
    char shown[TUTORIAL_TITLE_SIZE - 8];
    shown_name(file_name, shown, sizeof shown);
    // With no room at all, nothing is written and 0 is returned. Every other path writes at least
    // one entry.
    if (max <= 0) {
        return 0;
    }
    // A length of (size_t)-1 is taken to mean the file was too big to read.
    if (length == (size_t)-1) {
        return refuse(out, shown, in_language(TUTORIAL_WORDS.too_big, language));
    }
    if (!data) {
        return refuse(out, shown, in_language(TUTORIAL_WORDS.unreadable, language));
    }
    const unsigned char *p = (const unsigned char *)data, *end = p + length;
    // A UTF-8 byte-order mark is skipped so that it is not judged as a character.
    if (length >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        p += 3; /* a byte-order mark */
    }
    std::vector<std::string> lines;
    std::string line;
    int number = 1;
    while (p < end) {
        long cp = next_code_point(&p, end);
        // The file is refused outright for invalid UTF-8, NUL, DEL, or a control character other
        // than LF, CR and tab.
        if (cp < 0 || cp == 0 || (cp < 0x20 && cp != '\n' && cp != '\r' && cp != '\t') || cp == 0x7F) {
            return refuse(out, shown, in_language(TUTORIAL_WORDS.not_text, language));
        }
        if (cp == '\n') {
            cut_line(line, &lines);
            line.clear();
            number++;
            continue;
        }
        // CR is only dropped, so CRLF ends a line once. A lone CR does not break a line.
        if (cp == '\r') {
            continue;
        }
        if (cp == '\t') {
            cp = ' ';
        }
        if (!typeable((int)cp)) {
            char why[96], what[24];
            // Printable characters are named as themselves, and the rest as U+XXXX. number is the
            // 1-based line where the character sits.
            if ((cp >= 0xA0 && cp <= 0xFF) || (cp > ' ' && cp < 0x7F)) {
                snprintf(what, sizeof what, "%c", (int)cp);
            } else {
                snprintf(what, sizeof what, "U+%04X", (unsigned)cp);
            }
            snprintf(why, sizeof why, in_language(TUTORIAL_WORDS.untypeable, language), number, what);
            return refuse(out, shown, why);
        }
        // typeable accepted only code points up to 0xFF, so each one fits a single Latin-1 byte.
        line += (char)cp;
    }
    cut_line(line, &lines);
    if (lines.empty()) {
        return refuse(out, shown, in_language(TUTORIAL_WORDS.nothing_to_type, language));
    }
    // This is ceiling division: one more line than TUTORIAL_MAX_LINES makes two parts. Parts
    // beyond max are dropped by the loop bound.
    int parts = (int)((lines.size() + TUTORIAL_MAX_LINES - 1) / TUTORIAL_MAX_LINES);
    int made = 0;
    for (int part = 0; part < parts && made < max; part++, made++) {
        tutorial_lesson *l = &out[made];
        memset(l, 0, sizeof *l);
        l->kind = TUTORIAL_KIND_TEACHER;
        if (parts > 1) {
            // part % 1000 + 1 keeps the number to at most four digits after the 48-character name.
            snprintf(l->title, sizeof l->title, "%.48s (%d)", shown, part % 1000 + 1);
        } else {
            snprintf(l->title, sizeof l->title, "%s", shown);
        }
        // The id uses the raw file name with ';', '\n' and '\r' replaced by '_'. It is unique per
        // part, and records key a user's stars by it.
        snprintf(l->id, sizeof l->id, "maestro-%.70s-%d", file_name, part + 1);
        for (char *c = l->id; *c; c++) {
            if (*c == ';' || *c == '\n' || *c == '\r') {
                *c = '_';
            }
        }
        for (size_t i = (size_t)part * TUTORIAL_MAX_LINES; i < lines.size() && l->line_count < TUTORIAL_MAX_LINES;
             i++) {
            snprintf(l->lines[l->line_count++], TUTORIAL_LINE_SIZE, "%s", lines[i].c_str());
            for (const char *c = lines[i].c_str(); *c; c++) {
                // keys collects each distinct non-blank character in order of first appearance,
                // one byte at a time, until the array is full.
                if (*c != ' ' && !strchr(l->keys, *c) && strlen(l->keys) + 1 < sizeof l->keys) {
                    strncat(l->keys, c, 1);
                }
            }
        }
    }
    return made;
}
