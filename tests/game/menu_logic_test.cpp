/* menu_logic_test.cpp -- the main menu's keys, bands and title, frame by
   frame without drawing. */
#include "game/menu_logic.h"
#include "shell/shared.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

/* What the last menu chose. */
int start_level = 1;
// Copied out of the menu state at the end of each run, so that ContinueIsRequestedOnlyByContinuar
// can read it after run has returned.
int continue_requested = 0;

// D1 to D5 must stay last and in order, because keys_of finds a digit by its distance from D1.
enum key_name { UP, DOWN, ENTER, BACK, ESC, LEFT, RIGHT, D1, D2, D3, D4, D5 };

// Builds a menu_keys with exactly one field set. The same value is the expected result in the
// scancode test, which compares whole structs with memcmp.
menu_keys keys_of(key_name k)
{
    menu_keys m = {};
    switch (k) {
    case UP: m.up = 1; break;
    case DOWN: m.down = 1; break;
    case ENTER: m.enter = 1; break;
    case BACK: m.backspace = 1; break;
    case ESC: m.escape = 1; break;
    case LEFT: m.left = 1; break;
    case RIGHT: m.right = 1; break;
    // D1 sets digit[1] and D5 sets digit[5]; digit[0] is never set here.
    default: m.digit[k - D1 + 1] = 1; break;
    }
    return m;
}

// Holds the parts of menu_state that the table checks; start is the menu's start_level, read back
// after the last press.
struct result {
    int level, item, mode, done, start;
};

/* Runs a menu from its first frame through a list of key presses. */
result run(std::vector<key_name> presses, menu_user u, int *last_flags = nullptr)
{
    // Each run starts from a new menu_state and resets both globals, so nothing one case chose can
    // carry over into the next case.
    init_trig_tables();
    menu_state m;
    start_level = 1;
    continue_requested = 0;
    menu_init(&m);
    int flags = 0;
    for (key_name k : presses) {
        menu_keys mk = keys_of(k);
        // Only the flags of the last press are kept. The last argument is always 1 here; the flags
        // test shows that with 0 the same Enter also returns MENU_RUN_USER_CHOICE.
        flags = menu_handle_keys(&m, &mk, &u, 1);
    }
    if (last_flags) {
        *last_flags = flags;
    }
    // The globals are written only after every press has been handled, so they show where the menu
    // ended up.
    start_level = m.start_level;
    continue_requested = m.continue_requested;
    return {m.level, m.item, m.mode, m.done, start_level};
}

// The cases treat the last field as the highest kitchen level. With kitchen3, Nuevo in Cocina
// opens the difficulty at 3, while with fresh, Nuevo in Campeonato starts at once at 1.
const menu_user fresh = {0, 0, 1, 1};
const menu_user kitchen3 = {0, 0, 1, 3};
// The first field is nonzero here and in race1_going. With both of these users, Down at Nuevo
// lands on Continuar; with fresh and kitchen3 (0 there), Down skips it.
const menu_user both5 = {0x125, 0, 5, 5};
/* A championship under way with only the first difficulty unlocked. */
const menu_user race1_going = {0x13, 0, 1, 1};

// want lists level, item, mode, done and start, in the order result declares them.
struct menu_case {
    const char *what;
    std::vector<key_name> presses;
    menu_user user;
    result want;
};

class MenuKeys : public ::testing::TestWithParam<menu_case> {};

// Each row of the table below runs as its own test, named by its index; the row's text is printed
// when a check fails.
TEST_P(MenuKeys, LeadsWhereAChildExpects)
{
    const menu_case &c = GetParam();
    result r = run(c.presses, c.user);
    EXPECT_EQ(r.level, c.want.level) << c.what;
    EXPECT_EQ(r.item, c.want.item) << c.what;
    EXPECT_EQ(r.mode, c.want.mode) << c.what;
    EXPECT_EQ(r.done, c.want.done) << c.what;
    EXPECT_EQ(r.start, c.want.start) << c.what;
}

