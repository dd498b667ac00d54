/* replay.cpp -- a recorded level as text, and back: written by the game at
   the end of every race and kitchen level, read by the viewer and the
   checker, and by nothing else that could trust it. */
#include "shell/replay.h"

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The first word of a replay's first line. replay_parse compares only its characters, not the
// terminating NUL, because `sizeof MAGIC - 1` leaves that out.
static const char MAGIC[] = "teclitas-replay";

// Zeroes every field, so both arrays start null with zero capacity and the first add grows them.
// replay_parse begins with replay_free, so a replay must pass through here before its first parse.
void replay_init(replay *r)
{
    memset(r, 0, sizeof *r);
}

void replay_free(replay *r)
{
    // free does nothing on null, and replay_init then zeroes the replay again, so freeing an empty
    // or already freed replay is harmless.
    free(r->events);
    free(r->checks);
    replay_init(r);
}

/* Grows a plain array by half again; 0 on success. */
static int grow(void **items, int *capacity, size_t item_size, int limit)
{
    // Fails once the capacity has reached limit. Growth runs 0 → 64 → 96 → 144 and so on, clamped
    // at the end: 90000 with a limit of 100000 becomes 100000, and the next call returns -1. When
    // realloc fails, *items and *capacity keep the old array.
    if (*capacity >= limit) {
        return -1;
    }
    int more = *capacity < 64 ? 64 : *capacity + *capacity / 2;
    if (more > limit) {
        more = limit;
    }
    void *bigger = realloc(*items, (size_t)more * item_size);
    if (!bigger) {
        return -1;
    }
    *items = bigger;
    *capacity = more;
    return 0;
}

int replay_add_event(replay *r, int frame, int kind, int a, int b)
{
    // Grows only when the array is full, so a failure leaves the replay exactly as it was. The
    // list never holds more than REPLAY_MAX_EVENTS events.
    if (r->event_count == r->event_capacity &&
        grow((void **)&r->events, &r->event_capacity, sizeof *r->events, REPLAY_MAX_EVENTS) != 0) {
        return -1;
    }
    replay_event *e = &r->events[r->event_count++];
    e->frame = frame;
    e->kind = kind;
    e->a = a;
    e->b = b;
    return 0;
}

int replay_add_check(replay *r, int frame, unsigned hash)
{
    // Works like replay_add_event, but the check list's capacity is capped at REPLAY_MAX_FRAMES
    // entries.
    if (r->check_count == r->check_capacity &&
        grow((void **)&r->checks, &r->check_capacity, sizeof *r->checks, REPLAY_MAX_FRAMES) != 0) {
        return -1;
    }
    r->checks[r->check_count].frame = frame;
    r->checks[r->check_count].hash = hash;
    r->check_count++;
    return 0;
}

/* ---- Writing ---- */

/* A text that grows as lines are added to it. */
typedef struct text_out {
    // Null until the first put grows it; after each successful put it holds a NUL-terminated
    // string of length characters.
    char *data;
    size_t length, capacity;
    // Sticky: once set, every later put does nothing. replay_format tests it only once, at the
    // end.
    int failed;
} text_out;

static void put(text_out *t, const char *format, ...) __attribute__((format(printf, 2, 3)));

static void put(text_out *t, const char *format, ...)
{
    // Lets replay_format issue all its puts without a check after each one.
    if (t->failed) {
        return;
    }
    for (;;) {
        size_t room = t->capacity - t->length;
        va_list args;
        va_start(args, format);
        // On the first call data is null and room is 0, so vsnprintf writes nothing and only
        // returns the needed length. The va_list is started anew on each pass because vsnprintf
        // uses it up.
        int n = vsnprintf(t->data ? t->data + t->length : nullptr, room, format, args);
        va_end(args);
        if (n < 0) {
            t->failed = 1;
            return;
        }
        // n == room would mean the NUL did not fit, so that case grows too. Example: the first put
        // of "teclitas-replay 1\n" (18 characters) finds room 0, grows to 274 bytes and succeeds
        // on the retry.
        if ((size_t)n < room) {
            t->length += (size_t)n;
            return;
        }
        size_t more = t->capacity * 2 + (size_t)n + 256;
        char *bigger = (char *)realloc(t->data, more);
        if (!bigger) {
            t->failed = 1;
            return;
        }
        t->data = bigger;
        t->capacity = more;
    }
}

