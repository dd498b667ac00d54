/* data_check_test.cpp -- every data file the build packs, damaged in every
   way a download, a full disk or a careless copy can damage it, is refused
   before Allegro reads it: the loader's message, the file named on standard
   error, status 1, never a signal. */
#include "screens/resources.h"
#include "shell/shell.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The loader's message in both languages: load_or_die passes it to fatal_error, and each death
// test expects it as the last text on standard error.
static const char LOADER_MESSAGE[] = "Error al cargar la prueba.\n\nError while loading the test.";

typedef std::vector<char> bytes;

// A missing or unreadable file gives an empty vector, not an error.
static bytes read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or truncates the file; an empty vector leaves an empty file, which the "empty" damage
// relies on.
static void write_file(const std::string &path, const bytes &data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), (std::streamsize)data.size());
}

/* The data files of the build, as its sums file lists them. */
static std::vector<std::string> shipped_files(void)
{
    // Each non-empty line not starting with '#' gives one name: the text before its first space,
    // or the whole line when it has none.
    std::vector<std::string> names;
    std::ifstream in(std::string("datos/") + DATA_SUMS_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            names.push_back(line.substr(0, line.find(' ')));
        }
    }
    return names;
}

/* The same objects packed again under another password: what a data file
   of another build, or of another game, looks like. */
static void repack_with_other_password(const std::string &from, const std::string &to)
{
    // Reads the packed objects under the build's password, writes them packed again under another
    // one, checks that the copy loads while that other password is set, and then sets the build's
    // password back so later loads in this process read the real files.
    char password[16];
    build_data_password(password);
    packfile_password(password);
    PACKFILE *in = pack_fopen(from.c_str(), F_READ_PACKED);
    ASSERT_NE(in, nullptr);
    bytes raw;
    char block[4096];
    long n;
    while ((n = pack_fread(block, sizeof block, in)) > 0) {
        raw.insert(raw.end(), block, block + n);
    }
    pack_fclose(in);
    packfile_password("OtroJuegoOtraCl");
    PACKFILE *out = pack_fopen(to.c_str(), F_WRITE_PACKED);
    ASSERT_NE(out, nullptr);
    pack_fwrite(raw.data(), (long)raw.size(), out);
    pack_fclose(out);
    /* It is a sound data file, only for the other password. */
    DATAFILE *other = load_datafile(to.c_str());
    EXPECT_NE(other, nullptr) << to;
    if (other) {
        unload_datafile(other);
    }
    packfile_password(password);
}

// make gets the good bytes, the good file's path (only the repacking case uses it) and the path
// where the damaged copy goes.
struct damage {
    const char *name;
    /* Turns the good bytes into the damaged file at path (or none). */
    void (*make)(const bytes &good, const std::string &from, const std::string &path);
};

// Keeps the first quarters/4 of the bytes: for a 2000-byte file and quarters 3, the first 1500.
static void cut_at(const bytes &good, const std::string &path, size_t quarters)
{
    write_file(path, bytes(good.begin(), good.begin() + (long)(good.size() * quarters / 4)));
}

// "missing" writes nothing, so the path does not exist; "64 zeroed bytes" clears bytes from the
// middle on, which stay inside the file because every good file is checked to be over 1000 bytes.
static const damage damages[] = {
    {"missing", [](const bytes &, const std::string &, const std::string &) {}},
    {"empty", [](const bytes &, const std::string &, const std::string &p) { write_file(p, bytes()); }},
    {"cut to a quarter", [](const bytes &g, const std::string &, const std::string &p) { cut_at(g, p, 1); }},
    {"cut in half", [](const bytes &g, const std::string &, const std::string &p) { cut_at(g, p, 2); }},
    {"cut to three quarters", [](const bytes &g, const std::string &, const std::string &p) { cut_at(g, p, 3); }},
    {"garbage",
     [](const bytes &g, const std::string &, const std::string &p) {
         // A fixed seed gives the same junk on every run, so a failure repeats.
         std::mt19937 noise(15);
         bytes junk(g.size());
         for (char &c : junk) {
             c = (char)(noise() & 0xFF);
         }
         write_file(p, junk);
     }},
    {"64 zeroed bytes",
     [](const bytes &g, const std::string &, const std::string &p) {
         bytes hurt = g;
         for (size_t i = 0; i < 64; i++) {
             hurt[hurt.size() / 2 + i] = 0;
         }
         write_file(p, hurt);
     }},
    {"another password",
     [](const bytes &, const std::string &from, const std::string &p) { repack_with_other_password(from, p); }},
};

/* A folder holding the build's sums file and the one data file to test. */
static std::string fresh_folder(void)
{
    // Each case gets its own folder, so no damaged copy meets another; the sums file is copied in
    // because the check looks for it beside the data file.
    char dir[] = "/tmp/teclitas_datos_XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    std::string folder(dir);
    write_file(folder + "/" + DATA_SUMS_FILE, read_file(std::string("datos/") + DATA_SUMS_FILE));
    return folder;
}

static void remove_folder(const std::string &folder, const std::string &name)
{
    // In the "missing" case the data file was never written, and this removal fails; the result is
    // ignored so the folder still goes.
    remove((folder + "/" + name).c_str());
    remove((folder + "/" + DATA_SUMS_FILE).c_str());
    rmdir(folder.c_str());
}

