/* mp00_pictures_test.cpp -- the kitchen's pictures, as the game loads them
   from datos/mp00.dat, fit the places the kitchen draws and restores them. */
#include "kitchen/kitchen_layout.h"
#include "tests/art/picture_checks.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

const picture_expect EXPECTED[] = {
    {PIC_AT(MP00, BARRA), 84, 360},      {PIC_AT(MP00, SIN_USO), 24, 24}, {PIC_AT(MP00, DIGITOS), 400, 48},
    {PIC_AT(MP00, CARA_BIEN), 200, 120}, {PIC_AT(MP00, FONDO), 800, 600}, {PIC_AT(MP00, CARA_MAL), 200, 120},
    {PIC_AT(MP00, GOTA), 34, 30},        {PIC_AT(MP00, BIEN), 190, 37},   {PIC_AT(MP00, AMBIENTE), 80, 96},
    {PIC_AT(MP00, CARA_GANA), 200, 120}, {PIC_AT(MP00, MAL), 150, 27},    {PIC_AT(MP00, CARA_PIERDE), 200, 120},
};
const int COUNT = sizeof(EXPECTED) / sizeof(EXPECTED[0]);
const int FACES[] = {MP00_CARA_BIEN, MP00_CARA_MAL, MP00_CARA_GANA, MP00_CARA_PIERDE};

/* The areas the kitchen restores from its background. */
const pic_box BILL = {KITCHEN_BILL_X, KITCHEN_BILL_Y, KITCHEN_BILL_X + KITCHEN_BILL_W, KITCHEN_BILL_Y + KITCHEN_BILL_H};
const pic_box FACE_AREA = {KITCHEN_FACE_AREA_X, KITCHEN_FACE_AREA_Y, KITCHEN_FACE_AREA_X + KITCHEN_FACE_AREA_W,
                           KITCHEN_FACE_AREA_Y + KITCHEN_FACE_AREA_H};
const pic_box REGISTER = {KITCHEN_REGISTER_X, KITCHEN_REGISTER_Y, KITCHEN_REGISTER_X + KITCHEN_REGISTER_W,
                          KITCHEN_REGISTER_Y + KITCHEN_REGISTER_H};

bool inside(pic_box in, pic_box out)
{
    return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
}

pic_box moved(pic_box b, int x, int y)
{
    return {b.x0 + x, b.y0 + y, b.x1 + x, b.y1 + y};
}

class Mp00Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp00.dat");
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp00.dat does not load";
        ASSERT_EQ(pic_count(data), COUNT);
        for (const picture_expect &s : EXPECTED) {
            ASSERT_NE(pic_bitmap(data, s.pos), nullptr) << s.name << " is not a bitmap";
        }
    }

    static BITMAP *pic(int pos) { return pic_bitmap(data, pos); }
};

DATAFILE *Mp00Pictures::data = nullptr;

TEST_F(Mp00Pictures, EveryPositionHoldsItsBitmapAtItsSize)
{
    for (const picture_expect &s : EXPECTED) {
        SCOPED_TRACE(s.name);
        EXPECT_STREQ(get_datafile_property(&data[s.pos], DAT_NAME), s.name);
        EXPECT_EQ(pic(s.pos)->w, s.w);
        EXPECT_EQ(pic(s.pos)->h, s.h);
        pic_box c = pic_content(pic(s.pos));
        EXPECT_LT(c.x0, c.x1) << "empty picture";
    }
}

/* The background and the bar are copied as they are: no transparent
   pixel; the bill area is one plain light paper colour for the texts; the
   register's window is light behind the dark digits. */
