/* mp14_pictures_test.cpp -- the character-selection pictures, as the game
   loads them from datos/mp14.dat, fit the places the screen draws them:
   thumbnails on their two rows, titles, the large pictures beside the map,
   and a world map whose land lies under every pointer's end. */
#include "race/select_layout.h"
#include "shell/shared.h"
#include "tests/art/picture_checks.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int CHARACTERS = 12;
const int TITLE_EN = MP14_TITULO_EN, TITLE_ES = MP14_TITULO_ES, BACKGROUND = MP14_FONDO;
const int FIRST_BIG = MP14_GRANDE_00;
const int PICTURE_COUNT = FIRST_BIG + 2 * CHARACTERS;

const int *const THUMB_X = SELECT_THUMB_X;
const int *const THUMB_Y = SELECT_THUMB_Y;

/* Where each character's map pointer ends; characters 0 and 6 have none. */
struct pointer_end {
    int character, x, y;
};
std::vector<pointer_end> pointer_ends()
{
    std::vector<pointer_end> ends;
    for (int c = 0; c < CHARACTERS; c++) {
        if (SELECT_POINTERS[c][0] != 0) {
            ends.push_back({c, SELECT_POINTERS[c][2], SELECT_POINTERS[c][3]});
        }
    }
    return ends;
}

/* Boxes where the screen writes black text: the name (centred, 25 px; the
   longest names are about 130 wide) and the two country lines (18 px, up
   to about 80 wide). */
using box = pic_box; /* x1, y1 exclusive */
const box NAME_BOX = {SELECT_NAME_X - 65, SELECT_NAME_Y + 2, SELECT_NAME_X + 66, SELECT_NAME_Y + 32};
const box COUNTRY_BOX = {SELECT_COUNTRY_X, SELECT_COUNTRY_Y + 2, SELECT_COUNTRY_X + 82, SELECT_COUNTRY_Y + 43};

bool inside(box b, int x, int y)
{
    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}

class Mp14Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;
    static std::vector<BITMAP *> pictures; /* each sprite drawn on mask colour */

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp14.dat");
        if (!data) {
            return;
        }
        pictures = pic_sprites(data);
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp14.dat does not load";
        ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
        for (BITMAP *b : pictures) {
            ASSERT_NE(b, nullptr) << "an object is not an RLE sprite";
        }
    }

    /* Light and plain enough for black text: no dark pixel, little change. */
    static void expect_calm(BITMAP *b, box area, const char *what)
    {
        int lo = 255, hi = 0;
        for (int y = area.y0; y < area.y1; y++) {
            for (int x = area.x0; x < area.x1; x++) {
                int l = pic_luma(pixel_rgb(b, x, y));
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        }
        EXPECT_GE(lo, 190) << what << ": too dark for black text";
        EXPECT_LE(hi - lo, 40) << what << ": detail behind the text";
    }
};

DATAFILE *Mp14Pictures::data = nullptr;
std::vector<BITMAP *> Mp14Pictures::pictures;

TEST_F(Mp14Pictures, EveryPositionHoldsItsRleSprite)
{
    for (int i = 0; i < PICTURE_COUNT; i++) {
        EXPECT_EQ(data[i].type, DAT_RLE_SPRITE) << "position " << i;
    }
    char want[32];
    for (int i = 0; i < CHARACTERS; i++) {
        snprintf(want, sizeof want, "MINI_LUZ_%02d", i);
        EXPECT_STREQ(get_datafile_property(&data[MP14_MINI_LUZ_00 + 2 * i], DAT_NAME), want);
        snprintf(want, sizeof want, "MINI_%02d", i);
        EXPECT_STREQ(get_datafile_property(&data[MP14_MINI_00 + 2 * i], DAT_NAME), want);
        snprintf(want, sizeof want, "GRANDE_%02d", i);
        EXPECT_STREQ(get_datafile_property(&data[FIRST_BIG + 2 * i], DAT_NAME), want);
        snprintf(want, sizeof want, "ELEGIDO_%02d", i);
        EXPECT_STREQ(get_datafile_property(&data[MP14_ELEGIDO_00 + 2 * i], DAT_NAME), want);
    }
    EXPECT_STREQ(get_datafile_property(&data[TITLE_EN], DAT_NAME), "TITULO_EN");
    EXPECT_STREQ(get_datafile_property(&data[TITLE_ES], DAT_NAME), "TITULO_ES");
    EXPECT_STREQ(get_datafile_property(&data[BACKGROUND], DAT_NAME), "FONDO");
}

/* Thumbnails fit their places side by side (105 apart); the highlighted
   one, drawn over the plain one, has exactly its shape, so nothing of the
   plain card peeks out around it. */
