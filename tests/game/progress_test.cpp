/* progress_test.cpp -- "teclitas --progress" on a records folder with two
   players and on an empty one: the table, one player, the CSV file. */
#include "game/game.h"
#include "records/history.h"
#include "records/user_db.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

// Works inside the folder that RecordsTest provides, reached through dir, path() and read_bytes().
class Progress : public RecordsTest
{
  protected:
    /* Runs the report; its standard output is left in out. */
    int run(const char *user, const char *csv)
    {
        // Both streams are captured for each call, so out and err always hold the output of the
        // latest run only.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = game_progress(user, csv);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    void add_user(const char *name)
    {
        user_record r;
        // The whole record is zeroed first, so every field not set below starts at 0.
        memset(&r, 0, sizeof r);
        strcpy(r.name, name);
        strcpy(r.tag, "UNO");
        r.race_max_level = r.kitchen_max_level = 1;
        ASSERT_EQ(records_set_password(&r, "x"), 0);
        // append_user returns the table to keep; it may not be the pointer that was passed in.
        user_table = append_user(&user_count, user_table, &r);
    }
    // Appends one won game with a single missed key, counted times times.
    void play(const char *name, int mode, int seconds, int kpm, double accuracy, int missed_key, int times)
    {
        history_line h;
        memset(&h, 0, sizeof h);
        h.mode = mode;
        h.difficulty = 1;
        h.level = 1;
        h.seconds = seconds;
        h.keys_per_minute = kpm;
        h.accuracy = accuracy;
        h.won = 1;
        // missed is indexed by the key's byte value, so a byte above 127 such as 0xF1 is a valid
        // index.
        h.missed[missed_key] = times;
        ASSERT_EQ(records_history_append(name, &h), 0);
    }
    std::string out, err;
};

TEST_F(Progress, AnEmptyFolderHasNoPlayersAndWritesNothing)
{
    // An empty folder reports no players and is left without a database file.
    EXPECT_EQ(run(nullptr, nullptr), 0);
    EXPECT_EQ(out, "There are no players yet.\n");
    EXPECT_EQ(read_bytes(path("base_datos.dat")), "") << "no database is made";
    // Passing "-" as the CSV path writes to standard output; with no games, only the header is
    // written.
    EXPECT_EQ(run(nullptr, "-"), 0);
    EXPECT_EQ(out, "user,date,mode,type,difficulty,level,seconds,keys_per_minute,accuracy,won,keys_missed\n");
    // An unknown player gives status 1 and a message on standard error.
    EXPECT_EQ(run("Ana", nullptr), 1);
    EXPECT_NE(err.find("there is no player of that name"), std::string::npos);
}

TEST_F(Progress, TwoPlayersAsATableAndAsOneCsvFile)
{
    // Loading from the empty folder yields the default player, who is kept in the table as the
    // first row.
    user_table = load_user_table(&user_count); /* "Teclitas", who never played */
    add_user("Mar\xed"
             "a");
    add_user("Beto, el \"r\xe1pido\"");
    // The language is saved into the database, and the report reads it from there.
    records_set_language(0);
    ASSERT_EQ(records_save_now(), 0);
    play("Mar\xed"
         "a",
         HISTORY_RACE, 3600, 40, 90.0, 0xF1, 4);
    play("Mar\xed"
         "a",
         HISTORY_KITCHEN, 125, 60, 100.0, '5', 1);
    play("Beto, el \"r\xe1pido\"", HISTORY_RACE, 30, 90, 80.0, 'q', 2);

    // Worked row: 3600 + 125 = 3725 s, shown as 1 h 2 min 5 s, and the best is the larger of 40
    // and 60. The key counted 4 times is listed before '5', which was counted once.
    EXPECT_EQ(run(nullptr, nullptr), 0);
    /* Spanish, as the database says; names in UTF-8; one line a player,
       the columns lined up by the longest name. */
    EXPECT_EQ(out, "Jugador           Partidas          Tiempo  Mejor Reciente Aciertos  Para practicar\n"
                   "Teclitas                 0             0 s      -        -        -  -\n"
                   "Mar\xc3\xad"
                   "a                    2   1 h 2 min 5 s     60       50    95.0%  \xc3\xb1 5\n"
                   "Beto, el \"r\xc3\xa1pido\"        1            30 s     90       90    80.0%  q\n");

    // The stored name is in single-byte form, yet asking for its UTF-8 spelling selects her, and
    // only her.
    EXPECT_EQ(run("Mar\xc3\xad"
                  "a",
                  nullptr),
              0)
        << "the name as a terminal types it";
    EXPECT_EQ(out.find("Beto"), std::string::npos);
    EXPECT_NE(out.find("Mar\xc3\xad"
                       "a"),
              std::string::npos);

    // When the CSV goes to a file, nothing is printed. The first column is headed in Spanish
    // because the saved language is still 0.
    std::string csv = dir + "/clase.csv";
    EXPECT_EQ(run(nullptr, csv.c_str()), 0);
    EXPECT_EQ(out, "");
    std::string text = read_bytes(csv);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("usuario,") + HISTORY_HEADER);
    // Four newlines: the header and one line for each of the three games.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_NE(text.find("\nMar\xc3\xad"
                        "a,"),
              std::string::npos);
    EXPECT_NE(text.find(",carrera,0,1,1,3600,40,90.0,1,\xc3\xb1=4\n"), std::string::npos) << text;
    // A name containing a comma is wrapped in quotes, and each quote inside it is doubled.
    EXPECT_NE(text.find("\n\"Beto, el \"\"r\xc3\xa1pido\"\"\","), std::string::npos) << "a name with a comma is quoted";

    // With language 1 saved, the header and the mode names come out in English.
    records_set_language(1);
    ASSERT_EQ(records_save_now(), 0);
    EXPECT_EQ(run("Teclitas", "-"), 0);
    EXPECT_EQ(out, "user,date,mode,type,difficulty,level,seconds,keys_per_minute,accuracy,won,keys_missed\n")
        << "one player who never played";
    EXPECT_EQ(run(nullptr, "-"), 0);
    EXPECT_NE(out.find(",kitchen,0,1,1,125,60,100.0,1,5=1\n"), std::string::npos) << "the modes in English" << out;
    // A path inside a folder that does not exist gives status 1 and a message on standard error.
    EXPECT_EQ(run(nullptr, (dir + "/no/such/folder/x.csv").c_str()), 1);
    EXPECT_NE(err.find("cannot be written"), std::string::npos);
}

} // namespace
