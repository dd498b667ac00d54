/* user_text_test.cpp -- the user database as text: default database,
   formatting byte for byte, parsing, the integrity codes and what can be
   stored, with no file involved. */
#include "build_config.h"
#include "records/records.h"
#include "records/user_db.h"
#include "shell/shared.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

struct table_deleter {
    // parse_user_database's table is released with free, as check does, so the smart pointer must
    // not use delete.
    void operator()(user_record *t) const { free(t); }
};
using table_ptr = std::unique_ptr<user_record, table_deleter>;

// Starts the count at -1 so an unwritten count shows. A code of 0 must come with a table and any
// other code without one; ownership of the table passes to the caller. language may be null.
table_ptr parse(const std::string &text, int *count, int *language = nullptr)
{
    *count = -1;
    user_record *table = nullptr;
    int code = parse_user_database(text.data(), (int)text.size(), &table, count, language);
    EXPECT_EQ(code == 0, table != nullptr) << code;
    return table_ptr(table);
}

// A refusal becomes "<refused>" so tests can compare strings. The length must equal strlen, which
// means the text is terminated and holds no NUL.
std::string format(const user_record *table, int count, int lang = 1)
{
    int length = -1;
    char *text = format_user_database(table, count, lang, &length);
    if (text == nullptr) {
        return "<refused>";
    }
    std::string s(text, (size_t)length);
    EXPECT_EQ(strlen(text), (size_t)length);
    free(text);
    return s;
}

/* The reader's code alone. */
int check(const std::string &text)
{
    user_record *table = nullptr;
    int count = -1;
    // Only the code is kept; on failure the table is null and free does nothing.
    int code = parse_user_database(text.data(), (int)text.size(), &table, &count, nullptr);
    free(table);
    return code;
}

user_record make_user(const char *name, int base, const char *password)
{
    user_record u;
    memset(&u, 0, sizeof u);
    snprintf(u.name, sizeof u.name, "%s", name);
    snprintf(u.tag, sizeof u.tag, "UNO");
    // The twelve number fields in the order the formatter writes them, filled with base, base+1,
    // ..., base+11; with base 1 a line reads 1;2;...;12, so each field's place shows in the text.
    int32_t *numbers[12] = {&u.race_score,       &u.race_contenders,      &u.race_progress,
                            &u.race_max_level,   &u.race_character,       &u.kitchen_score,
                            &u.kitchen_spare,    &u.kitchen_progress,     &u.kitchen_max_level,
                            &u.seconds_played,   &u.best_keys_per_minute, &u.keys_typed};
    for (int k = 0; k < 12; k++) {
        *numbers[k] = base + k;
    }
    snprintf(u.password, sizeof u.password, "%s", password);
    return u;
}

const std::string HEADER = "Teclitas Archivo de Usuarios";
// One valid user line: name, tag, twelve numbers and a password.
const std::string LINE = "Ana;UNO;1;2;3;4;5;6;7;8;9;10;11;12;pw\n";

class UserText : public ::testing::Test {
protected:
    // The game's language is reset around each test; format takes its language as an argument.
    void SetUp() override { records_set_language(1); }
    void TearDown() override { records_set_language(1); }
};

