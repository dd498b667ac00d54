/* sharing_test.cpp -- one records folder shared by several games: saves
   that merge what another game wrote meanwhile, adding and removing users
   that save at once or change nothing, failed saves kept for the next one,
   and the folder's lock. The other game is played by writing the file the
   way it would (or, for the lock, by a forked process). */
#include "build_config.h"
#include "records/hiscores.h"
#include "records/records.h"
#include "records/user_db.h"
#include "shell/shell.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

user_record player(const char *name)
{
    user_record u;
    memset(&u, 0, sizeof u);
    snprintf(u.name, sizeof u.name, "%s", name);
    snprintf(u.tag, sizeof u.tag, "UNO");
    u.race_max_level = 1;
    u.kitchen_max_level = 1;
    /* Already a hash, as the options screen hands it over. */
    records_set_password(&u, "clave");
    return u;
}

class Sharing : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        records_set_language(1);
        db = path(USER_DB_FILE);
        int count;
        load_user_table(&count); /* the first run's "Teclitas" */
        for (const char *name : {"Ana", "Beto"}) {
            user_record u = player(name);
            ASSERT_EQ(records_add_user(&u), RECORDS_SAVED) << name;
        }
    }
    void TearDown() override
    {
        records_set_lock_timeout_ms(0);
        records_fail_write_step(RECORDS_STEP_NONE);
        records_flush_scores(); /* nothing waits into the next test */
        RecordsTest::TearDown();
    }

    /* The table as the file holds it now. */
    std::vector<user_record> on_disk()
    {
        std::string text = read_unscrambled(db);
        int n = 0;
        user_record *t = nullptr;
        parse_user_database(text.data(), (int)text.size(), &t, &n, nullptr);
        std::vector<user_record> out(t, t + (t ? n : 0));
        free(t);
        return out;
    }
    /* Another game writes the file: its table, whole. */
    void other_game_writes(const std::vector<user_record> &table)
    {
        int length = 0;
        char *text = format_user_database(table.data(), (int)table.size(), 1, &length);
        ASSERT_NE(text, nullptr);
        write_scrambled(db, std::string(text, (size_t)length));
        free(text);
    }
    static const user_record *find(const std::vector<user_record> &t, const char *name)
    {
        for (const auto &u : t) {
            if (strcmp(u.name, name) == 0) {
                return &u;
            }
        }
        return nullptr;
    }
    static user_record *mine(const char *name)
    {
        int i = records_find_user(user_table, user_count, name);
        return i >= 0 ? &user_table[i] : nullptr;
    }
    std::string db;
};

TEST(MergeUser, EachFieldTakesWhatEitherGameChanged)
{
    user_record base, me, disk;
    memset(&base, 0, sizeof base);
    base.seconds_played = 100;
    base.keys_typed = 1000;
    base.race_max_level = 2;
    base.best_keys_per_minute = 90;
    base.race_progress = 0x11;
    strcpy(base.password, "$argon2id$old");
    me = base;
    disk = base;
    /* This game: 10 s and 200 keys more, level 3, a slower best, the
       championship one race further, a new password. */
    me.seconds_played = 110;
    me.keys_typed = 1200;
    me.race_max_level = 3;
    me.best_keys_per_minute = 80;
    me.race_progress = 0x12;
    strcpy(me.password, "$argon2id$new");
    /* The other game, meanwhile: 5 s and 50 keys, a faster best, level 4 of
       the kitchen, a kitchen game in progress. */
    disk.seconds_played = 105;
    disk.keys_typed = 1050;
    disk.best_keys_per_minute = 120;
    disk.kitchen_max_level = 4;
    disk.kitchen_progress = 0x1015;
    records_merge_user(&base, &me, &disk);
    EXPECT_EQ(disk.seconds_played, 115);
    EXPECT_EQ(disk.keys_typed, 1250);
    EXPECT_EQ(disk.race_max_level, 3);
    EXPECT_EQ(disk.best_keys_per_minute, 120) << "a lower best does not replace a higher one";
    EXPECT_EQ(disk.race_progress, 0x12);
    EXPECT_EQ(disk.kitchen_max_level, 4) << "untouched here: the other game's stays";
    EXPECT_EQ(disk.kitchen_progress, 0x1015);
    EXPECT_STREQ(disk.password, "$argon2id$new");

    /* Counters never wrap. */
    base.keys_typed = 0;
    me.keys_typed = INT32_MAX;
    disk.keys_typed = 5;
    records_merge_user(&base, &me, &disk);
    EXPECT_EQ(disk.keys_typed, INT32_MAX);
}

