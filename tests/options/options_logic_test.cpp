/* options_logic_test.cpp -- the options screen's keys as tables: leaving,
   the user list's limits, the password check, adding and removing users,
   the sliders and the rows skipped without sound. */
#include "options/options_logic.h"
#include "options/stats.h"
#include "records/history.h"
#include "records/records.h"
#include "records/user_db.h"
#include "screens/notices.h"
#include "shell/shared.h"
#include "tests/records/records_support.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Test fixture for the options screen's key handling. Each test calls open() first, then drives
// the options_state o through press(), options_tick() and options_held_repeat(), and reads o's
// fields and the global user_table and user_count. The loaded table starts with one user,
// Teclitas, at index 0: adding Ana and Beto gives three users.
class OptionsLogic : public RecordsTest
{
  protected:
    // The base SetUp runs first, so the user table is loaded only after the records setup it
    // builds on.
    void SetUp() override
    {
        RecordsTest::SetUp();
        init_trig_tables();
        user_table = load_user_table(&user_count); /* "Teclitas" */
        who = "Teclitas";
        // With opened false, the first open() uses who rather than o.current_name, which holds
        // nothing until options_init has run.
        opened = false;
        // This writes through the reference into o.language, and open() hands that value to
        // options_init. A language chosen in one screen is therefore kept when the screen is
        // reopened.
        language = 1;
    }
    /* Adds a user with its password, saved like the screen does. */
    void add_user(const char *name, const char *password)
    {
        user_record r;
        // Zeroing the whole record leaves every count at 0 (keys_typed, for example), which later
        // tests compare against. Only the name, tag, levels and password are set.
        memset(&r, 0, sizeof r);
        strcpy(r.name, name);
        strcpy(r.tag, "UNO");
        r.race_max_level = r.kitchen_max_level = 1;
        // ASSERT inside a void helper stops only this helper when it fails. The calling test
        // carries on.
        ASSERT_EQ(records_set_password(&r, password), 0);
        ASSERT_EQ(records_add_user(&r), RECORDS_SAVED);
    }
    /* Opens the screen on who played when it last closed (or who). */
    void open(int flag)
    {
        // The name is copied out first, so the string options_init receives is not a view into the
        // same o that it is initialising. A reopen then keeps whoever was chosen when the screen
        // last closed.
        std::string keep = opened ? o.current_name : who;
        // From the tests, flag 1 opens on the user list and ends the screen once a user is chosen.
        // Flag 0 opens on the option list at ROW_LANGUAGE.
        options_init(&o, flag, 1.0f, 1.0f, language, keep.c_str());
        opened = true;
    }
    /* The session's player, by name ("" nobody). */
    void choose(const char *name)
    {
        who = name;
        // Before the first open only who matters. After it, open() reads o.current_name, so that
        // field is changed as well.
        if (opened) {
            snprintf(o.current_name, sizeof o.current_name, "%s", name);
        }
    }
    int current_user()
    {
        // Gives the row in user_table of the current name, or -1 when nobody is chosen (see the
        // removal tests).
        return options_current_index(&o);
    }
    int press(int scancode, int ascii = 0, int held = 0, int sound_off = 0)
    {
        // held set to 1 marks a key read while still down, which the slider uses to grow its step.
        // The return value is the screen's OPTIONS_* flag bits.
        options_key k = {scancode, ascii, held};
        return options_handle_key(&o, &k, sound_off);
    }
    void type(const char *text)
    {
        for (const char *p = text; *p; p++) {
            // Every character goes out with scancode KEY_A and only its ascii value changes. So
            // ';' and '[' reach the entry code as raw keys: "Nu;ez [Angel" is stored as Nuñez
            // Ángel. The cast keeps bytes above 127 from turning negative.
            press(KEY_A, (unsigned char)*p);
        }
    }
    /* From the user list's first user: move to row and type a password. */
    void check_at(int row, const char *password, int remove = 0)
    {
        // Header row -1, column 2 is Remove. Pressing Enter there turns on remove_mode, so the
        // password accepted next removes the user instead of selecting them.
        if (remove) {
            o.row = -1;
            o.column = 2;
            press(KEY_ENTER, 13);
        }
        o.row = row;
        press(KEY_ENTER, 13);
        // If Enter on the row opened no prompt, the helper stops here, before the password is
        // typed into some other state.
        ASSERT_EQ(o.state, OPTIONS_CHECK_PASS);
        type(password);
        press(KEY_ENTER, 13);
    }
    void run_frames(int n)
    {
        for (int i = 0; i < n; i++) {
            // One call per frame. options_tick counts down wrong_countdown, and the wrong-password
            // tests depend on that.
            options_tick(&o);
        }
    }
    options_state o;
    std::string who;
    bool opened;
    // A reference to o.language. Writing to it before open() sets the language passed to
    // options_init, and reading it afterwards shows what the screen chose.
    int &language = o.language;
};

