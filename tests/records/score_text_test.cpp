/* score_text_test.cpp -- the high-score tables in memory and as text:
   the default table, formatting, parsing, the integrity codes, inserting. */
#include "records/hiscores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

const std::string KIND = "Teclitas Archivo de High-Scores";
const std::string DEFAULT_TEXT = "Teclitas Archivo de High-Scores;2.0\n"
                                 "Zorvaquen;5000;1\nZorvaquen;4000;2\nZorvaquen;3000;3\n"
                                 "Zorvaquen;2000;4\nZorvaquen;1000;5\n";

// The entry is zeroed first, so memcmp over whole tables also compares the unused name bytes.
// snprintf cuts a long name to fit the field.
score_entry entry(const char *name, int score, int level)
{
    score_entry e;
    memset(&e, 0, sizeof e);
    snprintf(e.name, sizeof e.name, "%s", name);
    e.score = score;
    e.level = level;
    return e;
}

std::string format(const score_table &t)
{
    char out[SCORE_BUFFER_SIZE];
    int n = format_score_table(&t, out);
    // A negative return from format_score_table shows as "<refused>", so tests can compare it with
    // plain strings.
    return n < 0 ? "<refused>" : std::string(out, (size_t)n);
}

/* The reader's code alone. */
int check(const std::string &text)
{
    // The parsed table is thrown away; only the returned code matters.
    score_table t;
    return parse_score_text(text.data(), (int)text.size(), &t);
}

TEST(ScoreText, DefaultTableAndItsText)
{
    score_table t = default_score_table(1);
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        EXPECT_STREQ(t.entries[i].name, "Zorvaquen");
        EXPECT_EQ(t.entries[i].score, 5000 - 1000 * i);
        EXPECT_EQ(t.entries[i].level, i + 1);
    }
    EXPECT_EQ(format(t), DEFAULT_TEXT);
    EXPECT_EQ(check(DEFAULT_TEXT), 0);
    /* The races' table: runners a child can beat at the first difficulty. */
    score_table races = default_score_table(0);
    // The races' file carries the same header and version as the kitchen's, followed by its own
    // runners.
    EXPECT_EQ(format(races), KIND + ";2.0\nSof\xed" "a;8000;1\nGustav;6000;1\nHadji;4000;1\nKhaf\xfa;2500;1\nEric;1200;1\n");
    for (int i = 1; i < SCORE_ENTRIES; i++) {
        EXPECT_LT(races.entries[i].score, races.entries[i - 1].score);
    }
    EXPECT_STREQ(score_file_name(0), "hs_carreras.dat");
    EXPECT_STREQ(score_file_name(1), "hs_cocina.dat");
    // Every mode other than 0 names the kitchen file, -3 included.
    EXPECT_STREQ(score_file_name(-3), "hs_cocina.dat");
}

TEST(ScoreText, RoundTripWithNegativesAndLatin1)
{
    score_table t = default_score_table(1);
    // The smallest int is written as -2147483647 - 1, since 2147483648 does not fit in an int
    // literal. Both extremes and the negative level must round-trip exactly.
    t.entries[0] = entry("Ni\xF1" "a Mu\xF1oz \xBF" "qu\xE9?", -2147483647 - 1, -3);
    // The 80 characters fill the name field, as the 100-character name read back below shows.
    t.entries[2] = entry(std::string(80, 'z').c_str(), 2147483647, 0);
    std::string text = format(t);
    EXPECT_EQ(check(text), 0);
    score_table back;
    ASSERT_EQ(parse_score_text(text.data(), (int)text.size(), &back), 0);
    EXPECT_EQ(memcmp(&back, &t, sizeof t), 0);
}

TEST(ScoreText, IntegrityCodes)
{
    // The codes traced by the cases: 500 for an empty or wrong kind and 501 for a missing version.
    // 505 means fewer than five complete entries. A last line without '\n' still counts, empty
    // fields between ';' are skipped, and text after the fifth entry is ignored.
    const std::string lines = "A;1;1\nB;2;2\nC;3;3\nD;4;4\nE;5;5\n";
    struct {
        std::string text;
        int code;
    } cases[] = {
        {"", 500},
        {"Teclitas Archivo de Usuarios;2.0\n" + lines, 500},
        {KIND, 501},
        {KIND + ";", 501},
        {KIND + ";0.5\n" + lines, 502},
        {KIND + ";1.9\n" + lines, 503},
        {KIND + ";2.5\n" + lines, 504},
        {KIND + ";2\n" + lines, 0},
        {KIND + ";2.0\n" + lines, 0},
        {KIND + ";2.00\n" + lines, 0},
        {KIND + ";2.0\nA;1;1\nB;2;2\nC;3;3\nD;4;4\n", 505},
        {KIND + ";2.0\nA;1;1\nB;2;2\nC;3;3\nD;4;4\nE;5", 505},
        {KIND + ";2.0\nA;1;1\nB;2;2\nC;3;3\nD;4;4\nE;5;5", 0},
        {KIND + ";2.0\n;;A;;1;1\nB;2;2\nC;3;3\nD;4;4\nE;5;5\nextra", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check(c.text), c.code) << c.text;
    }
}

