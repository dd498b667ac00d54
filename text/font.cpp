/* font.cpp -- making, sizing and caching TrueType fonts with FreeType. */
#include "text/text.h"

#include "shell/shell.h"

#include FT_GLYPH_H

#include <cstdlib>
#include <cstring>

// Every font is opened through this handle, so it must outlive all fonts.
FT_Library text_library = nullptr;
int text_initialised = 0;
int text_background = -1;

int text_init(void)
{
    if (text_initialised) {
        return 0;
    }
    // A failed start leaves text_initialised at 0, so a later call tries again. text_exit is
    // registered only on the first success.
    int err = FT_Init_FreeType(&text_library);
    if (err != 0) {
        return err;
    }
    text_initialised = 1;
    shell_on_shutdown(text_exit);
    return 0;
}

void text_exit(void)
{
    if (!text_initialised) {
        return;
    }
    text_initialised = 0;
    FT_Done_FreeType(text_library);
    text_library = nullptr;
}

int text_set_background(int mode)
{
    int old = text_background;
    text_background = mode;
    return old;
}

static void clear_glyph_cache(text_font *font)
{
    // Frees the rendered pixels and zeroes each entry so that cached is 0 and the next lookup
    // renders at the current size. The loop covers every index text_cache_glyph can return.
    for (long i = 0; i < font->face->num_glyphs; i++) {
        glyph_cache_entry *g = &font->glyphs[i];
        free(g->mono_pixels);
        free(g->aa_pixels);
        memset(g, 0, sizeof *g);
    }
}

/* Shared by both loaders once the face is open. */
static text_font *finish_font(text_font *font)
{
    FT_Face face = font->face;
    int scalable = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
    // -1 marks a scalable face, which is what font_is_scalable tests; a bitmap face stores its
    // number of strikes.
    font->fixed_size_count = scalable ? -1 : face->num_fixed_sizes;
    font->glyphs = (glyph_cache_entry *)calloc((size_t)face->num_glyphs + 1, sizeof(glyph_cache_entry));
    int sizes = scalable ? 0 : face->num_fixed_sizes;
    font->fixed_sizes = (int *)malloc(sizeof(int) * (size_t)(sizes + 1));
    // On failure everything the loaders built is freed, including the face and any copy of the
    // bytes, so the caller gets only null.
    if (!font->glyphs || !font->fixed_sizes) {
        free(font->glyphs);
        free(font->fixed_sizes);
        FT_Done_Face(face);
        free(font->data);
        free(font);
        return nullptr;
    }
    for (int i = 0; i < sizes; i++) {
        font->fixed_sizes[i] = face->available_sizes[i].height;
    }
    // The list ends in -1: a bitmap face with heights 13 and 16 gives {13, 16, -1}, and a scalable
    // face gives just {-1}.
    font->fixed_sizes[sizes] = -1;
    // Scalable faces start at 8 pixels and bitmap faces at their first strike. The result is not
    // checked; if no size fits, height stays 0 from calloc.
    int initial = scalable ? 8 : font->fixed_sizes[0];
    font_set_size(font, initial);
    font->char_spacing = 0;
    return font;
}

text_font *font_load_from_memory(const void *bytes, int size)
{
    if (!text_initialised || !bytes || size <= 0) {
        return nullptr;
    }
    text_font *font = (text_font *)calloc(1, sizeof(text_font));
    // FreeType keeps reading a memory face from its buffer while the face is open. The bytes are
    // therefore copied into memory that the font owns, and font_destroy frees it.
    unsigned char *copy = (unsigned char *)malloc((size_t)size);
    if (!font || !copy) {
        free(font);
        free(copy);
        return nullptr;
    }
    memcpy(copy, bytes, (size_t)size);
    font->data = copy;
    font->data_size = size;
    if (FT_New_Memory_Face(text_library, copy, size, 0, &font->face) != 0) {
        free(copy);
        free(font);
        return nullptr;
    }
    return finish_font(font);
}

text_font *font_load(const char *path)
{
    if (!text_initialised || !path) {
        return nullptr;
    }
    text_font *font = (text_font *)calloc(1, sizeof(text_font));
    if (!font) {
        return nullptr;
    }
    if (FT_New_Face(text_library, path, 0, &font->face) != 0) {
        free(font);
        return nullptr;
    }
    return finish_font(font);
}

