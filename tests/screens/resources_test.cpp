/* resources_test.cpp -- the line reader, the TEXT loader and the loaders'
   failure rule. */
#include "screens/resources.h"
#include "shell/shell.h"
#include "text/text.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A tab and a carriage return are dropped, and the cursor is left just past the line feed. At the
// NUL the cursor stays put and each call returns "".
TEST(ReadTextLine, SkipsTabsAndCarriageReturnsAndStopsAfterTheLineFeed)
{
    const char text[] = {'a', 'b', '\t', 'c', '\r', '\n', 'd', 'e', '\0'};
    const char *cursor = text;
    EXPECT_STREQ(read_text_line(&cursor), "abc");
    // text + 6 is the d, the first byte after the line feed.
    EXPECT_EQ(cursor, text + 6);
    EXPECT_STREQ(read_text_line(&cursor), "de");
    EXPECT_EQ(cursor, text + 8);
    EXPECT_STREQ(read_text_line(&cursor), "");
    // Reading at the NUL again leaves the cursor at text + 8 rather than running past the end.
    EXPECT_EQ(cursor, text + 8);
}

TEST(ReadTextLine, CutsALineLongerThan79Characters)
{
    std::string text(100, 'x');
    text += "\nnext";
    const char *cursor = text.c_str();
    // Only 79 characters are kept. The next call returns "next", so the rest of the long line up
    // to its line feed is skipped.
    EXPECT_EQ(std::string(read_text_line(&cursor)), std::string(79, 'x'));
    EXPECT_STREQ(read_text_line(&cursor), "next");
}

/* Writes bytes to a temporary file and reads them back through the TEXT
   loader, as Allegro does while loading a data file. */
