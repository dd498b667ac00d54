/* history.cpp -- the players' histories: a CSV line per level played,
   written and read back, what a history adds up to, and the files. */
#include "records/history.h"

#include "records/records.h"
#include "shell/bilingual.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The words stored in the file's mode column, indexed by HISTORY_RACE, HISTORY_KITCHEN and
// HISTORY_TUTORIAL; history_parse_line matches them exactly, so changing one makes lines already
// written unreadable.
static const char *const MODE_WORDS[HISTORY_MODES] = {"carrera", "cocina", "tutorial"};
/* The words a teacher reads: the modes, and the two keys without a sign. */
static const bilingual MODE_NAMES[HISTORY_MODES] = {
    {"race", "carrera"}, {"kitchen", "cocina"}, {"tutorial", "tutorial"}};
static const bilingual SPACE_NAME = {"space", "espacio"};
static const bilingual ENTER_NAME = {"Enter", "Intro"};
// Space and Enter are written as these words in the missed column, because a raw space would split
// the pairs and a raw CR would end the line.
#define KEY_SPACE_WORD "espacio"
#define KEY_ENTER_WORD "intro"
// The columns of HISTORY_HEADER; a line with any other count of fields is rejected by
// history_parse_line.
#define FIELDS 10

/* Upper bounds of the numbers a line may hold; a bigger one is damage. */
#define MAX_SMALL 999
// Ranges read_number enforces when a line is read back; a value outside them makes the whole line
// count as damaged.
#define MAX_SECONDS 10000000
#define MAX_KEYS_PER_MINUTE 100000
#define MAX_MISSED 1000000

const char *history_mode_word(int mode)
{
    // Any mode outside 0..HISTORY_MODES-1 gives an empty string, which then fails the mode match
    // when read back.
    return mode >= 0 && mode < HISTORY_MODES ? MODE_WORDS[mode] : "";
}

const char *history_mode_name(int mode, int language)
{
    return mode >= 0 && mode < HISTORY_MODES ? in_language(MODE_NAMES[mode], language) : "";
}

/* A Latin-1 code as UTF-8; returns the bytes written (out holds 3). */
static int latin1_to_utf8(int c, char *out)
{
    // Codes below 0x80 are one byte. Codes 0x80..0xFF take two: for 0xE9, 0xC0|(0xE9>>6)=0xC3 and
    // 0x80|0x29=0xA9.
    if (c < 0x80) {
        out[0] = (char)c;
        out[1] = '\0';
        return 1;
    }
    out[0] = (char)(0xC0 | (c >> 6));
    out[1] = (char)(0x80 | (c & 0x3F));
    out[2] = '\0';
    return 2;
}

/* A key can be kept when a child can be asked to type it. */
static int keepable_key(int c)
{
    // This drops control codes other than space and CR, DEL and 0x80..0x9F, so a missed list never
    // holds bytes a spreadsheet would show as garbage.
    return c == ' ' || c == '\r' || (c > ' ' && c < 0x7F) || c >= 0xA0;
}

void history_key_name(int key, int language, char *out, size_t size)
{
    if (key == ' ') {
        snprintf(out, size, "%s", in_language(SPACE_NAME, language));
    } else if (key == '\r') {
        snprintf(out, size, "%s", in_language(ENTER_NAME, language));
    } else {
        char u[3];
        // Only the low byte is used, so any key is shown as a Latin-1 character.
        latin1_to_utf8(key & 0xFF, u);
        snprintf(out, size, "%s", u);
    }
}

/* Appends text to out at *n; 0, or -1 when it does not fit. */
static int put(char *out, size_t size, size_t *n, const char *text)
{
    size_t len = strlen(text);
    // The +1 keeps room for the NUL; on failure nothing is copied and *n stays put, so out still
    // ends after the last whole pair.
    if (*n + len + 1 > size) {
        return -1;
    }
    memcpy(out + *n, text, len + 1);
    *n += len;
    return 0;
}

