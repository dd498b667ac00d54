/* text_test.cpp -- sizing, measuring, clipping and drawing of TrueType text. */
#include "screens/resources.h"
#include "shell/shared.h"
#include "tests/support/headless.h"
#include "text/text.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fresh font at height 30 and a game-size canvas filled with light blue; TearDown
// frees both.
class Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_start();
        font = load_font_object("GEMELLI", "datos/mp03.dat", 30);
        canvas = create_bitmap(GAME_W, GAME_H);
        clear_to_color(canvas, makecol(143, 211, 255));
    }
    void TearDown() override
    {
        destroy_bitmap(canvas);
        font_destroy(font);
    }
    // Counts pixels whose raw values differ from ref; both bitmaps share a depth, so a raw
    // comparison is enough.
    int changed_pixels(BITMAP *ref)
    {
        int n = 0;
        for (int y = 0; y < canvas->h; y++) {
            for (int x = 0; x < canvas->w; x++) {
                n += getpixel(canvas, x, y) != getpixel(ref, x, y);
            }
        }
        return n;
    }
    // A snapshot of the canvas taken before drawing, for changed_pixels to compare against.
    BITMAP *blank_copy()
    {
        BITMAP *b = create_bitmap(canvas->w, canvas->h);
        blit(canvas, b, 0, 0, 0, 0, canvas->w, canvas->h);
        return b;
    }
    text_font *font = nullptr;
    BITMAP *canvas = nullptr;
};

TEST_F(Text, EmptyTextHasNoLengthAndDrawsNothing)
{
    BITMAP *ref = blank_copy();
    EXPECT_EQ(text_length(font, ""), 0);
    text_printf_right(canvas, font, 400, 300, makecol(0, 0, 0), "%s", "");
    EXPECT_EQ(changed_pixels(ref), 0);
    destroy_bitmap(ref);
}

TEST_F(Text, SettingTheSameHeightKeepsTheCacheAndZeroFails)
{
    // Measuring renders the glyphs it uses, which fills their cache entries.
    text_length(font, "abc");
    FT_UInt index = FT_Get_Char_Index(font->face, 'a');
    ASSERT_TRUE(font->glyphs[index].cached);
    // The same height keeps the cache; height 0 returns -1 and leaves the height at 30; a new
    // height (20) empties the cache.
    EXPECT_EQ(font_set_size(font, 30), 0);
    EXPECT_TRUE(font->glyphs[index].cached);
    EXPECT_EQ(font_set_size(font, 0), -1);
    EXPECT_EQ(font_height(font), 30);
    EXPECT_EQ(font_set_size(font, 20), 0);
    EXPECT_FALSE(font->glyphs[index].cached) << "a new size must empty the cache";
    EXPECT_EQ(font_height(font), 20);
}

TEST_F(Text, LineFitsItsHeightAtEverySize)
{
    // Heights 8, 11, …, 80. FreeType's size metrics are 26.6 fixed point, so >> 6 gives whole
    // pixels; the descender is negative, hence abs.
    for (int h = 8; h <= 80; h += 3) {
        ASSERT_EQ(font_set_size(font, h), 0) << h;
        int asc = (int)(font->face->size->metrics.ascender >> 6);
        int desc = (int)(font->face->size->metrics.descender >> 6);
        EXPECT_LE(std::abs(asc) + std::abs(desc), h);
        EXPECT_EQ(font->ascender, asc);
    }
}

TEST_F(Text, LengthAddsAdvancesAndSpacing)
{
    int plain = text_length(font, "Hola");
    font_set_char_spacing(font, 3);
    // Spacing is added once per character: 4 letters × 3 = 12 pixels.
    EXPECT_EQ(text_length(font, "Hola"), plain + 4 * 3);
    font_set_char_spacing(font, 99999);
    // A huge spacing is clamped to 4096.
    EXPECT_EQ(font_get_char_spacing(font), 4096);
}

TEST_F(Text, SpanishLettersUseTheirOwnGlyphs)
{
    /* á (225) and a must be different glyphs, and neither the missing one. */
    FT_UInt a = FT_Get_Char_Index(font->face, 'a');
    // FreeType returns index 0 for a character the face lacks.
    FT_UInt a_acute = FT_Get_Char_Index(font->face, 0xE1);
    EXPECT_NE(a_acute, 0u);
    EXPECT_NE(a, a_acute);
    BITMAP *ref = blank_copy();
    // More than 50 changed pixels shows that real glyphs were drawn for the four bytes.
    text_out(canvas, font, "\xe1\xf1\xbf\xa1", 100, 100, makecol(43, 34, 51), -1);
    EXPECT_GT(changed_pixels(ref), 50);
    destroy_bitmap(ref);
}

