/* paths_test.cpp -- where the game looks for datos/ and musica/, in what
   order, and what it does when they are nowhere. */
#include "shell/paths.h"

#include "build_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(DataFolder, PlacesInOrder)
{
    char out[4][PATHS_MAX];
    ASSERT_EQ(paths_candidates("/opt/tk/bin/teclitas", "/usr/share/teclitas", "/srv/juego", out, 4), 4);
    EXPECT_STREQ(out[0], "/srv/juego") << "a folder the player names comes first";
    EXPECT_STREQ(out[1], "/opt/tk/bin");
    EXPECT_STREQ(out[2], "/opt/tk/bin/../share/teclitas");
    EXPECT_STREQ(out[3], "/usr/share/teclitas");

    /* No executable path and no environment: only the installed folder. */
    ASSERT_EQ(paths_candidates(nullptr, "/usr/share/teclitas", "", out, 4), 1);
    EXPECT_STREQ(out[0], "/usr/share/teclitas");
    /* An executable at the root of the file system. */
    ASSERT_EQ(paths_candidates("/teclitas", "", nullptr, out, 4), 2);
    EXPECT_STREQ(out[0], "/");
}

TEST(DataFolder, FirstFolderWithDatosWins)
{
    char tmpl[] = "/tmp/teclitas-paths-XXXXXX";
    std::string root = mkdtemp(tmpl);
    std::string empty = root + "/empty", game = root + "/game", other = root + "/other";
    for (const std::string &d : {empty, game, game + "/datos", other, other + "/datos"}) {
        ASSERT_EQ(mkdir(d.c_str(), 0700), 0) << d;
    }
    /* A file called datos is not a data folder. */
    fclose(fopen((empty + "/datos").c_str(), "w"));

    char c[4][PATHS_MAX];
    snprintf(c[0], PATHS_MAX, "%s", (root + "/missing").c_str());
    snprintf(c[1], PATHS_MAX, "%s", empty.c_str());
    snprintf(c[2], PATHS_MAX, "%s", game.c_str());
    snprintf(c[3], PATHS_MAX, "%s", other.c_str());
    EXPECT_EQ(paths_find_data(c, 4), 2);
    EXPECT_EQ(paths_find_data(c, 2), -1);
    std::string cmd = "rm -rf " + root;
    ASSERT_EQ(system(cmd.c_str()), 0);
}

/* Started from one folder with its data in another: the game moves to the
   data, and a records folder named relatively still means the first one. */
TEST(DataFolder, MovesToTheDataAndKeepsRelativeRecordsFolder)
{
    struct stat st;
    if (stat(TECLITAS_INSTALL_DATA_DIR "/datos", &st) == 0) {
        GTEST_SKIP() << "a copy of the game is installed at " TECLITAS_INSTALL_DATA_DIR;
    }
    char here[PATHS_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    char tmpl[] = "/tmp/teclitas-enter-XXXXXX";
    std::string root = mkdtemp(tmpl);
    std::string data = root + "/juego", start = root + "/casa";
    for (const std::string &d : {data, data + "/datos", start}) {
        ASSERT_EQ(mkdir(d.c_str(), 0700), 0) << d;
    }
    const char *old_records = getenv("TECLITAS_DATA_DIR");
    std::string saved_records = old_records != nullptr ? old_records : "";
    ASSERT_EQ(chdir(start.c_str()), 0);
    setenv("TECLITAS_DATA", data.c_str(), 1);
    setenv("TECLITAS_DATA_DIR", "registros", 1);

    shell_enter_data_folder();
    char now[PATHS_MAX];
    EXPECT_EQ(std::string(getcwd(now, sizeof now)), data);
    EXPECT_EQ(std::string(getenv("TECLITAS_DATA_DIR")), start + "/registros");

    unsetenv("TECLITAS_DATA");
    if (old_records != nullptr) {
        setenv("TECLITAS_DATA_DIR", saved_records.c_str(), 1);
    } else {
        unsetenv("TECLITAS_DATA_DIR");
    }
    ASSERT_EQ(chdir(here), 0);
    std::string cmd = "rm -rf " + root;
    ASSERT_EQ(system(cmd.c_str()), 0);
}
