/* mp04_pictures_test.cpp -- the intro's and the menu's pictures, as the game
   loads them from datos/mp04.dat, fit the places the screens draw them. */
#include "game/menu_layout.h"
#include "shell/shared.h"
#include "tests/art/picture_checks.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/* What is behind a picture on the screen, which decides its edges. */
enum backdrop {
    OVER_ART,     /* drawn over other pictures: transparent around it */
    ON_WHITE,     /* drawn on a white screen: opaque, white border */
    ON_BLACK,     /* drawn on a black screen: opaque, black border */
    FULL_SCREEN,  /* the menu background: opaque everywhere */
};

/* Where the screens draw each picture. x or y of -1 means centred; dx, dy
   the wobble around the place (the title moves by up to 10 and 20). */
struct placement {
    int pos;
    const char *name;
    int x, y, dx, dy;
    backdrop behind;
};

const placement PLACES[] = {
    {PIC_AT(MP04, CURSOR), MENU_CURSOR_X, MENU_CURSOR_Y, 0, 2 * MENU_ROW_STEP, OVER_ART}, /* three rows */
    {PIC_AT(MP04, PRESENTA), -1, -1, 0, 0, ON_BLACK},
    {PIC_AT(MP04, LOGO), -1, -1, 0, 0, ON_WHITE},
    {PIC_AT(MP04, FONDO), 0, 0, 0, 0, FULL_SCREEN},
    {PIC_AT(MP04, TITULO_IZQ), MENU_TITLE_LEFT_X, MENU_TITLE_LEFT_Y, MENU_TITLE_SWAY_X, MENU_TITLE_SWAY_Y, OVER_ART},
    {PIC_AT(MP04, DESTELLO_MAMA_0), INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_MAMA_1), INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_MAMA_2), INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_MAMA_3), INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_MAMA_4), INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, INTRO_PABLO), INTRO_A_X, INTRO_A_Y, 0, 0, ON_WHITE},
    {PIC_AT(MP04, INTRO_SOFIA), INTRO_B_X, INTRO_B_Y, 0, 0, ON_WHITE},
    {PIC_AT(MP04, INTRO_MAMA), INTRO_C_X, INTRO_C_Y, 0, 0, ON_WHITE},
    {PIC_AT(MP04, TITULO_DER), MENU_TITLE_RIGHT_X, MENU_TITLE_RIGHT_Y, MENU_TITLE_SWAY_X, MENU_TITLE_SWAY_Y, OVER_ART},
    {PIC_AT(MP04, DESTELLO_0), INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_1), INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_2), INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_3), INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y, 0, 0, OVER_ART},
    {PIC_AT(MP04, DESTELLO_4), INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y, 0, 0, OVER_ART},
};
const int PICTURE_COUNT = sizeof(PLACES) / sizeof(PLACES[0]);

using box = pic_box; /* x1, y1 exclusive */

bool overlap(box a, box b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class Mp04Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;
    static std::vector<BITMAP *> pictures; /* each sprite drawn on mask colour */

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp04.dat");
        if (!data) {
            return;
        }
        pictures = pic_sprites(data);
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp04.dat does not load";
    }

    static box placed(const placement &p, int ox = 0, int oy = 0)
    {
        BITMAP *b = pictures[p.pos];
        int x = p.x < 0 ? (GAME_W - b->w) / 2 : p.x;
        int y = p.y < 0 ? (GAME_H - b->h) / 2 : p.y;
        return {x + ox, y + oy, x + ox + b->w, y + oy + b->h};
    }
};

DATAFILE *Mp04Pictures::data = nullptr;
std::vector<BITMAP *> Mp04Pictures::pictures;

TEST_F(Mp04Pictures, EveryPositionHoldsItsRleSprite)
{
    ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
    for (const placement &p : PLACES) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(data[p.pos].type, DAT_RLE_SPRITE);
        EXPECT_STREQ(get_datafile_property(&data[p.pos], DAT_NAME), p.name);
    }
}

/* At every extreme of its wobble, nothing of a picture is cut off by the
   screen's edges; pictures shown on a plain screen carry that screen's colour
   at their border, so no rectangle shows around them. */
TEST_F(Mp04Pictures, FitTheScreenAndBlendIntoWhatIsBehind)
{
    ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
    for (const placement &p : PLACES) {
        SCOPED_TRACE(p.name);
        BITMAP *b = pictures[p.pos];
        ASSERT_NE(b, nullptr);
        box c = pic_content(b);
        ASSERT_LT(c.x0, c.x1) << "empty picture";
        for (int sx = -1; sx <= 1; sx++) {
            for (int sy = -1; sy <= 1; sy++) {
                box at = placed(p, sx * p.dx, sy * p.dy);
                EXPECT_GE(at.x0 + c.x0, 0);
                EXPECT_GE(at.y0 + c.y0, 0);
                EXPECT_LE(at.x0 + c.x1, GAME_W);
                EXPECT_LE(at.y0 + c.y1, GAME_H);
            }
        }
        if (p.behind == OVER_ART) {
            continue;
        }
        int holes = 0;
        for (int y = 0; y < b->h; y++) {
            for (int x = 0; x < b->w; x++) {
                holes += !pic_opaque(b, x, y);
            }
        }
        EXPECT_EQ(holes, 0);
        if (p.behind == FULL_SCREEN) {
            EXPECT_EQ(b->w, GAME_W);
            EXPECT_EQ(b->h, GAME_H);
            continue;
        }
        int want = p.behind == ON_WHITE ? 255 : 0;
        int off = 0;
        for (int x = 0; x < b->w; x++) {
            for (int y : {0, b->h - 1}) {
                rgb c1 = pixel_rgb(b, x, y);
                off += c1.r != want || c1.g != want || c1.b != want;
            }
        }
        for (int y = 0; y < b->h; y++) {
            for (int x : {0, b->w - 1}) {
                rgb c1 = pixel_rgb(b, x, y);
                off += c1.r != want || c1.g != want || c1.b != want;
            }
        }
        EXPECT_EQ(off, 0) << "border pixels not of the screen's colour";
    }
}