// Worked rows: Up at Inicio gives item 2, so the three level-0 rows wrap both ways. Escape at
// level 0 and Salir both give mode -1 and done 1. Escape from any deeper level returns to level 0
// but keeps the mode already chosen, while Backspace climbs one level at a time.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        menu_case{"Up at Inicio selects Salir", {UP}, fresh, {0, 2, 0, 0, 1}},
        menu_case{"Down at Salir wraps to Inicio", {UP, DOWN}, fresh, {0, 0, 0, 0, 1}},
        menu_case{"Down from Cocina wraps to Campeonato", {ENTER, DOWN, DOWN}, fresh, {1, 0, 0, 0, 1}},
        menu_case{"a mode opens Nuevo / Continuar / Tutorial", {ENTER, ENTER}, fresh, {2, 0, 0, 0, 1}},
        menu_case{"only level 1 unlocked: Nuevo starts at once", {ENTER, ENTER, ENTER}, fresh, {2, 0, 0, 1, 1}},
        menu_case{"only level 1 unlocked: Continuar is reachable", {ENTER, ENTER, DOWN, ENTER}, race1_going,
                  {2, 1, 0, 1, 1}},
        menu_case{"tutorial of the championship", {ENTER, ENTER, UP, ENTER}, fresh, {2, 2, 3, 1, 1}},
        menu_case{"tutorial of the kitchen", {ENTER, DOWN, ENTER, DOWN, ENTER}, fresh, {2, 2, 4, 1, 1}},
        menu_case{"kitchen 3: Nuevo opens the difficulty at 3", {ENTER, DOWN, ENTER, ENTER}, kitchen3, {3, 0, 1, 0, 3}},
        menu_case{"kitchen 3: Right does nothing", {ENTER, DOWN, ENTER, ENTER, RIGHT}, kitchen3, {3, 0, 1, 0, 3}},
        menu_case{"kitchen 3: 5 does nothing", {ENTER, DOWN, ENTER, ENTER, D5}, kitchen3, {3, 0, 1, 0, 3}},
        menu_case{"kitchen 3: 2 sets 2", {ENTER, DOWN, ENTER, ENTER, D2}, kitchen3, {3, 0, 1, 0, 2}},
        menu_case{"kitchen 3: Left twice reaches 1", {ENTER, DOWN, ENTER, ENTER, LEFT, LEFT}, kitchen3,
                  {3, 0, 1, 0, 1}},
        menu_case{"kitchen 3: Left stops at 1", {ENTER, DOWN, ENTER, ENTER, LEFT, LEFT, LEFT}, kitchen3,
                  {3, 0, 1, 0, 1}},
        menu_case{"Enter at the difficulty plays at it", {ENTER, DOWN, ENTER, ENTER, D2, ENTER}, kitchen3,
                  {3, 0, 1, 1, 2}},
        menu_case{"Escape at level 0 leaves", {ESC}, fresh, {0, 2, -1, 1, 1}},
        menu_case{"Escape elsewhere goes back to level 0", {ENTER, DOWN, ESC}, fresh, {0, 0, 0, 0, 1}},
        menu_case{"Escape at the difficulty goes to level 0", {ENTER, DOWN, ENTER, ENTER, ESC}, kitchen3,
                  {0, 0, 1, 0, 3}},
        menu_case{"after Escape the menu starts over", {ENTER, DOWN, ENTER, ESC, ENTER, DOWN, ENTER, ENTER}, kitchen3,
                  {3, 0, 1, 0, 3}},
        menu_case{"Backspace at the difficulty steps back to Nuevo", {ENTER, DOWN, ENTER, ENTER, BACK}, kitchen3,
                  {2, 0, 1, 0, 3}},
        menu_case{"Backspace at Nuevo steps back to the mode chosen", {ENTER, DOWN, ENTER, BACK}, kitchen3,
                  {1, 1, 1, 0, 1}},
        menu_case{"Backspace at the mode steps back to Inicio", {ENTER, DOWN, ENTER, BACK, BACK}, kitchen3,
                  {0, 0, 1, 0, 1}},
        menu_case{"nothing to continue: Down skips Continuar", {ENTER, DOWN, ENTER, DOWN}, kitchen3, {2, 2, 1, 0, 1}},
        menu_case{"nothing to continue: Up skips Continuar", {ENTER, DOWN, ENTER, DOWN, UP}, kitchen3,
                  {2, 0, 1, 0, 1}},
        menu_case{"a race to continue: Down lands on Continuar", {ENTER, ENTER, DOWN}, both5, {2, 1, 0, 0, 1}},
        menu_case{"Continuar ends the menu with the mode", {ENTER, ENTER, DOWN, ENTER}, both5, {2, 1, 0, 1, 1}},
        menu_case{"Nuevo again after the difficulty", {ENTER, DOWN, ENTER, ENTER, BACK, ENTER}, kitchen3,
                  {3, 0, 1, 0, 3}},
        menu_case{"Opciones", {DOWN, ENTER}, fresh, {0, 1, 2, 1, 1}},
        menu_case{"Salir", {UP, ENTER}, fresh, {0, 2, -1, 1, 1}},
        menu_case{"Backspace at level 0 does nothing", {DOWN, BACK}, fresh, {0, 1, 0, 0, 1}},
        menu_case{"digits are ignored outside the difficulty", {D3}, both5, {0, 0, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<menu_case> &info) { return "case" + std::to_string(info.index); });

