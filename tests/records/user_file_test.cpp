/* user_file_test.cpp -- the database file as the table's home: first run,
   loading, saving, growing and shrinking, the language, and the fatal
   integrity failures that leave the file untouched. */
#include "build_config.h"
#include "records/records.h"
#include "records/user_db.h"
#include "shell/shared.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The fixed first field of the database header; tests build files from it and match saved text
// against it.
const std::string HEADER = "Teclitas Archivo de Usuarios";
// Both lines of the fatal message that follow the code's own message in every death test; they are
// matched as the tail of a regular expression.
const char *FATAL_DB = "Error con la integridad de la base de datos.\n\nError with the database integrity.";

// Declared ahead because add_user calls it before its definition below.
user_record make_user(const char *name, int seconds, const char *password);

// Each test starts in English, with db pointing at base_datos.dat under the directory that
// RecordsTest's path() gives. TearDown sets English again so that a test switching to Spanish
// cannot change the next one.
class UserFile : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        records_set_language(1);
        db = path("base_datos.dat");
    }
    void TearDown() override
    {
        records_set_language(1);
        RecordsTest::TearDown();
    }
    std::string db;
};

/* The options screen's way to add a user. */
void add_user(const char *name, const char *password)
{
    user_record u = make_user(name, 0, password);
    // append_user may hand back a different block, so its result replaces user_table; when the
    // table is full, the same pointer comes back.
    user_table = append_user(&user_count, user_table, &u);
}

user_record make_user(const char *name, int seconds, const char *password)
{
    user_record u;
    // Zeroing first leaves every unnamed numeric field at 0 and every string terminated, whatever
    // snprintf writes.
    memset(&u, 0, sizeof u);
    snprintf(u.name, sizeof u.name, "%s", name);
    // Tag "UNO" and levels of 1 match the default user, so an added user looks like a fresh one.
    snprintf(u.tag, sizeof u.tag, "UNO");
    u.race_max_level = 1;
    u.kitchen_max_level = 1;
    u.seconds_played = seconds;
    // Stored plain here; the save hashes it.
    snprintf(u.password, sizeof u.password, "%s", password);
    return u;
}

TEST_F(UserFile, FirstRunWritesTheDefaultDatabaseWithAHashedPassword)
{
    // Precondition: with no file yet, the load takes the first-run path that writes the default
    // database.
    ASSERT_FALSE(access(db.c_str(), F_OK) == 0);
    // Starting at -1 shows that the load really writes the count.
    int count = -1;
    user_record *t = load_user_table(&count);
    ASSERT_EQ(count, 1);
    // The load returns the table and also stores it in the global, so both must be the same block.
    EXPECT_EQ(t, user_table);
    EXPECT_EQ(user_count, 1);
    EXPECT_STREQ(t[0].name, "Teclitas");
    EXPECT_STREQ(t[0].tag, "UNO");
    EXPECT_EQ(t[0].race_max_level, 1);
    EXPECT_EQ(t[0].kitchen_max_level, 1);
    EXPECT_EQ(t[0].keys_typed, 0);
    EXPECT_TRUE(records_password_is_hashed(t[0].password));
    EXPECT_TRUE(records_check_password(0, TECLITAS_DEFAULT_USER_PASSWORD));

    std::string text = read_unscrambled(db);
    // rfind with position 0 tests whether the text starts with this prefix; the hash after
    // "$argon2id$" changes with its salt, so only the start is compared. Both levels appear as the
    // 1s in the fourth and ninth number fields.
    EXPECT_EQ(text.rfind(HEADER + ";2.0;1;Ingles\nTeclitas;UNO;0;0;0;1;0;0;0;0;1;0;0;0;$argon2id$", 0), 0u)
        << text;
    EXPECT_EQ(text.find(TECLITAS_DEFAULT_USER_PASSWORD), std::string::npos);
    // The file just written passes the integrity check.
    EXPECT_EQ(check_user_database_file(), 0);
}

