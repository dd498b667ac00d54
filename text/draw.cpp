/* draw.cpp -- drawing cached glyphs into Allegro bitmaps. Memory bitmaps of
   15, 16 and 32 bpp are blended straight into their rows (the race screen
   draws several lines each frame); anything else goes through putpixel.
   Both give the same pixels: the rows use Allegro's own blender. */
#include "text/text.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdarg>
#include <cstdint>

// Returns the font's cache entry for character c, rendering it on first use. It never returns
// null, because unknown indexes fall back to entry 0.
glyph_cache_entry *text_cache_glyph(text_font *font, int c);

// Sums advance_x plus char_spacing over each character with a nonzero horizontal advance, so the
// spacing also follows the last character: three glyphs of advance 7 with spacing 1 give 24.
// Measuring renders and caches any glyph not yet cached.
int text_length(text_font *font, const char *text)
{
    // A null font or null text measures 0, so the centring and right-aligning callers then leave x
    // unchanged.
    if (!font || !text) {
        return 0;
    }
    int len = 0;
    const char *p = text;
    int c;
    while ((c = ugetxc(&p)) != 0) {
        glyph_cache_entry *g = text_cache_glyph(font, c);
        if (g->advance_x != 0) {
            len += g->advance_x + font->char_spacing;
        }
    }
    return len;
}

/* Colour ramp from the background to the text colour, for drawing over a
   solid background. */
static void build_ramp(int *ramp, int depth, int colour, int background)
{
    int r0 = getr_depth(depth, background), g0 = getg_depth(depth, background), b0 = getb_depth(depth, background);
    int r1 = getr_depth(depth, colour), g1 = getg_depth(depth, colour), b1 = getb_depth(depth, colour);
    // Each channel steps by (end - start + 1) / 256 per coverage level, and a channel that does
    // not change has a step of 0. From black to red 255 the red step is 1.0, so ramp[128] has red
    // 128. The caller must supply 256 slots.
    float rs = (r0 != r1) ? (float)(r1 - r0 + 1) / 256.0f : 0.0f;
    float gs = (g0 != g1) ? (float)(g1 - g0 + 1) / 256.0f : 0.0f;
    float bs = (b0 != b1) ? (float)(b1 - b0 + 1) / 256.0f : 0.0f;
    for (int a = 0; a < 256; a++) {
        ramp[a] = makecol_depth(depth, r0 + (int)(rs * a), g0 + (int)(gs * a), b0 + (int)(bs * a));
    }
}

static int line_outside(BITMAP *bmp, text_font *font, int x, int y)
{
    // True when the whole line misses the clip rectangle: it ends at or above the top, starts at
    // or below the bottom, or starts at or past the right edge. With height 16 and ct 0, y = -16
    // is outside. A line starting left of the clip is still drawn, because later glyphs may reach
    // it.
    return y + font->height <= bmp->ct || y >= bmp->cb || x >= bmp->cr;
}

/* Where a row of glyph pixels may go: inside the clip rectangle (cr and cb
   are exclusive in Allegro 4.4). */
static int in_clip(BITMAP *bmp, int x, int y)
{
    return x >= bmp->cl && x < bmp->cr && y >= bmp->ct && y < bmp->cb;
}

// With a ramp it writes the precomputed colour for coverage a. At full coverage it draws the plain
// colour in solid mode, and otherwise it blends at alpha a in translucent mode. The last two cases
// change Allegro's global drawing mode and leave it changed.
static void put_aa_putpixel(BITMAP *bmp, int px, int py, int a, int colour, const int *ramp)
{
    if (ramp) {
        putpixel(bmp, px, py, ramp[a]);
    } else if (a == 255) {
        solid_mode();
        putpixel(bmp, px, py, colour);
    } else {
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        set_trans_blender(0, 0, 0, a);
        putpixel(bmp, px, py, colour);
    }
}

// The shape of Allegro's translucent blenders; blend_rows passes the text colour, the existing
// pixel and the coverage as alpha.
typedef unsigned long (*blend_fn)(unsigned long, unsigned long, unsigned long);