TEST_F(Mp00Pictures, BackgroundLeavesPlainPaperAndALightDisplay)
{
    BITMAP *bg = pic(MP00_FONDO);
    EXPECT_EQ(pic_holes(bg), 0);
    EXPECT_EQ(pic_holes(pic(MP00_BARRA)), 0);
    rgb paper = pixel_rgb(bg, BILL.x0, BILL.y0);
    EXPECT_GE(pic_luma(paper), 245);
    int off = 0;
    for (int y = BILL.y0; y < GAME_H; y++) {
        for (int x = BILL.x0; x < BILL.x1; x++) {
            off += !pic_same(pixel_rgb(bg, x, y), paper);
        }
    }
    EXPECT_EQ(off, 0) << "the bill area is not plain paper";
    int dark = 0;
    for (int y = REGISTER.y0; y < REGISTER.y1; y++) {
        for (int x = REGISTER.x0; x < REGISTER.x1; x++) {
            dark += pic_luma(pixel_rgb(bg, x, y)) < 200;
        }
    }
    EXPECT_EQ(dark, 0) << "the register's window is not light";
}

/* The full bar is the kitchen with the tube filled: beside the tube it is
   the background's own pixels, inside it differs from the empty tube. */
TEST_F(Mp00Pictures, FullBarMatchesTheKitchenAroundTheTube)
{
    BITMAP *bar = pic(MP00_BARRA), *bg = pic(MP00_FONDO);
    int differ_beside = 0, differ_inside = 0;
    for (int y = 0; y < bar->h; y++) {
        for (int x = 0; x < bar->w; x++) {
            bool same = pic_same(pixel_rgb(bar, x, y), pixel_rgb(bg, KITCHEN_BAR_X + x, KITCHEN_BAR_Y + y));
            if (x < 6 || x >= bar->w - 6) {
                differ_beside += !same;
            } else {
                differ_inside += !same;
            }
        }
    }
    EXPECT_EQ(differ_beside, 0);
    EXPECT_GT(differ_inside, bar->w * bar->h / 2);
}

/* A face is drawn centred at (FACE_CX, FACE_CY), at (450, 200); the kitchen
   restores only the face area (up to y 290), so the rows below it must be
   the background's own pixels.
   Every face shows another expression. */
TEST_F(Mp00Pictures, FacesLineUpWithTheKitchen)
{
    BITMAP *bg = pic(MP00_FONDO);
    std::vector<std::vector<int>> seen;
    for (int f : FACES) {
        SCOPED_TRACE(EXPECTED[f].name);
        BITMAP *b = pic(f);
        const int fx = KITCHEN_FACE_CX - b->w / 2, fy = KITCHEN_FACE_CY - b->h / 2;
        EXPECT_EQ(fx, 450);
        EXPECT_EQ(fy, 200);
        int below = 0, changed = 0;
        std::vector<int> px;
        for (int y = 0; y < b->h; y++) {
            for (int x = 0; x < b->w; x++) {
                bool same = pic_opaque(b, x, y) && pic_same(pixel_rgb(b, x, y), pixel_rgb(bg, fx + x, fy + y));
                if (fy + y >= FACE_AREA.y1) {
                    below += !same;
                } else {
                    changed += !same;
                }
                px.push_back(getpixel(b, x, y));
            }
        }
        EXPECT_EQ(below, 0) << "rows below the face area differ from the kitchen";
        EXPECT_GT(changed, 100) << "the face shows no expression";
        for (const auto &other : seen) {
            EXPECT_NE(px, other) << "two faces are the same";
        }
        seen.push_back(px);
    }
}

/* The steam and the drop are drawn over the face area, which the kitchen
   restores every frame, so nothing of them may stay behind outside it; the
   marks stay on the bill, which is restored for each new bill. */