TEST_F(UserText, DefaultDatabaseIsOneUserTeclitas)
{
    // One byte more than the buffer size leaves room for the terminator.
    char text[RECORDS_BUFFER_SIZE + 1];
    user_db_default_text(text);
    // No line end follows the password, and the password is plain text at this stage.
    EXPECT_EQ(std::string(text), "Teclitas Archivo de Usuarios;2.0;1;Ingles\n"
                                 "Teclitas;UNO;0;0;0;1;0;0;0;0;1;0;0;0;" TECLITAS_DEFAULT_USER_PASSWORD);
    EXPECT_EQ(check(text), 0);

    int count;
    table_ptr t = parse(text, &count);
    ASSERT_TRUE(t);
    ASSERT_EQ(count, 1);
    user_record expected = make_user("Teclitas", 0, TECLITAS_DEFAULT_USER_PASSWORD);
    // Every number is zeroed and then the two levels are set to 1: the default user's values.
    int32_t *numbers[12] = {&expected.race_score,     &expected.race_contenders,
                            &expected.race_progress,  &expected.race_max_level,
                            &expected.race_character, &expected.kitchen_score,
                            &expected.kitchen_spare,  &expected.kitchen_progress,
                            &expected.kitchen_max_level, &expected.seconds_played,
                            &expected.best_keys_per_minute, &expected.keys_typed};
    for (int32_t *n : numbers) {
        *n = 0;
    }
    expected.race_max_level = 1;
    expected.kitchen_max_level = 1;
    // memcmp compares the whole record, so the parsed record must match make_user's zero fill past
    // each string as well.
    EXPECT_EQ(memcmp(t.get(), &expected, sizeof expected), 0);
}

TEST_F(UserText, FormatIsByteForByte)
{
    user_record users[2] = {make_user("Ana", 1, "pw1"), make_user("Luis", -7, "$argon2id$x")};
    // INT_MIN is written this way because 2147483648 does not fit an int, so a negated literal
    // would not be an int.
    users[1].seconds_played = -2147483647 - 1;
    users[1].keys_typed = 2147483647;
    // With base -7 the fields run from -7 to 4, except the tenth (seconds_played) and the twelfth
    // (keys_typed), which hold the extremes set above.
    EXPECT_EQ(format(users, 2),
              "Teclitas Archivo de Usuarios;2.0;2;Ingles\n"
              "Ana;UNO;1;2;3;4;5;6;7;8;9;10;11;12;pw1\n"
              "Luis;UNO;-7;-6;-5;-4;-3;-2;-1;0;1;-2147483648;3;2147483647;$argon2id$x\n");

    /* The language comes as an argument; the game's own setting is not read. */
    records_set_language(1);
    // The argument 0 gives "Espanol" even though the game's own setting is English; with 0 users
    // the header alone is written.
    EXPECT_EQ(format(users, 0, 0), "Teclitas Archivo de Usuarios;2.0;0;Espanol\n");
    records_set_language(0);
    EXPECT_EQ(format(nullptr, 0, 5), "Teclitas Archivo de Usuarios;2.0;0;Ingles\n"); /* anything but 0 */
}

/* Levels within 1..5 and counters not negative, as the game keeps them
   (they are read clamped); the modes' fields keep their extreme values. */
void keep_in_range(std::vector<user_record> &users)
{
    // Parsing clamps levels and counters, so only values already in range come back equal. i % 5
    // cycles the race level from 1 to 5 and the kitchen level from 5 to 1. For 20 users, seconds
    // reach 68400.
    for (size_t i = 0; i < users.size(); i++) {
        user_record &u = users[i];
        u.race_max_level = 1 + (int)(i % 5);
        u.kitchen_max_level = 5 - (int)(i % 5);
        u.race_score = 2147483647 - (int)i;
        u.kitchen_score = 0;
        u.seconds_played = 3600 * (int)i;
        u.best_keys_per_minute = 100 + (int)i;
        u.keys_typed = 2147483647;
    }
}

/* format -> scramble -> unscramble -> check -> parse gives every field back. */
void expect_round_trip(const std::vector<user_record> &users)
{
    int length = 0;
    char *text = format_user_database(users.data(), (int)users.size(), 1, &length);
    ASSERT_NE(text, nullptr);
    // length + 1 because the scrambler also writes a terminating NUL after the text.
    std::string scrambled(length + 1, '\0');
    scramble_records_text(text, &scrambled[0], TECLITAS_RECORDS_KEY, length);
    // The scrambled text must differ from the plain text in at least one byte.
    EXPECT_NE(memcmp(scrambled.data(), text, (size_t)length), 0);
    std::string plain(length + 1, '\0');
    scramble_records_text(scrambled.data(), &plain[0], TECLITAS_RECORDS_KEY, length);
    // length + 1 also compares the terminator written by the second pass.
    EXPECT_EQ(memcmp(plain.data(), text, (size_t)length + 1), 0);
    free(text);

    // The terminator is dropped so the parsed size is exactly the formatted length.
    plain.resize(length);
    EXPECT_EQ(check(plain), 0);
    int count;
    table_ptr back = parse(plain, &count);
    ASSERT_TRUE(back);
    ASSERT_EQ(count, (int)users.size());
    for (int i = 0; i < count; i++) {
        // Whole-record memcmp: padding and string tails must match too, and they do because
        // make_user zero-fills them.
        EXPECT_EQ(memcmp(&back.get()[i], &users[i], sizeof(user_record)), 0) << "user " << i;
    }
}