/* Blends one glyph's coverage into the rows of a memory bitmap. */
template <typename PIXEL>
static void blend_rows(BITMAP *bmp, const glyph_cache_entry *g, int gx, int gy, int colour, const int *ramp,
                       blend_fn blend)
{
    // Clips the glyph box to the clip rectangle so every line[y] access stays inside the bitmap.
    // With gx = -3, width 8 and cl = 0, bitmap columns 0 to 4 (glyph columns 3 to 7) are drawn.
    int x0 = gx < bmp->cl ? bmp->cl : gx;
    int x1 = gx + g->aa_width > bmp->cr ? bmp->cr : gx + g->aa_width;
    int y0 = gy < bmp->ct ? bmp->ct : gy;
    int y1 = gy + g->aa_height > bmp->cb ? bmp->cb : gy + g->aa_height;
    for (int y = y0; y < y1; y++) {
        PIXEL *row = (PIXEL *)bmp->line[y];
        // cov is offset by -gx so it can be indexed by bitmap x: with gx = 10, cov[12] is coverage
        // column 2 of glyph row y - gy.
        const unsigned char *cov = g->aa_pixels + (y - gy) * g->aa_width - gx;
        for (int x = x0; x < x1; x++) {
            int a = cov[x];
            // Zero coverage leaves the pixel untouched; with a background, rectfill has already
            // painted it.
            if (a == 0) {
                continue;
            }
            if (ramp) {
                row[x] = (PIXEL)ramp[a];
            } else if (a == 255) {
                row[x] = (PIXEL)colour;
            } else {
                row[x] = (PIXEL)blend((unsigned long)colour, (unsigned long)row[x], (unsigned long)a);
            }
        }
    }
}

static blend_fn fast_blender(BITMAP *bmp)
{
    // Only memory bitmaps are written through their line pointers; any other bitmap gets null and
    // takes the putpixel path.
    if (!is_memory_bitmap(bmp)) {
        return nullptr;
    }
    switch (bitmap_color_depth(bmp)) {
    case 15:
        return _blender_trans15;
    case 16:
        return _blender_trans16;
    case 32:
        return _blender_trans24;
    // 8 and 24 bpp fall back to putpixel, since blend_rows only handles 16-bit and 32-bit pixel
    // words.
    default:
        return nullptr;
    }
}

static void draw_core(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background,
                      int allow_fast)
{
    if (!bmp || !font || !text || line_outside(bmp, font, x, y)) {
        return;
    }
    int ramp_store[256];
    int *ramp = nullptr;
    int depth = bitmap_color_depth(bmp);
    if (background >= 0) {
        // The box is text_length wide and font->height tall. It is filled before any glyph so the
        // glyphs can use the opaque ramp instead of blending.
        rectfill(bmp, x, y, x + text_length(font, text) - 1, y + font->height - 1, background);
        build_ramp(ramp_store, depth, colour, background);
        ramp = ramp_store;
    }
    blend_fn blend = allow_fast ? fast_blender(bmp) : nullptr;
    acquire_bitmap(bmp);
    const char *p = text;
    int c;
    // Stops once the pen reaches the right clip edge, because nothing further right can show; the
    // rest of the string is neither read nor cached.
    while (x < bmp->cr && (c = ugetxc(&p)) != 0) {
        glyph_cache_entry *g = text_cache_glyph(font, c);
        if (g->aa_available && g->aa_pixels) {
            int gx = x + g->aa_left;
            // gy puts the glyph's top row aa_top pixels above the baseline at y + ascender: y =
            // 100, ascender 12 and aa_top 10 give gy = 102.
            int gy = y - g->aa_top + font->ascender;
            if (blend) {
                if (depth == 32) {
                    blend_rows<uint32_t>(bmp, g, gx, gy, colour, ramp, blend);
                } else {
                    blend_rows<uint16_t>(bmp, g, gx, gy, colour, ramp, blend);
                }
            } else {
                for (int j = 0; j < g->aa_height; j++) {
                    for (int i = 0; i < g->aa_width; i++) {
                        int a = g->aa_pixels[j * g->aa_width + i];
                        if (a > 0 && in_clip(bmp, gx + i, gy + j)) {
                            put_aa_putpixel(bmp, gx + i, gy + j, a, colour, ramp);
                        }
                    }
                }
            }
        }
        // A zero advance adds no spacing. char_spacing is added to vertical advances as well.
        if (g->advance_x != 0) {
            x += g->advance_x + font->char_spacing;
        }
        if (g->advance_y != 0) {
            y += g->advance_y + font->char_spacing;
        }
    }
    release_bitmap(bmp);
    // Without a background, put_aa_putpixel may have left translucent mode on, so solid mode is
    // restored for later drawing.
    if (background < 0) {
        solid_mode();
    }
}