TEST_F(UserFile, UsersAndProgressSurviveTheWayBackToTheMenu)
{
    int count;
    load_user_table(&count);
    // Changes to the loaded global table are what records_save_now writes.
    user_table[0].keys_typed = 1234;
    user_table[0].race_progress = 0x315;
    // The literal is split because 'a' is a hex digit and would otherwise join the \xED escape,
    // making a different byte.
    user_record sofia = make_user("Sof\xED" "a", 61, "gato");
    user_table = append_user(&user_count, user_table, &sofia);
    ASSERT_EQ(user_count, 2);
    ASSERT_EQ(records_save_now(), 0);

    /* The menu loads again: what was saved comes back, in order. */
    user_record *before = user_table;
    // The reload replaces the global table with what was read from the file.
    load_user_table(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(user_count, 2);
    (void)before; /* released by the load (AddressSanitizer would say otherwise) */
    EXPECT_STREQ(user_table[0].name, "Teclitas");
    EXPECT_EQ(user_table[0].keys_typed, 1234);
    EXPECT_EQ(user_table[0].race_progress, 0x315);
    EXPECT_STREQ(user_table[1].name, "Sof\xED" "a");
    EXPECT_EQ(user_table[1].seconds_played, 61);
    /* The new user's plain password was hashed when saved. */
    EXPECT_TRUE(records_password_is_hashed(user_table[1].password));
    EXPECT_TRUE(records_check_password(1, "gato"));
    EXPECT_FALSE(records_check_password(1, "perro"));
    // Neither the file nor its plain text holds the password.
    EXPECT_EQ(read_unscrambled(db).find("gato"), std::string::npos);
}

TEST_F(UserFile, AFileRemovedWhileTheGameRunsIsWrittenAgainOnSave)
{
    int count;
    load_user_table(&count);
    user_table[0].keys_typed = 77;
    // The file goes away after loading; the save must create it again rather than fail.
    ASSERT_EQ(unlink(db.c_str()), 0);
    ASSERT_EQ(records_save_now(), 0);
    load_user_table(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(user_table[0].keys_typed, 77);
    EXPECT_EQ(check_user_database_file(), 0);

    /* The same for a table that never had a file. */
    ASSERT_EQ(unlink(db.c_str()), 0);
    // The table is released with free by the code, so a calloc'ed one can stand in for a loaded
    // table.
    free(user_table);
    user_table = (user_record *)calloc(1, sizeof(user_record));
    user_table[0] = make_user("Ana", 0, "p");
    user_count = 1;
    ASSERT_EQ(records_save_now(), 0);
    load_user_table(&count);
    EXPECT_STREQ(user_table[0].name, "Ana");
}

TEST_F(UserFile, LanguageComesFromTheDatabaseHeader)
{
    EXPECT_EQ(load_language_setting(), 1); /* no file yet: English */
    EXPECT_FALSE(access(db.c_str(), F_OK) == 0); /* and none is made */
    int count;
    load_user_table(&count);
    // 0 is Spanish, written to the header as "Espanol".
    records_set_language(0);
    ASSERT_EQ(records_save_now(), 0);
    EXPECT_NE(read_unscrambled(db).find(";Espanol\n"), std::string::npos);
    EXPECT_EQ(load_language_setting(), 0);
    records_set_language(1);
    ASSERT_EQ(records_save_now(), 0);
    EXPECT_EQ(load_language_setting(), 1);

    struct {
        const char *language_field;
        int expected;
    } cases[] = {{"Ingles", 1}, {"Espanol", 0}, {"ingles", 0}, {"Ingles ", 0}, {"English", 0}};
    for (const auto &c : cases) {
        // Written in scrambled form, as the game itself stores it.
        write_scrambled(db, HEADER + ";2.0;0;" + c.language_field + "\n");
        EXPECT_EQ(load_language_setting(), c.expected) << c.language_field;
    }
}

TEST_F(UserFile, RemoveAndAppendKeepTheOrder)
{
    int count;
    load_user_table(&count);
    // After the load, the default user is at 0 and B, C, D follow it.
    const char *names[] = {"B", "C", "D"};
    for (const char *n : names) {
        add_user(n, "p");
    }
    ASSERT_EQ(user_count, 4);
    // Removing shifts the later users down one place and keeps the same block.
    user_record *same = remove_user(&user_count, 0, user_table); /* the first */
    EXPECT_EQ(same, user_table);
    ASSERT_EQ(user_count, 3);
    EXPECT_STREQ(user_table[0].name, "B");
    EXPECT_STREQ(user_table[1].name, "C");
    EXPECT_STREQ(user_table[2].name, "D");
    remove_user(&user_count, 2, user_table); /* the last: nothing moves */
    ASSERT_EQ(user_count, 2);
    EXPECT_STREQ(user_table[0].name, "B");
    EXPECT_STREQ(user_table[1].name, "C");

    struct {
        int index;
    } out_of_range[] = {{-1}, {2}, {100}};
    for (const auto &c : out_of_range) {
        CaptureStdout();
        remove_user(&user_count, c.index, user_table);
        EXPECT_EQ(GetCapturedStdout(), "No existe el usuario " + std::to_string(c.index) + ", no se borro\n");
        EXPECT_EQ(user_count, 2);
    }
    // The save and reload confirm that only B and C were kept.
    ASSERT_EQ(records_save_now(), 0);
    load_user_table(&count);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(user_table[1].name, "C");
}

TEST_F(UserFile, ATableOfTwentyTakesNoMoreAndRefusesBadNames)
{
    int count;
    load_user_table(&count);
    // The default user already holds slot 0, so names run from "Jugador 1" to "Jugador 19".
    while (user_count < USER_MAX_COUNT) {
        std::string name = "Jugador " + std::to_string(user_count);
        add_user(name.c_str(), "");
    }
    user_record *full = user_table;
    CaptureStdout();
    add_user("Otro", "p");
    EXPECT_EQ(GetCapturedStdout(), "La Base de Datos ya tiene 20 usuarios, no se agrego: Otro\n");
    // A refused append leaves the block and the count as they were.
    EXPECT_EQ(user_table, full);
    EXPECT_EQ(user_count, USER_MAX_COUNT);
    ASSERT_EQ(records_save_now(), 0);
    load_user_table(&count);
    EXPECT_EQ(count, USER_MAX_COUNT);
    EXPECT_STREQ(user_table[19].name, "Jugador 19");
    EXPECT_TRUE(records_check_password(19, "")); /* an empty password, hashed */

    // Freeing one slot makes sure the refusals below come from the names and not from the limit.
    remove_user(&user_count, 5, user_table);
    // Empty, containing the field separator, or containing a line end: none of these could be read
    // back.
    const char *bad[] = {"", "Ana;Luis", "Ana\n"};
    for (const char *name : bad) {
        CaptureStdout();
        add_user(name, "p");
        EXPECT_NE(GetCapturedStdout().find("no se agrego"), std::string::npos) << name;
        EXPECT_EQ(user_count, USER_MAX_COUNT - 1) << name;
    }
}

TEST_F(UserFile, ASaveThatWouldNotReadBackWritesNothing)
{
    int count;
    load_user_table(&count);
    // The raw scrambled bytes, so the file can be compared byte for byte after each refused save.
    std::string before = read_bytes(db);
    struct {
        const char *what;
        void (*spoil)(user_record *);
    } cases[] = {
        {"; in name", [](user_record *u) { strcpy(u->name, "Te;clitas"); }},
        {"line end in name", [](user_record *u) { strcpy(u->name, "Te\nclitas"); }},
        {"empty tag", [](user_record *u) { u->tag[0] = '\0'; }},
        {"line end in tag", [](user_record *u) { strcpy(u->tag, "U\nNO"); }},
    };
    for (const auto &c : cases) {
        // A fresh load for each case keeps one case's damage from carrying into the next.
        load_user_table(&count);
        c.spoil(&user_table[0]);
        CaptureStdout();
        // A record that could not be read back makes the save return -1 before the file is
        // touched.
        EXPECT_EQ(records_save_now(), -1) << c.what;
        EXPECT_NE(GetCapturedStdout().find("no se guardo"), std::string::npos) << c.what;
        EXPECT_EQ(read_bytes(db), before) << c.what;
    }
}

TEST_F(UserFile, AFailedWriteKeepsTheOldDatabase)
{
    int count;
    load_user_table(&count);
    std::string before = read_bytes(db);
    user_table[0].keys_typed = 99;
    // Makes the sync step of the next write fail; the save then returns -2 and names the file it
    // could not close.
    records_fail_write_step(RECORDS_STEP_SYNC);
    CaptureStdout();
    EXPECT_EQ(records_save_now(), -2);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo cerrar el archivo: " + db + "\n");
    // Cleared before the next save, which would otherwise fail the same way.
    records_fail_write_step(RECORDS_STEP_NONE);
    EXPECT_EQ(read_bytes(db), before);
    // The change to keys_typed is still in memory, so a later save writes it.
    EXPECT_EQ(records_save_now(), 0);
    load_user_table(&count);
    EXPECT_EQ(user_table[0].keys_typed, 99);
}

TEST_F(UserFile, CreateEmptyDatabaseWritesTheHeaderAlone)
{
    EXPECT_EQ(create_empty_user_database(), 0);
    // Only the header, with a user count of 0.
    EXPECT_EQ(read_unscrambled(db), HEADER + ";2.0;0;Ingles\n");
    int count = -1;
    load_user_table(&count);
    EXPECT_EQ(count, 0);
    // An empty table is still an allocated block, so users can be appended to it.
    EXPECT_NE(user_table, nullptr);
    add_user("Ana", "p");
    EXPECT_EQ(records_save_now(), 0);
    EXPECT_EQ(check_user_database_file(), 0);
}

/* Every operation that meets a broken file ends the program with exit 1,
   the code's message on standard output, and leaves the file as it was. */
TEST_F(UserFile, IntegrityFailuresAreFatalAndNeverOverwrite)
{
    // Each broken file is paired with the start of the message it causes; the fifth one announces
    // 2 users but holds 1 line.
    struct {
        std::string text;
        const char *message;
    } files[] = {
        {"Otro archivo;2.0;1;Ingles\n", "La Base de Datos tiene header incorrecto"},
        {HEADER + ";2.5;0;Ingles\n", "La Base de Datos tiene una version mayor al sistema, favor"},
        {HEADER + ";1.9;0;Ingles\n", "La Base de Datos tiene una version menor e incompatible"},
        {HEADER + ";0.5;0;Ingles\n", "La Base de Datos tiene una version menor a 1.0"},
        {HEADER + ";2.0;2;Ingles\nAna;UNO;1;2;3;4;5;6;7;8;9;10;11;12;p\n",
         "Error en los registros de la Base de Datos"},
        {HEADER + ";2.0", "La Base de datos no tiene numero de usuarios"},
    };
    // Each entry point that reads the file before it acts.
    struct {
        const char *name;
        void (*run)(void);
    } operations[] = {
        {"load", [] { int n; load_user_table(&n); }},
        {"language", [] { load_language_setting(); }},
        {"save", [] { records_save_now(); }},
        {"add",
         [] {
             user_record u = make_user("Luis", 0, "p");
             records_add_user(&u);
         }},
        {"remove", [] { records_remove_user("Ana"); }},
    };
    for (const auto &f : files) {
        for (const auto &op : operations) {
            // Every pair starts alike: one user, Ana, for the remove operation to find by name.
            free(user_table);
            user_table = (user_record *)calloc(1, sizeof(user_record));
            user_table[0] = make_user("Ana", 0, "$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
            user_count = 1;
            write_scrambled(db, f.text);
            std::string before = read_bytes(db);
            /* Standard output joins standard error so that both messages
               can be matched, in order. */
            EXPECT_EXIT((dup2(2, 1), op.run()), testing::ExitedWithCode(1),
                        std::string("Mensaje de error: ") + f.message + ".*" + FATAL_DB)
                << op.name << ": " << f.text;
            // The death test runs the operation in a child process; back in the parent, the file
            // must hold the same bytes.
            EXPECT_EQ(read_bytes(db), before) << op.name;
        }
    }
}

TEST_F(UserFile, AFileThatCannotBeReadIsNotReplaced)
{
    /* Something is at the database's place but cannot be read as a file. */
    mkdir(db.c_str(), 0700);
    // A file inside the directory makes it non-empty; its unchanged contents at the end show
    // nothing was removed or replaced.
    write_bytes(db + "/inside", "x");
    EXPECT_EXIT((dup2(2, 1), load_user_table(&user_count)), testing::ExitedWithCode(1),
                std::string("Mensaje de error: Error al abrir el archivo, o este no existe!.*") + FATAL_DB);
    EXPECT_EXIT((dup2(2, 1), load_language_setting()), testing::ExitedWithCode(1), FATAL_DB);
    EXPECT_EQ(read_bytes(db + "/inside"), "x");
}

} // namespace