/* The keys missed, most first, as "k=n k=n". */
static void format_missed(const int *missed, char *out, size_t size)
{
    int order[HISTORY_KEYS];
    int count = 0;
    for (int c = 0; c < HISTORY_KEYS; c++) {
        // Only keys that can be written and read back are kept; the rest are dropped from the
        // line.
        if (missed[c] > 0 && keepable_key(c)) {
            order[count++] = c;
        }
    }
    /* Few keys: a simple insertion sort keeps equals in key order. */
    for (int i = 1; i < count; i++) {
        int c = order[i], j = i;
        // Strict < means a key moves only past smaller counts, so equal counts stay in rising key
        // order, which is the order the keys were collected in.
        while (j > 0 && missed[order[j - 1]] < missed[c]) {
            order[j] = order[j - 1];
            j--;
        }
        order[j] = c;
    }
    size_t n = 0;
    out[0] = '\0';
    for (int i = 0; i < count; i++) {
        char written[8], pair[32];
        if (order[i] == ' ') {
            snprintf(written, sizeof written, "%s", KEY_SPACE_WORD);
        } else if (order[i] == '\r') {
            snprintf(written, sizeof written, "%s", KEY_ENTER_WORD);
        } else {
            latin1_to_utf8(order[i], written);
        }
        // Counts are capped at MAX_MISSED so that read_missed will accept them when the line is
        // read back.
        int m = missed[order[i]] > MAX_MISSED ? MAX_MISSED : missed[order[i]];
        snprintf(pair, sizeof pair, "%s%s=%d", i > 0 ? " " : "", written, m);
        // When the list outgrows out, it stops after the last pair that fit rather than cutting
        // one in half.
        if (put(out, size, &n, pair) != 0) {
            break;
        }
    }
}

int history_format_line(const history_line *h, char *out, size_t size)
{
    char date[32];
    struct tm tm;
    time_t when = h->when;
    // The date is local time, the form read_date expects; a time that cannot be converted makes
    // the line fail.
    if (localtime_r(&when, &tm) == nullptr || strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &tm) == 0) {
        return -1;
    }
    // Accuracy is clamped to 0..100 and rounded to one decimal: 97.46 gives 974.6+0.5=975.1, so
    // tenths 975 and "97.5".
    double a = h->accuracy < 0 ? 0 : (h->accuracy > 100 ? 100 : h->accuracy);
    int tenths = (int)(a * 10.0 + 0.5);
    char missed[HISTORY_LINE_MAX];
    format_missed(h->missed, missed, sizeof missed);
    /* The missed keys are quoted when a key is a comma or a quote. */
    char quoted[2 * HISTORY_LINE_MAX + 3];
    size_t q = 0;
    // CSV quoting: the field is wrapped in quotes and each quote inside it is doubled, as
    // split_fields undoes.
    int needs_quotes = strpbrk(missed, ",\"") != nullptr;
    if (needs_quotes) {
        quoted[q++] = '"';
    }
    for (const char *p = missed; *p; p++) {
        if (*p == '"') {
            quoted[q++] = '"';
        }
        quoted[q++] = *p;
    }
    if (needs_quotes) {
        quoted[q++] = '"';
    }
    quoted[q] = '\0';
    int n = snprintf(out, size, "%s,%s,%d,%d,%d,%d,%d,%d.%d,%d,%s", date, history_mode_word(h->mode), h->game_type,
                     h->difficulty, h->level, h->seconds, h->keys_per_minute, tenths / 10, tenths % 10, h->won ? 1 : 0,
                     quoted);
    // A line of HISTORY_LINE_MAX bytes or more is refused here, because history_parse_line rejects
    // such lines as damaged.
    if (n < 0 || (size_t)n >= size || n >= HISTORY_LINE_MAX) {
        return -1;
    }
    return n;
}

/* ---- Reading a line ---- */

/* Splits a CSV line into at most max fields (quotes undone) in buf; the
   number of fields, or -1 when a quote is left open or there are more. */