TEST_F(Mp00Pictures, OverlaysStayInTheAreasThatAreRestored)
{
    struct {
        int pos, x, y, w;
        pic_box area;
    } places[] = {
        {MP00_AMBIENTE, KITCHEN_AMBIENT_X, KITCHEN_AMBIENT_Y, 80, FACE_AREA},
        {MP00_GOTA, KITCHEN_DROP_X, KITCHEN_DROP_Y, 34, FACE_AREA},
        {MP00_GOTA, KITCHEN_DROP_X, KITCHEN_DROP_Y + 255 / 8, 34, FACE_AREA},
        {MP00_BIEN, KITCHEN_MARK_X, KITCHEN_RIGHT_Y, KITCHEN_RIGHT_W, BILL},
        {MP00_BIEN, KITCHEN_MARK_X, KITCHEN_RIGHT_Y + KITCHEN_LINE_STEP * 5, KITCHEN_RIGHT_W, BILL},
        {MP00_BIEN, KITCHEN_TYPE3_MARK_X, KITCHEN_TYPE3_RIGHT_Y, KITCHEN_RIGHT_W, BILL},
        {MP00_MAL, KITCHEN_MARK_X, KITCHEN_WRONG_Y, KITCHEN_WRONG_W, BILL},
        {MP00_MAL, KITCHEN_MARK_X, KITCHEN_WRONG_Y + KITCHEN_LINE_STEP * 5, KITCHEN_WRONG_W, BILL},
        {MP00_MAL, KITCHEN_TYPE3_MARK_X, KITCHEN_TYPE3_WRONG_Y, KITCHEN_WRONG_W, BILL},
    };
    for (const auto &p : places) {
        SCOPED_TRACE(EXPECTED[p.pos].name);
        BITMAP *b = pic(p.pos);
        for (int x = 0; x < b->w; x += p.w) {
            pic_box c = pic_content(b, x, 0, p.w, b->h);
            ASSERT_LT(c.x0, c.x1);
            EXPECT_TRUE(inside(moved(c, p.x, p.y), p.area)) << "frame at x " << x;
        }
    }
}

/* The marks draw themselves: each frame, drawn over the one before,
   covers all of it and adds more. */
TEST_F(Mp00Pictures, MarkFramesBuildUp)
{
    for (int pos : {MP00_BIEN, MP00_MAL}) {
        SCOPED_TRACE(EXPECTED[pos].name);
        BITMAP *b = pic(pos);
        int fw = b->w / 5;
        for (int k = 0; k < 4; k++) {
            int uncovered = 0, added = 0;
            for (int y = 0; y < b->h; y++) {
                for (int x = 0; x < fw; x++) {
                    bool now = pic_opaque(b, fw * k + x, y), next = pic_opaque(b, fw * (k + 1) + x, y);
                    uncovered += now && !next;
                    added += !now && next;
                }
            }
            EXPECT_EQ(uncovered, 0) << "frame " << k + 1;
            EXPECT_GT(added, 0) << "frame " << k + 1;
        }
    }
}

/* Digits are drawn DIGIT_STEP apart from the units' place, six at most:
   each figure is narrower than that step and all six places stay in the
   register's window, which is restored when the number changes. Ten
   different figures. */
TEST_F(Mp00Pictures, DigitsFitTheRegisterWindow)
{
    BITMAP *b = pic(MP00_DIGITOS);
    std::set<std::vector<bool>> figures;
    for (int d = 0; d < 10; d++) {
        SCOPED_TRACE(d);
        pic_box c = pic_content(b, KITCHEN_DIGIT_W * d, 0, KITCHEN_DIGIT_W, KITCHEN_DIGIT_H);
        ASSERT_LT(c.x0, c.x1);
        EXPECT_LE(c.x1 - c.x0, KITCHEN_DIGIT_STEP - 2) << "neighbouring digits would touch";
        for (int k = 0; k < 6; k++) {
            pic_box at = moved(c, KITCHEN_UNITS_X - KITCHEN_DIGIT_STEP * k, KITCHEN_DIGIT_Y);
            EXPECT_TRUE(inside(at, REGISTER)) << "place " << k;
        }
        std::vector<bool> mask;
        for (int y = 0; y < KITCHEN_DIGIT_H; y++) {
            for (int x = 0; x < KITCHEN_DIGIT_W; x++) {
                mask.push_back(pic_opaque(b, KITCHEN_DIGIT_W * d + x, y));
            }
        }
        figures.insert(mask);
    }
    EXPECT_EQ(figures.size(), 10u);
}

}  // namespace
