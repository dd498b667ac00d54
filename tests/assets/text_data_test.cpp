/* text_data_test.cpp -- the level and dialog texts as the game reads them
   from the built data files: the race's 90 texts (datos/mp05.dat,
   datos/mp06.dat), the kitchen's 60 menus (datos/mp07.dat,
   datos/mp08.dat) and the race characters' 24 dialogs (datos/mp12.dat,
   datos/mp13.dat). Lines are 8-bit Latin-1, at most 79 bytes, and must fit
   where the game draws them; a race text uses only the keys its
   difficulty has taught. */
#include "screens/wrap.h"
#include "screens/resources.h"
#include "tests/support/headless.h"
#include "text/text.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

static const char *const FONTS_FILE = "datos/mp03.dat";

/* The object's text split at line feeds; a text that does not end with a
   line feed gets its last line all the same, and *ends_with_lf says so. */
static std::vector<std::string> text_lines(const char *file, const char *name, bool *ends_with_lf)
{
    std::vector<std::string> lines;
    DATAFILE *obj = load_datafile_object(file, name);
    if (!obj) {
        ADD_FAILURE() << name << " is missing from " << file;
        return lines;
    }
    std::string text((const char *)obj->dat);
    unload_datafile_object(obj);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    *ends_with_lf = !text.empty() && text.back() == '\n';
    return lines;
}

/* Printable Latin-1 that the game's fonts can draw: ASCII and the Spanish
   letters and marks (the build checks every font for these). Anything else
   is a fault: control bytes (tabs and CRs are dropped by the line reader),
   UTF-8 left unconverted (an accented letter stored as two bytes, 0xC3 and
   another, would show as two wrong letters), or a letter no font has. */
static std::string latin1_problem(const std::string &line)
{
    static const std::string SPANISH = "\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda\xf1\xd1\xfc\xdc\xbf\xa1";
    for (size_t i = 0; i < line.size(); i++) {
        unsigned char c = (unsigned char)line[i];
        if (c < 0x20 || c == 0x7f) {
            return "control byte at " + std::to_string(i);
        }
        if (c >= 0x80 && SPANISH.find((char)c) == std::string::npos) {
            return "byte " + std::to_string(c) + " at " + std::to_string(i) + " is no letter the fonts draw";
        }
    }
    return "";
}

TEST(TextCharacters, AcceptsSpanishLatin1AndRejectsWhatTheGameCannotShow)
{
    EXPECT_EQ(latin1_problem("\xbfQui\xe9n gan\xf3? \xa1Ni\xf1o!"), "");
    EXPECT_NE(latin1_problem("a\tb"), "");
    EXPECT_NE(latin1_problem("Ni\xc3\xb1o"), "") << "UTF-8 left in the data";
    EXPECT_NE(latin1_problem("voil\xe0"), "") << "no font is checked for a grave accent";
}

/* ---- Race texts ---------------------------------------------------------- */

/* The keys a race text of a difficulty may hold, the course's keys from the
   home row up (Latin-1). Spanish has ñ from the start and the accented
   vowels with the capitals, and leaves ? and ! out: the race has no key for
   the ¿ and ¡ that open them. */
static std::string race_keys(int difficulty, bool spanish)
{
    const char *added[2][5] = {
        {"asdfghjkl", "qwertyuiop", "zxcvbnm", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", ".,!?"},
        {"asdfghjkl\xf1", "qwertyuiop", "zxcvbnm",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ\3210123456789\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda", ".,"},
    };
    std::string keys;
    for (int d = 1; d <= difficulty; d++) {
        keys += added[spanish][d - 1];
    }
    return keys;
}

/* What keeps a race text from being raced at its difficulty, or "": a
   character no key of it types, a word longer than the race's word
   buffer, blanks the race would turn into an empty word. */
static std::string race_text_problem(const std::string &text, int difficulty, bool spanish)
{
    std::string keys = race_keys(difficulty, spanish);
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos) {
        return "empty, or blanks at an end or doubled";
    }
    size_t word = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == ' ') {
            word = 0;
            continue;
        }
        if (keys.find(text[i]) == std::string::npos) {
            return "byte " + std::to_string((unsigned char)text[i]) + " at " + std::to_string(i) +
                   " is no key of difficulty " + std::to_string(difficulty);
        }
        if (++word > 99) {
            return "a word over 99 bytes at " + std::to_string(i);
        }
    }
    return "";
}