/* Names are written with every byte outside letters and digits as %XX,
   so that a name can hold any Latin-1 character and still be one word. */
static void put_name(text_out *t, const char *name)
{
    // Reads bytes as unsigned, so a Latin-1 'ñ' (0xF1) is written as %F1 and a space as %20. An
    // empty name writes nothing, which gives the line "game " with only one word; header_line
    // accepts that.
    for (const unsigned char *p = (const unsigned char *)name; *p; p++) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) {
            put(t, "%c", *p);
        } else {
            put(t, "%%%02X", *p);
        }
    }
}

void replay_result_text(const replay_result *res, char *out, size_t size)
{
    // Six ints of at most 11 characters plus 43 characters of keys come to 109, which fits the 160
    // bytes replay_format passes. A smaller buffer would be cut by snprintf.
    snprintf(out, size, "done=%d won=%d ms=%d mistakes=%d keystrokes=%d score=%d", res->done, res->won, res->ms,
             res->mistakes, res->keystrokes, res->score);
}

char *replay_format(const replay *r)
{
    // Starts with no buffer; the first put allocates it.
    text_out t = {nullptr, 0, 0, 0};
    put(&t, "%s %d\n", MAGIC, REPLAY_FORMAT_VERSION);
    put(&t, "game ");
    put_name(&t, r->game_version);
    // Any mode other than REPLAY_KITCHEN is written as race.
    put(&t, "\nmode %s\n", r->mode == REPLAY_KITCHEN ? "kitchen" : "race");
    // The data hash is written as eight lowercase hex digits, the only form hex32 reads back.
    put(&t, "seed %u\nlanguage %d\ndifficulty %d\nlevel %d\nrunner %d\ntype %d\ndata %08x\n", r->seed, r->language,
        r->difficulty, r->level, r->runner, r->game_type, r->data_hash);
    put(&t, "user ");
    put_name(&t, r->user);
    put(&t, "\nframes %d\n", r->frames);
    // All events are written before any check. replay_parse demands that order, rejecting an event
    // that follows a check.
    for (int i = 0; i < r->event_count; i++) {
        const replay_event *e = &r->events[i];
        if (e->kind == REPLAY_PRESS) {
            put(&t, "p %d %d %d\n", e->frame, e->a, e->b);
        } else if (e->kind == REPLAY_HELD) {
            put(&t, "h %d %d\n", e->frame, e->a);
        } else {
            // QUIT, CLOSE and any other kind are written as their character alone, e.g. "q 812".
            put(&t, "%c %d\n", e->kind, e->frame);
        }
    }
    for (int i = 0; i < r->check_count; i++) {
        put(&t, "c %d %08x\n", r->checks[i].frame, r->checks[i].hash);
    }
    char result[160];
    replay_result_text(&r->result, result, sizeof result);
    put(&t, "result %s\nend\n", result);
    // A single failed put makes the whole text unusable, so nothing partial is returned.
    if (t.failed) {
        free(t.data);
        return nullptr;
    }
    return t.data;
}

/* ---- Reading ---- */

/* The words of one line, split on single blanks. */
#define MAX_WORDS 8
// Each word holds 319 characters. A 95-character name escaped at three bytes per character takes
// 285, so any name that fits REPLAY_TEXT_SIZE also fits here.
typedef struct line_words {
    int count;
    char word[MAX_WORDS][320];
} line_words;

/* Splits line (without its newline) into words; -1 when a word is too
   long or there are too many. */
static int split(const char *line, size_t length, line_words *w)
{
    // Runs of blanks, and blanks at either end, produce no empty words. Only ' ' separates words,
    // so a tab stays inside one. An empty line gives count 0.
    w->count = 0;
    size_t i = 0;
    while (i < length) {
        while (i < length && line[i] == ' ') {
            i++;
        }
        if (i == length) {
            break;
        }
        if (w->count == MAX_WORDS) {
            return -1;
        }
        size_t n = 0;
        while (i < length && line[i] != ' ') {
            // Keeps one byte for the NUL: a 319-character word passes, a 320-character one fails.
            if (n + 1 >= sizeof w->word[0]) {
                return -1;
            }
            w->word[w->count][n++] = line[i++];
        }
        w->word[w->count][n] = '\0';
        w->count++;
    }
    return 0;
}