TEST_F(OptionsLogic, WhoCanLeaveAndHow)
{
    open(1);
    EXPECT_EQ(o.state, OPTIONS_USERS);
    // With flag 1 the screen will not close until a user is picked. Esc and Backspace return only
    // the select sound and leave both state and leaving as they were.
    for (int sc : {KEY_ESC, KEY_BACKSPACE}) {
        EXPECT_EQ(press(sc), OPTIONS_SOUND_SELECT);
        EXPECT_EQ(o.state, OPTIONS_USERS) << "a user must be chosen first";
        EXPECT_FALSE(o.leaving);
    }
    o.row = -1;
    o.column = 0;
    press(KEY_ENTER, 13); /* "Return" */
    EXPECT_EQ(o.state, OPTIONS_USERS);

    open(0);
    EXPECT_EQ(o.state, OPTIONS_LIST);
    EXPECT_EQ(o.row, ROW_LANGUAGE);
    // With flag 0, Backspace first moves to ROW_RETURN and Enter there leaves. Esc leaves straight
    // away.
    press(KEY_BACKSPACE);
    EXPECT_EQ(o.row, ROW_RETURN);
    EXPECT_FALSE(o.leaving);
    press(KEY_ENTER, 13);
    EXPECT_TRUE(o.leaving);
    open(0);
    press(KEY_ESC, 27);
    EXPECT_TRUE(o.leaving);
}

TEST_F(OptionsLogic, NewAndRemoveOnlyWhenThereIsRoomOrSomeone)
{
    // One user is already loaded, so USER_MAX_COUNT - 1 additions fill the table exactly.
    for (int i = 1; i < USER_MAX_COUNT; i++) {
        add_user(("kid" + std::to_string(i)).c_str(), "x");
    }
    ASSERT_EQ(user_count, USER_MAX_COUNT);
    open(0);
    o.row = ROW_USERS;
    o.column = 0;
    press(KEY_ENTER, 13);
    o.row = -1;
    o.column = 1;
    EXPECT_EQ(press(KEY_ENTER, 13), OPTIONS_SOUND_SELECT);
    EXPECT_EQ(o.state, OPTIONS_USERS) << "a full table opens no name prompt";

    while (user_count > 0) {
        // remove_user returns the table it leaves behind, so the global must be reassigned each
        // time round.
        user_table = remove_user(&user_count, 0, user_table);
    }
    choose("");
    open(0);
    o.row = ROW_USERS;
    o.column = 0;
    press(KEY_ENTER, 13);
    EXPECT_EQ(o.state, OPTIONS_USERS);
    // With an empty table, Select lands on the header with New lit, Remove does not turn on
    // remove_mode, and Down has no row to go to, so it returns no flags.
    EXPECT_EQ(o.row, -1) << "with nobody, Select opens on the header";
    EXPECT_EQ(o.column, 1) << "with New highlighted";
    o.column = 2;
    press(KEY_ENTER, 13);
    EXPECT_FALSE(o.remove_mode);
    EXPECT_EQ(o.row, -1);
    EXPECT_EQ(press(KEY_DOWN), 0) << "no user rows to move to";
    open(1);
    EXPECT_EQ(o.row, -1);
    EXPECT_EQ(o.column, 1);
}