static int split_fields(const char *line, size_t length, char *buf, size_t bufsize, char **fields, int max)
{
    size_t b = 0;
    int count = 0;
    size_t i = 0;
    for (;;) {
        // One more field than max, or a full buffer, makes the line fail rather than be cut short.
        if (count == max || b >= bufsize) {
            return -1;
        }
        fields[count++] = buf + b;
        if (i < length && line[i] == '"') {
            i++;
            for (;;) {
                if (i >= length) {
                    return -1; /* the quote never closed */
                }
                if (line[i] == '"') {
                    // A doubled quote inside a quoted field stands for one quote: the first is
                    // skipped and the second copied below.
                    if (i + 1 < length && line[i + 1] == '"') {
                        i++;
                    } else {
                        i++;
                        break;
                    }
                }
                if (b + 1 >= bufsize) {
                    return -1;
                }
                buf[b++] = line[i++];
            }
            // After a closing quote only a comma or the line's end may follow.
            if (i < length && line[i] != ',') {
                return -1;
            }
        } else {
            while (i < length && line[i] != ',') {
                // A quote inside an unquoted field is refused.
                if (line[i] == '"' || b + 1 >= bufsize) {
                    return -1;
                }
                buf[b++] = line[i++];
            }
        }
        buf[b++] = '\0';
        // A trailing comma gives one more, empty, field: "a," splits into "a" and "".
        if (i >= length) {
            return count;
        }
        i++; /* the comma */
    }
}

/* A whole number lo..hi written in digits alone. */
static int read_number(const char *text, int lo, int hi, int *out)
{
    // At most nine digits, so v stays below 10^9 and fits an int; signs, spaces and an empty text
    // are refused.
    if (*text == '\0' || strlen(text) > 9) {
        return -1;
    }
    long v = 0;
    for (const char *p = text; *p; p++) {
        if (*p < '0' || *p > '9') {
            return -1;
        }
        v = v * 10 + (*p - '0');
    }
    if (v < lo || v > hi) {
        return -1;
    }
    *out = (int)v;
    return 0;
}

/* "97", "97.5" or "100.0": a percentage, whatever the locale. */
static int read_percent(const char *text, double *out)
{
    const char *dot = strchr(text, '.');
    char whole[8];
    // The whole part is parsed apart from the fraction so that the decimal point is always '.',
    // unlike strtod under a comma locale.
    size_t wl = dot ? (size_t)(dot - text) : strlen(text);
    if (wl == 0 || wl >= sizeof whole) {
        return -1;
    }
    memcpy(whole, text, wl);
    whole[wl] = '\0';
    int w = 0, f = 0;
    if (read_number(whole, 0, 100, &w) != 0) {
        return -1;
    }
    double value = w;
    if (dot) {
        size_t fl = strlen(dot + 1);
        if (fl == 0 || fl > 3 || read_number(dot + 1, 0, 999, &f) != 0) {
            return -1;
        }
        // The fraction's scale follows its digit count: "97.05" gives 5/100. Then "100.5" adds up
        // to 100.5 and is refused below.
        double scale = fl == 1 ? 10.0 : (fl == 2 ? 100.0 : 1000.0);
        value += f / scale;
    }
    if (value > 100.0) {
        return -1;
    }
    *out = value;
    return 0;
}

static int read_date(const char *text, time_t *out)
{
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    int y, mo, d, h, mi, s;
    char end;
    // The exact length of 19 together with the count of 6 rules out text after the seconds; a
    // seventh conversion into end would mean extra characters.
    if (strlen(text) != 19 || sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &end) != 6) {
        return -1;
    }
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) {
        return -1;
    }
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime decide daylight saving, matching the local time localtime_r wrote; mktime
    // also carries over a day such as 31 in a short month.
    tm.tm_isdst = -1;
    *out = mktime(&tm);
    return 0;
}

/* One key of the missed list: a word, or exactly one Latin-1 character
   in UTF-8. */
