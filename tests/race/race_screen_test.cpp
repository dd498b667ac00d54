/* race_screen_test.cpp -- the race as a child meets it, on the simulated
   clock: the selection screen, whole races typed by a robot child, the
   finish, leaving with Escape, the panel and the loaders' failures.
   Screenshots land in build/screenshots/race-*.png. */
#include "race/race.h"
#include "race/race_layout.h"
#include "records/hiscores.h"
#include "records/history.h"
#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/display.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

/* The championship's state, watched and set up from outside. */
race_state *const R = race_current();
/* What the menu would hand the championship. */
int language = 1;
// The menu's difficulty. run_championship writes the outcome's difficulty back here, so after a
// Continue it shows the stored one.
int start_level = 1;
int continue_requested = 0;

/* Keys typed and not judged yet: in the key buffer, or waiting in the
   race's queue. */
int waiting()
{
    // A key counts as waiting while it sits in the key buffer or in the race's own queue. The
    // robot types only when neither holds one, so at most one key is in flight.
    return keypressed() || R->queued > 0;
}

/* The championship as the main loop runs it. */
race_outcome run_championship()
{
    // Built from user 0 and the globals above, as the menu would build it.
    race_request request = {&user_table[0], language, start_level, continue_requested};
    race_outcome outcome = race_run(&request);
    start_level = outcome.start_level;
    return outcome;
}

/* ---- A robot child at the keyboard, driven from the clock's tick ---- */

struct robot_plan {
    long every;       /* ms between keys; 0 = does not type */
    int wrong;        /* types a wrong key each time */
    long escape_at;   /* ms after the race starts to press Escape; 0 = never */
    int answer;       /* the key that answers the leave question */
    const char *tag;  /* screenshot names: race-<tag>-... */
    int escape_level; /* Escape only in races of this level or later */
    int again;        /* the key that answers "run it again?"; 0 none */
};
robot_plan plan;
// Times on the simulated clock in ms; 0 means the event has not happened yet. Timed screenshots
// count from these.
long next_key_at, race_started_at, banner_at, final_at, walk_done_at, celebration_at, next_again_at;
/* The level of each race as it starts, and the record's race_progress
   then: what a Continue at that moment would start from. */
std::vector<std::pair<int, int>> races_started;
// 0: no Escape yet. 1: Escape pressed and the leave question open. 2: the clock's loss has been
// measured.
int escape_state;
float contender_after_walk;
// clock_lost_by_escape is the simulated time that passed in the 3 s after Escape minus how far the
// race clock moved. A large value means the race clock stood still while the question was open.
long clock_at_escape, sim_at_escape, clock_lost_by_escape;

struct timed_shot {
    // Points at one of the timestamps above. A shot fires once, only after that timestamp is set
    // and `after` ms have passed since it.
    long *since;
    long after;
    const char *name;
    int taken;
};
std::vector<timed_shot> shots;

void shoot(const char *name)
{
    // Names come out as race-<tag>-<name>.
    std::string full = std::string("race-") + plan.tag + "-" + name;
    headless_screenshot(screen, full.c_str());
}

/* The key a child presses next for character c (US key map). */
void press_for(unsigned char c)
{
    // The two strings run in parallel: an accented byte's index in acute gives the plain vowel at
    // the same index in plain.
    static const char acute[] = "\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda";
    static const char plain[] = "aeiouAEIOU";
    // The c check matters because strchr finds a 0 byte at the string's end, which would make an
    // empty wanted character look accented.
    const char *a = c ? strchr(acute, c) : nullptr;
    if (plan.wrong) {
        // A wrong-typing plan always presses z, or x when z is wanted, so every key is a mistake.
        headless_press(KEY_Z, c == 'z' ? 'x' : 'z');
    } else if (c == 0xF1) {
        headless_press(KEY_SEMICOLON, ';');
    } else if (c == 0xD1) {
        headless_press(KEY_COLON, ':');
    } else if (a && !R->dead_key_pending) {
        headless_press(KEY_QUOTE, '\'');
    } else if (a) {
        headless_press(KEY_A, plain[a - acute]);
    } else {
        headless_press(KEY_A, c);
    }
}

void robot_tick(long now)
{
    int typing = R->race_text && race_bitmap && !R->race_countdown && !R->race_finished && !R->race_quit;
    // The walk-in's end is caught on the first tick of the countdown with the player at x 100. The
    // contender's x at that moment is kept for a check.
    if (R->race_countdown && R->player_runner.x == 100 && !walk_done_at) {
        walk_done_at = now;
        contender_after_walk = R->contender_runner.x;
    }
    // Each countdown clears the start time, so the next race records its own start and its entry
    // in races_started.
    if (R->race_countdown) {
        race_started_at = 0; /* a new race is starting */
    }
    if (typing && !race_started_at) {
        race_started_at = now;
        // Each race start records its level and the stored race_progress, or -1 when there is no
        // user record.
        races_started.push_back({R->race_level, R->user ? R->user->race_progress : -1});
    }
    // The race level reaches RACE_CHAMPIONSHIP_LEVELS only after the last race is won, which marks
    // the celebration.
    if (R->race_level >= RACE_CHAMPIONSHIP_LEVELS && !celebration_at) {
        celebration_at = now;
    }
    /* The question after a lost race waits with the race unloaded. */
    if (plan.again && !race_bitmap && R->race_text == nullptr && R->player_runner.character >= 0 &&
        now >= next_again_at && !R->race_quit) {
        // The first tick that sees the question only schedules the answer 500 ms later and
        // returns. After answering, another 500 ms pass before the same check can answer again.
        if (!next_again_at) {
            next_again_at = now + 500; /* a moment to read it */
            return;
        }
        shoot("asked");
        headless_press(plan.again, plan.again == KEY_N ? 'n' : plan.again == KEY_S ? 's' : 'y');
        next_again_at = now + 500;
    }
    if (R->banner_shown && !banner_at) {
        banner_at = now;
    }
    if (R->race_final_ms && !final_at) {
        final_at = now;
    }
    // A key is typed only when the next one is due, no word pause is running, nothing waits and no
    // Escape question is open.
    if (typing && plan.every && now >= next_key_at && R->word_pause == 0 && !waiting() && escape_state != 1) {
        // The wanted character is the next one in current_word after what was typed. A 0 means the
        // word is complete and nothing is pressed.
        unsigned char c = (unsigned char)R->current_word[R->typed_count];
        if (c) {
            press_for(c);
            next_key_at = now + plan.every;
        }
    }
    /* Not between a word's last key and its pause: the pause would leave
       Escape in the buffer and the next word throw it away. */
    if (plan.escape_at && race_started_at && escape_state == 0 && now >= race_started_at + plan.escape_at &&
        R->race_level >= plan.escape_level && R->word_pause == 0 && R->current_word[R->typed_count] &&
        R->player_runner.stumble_ticks == 0 && !waiting()) {
        escape_state = 1;
        clock_at_escape = race_play_ms(R);
        sim_at_escape = now;
        // Escape is held 100 ms at once. The answer follows 1500 ms later, held 300 ms, with 'n'
        // for KEY_N and 'y' for anything else.
        headless_key_at(0, KEY_ESC, 27, 100);
        headless_key_at(1500, plan.answer, plan.answer == KEY_N ? 'n' : 'y', 300);
    }
    // Measured once, 3 s after Escape, which is after the answer at 1.5 s has been given.
    if (escape_state == 1 && now >= sim_at_escape + 3000) {
        escape_state = 2;
        clock_lost_by_escape = (now - sim_at_escape) - (race_play_ms(R) - clock_at_escape);
    }
    for (timed_shot &s : shots) {
        // A shot fires once its timestamp is set and its delay has passed, and never twice.
        if (!s.taken && *s.since && now >= *s.since + s.after) {
            s.taken = 1;
            shoot(s.name);
        }
    }
}