TEST(RaceTextKeys, EachDifficultyTakesOnlyTheKeysTaughtSoFar)
{
    struct {
        const char *text;
        int difficulty;
        bool spanish, ok;
    } cases[] = {
        {"la galga halla las gafas", 1, true, true},
        {"la lasa\361a", 1, true, true},
        {"la lasa\361a", 3, false, false}, /* no ñ on an English keyboard */
        {"el oso", 1, true, false},        /* e and o are the top row */
        {"el oso", 2, true, true},
        {"el zorro", 2, true, false},
        {"un caf\xe9", 3, true, false}, /* accents come with difficulty 4 */
        {"Pap\xe1 toma 2 caf\xe9s", 4, true, true},
        {"Pap\xe1 toma caf\xe9.", 4, true, false},
        {"Hola, Pap\xe1.", 5, true, true},
        {"Hola?", 5, true, false}, /* a question needs the ¿ no key types */
        {"Hi, Dad! Where is my hat?", 5, false, true},
        {"ping\xfcino", 5, true, false}, /* no key types the diaeresis */
        {"a  lad", 1, false, false},
        {"a lad ", 1, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(race_text_problem(c.text, c.difficulty, c.spanish).empty(), c.ok);
    }
    EXPECT_TRUE(race_text_problem(std::string(99, 'a'), 1, false).empty());
    EXPECT_FALSE(race_text_problem(std::string(100, 'a'), 1, false).empty());
}

TEST(RaceTexts, EveryRaceOfEveryDifficultyHasATextThatKeepsToItsKeys)
{
    headless_start();
    for (bool spanish : {false, true}) {
        const char *file = spanish ? "datos/mp06.dat" : "datos/mp05.dat";
        for (int difficulty = 1; difficulty <= 5; difficulty++) {
            std::string before = difficulty > 1 ? race_keys(difficulty - 1, spanish) : "";
            for (int race = 1; race <= 9; race++) {
                char name[16];
                snprintf(name, sizeof name, "NIVEL%d%d", difficulty, race);
                SCOPED_TRACE(std::string(file) + " " + name);
                DATAFILE *obj = load_datafile_object(file, name);
                ASSERT_NE(obj, nullptr) << "missing";
                std::string text((const char *)obj->dat);
                long stored = obj->size;
                unload_datafile_object(obj);
                EXPECT_LE(stored, 8191) << "the game reads no more of a text";
                EXPECT_EQ((long)text.size(), stored) << "a NUL inside the text";
                EXPECT_EQ(race_text_problem(text, difficulty, spanish), "");
                /* Above the home row a text practises what its difficulty
                   adds, or it belongs to an easier one. */
                if (difficulty > 1) {
                    EXPECT_NE(text.find_first_not_of(before + " "), std::string::npos) << "nothing new";
                }
            }
        }
    }
}

/* ---- Kitchen levels ---------------------------------------------------- */

struct kitchen_line {
    std::string name;
    long price;
    bool well_formed;
};

/* The kitchen's reading of an item line: the name is the leading run of
   non-digits without its trailing spaces, the rest is the price. A
   well-formed line has a name, then spaces, then only digits. */
static kitchen_line parse_kitchen_line(const std::string &line)
{
    kitchen_line item = {"", 0, false};
    size_t digits = line.find_first_of("0123456789");
    if (digits == std::string::npos) {
        return item;
    }
    std::string name = line.substr(0, digits);
    size_t keep = name.find_last_not_of(' ');
    bool spaced = keep != std::string::npos && keep + 1 < name.size();
    item.name = keep == std::string::npos ? "" : name.substr(0, keep + 1);
    std::string rest = line.substr(digits);
    item.price = std::strtol(rest.c_str(), nullptr, 10);
    item.well_formed = spaced && !item.name.empty() && item.name[0] != ' ' &&
                       rest.find_first_not_of("0123456789") == std::string::npos && rest.size() <= 6;
    return item;
}

TEST(KitchenTextParsing, ReadsNameAndPriceAsTheKitchenDoes)
{
    struct {
        const char *line, *name;
        long price;
        bool well_formed;
    } cases[] = {
        {"Agua fresca   12", "Agua fresca", 12, true},
        {"Lasa\361a   1200", "Lasa\361a", 1200, true}, /* Latin-1 ñ in octal */
        {"Pizza 7", "Pizza", 7, true},
        {"Pizza7", "Pizza", 7, false},          /* no space before the price */
        {"Pizza   7 euros", "Pizza", 7, false}, /* words after the price */
        {"   12", "", 12, false},               /* no name */
        {"Pizza", "", 0, false},                /* no price */
        {"Menu -   5", "Menu -", 5, true},      /* a minus sign is part of the name */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        kitchen_line item = parse_kitchen_line(c.line);
        EXPECT_EQ(item.name, c.name);
        EXPECT_EQ(item.price, c.price);
        EXPECT_EQ(item.well_formed, c.well_formed);
    }
}

static int digit_count(long n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        d++;
    }
    return d;
}

