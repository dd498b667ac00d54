/* mp10_pictures_test.cpp -- the options screen's pictures, as the screen
   loads them from datos/mp10.dat, fit its frame, rows and waving grid. */
#include "options/options_layout.h"
#include "tests/art/picture_checks.h"

#include <gtest/gtest.h>

namespace {

const picture_expect EXPECTED[] = {
    {PIC_AT(MP10, FONDO), 800, 600},     {PIC_AT(MP10, CURSOR), 38, 30}, {PIC_AT(MP10, ESTRELLA), 44, 44},
    {PIC_AT(MP10, NOTAS), 56, 56},       {PIC_AT(MP10, TECLA), 56, 56},  {PIC_AT(MP10, TITULO_ES), 688, 236},
    {PIC_AT(MP10, TITULO_EN), 688, 236},
};
const int COUNT = sizeof(EXPECTED) / sizeof(EXPECTED[0]);

class Mp10Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp10.dat");
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp10.dat does not load";
        ASSERT_EQ(pic_count(data), COUNT);
        for (const picture_expect &s : EXPECTED) {
            ASSERT_NE(pic_bitmap(data, s.pos), nullptr) << s.name << " is not a bitmap";
        }
    }

    static BITMAP *pic(int pos) { return pic_bitmap(data, pos); }
};

DATAFILE *Mp10Pictures::data = nullptr;

TEST_F(Mp10Pictures, EveryPositionHoldsItsBitmapAtItsSize)
{
    for (const picture_expect &s : EXPECTED) {
        SCOPED_TRACE(s.name);
        EXPECT_STREQ(get_datafile_property(&data[s.pos], DAT_NAME), s.name);
        EXPECT_EQ(pic(s.pos)->w, s.w);
        EXPECT_EQ(pic(s.pos)->h, s.h);
        pic_box c = pic_content(pic(s.pos));
        EXPECT_LT(c.x0, c.x1) << "empty picture";
    }
    EXPECT_EQ(pic_holes(pic(MP10_FONDO)), 0) << "the background has holes";
}

/* The cursor stays within its row and left of the labels. */
TEST_F(Mp10Pictures, CursorFitsItsRow)
{
    pic_box c = pic_content(pic(MP10_CURSOR));
    EXPECT_LE(c.y1 - c.y0, OPTIONS_ROW_STEP);
    EXPECT_LE(OPTIONS_CURSOR_X + c.x1, OPTIONS_LABEL_X);
}

/* The title, lifted by its wave, stays on the screen at the top of its wave,
   keeps above the first row at the bottom of it, and centres on the
   screen; both languages alike. */
TEST_F(Mp10Pictures, TitleWavesAboveTheRows)
{
    for (int pos : {MP10_TITULO_ES, MP10_TITULO_EN}) {
        SCOPED_TRACE(EXPECTED[pos].name);
        pic_box c = pic_content(pic(pos));
        EXPECT_GE(c.y0 - OPTIONS_TITLE_WAVE, 0);
        EXPECT_LT(c.y1 + OPTIONS_TITLE_WAVE, OPTIONS_CURSOR_Y);
        int centre = OPTIONS_TITLE_X + (c.x0 + c.x1) / 2;
        EXPECT_NEAR(centre, 400, 6);
    }
}

/* The decorations are pale and small enough for the grid's 200 x 100
   cells, so the margins stay calm around the frame. */
TEST_F(Mp10Pictures, DecorationsArePaleAndFitTheGrid)
{
    for (int pos : {MP10_ESTRELLA, MP10_NOTAS, MP10_TECLA}) {
        SCOPED_TRACE(EXPECTED[pos].name);
        BITMAP *b = pic(pos);
        EXPECT_LE(b->w, 100);
        EXPECT_LE(b->h, 80);
        long sum = 0, n = 0;
        for (int y = 0; y < b->h; y++) {
            for (int x = 0; x < b->w; x++) {
                if (pic_opaque(b, x, y)) {
                    sum += pic_luma(pixel_rgb(b, x, y));
                    n++;
                }
            }
        }
        ASSERT_GT(n, 0);
        EXPECT_GE(sum / n, 165) << "too dark for a decoration";
    }
}

}  // namespace