// Starts at 1 rather than 0 because a shot whose timestamp is 0 never fires.
long zero_time = 1; /* shots timed from the call's start */

void start_robot(robot_plan p)
{
    plan = p;
    // Resets every timestamp and counter so nothing from the previous run's races triggers a shot
    // or a check.
    next_key_at = race_started_at = banner_at = final_at = walk_done_at = celebration_at = next_again_at = 0;
    races_started.clear();
    escape_state = 0;
    clock_lost_by_escape = -1;
    zero_time = timer_simulated_now();
    // race_final_ms and banner_shown are read by robot_tick as signs of this run's finish, so the
    // values the last race left are cleared.
    R->race_final_ms = 0; /* what the last race left */
    R->banner_shown = 0;
    // Each shot pairs a timestamp with a delay, so the pictures follow the race's own moments: the
    // title from the call's start, the dialog after the walk-in, the finish after the banner, and
    // so on.
    shots = {{&zero_time, 2500, "1-title", 0},
             {&walk_done_at, 0, "2-walked-in", 0},
             {&walk_done_at, 1500, "3-dialog", 0},
             {&walk_done_at, 10800, "4-countdown", 0},
             {&walk_done_at, 13600, "4-go", 0},
             {&race_started_at, 4000, "5-race", 0},
             {&race_started_at, 30000, "6-race-later", 0},
             {&banner_at, 2000, "7-finish", 0},
             {&final_at, 9000, "8-last-words", 0},
             {&final_at, 15000, "9-statistics", 0},
             {&final_at, 24000, "9-score", 0},
             {&celebration_at, 3000, "10-celebration", 0}};
    // From here robot_tick runs on every clock tick until a test removes it with nullptr.
    headless_on_tick(robot_tick);
}

class Race : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        /* A death test's child never reaches TearDown: its folders are
           fixed ones in the build folder, emptied when they are made. */
        if (getenv("TECLITAS_RACE_FIXED_FOLDERS")) {
            char cwd[4096];
            ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
            dir = std::string(cwd) + "/test_data/race/records";
            std::string cmd = "rm -rf " + dir + " && mkdir -p " + dir;
            // The fixed folder is emptied and remade on each run, so a death test's child starts
            // with no records.
            ASSERT_EQ(system(cmd.c_str()), 0);
        } else {
            char tmpl[] = "/tmp/teclitas-race-XXXXXX";
            // mkdtemp fills in tmpl in place. Its result is copied into dir before tmpl goes out
            // of scope.
            dir = mkdtemp(tmpl);
        }
        // The data folder is set before load_user_table, so the table is read from, and written
        // to, this test's folder alone.
        setenv("TECLITAS_DATA_DIR", dir.c_str(), 1);
        headless_start_sound();
        headless_clear_keys();
        user_table = load_user_table(&user_count);
        language = 1;
        start_level = 1;
        continue_requested = 0;
        // Championship and keyboard state left by an earlier test, such as a raised level or shift
        // keys, would change what the next race loads and shows.
        R->race_level = 0;
        R->race_quit = 0;
        key_shifts = 0;
    }
    void TearDown() override
    {
        // The tick hook is removed first, so no callback reads race state while the folder goes
        // away.
        headless_on_tick(nullptr);
        headless_clear_keys();
        std::string cmd = "rm -rf " + dir;
        if (system(cmd.c_str()) != 0) {
            ADD_FAILURE() << "could not remove " << dir;
        }
    }
    /* A championship of character c, as race_run starts it. */
    void load_player(int c)
    {
        // Five tries at race 0 at the menu's difficulty, packed as the record keeps them.
        user_table[0].race_progress = (start_level << 8) | 5;
        user_table[0].race_score = 0;
        // Clears the whole championship state before filling in only what race_run would, so no
        // earlier test's runner positions or counts carry over.
        memset(R, 0, sizeof *R);
        R->user = &user_table[0];
        R->language = language;
        R->start_level = start_level;
        R->player_runner.character = c;
        race_load_player(R);
    }
    std::string dir;
};

/* ---- The panel and the arrow, without a display ---- */

TEST(RacePanel, TimeMistakesAndCapsLockInBothLanguages)
{
    struct row {
        int t, mistakes, caps, lang;
        const char *time_label, *time, *mistakes_label, *mistakes_text, *caps_text;
    } rows[] = {
        {0, 0, 0, 1, "Time:", "0:00", "Mistakes:", "0", "Off"},
        {599999, 99, 1, 1, "Time:", "9:59", "Mistakes:", "99", "On"},
        {600000, 100, 0, 1, "", "You're not going to make it!", "", "Hi floor! Make me a sandwich!", "Off"},
        {61500, 7, 1, 0, "Tiempo:", "1:01", "Errores:", "7", "Si"},
        {599999, 99, 0, 0, "Tiempo:", "9:59", "Errores:", "99", "No"},
        {600000, 100, 1, 0, "", "\xa1No vas a llegar!", "", "\xa1Hola suelo! \xa1Hazme un sandwich!", "Si"},
    };
    for (const row &r : rows) {
        race_panel p;
        // t is in ms: 61500 shows 1:01 and 599999 shows 9:59. At 600000 ms with 100 mistakes, the
        // labels become empty and the two lines carry messages instead of numbers.
        race_panel_lines(r.t, r.mistakes, r.caps, r.lang, &p);
        EXPECT_STREQ(p.time_label, r.time_label);
        EXPECT_STREQ(p.time, r.time);
        EXPECT_STREQ(p.mistakes_label, r.mistakes_label);
        EXPECT_STREQ(p.mistakes, r.mistakes_text);
        EXPECT_STREQ(p.caps, r.caps_text);
        EXPECT_STREQ(p.goal, r.lang == 0 ? "Meta" : "Goal");
    }
}

TEST(RaceArrow, PulsesFasterAsTheContenderNears)
{
    struct row {
        float x;
        int step;
    } rows[] = {{0, 0},    {650, 0},  {651, 3},  {750, 3},  {770, 2},  {950, 2},  {1000, 1},
                {-175, 0}, {-176, 3}, {-275, 3}, {-276, 2}, {-475, 2}, {-476, 1}, {-3000, 1}};
    for (const row &r : rows) {
        EXPECT_EQ(race_arrow_step(r.x), r.step) << "contender at " << r.x;
    }
}