/* The three intro pictures are opaque rectangles drawn one after another:
   none may paint over another; each effect stays on its picture(s). */
TEST_F(Mp04Pictures, IntroPicturesKeepApartAndEffectsStayOnThem)
{
    ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
    box a = placed(PLACES[MP04_INTRO_PABLO]), b = placed(PLACES[MP04_INTRO_SOFIA]);
    box c = placed(PLACES[MP04_INTRO_MAMA]);
    EXPECT_FALSE(overlap(a, b));
    EXPECT_FALSE(overlap(a, c));
    EXPECT_FALSE(overlap(b, c));
    struct {
        int first;
        std::vector<int> hosts;
        int x, y; /* where the frames go over the first host */
    } effects[] = {{MP04_DESTELLO_0, {MP04_INTRO_PABLO, MP04_INTRO_SOFIA}, INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y},
                   {MP04_DESTELLO_MAMA_0, {MP04_INTRO_MAMA}, INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y}};
    for (auto &e : effects) {
        for (int host : e.hosts) {
            box h = placed(PLACES[host]);
            int ox = h.x0 - placed(PLACES[e.hosts[0]]).x0;
            int oy = h.y0 - placed(PLACES[e.hosts[0]]).y0;
            for (int k = 0; k < 5; k++) {
                SCOPED_TRACE(PLACES[e.first + k].name);
                box f = pic_content(pictures[e.first + k]);
                EXPECT_GE(e.x + ox + f.x0, h.x0);
                EXPECT_GE(e.y + oy + f.y0, h.y0);
                EXPECT_LE(e.x + ox + f.x1, h.x1);
                EXPECT_LE(e.y + oy + f.y1, h.y1);
            }
        }
    }
}

/* Effect frames are drawn one over another without clearing: each frame
   covers everything the one before drew, so the screen after the last
   frame is the last frame, and no leftover of an earlier one shows. */
TEST_F(Mp04Pictures, EffectFramesBuildUp)
{
    ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
    for (int first : {MP04_DESTELLO_MAMA_0, MP04_DESTELLO_0}) {
        for (int k = first; k < first + 4; k++) {
            SCOPED_TRACE(PLACES[k + 1].name);
            BITMAP *now = pictures[k], *next = pictures[k + 1];
            ASSERT_EQ(now->w, next->w);
            ASSERT_EQ(now->h, next->h);
            int uncovered = 0, added = 0;
            for (int y = 0; y < now->h; y++) {
                for (int x = 0; x < now->w; x++) {
                    uncovered += pic_opaque(now, x, y) && !pic_opaque(next, x, y);
                    added += !pic_opaque(now, x, y) && pic_opaque(next, x, y);
                }
            }
            EXPECT_EQ(uncovered, 0);
            EXPECT_GT(added, 0) << "the frame adds nothing";
        }
    }
}

/* The menu: the items' column is light and calm behind grey and black
   text; the cursor sits left of the text within a 40-pixel row; the title's
   two parts never run into each other as they wobble. */
TEST_F(Mp04Pictures, MenuLeavesRoomForTextCursorAndTitle)
{
    ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
    BITMAP *bg = pictures[MP04_FONDO];
    int dark = 0;
    for (int y = MENU_TEXT_Y - 12; y < MENU_TEXT_Y + 3 * MENU_ROW_STEP - 2; y++) {
        for (int x = MENU_CURSOR_X; x < GAME_W; x++) {
            rgb c = pixel_rgb(bg, x, y);
            dark += (c.r * 299 + c.g * 587 + c.b * 114) / 1000 < 235;
        }
    }
    EXPECT_EQ(dark, 0) << "pixels too dark behind the menu texts";

    box cur = pic_content(pictures[MP04_CURSOR]);
    EXPECT_LE(cur.y1 - cur.y0, MENU_ROW_STEP);
    EXPECT_LE(MENU_CURSOR_X + cur.x1, MENU_TEXT_X) << "the cursor runs into the text";

    box left = pic_content(pictures[MP04_TITULO_IZQ]), right = pic_content(pictures[MP04_TITULO_DER]);
    for (int s : {-1, 0, 1}) {
        SCOPED_TRACE(s);
        int lx = MENU_TITLE_LEFT_X + MENU_TITLE_SWAY_X * s, ly = MENU_TITLE_LEFT_Y + MENU_TITLE_SWAY_Y * s;
        int rx = MENU_TITLE_RIGHT_X - MENU_TITLE_SWAY_X * s, ry = MENU_TITLE_RIGHT_Y + MENU_TITLE_SWAY_Y * s;
        box l = {lx + left.x0, ly + left.y0, lx + left.x1, ly + left.y1};
        box r = {rx + right.x0, ry + right.y0, rx + right.x1, ry + right.y1};
        EXPECT_FALSE(overlap(l, r));
    }
}

}  // namespace