TEST_F(OptionsLogic, OnlyTheHighlightedUsersOwnPasswordSelects)
{
    add_user("Ana", "sol");
    add_user("Beto", "luna");
    choose("Teclitas");
    struct {
        int row;
        const char *typed;
        int accepted;
    } cases[] = {
        {2, "sol", 0},        /* Ana's password does not open Beto */
        {2, "ZumiGartol", 0}, /* nor does the first user's */
        {2, "Luna", 0},       {2, "luna", 1}, {1, "sol", 1},
    };
    for (auto &c : cases) {
        open(0);
        // open(0) starts on OPTIONS_LIST, but check_at expects the user list, so the state is set
        // by hand.
        o.state = OPTIONS_USERS;
        check_at(c.row, c.typed);
        if (c.accepted) {
            EXPECT_EQ(current_user(), c.row) << c.typed;
            EXPECT_EQ(o.state, OPTIONS_LIST);
            EXPECT_EQ(o.wrong_countdown, 0);
        } else {
            // A rejected password keeps the prompt open and starts the countdown. While it runs,
            // Enter returns 0 and changes nothing, even with the right password typed.
            EXPECT_EQ(o.wrong_countdown, WRONG_PASSWORD_FRAMES) << c.typed;
            EXPECT_EQ(o.state, OPTIONS_CHECK_PASS) << "the message shows in the prompt";
            /* The right password typed again while the message shows
               changes nobody. */
            int before = current_user();
            // The rejected cases are all on row 2, Beto, so this always types "luna". Typing it
            // shows that a correct password is ignored while the message is up.
            type(user_table[c.row].name[0] == 'B' ? "luna" : "sol");
            EXPECT_EQ(press(KEY_ENTER, 13), 0);
            EXPECT_EQ(current_user(), before);
            EXPECT_EQ(user_count, 3);
            // Exactly WRONG_PASSWORD_FRAMES ticks are needed. One short leaves the prompt, and the
            // last one returns to the user list with row 0 and the entry cleared.
            run_frames(WRONG_PASSWORD_FRAMES - 1);
            EXPECT_EQ(o.state, OPTIONS_CHECK_PASS);
            run_frames(1);
            EXPECT_EQ(o.state, OPTIONS_USERS);
            EXPECT_EQ(o.row, 0);
            EXPECT_EQ(o.entry[0], '\0');
        }
    }
    // The last accepted case was row 1 with "sol", so Ana is current. The open(1) that follows
    // carries Ana in and then switches to Beto.
    EXPECT_EQ(current_user(), 1);

    open(1);
    check_at(2, "luna");
    EXPECT_TRUE(o.leaving) << "with flag 1 choosing a user ends the screen";
    EXPECT_EQ(current_user(), 2);
}

