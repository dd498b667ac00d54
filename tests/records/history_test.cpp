/* history_test.cpp -- the players' histories: lines good and damaged, a
   line written and read back, appends that survive a cut line and two
   writers, the bound of 10,000 lines, what a history adds up to, and the
   file going with its user. */
#include "records/history.h"
#include "records/records.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Zeroing the whole struct first leaves every missed-key count at 0, so a test sees only the keys
// it sets; race mode, difficulty 2 and 61 seconds are shared by every line built here.
history_line make_line(int level, int kpm, double accuracy, int won = 1)
{
    history_line h;
    memset(&h, 0, sizeof h);
    h.when = 1781000000; /* June 2026 */
    h.mode = HISTORY_RACE;
    h.difficulty = 2;
    h.level = level;
    h.seconds = 61;
    h.keys_per_minute = kpm;
    h.accuracy = accuracy;
    h.won = won;
    return h;
}

// When history_format_line returns 0 or less, the expectation fails and an empty string comes
// back, so later comparisons fail too instead of reading an unfilled buffer.
std::string format(const history_line &h)
{
    char out[HISTORY_LINE_MAX];
    int n = history_format_line(&h, out, sizeof out);
    EXPECT_GT(n, 0);
    return n > 0 ? std::string(out, (size_t)n) : "";
}

int append(const char *user, history_line h)
{
    return records_history_append(user, &h);
}

// The length is passed with the data, so the parser sees exactly the string's bytes and cannot run
// past them.
int parse(const std::string &line, history_line *h)
{
    return history_parse_line(line.data(), line.size(), h);
}

