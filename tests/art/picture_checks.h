/* picture_checks.h -- small helpers for the tests of the pictures in the
   game's data files: load a data file of bitmaps, find a picture's opaque
   box, compare pixels. */
#ifndef TECLITAS_TESTS_ART_PICTURE_CHECKS_H
#define TECLITAS_TESTS_ART_PICTURE_CHECKS_H

#include "data_positions.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

/* What a data file must hold at one position. */
struct picture_expect {
    int pos;
    const char *name;
    int w, h;
};

/* An object's position, as the build's manifest gives it, and its name:
   PIC_AT(MP00, FONDO) is MP00_FONDO, "FONDO". */
#define PIC_AT(file, name) file##_##name, #name

/* A rectangle, x1 and y1 exclusive; empty when x1 <= x0. */
struct pic_box {
    int x0, y0, x1, y1;
};

inline bool pic_opaque(BITMAP *b, int x, int y)
{
    return getpixel(b, x, y) != bitmap_mask_color(b);
}

/* The box around the opaque pixels of a w x h part of b at (x, y). */
inline pic_box pic_content(BITMAP *b, int x = 0, int y = 0, int w = -1, int h = -1)
{
    if (w < 0) {
        w = b->w;
        h = b->h;
    }
    pic_box r = {w, h, 0, 0};
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            if (pic_opaque(b, x + i, y + j)) {
                r.x0 = std::min(r.x0, i);
                r.y0 = std::min(r.y0, j);
                r.x1 = std::max(r.x1, i + 1);
                r.y1 = std::max(r.y1, j + 1);
            }
        }
    }
    return r;
}

inline int pic_holes(BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            n += !pic_opaque(b, x, y);
        }
    }
    return n;
}

/* Opaque pixels close to magic pink (a stray colour that would read as a
   hole at another depth, or a transparency fringe that became a colour). */
inline int pic_near_pink(BITMAP *b)
{
    int n = 0;
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            if (pic_opaque(b, x, y)) {
                rgb c = pixel_rgb(b, x, y);
                n += c.r >= 232 && c.g <= 40 && c.b >= 232;
            }
        }
    }
    return n;
}

inline int pic_luma(rgb c)
{
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

inline bool pic_same(rgb a, rgb b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

/* Pixels of the border of b that are not pure white. */
inline int pic_border_off_white(BITMAP *b)
{
    int off = 0;
    for (int x = 0; x < b->w; x++) {
        for (int y : {0, b->h - 1}) {
            rgb c = pixel_rgb(b, x, y);
            off += c.r != 255 || c.g != 255 || c.b != 255;
        }
    }
    for (int y = 0; y < b->h; y++) {
        for (int x : {0, b->w - 1}) {
            rgb c = pixel_rgb(b, x, y);
            off += c.r != 255 || c.g != 255 || c.b != 255;
        }
    }
    return off;
}

/* The bitmap at a position, or null when it is not a bitmap. */
inline BITMAP *pic_bitmap(DATAFILE *data, int pos)
{
    return data[pos].type == DAT_BITMAP ? (BITMAP *)data[pos].dat : nullptr;
}

/* Each RLE sprite of a data file drawn on the mask colour into a bitmap of
   its own, by position; null where an object is not an RLE sprite. */
inline std::vector<BITMAP *> pic_sprites(DATAFILE *data)
{
    std::vector<BITMAP *> out;
    for (int i = 0; data[i].type != DAT_END; i++) {
        BITMAP *b = nullptr;
        if (data[i].type == DAT_RLE_SPRITE) {
            RLE_SPRITE *s = (RLE_SPRITE *)data[i].dat;
            b = create_bitmap(s->w, s->h);
            clear_to_color(b, bitmap_mask_color(b));
            draw_rle_sprite(b, s, 0, 0);
        }
        out.push_back(b);
    }
    return out;
}

inline int pic_count(DATAFILE *data)
{
    int n = 0;
    while (data[n].type != DAT_END) {
        n++;
    }
    return n;
}

#endif