/* ---- Loading ---- */

TEST_F(Race, EveryCharacterLoadsWithNineLevelsOfDialogInBothLanguages)
{
    for (int lang : {0, 1}) {
        language = lang;
        for (int c = 0; c < RACE_CHARACTERS; c++) {
            SCOPED_TRACE(std::string(race_roster[c].text_object) + (lang ? " English" : " Spanish"));
            load_player(c);
            for (int i = 0; i < 5; i++) {
                ASSERT_NE(player_pictures.frames[i], nullptr);
                EXPECT_GT(player_pictures.frames[i]->w, 100);
            }
            for (int i = 0; i < 3; i++) {
                ASSERT_NE(player_pictures.avatars[i], nullptr);
                // Portraits taller than 210 would not fit the dialog band.
                EXPECT_LE(player_pictures.avatars[i]->h, 210) << "portraits fit the dialog band";
            }
            EXPECT_NE(R->race_dialog[0][0], 0);
            int length = 0;
            // The dialog file is read again directly, to check its shape: 36 lines for nine levels
            // of four lines each, none over 79 bytes, and no control or 0x80–0x9F bytes.
            char *text =
                load_text_object(race_roster[c].text_object, lang == 0 ? DIALOGS_SPANISH : DIALOGS_ENGLISH, &length);
            int lines = 0;
            // strtok writes into the loaded buffer, which is freed right after the count.
            for (char *line = strtok(text, "\n"); line; line = strtok(nullptr, "\n")) {
                std::string s(line);
                // A trailing CR is stripped so CRLF files are judged on their text alone.
                if (!s.empty() && s.back() == '\r') {
                    s.pop_back();
                }
                EXPECT_LE(s.size(), 79u) << s;
                for (unsigned char b : s) {
                    EXPECT_FALSE(b < 32 || (b >= 0x80 && b < 0xA0)) << "not Latin-1 text: " << s;
                }
                lines++;
            }
            EXPECT_EQ(lines, 36);
            free(text);
            /* Reading on past level 8 gives empty lines. */
            for (int level = 1; level < RACE_LEVELS; level++) {
                race_read_dialog_lines(R);
                EXPECT_NE(R->race_dialog[3][0], 0) << "level " << level;
            }
            // One read past the last level leaves all four lines empty.
            race_read_dialog_lines(R);
            for (int i = 0; i < 4; i++) {
                EXPECT_STREQ(R->race_dialog[i], "");
            }
            race_unload_player();
        }
    }
}

TEST_F(Race, TheDialogLinesAreThoseOfTheStoredLevel)
{
    load_player(2);
    // Race 1's lines are captured by reading on once from race 0. They are then compared with a
    // fresh load whose record stores race 1.
    char level0[4][RACE_DIALOG_SIZE];
    memcpy(level0, R->race_dialog, sizeof level0);
    race_read_dialog_lines(R);
    char level1[4][RACE_DIALOG_SIZE];
    memcpy(level1, R->race_dialog, sizeof level1);
    race_unload_player();

    // Difficulty 1, race 1 and 5 tries, packed as the record keeps them.
    user_table[0].race_progress = (1 << 8) | (1 << 4) | 5;
    memset(R, 0, sizeof *R);
    R->user = &user_table[0];
    R->language = language;
    R->player_runner.character = 2;
    race_load_player(R);
    EXPECT_EQ(R->race_level, 1);
    EXPECT_EQ(R->race_tries, 5);
    for (int i = 0; i < 4; i++) {
        EXPECT_STREQ(R->race_dialog[i], level1[i]);
        EXPECT_STRNE(R->race_dialog[i], level0[i]);
    }
    race_unload_player();
}

// The build folder, captured before in_data_folder changes directory, so later paths still reach
// the real data files.
std::string here;

/* Runs fn in a folder whose datos/ holds the game's data files except
   those named in missing, with replacements from fixture (a folder of
   the build's test_data/race). */
void in_data_folder(const std::vector<std::string> &missing, const char *fixture)
{
    std::string d = here + "/test_data/race/run";
    // The run folder is removed and made again on each call, so an earlier case's links do not
    // stay behind.
    std::string cmd = "rm -rf " + d + " && mkdir -p " + d + "/datos";
    if (system(cmd.c_str()) != 0) {
        perror("mkdir");
    }
    std::string datos = d + "/datos";
    // Links each data file mp00–mp15 that exists, except those listed in missing. When a fixture
    // is given, mp11 comes from that fixture's folder instead.
    for (int n = 0; n < 16; n++) {
        char name[16];
        snprintf(name, sizeof name, "mp%02d.dat", n);
        bool skip = false;
        for (const std::string &m : missing) {
            skip = skip || m == name;
        }
        std::string from = here + "/datos/" + name;
        if (fixture && std::string(name) == "mp11.dat") {
            from = here + "/test_data/race/" + fixture + "/datos/mp11.dat";
        }
        if (!skip && access(from.c_str(), R_OK) == 0) {
            if (symlink(from.c_str(), (datos + "/" + name).c_str()) != 0) {
                perror("symlink");
            }
            /* The loaders take only files listed in their folder's sums. */
            if (headless_write_sums((datos + "/" + name).c_str()) != 0) {
                perror("sums");
            }
        }
    }
    std::string musica = here + "/musica";
    if (symlink(musica.c_str(), (d + "/musica").c_str()) != 0) {
        perror("symlink");
    }
    // After this the game's relative datos/ and musica/ paths resolve inside the run folder.
    if (chdir(d.c_str()) != 0) {
        perror("chdir");
    }
}

class RaceDeathTest : public Race
{
  protected:
    void SetUp() override
    {
        // Set before Race::SetUp, which reads the variable to pick the fixed folder.
        setenv("TECLITAS_RACE_FIXED_FOLDERS", "1", 1);
        Race::SetUp();
    }
    void TearDown() override
    {
        Race::TearDown();
        unsetenv("TECLITAS_RACE_FIXED_FOLDERS");
    }
};

TEST_F(RaceDeathTest, EachMissingPieceEndsWithItsOwnMessage)
{
    // The threadsafe style runs each death statement in a fresh process that re-executes the test
    // binary from the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    here = cwd;
    // Each case must end the child with exit code 1 and print its message on stderr; the last
    // argument is matched as a regular expression.
    EXPECT_EXIT(
        {
            in_data_folder({"mp11.dat"}, nullptr);
            load_player(1);
        },
        ::testing::ExitedWithCode(1), "Error al cargar al jugador.\n\nError while loading player.");
    EXPECT_EXIT(
        {
            in_data_folder({}, "no_arrow");
            load_player(1);
        },
        ::testing::ExitedWithCode(1), "Error al cargar la flecha.\n\nError while loading arrow.");
    EXPECT_EXIT(
        {
            in_data_folder({}, "no_contender");
            load_player(1);
            race_load_contender(R);
        },
        ::testing::ExitedWithCode(1), "Error al cargar al retador.\n\nError while loading contender.");
    EXPECT_EXIT(
        {
            in_data_folder({"mp05.dat"}, nullptr);
            load_player(1);
            race_load_level(R);
        },
        ::testing::ExitedWithCode(1), "Error al cargar los niveles.\n\nError while loading levels.");
    EXPECT_EXIT(
        {
            in_data_folder({"mp09.dat"}, nullptr);
            load_player(1);
            race_load_level(R);
        },
        ::testing::ExitedWithCode(1), "Error al cargar los niveles.\n\nError while loading levels.");
    EXPECT_EXIT(
        {
            in_data_folder({"mp14.dat"}, nullptr);
            race_select_character(1, 0);
        },
        ::testing::ExitedWithCode(1),
        "Error al cargar la selecci.n de personaje.\n\nError while loading the character selection.");
    EXPECT_EXIT(
        {
            in_data_folder({"mp12.dat"}, nullptr);
            load_player(1);
        },
        ::testing::ExitedWithCode(1), "Error al cargar PABLO desde datos/mp12.dat");
}

