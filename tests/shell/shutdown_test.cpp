/* shutdown_test.cpp -- the fatal exit stops what started, last first, and
   nothing that never started. */
#include "records/user_db.h"
#include "shell/shell.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

static void stop_first(void)
{
    fputs("stop first\n", stderr);
}

static void stop_second(void)
{
    fputs("stop second\n", stderr);
    /* A step that itself fails must not run again or loop. */
    fatal_error("again");
}

TEST(FatalExit, StopsWhatStartedLastFirstAndOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shell_on_shutdown(stop_first);
            shell_on_shutdown(stop_second);
            shell_on_shutdown(stop_first); /* registered once only */
            fatal_error("Mensaje.\n\nMessage.");
        },
        ::testing::ExitedWithCode(1), "Mensaje.\n\nMessage.\nstop second\nagain\nstop first\n$");
}

/* A broken records file met at start-up (before the sound layer starts)
   ends with the records' message alone: no audio complaint. */
TEST(FatalExit, ABrokenRecordsFileAtStartUpStopsNoSoundLayer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char dir[] = "/tmp/teclitas_shutdown_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string db = std::string(dir) + "/" + USER_DB_FILE;
    FILE *f = fopen(db.c_str(), "wb");
    fputs("not a database at all", f);
    fclose(f);
    setenv("TECLITAS_DATA_DIR", dir, 1);
    EXPECT_EXIT(
        {
            headless_start();
            dup2(2, 1);
            load_language_setting();
        },
        ::testing::ExitedWithCode(1), "Mensaje de error: [^\n]*\nError con la integridad de la base de datos.\n\nError with the database integrity.\n+$");
    remove(db.c_str());
    rmdir(dir);
}