TEST(MenuKeysFlags, SoundsAndTheUserChoice)
{
    int flags;
    // Down plays only the move sound and Enter plays only the choose sound. Left at the difficulty
    // returns no flags at all.
    run({DOWN}, fresh, &flags);
    EXPECT_EQ(flags, MENU_SOUND_MOVE);
    run({ENTER}, fresh, &flags);
    EXPECT_EQ(flags, MENU_SOUND_CHOOSE);
    run({ENTER, DOWN, ENTER, ENTER, LEFT}, kitchen3, &flags);
    EXPECT_EQ(flags, 0) << "the difficulty keys play no sound";

    // This call is made directly instead of through run, so the two globals are left as the
    // previous run set them.
    menu_state m;
    menu_init(&m);
    menu_keys enter = keys_of(ENTER);
    // With 0 as the last argument, Enter at Inicio still moves the menu to level 1 and also asks
    // the caller to run the user choice.
    EXPECT_EQ(menu_handle_keys(&m, &enter, &fresh, 0), MENU_SOUND_CHOOSE | MENU_RUN_USER_CHOICE);
    EXPECT_EQ(m.level, 1);
}

TEST(MenuKeysFlags, ContinueIsRequestedOnlyByContinuar)
{
    // Only landing on Continuar leaves the flag at 0; pressing Enter there sets it to 1.
    run({ENTER, ENTER, DOWN}, both5);
    EXPECT_EQ(continue_requested, 0);
    run({ENTER, ENTER, DOWN, ENTER}, both5);
    EXPECT_EQ(continue_requested, 1);
}

// Worked rows: item 0 is white at both edges of the strip (450 and 600) and close to (105,180,255)
// around 525. Item 2 at 599 is (254,254,255), just short of white.
TEST(MenuBands, ColoursFollowTheCurrentItem)
{
    struct {
        int item, y, r, g, b;
    } cases[] = {
        {0, 450, 255, 255, 255}, {0, 524, 107, 181, 255}, {0, 525, 105, 180, 255}, {0, 600, 255, 255, 255},
        {1, 500, 255, 205, 155}, {1, 560, 255, 215, 175}, {2, 500, 205, 205, 255}, {2, 599, 254, 254, 255},
    };
    for (auto c : cases) {
        int r, g, b;
        // The colour depends only on the item and the row y; it comes back through the three
        // pointers.
        menu_band_colour(c.item, c.y, &r, &g, &b);
        EXPECT_EQ(r, c.r) << c.item << "@" << c.y;
        EXPECT_EQ(g, c.g) << c.item << "@" << c.y;
        EXPECT_EQ(b, c.b) << c.item << "@" << c.y;
    }
}