static int read_key(const char *text, size_t len)
{
    // Words are compared with the length given, as text points into a longer list and is not
    // NUL-terminated at len.
    if (len == strlen(KEY_SPACE_WORD) && strncmp(text, KEY_SPACE_WORD, len) == 0) {
        return ' ';
    }
    if (len == strlen(KEY_ENTER_WORD) && strncmp(text, KEY_ENTER_WORD, len) == 0) {
        return '\r';
    }
    const unsigned char *u = (const unsigned char *)text;
    int c = -1;
    if (len == 1 && u[0] < 0x80) {
        c = u[0];
    } else if (len == 2 && (u[0] == 0xC2 || u[0] == 0xC3) && (u[1] & 0xC0) == 0x80) {
        c = ((u[0] & 0x1F) << 6) | (u[1] & 0x3F);
    }
    // A raw space is refused here because spaces separate the pairs; a space is only ever
    // "espacio".
    return c >= 0 && keepable_key(c) && c != ' ' ? c : -1;
}

static int read_missed(const char *text, int *missed)
{
    memset(missed, 0, sizeof(int) * HISTORY_KEYS);
    const char *p = text;
    while (*p) {
        // Pairs are split at each single space; two spaces in a row leave an empty pair, which has
        // no "=" and fails.
        const char *end = strchr(p, ' ');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        /* The count follows the last "=", so that "=" itself is a key. */
        const char *eq = nullptr;
        for (const char *q = p; q < p + len; q++) {
            if (*q == '=') {
                eq = q;
            }
        }
        // A pair with no "=", or nothing before it, is damage.
        if (!eq || eq == p) {
            return -1;
        }
        char count_text[16];
        size_t cl = (size_t)(p + len - eq - 1);
        if (cl == 0 || cl >= sizeof count_text) {
            return -1;
        }
        memcpy(count_text, eq + 1, cl);
        count_text[cl] = '\0';
        int count = 0;
        // With the last "=" taken, "==3" reads as the key "=" missed 3 times.
        int key = read_key(p, (size_t)(eq - p));
        if (key < 0 || read_number(count_text, 1, MAX_MISSED, &count) != 0) {
            return -1;
        }
        // A key listed twice has its counts added together.
        missed[key] += count;
        if (!end) {
            break;
        }
        p = end + 1;
        if (*p == '\0') {
            return -1; /* a trailing space */
        }
    }
    return 0;
}

int history_parse_line(const char *line, size_t length, history_line *h)
{
    // Only the final CR is dropped, so a line ending in CRLF reads like one ending in LF.
    if (length > 0 && line[length - 1] == '\r') {
        length--; /* a spreadsheet may save CRLF */
    }
    if (length == 0 || length >= HISTORY_LINE_MAX) {
        return -1;
    }
    char buf[HISTORY_LINE_MAX];
    char *f[FIELDS];
    // Fields are copied into buf, which is as large as the longest line accepted, so quotes undone
    // never need more room.
    if (split_fields(line, length, buf, sizeof buf, f, FIELDS) != FIELDS) {
        return -1;
    }
    // The line is cleared first, so every missed key not listed is 0 even though a failed read
    // leaves *h half filled.
    memset(h, 0, sizeof *h);
    h->mode = -1;
    for (int m = 0; m < HISTORY_MODES; m++) {
        if (strcmp(f[1], MODE_WORDS[m]) == 0) {
            h->mode = m;
        }
    }
    if (h->mode < 0 || read_date(f[0], &h->when) != 0 || read_number(f[2], 0, MAX_SMALL, &h->game_type) != 0 ||
        read_number(f[3], 0, MAX_SMALL, &h->difficulty) != 0 || read_number(f[4], 0, MAX_SMALL, &h->level) != 0 ||
        read_number(f[5], 0, MAX_SECONDS, &h->seconds) != 0 ||
        read_number(f[6], 0, MAX_KEYS_PER_MINUTE, &h->keys_per_minute) != 0 || read_percent(f[7], &h->accuracy) != 0 ||
        read_number(f[8], 0, 1, &h->won) != 0 || read_missed(f[9], h->missed) != 0) {
        return -1;
    }
    return 0;
}

/* ---- Summaries ---- */

void history_summary_init(history_summary *s)
{
    memset(s, 0, sizeof *s);
}