TEST_F(UserText, RoundTripKeepsEveryFieldNegativesAndLatin1)
{
    std::vector<user_record> users;
    /* "Ñandú José" and "Begoña" in Latin-1, as the name entry stores them. */
    users.push_back(make_user("\xD1" "and\xFA Jos\xE9", -100, "\xBF" "clave\xA1 con puntos"));
    users.push_back(make_user("Bego\xF1" "a", 2147483647 - 20, "x"));
    users.back().race_progress = -2147483647 - 1;
    // An 80-byte name and a 255-byte password: the longest that parsing keeps, as the
    // field-cutting test shows.
    users.push_back(make_user(std::string(80, 'n').c_str(), 0, std::string(255, 'p').c_str()));
    keep_in_range(users);
    // An 80-byte tag, the longest kept, replaces "UNO".
    memset(users.back().tag, 't', 80);
    expect_round_trip(users);
}

TEST_F(UserText, FullTableOfTwentyAndEmptyTableRoundTrip)
{
    std::vector<user_record> users;
    /* Longest typed names and a password hash's length: what the game writes. */
    for (int i = 0; i < USER_MAX_COUNT; i++) {
        // 29 copies of one letter plus a two-digit number from 10 to 29 give 31 characters,
        // distinct for each user.
        std::string name = std::string(29, 'a' + i) + std::to_string(10 + i);
        std::string hash = "$argon2id$v=19$m=65536,t=2,p=1$" + std::string(66, 'h');
        // Bases near INT_MIN still leave base + 11 inside int. keep_in_range then resets the
        // clamped fields, and the others keep their near-minimum values.
        users.push_back(make_user(name.c_str(), -2147483647 + i, hash.c_str()));
    }
    keep_in_range(users);
    expect_round_trip(users);
    // An empty vector gives a header with count 0 that must also read back.
    expect_round_trip({});

    /* An empty table is a table, not a failure. */
    int count;
    table_ptr t = parse(HEADER + ";2.0;0;Ingles\n", &count);
    EXPECT_TRUE(t);
    EXPECT_EQ(count, 0);
}

TEST_F(UserText, FormatWritesAtMostTwentyLines)
{
    // The header states 25, but only 20 user lines follow it: 21 line ends in all.
    std::vector<user_record> users(25, make_user("Ana", 1, "pw"));
    std::string text = format(users.data(), 25);
    EXPECT_EQ(text.rfind(HEADER + ";2.0;25;Ingles\n", 0), 0u);
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    EXPECT_EQ(lines, 21u);
}

TEST_F(UserText, UserCountIsClampedWhenRead)
{
    struct {
        const char *count;
        int lines;
        int expected;
    } cases[] = {
        {"25", 25, 20}, {"20", 20, 20}, {"-3", 0, 0}, {"0", 0, 0}, {"abc", 0, 0}, {"+2", 2, 2},
    };
    for (const auto &c : cases) {
        std::string text = HEADER + ";2.0;" + c.count + ";Ingles\n";
        for (int i = 0; i < c.lines; i++) {
            text += LINE;
        }
        int count;
        table_ptr t = parse(text, &count);
        EXPECT_TRUE(t) << c.count;
        EXPECT_EQ(count, c.expected) << c.count;
        EXPECT_EQ(check(text), 0) << c.count;
    }
}