TEST_F(Mp14Pictures, ThumbnailsFitTheirPlacesAndCoverEachOther)
{
    for (int i = 0; i < CHARACTERS; i++) {
        SCOPED_TRACE(i);
        BITMAP *hl = pictures[MP14_MINI_LUZ_00 + 2 * i], *plain = pictures[MP14_MINI_00 + 2 * i];
        ASSERT_EQ(hl->w, plain->w);
        ASSERT_EQ(hl->h, plain->h);
        EXPECT_LE(hl->w, 105);
        EXPECT_GE(hl->w, 90);
        EXPECT_LE(THUMB_Y[1] + hl->h, GAME_H);
        EXPECT_LE(THUMB_Y[0] + hl->h, THUMB_Y[1]);
        int differ = 0, peek = 0;
        for (int y = 0; y < hl->h; y++) {
            for (int x = 0; x < hl->w; x++) {
                peek += pic_opaque(plain, x, y) && !pic_opaque(hl, x, y);
                differ += pic_opaque(hl, x, y) && pic_opaque(plain, x, y) &&
                          getpixel(hl, x, y) != getpixel(plain, x, y);
            }
        }
        EXPECT_EQ(peek, 0);
        EXPECT_GT(differ, hl->w * hl->h / 10) << "highlighted and plain look alike";
        EXPECT_TRUE(pic_opaque(plain, plain->w / 2, plain->h / 2));
    }
}

/* The background: opaque, with land (green) under every pointer's end and
   around it, where the red dot of radius 4 goes, and water (blue) elsewhere
   on the map; calm where the name and the country lines are written. */
TEST_F(Mp14Pictures, MapHasLandUnderEveryPointer)
{
    BITMAP *bg = pictures[BACKGROUND];
    ASSERT_EQ(bg->w, GAME_W);
    ASSERT_EQ(bg->h, GAME_H);
    int holes = 0;
    for (int y = 0; y < bg->h; y++) {
        for (int x = 0; x < bg->w; x++) {
            holes += !pic_opaque(bg, x, y);
        }
    }
    EXPECT_EQ(holes, 0);
    auto land = [](rgb c) { return c.g > c.r + 10 && c.g > c.b + 10; };
    auto water = [](rgb c) { return c.b > c.r + 30 && c.b > c.g; };
    for (const pointer_end &e : pointer_ends()) {
        SCOPED_TRACE(e.character);
        EXPECT_TRUE(land(pixel_rgb(bg, e.x, e.y)));
        int off = 0;
        for (int dy = -2; dy <= 2; dy++) {
            for (int dx = -2; dx <= 2; dx++) {
                off += !land(pixel_rgb(bg, e.x + dx, e.y + dy));
            }
        }
        EXPECT_LE(off, 2) << "the end point sits on the coast";
    }
    /* the oceans are there: the Atlantic west of Senegal, the Pacific
       west of Mexico, the Indian Ocean south of India */
    EXPECT_TRUE(water(pixel_rgb(bg, 440, 318)));
    EXPECT_TRUE(water(pixel_rgb(bg, 290, 330)));
    EXPECT_TRUE(water(pixel_rgb(bg, 640, 350)));
    expect_calm(bg, NAME_BOX, "name");
    expect_calm(bg, COUNTRY_BOX, "country lines");
}

/* Titles fit the screen above the country lines; the large pictures stay
   on the screen's left, clear of the thumbnails, the name, the country
   lines and the map's pointers. */
TEST_F(Mp14Pictures, TitlesAndLargePicturesKeepClearOfTheText)
{
    struct {
        int pos, x, y;
    } titles[] = {{TITLE_EN, SELECT_TITLE_EN_X, SELECT_TITLE_Y}, {TITLE_ES, SELECT_TITLE_ES_X, SELECT_TITLE_Y}};
    for (auto &t : titles) {
        SCOPED_TRACE(t.pos);
        box c = pic_content(pictures[t.pos]);
        ASSERT_LT(c.x0, c.x1);
        EXPECT_LE(t.x + c.x1, 680) << "runs into the cup";
        EXPECT_LE(t.y + c.y1, COUNTRY_BOX.y0);
    }
    for (int pos = FIRST_BIG; pos < PICTURE_COUNT; pos++) {
        SCOPED_TRACE(pos);
        BITMAP *b = pictures[pos];
        EXPECT_EQ(b->w, pictures[FIRST_BIG]->w);
        EXPECT_EQ(b->h, pictures[FIRST_BIG]->h);
        EXPECT_LE(SELECT_BIG_Y + b->h, GAME_H);
        int hidden = 0, over_text = 0, over_thumbs = 0, over_map = 0;
        for (int y = 0; y < b->h; y++) {
            for (int x = 0; x < b->w; x++) {
                if (!pic_opaque(b, x, y)) {
                    continue;
                }
                int sx = x + SELECT_BIG_X, sy = y + SELECT_BIG_Y;
                hidden += sx < 0;
                over_text += inside(NAME_BOX, sx, sy) || inside(COUNTRY_BOX, sx, sy);
                for (int r = 0; r < 2; r++) {
                    for (int c = 0; c < 6; c++) {
                        over_thumbs += inside({THUMB_X[c], THUMB_Y[r], THUMB_X[c] + 100, THUMB_Y[r] + 105},
                                              sx, sy);
                    }
                }
                over_map += sx >= 212;
            }
        }
        EXPECT_EQ(hidden, 0) << "cut off by the screen's left edge";
        EXPECT_EQ(over_text, 0);
        EXPECT_EQ(over_thumbs, 0);
        EXPECT_EQ(over_map, 0);
        EXPECT_GT(pic_content(b).y1 - pic_content(b).y0, 150) << "the runner is too small";
    }
}

}  // namespace