void history_summary_add(history_summary *s, const history_line *h)
{
    // Sessions, seconds and the best speed count every good line; only the last HISTORY_RECENT go
    // into the ring below.
    s->sessions++;
    s->seconds += h->seconds;
    if (h->keys_per_minute > s->best_keys_per_minute) {
        s->best_keys_per_minute = h->keys_per_minute;
    }
    history_point *p = &s->recent[s->ring_next];
    p->keys_per_minute = h->keys_per_minute;
    p->accuracy = h->accuracy;
    p->won = h->won;
    p->mode = h->mode;
    // Each ring slot keeps its own missed counts, so a session pushed out of the ring takes its
    // missed keys with it.
    memcpy(s->recent_missed[s->ring_next], h->missed, sizeof h->missed);
    // After 35 adds with a ring of 30, ring_next is 5 and slot 5 holds the 6th line, the oldest
    // still kept.
    s->ring_next = (s->ring_next + 1) % HISTORY_RECENT;
    if (s->recent_count < HISTORY_RECENT) {
        s->recent_count++;
    }
}

void history_summary_finish(history_summary *s)
{
    /* The ring's oldest point is at ring_next once it is full. */
    if (s->recent_count == HISTORY_RECENT && s->ring_next != 0) {
        history_point points[HISTORY_RECENT];
        for (int i = 0; i < HISTORY_RECENT; i++) {
            points[i] = s->recent[(s->ring_next + i) % HISTORY_RECENT];
        }
        // Only recent[] is put in order; recent_missed[] is just summed below, where order does
        // not matter.
        memcpy(s->recent, points, sizeof points);
    }
    memset(s->missed, 0, sizeof s->missed);
    for (int i = 0; i < s->recent_count; i++) {
        for (int c = 0; c < HISTORY_KEYS; c++) {
            s->missed[c] += s->recent_missed[i][c];
        }
    }
    // Once recent[] is in order, the next add writes after its last point, or at 0 when the ring
    // is full, where the oldest point now lies.
    s->ring_next = s->recent_count % HISTORY_RECENT;
}

void history_summary_of_text(const char *text, size_t length, history_summary *s)
{
    history_summary_init(s);
    const char *end = text + length;
    history_line h;
    int first = 1;
    for (const char *p = text; p < end;) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        size_t len = nl ? (size_t)(nl - p) : (size_t)(end - p);
        // Only the file's first line can be the header; a header-like line further down is parsed
        // and counted as skipped.
        int header = first && len >= strlen(HISTORY_HEADER) && strncmp(p, HISTORY_HEADER, strlen(HISTORY_HEADER)) == 0;
        // Empty lines are passed over without being counted as skipped.
        if (!header && len > 0) {
            if (history_parse_line(p, len, &h) == 0) {
                history_summary_add(s, &h);
            } else {
                s->skipped++;
            }
        }
        first = 0;
        p = nl ? nl + 1 : end;
    }
    // Finishing is needed before recent[] and missed[] are used; the functions below read them in
    // finished order.
    history_summary_finish(s);
}

int history_keys_to_practise(const history_summary *s, int *keys, int n)
{
    int order[HISTORY_KEYS];
    int count = 0;
    for (int c = 0; c < HISTORY_KEYS; c++) {
        if (s->missed[c] > 0) {
            order[count++] = c;
        }
    }
    /* Most missed first; equals keep key order. */
    for (int i = 1; i < count; i++) {
        int c = order[i], j = i;
        while (j > 0 && s->missed[order[j - 1]] < s->missed[c]) {
            order[j] = order[j - 1];
            j--;
        }
        order[j] = c;
    }
    // found is at most n, so keys needs room for n entries; n of 0 or below returns 0 and writes
    // nothing.
    int found = count < n ? count : n;
    for (int i = 0; i < found; i++) {
        keys[i] = order[i];
    }
    return found;
}

int history_best_recent(const history_summary *s)
{
    int best = -1;
    for (int i = 0; i < s->recent_count; i++) {
        // >= lets a later point win over an equal one, so the latest of equals is chosen.
        if (best < 0 || s->recent[i].keys_per_minute >= s->recent[best].keys_per_minute) {
            best = i;
        }
    }
    return best;
}

