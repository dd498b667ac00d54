/* mp16_pictures_test.cpp -- the full kitchen's pictures (the rush, the bill
   with extras, the closing screen), as the game loads them from
   datos/mp16.dat, keep the type 1 kitchen's layout where the kitchen draws
   and restores: the faces of mp00 still line up with Mom, the bill and the
   register stay calm, each bar is cut out of its own kitchen. */
#include "kitchen/kitchen_layout.h"
#include "screens/resources.h"
#include "tests/art/picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const picture_expect EXPECTED[] = {
    {PIC_AT(MP16, FONDO_PRISA), 800, 600}, {PIC_AT(MP16, BARRA_PRISA), 84, 360}, {PIC_AT(MP16, FONDO_EXTRAS), 800, 600},
    {PIC_AT(MP16, BARRA_EXTRAS), 84, 360}, {PIC_AT(MP16, FIN_COCINA), 800, 600},
};
const int COUNT = sizeof(EXPECTED) / sizeof(EXPECTED[0]);
const int RUSH = MP16_FONDO_PRISA, RUSH_BAR = MP16_BARRA_PRISA, EXTRAS = MP16_FONDO_EXTRAS,
          EXTRAS_BAR = MP16_BARRA_EXTRAS, CLOSING = MP16_FIN_COCINA;

/* Where mp00's faces are drawn (200 x 120, centred), the bill, the
   register's window, the bar, and the closing screen's panel. */
const pic_box FACE_SPRITE = {KITCHEN_FACE_CX - 100, KITCHEN_FACE_CY - 60, KITCHEN_FACE_CX + 100, KITCHEN_FACE_CY + 60};
const pic_box BILL = {KITCHEN_BILL_X, KITCHEN_BILL_Y, KITCHEN_BILL_X + KITCHEN_BILL_W, KITCHEN_BILL_Y + KITCHEN_BILL_H};
const pic_box REGISTER = {KITCHEN_REGISTER_X, KITCHEN_REGISTER_Y, KITCHEN_REGISTER_X + KITCHEN_REGISTER_W,
                          KITCHEN_REGISTER_Y + KITCHEN_REGISTER_H};
const int BAR_X = KITCHEN_BAR_X, BAR_Y = KITCHEN_BAR_Y;
const pic_box PANEL = {KITCHEN_SIGN_X0, KITCHEN_SIGN_Y0, KITCHEN_SIGN_X1, KITCHEN_SIGN_Y1};

/* Type 3 writes its dish on the first line, the extras on the next two
   and the total below them (32 px letters), prices right-aligned; the rush
   writes up to six dishes, a line apart. */
const int LINES_X0 = KITCHEN_MARK_X + 5, LINES_X1 = KITCHEN_PRICE_X + 10;
const pic_box TYPE3_LINES = {LINES_X0, KITCHEN_LINE_Y - 4, LINES_X1, KITCHEN_ADJUST_Y + 2 * KITCHEN_LINE_STEP + 3};
const pic_box TYPE3_TOTAL = {LINES_X0, KITCHEN_TYPE3_TOTAL_Y - 2, LINES_X1, KITCHEN_TYPE3_TOTAL_Y + 38};
const pic_box RUSH_LINES = {LINES_X0, KITCHEN_LINE_Y - 4, LINES_X1, KITCHEN_LINE_Y + KITCHEN_LINE_STEP * 5 + 36};

/* The lightest and darkest luma in a box, and how many pixels differ from
   its first pixel. */
struct calm {
    int lo, hi, off;
};

calm measure(BITMAP *b, pic_box a)
{
    calm c = {255, 0, 0};
    rgb first = pixel_rgb(b, a.x0, a.y0);
    for (int y = a.y0; y < std::min(a.y1, b->h); y++) {
        for (int x = a.x0; x < a.x1; x++) {
            rgb p = pixel_rgb(b, x, y);
            c.lo = std::min(c.lo, pic_luma(p));
            c.hi = std::max(c.hi, pic_luma(p));
            c.off += !pic_same(p, first);
        }
    }
    return c;
}

class Mp16Pictures : public ::testing::Test {
protected:
    static DATAFILE *data, *type1;

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_checked_datafile("datos/mp16.dat");
        type1 = load_checked_datafile("datos/mp00.dat");
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp16.dat does not load";
        ASSERT_NE(type1, nullptr) << "datos/mp00.dat does not load";
        ASSERT_EQ(pic_count(data), COUNT);
        for (const picture_expect &s : EXPECTED) {
            ASSERT_NE(pic_bitmap(data, s.pos), nullptr) << s.name << " is not a bitmap";
        }
    }

    static BITMAP *pic(int pos) { return pic_bitmap(data, pos); }
};