/* A whole decimal number in lo..hi; 0 on success. */
static int number(const char *text, long lo, long hi, int *out)
{
    // strtol would skip leading blanks and accept '+'; this first-character test refuses both. A
    // lone "-" passes it, but strtol then stops at the '-', so *end is not NUL and the number
    // fails.
    if (!*text || (*text != '-' && (*text < '0' || *text > '9'))) {
        return -1;
    }
    errno = 0;
    char *end = nullptr;
    long v = strtol(text, &end, 10);
    // The range is checked on the long before the cast, so the int never overflows.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) {
        return -1;
    }
    *out = (int)v;
    return 0;
}

// At most eight digits, so the value cannot overflow 32 bits. Only lowercase is accepted, matching
// the %08x that replay_format writes.
static int hex32(const char *text, unsigned *out)
{
    size_t n = strlen(text);
    if (n == 0 || n > 8) {
        return -1;
    }
    unsigned v = 0;
    for (size_t i = 0; i < n; i++) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) {
            return -1;
        }
        v = v * 16 + (unsigned)d;
    }
    *out = v;
    return 0;
}

static int hex_digit(char c)
{
    // Setting bit 0x20 turns 'A'..'F' into 'a'..'f', so %F1 and %f1 read alike. The digits already
    // have that bit set.
    c = (char)(c | 0x20);
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

/* A %XX-escaped name back into out; 0 on success. */
static int unescape(const char *text, char *out, size_t size)
{
    // Decodes "Jos%E9" into four bytes. A '%' at the end finds hex_digit('\0') negative, so p[2]
    // past the NUL is never read.
    size_t n = 0;
    for (const char *p = text; *p; p++) {
        int c = (unsigned char)*p;
        if (c == '%') {
            int hi = hex_digit(p[1]);
            int lo = hi < 0 ? -1 : hex_digit(p[2]);
            // %00 is refused, so a decoded name cannot hold a NUL that would cut it short.
            if (lo < 0 || hi * 16 + lo == 0) {
                return -1;
            }
            c = hi * 16 + lo;
            p += 2;
        }
        // Keeps room for the NUL: a 96-byte field holds at most 95 bytes.
        if (n + 1 >= size) {
            return -1;
        }
        out[n++] = (char)c;
    }
    out[n] = '\0';
    return 0;
}

/* The header's lines, in the order they are written. */
static const char *const HEADER[] = {"game", "mode", "seed", "language", "difficulty", "level",
                                     "runner", "type", "data", "user", "frames"};
#define HEADER_LINES 11

// index is the position in HEADER. The game version (0) and the user (9) may have no value word.
static int header_line(replay *r, int index, const line_words *w)
{
    /* The names (the game's version, the player) may be empty. */
    int text = index == 0 || index == 9;
    // Text lines need one or two words, the others exactly two. The count < 1 test comes first
    // because a blank line leaves word[0] unset.
    if (w->count < 1 || strcmp(w->word[0], HEADER[index]) != 0 || w->count != (text && w->count == 1 ? 1 : 2)) {
        return -1;
    }
    const char *v = w->count == 2 ? w->word[1] : "";
    switch (index) {
    case 0:
        return unescape(v, r->game_version, sizeof r->game_version);
    case 1:
        if (strcmp(v, "race") == 0) {
            r->mode = REPLAY_RACE;
        } else if (strcmp(v, "kitchen") == 0) {
            r->mode = REPLAY_KITCHEN;
        } else {
            return -1;
        }
        return 0;
    case 2: {
        errno = 0;
        char *end = nullptr;
        // strtoul would accept '-' and wrap the value around; the first-digit test refuses it.
        if (*v < '0' || *v > '9') {
            return -1;
        }
        unsigned long s = strtoul(v, &end, 10);
        // Needed where long is wider than 32 bits.
        if (errno != 0 || *end != '\0' || s > 0xFFFFFFFFul) {
            return -1;
        }
        r->seed = (unsigned)s;
        return 0;
    }
    case 3:
        return number(v, 0, 1, &r->language);
    case 4:
        return number(v, 1, 5, &r->difficulty);
    case 5:
        return number(v, 0, 9, &r->level);
    case 6:
        return number(v, -1, 11, &r->runner);
    case 7:
        return number(v, 0, 3, &r->game_type);
    case 8:
        return hex32(v, &r->data_hash);
    case 9:
        return unescape(v, r->user, sizeof r->user);
    default:
        // Index 10, frames. It is read before any body line, and each event's frame is checked
        // against it.
        return number(v, 0, REPLAY_MAX_FRAMES, &r->frames);
    }
}

/* "key=value" of the result line, in its order. */
static int result_line(replay *r, const char *line, size_t length)
{
    // The six keys must come in exactly this order, e.g. "result done=1 won=0 ms=5230 mistakes=3
    // keystrokes=120 score=450".
    static const char *const KEYS[] = {"done", "won", "ms", "mistakes", "keystrokes", "score"};
    replay_result *res = &r->result;
    int *fields[] = {&res->done, &res->won, &res->ms, &res->mistakes, &res->keystrokes, &res->score};
    line_words w;
    if (split(line, length, &w) != 0 || w.count != 7 || strcmp(w.word[0], "result") != 0) {
        return -1;
    }
    for (int i = 0; i < 6; i++) {
        size_t k = strlen(KEYS[i]);
        const char *word = w.word[i + 1];
        // The key must be followed directly by '='; a word such as "done" with no '=' fails.
        if (strncmp(word, KEYS[i], k) != 0 || word[k] != '=' || number(word + k + 1, INT_MIN + 1, INT_MAX, fields[i]) != 0) {
            return -1;
        }
    }
    // done and won must each be 0 or 1, and ms must not be negative.
    return res->done < 0 || res->done > 1 || res->won < 0 || res->won > 1 || res->ms < 0 ? -1 : 0;
}

int replay_parse(const char *text, size_t length, replay *r, int *line_number)
{
    // Every failure below frees again, so r is empty whenever anything other than REPLAY_OK is
    // returned.
    replay_free(r);
    *line_number = 0;
    if (length == 0) {
        return REPLAY_EMPTY;
    }
    /* Whatever does not begin as a replay is none, cut or not. */
    size_t m = sizeof MAGIC - 1;
    // A text that does not begin with "teclitas-replay " is not a replay, even if it is only 15
    // bytes long.
    if (length <= m || memcmp(text, MAGIC, m) != 0 || text[m] != ' ') {
        return REPLAY_NOT_REPLAY;
    }
    size_t pos = 0;
    int index = 0; /* line index: 0 magic, 1.. header, then the body */
    int last_event_frame = 0, last_check_frame = 0, seen_result = 0;
    while (pos < length) {
        const char *line = text + pos;
        const char *nl = (const char *)memchr(line, '\n', length - pos);
        // The only way the loop leaves with a line under way: the bytes after the last newline.
        if (!nl) {
            /* The last line has no end: the file was cut while written. */
            *line_number = index + 1;
            replay_free(r);
            return REPLAY_CUT;
        }
        size_t n = (size_t)(nl - line);
        // Lines ending in CRLF are read like LF ones.
        if (n > 0 && line[n - 1] == '\r') {
            n--;
        }
        pos = (size_t)(nl - text) + 1;
        *line_number = ++index;
        // A NUL byte would end the strings that split and strcmp look at, hiding the rest of the
        // line.
        if (memchr(line, '\0', n)) {
            replay_free(r);
            return REPLAY_BAD_LINE;
        }
        line_words w;
        if (index == 1) {
            size_t m = sizeof MAGIC - 1;
            if (n < m || memcmp(line, MAGIC, m) != 0 || (n > m && line[m] != ' ')) {
                replay_free(r);
                return REPLAY_NOT_REPLAY;
            }
            int version;
            // "teclitas-replay x" is not a replay at all; "teclitas-replay 2" is a readable replay
            // of another version.
            if (split(line, n, &w) != 0 || w.count != 2 || number(w.word[1], 0, INT_MAX - 1, &version) != 0) {
                replay_free(r);
                return REPLAY_NOT_REPLAY;
            }
            if (version != REPLAY_FORMAT_VERSION) {
                replay_free(r);
                return REPLAY_VERSION;
            }
            continue;
        }
        if (index <= 1 + HEADER_LINES) {
            if (split(line, n, &w) != 0 || header_line(r, index - 2, &w) != 0) {
                replay_free(r);
                return REPLAY_BAD_LINE;
            }
            continue;
        }
        if (seen_result) {
            // The only success: the "end" line, with nothing after its newline.
            if (n == 3 && memcmp(line, "end", 3) == 0 && pos == length) {
                return REPLAY_OK;
            }
            replay_free(r);
            return REPLAY_BAD_LINE;
        }
        // Recognised by its first word. A result with no events before it is allowed.
        if (n >= 7 && memcmp(line, "result ", 7) == 0) {
            if (result_line(r, line, n) != 0) {
                replay_free(r);
                return REPLAY_BAD_LINE;
            }
            seen_result = 1;
            continue;
        }
        // Every body line begins with a one-character kind and a frame.
        if (split(line, n, &w) != 0 || w.count < 2 || strlen(w.word[0]) != 1) {
            replay_free(r);
            return REPLAY_BAD_LINE;
        }
        int kind = w.word[0][0], frame = 0, a = 0, b = 0, ok;
        ok = number(w.word[1], 0, r->frames, &frame) == 0;
        if (kind == 'c') {
            unsigned hash = 0;
            // Checks may share a frame, but they must not go back in time.
            ok = ok && w.count == 3 && hex32(w.word[2], &hash) == 0 && frame >= last_check_frame;
            if (ok && replay_add_check(r, frame, hash) != 0) {
                replay_free(r);
                return REPLAY_TOO_LONG;
            }
            last_check_frame = frame;
        } else {
            if (kind == REPLAY_PRESS) {
                ok = ok && w.count == 4 && number(w.word[2], 0, 255, &a) == 0 && number(w.word[3], 0, 255, &b) == 0;
            } else if (kind == REPLAY_HELD) {
                ok = ok && w.count == 3 && number(w.word[2], 0, 255, &a) == 0;
            } else {
                ok = ok && (kind == REPLAY_QUIT || kind == REPLAY_CLOSE) && w.count == 2;
            }
            /* Events come in the order they were read: a replay that goes
               back in time was not written by the game. */
            ok = ok && frame >= last_event_frame && r->check_count == 0;
            // -1 means the event list is full at REPLAY_MAX_EVENTS or could not grow.
            if (ok && replay_add_event(r, frame, kind, a, b) != 0) {
                replay_free(r);
                return REPLAY_TOO_LONG;
            }
            last_event_frame = frame;
        }
        if (!ok) {
            replay_free(r);
            return REPLAY_BAD_LINE;
        }
    }
    *line_number = index + 1;
    replay_free(r);
    return REPLAY_CUT;
}

const char *replay_error_text(int code)
{
    /* For the terminal: UTF-8, Spanish first. */
    switch (code) {
    // Any unknown code, REPLAY_BAD_LINE included, falls through to "damaged".
    case REPLAY_OK:
        return "Sin error. / No error.";
    case REPLAY_EMPTY:
        return "El archivo está vacío. / The file is empty.";
    case REPLAY_NOT_REPLAY:
        return "No es una repetición de Teclitas. / It is not a Teclitas replay.";
    case REPLAY_VERSION:
        return "Es una repetición de otra versión del juego. / It is a replay from another version of the game.";
    case REPLAY_CUT:
        return "La repetición está cortada. / The replay is cut short.";
    case REPLAY_TOO_LONG:
        return "La repetición es demasiado larga. / The replay is too long.";
    default:
        return "La repetición está dañada. / The replay is damaged.";
    }
}

// Each byte is XORed in, then the hash is multiplied by the FNV prime, wrapping on overflow. A
// size of 0 returns hash unchanged.
unsigned replay_hash(unsigned hash, const void *data, size_t size)
{
    const unsigned char *p = (const unsigned char *)data;
    for (size_t i = 0; i < size; i++) {
        hash ^= p[i];
        hash *= 16777619u;
    }
    return hash;
}

unsigned replay_hash_int(unsigned hash, int value)
{
    // Hashes the int's bytes as they lie in memory.
    return replay_hash(hash, &value, sizeof value);
}

// Scales by 1024 and truncates toward zero, e.g. 1.5 → 1536. Values between -1/1024 and 1/1024 all
// hash as 0.
unsigned replay_hash_float(unsigned hash, float value)
{
    /* By value, not by bits: -0.0 and 0.0 are the same runner position. */
    return replay_hash_int(hash, (int)(value * 1024.0f));
}
