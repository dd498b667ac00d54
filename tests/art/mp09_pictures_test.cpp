/* mp09_pictures_test.cpp -- the race's scenery, as the game loads it from
   datos/mp09.dat, fits the places the race screen draws it: the rows melt
   into the background wherever their random heights put them, the ground
   tiles without a seam, the word and panel stay readable. */
#include "race/race_layout.h"
#include "shell/shared.h"
#include "tests/art/picture_checks.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const char *const NAMES[] = {"ARBOL",       "FONDO",  "META",  "FILA_MEDIA",
                             "FILA_LEJANA", "SUELO",  "ABEJA", "ABEJA_SUSTO",
                             "ARBOL_PINO",  "CASITA", "ARBUSTO"};
const int PICTURE_COUNT = sizeof(NAMES) / sizeof(NAMES[0]);

enum {
    NEAR = MP09_ARBOL,
    BACKGROUND = MP09_FONDO,
    BANNER = MP09_META,
    MIDDLE = MP09_FILA_MEDIA,
    FAR = MP09_FILA_LEJANA,
    GROUND = MP09_SUELO,
    BEE = MP09_ABEJA,
    BEE_WORRIED = MP09_ABEJA_SUSTO,
    PINE = MP09_ARBOL_PINO,
    HOUSE = MP09_CASITA,
    BUSH = MP09_ARBUSTO,
};

/* Where the race puts the rows' top edges: a base plus a random 0..n-1. */
struct row_band {
    int pos, top, spread;
};

/* Screen rows of the background where the race draws text. */
const int TEXT_X0 = RACE_TEXT_X0, TEXT_X1 = RACE_TEXT_X1, TEXT_Y0 = RACE_TEXT_Y0, TEXT_Y1 = RACE_TEXT_Y1;
/* The contender runs with its feet at y 430 (pictures 175 high); its
   lane's far edge is the white line at the top of the track. */
const int CONTENDER_FEET = RACE_CONTENDER_Y + 175;

using box = pic_box; /* x1, y1 exclusive */

class Mp09Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;
    static std::vector<BITMAP *> pictures; /* each sprite drawn on mask colour */

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_datafile("datos/mp09.dat");
        if (!data) {
            return;
        }
        pictures = pic_sprites(data);
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp09.dat does not load";
        ASSERT_EQ((int)pictures.size(), PICTURE_COUNT);
        for (BITMAP *b : pictures) {
            ASSERT_NE(b, nullptr) << "an object is not an RLE sprite";
        }
    }




};

DATAFILE *Mp09Pictures::data = nullptr;
std::vector<BITMAP *> Mp09Pictures::pictures;

TEST_F(Mp09Pictures, EveryPositionHoldsItsRleSprite)
{
    for (int i = 0; i < PICTURE_COUNT; i++) {
        SCOPED_TRACE(NAMES[i]);
        EXPECT_EQ(data[i].type, DAT_RLE_SPRITE);
        EXPECT_STREQ(get_datafile_property(&data[i], DAT_NAME), NAMES[i]);
    }
}

/* The background is drawn over the whole frame every frame (also over level
   8's stars): a hole would keep whatever the last frame left there. */
TEST_F(Mp09Pictures, BackgroundCoversTheScreen)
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
}

/* The word (grey, yellow, pink), the typed line (white) and the panel
   (white) all read on a plain dark face. */