DATAFILE *Mp16Pictures::data = nullptr;
DATAFILE *Mp16Pictures::type1 = nullptr;

/* Every picture is at its place, named and sized, and copied as it is: no
   transparent pixel (nor any art colour the loader took for one). */
TEST_F(Mp16Pictures, EveryPictureIsAnOpaqueBitmapOfItsSize)
{
    for (const picture_expect &s : EXPECTED) {
        SCOPED_TRACE(s.name);
        EXPECT_STREQ(get_datafile_property(&data[s.pos], DAT_NAME), s.name);
        EXPECT_EQ(pic(s.pos)->w, s.w);
        EXPECT_EQ(pic(s.pos)->h, s.h);
        EXPECT_EQ(pic_holes(pic(s.pos)), 0);
    }
}

/* mp00's faces are cut out of the type 1 kitchen and drawn over these
   kitchens too: inside their box both kitchens are the type 1 pixels. */
TEST_F(Mp16Pictures, TheType1FacesLineUpInBothKitchens)
{
    BITMAP *kitchen1 = pic_bitmap(type1, MP00_FONDO);
    ASSERT_NE(kitchen1, nullptr);
    for (int pos : {RUSH, EXTRAS}) {
        SCOPED_TRACE(EXPECTED[pos].name);
        int differ = 0;
        for (int y = FACE_SPRITE.y0; y < FACE_SPRITE.y1; y++) {
            for (int x = FACE_SPRITE.x0; x < FACE_SPRITE.x1; x++) {
                differ += !pic_same(pixel_rgb(pic(pos), x, y), pixel_rgb(kitchen1, x, y));
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

/* The bill is written in black and restored for each new bill: plain
   light paper wherever a line, the total or the register's number goes;
   and each kitchen looks like its own, not like the type 1 kitchen. */
TEST_F(Mp16Pictures, BillAndRegisterStayCalm)
{
    struct {
        int pos;
        pic_box area;
    } plain[] = {{RUSH, RUSH_LINES}, {EXTRAS, TYPE3_LINES}, {EXTRAS, TYPE3_TOTAL}};
    for (const auto &p : plain) {
        SCOPED_TRACE(EXPECTED[p.pos].name);
        calm c = measure(pic(p.pos), p.area);
        EXPECT_GE(c.lo, 245);
        EXPECT_EQ(c.off, 0) << "text would sit on a drawing";
    }
    BITMAP *kitchen1 = pic_bitmap(type1, MP00_FONDO);
    for (int pos : {RUSH, EXTRAS}) {
        SCOPED_TRACE(EXPECTED[pos].name);
        EXPECT_GE(measure(pic(pos), BILL).lo, 200) << "something dark on the bill";
        EXPECT_GE(measure(pic(pos), REGISTER).lo, 200) << "the register's window is not light";
        int differ = 0;
        for (int y = 0; y < 160; y++) {
            for (int x = 0; x < 800; x++) {
                differ += !pic_same(pixel_rgb(pic(pos), x, y), pixel_rgb(kitchen1, x, y));
            }
        }
        EXPECT_GT(differ, 800 * 160 / 20) << "the top of the kitchen is the type 1 kitchen's";
    }
}

/* Each full bar is its own kitchen with the tube filled: beside the tube
   the background's pixels, inside something else. */
TEST_F(Mp16Pictures, EachBarIsCutFromItsKitchen)
{
    for (auto [bar_pos, bg_pos] : {std::pair{RUSH_BAR, RUSH}, std::pair{EXTRAS_BAR, EXTRAS}}) {
        SCOPED_TRACE(EXPECTED[bar_pos].name);
        BITMAP *bar = pic(bar_pos), *bg = pic(bg_pos);
        int differ_beside = 0, differ_inside = 0;
        for (int y = 0; y < bar->h; y++) {
            for (int x = 0; x < bar->w; x++) {
                bool same = pic_same(pixel_rgb(bar, x, y), pixel_rgb(bg, BAR_X + x, BAR_Y + y));
                (x < 6 || x >= bar->w - 6 ? differ_beside : differ_inside) += !same;
            }
        }
        EXPECT_EQ(differ_beside, 0);
        EXPECT_GT(differ_inside, bar->w * bar->h / 2);
    }
}

/* The closing screen's panel is plain paper for the total and the words;
   around it, a lively picture. */
TEST_F(Mp16Pictures, ClosingScreenKeepsItsPanelPlain)
{
    calm panel = measure(pic(CLOSING), PANEL);
    EXPECT_GE(panel.lo, 245);
    EXPECT_EQ(panel.off, 0);
    calm whole = measure(pic(CLOSING), {0, 0, 800, 600});
    EXPECT_LT(whole.lo, 60);
}

}  // namespace