/* What the game does with a whole-file load: its own message on failure. */
static void load_or_die(const std::string &path)
{
    // Runs in the death test's child process: exit 0 after a good load, status 1 through
    // fatal_error on a refusal, so EXPECT_EXIT can tell the two apart and catch a signal as a
    // failure.
    DATAFILE *d = load_checked_datafile(path.c_str());
    if (!d) {
        fatal_error(LOADER_MESSAGE);
    }
    unload_datafile(d);
    exit(0);
}

using DataCheckDeathTest = ::testing::Test;

TEST_F(DataCheckDeathTest, EveryShippedFileDamagedInEveryWayIsRefused)
{
    // "fast" forks without running main again, so the headless setup made here carries into each
    // child.
    GTEST_FLAG_SET(death_test_style, "fast");
    headless_start();
    std::vector<std::string> files = shipped_files();
    /* The four files the intro and the dialogs need exist from the start. */
    ASSERT_GE(files.size(), 4u);
    int cases = 0;
    for (const std::string &name : files) {
        bytes good = read_file("datos/" + name);
        ASSERT_GT(good.size(), 1000u) << name;
        for (const damage &d : damages) {
            SCOPED_TRACE(name + ", " + d.name);
            std::string folder = fresh_folder();
            std::string path = folder + "/" + name;
            d.make(good, "datos/" + name, path);
            // The checker remembers files it has already checked (see
            // AFileIsReadThroughOncePerRun), so each case starts from nothing.
            data_forget_checked();
            // The pattern wants the file named at the start of two lines on standard error, then
            // the loader's message at the very end.
            EXPECT_EXIT(load_or_die(path), ::testing::ExitedWithCode(1),
                        name + ": [^\n]+\n.*" + name + ": [^\n]+\nError al cargar la prueba.\n\nError while loading the test.\n$");
            cases++;
            remove_folder(folder, name);
        }
        /* The same file, intact, passes and loads. */
        std::string folder = fresh_folder();
        write_file(folder + "/" + name, good);
        data_forget_checked();
        // An empty pattern accepts any standard error; only status 0 matters here.
        EXPECT_EXIT(load_or_die(folder + "/" + name), ::testing::ExitedWithCode(0), "") << name;
        remove_folder(folder, name);
    }
    // The count is printed only when every case passed.
    if (!HasFailure()) {
        printf("%zu data files, %d damaged copies: every one refused with status 1\n", files.size(), cases);
    }
}

TEST_F(DataCheckDeathTest, AnObjectLoaderGivesItsOwnMessageAndNamesTheFile)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    headless_start();
    std::string folder = fresh_folder();
    std::string path = folder + "/mp03.dat";
    // damages[6] is the "64 zeroed bytes" case; the expected text holds the checksum message in
    // both languages, then the object loader's own message naming the object and the path.
    damages[6].make(read_file("datos/mp03.dat"), "datos/mp03.dat", path);
    data_forget_checked();
    EXPECT_EXIT(load_font_object("THRYOMANES", path.c_str(), 20), ::testing::ExitedWithCode(1),
                "mp03.dat: [^\n]+ \\(su suma de control no coincide\\)\n.*mp03.dat: is damaged "
                "\\(its checksum does not match\\)\nError al cargar THRYOMANES desde " + path + "\n$");
    remove_folder(folder, "mp03.dat");
}

TEST(DataCheck, AFileWithoutItsSumsLineIsRefused)
{
    headless_start();
    char dir[] = "/tmp/teclitas_datos_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string folder(dir);
    std::string path = folder + "/mp04.dat";
    write_file(path, read_file("datos/mp04.dat"));
    data_forget_checked();
    // The folder has no sums file yet, so the file is refused and the message names the missing
    // sums file in that folder.
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_checked_datafile(path.c_str()), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be checked, " + folder + "/sumas.txt is missing"),
              std::string::npos);

    // A sums file listing only mp03.dat, so mp04.dat is now refused as not listed.
    write_file(folder + "/" + DATA_SUMS_FILE, bytes({'m', 'p', '0', '3', '.', 'd', 'a', 't', ' ', '1', ' ',
                                                     'a', 'b', '\n'}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_checked_object(path.c_str(), "GLOBO"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("mp04.dat: is not listed in"), std::string::npos);
    remove_folder(folder, "mp04.dat");
}

TEST(DataCheck, AFileIsReadThroughOncePerRun)
{
    headless_start();
    std::string folder = fresh_folder();
    std::string path = folder + "/mp01.dat";
    bytes good = read_file("datos/mp01.dat");
    write_file(path, good);
    data_forget_checked();
    // The first check reads the file through, and the result is kept by path.
    EXPECT_EQ(data_file_verified(path.c_str()), 1);
    /* Changed behind the game's back after the check: not read again. */
    write_file(path, bytes(good.begin(), good.begin() + 10));
    // The same path now holds only 10 bytes, but the kept result still answers 1 without reading.
    EXPECT_EQ(data_file_verified(path.c_str()), 1);
    data_forget_checked();
    testing::internal::CaptureStderr();
    // Once forgotten, the 10-byte copy is read again and refused by its size against the listed
    // one.
    EXPECT_EQ(data_file_verified(path.c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("it has 10 bytes, " + std::to_string(good.size()) +
                                                          " expected"),
              std::string::npos);
    remove_folder(folder, "mp01.dat");
}