TEST_F(OptionsLogic, AddingAUserAddsItHashedSelectedAndSaved)
{
    open(1);
    o.row = -1;
    o.column = 1;
    press(KEY_ENTER, 13);
    ASSERT_EQ(o.state, OPTIONS_NAME);
    // The name prompt refuses an empty name and a name made only of spaces. Three Backspaces then
    // erase the three spaces before the real name is typed.
    press(KEY_ENTER, 13);
    EXPECT_EQ(o.state, OPTIONS_NAME) << "an empty name is not taken";
    type("   ");
    press(KEY_ENTER, 13);
    EXPECT_EQ(o.state, OPTIONS_NAME) << "nor one of spaces";
    for (int i = 0; i < 3; i++) {
        press(KEY_BACKSPACE, 8);
    }
    type("Nu;ez [Angel");
    press(KEY_ENTER, 13);
    ASSERT_EQ(o.state, OPTIONS_NEW_PASS);
    type("gato7");
    press(KEY_ENTER, 13);
    EXPECT_TRUE(o.leaving);
    ASSERT_EQ(user_count, 2);
    EXPECT_EQ(current_user(), 1);
    // The new user gets the same defaults that add_user gives: tag "UNO" and both levels 1.
    EXPECT_STREQ(user_table[1].name, "Nu\361ez \301ngel");
    EXPECT_STREQ(user_table[1].tag, "UNO");
    EXPECT_EQ(user_table[1].race_max_level, 1);
    EXPECT_EQ(user_table[1].kitchen_max_level, 1);
    EXPECT_TRUE(records_password_is_hashed(user_table[1].password));
    // The password is stored hashed, so the plain "gato7" must not appear in the saved file's
    // bytes.
    EXPECT_EQ(strstr(read_bytes(path(USER_DB_FILE)).c_str(), "gato7"), nullptr);

    int count = 0;
    // The table is read back from disk to prove the user and the hash were saved, not just kept in
    // memory.
    user_record *saved = load_user_table(&count);
    user_table = saved;
    user_count = count;
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(user_table[1].name, "Nu\361ez \301ngel");
    EXPECT_EQ(records_check_password(1, "gato7"), 1);
    EXPECT_EQ(records_check_password(1, "gato"), 0);

    open(0);
    o.state = OPTIONS_USERS;
    o.row = -1;
    o.column = 1;
    press(KEY_ENTER, 13);
    type("Zoe");
    // Esc in the name prompt returns to the user list without adding anyone.
    press(KEY_ESC, 27);
    EXPECT_EQ(o.state, OPTIONS_USERS);
    EXPECT_EQ(user_count, 2) << "Esc drops the new user";

    /* Remove chosen, then New instead: the remove is forgotten. */
    o.row = -1;
    o.column = 2;
    press(KEY_ENTER, 13);
    // Choosing New after Remove must clear remove_mode. Otherwise the next password accepted would
    // remove a user.
    ASSERT_TRUE(o.remove_mode);
    press(KEY_UP);
    press(KEY_RIGHT);
    press(KEY_ENTER, 13);
    EXPECT_EQ(o.state, OPTIONS_NAME);
    EXPECT_FALSE(o.remove_mode);
}

TEST_F(OptionsLogic, RemovingTakesTheCheckedUserAndFollowsTheCurrentOne)
{
    // Each case gives the current row, the row removed, and the row expected afterwards. For
    // example, if Beto at 2 is current and Ana at 1 is removed, Beto moves up to 1.
    struct {
        int current, removed, current_after;
        const char *names_after;
    } cases[] = {
        {2, 1, 1, "Teclitas,Beto,"},  /* a user above the current one goes */
        {1, 1, -1, "Teclitas,Beto,"}, /* the current user goes: nobody is selected */
        {0, 2, 0, "Teclitas,Ana,"},
    };
    for (auto &c : cases) {
        // The file is deleted and the table released, so load_user_table starts again from the
        // single default user, Teclitas, and each case starts the same way.
        free(user_table);
        user_table = nullptr;
        remove(path(USER_DB_FILE).c_str());
        user_table = load_user_table(&user_count);
        add_user("Ana", "sol");
        add_user("Beto", "luna");
        opened = false;
        choose(user_table[c.current].name);
        open(0);
        o.state = OPTIONS_USERS;
        // Row 1 is Ana ("sol") and row 2 is Beto ("luna").
        check_at(c.removed, c.removed == 1 ? "sol" : "luna", 1);
        EXPECT_EQ(current_user(), c.current_after) << c.names_after;
        EXPECT_EQ(o.state, OPTIONS_USERS);
        EXPECT_EQ(o.row, 0);
        EXPECT_EQ(o.column, 1);
        int count = 0;
        user_record *saved = load_user_table(&count);
        std::string names;
        for (int i = 0; i < count; i++) {
            names += std::string(user_table[i].name) + ",";
        }
        // The pointers being equal shows that load_user_table also updates the global user_table.
        // The names loop therefore reads what is now on disk.
        EXPECT_EQ(saved, user_table);
        EXPECT_EQ(names, c.names_after) << "saved at once";
    }

    /* A wrong password removes nobody. */
    open(0);
    // After the last case only two users remain, and a wrong password must leave both and start
    // the countdown.
    o.state = OPTIONS_USERS;
    check_at(1, "nada", 1);
    EXPECT_EQ(user_count, 2);
    EXPECT_EQ(o.wrong_countdown, WRONG_PASSWORD_FRAMES);
}