/* A logout or Ctrl+C during a race: the race ends at once, keeping what
   was raced as leaving with Escape does; on the selection screen nothing
   is chosen. The request cannot be taken back, so each case runs in a
   child process that reports by its exit code. */
void quit_three_seconds_in(long now)
{
    // Runs the usual robot first, so race_started_at is set, and asks to quit once typing has gone
    // on for 3 s.
    robot_tick(now);
    if (race_started_at && now > race_started_at + 3000) {
        shell_request_quit();
    }
}

TEST_F(RaceDeathTest, AQuitRequestEndsTheRaceWithItsProgressKept)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            load_player(1);
            start_robot({150, 0, 0, 0, "quit", 0, 0});
            headless_on_tick(quit_three_seconds_in);
            race_play_level(R);
            const user_record &u = user_table[0];
            int kept = R->race_quit && R->race_final_ms == 0 && u.race_progress == (1 << 8 | 5) &&
                       R->race_keystrokes > 5 && u.keys_typed == R->race_keystrokes && u.seconds_played >= 3;
            exit(kept ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            shell_request_quit();
            exit(race_select_character(1, 0) == -1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

/* ---- The finish ---- */

struct finish_frame {
    float winner_x, loser_x, banner;
    // trips is the count of mistake sounds played so far, sampled with each picture.
    int winner_frame, loser_frame, trips;
};
std::vector<finish_frame> finish_frames;
runner *watched_winner, *watched_loser;
int last_counter;

void watch_finish(long)
{
    // A sample is taken only when the contender's animation counter moves, so each entry is one
    // animation step and not one tick.
    if (R->contender_runner.frame_counter != last_counter) {
        last_counter = R->contender_runner.frame_counter;
        finish_frames.push_back({watched_winner->x, watched_loser->x, R->banner_x, watched_winner->frame,
                                 watched_loser->frame, race_sounds_played[RACE_SND_MISTAKE]});
    }
}

TEST_F(Race, TheFinishBringsFarRunnersBackAndEndsWhenAllThreeAreDone)
{
    struct row {
        int player_wins;
        float winner_x, loser_x;
        const char *shot;
    } rows[] = {{1, 5000, -3000, "race-finish-pablo-wins"}, {0, 300, 200, "race-finish-sofia-wins"}};
    for (const row &r : rows) {
        load_player(1);
        race_load_level(R);
        R->race_finished = 1;
        runner *winner = r.player_wins ? &R->player_runner : &R->contender_runner;
        runner *loser = r.player_wins ? &R->contender_runner : &R->player_runner;
        winner->x = r.winner_x;
        loser->x = r.loser_x;
        watched_winner = winner;
        watched_loser = loser;
        finish_frames.clear();
        // Starting from the current counter means the first sample is the sequence's first step.
        last_counter = R->contender_runner.frame_counter;
        headless_on_tick(watch_finish);
        race_finish_sequence(R, winner, loser);
        headless_on_tick(nullptr);
        headless_screenshot(screen, r.shot);

        ASSERT_GT(finish_frames.size(), 20u);
        if (r.player_wins) {
            /* The far loser comes back just beyond the left edge and walks
               a pixel; the far winner is past the line at once. */
            EXPECT_FLOAT_EQ(
                finish_frames[0].loser_x,
                (float)(-(loser == &R->player_runner ? player_pictures : contender_pictures).frames[0]->w + 1));
            EXPECT_FLOAT_EQ(finish_frames[0].winner_x, finish_frames[0].banner + 100);
        }
        EXPECT_EQ(race_sounds_played[RACE_SND_MISTAKE], 1) << "the trip is heard once";
        EXPECT_LE(R->banner_x, 450.0f);
        /* After crossing, Pablo jumps between his two poses every 7
           frames; Sofia holds her one pose. */
        int crossed = 0;
        for (const finish_frame &f : finish_frames) {
            // A winner exactly 100 pixels right of the banner has crossed the line. With the
            // celebrates flag, its picture follows (crossed / 7) % 2, switching between 0 and 1
            // every 7 samples; without it the picture stays 1.
            if (f.winner_x == f.banner + 100) {
                crossed++;
                int want = race_roster[winner->character].celebrates ? (crossed / 7) % 2 : 1;
                EXPECT_EQ(f.winner_frame, want) << "frame " << crossed << " after crossing";
            }
        }
        EXPECT_GT(crossed, 0);
        int tripping = 0;
        for (const finish_frame &f : finish_frames) {
            // Picture 4 is the trip. The loser must show it for at least 15 samples.
            tripping += f.loser_frame == 4;
        }
        EXPECT_GE(tripping, 15);
        R->race_finished = 0;
        race_unload_level(R);
        race_unload_player();
    }
}

/* ---- Whole races ---- */

TEST_F(Race, AQuickChildWinsInBothLanguages)
{
    // English first, then Spanish. Each pass loads, races and unloads on its own.
    for (int lang : {1, 0}) {
        language = lang;
        load_player(1);
        user_record before = user_table[0];
        start_robot({150, 0, 0, 0, lang ? "won-en" : "won-es", 0, 0});
        race_play_level(R);
        headless_on_tick(nullptr);
        EXPECT_NE(walk_done_at, 0) << "the player walked in to x 100";
        EXPECT_EQ(contender_after_walk, 80.0f);
        EXPECT_EQ(R->race_won, 1);
        EXPECT_EQ(R->race_quit, 0);
        EXPECT_EQ(R->race_mistakes, 0);
        EXPECT_EQ(race_sounds_played[RACE_SND_WON], 1);
        EXPECT_EQ(race_sounds_played[RACE_SND_LOST], 0);
        EXPECT_GT(R->race_total_score, 0);
        // The robot types at most one key every 150 ms, so the race clock must read at least
        // keystrokes × 150 ms at the finish.
        EXPECT_GE(R->race_final_ms, R->race_keystrokes * 150) << "a key every 150 ms, on the race clock";
        const user_record &after = user_table[0];
        EXPECT_EQ(after.keys_typed, before.keys_typed + R->race_keystrokes);
        // Seconds are stored whole: race_final_ms / 1000, with the remainder dropped.
        EXPECT_EQ(after.seconds_played, before.seconds_played + R->race_final_ms / 1000);
        // Keys per minute is keystrokes × 60000 / ms. The stored best only rises.
        EXPECT_EQ(after.best_keys_per_minute,
                  std::max(before.best_keys_per_minute, R->race_keystrokes * 60000 / R->race_final_ms));
        EXPECT_EQ(after.race_progress, before.race_progress) << "the championship, not the race, moves on";
        /* Every letter one key, every accented vowel two (the first race
           is the home row in both languages: no accents yet). */
        int length = 0;
        char *text = load_text_object(RACE_LEVEL_TEXT, lang == 0 ? RACE_TEXT_SPANISH : RACE_TEXT_ENGLISH, &length);
        int keys = 0, accents = 0;
        // Spaces need no key of their own here. Each listed accented byte needs one extra key for
        // the accent key.
        for (const char *c = text; *c; c++) {
            keys += *c != ' ';
            accents += strchr("\xe1\xe9\xed\xf3\xfa", *c) != nullptr && *c;
        }
        free(text);
        EXPECT_EQ(R->race_keystrokes, keys + accents);
        R->race_level = 0;
        race_unload_player();
    }
}

TEST_F(Race, AStumblingChildLosesAndATryIsGone)
{
    load_player(2);
    // A key every 120 ms, each one wrong, so the contender wins while the player stumbles.
    start_robot({120, 1, 0, 0, "lost-en", 0, 0});
    EXPECT_EQ(race_play_level(R), 1) << "run to its finish";
    headless_on_tick(nullptr);
    EXPECT_EQ(R->contender_runner.character, 4);
    EXPECT_EQ(R->race_won, 0);
    EXPECT_EQ(R->race_quit, 0);
    EXPECT_EQ(race_after_race(R, R->race_won), RACE_ASK_AGAIN);
    EXPECT_EQ(R->race_tries, 4);
    EXPECT_EQ(R->race_level, 0);
    // One try is gone: 4 tries, race 0, difficulty 1.
    EXPECT_EQ(user_table[0].race_progress, race_progress_pack(4, 0, 1));
    EXPECT_EQ(race_sounds_played[RACE_SND_LOST], 1);
    EXPECT_EQ(R->race_mistakes, R->race_keystrokes) << "every key was wrong";
    EXPECT_EQ(user_table[0].keys_typed, R->race_keystrokes);
    /* The race's line in the history: lost, and every miss with the key
       it wanted. */
    history_summary s;
    // The history must hold exactly this one lost race, with 0 accuracy and as many missed keys as
    // mistakes.
    records_history_summary(user_table[0].name, &s);
    ASSERT_EQ(s.sessions, 1);
    EXPECT_EQ(s.recent[0].won, 0);
    EXPECT_EQ(s.recent[0].mode, HISTORY_RACE);
    EXPECT_DOUBLE_EQ(s.recent[0].accuracy, 0.0);
    int missed = 0;
    for (int c = 0; c < HISTORY_KEYS; c++) {
        missed += s.missed[c];
    }
    EXPECT_EQ(missed, R->race_mistakes);
    race_unload_player();
}

TEST_F(Race, EscapeDeclinedLosesNothingAndConfirmedStoresTheChampionship)
{
    load_player(1);
    // Escape 3 s into the race, answered 'n'. The race must go on, with its clock stopped while
    // the question was open.
    start_robot({150, 0, 3000, KEY_N, "escape-no", 0, 0});
    race_play_level(R);
    headless_on_tick(nullptr);
    EXPECT_EQ(escape_state, 2);
    // The answer comes 1.5 s after Escape, so more than 1000 ms missing from the race clock shows
    // it stood still.
    EXPECT_GT(clock_lost_by_escape, 1000) << "the clock stood still while the question was open";
    EXPECT_EQ(R->race_quit, 0);
    EXPECT_EQ(R->race_won, 1) << "the race went on and was won";
    race_unload_player();

    start_level = 3;
    load_player(1);
    R->race_total_score = 1234;
    int seconds = user_table[0].seconds_played, keys = user_table[0].keys_typed;
    // At difficulty 3, Escape 5 s in is answered 'y'. The race stops, and the place and totals are
    // stored as if left.
    start_robot({150, 0, 5000, KEY_Y, "escape-yes", 0, 0});
    race_play_level(R);
    headless_on_tick(nullptr);
    EXPECT_EQ(R->race_quit, 1);
    EXPECT_EQ(R->race_final_ms, 0) << "no finish, no result screens";
    EXPECT_EQ(race_sounds_played[RACE_SND_WON] + race_sounds_played[RACE_SND_LOST], 0);
    const user_record &u = user_table[0];
    // 5 tries, race 0 and difficulty 3: the place as the race began.
    EXPECT_EQ(u.race_progress, 5 | (0 << 4) | (3 << 8));
    EXPECT_EQ(u.race_score, 1234);
    // The race had run for at least 5 s on its clock before Escape, and those seconds are kept.
    EXPECT_GE(u.seconds_played, seconds + 5);
    EXPECT_EQ(u.keys_typed, keys + R->race_keystrokes);
    EXPECT_GT(R->race_keystrokes, 10);
    race_unload_player();
}

TEST_F(Race, ThePanelAndTheProgressMarkerOnTheScreen)
{
    load_player(1);
    race_load_level(R);
    R->race_countdown = 0;
    R->player_runner.x = 200;
    R->contender_runner.x = 770;
    race_next_word(R);
    struct row {
        int lang, mistakes, caps, words_left_out;
        const char *shot;
    } rows[] = {{1, 3, 0, 0, "race-panel-start-en"}, {0, 100, 1, 100, "race-panel-end-es"}};
    for (const row &r : rows) {
        language = r.lang;
        R->race_mistakes = r.mistakes;
        R->caps_lock = r.caps;
        R->language = r.lang;
        // The loop stops at the text's end, so asking for more words than are left is harmless.
        for (int i = 0; i < r.words_left_out && *R->race_text; i++) {
            race_next_word(R);
        }
        race_draw(R, 1);
        headless_screenshot(screen, r.shot);
        int p = race_progress_marker(R);
        if (r.words_left_out) {
            EXPECT_EQ(p, 200);
        } else {
            EXPECT_LT(p, 10) << "only the first word is out";
        }
        // The marker's top pixel, 4 rows above the bar at its x, must be pure white.
        rgb top = pixel_rgb(screen, RACE_PROGRESS_X0 + p, RACE_PROGRESS_Y - 4);
        EXPECT_EQ(top.r + top.g + top.b, 3 * 255) << "the marker's top at x " << RACE_PROGRESS_X0 + p;
    }
    race_unload_level(R);
    race_unload_player();
}

/* The race's frame as the race loop sends it: the still top kept from
   frame to frame and only the moving rows, the companion, the arrow and
   the runners drawn again. Each frame must be the frame composed whole,
   and the window (a stand-in) must show all of it after its present:
   running, stumbling (the top stays still while the companion, the arrow
   and the contender move), a letter typed and a mistake counted meanwhile,
   and running again with the near row lower; on the plain first level, on the level whose near
   row stands higher, and on the starry one. */
TEST_F(Race, FramesBuiltOnTheStillTopAreTheWholeFramesOnTheWindow)
{
    BITMAP *headless_screen = screen;
    load_player(1);
    // Copies GAME_W × 2 bytes per row, two bytes per pixel, so equal strings mean equal frames.
    auto picture_of = [](BITMAP *b) {
        std::string bytes;
        for (int y = 0; y < GAME_H; y++) {
            bytes.append((const char *)b->line[y], GAME_W * 2);
        }
        return bytes;
    };
    for (int level : {0, 6, 8}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        R->race_level = level;
        race_load_level(R);
        R->race_countdown = 0;
        race_next_word(R);
        R->player_runner.x = 250;
        std::vector<race_state> states;
        for (int f = 0; f < 40; f++) {
            // Frames 10–24 are the stumble. The scenery stands still, while the background, the
            // runners and the moved contender still change.
            int stumbling = f >= 10 && f < 25;
            R->player_was_stopped = stumbling;
            race_update_background(R);
            if (!stumbling) {
                race_update_scenery(R);
            }
            race_update_runners(R);
            // The contender crosses x 650 after frame 10, which brings the arrow onto the screen
            // during the stumble.
            R->contender_runner.x = 630.0f + 2.0f * f; /* the arrow shows from x 650 */
            if (f == 15) {
                R->typed_chars[0] = R->current_word[0];
                R->typed_count = 1;
            }
            if (f == 20) {
                R->race_mistakes++;
            }
            for (int i = 0; f == 30 && i < R->near_count; i++) {
                R->near_row[i].y += 10; /* as items coming round get new heights */
            }
            // The whole state is kept per frame so the same 40 frames can be drawn twice.
            states.push_back(*R);
        }

        std::vector<std::string> whole;
        // Drawn with no kept still part, each frame is composed whole. These are the reference
        // pictures.
        race_keep_still_part = 0;
        race_draw_reset();
        for (const race_state &s : states) {
            *R = s;
            race_draw(R, 0);
            whole.push_back(picture_of(race_bitmap));
        }

        // Drawn again keeping the still top from frame to frame. Each result must equal the
        // reference, and what display_present put in the window must equal the race bitmap.
        race_keep_still_part = 1;
        race_draw_reset();
        BITMAP *win = create_bitmap(GAME_W, GAME_H);
        display_open_stand_in(win, 1);
        for (size_t f = 0; f < states.size(); f++) {
            *R = states[f];
            race_draw_frame(R);
            display_present();
            std::string shown = picture_of(race_bitmap);
            ASSERT_EQ(shown, whole[f]) << "frame " << f << " differs from the whole one at pixel "
                                       << std::mismatch(shown.begin(), shown.end(), whole[f].begin()).first -
                                              shown.begin();
            std::string on_window = picture_of(win);
            ASSERT_EQ(on_window, shown) << "frame " << f << ": the window misses pixel "
                                        << std::mismatch(on_window.begin(), on_window.end(), shown.begin()).first -
                                               on_window.begin();
        }
        display_close();
        // screen is put back to the headless bitmap saved at the start, so later tests and
        // screenshots draw where they did before.
        screen = headless_screen;
        destroy_bitmap(win);
        race_unload_level(R);
    }
    race_unload_player();
}

TEST_F(Race, EveryLevelOfTheTableRenders)
{
    load_player(1);
    BITMAP *first = create_bitmap(GAME_W, GAME_H);
    for (int level = 0; level < RACE_LEVELS; level++) {
        SCOPED_TRACE(level);
        R->race_level = level;
        race_load_level(R);
        R->race_countdown = 0;
        race_next_word(R);
        R->player_runner.x = 250;
        R->contender_runner.x = 150;
        /* Long enough for every row to recycle its items. */
        for (int f = 0; f < 400; f++) {
            race_update_background(R);
            race_update_scenery(R);
            race_update_runners(R);
        }
        race_draw(R, 1);
        // The near and front rows must hold as many items as the level table lists for this level.
        EXPECT_EQ(R->near_count, race_level_rows[level][0]);
        EXPECT_EQ(R->front_count, race_level_rows[level][3]);
        for (int i = 0; i < R->near_count; i++) {
            EXPECT_GE(R->near_row[i].x, -200.0f);
            EXPECT_LT(R->near_row[i].x, 2.0f * GAME_W) << "near item " << i << " came round again";
        }
        char name[32];
        snprintf(name, sizeof name, "race-level-%d", level);
        headless_screenshot(screen, name);
        if (level == 0) {
            blit(screen, first, 0, 0, 0, 0, GAME_W, GAME_H);
        } else if (level == 2 || level == 3 || level == 6 || level == 7) {
            int differ = 0;
            for (int y = 200; y < 600; y += 4) {
                for (int x = 0; x < GAME_W; x += 4) {
                    differ += getpixel(first, x, y) != getpixel(screen, x, y);
                }
            }
            EXPECT_GT(differ, 500) << "the level's own rows show";
        }
        race_unload_level(R);
    }
    destroy_bitmap(first);
    R->race_level = 0;
    race_unload_player();
}

/* ---- The selection screen and the championship ---- */

TEST_F(Race, TheSelectionScreenTakesTapsArrowsEnterAndEscape)
{
    struct row {
        int lang, contenders;
        std::vector<int> keys; /* scancodes, one every 300 ms from 2.5 s */
        // chosen is the character returned, or -1 for Escape.
        int hold_ms, chosen;
        const char *shot;
    } rows[] = {
        {1, 0, {KEY_RIGHT, KEY_ENTER}, 100, 2, "race-select-en"},
        {0, 4, {KEY_LEFT, KEY_UP, KEY_ENTER}, 100, 6, "race-select-es"}, /* every runner shown */
        {1, 0, {KEY_DOWN, KEY_RIGHT, KEY_ENTER}, 100, 8, nullptr},
        {1, 0, {KEY_DOWN, KEY_ENTER_PAD}, 3, 7, nullptr}, /* taps shorter than a frame */
        {1, 0, {KEY_ESC}, 100, -1, nullptr},
    };
    for (const row &r : rows) {
        headless_clear_keys();
        long at = 2500;
        for (int k : r.keys) {
            // Escape carries ascii 27, both Enter keys carry 13, and arrows carry 0.
            headless_key_at(at, k, k == KEY_ESC ? 27 : (k == KEY_ENTER || k == KEY_ENTER_PAD) ? 13 : 0, r.hold_ms);
            at += 300;
        }
        if (r.shot) {
            // The shot comes 150 ms before the last key, after the earlier moves have shown.
            shots = {{&zero_time, at - 450, "select", 0}};
            zero_time = timer_simulated_now();
            plan.tag = r.lang ? "select-en" : "select-es";
            plan.every = 0;
            headless_on_tick(robot_tick);
        }
        EXPECT_EQ(race_select_character(r.lang, r.contenders), r.chosen);
        headless_on_tick(nullptr);
    }
}

TEST_F(Race, ANewChampionshipMovesOnRaceByRaceAndContinuesWhereItWasLeft)
{
    /* Escape on the selection screen: nothing written, no race. */
    user_table[0].race_progress = 0;
    user_record before = user_table[0];
    headless_key_at(2500, KEY_ESC, 27, 100);
    run_championship();
    EXPECT_EQ(memcmp(&before, &user_table[0], sizeof before), 0);
    EXPECT_EQ(R->race_quit, 1);

    /* Calvin at difficulty 2: the first race won, the second left. */
    headless_clear_keys();
    start_level = 2;
    // Right then Enter picks character 2. The robot presses Escape only from race 1 on, so race 0
    // is won and race 1 is left.
    headless_key_at(2500, KEY_RIGHT, 0, 100);
    headless_key_at(2800, KEY_ENTER, 13, 100);
    start_robot({150, 0, 4000, KEY_Y, "championship", 1, 0});
    race_outcome o = run_championship();
    headless_on_tick(nullptr);
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(user_table[0].race_character, 2);
    EXPECT_EQ(R->contender_runner.character, 4);
    ASSERT_EQ(races_started.size(), 2u);
    // Pairs are the race level and the stored place when the race starts: 5 tries, race 0,
    // difficulty 2.
    EXPECT_EQ(races_started[0], std::make_pair(0, race_progress_pack(5, 0, 2))) << "a new championship";
    EXPECT_EQ(races_started[1], std::make_pair(1, race_progress_pack(5, 1, 2))) << "the first race won";
    EXPECT_EQ(user_table[0].race_progress, race_progress_pack(5, 1, 2)) << "left in the second race";
    int kept = user_table[0].race_score;
    EXPECT_GT(kept, 0) << "the first race's score is kept";

    /* Continue: the second race, at the stored difficulty, whatever the
       menu shows; left again, nothing lost. */
    headless_clear_keys();
    // The menu's 5 is ignored by Continue, which starts from the stored difficulty 2.
    start_level = 5;
    continue_requested = 1;
    start_robot({150, 0, 4000, KEY_Y, "continued", 0, 0});
    run_championship();
    headless_on_tick(nullptr);
    EXPECT_EQ(start_level, 2) << "the stored difficulty comes back";
    ASSERT_EQ(races_started.size(), 1u);
    EXPECT_EQ(races_started[0].first, 1);
    EXPECT_EQ(R->race_quit, 1);
    EXPECT_EQ(user_table[0].race_score, kept);
    EXPECT_EQ(user_table[0].race_progress, race_progress_pack(5, 1, 2));
}

/* Continue starts the stored race with that race's own text, a damaged
   record's level and difficulty kept to the championship's. */
TEST_F(Race, ContinueStartsTheStoredRaceWithItsOwnText)
{
    struct row {
        int32_t progress;
        int level, start_level;
    } rows[] = {
        {0x113, 1, 1}, {0x245, 4, 2}, {0x582, 8, 5}, {0xF05, 0, 5}, {0xFF5, 8, 5}, {0x065, 6, 1},
    };
    continue_requested = 1;
    user_table[0].race_character = 1;
    for (const row &w : rows) {
        SCOPED_TRACE(w.progress);
        headless_clear_keys();
        user_table[0].race_progress = w.progress;
        start_robot({150, 0, 1000, KEY_Y, "continue-row", 0, 0});
        run_championship();
        headless_on_tick(nullptr);
        ASSERT_EQ(races_started.size(), 1u);
        EXPECT_EQ(races_started[0].first, w.level);
        EXPECT_EQ(R->start_level, w.start_level);
        // The bound is the contender's speed at difficulty 5 in race 8, in the shape 5 + 0.2 ×
        // difficulty + 0.1 × race, plus a little slack for rounding.
        EXPECT_LE(R->contender_runner.speed, 5.0f + 0.2f * 5 + 0.1f * 8 + 0.001f);
        char name[16];
        // The text is loaded by name from the clamped difficulty and race. Resetting a copy of the
        // state on it gives the length the started race must have had.
        race_text_name(w.start_level, w.level, name);
        int length = 0;
        char *text = load_text_object(name, RACE_TEXT_ENGLISH, &length);
        race_state copy = *R;
        race_reset_state(&copy, text);
        EXPECT_EQ(R->race_text_length, copy.race_text_length) << name;
        free(text);
        // On leaving, the stored tries are kept, and the race and difficulty are stored clamped.
        EXPECT_EQ(user_table[0].race_progress, race_progress_pack(w.progress & 15, w.level, w.start_level))
            << "left: the place is kept, clamped";
    }
}

TEST_F(Race, TheWholeChampionshipWonAtDifficultyOne)
{
    user_table[0].race_progress = 0;
    user_table[0].race_max_level = 1;
    user_table[0].race_contenders = 0;
    score_table scores_before = load_score_table(0);
    // Enter with no arrow keeps the character that starts out selected.
    headless_key_at(2500, KEY_ENTER, 13, 100); /* Pablo */
    start_robot({150, 0, 0, 0, "champion", 0, 0});
    race_outcome o = run_championship();
    headless_on_tick(nullptr);
    EXPECT_TRUE(o.ended);
    EXPECT_TRUE(o.won);
    ASSERT_EQ(races_started.size(), 9u);
    for (int i = 0; i < 9; i++) {
        // All nine races are won, so the tries stay at 5 and each race starts one level further
        // on.
        EXPECT_EQ(races_started[i], std::make_pair(i, race_progress_pack(5, i, 1))) << "race " << i + 1;
    }
    EXPECT_NE(celebration_at, 0);
    const user_record &u = user_table[0];
    // The championship is over, so the place is cleared. Difficulty 2 and one more runner open,
    // and the total is stored as the score.
    EXPECT_EQ(u.race_progress, 0);
    EXPECT_EQ(u.race_max_level, 2);
    EXPECT_EQ(u.race_contenders, 1);
    EXPECT_EQ(u.race_score, o.total_score);
    score_table scores = load_score_table(0);
    int mine = 0;
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        // The table is searched by name, so the total must have been entered exactly once.
        mine += strcmp(scores.entries[i].name, u.name) == 0;
    }
    EXPECT_EQ(mine, 1) << "the total entered once";
    EXPECT_EQ(scores.entries[o.score_place].score, o.total_score);
    EXPECT_EQ(scores.entries[o.score_place].level, 1);
    EXPECT_NE(memcmp(&scores, &scores_before, sizeof scores), 0);

    /* Nothing is left to continue; a stale Continue enters nothing more. */
    continue_requested = 1;
    user_table[0].race_character = 1;
    // A stale Continue with no stored place plays nothing and must leave the score table
    // unchanged.
    race_outcome again = run_championship();
    EXPECT_FALSE(again.played);
    score_table after = load_score_table(0);
    EXPECT_EQ(memcmp(&after, &scores, sizeof after), 0);
}

/* The celebration on the screen: the stadium, the champion on the top
   step and the runner who joined. */
TEST_F(Race, TheCelebrationShowsTheChampionAndWhoJoined)
{
    for (int lang : {0, 1}) {
        headless_clear_keys();
        shots = {{&zero_time, 2500, lang ? "celebration-en" : "celebration-es", 0}};
        zero_time = timer_simulated_now();
        plan.tag = "shot";
        plan.every = 0;
        headless_on_tick(robot_tick);
        // The first Space comes too early to count. The second, at 4.5 s, must end the
        // celebration, which the 4500–6500 ms window checks.
        headless_key_at(1500, KEY_SPACE, ' ', 100); /* too soon: a key left from the race */
        headless_key_at(4500, KEY_SPACE, ' ', 100);
        long t0 = timer_simulated_now();
        load_player(8);
        race_show_celebration(lang, 8, 123456, 5, lang ? 2 : 0);
        race_unload_player();
        headless_on_tick(nullptr);
        long took = timer_simulated_now() - t0;
        EXPECT_GE(took, 4500) << "the key after the first moments ends it";
        EXPECT_LT(took, 6500);
        /* The scoreboard has its words; the avatar of the new runner sits
           above the second step. */
        int lit = 0;
        // Samples along row 88 across the scoreboard. More than 10 bright pixels show that its
        // text was drawn.
        for (int x = 150; x < 650; x += 2) {
            rgb p = pixel_rgb(screen, x, 88);
            lit += p.r + p.g + p.b > 600;
        }
        EXPECT_GT(lit, 10) << "the total on the scoreboard";
    }
    /* Without a key it ends by itself. */
    headless_clear_keys();
    load_player(1);
    long t0 = timer_simulated_now();
    // With no key at all the celebration must end by itself within 20 s.
    race_show_celebration(1, 1, 10, -1, 0);
    race_unload_player();
    EXPECT_LT(timer_simulated_now() - t0, 20000);
}

TEST_F(Race, ALostRaceIsRunAgainUntilTheTriesAreGone)
{
    continue_requested = 1;
    user_table[0].race_character = 1;
    user_table[0].race_score = 777;

    /* Two tries at race 4: lost, asked, yes, lost again: over. */
    user_table[0].race_progress = race_progress_pack(2, 3, 1);
    start_robot({120, 1, 0, 0, "again", 0, KEY_Y});
    race_outcome o = run_championship();
    headless_on_tick(nullptr);
    ASSERT_EQ(races_started.size(), 2u);
    EXPECT_EQ(races_started[0], std::make_pair(3, race_progress_pack(2, 3, 1)));
    // The rerun starts at the same level with one try fewer.
    EXPECT_EQ(races_started[1], std::make_pair(3, race_progress_pack(1, 3, 1))) << "the same race, a try less";
    EXPECT_TRUE(o.ended);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(R->race_tries, 0);
    // Losing the last try ends the championship and clears the place, so Continue has nothing to
    // start.
    EXPECT_EQ(user_table[0].race_progress, 0) << "out of tries: nothing to continue";

    /* Three tries, lost, "no": the place is kept for Continue. */
    user_table[0].race_progress = race_progress_pack(3, 2, 1);
    user_table[0].race_score = 777;
    language = 0;
    start_robot({120, 1, 0, 0, "again-no", 0, KEY_N});
    o = run_championship();
    headless_on_tick(nullptr);
    EXPECT_EQ(races_started.size(), 1u);
    EXPECT_FALSE(o.ended);
    // A "no" after losing with three tries stores the same race with two tries left, and the
    // race's score is added to the 777 already stored.
    EXPECT_EQ(user_table[0].race_progress, race_progress_pack(2, 2, 1));
    EXPECT_EQ(user_table[0].race_score, o.total_score);
    EXPECT_GE(o.total_score, 777);
}

/* The ninth race won at difficulty 3 by a child who has difficulty 5 and
   every runner already: nothing more opens, the score still enters. */
TEST_F(Race, AChampionshipBelowTheHighestDifficultyRaisesNothing)
{
    continue_requested = 1;
    user_table[0].race_character = 3;
    user_table[0].race_max_level = 5;
    user_table[0].race_contenders = 4;
    user_table[0].race_score = 20000;
    // Race 9 (level 8) at difficulty 3, below the highest difficulty already reached.
    user_table[0].race_progress = race_progress_pack(5, 8, 3);
    start_robot({150, 0, 0, 0, "champion-3", 0, 0});
    race_outcome o = run_championship();
    headless_on_tick(nullptr);
    EXPECT_TRUE(o.won);
    EXPECT_EQ(user_table[0].race_max_level, 5);
    EXPECT_EQ(user_table[0].race_contenders, 4);
    // The championship still ends as won, so the place is cleared and the score is entered.
    EXPECT_EQ(user_table[0].race_progress, 0);
    EXPECT_GE(o.score_place, 0);
}

TEST(RaceUnlock, DifficultyAndRunnersGrowOneStepAtTheHighest)
{
    struct row {
        int max, contenders, start_level;
        int new_max, new_contenders, joined;
    } rows[] = {
        {1, 0, 1, 2, 1, 5},  {2, 1, 2, 3, 2, 11}, {3, 2, 3, 4, 3, 6},  {4, 3, 4, 5, 4, 0},
        {5, 4, 5, 5, 4, -1}, {5, 4, 3, 5, 4, -1}, {3, 1, 2, 3, 2, 11}, {1, -3, 1, 2, 1, 5},
    };
    for (const row &w : rows) {
        user_record u;
        memset(&u, 0, sizeof u);
        u.race_max_level = w.max;
        u.race_contenders = w.contenders;
        EXPECT_EQ(race_unlock(&u, w.start_level), w.joined);
        EXPECT_EQ(u.race_max_level, w.new_max);
        EXPECT_EQ(u.race_contenders, w.new_contenders);
    }
}

/* A stored runner outside the roster: said once, the place cleared, no
   race and no crash. */
TEST_F(Race, AnUnknownStoredRunnerEndsTheChampionshipWithAMessage)
{
    continue_requested = 1;
    // Stored characters 12, 99 and −2 are all outside the roster.
    for (int bad : {12, 99, -2}) {
        SCOPED_TRACE(bad);
        headless_clear_keys();
        user_table[0].race_character = bad;
        user_table[0].race_progress = race_progress_pack(5, 2, 1);
        // A Space at 1.5 s dismisses the message so the championship can return.
        headless_key_at(1500, KEY_SPACE, ' ', 100);
        if (bad == 12) {
            shots = {{&zero_time, 1000, "unknown-runner", 0}};
            zero_time = timer_simulated_now();
            plan.tag = "shot";
            plan.every = 0;
            headless_on_tick(robot_tick);
        }
        race_outcome o = run_championship();
        headless_on_tick(nullptr);
        EXPECT_FALSE(o.played);
        EXPECT_TRUE(o.ended);
        // No race is played, the championship ends, and the stored place is cleared so a later
        // Continue cannot hit the same runner again.
        EXPECT_EQ(user_table[0].race_progress, 0);
    }
}

} // namespace