/* Clipping: lines wholly outside the clip rectangle draw nothing; a line
   running off the right edge stops there. */
TEST_F(Text, ClippingRules)
{
    BITMAP *ref = blank_copy();
    // Allegro's clip bounds are inclusive: x 100–499, y 100–399.
    set_clip_rect(canvas, 100, 100, 499, 399);
    struct {
        int x, y;
    } outside[] = {{500, 200}, {600, 200}, {200, 100 - 30 - 1}, {200, 400}, {200, 1000}};
    for (auto p : outside) {
        text_out(canvas, font, "Teclitas", p.x, p.y, makecol(0, 0, 0), -1);
        EXPECT_EQ(changed_pixels(ref), 0) << p.x << "," << p.y;
    }
    // The line starts inside the clip at 420 and is long enough to cross x 499; then no pixel from
    // x 500 on may differ.
    text_out(canvas, font, "Teclitas corre muy lejos", 420, 200, makecol(0, 0, 0), -1);
    EXPECT_GT(changed_pixels(ref), 0);
    for (int y = 0; y < canvas->h; y++) {
        for (int x = 500; x < canvas->w; x++) {
            ASSERT_EQ(getpixel(canvas, x, y), getpixel(ref, x, y));
        }
    }
    destroy_bitmap(ref);
}

/* The fast row path must give exactly the pixels of the putpixel path. */
TEST_F(Text, RowBlendingMatchesPutpixelAtEveryDepth)
{
    // At each depth two copies of one gradient get the same text, one through text_out and one
    // through text_out_putpixel; the varying background makes any blending difference show.
    for (int depth : {15, 16, 32}) {
        BITMAP *a = create_bitmap_ex(depth, 300, 120);
        BITMAP *b = create_bitmap_ex(depth, 300, 120);
        for (int y = 0; y < 120; y++) {
            hline(a, 0, y, 299, makecol_depth(depth, y * 2, 255 - y, 90 + y));
        }
        blit(a, b, 0, 0, 0, 0, 300, 120);
        // The text starts at x 0, y 2, above and left of the clip, so partly clipped glyphs are
        // compared too.
        set_clip_rect(a, 10, 5, 280, 100);
        set_clip_rect(b, 10, 5, 280, 100);
        const char *s = "\xa1Hola, ni\xf1o! \xbfS\xed?";
        text_out(a, font, s, 0, 2, makecol_depth(depth, 239, 71, 111), -1);
        text_out_putpixel(b, font, s, 0, 2, makecol_depth(depth, 239, 71, 111), -1);
        // The second pass gives a background colour instead of -1, covering the filled-background
        // drawing.
        text_out(a, font, "con fondo", 20, 60, makecol_depth(depth, 0, 0, 0), makecol_depth(depth, 255, 253, 247));
        text_out_putpixel(b, font, "con fondo", 20, 60, makecol_depth(depth, 0, 0, 0),
                          makecol_depth(depth, 255, 253, 247));
        int differ = 0;
        for (int y = 0; y < 120; y++) {
            for (int x = 0; x < 300; x++) {
                differ += getpixel(a, x, y) != getpixel(b, x, y);
            }
        }
        EXPECT_EQ(differ, 0) << depth << " bpp";
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
}

TEST_F(Text, AlignmentPutsTheTextWhereAsked)
{
    const char *s = "Campeonato";
    int len = text_length(font, s);
    /* ink extents of a drawn line */
    auto ink = [&](int *left, int *right) {
        *left = canvas->w;
        *right = -1;
        for (int y = 0; y < 200; y++) {
            for (int x = 0; x < canvas->w; x++) {
                if (pixel_rgb(canvas, x, y).b < 200) {
                    *left = std::min(*left, x);
                    *right = std::max(*right, x);
                }
            }
        }
    };
    int l, r;
    clear_to_color(canvas, makecol(255, 255, 255));
    text_printf_centre(canvas, font, 400, 100, makecol(0, 0, 0), "%s", s);
    ink(&l, &r);
    EXPECT_NEAR((l + r) / 2, 400, 4);
    clear_to_color(canvas, makecol(255, 255, 255));
    text_printf_right(canvas, font, 700, 100, makecol(0, 0, 0), "%s", s);
    ink(&l, &r);
    // The right edge lands within 4 pixels of 700, and the ink's width within 6 of text_length.
    EXPECT_NEAR(r, 700, 4);
    EXPECT_NEAR(r - l, len, 6);
}

}  // namespace