TEST_F(OptionsLogic, TheLastUserRemovedLeavesTheHeaderOnNew)
{
    open(1);
    // ZumiGartol is Teclitas's password. Removing the only user leaves nobody current and the
    // cursor on New, and even with flag 1 the screen stays open.
    check_at(0, "ZumiGartol", 1);
    EXPECT_EQ(user_count, 0);
    EXPECT_EQ(current_user(), -1);
    EXPECT_EQ(o.row, -1);
    EXPECT_EQ(o.column, 1);
    EXPECT_FALSE(o.leaving);
}

/* The classroom's trap: with the records folder unwritable, removing A
   while C plays must change nothing, and C must still be C after the
   menu reads the table again, and after A is really removed. */
TEST_F(OptionsLogic, WhoPlaysStaysTheSameWhateverHappensToTheList)
{
    // The table holds Teclitas, A, B and C, so C is current at index 3.
    add_user("A", "a");
    add_user("B", "b");
    add_user("C", "c");
    choose("C");
    open(0);
    o.state = OPTIONS_USERS;
    std::string before = read_bytes(path(USER_DB_FILE));
    // Makes the next save fail at its rename step, so the removal cannot reach the file.
    records_fail_write_step(RECORDS_STEP_RENAME);
    o.row = -1;
    o.column = 2;
    press(KEY_ENTER, 13);
    o.row = 1;
    press(KEY_ENTER, 13);
    type("a");
    // Whatever the failed write prints is captured and thrown away. The flags carry the notice,
    // and the file must be byte-for-byte unchanged.
    testing::internal::CaptureStdout();
    int flags = press(KEY_ENTER, 13);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(flags & OPTIONS_NOTICE);
    EXPECT_EQ(o.notice, NOTICE_REMOVE_FAILED);
    EXPECT_EQ(user_count, 4);
    EXPECT_EQ(read_bytes(path(USER_DB_FILE)), before);
    // Reading the table again, as the menu does, must still find C at index 3, because nothing was
    // removed.
    user_table = load_user_table(&user_count); /* back to the menu */
    ASSERT_EQ(current_user(), 3);
    EXPECT_STREQ(user_table[current_user()].name, "C");

    // The failure is switched off before the real removal. Otherwise this save would fail too.
    records_fail_write_step(RECORDS_STEP_NONE);
    o.notice = NOTICE_NONE;
    check_at(1, "a", 1);
    EXPECT_EQ(o.notice, NOTICE_NONE);
    user_table = load_user_table(&user_count);
    ASSERT_EQ(user_count, 3);
    ASSERT_EQ(current_user(), 2);
    /* C's race goes into C's record, and B's stays B's. */
    user_table[current_user()].keys_typed += 55;
    ASSERT_EQ(records_save_now(), RECORDS_SAVED);
    user_table = load_user_table(&user_count);
    EXPECT_EQ(user_table[records_find_user(user_table, user_count, "C")].keys_typed, 55);
    EXPECT_EQ(user_table[records_find_user(user_table, user_count, "B")].keys_typed, 0);
}

TEST_F(OptionsLogic, ANameAlreadyThereOrAnUnwritableFolderAddsNobody)
{
    add_user("Ana", "sol");
    open(0);
    o.state = OPTIONS_USERS;
    o.row = -1;
    o.column = 1;
    press(KEY_ENTER, 13);
    type("Ana");
    // A name already in the table gives NOTICE_NAME_TAKEN and keeps the name prompt open.
    int flags = press(KEY_ENTER, 13);
    EXPECT_TRUE(flags & OPTIONS_NOTICE);
    EXPECT_EQ(o.notice, NOTICE_NAME_TAKEN);
    EXPECT_EQ(o.state, OPTIONS_NAME) << "the child types another name";
    o.notice = NOTICE_NONE;

    press(KEY_BACKSPACE, 8);
    press(KEY_BACKSPACE, 8);
    press(KEY_BACKSPACE, 8);
    type("Luz");
    press(KEY_ENTER, 13);
    ASSERT_EQ(o.state, OPTIONS_NEW_PASS);
    type("mar");
    // A failure at the open step makes saving the new user fail. It is switched off right after
    // the press so that later saves work.
    records_fail_write_step(RECORDS_STEP_OPEN);
    testing::internal::CaptureStdout();
    flags = press(KEY_ENTER, 13);
    testing::internal::GetCapturedStdout();
    records_fail_write_step(RECORDS_STEP_NONE);
    EXPECT_TRUE(flags & OPTIONS_NOTICE);
    EXPECT_EQ(o.notice, NOTICE_ADD_FAILED);
    // Still just Teclitas and Ana: the failed add leaves the table, the current player and the
    // state as they were before.
    EXPECT_EQ(user_count, 2);
    EXPECT_STREQ(o.current_name, "Teclitas") << "who played still plays";
    EXPECT_EQ(o.state, OPTIONS_USERS);
}