TEST_F(Sharing, ASaveKeepsWhatAnotherGameSavedMeanwhile)
{
    /* This game plays as Ana. */
    mine("Ana")->keys_typed += 100;
    mine("Ana")->seconds_played += 10;
    mine("Ana")->race_progress = 0x21;

    /* The other game played as Ana and as Beto, added Carla and removed
       Teclitas, all from the same file. */
    std::vector<user_record> other = on_disk();
    other.erase(other.begin()); /* Teclitas */
    for (auto &u : other) {
        u.keys_typed += strcmp(u.name, "Ana") == 0 ? 50 : 0;
        u.seconds_played += strcmp(u.name, "Beto") == 0 ? 7 : 0;
    }
    other.push_back(player("Carla"));
    other_game_writes(other);

    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    std::vector<user_record> disk = on_disk();
    ASSERT_EQ(disk.size(), 3u);
    EXPECT_EQ(find(disk, "Teclitas"), nullptr);
    ASSERT_NE(find(disk, "Ana"), nullptr);
    EXPECT_EQ(find(disk, "Ana")->keys_typed, 150);
    EXPECT_EQ(find(disk, "Ana")->seconds_played, 10);
    EXPECT_EQ(find(disk, "Ana")->race_progress, 0x21);
    EXPECT_EQ(find(disk, "Beto")->seconds_played, 7);
    EXPECT_NE(find(disk, "Carla"), nullptr);
    /* Ana's record took the written values where it is (a mode may hold
       it); a second save adds nothing twice and brings nobody back. */
    EXPECT_EQ(mine("Ana")->keys_typed, 150);
    EXPECT_EQ(mine("Beto")->seconds_played, 7);
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    EXPECT_EQ(find(on_disk(), "Ana")->keys_typed, 150);
    EXPECT_EQ(find(on_disk(), "Teclitas"), nullptr);
    /* The menu's load takes the file's list. */
    int count;
    load_user_table(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(mine("Teclitas"), nullptr);
    EXPECT_NE(mine("Carla"), nullptr);
}

TEST_F(Sharing, ASaveLeavesEveryRecordWhereItIsForTheModeThatHoldsIt)
{
    user_record *ana = mine("Ana");
    user_record *table = user_table;
    std::vector<user_record> other = on_disk();
    other.erase(other.begin()); /* another game removes Teclitas, first in the list */
    other.push_back(player("Carla"));
    other_game_writes(other);
    ana->keys_typed += 10; /* a kitchen level, then its save between levels */
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    EXPECT_EQ(user_table, table);
    EXPECT_EQ(mine("Ana"), ana);
    ana->keys_typed += 10; /* the next level */
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    EXPECT_EQ(find(on_disk(), "Ana")->keys_typed, 20);
}

TEST_F(Sharing, AnOldFileWithOneNameTwiceKeepsBothAndPlaysTheFirst)
{
    std::vector<user_record> old = {player("Ana"), player("Ana")};
    old[1].keys_typed = 7;
    other_game_writes(old);
    int count;
    free(user_table);
    user_table = nullptr; /* a game starting on that file */
    load_user_table(&count);
    ASSERT_EQ(count, 2);
    mine("Ana")->keys_typed += 5;
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    std::vector<user_record> disk = on_disk();
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[0].keys_typed, 5);
    EXPECT_EQ(disk[1].keys_typed, 7);
}