TEST(KitchenTexts, EveryLevelHoldsThirtyDifferentDishesPricedForItsStartLevel)
{
    headless_start();
    /* Digits of a price by start level: one or two at level 1 up to four
       or five at level 5. */
    const int min_digits[6] = {0, 1, 2, 3, 3, 4};
    const int max_digits[6] = {0, 2, 3, 3, 4, 5};
    for (const char *file : {"datos/mp07.dat", "datos/mp08.dat"}) {
        long previous_level_median = 0;
        for (int level = 1; level <= 5; level++) {
            std::vector<long> prices;
            for (int sub = 1; sub <= 6; sub++) {
                char name[16];
                snprintf(name, sizeof name, "NIVEL%d%d", level, sub);
                SCOPED_TRACE(std::string(file) + " " + name);
                bool ends_with_lf = false;
                std::vector<std::string> lines = text_lines(file, name, &ends_with_lf);
                ASSERT_EQ(lines.size(), 30u) << "a level text holds exactly 30 items";
                EXPECT_TRUE(ends_with_lf);
                std::set<std::string> names;
                for (const std::string &line : lines) {
                    SCOPED_TRACE(line);
                    EXPECT_LE(line.size(), 79u);
                    EXPECT_EQ(latin1_problem(line), "");
                    kitchen_line item = parse_kitchen_line(line);
                    EXPECT_TRUE(item.well_formed);
                    EXPECT_LE(item.name.size(), 27u);
                    EXPECT_TRUE(names.insert(item.name).second) << "the same dish twice in a level";
                    EXPECT_GE(digit_count(item.price), min_digits[level]);
                    EXPECT_LE(digit_count(item.price), max_digits[level]);
                    EXPECT_GT(item.price, 0);
                    prices.push_back(item.price);
                }
            }
            std::sort(prices.begin(), prices.end());
            long median = prices[prices.size() / 2];
            EXPECT_GT(median, previous_level_median) << file << ": prices grow with the start level " << level;
            previous_level_median = median;
        }
    }
}