TEST_F(OptionsLogic, HeldSliderKeysSpeedUpToFiveAndStopAt255)
{
    open(0);
    o.music_level = 0.0f;
    // From ROW_LANGUAGE, two Ups reach ROW_MUSIC, going through ROW_EFFECTS. This only works with
    // sound on.
    press(KEY_UP);
    press(KEY_UP);
    ASSERT_EQ(o.row, ROW_MUSIC);
    int moves[300];
    int n = 0;
    float before = o.music_level;
    int flags = press(KEY_RIGHT, 0, 1);
    EXPECT_TRUE(flags & OPTIONS_APPLY_VOLUMES);
    moves[n++] = (int)(o.music_level - before);
    // n < 300 keeps moves inside its array if the level never reaches 255.
    while (o.music_level < 255.0f && n < 300) {
        before = o.music_level;
        press(KEY_RIGHT, 0, 1);
        moves[n++] = (int)(o.music_level - before);
    }
    EXPECT_EQ(o.music_level, 255.0f);
    EXPECT_EQ(options_percent(o.music_level), 100);
    EXPECT_EQ(moves[0], 1);
    for (int i = 1; i < n - 1; i++) {
        EXPECT_GE(moves[i], moves[i - 1]);
        EXPECT_LE(moves[i], 5);
    }
    // The last move may be cut short at 255, so the one before it is the step checked to have
    // reached 5.
    EXPECT_EQ(moves[n - 2], 5) << "the step reached 5";
    EXPECT_FLOAT_EQ(o.step, 5.0f);
    // At the top nothing changes, so there is no volume flag to apply.
    EXPECT_EQ(press(KEY_RIGHT, 0, 1) & OPTIONS_APPLY_VOLUMES, 0) << "already at the top";
    EXPECT_EQ(o.music_level, 255.0f);

    press(KEY_LEFT, 0, 0); /* a fresh tap: the step starts again */
    EXPECT_EQ(o.music_level, 254.0f);
    // 254 of 255 is 99.6 percent. It shows as 99, not 100, so the fraction is dropped.
    EXPECT_EQ(options_percent(254.0f), 99);
}

TEST_F(OptionsLogic, QuickTapsReadWhileStillDownMoveOneStepEach)
{
    open(0);
    press(KEY_UP);
    press(KEY_UP);
    ASSERT_EQ(o.row, ROW_MUSIC);
    o.music_level = 200.0f;
    /* Each tap is read from the buffer while its key is still down, and a
       frame with the key up comes between taps: no hold, no growing step. */
    for (int i = 0; i < 24; i++) {
        press(KEY_LEFT, 0, 1);
        // A key-up frame comes between taps, so the step never grows: 24 taps of 1 from 200 give
        // 176.
        options_held_repeat(&o, 0, 0, 0);
    }
    EXPECT_EQ(o.music_level, 176.0f);
}

