/* mp17_pictures_test.cpp -- the championship's celebration, as the game
   loads it from datos/mp17.dat: a stadium whose scoreboard is calm for the
   text, a cup, eight confetti pieces that can be cut apart, and every
   runner standing on the top step with the cup held high. */
#include "race/celebration_layout.h"
#include "screens/resources.h"
#include "tests/art/picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const int BACKGROUND = MP17_PODIO_FONDO, CUP = MP17_TROFEO, CONFETTI = MP17_CONFETI;
const int FIRST_CHAMPION = MP17_CAMPEON_00, CHAMPIONS = 12;
const int COUNT = FIRST_CHAMPION + CHAMPIONS;

/* The scoreboard's face, where the title and the total go in light
   letters; the top step (x range, the line its feet stand on); a
   champion's picture and its soles' lowest row. */
const pic_box TEXT_BAND = {28, 24, 772, 134};
const int BOARD_BOTTOM = 150;
const int STEP_X0 = CELEBRATION_STEP_X0, STEP_X1 = CELEBRATION_STEP_X1, STEP_FEET = CELEBRATION_STEP_FEET;
const int CHAMP_W = 150, CHAMP_H = 220, CHAMP_SOLES = 217;

bool gold(rgb c)
{
    return c.r >= 220 && c.g >= 150 && c.g <= 215 && c.b <= 90;
}

class Mp17Pictures : public ::testing::Test {
protected:
    static DATAFILE *data;
    static std::vector<BITMAP *> sprites; /* RLE sprites drawn on the mask colour */

    static void SetUpTestSuite()
    {
        headless_start();
        data = load_checked_datafile("datos/mp17.dat");
        if (data) {
            sprites = pic_sprites(data);
        }
    }

    void SetUp() override
    {
        ASSERT_NE(data, nullptr) << "datos/mp17.dat does not load";
        ASSERT_EQ(pic_count(data), COUNT);
        ASSERT_NE(pic_bitmap(data, BACKGROUND), nullptr);
        ASSERT_NE(pic_bitmap(data, CONFETTI), nullptr);
        for (int i = CUP; i < COUNT; i += (i == CUP ? 2 : 1)) {
            ASSERT_NE(sprites[i], nullptr) << "object " << i << " is not an RLE sprite";
        }
    }

    static BITMAP *pic(int pos) { return pic_bitmap(data, pos) ? pic_bitmap(data, pos) : sprites[pos]; }
};

DATAFILE *Mp17Pictures::data = nullptr;
std::vector<BITMAP *> Mp17Pictures::sprites;

TEST_F(Mp17Pictures, NamesAndSizes)
{
    std::vector<std::tuple<int, std::string, int, int>> expected = {
        {BACKGROUND, "PODIO_FONDO", 800, 600}, {CUP, "TROFEO", 100, 108}, {CONFETTI, "CONFETI", 96, 12}};
    for (int n = 0; n < CHAMPIONS; n++) {
        char name[16];
        snprintf(name, sizeof name, "CAMPEON_%02d", n);
        expected.emplace_back(FIRST_CHAMPION + n, name, CHAMP_W, CHAMP_H);
    }
    for (const auto &[pos, name, w, h] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(get_datafile_property(&data[pos], DAT_NAME), name);
        EXPECT_EQ(pic(pos)->w, w);
        EXPECT_EQ(pic(pos)->h, h);
        EXPECT_EQ(pic_near_pink(pic(pos)), 0);
    }
}

/* The stadium is copied whole; its scoreboard face is dark and even, so
   the game's light letters read anywhere on it. */
TEST_F(Mp17Pictures, StadiumKeepsADarkCalmBoard)
{
    BITMAP *bg = pic(BACKGROUND);
    EXPECT_EQ(pic_holes(bg), 0);
    int lo = 255, hi = 0;
    for (int y = TEXT_BAND.y0; y < TEXT_BAND.y1; y++) {
        for (int x = TEXT_BAND.x0; x < TEXT_BAND.x1; x++) {
            int l = pic_luma(pixel_rgb(bg, x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    }
    EXPECT_LE(hi, 70);
    EXPECT_LE(hi - lo, 16);
}

/* Each champion, drawn at (400 - 75, 372 - 218), stands on the top step:
   its soles' lowest row is row 217, it stays over the step and below the
   scoreboard, and what it holds highest is the golden cup. Twelve
   different runners. */
TEST_F(Mp17Pictures, ChampionsStandOnTheTopStepWithTheCupHigh)
{
    std::set<std::vector<int>> seen;
    int x = 400 - CHAMP_W / 2, y = STEP_FEET - (CHAMP_SOLES + 1);
    for (int n = 0; n < CHAMPIONS; n++) {
        SCOPED_TRACE(n);
        BITMAP *b = pic(FIRST_CHAMPION + n);
        pic_box c = pic_content(b);
        ASSERT_LT(c.x0, c.x1);
        EXPECT_EQ(c.y1 - 1, CHAMP_SOLES);
        EXPECT_GE(x + c.x0, STEP_X0);
        EXPECT_LE(x + c.x1, STEP_X1);
        EXPECT_GT(y + c.y0, BOARD_BOTTOM);
        int golden = 0;
        for (int yy = c.y0; yy < c.y0 + 30; yy++) {
            for (int xx = c.x0; xx < c.x1; xx++) {
                golden += pic_opaque(b, xx, yy) && gold(pixel_rgb(b, xx, yy));
            }
        }
        EXPECT_GT(golden, 150) << "no cup held high";
        std::vector<int> px;
        for (int yy = 0; yy < b->h; yy += 2) {
            for (int xx = 0; xx < b->w; xx += 2) {
                px.push_back(getpixel(b, xx, yy));
            }
        }
        EXPECT_TRUE(seen.insert(px).second) << "the same picture as another champion";
    }
}

/* The cup stands on its own with transparent corners; each confetti piece
   sits inside its 12 x 12 cell without touching its edges (so the game can
   cut them apart), each of its own colour. */
TEST_F(Mp17Pictures, CupAndConfettiPieces)
{
    BITMAP *cup = pic(CUP);
    EXPECT_FALSE(pic_opaque(cup, 0, 0));
    EXPECT_FALSE(pic_opaque(cup, cup->w - 1, 0));
    pic_box c = pic_content(cup);
    EXPECT_GT((c.x1 - c.x0) * (c.y1 - c.y0), cup->w * cup->h / 2);

    BITMAP *strip = pic(CONFETTI);
    std::set<std::tuple<int, int, int>> colours;
    for (int k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        pic_box p = pic_content(strip, 12 * k, 0, 12, 12);
        ASSERT_LT(p.x0, p.x1) << "empty cell";
        EXPECT_GT(p.x0, 0);
        EXPECT_LT(p.x1, 12);
        EXPECT_GT(p.y0, 0);
        EXPECT_LT(p.y1, 12);
        /* the piece's colour: its most saturated pixel */
        rgb best = {0, 0, 0};
        for (int y = 0; y < 12; y++) {
            for (int x = 0; x < 12; x++) {
                rgb q = pixel_rgb(strip, 12 * k + x, y);
                auto sat = [](rgb v) { return std::max({v.r, v.g, v.b}) - std::min({v.r, v.g, v.b}); };
                if (pic_opaque(strip, 12 * k + x, y) && sat(q) > sat(best)) {
                    best = q;
                }
            }
        }
        colours.insert({best.r / 32, best.g / 32, best.b / 32});
    }
    EXPECT_EQ(colours.size(), 8u);
}

}  // namespace