static std::string through_text_loader(const std::string &bytes)
{
    // mkstemp fills in the X's in place. The file is removed once it has been read.
    char path[] = "/tmp/teclitas_text_XXXXXX";
    int fd = mkstemp(path);
    FILE *f = fdopen(fd, "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    // Clears Allegro's global packfile password so the plain temporary file is read as written.
    // The test below sets the game's password back afterwards.
    packfile_password(nullptr);
    PACKFILE *pf = pack_fopen(path, F_READ);
    char *text = (char *)load_text_data(pf, (long)bytes.size());
    pack_fclose(pf);
    remove(path);
    // Copies up to the first NUL before destroy_text_data frees the loader's buffer.
    std::string out(text);
    destroy_text_data(text);
    return out;
}

TEST(TextType, CutsAt8191BytesAndStopsAtANul)
{
    headless_start();
    std::string big(9000, 'q');
    // 9000 bytes are cut to 8191 characters plus the NUL, as LARGO's length of 8192 confirms.
    EXPECT_EQ(through_text_loader(big).size(), 8191u);
    // The explicit length of 5 keeps the NUL inside the bytes written.
    EXPECT_EQ(through_text_loader(std::string("ab\0cd", 5)), "ab");
    const char *latin1 = "\xe1rbol \xf1" "and\xfa";
    // Bytes above 127 pass through unchanged.
    EXPECT_EQ(through_text_loader(latin1), latin1);
    /* the shell sets the password back for the game's data files */
    char password[16];
    build_data_password(password);
    packfile_password(password);
}

TEST(Loaders, TextObjectsComeWithTheirNulAndLength)
{
    headless_start();
    int length = 0;
    char *ten = load_text_object("DIEZ", "test_data/test_loaders.dat", &length);
    // The length counts the NUL: 10 characters plus 1 gives 11.
    EXPECT_EQ(length, 11);
    EXPECT_STREQ(ten, "0123456789");
    free(ten);

    char *text = load_text_object("LINEAS", "test_data/test_loaders.dat", &length);
    const char *cursor = text;
    EXPECT_STREQ(read_text_line(&cursor), "Holani\xf1o");
    EXPECT_STREQ(read_text_line(&cursor), "segunda");
    // Past the last line feed the reader returns "".
    EXPECT_STREQ(read_text_line(&cursor), "");
    free(text);

    /* Packed objects longer than the TEXT type keeps (9000 bytes with a NUL
       inside): the copy holds exactly what the type kept. */
    char *cut = load_text_object("LARGO", "test_data/test_loaders.dat", &length);
    EXPECT_EQ(length, 8192);
    EXPECT_EQ(std::string(cut), std::string(8191, 'a'));
    free(cut);
    char *nul = load_text_object("CON_NUL", "test_data/test_loaders.dat", &length);
    // The copy runs to the first NUL: 100 characters plus 1 gives 101.
    EXPECT_EQ(length, 101);
    EXPECT_EQ(std::string(nul), std::string(100, 'b'));
    free(nul);

    /* Loaded whole, the registered type hands back the text itself. */
    DATAFILE *whole = load_datafile("test_data/test_loaders.dat");
    ASSERT_NE(whole, nullptr);
    // Loading the whole file goes through the registered TEXT type, so entry 0 carries the
    // DAT_TEXT type and its text.
    EXPECT_EQ(whole[0].type, DAT_TEXT);
    EXPECT_STREQ((const char *)whole[0].dat, "0123456789");
    unload_datafile(whole);
}

TEST(Loaders, GemelliAt30IsThirtyPixelsHigh)
{
    headless_start();
    text_font *f = load_font_object("GEMELLI", "datos/mp03.dat", 30);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(font_height(f), 30);
    // FreeType metrics are 26.6 fixed point, so shifting right by 6 gives whole pixels. The
    // descender is negative, which is why the sum below uses abs.
    int asc = (int)(f->face->size->metrics.ascender >> 6);
    int desc = (int)(f->face->size->metrics.descender >> 6);
    EXPECT_LE(std::abs(asc) + std::abs(desc), 30);
    font_destroy(f);
}

TEST(Loaders, EveryFontOfTheGameLoads)
{
    headless_start();
    // Every font is loaded at 25 pixels and must report that height and give a nonzero width for a
    // Latin-1 string.
    for (const char *name : {"AIR_STREAM", "COMIC_BOOK", "CRAYONS", "GEMELLI", "THRYOMANES", "ZERO_THREES"}) {
        text_font *f = load_font_object(name, "datos/mp03.dat", 25);
        EXPECT_EQ(font_height(f), 25) << name;
        EXPECT_GT(text_length(f, "\xbfQu\xe9 ma\xf1" "ana?"), 0) << name;
        font_destroy(f);
    }
}

using LoadersDeathTest = ::testing::Test;

TEST_F(LoadersDeathTest, AMissingObjectOrFileIsFatal)
{
    // The threadsafe style runs each child as a fresh run of the binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each failing load must exit with code 1 and print the object and file names to stderr.
    EXPECT_EXIT(
        {
            headless_start();
            load_font_object("NO_SUCH_FONT", "datos/mp03.dat", 20);
        },
        ::testing::ExitedWithCode(1), "Error al cargar NO_SUCH_FONT desde datos/mp03.dat");
    EXPECT_EXIT(
        {
            headless_start();
            int n;
            load_text_object("NIVEL11", "datos/nothing.dat", &n);
        },
        ::testing::ExitedWithCode(1), "Error al cargar NIVEL11 desde datos/nothing.dat");
    EXPECT_EXIT(
        {
            headless_start();
            load_sound_object("SND_99", "datos/no-such-file.dat");
        },
        ::testing::ExitedWithCode(1), "Error al cargar SND_99 desde datos/no-such-file.dat");
    /* Bytes FreeType cannot open end the game the same way, not in a crash. */
    EXPECT_EXIT(
        {
            headless_start();
            load_font_object("NO_FUENTE", "test_data/test_loaders.dat", 20);
        },
        ::testing::ExitedWithCode(1), "Error al cargar NO_FUENTE desde test_data/test_loaders.dat");
}