TEST_F(OptionsLogic, AHeldSliderKeyRepeatsAfterAQuarterSecond)
{
    open(0);
    struct {
        int row, left, right, pressed, repeats_after_delay;
    } cases[] = {
        {ROW_MUSIC, 0, 1, 0, KEY_RIGHT}, {ROW_EFFECTS, 1, 0, 0, KEY_LEFT},
        {ROW_MUSIC, 1, 1, 0, 0},    /* both held: neither way */
        {ROW_MUSIC, 0, 1, 1, 0},    /* a real press this frame: no extra step */
        {ROW_LANGUAGE, 0, 1, 0, 0}, /* only the sliders repeat */
    };
    for (auto &c : cases) {
        // Resetting held_frames keeps the cases from affecting each other. Frames 1 to
        // SLIDER_REPEAT_DELAY - 1 return 0, and from frame SLIDER_REPEAT_DELAY on, each frame
        // returns the key to repeat.
        o.row = c.row;
        o.held_frames = 0;
        for (int f = 1; f < SLIDER_REPEAT_DELAY; f++) {
            EXPECT_EQ(options_held_repeat(&o, c.left, c.right, c.pressed), 0) << c.row << " frame " << f;
        }
        EXPECT_EQ(options_held_repeat(&o, c.left, c.right, c.pressed), c.repeats_after_delay) << c.row;
        EXPECT_EQ(options_held_repeat(&o, c.left, c.right, c.pressed), c.repeats_after_delay) << c.row;
        // Releasing both keys returns 0 and resets held_frames, so the next hold waits the full
        // delay again.
        EXPECT_EQ(options_held_repeat(&o, 0, 0, 0), 0) << "released";
        EXPECT_EQ(o.held_frames, 0);
    }
}

TEST_F(OptionsLogic, WithoutSoundTheSliderRowsArePassedOver)
{
    struct {
        int from, key, to, sound_off;
    } cases[] = {
        {ROW_USERS, KEY_DOWN, ROW_LANGUAGE, 1}, {ROW_LANGUAGE, KEY_UP, ROW_USERS, 1},
        {ROW_USERS, KEY_DOWN, ROW_MUSIC, 0},    {ROW_LANGUAGE, KEY_UP, ROW_EFFECTS, 0},
        {ROW_USERS, KEY_UP, ROW_USERS, 1},      {ROW_RETURN, KEY_DOWN, ROW_RETURN, 0},
    };
    // The row order is USERS, MUSIC, EFFECTS, LANGUAGE and so on down to RETURN. With sound off
    // the two sliders are skipped, and the first and last rows do not wrap.
    for (auto &c : cases) {
        open(0);
        o.row = c.from;
        press(c.key, 0, 0, c.sound_off);
        EXPECT_EQ(o.row, c.to) << c.from << " " << c.key;
    }
}

TEST_F(OptionsLogic, LanguagePanelsAndCredits)
{
    open(0);
    EXPECT_EQ(o.column, 1) << "the language in use is lit";
    press(KEY_RIGHT);
    // Right from the lit column followed by Enter still gives language 1. Left followed by Enter
    // picks language 0.
    EXPECT_EQ(press(KEY_ENTER, 13), OPTIONS_SOUND_SELECT | OPTIONS_LANGUAGE);
    EXPECT_EQ(language, 1);
    press(KEY_LEFT);
    press(KEY_ENTER, 13);
    EXPECT_EQ(language, 0);
    struct {
        int row, column, state;
    } panels[] = {{ROW_USERS, 1, OPTIONS_STATS}, {ROW_RECORDS, 0, OPTIONS_RACES}, {ROW_RECORDS, 1, OPTIONS_KITCHEN}};
    for (auto &p : panels) {
        o.row = p.row;
        o.column = p.column;
        // Each panel opens in its own state and goes back to the list on the same row at the next
        // key.
        press(KEY_ENTER, 13);
        EXPECT_EQ(o.state, p.state);
        press(KEY_SPACE, ' ');
        EXPECT_EQ(o.state, OPTIONS_LIST) << "any key goes back";
        EXPECT_EQ(o.row, p.row);
    }
    o.row = ROW_CREDITS;
    EXPECT_TRUE(press(KEY_ENTER, 13) & OPTIONS_RUN_CREDITS);
}

