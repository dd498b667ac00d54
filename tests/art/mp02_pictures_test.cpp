/* mp02_pictures_test.cpp -- the credits' pictures, as the credits load them
   from datos/mp02.dat, have their sizes and blend into the white screen. */
#include "tests/art/picture_checks.h"

#include <gtest/gtest.h>

namespace {

const picture_expect EXPECTED[] = {
    {PIC_AT(MP02, SIN_USO_0), 24, 24},   {PIC_AT(MP02, LOGO), 291, 120},         {PIC_AT(MP02, TECLITA_0), 150, 150},
    {PIC_AT(MP02, TECLITA_1), 150, 150}, {PIC_AT(MP02, TECLITA_2), 150, 150},    {PIC_AT(MP02, TECLITA_3), 150, 150},
    {PIC_AT(MP02, TECLITA_4), 150, 150}, {PIC_AT(MP02, PROGRAMACION), 410, 450}, {PIC_AT(MP02, DISENO), 410, 450},
    {PIC_AT(MP02, MUSICA), 410, 450},    {PIC_AT(MP02, SIN_USO_10), 24, 24},     {PIC_AT(MP02, CONTENIDO), 410, 450},
};
const int COUNT = sizeof(EXPECTED) / sizeof(EXPECTED[0]);

class Mp02Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp02.dat");
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp02.dat does not load";
        ASSERT_EQ(pic_count(data), COUNT);
        for (const picture_expect &s : EXPECTED) {
            ASSERT_NE(pic_bitmap(data, s.pos), nullptr) << s.name << " is not a bitmap";
        }
    }

    static BITMAP *pic(int pos) { return pic_bitmap(data, pos); }
};

DATAFILE *Mp02Pictures::data = nullptr;

/* Every picture has its size; the ones the credits show are opaque with a
   white border, so copied onto the white screen no box shows around them. */
TEST_F(Mp02Pictures, EveryPositionHoldsAnOpaquePictureOnWhite)
{
    for (const picture_expect &s : EXPECTED) {
        SCOPED_TRACE(s.name);
        BITMAP *b = pic(s.pos);
        EXPECT_STREQ(get_datafile_property(&data[s.pos], DAT_NAME), s.name);
        EXPECT_EQ(b->w, s.w);
        EXPECT_EQ(b->h, s.h);
        EXPECT_EQ(pic_holes(b), 0);
        if (s.pos != MP02_SIN_USO_0 && s.pos != MP02_SIN_USO_10) {
            EXPECT_EQ(pic_border_off_white(b), 0);
        }
    }
}

/* The mascot's five frames are an animation: each differs from the next,
   and the last from the first, as the credits loop them. */
TEST_F(Mp02Pictures, MascotFramesMove)
{
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        BITMAP *a = pic(MP02_TECLITA_0 + k), *b = pic(MP02_TECLITA_0 + (k + 1) % 5);
        int differ = 0;
        for (int y = 0; y < a->h; y++) {
            for (int x = 0; x < a->w; x++) {
                differ += getpixel(a, x, y) != getpixel(b, x, y);
            }
        }
        EXPECT_GT(differ, 50);
    }
}

}  // namespace
