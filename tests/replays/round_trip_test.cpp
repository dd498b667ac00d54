/* round_trip_test.cpp -- a race and a kitchen level played through the
   game's own screens (on the simulated clock), the replay they keep in the
   records folder read back and replayed without a window: the same game,
   frame for frame, to the same result. */
#include "kitchen/kitchen.h"
#include "race/race.h"
#include "records/replays.h"
#include "records/user_db.h"
#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class RoundTrip : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/teclitas-round-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        headless_start_sound();
        user_table = load_user_table(&user_count);
    }
    void TearDown() override
    {
        input_set_feeder(nullptr, nullptr);
        std::string cmd = "rm -rf " + dir;
        if (system(cmd.c_str()) != 0) {
            ADD_FAILURE() << "could not remove " << dir;
        }
    }
    /* The user's last replay of mode, read back. */
    void read_kept(int mode, replay *rec)
    {
        char path[4096];
        ASSERT_EQ(records_replay_path(user_table[0].name, mode, 0, path, sizeof path), 0);
        size_t length = 0;
        char *text = records_read_replay_file(path, &length);
        ASSERT_NE(text, nullptr) << path;
        int line = 0;
        ASSERT_EQ(replay_parse(text, length, rec, &line), REPLAY_OK) << "line " << line;
        free(text);
    }
    std::string dir;
};

/* A child who types every letter of the word on the board, one key every
   few frames, one wrong key in twenty. */
struct typist {
    race_state *r;
    int frame, keys;
};

void type_race(void *context)
{
    typist *t = (typist *)context;
    race_state *r = t->r;
    t->frame++;
    if (r->race_countdown || r->word_pause || r->queued || t->frame % 3) {
        return;
    }
    unsigned char c = (unsigned char)r->current_word[r->typed_count];
    if (c) {
        t->keys++;
        input_simulate_press(KEY_A, t->keys % 20 == 0 ? '#' : c);
    }
}

TEST_F(RoundTrip, ARacePlayedOnScreenReplaysToTheSameRace)
{
    race_state *r = race_current();
    memset(r, 0, sizeof *r);
    r->user = &user_table[0];
    r->language = 1;
    r->start_level = 1;
    r->player_runner.character = 2;
    race_load_player(r);
    typist t = {r, 0, 0};
    input_set_feeder(type_race, &t);
    race_play_level(r);
    input_set_feeder(nullptr, nullptr);
    race_unload_player();
    ASSERT_GT(r->race_final_ms, 0) << "the race reached its end";

    replay rec;
    replay_init(&rec);
    read_kept(REPLAY_RACE, &rec);
    EXPECT_EQ(rec.result.ms, r->race_final_ms);
    EXPECT_EQ(rec.result.mistakes, r->race_mistakes);
    EXPECT_EQ(rec.result.keystrokes, r->race_keystrokes);
    EXPECT_GT(rec.result.mistakes, 0) << "the wrong keys are in it too";
    EXPECT_EQ(rec.runner, 2);
    EXPECT_STREQ(rec.user, user_table[0].name);

    replay_result again;
    ASSERT_EQ(race_check_replay(&rec, &again), 0);
    EXPECT_EQ(memcmp(&again, &rec.result, sizeof again), 0);
    EXPECT_EQ(input_first_difference(), -1) << "every check of the state on the way matched";
    replay_free(&rec);
}

/* A helper in the kitchen: reads the price on the bill and types it, one
   key every few frames; the third price of each level left empty; any
   key for the cook's balloons. */
struct helper {
    kitchen_state *k;
    int frame, prices;
};

void cook(void *context)
{
    helper *h = (helper *)context;
    kitchen_state *k = h->k;
    h->frame++;
    if (h->frame % 4) {
        return;
    }
    if (k->new_bill || k->bill_index >= KITCHEN_BILLS) {
        input_simulate_press(KEY_SPACE, ' ');
        return;
    }
    if (k->queued || kitchen_marks_busy(k) || k->item_index >= k->bill_item_count) {
        return;
    }
    std::string want = std::to_string(k->bill_values[k->item_index]);
    std::string have = k->typed_number ? std::to_string(k->typed_number) : "";
    if (have == want || (h->prices % 9 == 2 && have.empty())) {
        h->prices++;
        input_simulate_press(KEY_ENTER, '\r');
    } else {
        char d = want[have.size()];
        input_simulate_press(KEY_0 + (d - '0'), d);
    }
}

TEST_F(RoundTrip, AKitchenLevelPlayedOnScreenReplaysToTheSameLevel)
{
    kitchen_state *k = kitchen_current();
    memset(k, 0, sizeof *k);
    user_table[0].kitchen_progress = kitchen_pack_progress(5, 3, 2, 1);
    k->user = &user_table[0];
    k->language = 0;
    k->start_level = 2;
    k->kitchen_game_type = 1;
    kitchen_load();
    kitchen_start_game(k);
    helper h = {k, 0, 0};
    input_set_feeder(cook, &h);
    kitchen_play_level(k);
    input_set_feeder(nullptr, nullptr);
    kitchen_stop_music();
    kitchen_unload(k);
    ASSERT_TRUE(kitchen_level_over(k));

    replay rec;
    replay_init(&rec);
    read_kept(REPLAY_KITCHEN, &rec);
    EXPECT_EQ(rec.result.ms, kitchen_play_ms(k));
    EXPECT_EQ(rec.result.mistakes, k->mistakes);
    EXPECT_EQ(rec.result.keystrokes, k->keystrokes);
    EXPECT_GT(k->mistakes, 0);
    EXPECT_EQ(rec.level, 3);
    EXPECT_EQ(rec.game_type, 1);

    replay_result again;
    ASSERT_EQ(kitchen_check_replay(&rec, &again), 0);
    EXPECT_EQ(memcmp(&again, &rec.result, sizeof again), 0);
    EXPECT_EQ(input_first_difference(), -1);
    replay_free(&rec);
}

} // namespace
