/* progress.cpp -- "teclitas --progress": each player's summary as a table
   on the terminal, or all the histories as one CSV file, for a teacher.
   No display, no sound, nothing written but the CSV file asked for. */
#include "game/game.h"

#include "options/stats.h"
#include "records/history.h"
#include "records/records.h"
#include "records/user_db.h"
#include "shell/bilingual.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

/* Sessions the "recent" figures are the mean of. */
#define RECENT_SESSIONS 5

/* Latin-1 (the records' names) as UTF-8 (the terminal's and the CSV's). */
static std::string utf8(const char *latin1)
{
    // Each byte from 0x80 up becomes two UTF-8 bytes. For example, 0xE1 gives 0xC3 0xA1, because
    // 0xE1 >> 6 is 3 and 0xE1 & 0x3F is 0x21.
    std::string out;
    for (const unsigned char *p = (const unsigned char *)latin1; *p; p++) {
        if (*p < 0x80) {
            out += (char)*p;
        } else {
            out += (char)(0xC0 | (*p >> 6));
            out += (char)(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

/* A name typed on the command line (UTF-8, or Latin-1 already) as the
   records keep it. */
static std::string latin1(const char *text)
{
    std::string out;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        // Only a lead byte 0xC2 or 0xC3 followed by a continuation byte is folded into one Latin-1
        // byte, so 0xC3 0xA1 goes back to 0xE1. Every other byte is copied as it is. At the last
        // byte, p[1] is the terminator, which fails the continuation test.
        if ((p[0] == 0xC2 || p[0] == 0xC3) && (p[1] & 0xC0) == 0x80) {
            out += (char)(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            p++;
        } else {
            out += (char)*p;
        }
    }
    return out;
}

/* text padded with spaces to width characters (UTF-8 counted as such). */
static std::string pad(const std::string &text, size_t width, int right)
{
    size_t chars = 0;
    for (unsigned char c : text) {
        // Counts every byte that is not a UTF-8 continuation byte, so a two-byte letter counts
        // once. Text already width characters long or longer gets no fill and is never cut.
        chars += (c & 0xC0) != 0x80;
    }
    std::string fill = chars < width ? std::string(width - chars, ' ') : "";
    return right ? fill + text : text + fill;
}

/* Every word the summary and the CSV file write. */
static const struct progress_words {
    bilingual player = {"Player", "Jugador"};
    bilingual games = {"Games", "Partidas"};
    bilingual time = {"Time", "Tiempo"};
    bilingual best = {"Best", "Mejor"};
    bilingual recent = {"Recent", "Reciente"};
    bilingual accuracy = {"Accuracy", "Aciertos"};
    bilingual to_practise = {"To practise", "Para practicar"};
    // The Spanish header puts the user column before HISTORY_HEADER, while the English header
    // spells out its columns here.
    bilingual csv_header = {"user,date,mode,type,difficulty,level,seconds,keys_per_minute,accuracy,won,keys_missed",
                            "usuario," HISTORY_HEADER};
    bilingual cannot_write = {"cannot be written", "no se pudo escribir"};
    bilingual no_such_player = {"there is no player of that name", "no hay ning\xc3\xban jugador con ese nombre"};
    bilingual no_players = {"There are no players yet.", "Todav\303\255a no hay jugadores."};
} WORDS = {};

static std::string keys_to_practise(const history_summary *s, int language)
{
    int keys[3];
    // At most 3 keys are listed; with none, the column shows "-".
    int n = history_keys_to_practise(s, keys, 3);
    std::string out;
    for (int i = 0; i < n; i++) {
        char name[16];
        history_key_name(keys[i], language, name, sizeof name);
        out += (i ? " " : "") + std::string(name);
    }
    return n ? out : "-";
}

static void print_table(const user_record *users, int count, int language)
{
    /* The name column as wide as the longest name. */
    size_t NAME_W = strlen(in_language(WORDS.player, language));
    for (int i = 0; i < count; i++) {
        // The name width counts characters of the UTF-8 form, the same way pad does, so the header
        // and every row line up.
        std::string name = pad(utf8(users[i].name), 0, 0);
        size_t chars = 0;
        for (unsigned char c : name) {
            chars += (c & 0xC0) != 0x80;
        }
        NAME_W = chars > NAME_W ? chars : NAME_W;
    }
    printf("%s %s %s %s %s %s  %s\n", pad(in_language(WORDS.player, language), NAME_W, 0).c_str(),
           pad(in_language(WORDS.games, language), 8, 1).c_str(), pad(in_language(WORDS.time, language), 15, 1).c_str(),
           pad(in_language(WORDS.best, language), 6, 1).c_str(), pad(in_language(WORDS.recent, language), 8, 1).c_str(),
           pad(in_language(WORDS.accuracy, language), 8, 1).c_str(), in_language(WORDS.to_practise, language));
    for (int i = 0; i < count; i++) {
        // The summary is allocated for each player and freed after that player's row. If the
        // allocation fails, the table stops at that row.
        history_summary *s = (history_summary *)malloc(sizeof *s);
        if (!s) {
            return;
        }
        records_history_summary(users[i].name, s);
        char time_text[48], best[16], recent[16], accuracy[16], games[16];
        stats_format_time(s->seconds, time_text, sizeof time_text);
        /* Speed over the last few games; accuracy over the chart's. */
        int recent_kpm = 0, all_kpm = 0;
        double recent_accuracy = 0, mean_accuracy = 0;
        // The recent speed is the mean over RECENT_SESSIONS (5) sessions, while the accuracy
        // column uses the mean over HISTORY_RECENT sessions.
        history_recent_means(s, RECENT_SESSIONS, &recent_kpm, &recent_accuracy);
        history_recent_means(s, HISTORY_RECENT, &all_kpm, &mean_accuracy);
        snprintf(games, sizeof games, "%d", s->sessions);
        snprintf(best, sizeof best, "%d", s->best_keys_per_minute);
        snprintf(recent, sizeof recent, "%d", recent_kpm);
        snprintf(accuracy, sizeof accuracy, "%.1f%%", mean_accuracy);
        // A player with no sessions shows "-" for best, recent and accuracy, while games and time
        // are printed as they are.
        int none = s->sessions == 0;
        printf("%s %s %s %s %s %s  %s\n", pad(utf8(users[i].name), NAME_W, 0).c_str(), pad(games, 8, 1).c_str(),
               pad(time_text, 15, 1).c_str(), pad(none ? "-" : best, 6, 1).c_str(),
               pad(none ? "-" : recent, 8, 1).c_str(), pad(none ? "-" : accuracy, 8, 1).c_str(),
               keys_to_practise(s, language).c_str());
        free(s);
    }
}

/* One history file's good lines, each after the user's name, the mode in
   the language. */
static void add_csv_lines(std::string &out, const user_record *u, int language)
{
    size_t length = 0;
    char *text = records_history_text(u->name, &length);
    if (!text) {
        return;
    }
    std::string name = utf8(u->name);
    // A name holding a comma or a double quote is quoted for CSV with its inner quotes doubled, so
    // Ana "B" becomes "Ana ""B""".
    if (name.find_first_of(",\"") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : name) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        name = quoted + "\"";
    }
    const char *end = text + length;
    for (const char *p = text; p < end;) {
        // Splits the text on newlines. A last line without a newline is still taken, and p stops
        // exactly at end.
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        size_t len = nl ? (size_t)(nl - p) : (size_t)(end - p);
        history_line h;
        char line[HISTORY_LINE_MAX];
        // Each line is parsed and then formatted again. Lines that fail either step are left out,
        // and every line written has the formatter's layout.
        int n = history_parse_line(p, len, &h) == 0 ? history_format_line(&h, line, sizeof line) : -1;
        if (n > 0) {
            /* The mode is the second field; the date before it has no comma. */
            const char *mode = strchr(line, ',') + 1;
            const char *after = strchr(mode, ',');
            // Rebuilds the line from four pieces: the name, the date with its comma, the mode's
            // name in the language, and everything from the comma after the mode field onward.
            out += name + "," + std::string(line, (size_t)(mode - line)) + history_mode_name(h.mode, language) + after +
                   "\n";
        }
        p = nl ? nl + 1 : end;
    }
    // A user whose history cannot be read adds no lines.
    free(text);
}

static int write_csv(const char *file, const user_record *users, int count, int language)
{
    std::string out = std::string(in_language(WORDS.csv_header, language)) + "\n";
    for (int i = 0; i < count; i++) {
        add_csv_lines(out, &users[i], language);
    }
    // A file name of "-" sends the CSV to standard output. Otherwise write_records_file writes it
    // whole, and a failure gives status 1 with a message.
    if (strcmp(file, "-") == 0) {
        fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    if (write_records_file(file, out.data(), (int)out.size()) != 0) {
        fprintf(stderr, "teclitas: %s: %s\n", file, in_language(WORDS.cannot_write, language));
        return 1;
    }
    return 0;
}

int game_progress(const char *user, const char *csv_file)
{
    int count = 0, language = 1;
    // language starts as 1 and is passed to records_read_users, which may change it. A null table
    // gives status 1.
    user_record *users = records_read_users(&count, &language);
    if (!users) {
        return 1;
    }
    const user_record *chosen = users;
    if (user) {
        // The typed name is converted to Latin-1 and compared exactly. The first match is taken
        // and count becomes 1, so only that player is printed or written.
        std::string wanted = latin1(user);
        chosen = nullptr;
        for (int i = 0; i < count && !chosen; i++) {
            if (wanted == users[i].name) {
                chosen = &users[i];
            }
        }
        if (!chosen) {
            fprintf(stderr, "teclitas: %s: %s\n", user, in_language(WORDS.no_such_player, language));
            free(users);
            return 1;
        }
        count = 1;
    }
    int status = 0;
    // With a CSV file, the header is written even when there are no players; only the table prints
    // the no-players message.
    if (csv_file) {
        status = write_csv(csv_file, chosen, count, language);
    } else if (count == 0) {
        printf("%s\n", in_language(WORDS.no_players, language));
    } else {
        print_table(chosen, count, language);
    }
    // users is freed on every path after it was read. status is 0 unless the CSV could not be
    // written.
    free(users);
    return status;
}
