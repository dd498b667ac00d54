/* mp11_pictures_test.cpp -- the race's runners, portraits and arrow, as the
   game loads them from datos/mp11.dat, fit the places the race and the
   dialog band draw them. */
#include "race/race_layout.h"
#include "screens/balloon_layout.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {

/* The roster's object numbers n, in roster order. */
const int OBJECT_NUMBERS[] = {4, 0, 1, 2, 3, 11, 5, 6, 7, 8, 9, 10};

/* Where the race puts a runner's top edge: the player at 325, the
   contender at 255; pictures 0, 1 and 4 go 12 pixels lower. The ground is
   the first row below the feet. */
const int PLAYER_Y = RACE_PLAYER_Y, CONTENDER_Y = RACE_CONTENDER_Y, LOWERED = RACE_LOWERED;
const int PLAYER_GROUND = RACE_GROUND_Y, CONTENDER_GROUND = RACE_CONTENDER_Y + 175;

/* The dialog band: 210 high, the portrait 25 from the edge, the text
   column beside a left portrait at 244. */
const int BAND_H = DIALOG_BAND_H, PORTRAIT_MARGIN = DIALOG_PORTRAIT_MARGIN,
          TEXT_BESIDE_LEFT = DIALOG_COLUMN_LEFT_PORTRAIT;

/* The arrow is drawn at x 700 + o and 70 + o mirrored, o within +-25, y 250. */
const int ARROW_X = RACE_ARROW_RIGHT_X, ARROW_WOBBLE = RACE_ARROW_WOBBLE, ARROW_Y = RACE_ARROW_Y;

struct box {
    int x0, y0, x1, y1; /* x1, y1 exclusive; empty when x1 <= x0 */
};

bool opaque(BITMAP *b, int x, int y)
{
    return getpixel(b, x, y) != bitmap_mask_color(b);
}

box content(BITMAP *b)
{
    box r = {b->w, b->h, 0, 0};
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            if (opaque(b, x, y)) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
        }
    }
    return r;
}

/* An RLE sprite drawn on the mask colour, to read its pixels. */
BITMAP *unpacked(RLE_SPRITE *s)
{
    BITMAP *b = create_bitmap(s->w, s->h);
    clear_to_color(b, bitmap_mask_color(b));
    draw_rle_sprite(b, s, 0, 0);
    return b;
}

class Mp11Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp11.dat");
    }

    static void TearDownTestSuite()
    {
        if (data) {
            unload_datafile(data);
            data = nullptr;
        }
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp11.dat does not load";
    }

    static DATAFILE *object(const std::string &name)
    {
        return find_datafile_object(data, name.c_str());
    }
};

DATAFILE *Mp11Pictures::data = nullptr;

std::string runner_name(int n, int digit)
{
    return "CORREDOR_" + std::to_string(n) + std::to_string(digit);
}

std::string avatar_name(int n, int digit)
{
    return "AVATAR_" + std::to_string(n) + std::to_string(digit);
}

/* For people to look at: every runner on the race's ground, the
   contender's lane and the player's, with two portraits and the arrow. */
void screenshot_roster(DATAFILE *data)
{
    auto sprite = [&](const std::string &name) {
        return (RLE_SPRITE *)find_datafile_object(data, name.c_str())->dat;
    };
    BITMAP *shot = create_bitmap(GAME_W, GAME_H);
    clear_to_color(shot, makecol(143, 211, 255));
    rectfill(shot, 0, PLAYER_GROUND, GAME_W - 1, GAME_H - 1, makecol(228, 87, 46));
    hline(shot, 0, CONTENDER_GROUND, GAME_W - 1, makecol(43, 34, 51));
    for (int i = 0; i < 12; i++) {
        int n = OBJECT_NUMBERS[i];
        int x = -20 + (i % 6) * 135;
        int top = i < 6 ? CONTENDER_Y : PLAYER_Y;
        draw_rle_sprite(shot, sprite(runner_name(n, i < 6 ? 2 : 3)), x, top);
    }
    draw_rle_sprite(shot, sprite(avatar_name(0, 0)), 10, 10);
    draw_rle_sprite(shot, sprite(avatar_name(7, 1)), 600, 10);
    draw_sprite(shot, (BITMAP *)find_datafile_object(data, "FLECHA")->dat, ARROW_X, ARROW_Y);
    headless_screenshot(shot, "mp11_roster");
    destroy_bitmap(shot);
}

/* Every character has its five running pictures and three portraits as RLE
   sprites of about the sizes the race and the dialog band are laid out for;
   the five running pictures are all of one width, so the race's edge rules
   (which use picture 0) hold for the others. */
