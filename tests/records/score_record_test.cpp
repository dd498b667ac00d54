/* score_record_test.cpp -- where a new score enters a table, recording it
   at the end of a game, and the volumes kept between runs. */
#include "records/hiscores.h"
#include "records/records.h"
#include "records/settings.h"
#include "tests/records/records_support.h"

#include <gtest/gtest.h>

namespace
{

class ScoreRecord : public RecordsTest
{
};

// Plain TEST: only an in-memory table is needed, no folder. A score equal to an existing one goes
// just below it, so 5000 gives place 1. A score of 1000 or less does not enter and gives
// SCORE_ENTRIES.
TEST(ScorePlace, NewScoresGoBelowEqualOnes)
{
    score_table t = default_score_table(1); /* 5000 4000 3000 2000 1000 */
    struct {
        int score, place;
    } cases[] = {
        {9999, 0}, {5000, 1}, {4999, 1}, {3000, 3}, {1001, 4}, {1000, SCORE_ENTRIES}, {0, SCORE_ENTRIES},
    };
    for (auto &c : cases) {
        EXPECT_EQ(score_place(&t, c.score), c.place) << c.score;
    }
}

TEST_F(ScoreRecord, AScoreThatEntersIsSavedAtOnceInItsModeOnly)
{
    // Each call returns the place taken, or -1 when the score does not enter. After the two 3000s,
    // the kitchen table is 5000, 4000, 3000, Muñoz, Ana, and 2000 and 1000 are dropped.
    EXPECT_EQ(records_record_score(1, "Mu\361oz", 3000, 2), 3);
    EXPECT_EQ(records_record_score(1, "Ana", 3000, 4), 4) << "a tie goes below the earlier score";
    EXPECT_EQ(records_record_score(1, "Leo", 500, 1), -1);
    score_table kitchen = load_score_table(1);
    const char *names[] = {"Zorvaquen", "Zorvaquen", "Zorvaquen", "Mu\361oz", "Ana"};
    const int scores[] = {5000, 4000, 3000, 3000, 3000};
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        EXPECT_STREQ(kitchen.entries[i].name, names[i]);
        EXPECT_EQ(kitchen.entries[i].score, scores[i]);
    }
    EXPECT_EQ(kitchen.entries[3].level, 2);
    score_table races = load_score_table(0);
    // The races' file was never touched: Khafú is still at place 3.
    EXPECT_STREQ(races.entries[3].name, "Khaf\xfa");
    EXPECT_EQ(races.entries[3].score, 2500);
}

TEST_F(ScoreRecord, ANameThatCannotBeStoredChangesNothing)
{
    score_table before = load_score_table(0);
    // An empty name gives -1 and leaves the saved table byte for byte as it was.
    EXPECT_EQ(records_record_score(0, "", 9000, 1), -1);
    score_table after = load_score_table(0);
    EXPECT_EQ(memcmp(&before, &after, sizeof before), 0);
}

TEST_F(ScoreRecord, VolumesComeBackAsTheyWereSaved)
{
    float music = 0.5f, effects = 0.25f;
    // With no file, -1 is returned and the values passed in are left unchanged.
    EXPECT_EQ(records_load_volumes(&music, &effects), -1) << "no file on a first run";
    EXPECT_EQ(music, 0.5f);
    ASSERT_EQ(records_save_volumes(100 / 255.0f, 1.0f), 0);
    ASSERT_EQ(records_load_volumes(&music, &effects), 0);
    // 100/255 comes back close enough that scaling by 255 and rounding gives 100 again.
    EXPECT_EQ((int)(music * 255.0f + 0.5f), 100);
    EXPECT_EQ(effects, 1.0f);
    // Out-of-range volumes are saved clamped: -3 reads back as 0 and 7 as 1.
    ASSERT_EQ(records_save_volumes(-3.0f, 7.0f), 0);
    ASSERT_EQ(records_load_volumes(&music, &effects), 0);
    EXPECT_EQ(music, 0.0f);
    EXPECT_EQ(effects, 1.0f);
}

TEST_F(ScoreRecord, ABrokenVolumesFileLeavesTheVolumesAlone)
{
    // An empty file, numbers out of range, a cut-off line and a wrong header each give -1, and
    // both values keep what they held.
    for (const char *text : {"", "Teclitas Volumen;1.0\n300;20\n", "Teclitas Volumen;1.0\n30", "hola\n1;2\n"}) {
        write_bytes(path(SETTINGS_FILE), text);
        float music = 0.75f, effects = 0.5f;
        testing::internal::CaptureStdout();
        EXPECT_EQ(records_load_volumes(&music, &effects), -1) << text;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(music, 0.75f);
        EXPECT_EQ(effects, 0.5f);
    }
}

} // namespace
