/* files_test.cpp -- the records folder and the file routines: where the
   files live, reading, and replacing a file so that any failure or crash
   leaves the complete old file or the complete new one. */
#include "records/records.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

class RecordsFiles : public RecordsTest {};

/* Names in the records folder other than . and .. */
std::vector<std::string> folder_entries(const std::string &dir)
{
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) {
        return names;
    }
    while (struct dirent *e = readdir(d)) {
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) {
            names.push_back(e->d_name);
        }
    }
    closedir(d);
    return names;
}

std::string dir_of(void)
{
    char out[4096];
    if (records_dir(out, sizeof out) != 0) {
        return "<failed>";
    }
    return out;
}

TEST_F(RecordsFiles, FolderComesFromTheEnvironmentAndIsCreated)
{
    const std::string base = dir;
    struct {
        const char *data_dir;
        std::string xdg;
        std::string home;
        std::string expected;
    } cases[] = {
        {"/chosen/", base + "/xdg", base + "/home", "/chosen"},
        {nullptr, base + "/xdg", base + "/home", base + "/xdg/teclitas"},
        {"", base + "/xdg", base + "/home", base + "/xdg/teclitas"},
        /* A relative XDG_DATA_HOME is not valid and is ignored. */
        {nullptr, "relative/xdg", base + "/home", base + "/home/.local/share/teclitas"},
        {nullptr, "", base + "/home", base + "/home/.local/share/teclitas"},
    };
    std::string saved_home = getenv("HOME") != nullptr ? getenv("HOME") : "";
    for (const auto &c : cases) {
        std::string expected = c.expected == "/chosen" ? base + "/chosen/deep" : c.expected;
        if (c.data_dir != nullptr) {
            setenv("TECLITAS_DATA_DIR", c.data_dir[0] != '\0' ? (base + "/chosen/deep/").c_str() : "",
                   1);
        } else {
            unsetenv("TECLITAS_DATA_DIR");
        }
        setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(dir_of(), expected);
        struct stat st;
        ASSERT_EQ(stat(expected.c_str(), &st), 0) << expected;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u) << expected;
    }
    setenv("HOME", saved_home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    setenv("TECLITAS_DATA_DIR", base.c_str(), 1);

    char p[4096];
    ASSERT_EQ(records_path("base_datos.dat", p, sizeof p), 0);
    EXPECT_EQ(std::string(p), base + "/base_datos.dat");
}

TEST_F(RecordsFiles, AFolderThatCannotBeMadeIsReported)
{
    write_bytes(path("plainfile"), "x");
    setenv("TECLITAS_DATA_DIR", path("plainfile/sub").c_str(), 1);
    char p[4096];
    CaptureStdout();
    EXPECT_EQ(records_path("base_datos.dat", p, sizeof p), -1);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo crear la carpeta: " + path("plainfile/sub") + "\n");
}

TEST_F(RecordsFiles, TheFolderCheckFindsWhatWouldStopASaveAndChangesNothing)
{
    write_bytes(path("plainfile"), "keep me");
    write_bytes(path("base_datos.dat"), "old database");
    struct {
        std::string folder;
        int err;
    } cases[] = {
        {dir, 0},
        {dir + "/new/deeper", 0},                 /* created */
        {path("plainfile"), ENOTDIR},             /* a file where the folder should be */
        {path("plainfile") + "/teclitas", ENOTDIR}, /* a file on the way to it */
    };
    for (const auto &c : cases) {
        setenv("TECLITAS_DATA_DIR", c.folder.c_str(), 1);
        char folder[4096] = "";
        EXPECT_EQ(records_folder_writable(folder, sizeof folder), c.err) << c.folder;
        EXPECT_EQ(std::string(folder), c.folder);
    }
    EXPECT_EQ(read_bytes(path("plainfile")), "keep me");
    EXPECT_EQ(read_bytes(path("base_datos.dat")), "old database");
    EXPECT_EQ(folder_entries(dir + "/new/deeper"), std::vector<std::string>{}); /* no probe left */

    /* A disk with no room for a whole database (the file-size limit stands
       in for a full disk here; the end-to-end test fills a real one). */
    setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = RECORDS_BUFFER_SIZE / 2;
    sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    char folder[4096];
    int err = records_folder_writable(folder, sizeof folder);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(read_bytes(path("base_datos.dat")), "old database");
    std::vector<std::string> left = folder_entries(dir);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"base_datos.dat", "new", "plainfile"}));
}

TEST_F(RecordsFiles, WriteThenReadGivesTheBytesBackZerosIncluded)
{
    std::string bytes("\0ab\0\xff" "c", 6);
    ASSERT_EQ(write_records_file(path("f.dat").c_str(), bytes.data(), (int)bytes.size()), 0);
    EXPECT_EQ(read_bytes(path("f.dat")), bytes);
    int length = -1;
    char *data = read_records_file(path("f.dat").c_str(), &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, (size_t)length), bytes);
    EXPECT_EQ(data[length], '\0');
    free(data);
    struct stat st;
    ASSERT_EQ(stat(path("f.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    /* No temporary file is left behind. */
    EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"f.dat"});
}