TEST_F(Mp11Pictures, EveryCharacterHasItsEightSprites)
{
    for (int n : OBJECT_NUMBERS) {
        int width0 = -1;
        for (int d = 0; d < 5; d++) {
            SCOPED_TRACE(runner_name(n, d));
            DATAFILE *o = object(runner_name(n, d));
            ASSERT_NE(o, nullptr);
            ASSERT_EQ(o->type, DAT_RLE_SPRITE);
            RLE_SPRITE *s = (RLE_SPRITE *)o->dat;
            EXPECT_NEAR(s->w, 150, 10);
            EXPECT_NEAR(s->h, 175, 5);
            if (width0 < 0) {
                width0 = s->w;
            }
            EXPECT_EQ(s->w, width0);
        }
        for (int d = 0; d < 3; d++) {
            SCOPED_TRACE(avatar_name(n, d));
            DATAFILE *o = object(avatar_name(n, d));
            ASSERT_NE(o, nullptr);
            ASSERT_EQ(o->type, DAT_RLE_SPRITE);
            RLE_SPRITE *s = (RLE_SPRITE *)o->dat;
            EXPECT_NEAR(s->w, 190, 10);
            EXPECT_NEAR(s->h, 190, 10);
        }
    }
}

/* Drawn where the race draws them, every runner stands on its lane's
   ground: the lowest opaque row is the row just above it, in the two
   running pictures and in the three drawn lower. Nothing is cut at the
   sprite's sides or top, and the two running pictures differ. */
TEST_F(Mp11Pictures, RunnersStandOnTheGround)
{
    for (int n : OBJECT_NUMBERS) {
        for (int d = 0; d < 5; d++) {
            SCOPED_TRACE(runner_name(n, d));
            DATAFILE *o = object(runner_name(n, d));
            ASSERT_NE(o, nullptr);
            BITMAP *b = unpacked((RLE_SPRITE *)o->dat);
            box c = content(b);
            ASSERT_LT(c.x0, c.x1) << "empty picture";
            int lowered = (d == 2 || d == 3) ? 0 : LOWERED;
            for (int top : {PLAYER_Y, CONTENDER_Y}) {
                int ground = top == PLAYER_Y ? PLAYER_GROUND : CONTENDER_GROUND;
                int feet = top + lowered + c.y1 - 1;
                EXPECT_GE(feet, ground - 2) << "floats above the ground, drawn at y " << top;
                EXPECT_LE(feet, ground - 1) << "sinks into the ground, drawn at y " << top;
            }
            EXPECT_GT(c.x0, 0);
            EXPECT_GT(c.y0, 0);
            EXPECT_LT(c.x1, b->w);
            destroy_bitmap(b);
        }
        BITMAP *a = unpacked((RLE_SPRITE *)object(runner_name(n, 2))->dat);
        BITMAP *b = unpacked((RLE_SPRITE *)object(runner_name(n, 3))->dat);
        int differ = 0;
        for (int y = 0; y < a->h; y++) {
            for (int x = 0; x < a->w; x++) {
                differ += getpixel(a, x, y) != getpixel(b, x, y);
            }
        }
        EXPECT_GT(differ, a->w * a->h / 20) << "the run cycle does not move, n = " << n;
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
    screenshot_roster(data);
}

/* A portrait fits the dialog band and leaves the text column beside it
   free; it is a round badge, transparent at its corners so the band shows. */
TEST_F(Mp11Pictures, PortraitsFitTheDialogBand)
{
    for (int n : OBJECT_NUMBERS) {
        for (int d = 0; d < 3; d++) {
            SCOPED_TRACE(avatar_name(n, d));
            DATAFILE *o = object(avatar_name(n, d));
            ASSERT_NE(o, nullptr);
            BITMAP *b = unpacked((RLE_SPRITE *)o->dat);
            EXPECT_LE(b->h, BAND_H);
            box c = content(b);
            EXPECT_LT(PORTRAIT_MARGIN + c.x1, TEXT_BESIDE_LEFT);
            EXPECT_FALSE(opaque(b, 0, 0));
            EXPECT_FALSE(opaque(b, b->w - 1, b->h - 1));
            EXPECT_TRUE(opaque(b, b->w / 2, b->h / 2));
            destroy_bitmap(b);
        }
    }
}

/* The arrow is a plain bitmap the race copies; pointing right, its head
   (the taller part) is on the right, and at the widest wobble it stays on
   the screen on both sides. */
TEST_F(Mp11Pictures, ArrowPointsRightAndStaysOnScreen)
{
    DATAFILE *o = object("FLECHA");
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->type, DAT_BITMAP);
    BITMAP *b = (BITMAP *)o->dat;
    box c = content(b);
    ASSERT_LT(c.x0, c.x1);
    EXPECT_LE(ARROW_X + ARROW_WOBBLE + c.x1, GAME_W);
    EXPECT_GE(70 - ARROW_WOBBLE + (b->w - c.x1), 0);
    EXPECT_LE(ARROW_Y + c.y1, PLAYER_Y);
    auto column_height = [&](int x) {
        int h = 0;
        for (int y = 0; y < b->h; y++) {
            h += opaque(b, x, y);
        }
        return h;
    };
    int tail = column_height(c.x0 + (c.x1 - c.x0) / 4);
    int head = column_height(c.x0 + (c.x1 - c.x0) * 5 / 8);
    EXPECT_GT(head, tail * 3 / 2);
}

}  // namespace
