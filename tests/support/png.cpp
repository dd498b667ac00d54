/* png.cpp -- writes an Allegro bitmap as a PNG file for screenshots. */
#include "tests/support/headless.h"

#include <allegro.h>
#include <png.h>

#include <cstdio>
#include <vector>

int save_png(BITMAP *bmp, const char *path)
{
    FILE *f = fopen(path, "wb");
    if (!f) {
        return -1;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here on any later write error; the structs and the file are then released
    // and -1 returned.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return -1;
    }
    png_init_io(png, f);
    // The PNG is always 8-bit RGB, whatever the bitmap's depth; each pixel is converted below
    // through the depth-aware getr/getg/getb.
    png_set_IHDR(png, info, (png_uint_32)bmp->w, (png_uint_32)bmp->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row buffer of 3 bytes per pixel, refilled and written for each line.
    std::vector<unsigned char> row((size_t)bmp->w * 3);
    int depth = bitmap_color_depth(bmp);
    for (int y = 0; y < bmp->h; y++) {
        for (int x = 0; x < bmp->w; x++) {
            int c = getpixel(bmp, x, y);
            row[x * 3] = (unsigned char)getr_depth(depth, c);
            row[x * 3 + 1] = (unsigned char)getg_depth(depth, c);
            row[x * 3 + 2] = (unsigned char)getb_depth(depth, c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(f);
    return 0;
}