TEST_F(Sharing, AddingAndRemovingSaveAtOnceOrChangeNothing)
{
    for (int step : {RECORDS_STEP_OPEN, RECORDS_STEP_WRITE, RECORDS_STEP_RENAME}) {
        SCOPED_TRACE(step);
        std::string before = read_bytes(db);
        records_fail_write_step(step);
        user_record luis = player("Luis");
        CaptureStdout();
        EXPECT_EQ(records_add_user(&luis), RECORDS_NOT_WRITTEN);
        EXPECT_EQ(records_remove_user("Ana"), RECORDS_NOT_WRITTEN);
        GetCapturedStdout();
        records_fail_write_step(RECORDS_STEP_NONE);
        EXPECT_EQ(read_bytes(db), before);
        ASSERT_EQ(user_count, 3);
        EXPECT_STREQ(user_table[0].name, "Teclitas");
        EXPECT_STREQ(user_table[1].name, "Ana");
        EXPECT_STREQ(user_table[2].name, "Beto");
        /* Nothing waits to be done behind the player's back either. */
        ASSERT_EQ(records_save_now(), RECORDS_SAVED);
        EXPECT_EQ(on_disk().size(), 3u);
    }

    /* A name already there, in this game's table or only in the file
       (another game added it), is refused. */
    std::vector<user_record> other = on_disk();
    other.push_back(player("Luis"));
    other_game_writes(other);
    for (const char *name : {"Ana", "Luis"}) {
        user_record u = player(name);
        CaptureStdout();
        EXPECT_EQ(records_add_user(&u), RECORDS_NAME_TAKEN) << name;
        EXPECT_NE(GetCapturedStdout().find("Ya existe un usuario con ese nombre"), std::string::npos);
    }
    EXPECT_EQ(on_disk().size(), 4u);
    user_record zoe = player("Zoe");
    EXPECT_EQ(records_add_user(&zoe), RECORDS_SAVED);
    EXPECT_EQ(records_remove_user("Ana"), RECORDS_SAVED);
    std::vector<user_record> disk = on_disk();
    ASSERT_EQ(disk.size(), 4u);
    EXPECT_EQ(find(disk, "Ana"), nullptr);
    EXPECT_NE(find(disk, "Luis"), nullptr);
    EXPECT_NE(find(disk, "Zoe"), nullptr);
    EXPECT_EQ(user_count, 4);
}