static int line_height(FT_Face face)
{
    // Metrics are 26.6 fixed point, so >> 6 gives whole pixels: ascender 768 and descender -192
    // give a line of 12 + 3 = 15.
    int asc = (int)(face->size->metrics.ascender >> 6);
    int desc = (int)(face->size->metrics.descender >> 6);
    return (asc < 0 ? -asc : asc) + (desc < 0 ? -desc : desc);
}

int font_set_size(text_font *font, int h)
{
    if (!font) {
        return -1;
    }
    if (h == font->height) {
        return 0;
    }
    if (h < 1) {
        return -1;
    }
    FT_Face face = font->face;
    int p = h;
    int d = 0;
    int found = 0;
    // Starts at pixel size h and moves one size at a time, in the direction set by the first
    // measurement. Take h = 16. If size 16 measures 19, it steps down and stops at the first line
    // under 16, say size 14 measuring 15. If size 16 measures 14, it steps up, and when 18
    // measures 17 it settles on 17.
    while (p > 0) {
        // A size the face cannot take, such as a missing strike in a bitmap face, ends the search
        // with found still 0.
        if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)p) != 0) {
            break;
        }
        int L = line_height(face);
        if (L == h) {
            found = p;
            break;
        }
        if (d == 0) {
            d = L < h ? 1 : -1;
        } else if (d == 1 && L > h) {
            /* The previous size was the last whose line fitted. */
            FT_Set_Pixel_Sizes(face, 0, (FT_UInt)(p - 1));
            found = p - 1;
            break;
        } else if (d == -1 && L < h) {
            found = p;
            break;
        }
        p += d;
    }
    // On failure, including a walk down to size 0, the previous pixel size is put back so the face
    // still matches the cached glyphs.
    if (found <= 0) {
        if (font->pixel_size > 0) {
            FT_Set_Pixel_Sizes(face, 0, (FT_UInt)font->pixel_size);
        }
        return -1;
    }
    // Cached glyphs were rendered at the old size, so they are dropped only once the new size is
    // known to work.
    clear_glyph_cache(font);
    font->pixel_size = found;
    // height stores the requested h, which is larger than the measured line when the search
    // stepped down.
    font->height = h;
    font->ascender = (int)(face->size->metrics.ascender >> 6);
    return 0;
}

void font_destroy(text_font *font)
{
    if (!font) {
        return;
    }
    // The cache is cleared while the face can still give num_glyphs. The byte copy is freed only
    // after FT_Done_Face, because the face reads from it.
    clear_glyph_cache(font);
    free(font->glyphs);
    FT_Done_Face(font->face);
    free(font->fixed_sizes);
    free(font->data);
    free(font);
}

int font_height(const text_font *font)
{
    return font->height;
}

void font_set_char_spacing(text_font *font, int spacing)
{
    // Clamped to 0..4096: -3 becomes 0 and 5000 becomes 4096.
    font->char_spacing = spacing < 0 ? 0 : (spacing > 4096 ? 4096 : spacing);
}

int font_get_char_spacing(const text_font *font)
{
    return font->char_spacing;
}

int font_is_scalable(const text_font *font)
{
    return font->fixed_size_count == -1;
}

const int *font_get_fixed_sizes(const text_font *font)
{
    return font->fixed_sizes;
}

/* Renders glyph into bitmap form in one mode; returns the FreeType bitmap
   glyph (to be freed by the caller) or null. */
static FT_BitmapGlyph render_copy(FT_Glyph glyph, FT_Render_Mode mode)
{
    // Works on a copy so the same loaded glyph can be rendered once for each mode. A glyph already
    // in bitmap form comes back unconverted in whatever pixel mode the face gave, which is why the
    // callers check pixel_mode.
    FT_Glyph copy;
    if (FT_Glyph_Copy(glyph, &copy) != 0) {
        return nullptr;
    }
    if (copy->format != FT_GLYPH_FORMAT_BITMAP) {
        if (FT_Glyph_To_Bitmap(&copy, mode, nullptr, 1) != 0) {
            FT_Done_Glyph(copy);
            return nullptr;
        }
    }
    return (FT_BitmapGlyph)copy;
}

