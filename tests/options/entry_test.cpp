/* entry_test.cpp -- typing names and passwords with the Spanish letters,
   and the statistics panel's numbers. */
#include "options/entry.h"
#include "records/user_db.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

/* Types keys (0x08 = Backspace) into a fresh entry as the prompts do. */
std::string type(const std::string &keys, int *pending_out = nullptr)
{
    char text[ENTRY_SIZE] = "";
    int pending = 0;
    for (unsigned char k : keys) {
        int c = translate_key(k, &pending);
        entry_type(text, c, k == 0x08, pending);
    }
    if (pending_out) {
        *pending_out = pending;
    }
    return text;
}

TEST(Entry, KeysBecomeTheSpanishLetters)
{
    struct {
        const char *keys, *text;
        int pending;
    } cases[] = {
        {";:", "\361\321", 0},                                        /* ñ Ñ */
        {"[e", "\351", 0},                                            /* é */
        {"'a[U", "\341\332", 0},                                      /* á Ú, by either dead key */
        {"[x", "x", 0},                                               /* no accented x: the x alone */
        {"[[", "", 1},                                                /* still waiting for a vowel */
        {"-e", "'e", 0},                                              /* "-" is an apostrophe that accents nothing */
        {"[!", "!", 0},          {"Pe;a\010\010\010\010\010", "", 0}, /* Backspace past the start */
        {"a\tb\rc", "abc", 0},                                        /* control keys add nothing */
    };
    for (auto &c : cases) {
        int pending = -1;
        EXPECT_EQ(type(c.keys, &pending), c.text) << c.keys;
        EXPECT_EQ(pending, c.pending) << c.keys;
    }
}

TEST(Entry, TheThirtySecondCharacterIsIgnored)
{
    std::string keys(40, 'z');
    EXPECT_EQ(type(keys), std::string(ENTRY_MAX_CHARS, 'z'));
    EXPECT_EQ(type(std::string(31, 'z') + "\010" + "ab"), std::string(30, 'z') + "a");
}

TEST(Statistics, TimeAverageAndTheNameColourByHighestLevel)
{
    user_record u;
    memset(&u, 0, sizeof u);
    u.seconds_played = 3725;
    u.keys_typed = 1490;
    u.best_keys_per_minute = 61;
    u.race_max_level = 1;
    u.kitchen_max_level = 1;
    user_statistics s = statistics_of(&u);
    EXPECT_EQ(s.hours, 1);
    EXPECT_EQ(s.minutes, 2);
    EXPECT_EQ(s.seconds, 5);
    EXPECT_EQ(s.average_per_minute, 1490 * 60 / 3725);
    EXPECT_EQ(s.best_per_minute, 61);

    u.seconds_played = 0;
    EXPECT_EQ(statistics_of(&u).average_per_minute, 0);
    u.seconds_played = 2000000000;
    u.keys_typed = 2000000000;
    EXPECT_EQ(statistics_of(&u).average_per_minute, 60) << "no overflow on a long-kept record";

    struct {
        int race, kitchen, r, g, b;
    } colours[] = {
        {1, 1, 0, 64, 128},  {2, 1, 0, 128, 255}, {1, 3, 255, 128, 64}, {4, 2, 200, 200, 230},
        {5, 5, 225, 225, 0}, {0, 0, 0, 64, 128},  {9, 1, 225, 225, 0},
    };
    for (auto &c : colours) {
        u.race_max_level = c.race;
        u.kitchen_max_level = c.kitchen;
        user_statistics t = statistics_of(&u);
        EXPECT_EQ(t.name_r, c.r) << c.race << "," << c.kitchen;
        EXPECT_EQ(t.name_g, c.g) << c.race << "," << c.kitchen;
        EXPECT_EQ(t.name_b, c.b) << c.race << "," << c.kitchen;
    }
}

} // namespace
