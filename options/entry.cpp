/* entry.cpp -- the key translation of the name and password prompts, and
   the statistics panel's arithmetic. */
#include "options/entry.h"

#include "records/user_db.h"

#include <cstring>

/* Dead-accent pairs: plain, then accented (Latin-1). */
static const unsigned char ACCENT_PLAIN[] = {'a', 'e', 'i', 'o', 'u', 'A', 'E', 'I', 'O', 'U', '!'};
static const unsigned char ACCENT_MARKED[] = {225, 233, 237, 243, 250, 193, 201, 205, 211, 218, '!'};

int translate_key(int c, int *accent_pending)
{
    if (*accent_pending) {
        for (size_t i = 0; i < sizeof ACCENT_PLAIN; i++) {
            if (c == ACCENT_PLAIN[i]) {
                c = ACCENT_MARKED[i];
                break;
            }
        }
        *accent_pending = 0;
    }
    if (c == ';') {
        c = CHAR_N_TILDE;
    } else if (c == ':') {
        c = CHAR_N_TILDE_UPPER;
    } else if (c == '-') {
        c = '\'';
    } else if (c == '[' || c == '\'') {
        *accent_pending = 1;
    }
    return c;
}

void entry_type(char *text, int c, int backspace, int accent_pending)
{
    size_t length = strlen(text);
    if (backspace) {
        if (length > 0) {
            text[length - 1] = '\0';
        }
        return;
    }
    /* Control characters (Tab, Enter's CR...) would show as boxes and could
       break the records' lines: only printable Latin-1 is kept. */
    int printable = (c >= 32 && c < 127) || c >= 160;
    if (printable && !accent_pending && length < ENTRY_MAX_CHARS) {
        text[length] = (char)c;
        text[length + 1] = '\0';
    }
}

user_statistics statistics_of(const user_record *u)
{
    static const int COLOURS[5][3] = {
        {0, 64, 128}, {0, 128, 255}, {255, 128, 64}, {200, 200, 230}, {225, 225, 0},
    };
    user_statistics s;
    int played = u->seconds_played > 0 ? u->seconds_played : 0;
    s.hours = played / 3600;
    s.minutes = (played / 60) % 60;
    s.seconds = played % 60;
    s.best_per_minute = u->best_keys_per_minute;
    /* In 64 bits: a long-kept record's keys times 60 overflows an int. */
    s.average_per_minute = played > 0 ? (int)((long long)u->keys_typed * 60 / played) : 0;
    s.race_level = u->race_max_level;
    s.kitchen_level = u->kitchen_max_level;
    int m = u->race_max_level > u->kitchen_max_level ? u->race_max_level : u->kitchen_max_level;
    m = m < 1 ? 1 : (m > 5 ? 5 : m);
    s.name_r = COLOURS[m - 1][0];
    s.name_g = COLOURS[m - 1][1];
    s.name_b = COLOURS[m - 1][2];
    return s;
}