TEST_F(OptionsLogic, TheStatisticsPagesTurnWithRightAndLeft)
{
    history_line h;
    memset(&h, 0, sizeof h);
    h.keys_per_minute = 33;
    // One history line is appended for Teclitas before the screen opens, and the stats view reads
    // it when it opens.
    ASSERT_EQ(records_history_append("Teclitas", &h), 0);
    open(0);
    o.row = ROW_USERS;
    o.column = 1;
    press(KEY_ENTER, 13);
    ASSERT_EQ(o.state, OPTIONS_STATS);
    EXPECT_EQ(o.stats_page, STATS_PAGE_TOTALS);
    EXPECT_EQ(o.history.sessions, 1) << "the history is read as the view opens";
    EXPECT_EQ(o.history.recent[0].keys_per_minute, 33);
    struct {
        int key, flags, page;
    } steps[] = {{KEY_LEFT, 0, STATS_PAGE_TOTALS},
                 {KEY_RIGHT, OPTIONS_SOUND_MOVE, STATS_PAGE_PROGRESS},
                 {KEY_RIGHT, 0, STATS_PAGE_PROGRESS},
                 {KEY_LEFT, OPTIONS_SOUND_MOVE, STATS_PAGE_TOTALS},
                 {KEY_RIGHT, OPTIONS_SOUND_MOVE, STATS_PAGE_PROGRESS}};
    // There are two pages. Left on the first page and Right on the last return no flags; each real
    // turn returns OPTIONS_SOUND_MOVE.
    for (auto &s : steps) {
        EXPECT_EQ(press(s.key), s.flags);
        EXPECT_EQ(o.stats_page, s.page);
        EXPECT_EQ(o.state, OPTIONS_STATS);
    }
    EXPECT_EQ(press(KEY_ENTER, 13), OPTIONS_SOUND_SELECT);
    EXPECT_EQ(o.state, OPTIONS_LIST) << "any other key goes back";
    press(KEY_ENTER, 13);
    EXPECT_EQ(o.stats_page, STATS_PAGE_TOTALS) << "the view opens on its first page again";

    /* Nobody chosen: one page only. */
    o.current_name[0] = '\0';
    press(KEY_ESC, 27);
    // After the Esc, the state is set back to OPTIONS_LIST by hand so the stats view can be opened
    // again with nobody chosen.
    o.state = OPTIONS_LIST;
    o.row = ROW_USERS;
    o.column = 1;
    press(KEY_ENTER, 13);
    EXPECT_EQ(press(KEY_RIGHT), 0);
    EXPECT_EQ(o.stats_page, STATS_PAGE_TOTALS);
}

TEST_F(OptionsLogic, RemovingAUserRemovesTheirHistoryToo)
{
    add_user("Ana", "uno");
    add_user("Beto", "dos");
    history_line h;
    memset(&h, 0, sizeof h);
    ASSERT_EQ(records_history_append("Ana", &h), 0);
    ASSERT_EQ(records_history_append("Beto", &h), 0);
    open(1);
    // Row 1 is Ana, whose password is "uno". Her history goes with her record, and Beto keeps his
    // one session.
    check_at(1, "uno", 1);
    ASSERT_EQ(user_count, 2);
    EXPECT_STREQ(user_table[1].name, "Beto");
    history_summary s;
    records_history_summary("Ana", &s);
    EXPECT_EQ(s.sessions, 0);
    records_history_summary("Beto", &s);
    EXPECT_EQ(s.sessions, 1);
}

TEST_F(OptionsLogic, TheDecorationsWrapAndTheRampRunsBlueToGreen)
{
    open(0);
    int wraps[3] = {0, 0, 0};
    for (int f = 0; f < 400; f++) {
        float was[3] = {o.offsets[0], o.offsets[1], o.offsets[2]};
        options_move_layers(&o);
        for (int i = 0; i < 3; i++) {
            // A wrap is counted whenever an offset drops below its value on the frame before. No
            // offset may ever reach 136.
            wraps[i] += o.offsets[i] < was[i];
            EXPECT_LT(o.offsets[i], 136.0f);
        }
    }
    EXPECT_EQ(wraps[0], 2); /* -64..135 then -61..: 200 and 197 frames */
    EXPECT_GE(wraps[1], 3);
    EXPECT_GE(wraps[2], 7);
    int r, g, b;
    options_ramp_colour(0, &r, &g, &b);
    // Each channel lies between 0 and 255, so g * 1000 + b checks both at once: 255 means green 0
    // and blue 255, and 255000 means green 255 and blue 0.
    EXPECT_EQ(g * 1000 + b, 255);
    options_ramp_colour(255, &r, &g, &b);
    EXPECT_EQ(g * 1000 + b, 255000);
    EXPECT_NEAR(options_wave(20), 1.0f, 0.001f);
}

} // namespace