TEST_F(RecordsFiles, ReadingStopsAtTheBufferSizeAndMissingFilesGiveNothing)
{
    std::string big(RECORDS_BUFFER_SIZE + 500, 'x');
    big[RECORDS_BUFFER_SIZE - 1] = 'y';
    write_bytes(path("big.dat"), big);
    int length = -1;
    char *data = read_records_file(path("big.dat").c_str(), &length);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(length, RECORDS_BUFFER_SIZE);
    EXPECT_EQ(data[RECORDS_BUFFER_SIZE - 1], 'y');
    free(data);

    CaptureStdout();
    EXPECT_EQ(read_records_file(path("none.dat").c_str(), &length), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_TRUE(records_file_missing(path("none.dat").c_str()));
    EXPECT_FALSE(records_file_missing(path("big.dat").c_str()));
    /* Something that is there but cannot be read is not "missing". */
    mkdir(path("folder.dat").c_str(), 0700);
    EXPECT_FALSE(records_file_missing(path("folder.dat").c_str()));
    CaptureStdout();
    EXPECT_EQ(read_records_file(path("folder.dat").c_str(), &length), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo cerrar el archivo: " + path("folder.dat") + "\n");
}

TEST_F(RecordsFiles, AFailureAtEveryStepKeepsTheOldFileAndIsReported)
{
    const std::string file = path("base_datos.dat");
    const std::string open_msg = "No se pudo abrir el archivo: " + file + "\n";
    const std::string close_msg = "No se pudo cerrar el archivo: " + file + "\n";
    struct {
        int step;
        int result;
        std::string message;
        bool new_file;
    } cases[] = {
        {RECORDS_STEP_OPEN, -1, open_msg, false},
        {RECORDS_STEP_WRITE, -2, close_msg, false},
        {RECORDS_STEP_SYNC, -2, close_msg, false},
        {RECORDS_STEP_CLOSE, -2, close_msg, false},
        {RECORDS_STEP_RENAME, -2, close_msg, false},
        /* The rename is done: the new file is in place but may not survive
           a power cut, so the save still reports a failure. */
        {RECORDS_STEP_SYNC_DIR, -2, close_msg, true},
    };
    for (const auto &c : cases) {
        write_bytes(file, "old contents");
        records_fail_write_step(c.step);
        CaptureStdout();
        EXPECT_EQ(write_records_file(file.c_str(), "new", 3), c.result) << c.step;
        EXPECT_EQ(GetCapturedStdout(), c.message) << c.step;
        records_fail_write_step(RECORDS_STEP_NONE);
        EXPECT_EQ(read_bytes(file), c.new_file ? "new" : "old contents") << c.step;
        EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"base_datos.dat"}) << c.step;
    }
}

TEST_F(RecordsFiles, RealFailuresKeepTheOldFile)
{
    const std::string file = path("base_datos.dat");
    write_bytes(file, "old contents");

    /* A full disk: the file-size limit refuses the write. */
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 200; /* room for the message, which is captured in a file too */
    sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    CaptureStdout();
    std::string longer(5000, 'n');
    int r = write_records_file(file.c_str(), longer.data(), (int)longer.size());
    std::string out = GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(r, -2);
    EXPECT_EQ(out, "No se pudo cerrar el archivo: " + file + "\n");
    EXPECT_EQ(read_bytes(file), "old contents");
    EXPECT_EQ(folder_entries(dir).size(), 1u);

    /* A folder where the file should be: the rename is refused. */
    const std::string blocked = path("hs_cocina.dat");
    mkdir(blocked.c_str(), 0700);
    write_bytes(blocked + "/keep", "x");
    CaptureStdout();
    EXPECT_EQ(write_records_file(blocked.c_str(), "new", 3), -2);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo cerrar el archivo: " + blocked + "\n");
    EXPECT_EQ(read_bytes(blocked + "/keep"), "x");

    /* A folder that does not exist: nothing can be opened. */
    CaptureStdout();
    EXPECT_EQ(write_records_file(path("no/such/file").c_str(), "new", 3), -1);
    EXPECT_EQ(GetCapturedStdout(), "No se pudo abrir el archivo: " + path("no/such/file") + "\n");
}

/* A writer process replaces the file again and again and is killed at a
   random moment: the file must always be one of the two versions, whole. */
TEST_F(RecordsFiles, AWriterKilledAtAnyMomentLeavesAWholeFile)
{
    const std::string file = path("base_datos.dat");
    /* Two versions of different lengths, so a mix or a cut shows. */
    std::string versions[2] = {std::string(3000, 'a') + "end-a", std::string(7000, 'b') + "end-b"};
    write_bytes(file, versions[0]);

    /* A fixed seed, so that a failure can be run again as it happened;
       TECLITAS_TEST_SEED tries others. */
    const char *seed_text = getenv("TECLITAS_TEST_SEED");
    unsigned seed = seed_text ? (unsigned)strtoul(seed_text, nullptr, 10) : 20261213u;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    const int rounds = 300;
    int saw[2] = {0, 0};
    for (int round = 0; round < rounds; round++) {
        fflush(stdout);
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            for (int i = 1;; i++) {
                const std::string &v = versions[i % 2];
                write_records_file(file.c_str(), v.data(), (int)v.size());
                if (i == 1) {
                    /* One whole write done: on a busy machine the kill must
                       not land before the writer ever ran. */
                    ssize_t w = write(started[1], "w", 1);
                    (void)w;
                    close(started[1]);
                }
            }
        }
        close(started[1]);
        char byte;
        ASSERT_EQ(read(started[0], &byte, 1), 1) << "seed " << seed;
        close(started[0]);
        usleep((useconds_t)delay_us(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string now = read_bytes(file);
        ASSERT_TRUE(now == versions[0] || now == versions[1])
            << "round " << round << " (seed " << seed << "): " << now.size() << " bytes";
        saw[now == versions[1]]++;
    }
    /* Both versions turned up, so the kills did land in the middle of work. */
    EXPECT_GT(saw[0], 0) << "seed " << seed;
    EXPECT_GT(saw[1], 0) << "seed " << seed;
}

} // namespace