TEST_F(Sharing, AfterTheFileWasDeletedAddingAndRemovingWriteItAgain)
{
    mine("Beto")->keys_typed = 42;
    ASSERT_EQ(unlink(db.c_str()), 0);
    user_record luis = player("Luis");
    ASSERT_EQ(records_add_user(&luis), RECORDS_SAVED);
    std::vector<user_record> disk = on_disk();
    ASSERT_EQ(disk.size(), 4u);
    EXPECT_EQ(find(disk, "Beto")->keys_typed, 42) << "the table in memory is all that was left";

    ASSERT_EQ(unlink(db.c_str()), 0);
    ASSERT_EQ(records_remove_user("Teclitas"), RECORDS_SAVED);
    EXPECT_EQ(on_disk().size(), 3u);
    EXPECT_EQ(check_user_database_file(), 0);

    /* The menu's reload writes it again too, instead of the default table. */
    ASSERT_EQ(unlink(db.c_str()), 0);
    int count;
    load_user_table(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(on_disk().size(), 3u);
}

TEST_F(Sharing, AFailedSaveWaitsInMemoryThroughTheMenuAndTheNextSaveKeepsIt)
{
    mine("Ana")->keys_typed = 300;
    records_fail_write_step(RECORDS_STEP_SYNC);
    CaptureStdout();
    EXPECT_EQ(records_save_now(), RECORDS_NOT_WRITTEN);
    GetCapturedStdout();
    EXPECT_TRUE(records_save_pending());
    EXPECT_EQ(find(on_disk(), "Ana")->keys_typed, 0);

    /* Meanwhile another game saves Beto's race; then the menu reads the
       file again: Ana's work stays, Beto's comes. */
    std::vector<user_record> other = on_disk();
    const_cast<user_record *>(find(other, "Beto"))->keys_typed = 77;
    other_game_writes(other);
    int count;
    load_user_table(&count);
    EXPECT_EQ(mine("Ana")->keys_typed, 300);
    EXPECT_EQ(mine("Beto")->keys_typed, 77);

    /* Saving still fails a few times, then works: everything is there once. */
    for (int i = 0; i < 3; i++) {
        mine("Ana")->keys_typed += 10;
        CaptureStdout();
        EXPECT_EQ(records_save_now(), RECORDS_NOT_WRITTEN);
        GetCapturedStdout();
    }
    records_fail_write_step(RECORDS_STEP_NONE);
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    EXPECT_FALSE(records_save_pending());
    EXPECT_EQ(find(on_disk(), "Ana")->keys_typed, 330);
    EXPECT_EQ(find(on_disk(), "Beto")->keys_typed, 77);
}

TEST_F(Sharing, AHighScoreThatCannotBeWrittenWaitsForTheNextSave)
{
    /* The kitchen's table starts at 5000, 4000, ... */
    load_score_table(1);
    records_fail_write_step(RECORDS_STEP_RENAME);
    CaptureStdout();
    EXPECT_EQ(records_record_score(1, "Ana", 4500, 2), -2);
    EXPECT_EQ(records_save_now(), RECORDS_NOT_WRITTEN) << "a waiting score makes the save a failure";
    GetCapturedStdout();
    EXPECT_TRUE(records_save_pending());
    EXPECT_EQ(load_score_table(1).entries[1].score, 4000);

    records_fail_write_step(RECORDS_STEP_NONE);
    /* Another game's score, saved meanwhile, stays too. */
    EXPECT_EQ(records_record_score(1, "Beto", 6000, 1), 0);
    EXPECT_FALSE(records_save_pending());
    score_table t = load_score_table(1);
    EXPECT_STREQ(t.entries[0].name, "Beto");
    EXPECT_STREQ(t.entries[2].name, "Ana");
    EXPECT_EQ(t.entries[2].score, 4500);
}

/* Another process holds the folder's lock: the save waits its timeout
   (the game's wait step, which feeds the music, running meanwhile), says
   so and keeps the work; once the holder is killed (-9 releases the
   lock with the process) the next save goes through. */
TEST_F(Sharing, ALockHeldByAnotherGameMakesTheSaveWaitThenFailAndKeepTheWork)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    fflush(stdout);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        char c = records_lock() == 0 ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    records_set_lock_timeout_ms(300);
    mine("Ana")->keys_typed = 9;
    std::string before = read_bytes(db);
    static int wait_steps;
    wait_steps = 0;
    shell_on_wait([] { wait_steps++; });
    CaptureStdout();
    EXPECT_EQ(records_save_now(), RECORDS_BUSY);
    shell_on_wait(nullptr);
    EXPECT_GE(wait_steps, 5) << "300 ms of waiting in 20 ms steps";
    user_record luis = player("Luis");
    EXPECT_EQ(records_add_user(&luis), RECORDS_BUSY);
    EXPECT_EQ(records_remove_user("Beto"), RECORDS_BUSY);
    std::string said = GetCapturedStdout();
    EXPECT_NE(said.find("Otro juego tiene ocupada la carpeta de registros"), std::string::npos) << said;
    EXPECT_EQ(read_bytes(db), before);
    EXPECT_EQ(user_count, 3);
    EXPECT_TRUE(records_save_pending());

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    EXPECT_EQ(find(on_disk(), "Ana")->keys_typed, 9);
}

} // namespace