static void cache_mono(glyph_cache_entry *g, FT_Glyph glyph)
{
    FT_BitmapGlyph bg = render_copy(glyph, FT_RENDER_MODE_MONO);
    if (!bg) {
        return;
    }
    FT_Bitmap *b = &bg->bitmap;
    // Any other pixel mode leaves the mono fields zero, so mono drawing shows nothing for this
    // glyph.
    if (b->pixel_mode == FT_PIXEL_MODE_MONO) {
        g->mono_width = (int)b->width;
        g->mono_height = (int)b->rows;
        g->mono_left = bg->left;
        g->mono_top = bg->top;
        g->mono_available = 1;
        size_t n = (size_t)b->width * b->rows;
        // An empty bitmap, such as a space, is marked available with null pixels, and drawing it
        // only advances the pen.
        if (n > 0) {
            g->mono_pixels = (unsigned char *)malloc(n);
            if (g->mono_pixels) {
                for (unsigned y = 0; y < b->rows; y++) {
                    // Rows are read by pitch, which can be wider than width / 8 bytes. Bits are
                    // packed most significant first, so x = 10 tests byte 1 with mask 0x20.
                    const unsigned char *row = b->buffer + (long)y * b->pitch;
                    for (unsigned x = 0; x < b->width; x++) {
                        g->mono_pixels[y * b->width + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 1 : 0;
                    }
                }
            } else {
                g->mono_available = 0;
            }
        }
    }
    FT_Done_Glyph((FT_Glyph)bg);
}

static void cache_aa(glyph_cache_entry *g, FT_Glyph glyph)
{
    FT_BitmapGlyph bg = render_copy(glyph, FT_RENDER_MODE_NORMAL);
    if (!bg) {
        return;
    }
    FT_Bitmap *b = &bg->bitmap;
    if (b->pixel_mode == FT_PIXEL_MODE_GRAY) {
        g->aa_width = (int)b->width;
        g->aa_height = (int)b->rows;
        g->aa_left = bg->left;
        g->aa_top = bg->top;
        g->aa_available = 1;
        size_t n = (size_t)b->width * b->rows;
        if (n > 0) {
            g->aa_pixels = (unsigned char *)malloc(n);
            if (g->aa_pixels) {
                for (unsigned y = 0; y < b->rows; y++) {
                    memcpy(g->aa_pixels + y * b->width, b->buffer + (long)y * b->pitch, b->width);
                }
                // Fewer grey levels are stretched toward 0..255: with 16 levels mult is 16, so the
                // value 15 becomes 240.
                if (b->num_grays < 256 && b->num_grays > 0) {
                    int mult = 256 / b->num_grays;
                    for (size_t i = 0; i < n; i++) {
                        g->aa_pixels[i] = (unsigned char)(g->aa_pixels[i] * mult);
                    }
                }
            } else {
                g->aa_available = 0;
            }
        }
    }
    FT_Done_Glyph((FT_Glyph)bg);
}

/* Renders and stores a glyph the first time it is needed at this size. */
glyph_cache_entry *text_cache_glyph(text_font *font, int c)
{
    FT_Face face = font->face;
    // Without a charmap, c is used directly as a glyph index. An index past the face's glyphs
    // falls back to glyph 0.
    FT_UInt index = face->charmap ? FT_Get_Char_Index(face, (FT_ULong)c) : (FT_UInt)c;
    if ((long)index >= face->num_glyphs) {
        index = 0;
    }
    glyph_cache_entry *g = &font->glyphs[index];
    if (g->cached) {
        return g;
    }
    // Set before loading so a glyph that fails is not tried again; its zeroed entry draws nothing
    // and advances 0.
    g->cached = 1;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        return g;
    }
    FT_Glyph glyph;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return g;
    }
    cache_mono(g, glyph);
    cache_aa(g, glyph);
    // Advances are 26.6 fixed point; face->glyph still holds this glyph's slot.
    g->advance_x = (int)(face->glyph->advance.x >> 6);
    g->advance_y = (int)(face->glyph->advance.y >> 6);
    FT_Done_Glyph(glyph);
    return g;
}