void text_out(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background)
{
    draw_core(bmp, font, text, x, y, colour, background, 1);
}

void text_out_putpixel(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background)
{
    draw_core(bmp, font, text, x, y, colour, background, 0);
}

// Plots each set pixel of the 1-bit glyphs with putpixel in the current drawing mode and relies on
// putpixel's own clipping. Unlike draw_core, it never changes the drawing mode.
void text_out_mono(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background)
{
    if (!bmp || !font || !text || line_outside(bmp, font, x, y)) {
        return;
    }
    if (background >= 0) {
        rectfill(bmp, x, y, x + text_length(font, text) - 1, y + font->height - 1, background);
    }
    acquire_bitmap(bmp);
    const char *p = text;
    int c;
    while (x < bmp->cr && (c = ugetxc(&p)) != 0) {
        glyph_cache_entry *g = text_cache_glyph(font, c);
        if (g->mono_available && g->mono_pixels) {
            int gx = x + g->mono_left;
            int gy = y - g->mono_top + font->ascender;
            for (int j = 0; j < g->mono_height; j++) {
                for (int i = 0; i < g->mono_width; i++) {
                    if (g->mono_pixels[j * g->mono_width + i]) {
                        putpixel(bmp, gx + i, gy + j, colour);
                    }
                }
            }
        }
        if (g->advance_x != 0) {
            x += g->advance_x + font->char_spacing;
        }
        if (g->advance_y != 0) {
            y += g->advance_y + font->char_spacing;
        }
    }
    release_bitmap(bmp);
}

void text_out_ex(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background)
{
    text_out(bmp, font, text, x, y, colour, background);
}

void text_out_centre_ex(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background)
{
    // Shifts left by half the measured width, truncated: a 25-pixel line centred at x = 100 starts
    // at 88.
    text_out(bmp, font, text, x - text_length(font, text) / 2, y, colour, background);
}

void text_out_right_ex(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background)
{
    text_out(bmp, font, text, x - text_length(font, text), y, colour, background);
}

void text_out_centre(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour)
{
    text_out_centre_ex(bmp, font, text, x, y, colour, text_background);
}

void text_out_right(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour)
{
    text_out_right_ex(bmp, font, text, x, y, colour, text_background);
}

/* Formats into a 512-byte buffer; longer output is cut. */
#define FORMAT_INTO(buf, format)                       \
    char buf[512];                                      \
    do {                                                \
        va_list ap;                                     \
        va_start(ap, format);                           \
        uvszprintf(buf, (int)sizeof buf, format, ap);   \
        va_end(ap);                                     \
    } while (0)

void text_printf(BITMAP *bmp, text_font *font, int x, int y, int colour, const char *format, ...)
{
    FORMAT_INTO(buf, format);
    text_out(bmp, font, buf, x, y, colour, text_background);
}

void text_printf_centre(BITMAP *bmp, text_font *font, int x, int y, int colour, const char *format, ...)
{
    FORMAT_INTO(buf, format);
    // The formatted buffer is what gets measured, so the alignment matches the text drawn.
    text_out(bmp, font, buf, x - text_length(font, buf) / 2, y, colour, text_background);
}

void text_printf_right(BITMAP *bmp, text_font *font, int x, int y, int colour, const char *format, ...)
{
    FORMAT_INTO(buf, format);
    text_out(bmp, font, buf, x - text_length(font, buf), y, colour, text_background);
}

void text_printf_ex(BITMAP *bmp, text_font *font, int x, int y, int colour, int background, const char *format, ...)
{
    FORMAT_INTO(buf, format);
    text_out(bmp, font, buf, x, y, colour, background);
}