TEST(HistoryText, GoodAndDamagedLines)
{
    struct {
        const char *line;
        int good;
        const char *why;
    } cases[] = {
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,a=2 \xc3\xb1=1", 1, "a race with keys missed"},
        {"2026-06-09 10:15:00,cocina,3,1,6,40,30,100.0,0,", 1, "no keys missed"},
        {"2026-06-09 10:15:00,tutorial,0,1,1,40,30,100,1,espacio=3 intro=1", 1, "named keys, a whole percentage"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,\",=2 \"\"=1 ==4\"", 1, "comma, quote and = as keys"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,a=2\r", 1, "a line saved with CRLF"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1", 0, "a field missing"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,,", 0, "a field too many"},
        {"2026-06-09 10:15,carrera,0,2,3,61,45,92.5,1,", 0, "a short date"},
        {"2026-13-09 10:15:00,carrera,0,2,3,61,45,92.5,1,", 0, "month 13"},
        {"2026-06-09 10:15:00,bicicleta,0,2,3,61,45,92.5,1,", 0, "an unknown mode"},
        {"2026-06-09 10:15:00,carrera,0,2,3,-61,45,92.5,1,", 0, "negative seconds"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,4x5,92.5,1,", 0, "not a number"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,100.5,1,", 0, "accuracy over 100"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92,5,1,", 0, "a decimal comma"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,2,", 0, "won is 0 or 1"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,a=0", 0, "a count of 0"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,ab=2", 0, "two characters as one key"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,a=2 ", 0, "a trailing space"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,\"a=2", 0, "a quote left open"},
        {"2026-06-09 10:15:00,carrera,0,2,3,61,45,92.5,1,\xe2\x82\xac=2", 0, "a key beyond Latin-1"},
        {"2026-06-09 10:15:00,carr", 0, "a line cut by a crash"},
        {"", 0, "empty"},
    };
    // Only whether each line is accepted is checked here; the values of the first and fourth lines
    // are checked below.
    for (auto &c : cases) {
        history_line h;
        EXPECT_EQ(parse(c.line, &h) == 0, c.good == 1) << c.why;
    }
    history_line h;
    ASSERT_EQ(parse(cases[0].line, &h), 0);
    EXPECT_EQ(h.mode, HISTORY_RACE);
    // Two fields packed into one number so a mismatch shows both: difficulty 2 and level 3 give
    // 2*100+3 = 203.
    EXPECT_EQ(h.difficulty * 100 + h.level, 203);
    EXPECT_EQ(h.keys_per_minute, 45);
    EXPECT_DOUBLE_EQ(h.accuracy, 92.5);
    EXPECT_EQ(h.missed['a'], 2);
    EXPECT_EQ(h.missed[0xF1], 1) << "UTF-8 in the file, Latin-1 in the game";
    ASSERT_EQ(parse(cases[3].line, &h), 0);
    // The fourth case lists comma=2, quote=1 and equals=4, so 2*100 + 1*10 + 4 = 214.
    EXPECT_EQ(h.missed[','] * 100 + h.missed['"'] * 10 + h.missed['='], 214);
}

TEST(HistoryText, ALineReadsBackAsItWasWritten)
{
    // An accuracy of 88.46 is written with one decimal and reads back as 88.5, which the check on
    // accuracy below expects.
    history_line h = make_line(4, 37, 88.46);
    h.mode = HISTORY_KITCHEN;
    h.game_type = 3;
    h.won = 0;
    h.missed['5'] = 2;
    h.missed[','] = 1;
    h.missed['"'] = 1;
    h.missed['='] = 3;
    h.missed[0xD1] = 4; /* Ñ */
    h.missed[' '] = 1;
    h.missed['\r'] = 2;
    h.missed[7] = 5; /* not a key anyone types: left out */
    std::string line = format(h);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Counts 4, 3, 2, 2, 1 come out in that order; the two keys missed twice keep key order, so
    // carriage return (13) goes before '5' (53).
    EXPECT_NE(line.find(",cocina,3,2,4,61,37,88.5,0,\"\xc3\x91=4 ==3 intro=2 5=2 espacio=1"), std::string::npos)
        << line << " (most missed first, equals in key order, quoted for the comma)";
    history_line back;
    ASSERT_EQ(parse(line, &back), 0) << line;
    EXPECT_EQ(back.when, h.when);
    EXPECT_EQ(back.mode, HISTORY_KITCHEN);
    EXPECT_NEAR(back.accuracy, 88.5, 1e-9);
    // The formatter leaves key 7 out, so it is cleared here before the whole table is compared
    // with the parsed one.
    h.missed[7] = 0;
    EXPECT_EQ(memcmp(back.missed, h.missed, sizeof h.missed), 0);
}

class History : public RecordsTest
{
  protected:
    std::string file(const char *user)
    {
        char p[4096];
        EXPECT_EQ(records_history_path(user, p, sizeof p), 0);
        return p;
    }
    // The summary is written into the member s, so the pointer stays valid and s can be read
    // directly after the call, as the Ana test does.
    history_summary *summary(const char *user)
    {
        records_history_summary(user, &s);
        return &s;
    }
    history_summary s;
};

TEST_F(History, AppendsMakeTheFileWithItsHeaderAndANameIsOneSafeFile)
{
    ASSERT_EQ(append("Ana", make_line(1, 20, 90)), 0);
    ASSERT_EQ(append("Ana", make_line(2, 30, 95)), 0);
    std::string text = read_bytes(path("historial/Ana.csv"));
    EXPECT_EQ(text.substr(0, strlen(HISTORY_HEADER) + 1), std::string(HISTORY_HEADER) + "\n");
    // The header line plus two appended lines makes three newlines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(summary("Ana")->sessions, 2);
    EXPECT_EQ(s.recent[1].keys_per_minute, 30) << "oldest first";

    /* A name of slashes and dots stays in the folder. */
    ASSERT_EQ(append("../Pe\xf1"
                     "a/",
                     make_line(1, 20, 90)),
              0);
    // Each slash, dot and byte above ASCII becomes an underscore and two hex digits, so the name
    // cannot climb out of the history folder.
    EXPECT_NE(read_bytes(path("historial/_2E_2E_2FPe_F1a_2F.csv")), "");
    EXPECT_EQ(summary("Nadie")->sessions, 0) << "no file: an empty history";
}

TEST_F(History, ALineCutByACrashIsSkippedAndTheNextOneIsWhole)
{
    ASSERT_EQ(append("Ana", make_line(1, 20, 90)), 0);
    std::string good = read_bytes(file("Ana"));
    /* What a crash in the middle of the second append leaves. */
    write_bytes(file("Ana"), good + "2026-06-09 10:15:00,carrera,0,2");
    ASSERT_EQ(append("Ana", make_line(3, 40, 99)), 0);
    history_summary *t = summary("Ana");
    EXPECT_EQ(t->sessions, 2) << read_bytes(file("Ana"));
    EXPECT_EQ(t->skipped, 1);
    // 20*1000 + 40 = 20040 shows the first line kept and the new line after it, in that order.
    EXPECT_EQ(t->recent[0].keys_per_minute * 1000 + t->recent[1].keys_per_minute, 20040);
    EXPECT_EQ(read_bytes(file("Ana")).substr(0, good.size()), good) << "earlier lines untouched";

    /* A write that fails adds nothing and keeps what was there. */
    std::string before = read_bytes(file("Ana"));
    // The forced failure is cleared before reading back, so it cannot touch later file routines.
    records_fail_write_step(RECORDS_STEP_WRITE);
    EXPECT_EQ(append("Ana", make_line(4, 50, 99)), -1);
    records_fail_write_step(RECORDS_STEP_NONE);
    EXPECT_EQ(read_bytes(file("Ana")), before);
}

TEST_F(History, TheOldestLinesGoPastTenThousand)
{
    std::string text = std::string(HISTORY_HEADER) + "\n";
    // Exactly the bound plus its slack, so the append below is the first line to exceed it.
    int lines = HISTORY_MAX_LINES + HISTORY_TRIM_SLACK;
    for (int i = 1; i <= lines; i++) {
        text += format(make_line(i % 900 + 1, i % 1000, 90)) + "\n";
    }
    // Appending first makes the history folder and file exist; the text then replaces the file's
    // contents.
    ASSERT_EQ(append("Ana", make_line(1, 1, 90)), 0);
    write_bytes(file("Ana"), text);
    /* At the bound and its slack nothing is trimmed; one more is. */
    ASSERT_EQ(append("Ana", make_line(999, 7, 90)), 0);
    std::string after = read_bytes(file("Ana"));
    // After trimming, the header plus HISTORY_MAX_LINES lines remain.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), HISTORY_MAX_LINES + 1);
    EXPECT_EQ(after.substr(0, strlen(HISTORY_HEADER)), HISTORY_HEADER);
    history_summary *t = summary("Ana");
    EXPECT_EQ(t->sessions, HISTORY_MAX_LINES);
    EXPECT_EQ(t->skipped, 0);
    EXPECT_EQ(t->recent[HISTORY_RECENT - 1].keys_per_minute, 7) << "the new line is the last";
    history_line first;
    size_t start = after.find('\n') + 1;
    ASSERT_EQ(history_parse_line(after.data() + start, after.find('\n', start) - start, &first), 0);
    EXPECT_EQ(first.keys_per_minute, (lines - HISTORY_MAX_LINES + 2) % 1000) << "the oldest went";
}

TEST_F(History, TwoGamesAppendingAtOnceLoseNoLine)
{
    const int each = 150;
    pid_t kids[2];
    for (int k = 0; k < 2; k++) {
        kids[k] = fork();
        ASSERT_GE(kids[k], 0);
        if (kids[k] == 0) {
            // Each child appends 150 lines for the same user and reports a failed append through
            // exit status 1; _exit skips the copied parent's exit handlers.
            for (int i = 0; i < each; i++) {
                history_line h = make_line(k + 1, i, 90);
                if (records_history_append("Ana", &h) != 0) {
                    _exit(1);
                }
            }
            _exit(0);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    history_summary *t = summary("Ana");
    // Every line from both writers must be there whole: 300 sessions and nothing skipped.
    EXPECT_EQ(t->sessions, 2 * each);
    EXPECT_EQ(t->skipped, 0);
}

TEST_F(History, ASummaryKeepsTheLastThirtyAndTheirKeys)
{
    std::string text = std::string(HISTORY_HEADER) + "\n";
    // Thirty-five lines with keys per minute 10..44 and accuracy 50..84; only the last thirty (i =
    // 5..34) reach the recent list, keys per minute 15..44.
    for (int i = 0; i < 35; i++) {
        history_line h = make_line(1, 10 + i, 50 + i);
        /* 'q' only in the first five, which fall off the chart. */
        h.missed[i < 5 ? (int)'q' : (int)'j'] = 1;
        h.missed[0xF1] = i == 34 ? 3 : 0;
        text += format(h) + "\n";
        if (i == 20) {
            // A damaged line in the middle counts as skipped and leaves the sessions around it
            // intact.
            text += "damaged,line\n";
        }
    }
    history_summary t;
    history_summary_of_text(text.data(), text.size(), &t);
    EXPECT_EQ(t.sessions, 35);
    EXPECT_EQ(t.skipped, 1);
    EXPECT_EQ(t.seconds, 35 * 61);
    EXPECT_EQ(t.best_keys_per_minute, 44);
    ASSERT_EQ(t.recent_count, HISTORY_RECENT);
    EXPECT_EQ(t.recent[0].keys_per_minute, 15);
    EXPECT_EQ(t.recent[29].keys_per_minute, 44);
    EXPECT_EQ(t.missed['q'], 0);
    EXPECT_EQ(t.missed['j'], 30);
    int keys[3];
    // Only 'j' (30 misses) and the key at 0xF1 (3 misses) have counts in the recent lines, so two
    // keys come back though three were asked for.
    ASSERT_EQ(history_keys_to_practise(&t, keys, 3), 2);
    EXPECT_EQ(keys[0], 'j');
    EXPECT_EQ(keys[1], 0xF1);
    EXPECT_EQ(history_best_recent(&t), 29);
    int kpm = 0;
    double acc = 0;
    // The last five recent lines have keys per minute 40..44 and accuracy 80..84, whose means are
    // 42 and 82.0.
    history_recent_means(&t, 5, &kpm, &acc);
    EXPECT_EQ(kpm, 42);
    EXPECT_DOUBLE_EQ(acc, 82.0);
}

TEST_F(History, RemovingAUsersHistory)
{
    ASSERT_EQ(append("Ana", make_line(1, 20, 90)), 0);
    ASSERT_EQ(append("Beto", make_line(1, 20, 90)), 0);
    EXPECT_EQ(records_history_remove("Ana"), 0);
    EXPECT_EQ(read_bytes(file("Ana")), "");
    EXPECT_EQ(summary("Beto")->sessions, 1) << "the others' stay";
    // Removing a history that is already gone still returns 0.
    EXPECT_EQ(records_history_remove("Ana"), 0) << "nothing left to remove is no failure";
}

} // namespace