TEST_F(Mp09Pictures, WordAndPanelSitOnACalmDarkFace)
{
    BITMAP *bg = pictures[BACKGROUND];
    int lo = 255, hi = 0;
    for (int y = TEXT_Y0; y < TEXT_Y1; y++) {
        for (int x = TEXT_X0; x < TEXT_X1; x++) {
            int l = pic_luma(pixel_rgb(bg, x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    }
    EXPECT_LE(hi, 64) << "too light for white and grey text";
    EXPECT_LE(hi - lo, 16) << "detail behind the text";
}

/* Far and middle rows stand on a band of one flat colour: at every height
   the race may give them, their bottom row is that colour, so no edge shows.
   Nothing of the far row reaches up into the text's face. */
TEST_F(Mp09Pictures, FarAndMiddleRowsMeltIntoTheHills)
{
    BITMAP *bg = pictures[BACKGROUND];
    const row_band bands[] = {{FAR, RACE_FAR_Y, RACE_FAR_SPREAD}, {MIDDLE, RACE_MIDDLE_Y, RACE_MIDDLE_SPREAD}};
    for (const row_band &r : bands) {
        SCOPED_TRACE(NAMES[r.pos]);
        BITMAP *p = pictures[r.pos];
        box c = pic_content(p);
        EXPECT_GE(r.top + c.y0, TEXT_Y1 + 2);
        for (int dy = 0; dy < r.spread; dy++) {
            int sy = r.top + dy + p->h - 1;
            rgb want = pixel_rgb(bg, 0, sy);
            int off = 0;
            for (int x = 0; x < GAME_W; x++) {
                off += !pic_same(pixel_rgb(bg, x, sy), want);
            }
            EXPECT_EQ(off, 0) << "the background is not flat at y " << sy;
            off = 0;
            for (int x = 0; x < p->w; x++) {
                EXPECT_TRUE(pic_opaque(p, x, p->h - 1));
                off += !pic_same(pixel_rgb(p, x, p->h - 1), want);
            }
            EXPECT_EQ(off, 0) << "the bottom edge shows at top " << r.top + dy;
        }
    }
}

/* Near-row pictures (the tree and its alternatives) stand on the meadow
   behind the track at every height 275-299: never on the contender's lane,
   whose surface at the contender's feet is the plain track. */
TEST_F(Mp09Pictures, NearRowStandsBehindTheTrack)
{
    BITMAP *bg = pictures[BACKGROUND];
    rgb lane = pixel_rgb(bg, 0, CONTENDER_FEET);
    for (int x = 0; x < GAME_W; x++) {
        ASSERT_TRUE(pic_same(pixel_rgb(bg, x, CONTENDER_FEET), lane));
    }
    /* going up from the feet: the lane, then the white line along its edge */
    int y = CONTENDER_FEET;
    while (y > CONTENDER_FEET - 30 && pic_luma(pixel_rgb(bg, 0, y)) <= 200) {
        y--;
    }
    ASSERT_GT(y, CONTENDER_FEET - 30) << "no white line along the track's edge";
    while (pic_luma(pixel_rgb(bg, 0, y - 1)) > 200) {
        y--;
    }
    int line_top = y;
    for (int pos : {NEAR, PINE, HOUSE}) {
        SCOPED_TRACE(NAMES[pos]);
        box c = pic_content(pictures[pos]);
        EXPECT_LE(RACE_NEAR_Y + RACE_NEAR_SPREAD - 1 + c.y1, line_top + 1);
        EXPECT_GE(RACE_NEAR_Y + c.y1, line_top - 40) << "floats high above the meadow";
        EXPECT_GE(RACE_NEAR_Y + c.y0, TEXT_Y1 + 2);
    }
}

/* The ground is drawn at y 500 and one width further right as it scrolls
   back by up to its width: it must cover the screen's bottom and join its
   own start without a seam. */
TEST_F(Mp09Pictures, GroundCoversTheBottomAndTilesWithoutASeam)
{
    BITMAP *g = pictures[GROUND];
    EXPECT_GE(g->w, GAME_W);
    EXPECT_EQ(RACE_GROUND_Y + g->h, GAME_H);
    int holes = 0;
    for (int y = 0; y < g->h; y++) {
        for (int x = 0; x < g->w; x++) {
            holes += !pic_opaque(g, x, y);
        }
    }
    EXPECT_EQ(holes, 0);
    /* rows that change sharply between two neighbouring columns: the seam
       (last column, then the first) must be no worse than inside */
    auto jumps = [g](int xa, int xb) {
        int n = 0;
        for (int y = 0; y < g->h; y++) {
            rgb a = pixel_rgb(g, xa, y), b = pixel_rgb(g, xb, y);
            n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90;
        }
        return n;
    };
    int worst = 0;
    for (int x = 0; x + 1 < g->w; x++) {
        worst = std::max(worst, jumps(x, x + 1));
    }
    EXPECT_LE(jumps(g->w - 1, 0), worst);
    /* the top row continues the background's lane at y 500 */
    BITMAP *bg = pictures[BACKGROUND];
    int off = 0;
    for (int x = 0; x < g->w; x++) {
        rgb a = pixel_rgb(g, x, 0), b = pixel_rgb(bg, x % GAME_W, 499);
        off += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
    EXPECT_LE(off, g->w / 20) << "the ground's top edge shows against the lane";
}

/* The finish line is drawn at y 490 and reaches the screen's bottom; the
   bush stands on its row's line (the race puts its bottom there); the two
   bee pictures swap in place. */
TEST_F(Mp09Pictures, BannerBushAndBeeFitTheirPlaces)
{
    BITMAP *banner = pictures[BANNER];
    EXPECT_EQ(RACE_BANNER_Y + banner->h, GAME_H);
    box c = pic_content(banner);
    EXPECT_EQ(c.y0, 0);
    EXPECT_EQ(c.y1, banner->h);

    box bush = pic_content(pictures[BUSH]);
    EXPECT_EQ(bush.y1, pictures[BUSH]->h);
    EXPECT_LT(bush.x0, 10);
    EXPECT_GT(bush.x1, pictures[BUSH]->w - 10) << "no hedge when the bushes overlap by 10";

    BITMAP *b0 = pictures[BEE], *b1 = pictures[BEE_WORRIED];
    EXPECT_EQ(b0->w, b1->w);
    EXPECT_EQ(b0->h, b1->h);
    EXPECT_LE(b0->w, 70);
    EXPECT_LE(b0->h, 60);
    int differ = 0;
    for (int y = 0; y < b0->h; y++) {
        for (int x = 0; x < b0->w; x++) {
            differ += !pic_same(pixel_rgb(b0, x, y), pixel_rgb(b1, x, y));
        }
    }
    EXPECT_GT(differ, 40) << "the worried bee looks the same";
}

}  // namespace