TEST(ScoreText, ParseRefusesOtherKindsAndOtherVersionsSilently)
{
    struct {
        std::string text;
        int result;
    } cases[] = {
        {DEFAULT_TEXT, 0},
        {KIND + ";1.5\nA;1;1\n", 503},
        {KIND + ";2.5\nA;1;1\n", 504},
        {"Otro;2.0\nA;1;1\n", 500},
        {KIND, 501},
        {"", 500},
    };
    for (const auto &c : cases) {
        score_table t;
        CaptureStdout();
        // A refused text prints nothing; only the returned code tells the caller.
        EXPECT_EQ(parse_score_text(c.text.data(), (int)c.text.size(), &t), c.result) << c.text;
        EXPECT_EQ(GetCapturedStdout(), "") << c.text;
    }
}

TEST(ScoreText, ParseReadsFieldsLikeTheGameWritesThem)
{
    // ";;Ana;;-70;2" reads as Ana, -70, 2, and "x" as a score reads 0. The 100 L's are cut to 80.
    // With only three entries the parse gives 505, and the rest stay zeroed.
    std::string text = KIND + ";2.0\n;;Ana;;-70;2\nLuis;x;-1\n" + std::string(100, 'L') + ";9;9\n";
    score_table t;
    ASSERT_EQ(parse_score_text(text.data(), (int)text.size(), &t), 505); /* two entries short */
    EXPECT_STREQ(t.entries[0].name, "Ana");
    EXPECT_EQ(t.entries[0].score, -70);
    EXPECT_EQ(t.entries[0].level, 2);
    EXPECT_STREQ(t.entries[1].name, "Luis");
    EXPECT_EQ(t.entries[1].score, 0); /* no digits reads as 0 */
    EXPECT_EQ(t.entries[1].level, -1);
    EXPECT_EQ(std::string(t.entries[2].name), std::string(80, 'L'));
    /* Missing entries stay cleared. */
    EXPECT_STREQ(t.entries[3].name, "");
    EXPECT_EQ(t.entries[4].score, 0);
}

TEST(ScoreText, OnlyTheFirst4095CharactersAreLookedAt)
{
    std::string head = KIND + ";2.0\nA;1;1\nB;2;2\nC;3;3\nD;4;4\n";
    // The length is 4096 with the level's '5' at index 4094, which is the 4095th character. So the
    // fifth entry is complete inside the window.
    std::string padded = head + std::string(4095 - head.size() - 4, 'E') + ";5;5\n";
    ASSERT_EQ(padded.size(), 4096u);
    EXPECT_EQ(check(padded), 0); /* "5" of the level is the 4095th character */
    // One more 'E' moves that '5' to index 4095, outside the window, so the fifth entry lacks its
    // level and the code is 505.
    std::string longer = head + std::string(4095 - head.size() - 3, 'E') + ";5;5\n";
    EXPECT_EQ(check(longer), 505);
}

TEST(ScoreText, InsertMovesEntriesDownAndDropsTheLast)
{
    // Positions inside 0 to 4 shift the entries from there down one and drop e4. -1 and 5 leave
    // the table alone. In every case the table's own pointer comes back.
    score_entry fresh = entry("Ana", 4500, 3);
    struct {
        int position;
        const char *names[5];
    } cases[] = {
        {0, {"Ana", "e0", "e1", "e2", "e3"}},
        {2, {"e0", "e1", "Ana", "e2", "e3"}},
        {4, {"e0", "e1", "e2", "e3", "Ana"}},
        {-1, {"e0", "e1", "e2", "e3", "e4"}},
        {5, {"e0", "e1", "e2", "e3", "e4"}},
    };
    for (const auto &c : cases) {
        score_table t;
        for (int i = 0; i < SCORE_ENTRIES; i++) {
            t.entries[i] = entry(("e" + std::to_string(i)).c_str(), 100 - i, i);
        }
        EXPECT_EQ(insert_score(c.position, &t, &fresh), &t);
        for (int i = 0; i < SCORE_ENTRIES; i++) {
            EXPECT_STREQ(t.entries[i].name, c.names[i]) << c.position << " " << i;
        }
        if (c.position >= 0 && c.position < SCORE_ENTRIES) {
            EXPECT_EQ(t.entries[c.position].score, 4500);
            EXPECT_EQ(t.entries[c.position].level, 3);
        }
    }
}

TEST(ScoreText, NamesThatCouldNotBeReadBackAreRefused)
{
    // An empty name, or one holding ';' or a newline, could not be read back. insert_score leaves
    // the table unchanged, and a table holding such an entry is refused whole by format with a "no
    // se guardo" message.
    const char *bad[] = {"", "An;a", "Ana\n", "\n"};
    for (const char *name : bad) {
        score_table t = default_score_table(1);
        score_table before = t;
        score_entry e = entry(name, 1, 1);
        EXPECT_FALSE(score_entry_storable(&e)) << name;
        insert_score(0, &t, &e);
        EXPECT_EQ(memcmp(&t, &before, sizeof t), 0) << name;
        t.entries[3] = e;
        CaptureStdout();
        EXPECT_EQ(format(t), "<refused>") << name;
        EXPECT_NE(GetCapturedStdout().find("no se guardo"), std::string::npos);
    }
    score_entry full = entry("x", 1, 1);
    // A name that fills the field with no terminator is refused too.
    memset(full.name, 'x', sizeof full.name); /* no terminator */
    EXPECT_FALSE(score_entry_storable(&full));
}

} // namespace
