/* mp18_pictures_test.cpp -- the tutorial's pictures, as the game loads them
   from datos/mp18.dat: the fingers wear their documented colours at their
   documented tips, a pressed finger hides the finger under it without
   touching the back of the hand, keys have a plain face for their label and
   a wide key can be stretched, the track wraps, the backdrop is calm where
   the lesson writes and draws. */
#include "screens/resources.h"
#include "tests/art/picture_checks.h"
#include "tutorial/tutorial_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum {
    BACKDROP = MP18_FONDO_LECCION,
    TRACK_STRIP = MP18_PISTA,
    HANDS = MP18_MANOS,
    FIRST_FINGER = MP18_DEDO_00,
    KEY = MP18_TECLA,
    HOME_KEY = MP18_TECLA_GUIA,
    WIDE_KEY = MP18_TECLA_ANCHA,
    STAR = MP18_ESTRELLA,
    EMPTY_STAR = MP18_ESTRELLA_VACIA,
    COUNT = MP18_COUNT,
};

const char *const NAMES[COUNT] = {"FONDO_LECCION", "PISTA",   "MANOS",   "DEDO_00",    "DEDO_01",
                                  "DEDO_02",       "DEDO_03", "DEDO_04", "DEDO_05",    "DEDO_06",
                                  "DEDO_07",       "DEDO_08", "DEDO_09", "TECLA",      "TECLA_GUIA",
                                  "TECLA_ANCHA",   "ESTRELLA", "ESTRELLA_VACIA"};

/* The fingers left to right: colour, the fingertip's centre in MANOS, the
   finger's width (PICTURES.md holds the same table for the game). */
struct finger_spec {
    int r, g, b, x, y, w;
};
const finger_spec FINGERS[10] = {
    {0xEF, 0x47, 0x6F, 88, 54, 24},  {0xFF, 0x9F, 0x1C, 122, 36, 25}, {0xFF, 0xD2, 0x3F, 156, 26, 26},
    {0x7E, 0xD9, 0x57, 194, 38, 25}, {0xD9, 0xA0, 0x66, 244, 96, 26}, {0xD9, 0xA0, 0x66, 316, 96, 26},
    {0x00, 0xBB, 0xF9, 366, 38, 25}, {0x9B, 0x5D, 0xE5, 404, 26, 26}, {0x06, 0xD6, 0xA0, 438, 36, 25},
    {0x4F, 0xA8, 0xE8, 472, 54, 24},
};
/* A point on the back of each hand, which an overlay never covers. */
const int BACK_LEFT_X = 150, BACK_RIGHT_X = 410, BACK_Y = 112;

/* The backdrop's places: the text card's inside, the keys of five rows
   of up to fifteen; the hands' place and the track's. */
const pic_box CARD = {TUTORIAL_CARD_X0 + 12, TUTORIAL_CARD_Y0 + 10, TUTORIAL_CARD_X1 - 12, TUTORIAL_CARD_Y1 - 10};
const pic_box KEYS = {TUTORIAL_KEYS_X, TUTORIAL_KEYS_Y, TUTORIAL_KEYS_X + 14 * TUTORIAL_PITCH + TUTORIAL_KEY,
                      TUTORIAL_KEYS_Y + 4 * TUTORIAL_PITCH + TUTORIAL_KEY};

int distance(rgb a, int r, int g, int b)
{
    return std::abs(a.r - r) + std::abs(a.g - g) + std::abs(a.b - b);
}

/* Every pixel of a box the same as its first. */
bool plain(BITMAP *b, pic_box a)
{
    rgb first = pixel_rgb(b, a.x0, a.y0);
    for (int y = a.y0; y < a.y1; y++) {
        for (int x = a.x0; x < a.x1; x++) {
            if (!pic_same(pixel_rgb(b, x, y), first)) {
                return false;
            }
        }
    }
    return true;
}