// Every band starts inside [450, 600). Even-numbered bands start moving up (d = -1) and
// odd-numbered ones move down.
TEST(MenuBands, StayInTheBottomStripAndWrap)
{
    menu_state m;
    menu_init(&m);
    for (int i = 0; i < MENU_BANDS; i++) {
        EXPECT_GE(m.bands[i].y, 450.0f);
        EXPECT_LT(m.bands[i].y, 600.0f);
        EXPECT_EQ(m.bands[i].d, i % 2 == 0 ? -1.0f : 1.0f);
    }
    // Putting the bands exactly on the edges forces each of them to wrap on the next move.
    m.bands[0].y = 450.0f; /* going up: wraps to the bottom */
    m.bands[1].y = 600.0f; /* going down: wraps to the top */
    // A band at 450 that moves up reappears at 600, and one at 600 that moves down reappears at
    // 450. The wrap jumps across the whole strip rather than reflecting.
    menu_move_bands(&m);
    EXPECT_EQ(m.bands[0].y, 600.0f);
    EXPECT_EQ(m.bands[1].y, 450.0f);
    // After that, each of 1000 frames must keep y inside [450, 600], edges included, and t between
    // 2 and 6.
    for (int f = 0; f < 1000; f++) {
        menu_move_bands(&m);
        for (int i = 0; i < MENU_BANDS; i++) {
            ASSERT_GE(m.bands[i].y, 450.0f);
            ASSERT_LE(m.bands[i].y, 600.0f);
            ASSERT_GE(m.bands[i].t, 2);
            ASSERT_LE(m.bands[i].t, 6);
        }
    }
}

TEST(MenuTitle, WobblesWithTheSine)
{
    // The sine tables are filled before any position is asked for.
    init_trig_tables();
    struct {
        int angle, lx, ly, rx, ry;
    } cases[] = {
        {0, 3, 13, 620, 1}, {90, 13, 33, 610, 21}, {270, -7, -7, 630, -19}, {369, 4, 16, 618, 4}, {180, 3, 13, 620, 1},
    };
    // Worked rows, measured from angle 0: at 90 the left title moves by (+10,+20) and the right
    // one by (-10,+20); at 270 both signs flip. Angle 180 gives the same positions as 0.
    for (auto c : cases) {
        int lx, ly, rx, ry;
        menu_title_positions(c.angle, &lx, &ly, &rx, &ry);
        EXPECT_EQ(lx, c.lx) << c.angle;
        EXPECT_EQ(ly, c.ly) << c.angle;
        EXPECT_EQ(rx, c.rx) << c.angle;
        EXPECT_EQ(ry, c.ry) << c.angle;
    }
}

TEST(MenuTexts, BothLanguages)
{
    // The third argument picks the language: 0 gives the Spanish text and 1 the English text. The
    // difficulty label takes the language alone.
    EXPECT_STREQ(menu_text(1, 1, 0), "Cocina de Mam\xe1");
    EXPECT_STREQ(menu_text(1, 1, 1), "Mom's Kitchen");
    EXPECT_STREQ(menu_text(2, 1, 0), "Continuar");
    EXPECT_STREQ(menu_difficulty_label(1), "Difficulty");
    EXPECT_STREQ(menu_difficulty_label(0), "Dificultad");
}

TEST(MenuKeys, EachPressFromTheBufferIsOneKeyOfTheMenu)
{
    struct {
        int scancode;
        key_name key;
    } cases[] = {
        {KEY_UP, UP},        {KEY_DOWN, DOWN},   {KEY_ENTER, ENTER}, {KEY_ENTER_PAD, ENTER},
        {KEY_BACKSPACE, BACK}, {KEY_ESC, ESC},   {KEY_LEFT, LEFT},   {KEY_RIGHT, RIGHT},
        {KEY_1, D1},         {KEY_5, D5},        {KEY_3_PAD, D3},    {KEY_5_PAD, D5},
    };
    // Enter on the main keyboard and on the keypad map to the same key, and so do the main-row
    // digits and the keypad digits.
    for (const auto &c : cases) {
        menu_keys got = menu_keys_of_scancode(c.scancode);
        menu_keys want = keys_of(c.key);
        // Comparing the whole struct checks that exactly one field is set, not just that the
        // expected field is.
        EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << c.scancode;
    }
    menu_keys none = {};
    // Any other scancode, including 0, must give an all-zero menu_keys.
    for (int other : std::vector<int>{KEY_A, KEY_6, KEY_0, KEY_SPACE, KEY_TAB, 0}) {
        menu_keys got = menu_keys_of_scancode(other);
        EXPECT_EQ(memcmp(&got, &none, sizeof got), 0) << other;
    }
}

}  // namespace