TEST_F(UserText, IntegrityCodes)
{
    struct {
        std::string text;
        int code;
    } cases[] = {
        {"", 510},
        {"Teclitas Archivo de Usuario;2.0;1;Ingles\n" + LINE, 510},
        {"teclitas archivo de usuarios;2.0;1;Ingles\n" + LINE, 510},
        {HEADER, 511},
        {HEADER + ";", 511},
        {HEADER + ";0.5;1;Ingles\n" + LINE, 512},
        {HEADER + ";-2;1;Ingles\n" + LINE, 512},
        {HEADER + ";abc;1;Ingles\n" + LINE, 512},
        {HEADER + ";1.9;1;Ingles\n" + LINE, 513},
        {HEADER + ";1.0;1;Ingles\n" + LINE, 513},
        {HEADER + ";nan;1;Ingles\n" + LINE, 513},
        {HEADER + ";2.5;1;Ingles\n" + LINE, 514},
        {HEADER + ";3;1;Ingles\n" + LINE, 514},
        {HEADER + ";inf;1;Ingles\n" + LINE, 514},
        {HEADER + ";2;1;Ingles\n" + LINE, 0},
        {HEADER + ";2.0;1;Ingles\n" + LINE, 0},
        {HEADER + ";2.00;1;Ingles\n" + LINE, 0},
        {HEADER + ";2.0", 516},
        {HEADER + ";2.0;", 516},
        {HEADER + ";2.0;2;Ingles\n" + LINE, 515},
        {HEADER + ";2.0;1;Ingles\nAna;UNO;1;2;3;4;5;6;7;8;9;10;11;12;", 515},
        {HEADER + ";2.0;1;Ingles\nAna;UNO;1;2;3", 515},
        /* More fields than a record has (they would end up in the password). */
        {HEADER + ";2.0;1;Ingles\nAna;UNO;1;2;3;4;5;6;7;8;9;10;11;12;pw;extra\n", 515},
        {HEADER + ";2.0;1;Ingles\nAna;UNO;1;2;3;4;5;6;7;8;9;10;11;12;13;14;pw\n", 515},
        {HEADER + ";2.0;1;Ingles\nAna;UNO;1;2;3;4;5;6;7;8;9;10;11;12;pw;", 515},
        {HEADER + ";2.0;0", 0},
        /* Lines after the counted ones are not looked at; the language neither. */
        {HEADER + ";2.0;1;Klingon\n" + LINE + "garbage", 0},
        /* Runs of separators count as one. */
        {HEADER + ";;2.0;;;1;Ingles\n\n\nAna;;UNO;1;;2;3;4;5;6;7;8;9;10;11;;;12;pw\n", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(check(c.text), c.code) << c.text;
    }
}

TEST_F(UserText, ATextThatFailsTheCheckGivesNoTableAndSaysNothing)
{
    /* The caller prints the code's message; the reader itself is silent. */
    struct {
        std::string text;
        int code;
    } cases[] = {
        {HEADER + ";1.5;1;Ingles\n" + LINE, 513},
        {HEADER + ";2;1;Ingles\n" + LINE, 0},
        {HEADER + ";2.5;1;Ingles\n" + LINE, 514},
        {"Otro archivo;2.0;1;Ingles\n" + LINE, 510},
        {"", 510},
        {HEADER + ";2.0;2;Ingles\n" + LINE, 515},
        {HEADER + ";2.0", 516},
    };
    // For every code the reader prints nothing, and a table comes back only with code 0.
    for (const auto &c : cases) {
        int count;
        CaptureStdout();
        table_ptr t = parse(c.text, &count);
        EXPECT_EQ(GetCapturedStdout(), "") << c.text;
        EXPECT_EQ((bool)t, c.code == 0) << c.text;
        EXPECT_EQ(check(c.text), c.code) << c.text;
    }
}

TEST_F(UserText, LanguageIsTheHeadersLastField)
{
    struct {
        std::string header_rest;
        int expected;
    } cases[] = {
        {";Ingles\n", 1},  {";Espanol\n", 0}, {";ingles\n", 0}, {";Ingles \n", 0},
        {";English\n", 0}, {";;Ingles\n", 1}, {"\n", 0},        {";Ingles;x\n", 0},
    };
    for (const auto &c : cases) {
        int count, language = -1;
        table_ptr t = parse(HEADER + ";2.0;0" + c.header_rest, &count, &language);
        ASSERT_TRUE(t) << c.header_rest;
        EXPECT_EQ(language, c.expected) << c.header_rest;
    }
}

TEST_F(UserText, ParseSkipsRunsOfSeparatorsAndCutsLongFields)
{
    // The first line opens with separators that are skipped and stores -1 in race_score. The
    // second line has a 100-byte name, a 90-byte tag, a 300-byte password and no final line end.
    std::string text = HEADER + ";2.0;2;Ingles\n;;Ana;;;UNO;-1;;2;3;4;5;6;7;8;9;10;11;;12;pw x\n" +
                       std::string(100, 'N') + ";" + std::string(90, 'T') +
                       ";0;0;0;1;0;0;0;0;1;0;0;0;" + std::string(300, 'P');
    int count;
    table_ptr t = parse(text, &count);
    ASSERT_TRUE(t);
    ASSERT_EQ(count, 2);
    const user_record *u = t.get();
    EXPECT_STREQ(u[0].name, "Ana");
    EXPECT_STREQ(u[0].tag, "UNO");
    EXPECT_EQ(u[0].race_score, 0); /* a counter: read clamped */
    EXPECT_EQ(u[0].race_contenders, 2);
    EXPECT_EQ(u[0].keys_typed, 12);
    EXPECT_STREQ(u[0].password, "pw x"); /* the rest of the line */
    // Long fields are cut to 80, 80 and 255 bytes rather than refused.
    EXPECT_EQ(std::string(u[1].name), std::string(80, 'N'));
    EXPECT_EQ(std::string(u[1].tag), std::string(80, 'T'));
    EXPECT_EQ(std::string(u[1].password), std::string(255, 'P'));
}

TEST_F(UserText, NumbersReadLikeTheGameWritesThem)
{
    struct {
        const char *field;
        int value;
    } cases[] = {
        {"42", 42},          {"-42", -42},         {"+7", 7},           {"abc", 0},
        {"12abc", 12},       {" 5", 5},            {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},          {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(records_read_int(c.field), c.value) << c.field;
    }
}

TEST_F(UserText, LevelsAndCountersAreReadWithinTheirRanges)
{
    struct {
        const char *numbers; /* the twelve number fields of a line */
        int race_max, kitchen_max, race_score, kitchen_score, seconds, best_kpm, keys;
    } cases[] = {
        {"0;0;0;2147483647;0;0;0;0;-2147483648;0;0;0", 5, 1, 0, 0, 0, 0, 0},
        {"-5;0;0;0;0;-1;0;0;6;-1;-1;-1", 1, 5, 0, 0, 0, 0, 0},
        {"9;8;7;3;6;5;4;3;2;1;0;2147483647", 3, 2, 9, 5, 1, 0, 2147483647},
    };
    for (const auto &c : cases) {
        std::string text = HEADER + ";2.0;1;Ingles\nAna;UNO;" + c.numbers + ";pw\n";
        EXPECT_EQ(check(text), 0) << c.numbers;
        int count;
        table_ptr t = parse(text, &count);
        ASSERT_TRUE(t) << c.numbers;
        const user_record &u = t.get()[0];
        EXPECT_EQ(u.race_max_level, c.race_max) << c.numbers;
        EXPECT_EQ(u.kitchen_max_level, c.kitchen_max) << c.numbers;
        EXPECT_EQ(u.race_score, c.race_score) << c.numbers;
        EXPECT_EQ(u.kitchen_score, c.kitchen_score) << c.numbers;
        EXPECT_EQ(u.seconds_played, c.seconds) << c.numbers;
        EXPECT_EQ(u.best_keys_per_minute, c.best_kpm) << c.numbers;
        EXPECT_EQ(u.keys_typed, c.keys) << c.numbers;
    }
    /* The modes' own fields are theirs to judge: read as they stand. */
    int count;
    table_ptr t = parse(HEADER + ";2.0;1;Ingles\nAna;UNO;0;-3;-4;1;-5;0;-6;-7;1;0;0;0;pw\n", &count);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.get()[0].race_contenders, -3);
    EXPECT_EQ(t.get()[0].race_progress, -4);
    EXPECT_EQ(t.get()[0].race_character, -5);
    EXPECT_EQ(t.get()[0].kitchen_spare, -6);
    EXPECT_EQ(t.get()[0].kitchen_progress, -7);
}

TEST_F(UserText, OnlyTheFirstBufferOfTextIsLookedAt)
{
    /* The one user line starts past the 10240th byte: it is not there. */
    std::string text = HEADER + ";2.0;1;Ingles\n";
    // Line ends fill the header up to exactly RECORDS_BUFFER_SIZE bytes, so LINE begins at the
    // first byte past the window. The extra line ends are skipped like any run of separators.
    text += std::string(RECORDS_BUFFER_SIZE - text.size(), '\n') + LINE;
    int count;
    EXPECT_EQ(check(text), 515);
    EXPECT_FALSE(parse(text, &count));
    // Removing one line end moves LINE's first byte inside the window.
    text.erase(text.size() - LINE.size() - 1, 1);
    EXPECT_EQ(check(text), 515); /* one byte of the line inside is not enough */
    // The same line right after the header passes.
    text = HEADER + ";2.0;1;Ingles\n" + LINE;
    EXPECT_EQ(check(text), 0);
}

TEST_F(UserText, RecordsThatCouldNotBeReadBackAreRefused)
{
    struct {
        const char *what;
        void (*spoil)(user_record *);
    } cases[] = {
        {"empty name", [](user_record *u) { u->name[0] = '\0'; }},
        {"; in name", [](user_record *u) { strcpy(u->name, "An;a"); }},
        {"line end in name", [](user_record *u) { strcpy(u->name, "Ana\n"); }},
        {"unterminated name", [](user_record *u) { memset(u->name, 'a', sizeof u->name); }},
        {"empty tag", [](user_record *u) { u->tag[0] = '\0'; }},
        {"; in tag", [](user_record *u) { strcpy(u->tag, ";"); }},
        {"line end in password", [](user_record *u) { strcpy(u->password, "a\nb"); }},
        {"empty password", [](user_record *u) { u->password[0] = '\0'; }},
        {"; in password", [](user_record *u) { strcpy(u->password, "pw;with;semicolons"); }},
        {"unterminated password",
         [](user_record *u) { memset(u->password, 'p', sizeof u->password); }},
    };
    for (const auto &c : cases) {
        // The second user is the one spoiled, so the refusal does not depend on the first line.
        user_record users[2] = {make_user("Luis", 0, "pw"), make_user("Ana", 0, "pw")};
        c.spoil(&users[1]);
        // Each case fails user_record_storable, and format then refuses the whole table and prints
        // the "no se guardo" message.
        EXPECT_FALSE(user_record_storable(&users[1])) << c.what;
        CaptureStdout();
        EXPECT_EQ(format(users, 2), "<refused>") << c.what;
        EXPECT_NE(GetCapturedStdout().find("no se guardo"), std::string::npos) << c.what;
    }
    // Spaces and Latin-1 bytes in a name and a hash-form password are storable.
    user_record fine = make_user("Ana Mar\xED" "a", 0, "$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA");
    EXPECT_TRUE(user_record_storable(&fine));
}

TEST_F(UserText, ATextThatWouldNotFitIsNotCut)
{
    std::vector<user_record> users;
    for (int i = 0; i < USER_MAX_COUNT; i++) {
        // Each line here has 80 + 1 + 80 + 1 + 144 (twelve 11-character numbers, each with a
        // separator) + 255 + 1 = 562 bytes. 20 lines plus a 43-byte header make 11283 bytes, past
        // the limit; 17 lines make 9597.
        user_record u = make_user(std::string(80, 'a' + i).c_str(), -2147483647, "");
        memset(u.tag, 't', 80);
        memset(u.password, 'p', 255);
        users.push_back(u);
    }
    CaptureStdout();
    EXPECT_EQ(format(users.data(), USER_MAX_COUNT), "<refused>");
    EXPECT_EQ(GetCapturedStdout(), "La Base de Datos no cabe en 10240 bytes, no se guardo\n");
    /* Just under the limit is fine. */
    EXPECT_NE(format(users.data(), 17), "<refused>");
}

TEST(RecordsScramble, IsItsOwnInverseAndRepeatsTheKeyEveryEightBytes)
{
    const char *key = TECLITAS_RECORDS_KEY;
    // The scrambler repeats an 8-byte key, so the key must be exactly that long.
    ASSERT_EQ(strlen(key), 8u);
    // The final \xD1 checks that a byte above 127 is handled the same way.
    std::string text = "Teclitas Archivo de Usuarios;2.0;1;Ingles\n\xD1";
    std::string once(text.size() + 1, 'x');
    scramble_records_text(text.data(), &once[0], key, (int)text.size());
    // The output gets a terminating NUL at position length.
    EXPECT_EQ(once[text.size()], '\0');
    for (size_t i = 0; i < text.size(); i++) {
        // Each byte is XORed with key byte i % 8.
        EXPECT_EQ((unsigned char)once[i], (unsigned char)(text[i] ^ key[i % 8])) << i;
    }
    /* "Teclitas" starts like the key ("Tov4Kel9"): a 0 byte in the file. */
    EXPECT_EQ(once[0], '\0');
    /* Byte 8 uses key byte 0 again: equal input bytes, equal outputs. */
    std::string same(16, 'q'), out(17, '\0');
    // Sixteen equal bytes show the period: positions 0 and 8 match, while 0 and 1 use different
    // key bytes.
    scramble_records_text(same.data(), &out[0], key, 16);
    EXPECT_EQ(out[0], out[8]);
    EXPECT_NE(out[0], out[1]);
    std::string twice(text.size() + 1, '\0');
    // XOR applied twice restores the text, so the same call both scrambles and unscrambles.
    scramble_records_text(once.data(), &twice[0], key, (int)text.size());
    twice.resize(text.size());
    EXPECT_EQ(twice, text);
}

TEST(RecordsErrors, CodesFindTheirSlots)
{
    // The text for any code that has no message of its own.
    const std::string unknown = "Error desconocido en la Base de Datos\n";
    struct {
        int code;
        std::string message;
    } cases[] = {
        {500, "La Base de Datos tiene header incorrecto\n"},
        {501, "La Base de Datos tiene una version mayor al sistema favor de actualizar sistema o "
              "crear de nuevo el archivo\n"},
        {502, "La Base de Datos tiene una version menor a 1.0 --esto es imposible!!\n"},
        {503, "La Base de Datos tiene una version menor e incompatible con el sistema (diferente "
              "numero entero)\n"},
        {504, "La Base de Datos tiene una version mayor al sistema, favor de actualizar sistema o "
              "crear de nuevo el archivo\n"},
        {505, "Error en los registros de la Base de Datos\n"},
        {506, "Error al abrir el archivo, o este no existe!\n"},
        {507, unknown},
        {509, unknown},
        {510, "La Base de Datos tiene header incorrecto\n"},
        {512, "La Base de Datos tiene una version menor a 1.0 --esto es imposible!!\n"},
        {515, "Error en los registros de la Base de Datos\n"},
        {516, "La Base de datos no tiene numero de usuarios\n"},
        {517, "Error al abrir el archivo, o este no existe!\n"},
        {518, unknown},
        {519, unknown},
        {499, unknown},
        {-1, unknown},
        {100000, unknown},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(records_error_text(c.code), c.message) << c.code;
    }
}

} // namespace