class Mp18Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;
    static std::vector<BITMAP *> sprites;

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_checked_datafile("datos/mp18.dat");
        if (data) {
            sprites = pic_sprites(data);
        }
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp18.dat does not load";
        ASSERT_EQ(pic_count(data), COUNT);
        for (int i : {BACKDROP, TRACK_STRIP, KEY, HOME_KEY, WIDE_KEY}) {
            ASSERT_NE(pic_bitmap(data, i), nullptr) << NAMES[i] << " is not a bitmap";
        }
        for (int i : {HANDS, STAR, EMPTY_STAR}) {
            ASSERT_NE(sprites[i], nullptr) << NAMES[i] << " is not an RLE sprite";
        }
        for (int k = 0; k < 10; k++) {
            ASSERT_NE(sprites[FIRST_FINGER + k], nullptr) << NAMES[FIRST_FINGER + k] << " is not an RLE sprite";
        }
    }

    static BITMAP *pic(int pos) { return pic_bitmap(data, pos) ? pic_bitmap(data, pos) : sprites[pos]; }
};

DATAFILE *Mp18Pictures::data = nullptr;
std::vector<BITMAP *> Mp18Pictures::sprites;

TEST_F(Mp18Pictures, NamesAndSizes)
{
    struct {
        int pos, w, h;
    } sizes[] = {{BACKDROP, 800, 600}, {TRACK_STRIP, 800, 110}, {HANDS, 560, 150}, {KEY, 44, 44},
                 {HOME_KEY, 44, 44},   {WIDE_KEY, 72, 44},      {STAR, 64, 64},    {EMPTY_STAR, 64, 64}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(NAMES[s.pos]);
        EXPECT_EQ(pic(s.pos)->w, s.w);
        EXPECT_EQ(pic(s.pos)->h, s.h);
    }
    for (int i = 0; i < COUNT; i++) {
        SCOPED_TRACE(NAMES[i]);
        EXPECT_STREQ(get_datafile_property(&data[i], DAT_NAME), NAMES[i]);
        EXPECT_EQ(pic_near_pink(pic(i)), 0);
        if (i >= FIRST_FINGER && i < FIRST_FINGER + 10) {
            EXPECT_EQ(pic(i)->w, 560);
            EXPECT_EQ(pic(i)->h, 150);
        }
    }
}

/* Each finger wears its colour at its documented tip; the hands stand
   alone on transparency. */
TEST_F(Mp18Pictures, FingersWearTheirColoursAtTheirTips)
{
    BITMAP *hands = pic(HANDS);
    EXPECT_FALSE(pic_opaque(hands, 0, 0));
    EXPECT_FALSE(pic_opaque(hands, 280, 10));
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        const finger_spec &f = FINGERS[k];
        ASSERT_TRUE(pic_opaque(hands, f.x, f.y));
        EXPECT_LE(distance(pixel_rgb(hands, f.x, f.y), f.r, f.g, f.b), 24);
        /* the outline round the tip, a half width and a bit further out */
        int above = f.y - f.w / 2 - 2;
        if (k != 4 && k != 5) {
            EXPECT_LT(pic_luma(pixel_rgb(hands, f.x, above)), 90) << "no outline at the tip";
        }
    }
}

/* A pressed finger, drawn over MANOS, covers every pixel of that finger's
   tip (the finger comes down, nothing of the old tip shows), leaves the
   back of the hand and the other hand alone, and shows the finger in a
   tint of its colour. */
TEST_F(Mp18Pictures, PressedFingersCoverTheirFingerOnly)
{
    BITMAP *hands = pic(HANDS);
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(NAMES[FIRST_FINGER + k]);
        BITMAP *d = pic(FIRST_FINGER + k);
        const finger_spec &f = FINGERS[k];
        int r = f.w / 2 + 3, uncovered = 0;
        for (int y = f.y - r; y <= f.y + r; y++) {
            for (int x = f.x - r; x <= f.x + r; x++) {
                if ((x - f.x) * (x - f.x) + (y - f.y) * (y - f.y) <= r * r && pic_opaque(hands, x, y)) {
                    uncovered += !pic_opaque(d, x, y);
                }
            }
        }
        EXPECT_EQ(uncovered, 0);
        EXPECT_FALSE(pic_opaque(d, BACK_LEFT_X, BACK_Y));
        EXPECT_FALSE(pic_opaque(d, BACK_RIGHT_X, BACK_Y));
        pic_box c = pic_content(d);
        EXPECT_TRUE(k < 5 ? c.x1 <= 280 : c.x0 >= 280) << "it reaches the other hand";
        rgb mid = pixel_rgb(d, f.x, f.y + 8);
        EXPECT_LE(distance(mid, f.r + (255 - f.r) / 6, f.g + (255 - f.g) / 6, f.b + (255 - f.b) / 6), 60);
    }
}