TEST(KitchenTexts, EveryDishAndItsPriceFitOnOneLineOfTheBill)
{
    headless_start();
    /* The bill draws a name from x = 76 (clear of the ticks and crosses at
       x = 35) with the size-25 font and its price right-aligned at x = 320
       with the size-32 font. */
    text_font *name_font = load_font_object("AIR_STREAM", FONTS_FILE, 25);
    text_font *price_font = load_font_object("AIR_STREAM", FONTS_FILE, 32);
    const int gap = 12;
    for (const char *file : {"datos/mp07.dat", "datos/mp08.dat"}) {
        for (int level = 1; level <= 5; level++) {
            for (int sub = 1; sub <= 6; sub++) {
                char name[16];
                snprintf(name, sizeof name, "NIVEL%d%d", level, sub);
                bool ends_with_lf = false;
                for (const std::string &line : text_lines(file, name, &ends_with_lf)) {
                    kitchen_line item = parse_kitchen_line(line);
                    char price[16];
                    snprintf(price, sizeof price, "%ld", item.price);
                    int width = text_length(name_font, item.name.c_str()) + gap + text_length(price_font, price);
                    EXPECT_LE(width, 320 - 76) << file << " " << name << ": " << line;
                }
            }
        }
    }
    font_destroy(name_font);
    font_destroy(price_font);
}

/* ---- Dialogs ----------------------------------------------------------- */

/* The roster's dialog objects and the names their speakers go by. */
static const struct {
    const char *object, *speaker;
} ROSTER[12] = {
    {"ALIEN", "Alienin"},     {"PABLO", "Pablo"},     {"CALVIN", "Calvin"},  {"GUSTAV", "Gustav"},
    {"NINO", "Ni\361o Azul"}, {"MONIQUE", "Monique"}, {"BONI", "Bonifacio"}, {"ERIC", "Eric"},
    {"SOFIA", "Sof\355a"},    {"HADJI", "Hadji"},     {"KAFHU", "Khaf\372"}, {"NESSY", "Nessy"},
};

TEST(DialogTexts, EveryCharacterHasFourLinesForEachOfTheNineLevelsInBothLanguages)
{
    headless_start();
    for (const char *file : {"datos/mp12.dat", "datos/mp13.dat"}) {
        for (int c = 0; c < 12; c++) {
            SCOPED_TRACE(std::string(file) + " " + ROSTER[c].object);
            bool ends_with_lf = false;
            std::vector<std::string> lines = text_lines(file, ROSTER[c].object, &ends_with_lf);
            ASSERT_EQ(lines.size(), 36u);
            EXPECT_TRUE(ends_with_lf);
            /* Character 1 races Sofia (8); everybody else races Nino Azul (4).
               The contender opens, the player's own character says the rest. */
            std::string contender = ROSTER[c].object == std::string("PABLO") ? ROSTER[8].speaker : ROSTER[4].speaker;
            for (size_t i = 0; i < lines.size(); i++) {
                const std::string &line = lines[i];
                SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
                EXPECT_LE(line.size(), 79u);
                EXPECT_EQ(latin1_problem(line), "");
                size_t colon = line.find(": ");
                ASSERT_NE(colon, std::string::npos) << "a line is 'Speaker: words'";
                EXPECT_EQ(line.substr(0, colon), i % 4 == 0 ? contender : std::string(ROSTER[c].speaker));
                EXPECT_NE(line.find_first_not_of(' ', colon + 1), std::string::npos) << "nothing to say";
            }
        }
    }
}

TEST(DialogTexts, EveryLineFitsInTheDialogBand)
{
    headless_start();
    /* The band is 210 pixels high and its lines 40 apart from y = 9: five
       lines of the size-40 font fit. */
    text_font *font = load_font_object("GEMELLI", FONTS_FILE, 40);
    const int band_lines = (210 - 9) / 40;
    for (const char *file : {"datos/mp12.dat", "datos/mp13.dat"}) {
        for (int c = 0; c < 12; c++) {
            bool ends_with_lf = false;
            for (const std::string &line : text_lines(file, ROSTER[c].object, &ends_with_lf)) {
                wrapped_text wrapped;
                wrap_text(font, dialog_words(line.c_str()), DIALOG_LINE_WIDTH, &wrapped);
                EXPECT_LE(wrapped.count, band_lines) << file << " " << ROSTER[c].object << ": " << line;
            }
        }
    }
    font_destroy(font);
}
