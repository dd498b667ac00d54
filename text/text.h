/* text.h -- TrueType text on Allegro bitmaps: fonts made from file bytes,
   sized to a pixel height, glyphs cached, anti-aliased output. */
#ifndef TEXT_TEXT_H
#define TEXT_TEXT_H

#include <ft2build.h>
#include FT_FREETYPE_H

struct BITMAP;

typedef struct glyph_cache_entry {
    unsigned char cached;
    int mono_width, mono_height;
    int aa_width, aa_height;
    int mono_left, mono_top;
    int aa_left, aa_top;
    int advance_x, advance_y;
    int mono_available, aa_available;
    unsigned char *mono_pixels;
    unsigned char *aa_pixels;
} glyph_cache_entry;

typedef struct text_font {
    FT_Face face;
    int height;
    int pixel_size;
    int ascender;
    unsigned char *data;
    int data_size;
    int char_spacing;
    int fixed_size_count;
    glyph_cache_entry *glyphs;
    int *fixed_sizes;
} text_font;

extern FT_Library text_library;
extern int text_initialised;
extern int text_background;

/* Start-up: 0 on success, else FreeType's error. A second call returns 0. */
int text_init(void);
/* Shutdown; fonts must be destroyed before. */
void text_exit(void);
/* Sets the background used by the drawing calls without one; -1 is
   transparent. Returns the previous value. */
int text_set_background(int mode);

/* Makes a font from TrueType bytes (the font keeps its own copy); null when
   memory runs out or FreeType cannot open them. */
text_font *font_load_from_memory(const void *bytes, int size);
/* The same from a file path. */
text_font *font_load(const char *path);
/* 0 when the font's line is now height pixels (or at most that), -1 when no
   pixel size fits; the font is then unchanged. */
int font_set_size(text_font *font, int height);
void font_destroy(text_font *font);
int font_height(const text_font *font);
void font_set_char_spacing(text_font *font, int spacing);
int font_get_char_spacing(const text_font *font);
int font_is_scalable(const text_font *font);
/* The face's bitmap sizes followed by -1 (just -1 for a scalable face). */
const int *font_get_fixed_sizes(const text_font *font);

/* Width in pixels of text drawn with font. */
int text_length(text_font *font, const char *text);

/* Anti-aliased drawing; (x, y) is the top-left corner of the line. A
   background of -1 blends onto the picture. */
void text_out(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background);
void text_out_centre(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour);
void text_out_right(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour);
void text_out_ex(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background);
void text_out_centre_ex(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background);
void text_out_right_ex(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background);
void text_printf(BITMAP *bmp, text_font *font, int x, int y, int colour, const char *format, ...)
    __attribute__((format(printf, 6, 7)));
void text_printf_centre(BITMAP *bmp, text_font *font, int x, int y, int colour, const char *format, ...)
    __attribute__((format(printf, 6, 7)));
void text_printf_right(BITMAP *bmp, text_font *font, int x, int y, int colour, const char *format, ...)
    __attribute__((format(printf, 6, 7)));
void text_printf_ex(BITMAP *bmp, text_font *font, int x, int y, int colour, int background,
                    const char *format, ...) __attribute__((format(printf, 7, 8)));

/* 1-bit (not anti-aliased) drawing. */
void text_out_mono(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background);

/* The reference drawing path through putpixel, kept to check that the
   fast row path gives identical pixels. */
void text_out_putpixel(BITMAP *bmp, text_font *font, const char *text, int x, int y, int colour, int background);

#endif