void history_recent_means(const history_summary *s, int n, int *keys_per_minute, double *accuracy)
{
    int count = n < s->recent_count ? n : s->recent_count;
    long long kpm = 0;
    double acc = 0;
    // Indexes from the end of the finished recent[] are the newest points: with 40, 41, 43 the
    // mean speed is 124/3, truncated to 41.
    for (int i = s->recent_count - count; i < s->recent_count; i++) {
        kpm += s->recent[i].keys_per_minute;
        acc += s->recent[i].accuracy;
    }
    *keys_per_minute = count > 0 ? (int)(kpm / count) : 0;
    *accuracy = count > 0 ? acc / count : 0.0;
}

/* ---- Files ---- */

/* Names in file names: letters and digits as they are, every other byte
   as _XX, so that any name is one safe file name. */
int records_history_path(const char *user, char *out, size_t size)
{
    char name[3 * 81 + 16];
    size_t n = 0;
    // The bound leaves room for a three-byte "_XX" and the NUL; a longer name is cut there.
    for (const unsigned char *p = (const unsigned char *)user; *p && n + 4 < sizeof name; p++) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')) {
            name[n++] = (char)*p;
        } else {
            // "a.b" becomes "a_2Eb"; since '_' is itself escaped, as _5F, two different names
            // never give the same file name.
            n += (size_t)snprintf(name + n, sizeof name - n, "_%02X", *p);
        }
    }
    name[n] = '\0';
    char file[sizeof name + 32];
    snprintf(file, sizeof file, "%s/%s.csv", HISTORY_FOLDER, name);
    // The name is placed under HISTORY_FOLDER and records_path builds the full path in out.
    return records_path(file, out, size);
}

int records_history_append(const char *user, const history_line *h)
{
    char path[4096], folder[4096];
    // The history folder is made before the path is built, so the first line of a new player has
    // somewhere to go.
    if (records_path(HISTORY_FOLDER, folder, sizeof folder) != 0 || records_make_folder(folder) != 0 ||
        records_history_path(user, path, sizeof path) != 0) {
        printf("No se pudo guardar el historial\n");
        fflush(stdout);
        return -1;
    }
    history_line line = *h;
    // A when of 0 is taken to mean the level has just ended and is stamped with the current time.
    if (line.when == 0) {
        line.when = time(nullptr);
    }
    char text[HISTORY_LINE_MAX];
    int n = history_format_line(&line, text, sizeof text);
    if (n < 0) {
        return -1;
    }
    // records_append_line is given the header for a new file and the HISTORY_MAX_LINES and
    // HISTORY_TRIM_SLACK limits that keep the file's size bounded.
    return records_append_line(path, HISTORY_HEADER, text, (size_t)n, HISTORY_MAX_LINES, HISTORY_TRIM_SLACK);
}

/* The most of a file that is read: the kept lines at a generous length. */
#define HISTORY_READ_MAX ((size_t)(HISTORY_MAX_LINES + HISTORY_TRIM_SLACK) * 400)

char *records_history_text(const char *user, size_t *length)
{
    char path[4096];
    *length = 0;
    if (records_history_path(user, path, sizeof path) != 0) {
        return nullptr;
    }
    // HISTORY_READ_MAX is the most that is read; the caller owns and frees the text returned.
    return records_read_file_tail(path, HISTORY_READ_MAX, length);
}

void records_history_summary(const char *user, history_summary *s)
{
    size_t length = 0;
    char *text = records_history_text(user, &length);
    // When there is no text, s is left empty, the same as a file with only a header.
    if (!text) {
        history_summary_init(s);
        return;
    }
    history_summary_of_text(text, length, s);
    free(text);
}

int records_history_remove(const char *user)
{
    char path[4096];
    if (records_history_path(user, path, sizeof path) != 0) {
        return -1;
    }
    // The same path as append is used, so removing a user removes the file their lines went to.
    return records_remove_file(path);
}