/* Keys: transparent corners, a plain face where the label goes, the home
   key differs only by its bump under the label, and every column of the
   wide key's middle slice is the same, so it can be stretched. */
TEST_F(Mp18Pictures, KeysHaveAPlainFaceAndStretch)
{
    for (int pos : {KEY, HOME_KEY, WIDE_KEY}) {
        SCOPED_TRACE(NAMES[pos]);
        BITMAP *b = pic(pos);
        EXPECT_FALSE(pic_opaque(b, 0, 0));
        EXPECT_FALSE(pic_opaque(b, b->w - 1, b->h - 1));
        EXPECT_TRUE(plain(b, {12, 8, b->w - 12, 28}));
        EXPECT_GE(pic_luma(pixel_rgb(b, b->w / 2, 18)), 245);
    }
    BITMAP *key = pic(KEY), *home = pic(HOME_KEY);
    int differ_above = 0, differ_below = 0;
    for (int y = 0; y < 44; y++) {
        for (int x = 0; x < 44; x++) {
            (y < 28 ? differ_above : differ_below) += !pic_same(pixel_rgb(key, x, y), pixel_rgb(home, x, y));
        }
    }
    EXPECT_EQ(differ_above, 0);
    EXPECT_GT(differ_below, 20);
    BITMAP *wide = pic(WIDE_KEY);
    int uneven = 0;
    for (int x = 25; x < 48; x++) {
        for (int y = 0; y < 44; y++) {
            uneven += getpixel(wide, x, y) != getpixel(wide, 24, y);
        }
    }
    EXPECT_EQ(uneven, 0);
}

/* The track is opaque and wraps: the seam (last column, then the first)
   is no sharper than any neighbouring columns inside. */
TEST_F(Mp18Pictures, TrackWrapsWithoutASeam)
{
    BITMAP *t = pic(TRACK_STRIP);
    EXPECT_EQ(pic_holes(t), 0);
    auto jumps = [t](int xa, int xb) {
        int n = 0;
        for (int y = 0; y < t->h; y++) {
            rgb a = pixel_rgb(t, xa, y), b = pixel_rgb(t, xb, y);
            n += distance(a, b.r, b.g, b.b) > 90;
        }
        return n;
    };
    int worst = 0;
    for (int x = 0; x + 1 < t->w; x++) {
        worst = std::max(worst, jumps(x, x + 1));
    }
    EXPECT_LE(jumps(t->w - 1, 0), worst);
}

/* The backdrop is opaque, with plain paper for the text and an even tray
   under the keys. */
TEST_F(Mp18Pictures, BackdropIsCalmWhereTheLessonDraws)
{
    BITMAP *bg = pic(BACKDROP);
    EXPECT_EQ(pic_holes(bg), 0);
    EXPECT_TRUE(plain(bg, CARD));
    EXPECT_GE(pic_luma(pixel_rgb(bg, CARD.x0, CARD.y0)), 245);
    EXPECT_TRUE(plain(bg, KEYS));
}

/* A won star is gold, an empty one pale, and both have the same shape
   (the same box, give or take the outline's edge pixels). */
TEST_F(Mp18Pictures, StarsWonAndNotYet)
{
    BITMAP *won = pic(STAR), *empty = pic(EMPTY_STAR);
    int gold = 0, pale_gold = 0;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            gold += pic_opaque(won, x, y) && distance(pixel_rgb(won, x, y), 0xFF, 0xD2, 0x3F) < 40;
            pale_gold += pic_opaque(empty, x, y) && distance(pixel_rgb(empty, x, y), 0xFF, 0xD2, 0x3F) < 40;
        }
    }
    EXPECT_GT(gold, 64 * 64 / 8);
    EXPECT_EQ(pale_gold, 0);
    pic_box a = pic_content(won), b = pic_content(empty);
    EXPECT_LE(std::abs(a.x0 - b.x0) + std::abs(a.y0 - b.y0) + std::abs(a.x1 - b.x1) + std::abs(a.y1 - b.y1), 4);
    EXPECT_GT(a.x1 - a.x0, 56);
}

}  // namespace
