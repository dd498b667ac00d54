/* scenery.cpp -- a game-like background and pixel checks for screen tests. */
#include "tests/screens/scenery.h"

#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <cstdlib>

void scenery_start(void)
{
    headless_start_sound();
}

// Paints straight onto the screen and returns a copy. The caller frees the copy after comparing
// the screen with it.
BITMAP *scenery_paint_screen(void)
{
    BITMAP *b = screen;
    /* Sky fading to deeper blue at the top, hills, a track, a sun. */
    for (int y = 0; y < GAME_H; y++) {
        // t rises from 0 to 255 over the first 380 rows and stays at 255 below them. The colour
        // blends from (79, 168, 232) at the top toward (143, 211, 255). At y 190, t is 127 and red
        // is 79 + 64*127/255 = 110.
        int t = y < 380 ? y * 255 / 380 : 255;
        line(b, 0, y, GAME_W - 1, y,
             makecol(79 + (143 - 79) * t / 255, 168 + (211 - 168) * t / 255, 232 + (255 - 232) * t / 255));
    }
    circlefill(b, 680, 90, 50, makecol(255, 210, 63));
    circlefill(b, 180, 470, 220, makecol(76, 175, 80));
    circlefill(b, 620, 500, 260, makecol(126, 217, 87));
    rectfill(b, 0, 430, GAME_W - 1, 599, makecol(126, 217, 87));
    rectfill(b, 0, 470, GAME_W - 1, 560, makecol(228, 87, 46));
    for (int x = 0; x < GAME_W; x += 80) {
        rectfill(b, x, 512, x + 40, 517, makecol(255, 253, 247));
    }
    /* Clouds and a little house, so the darkened bands have detail. */
    for (int i = 0; i < 4; i++) {
        int cx = 90 + i * 190, cy = 60 + (i % 2) * 50;
        circlefill(b, cx, cy, 26, makecol(255, 253, 247));
        circlefill(b, cx + 30, cy + 6, 22, makecol(255, 253, 247));
        circlefill(b, cx - 28, cy + 8, 18, makecol(255, 253, 247));
    }
    rectfill(b, 520, 300, 640, 430, makecol(255, 159, 28));
    triangle(b, 505, 300, 655, 300, 580, 230, makecol(239, 71, 111));
    rectfill(b, 565, 370, 595, 430, makecol(107, 66, 38));
    rect(b, 520, 300, 640, 430, makecol(43, 34, 51));
    // The copy is taken only after everything is drawn, so it matches the screen pixel for pixel.
    BITMAP *copy = create_bitmap(GAME_W, GAME_H);
    blit(screen, copy, 0, 0, 0, 0, GAME_W, GAME_H);
    return copy;
}

// Compares raw pixel values over [x, x+w) by [y, y+h) and returns 0 at the first difference. A
// zero width or height returns 1.
int scenery_same(BITMAP *a, BITMAP *b, int x, int y, int w, int h)
{
    for (int j = y; j < y + h; j++) {
        for (int i = x; i < x + w; i++) {
            if (getpixel(a, i, j) != getpixel(b, i, j)) {
                return 0;
            }
        }
    }
    return 1;
}

// Counts pixels in [x0, x1) by [y0, y1) whose red, green and blue each lie within tol of the
// target. A tol of 0 means an exact match.
int scenery_count(BITMAP *bmp, int x0, int y0, int x1, int y1, int r, int g, int b, int tol)
{
    int n = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            rgb c = pixel_rgb(bmp, x, y);
            if (abs(c.r - r) <= tol && abs(c.g - g) <= tol && abs(c.b - b) <= tol) {
                n++;
            }
        }
    }
    return n;
}

RLE_SPRITE *scenery_portrait(int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    // The mask colour leaves everything outside the ellipses transparent when the sprite is drawn.
    clear_to_color(b, bitmap_mask_color(b));
    ellipsefill(b, w / 2, h / 2, w / 2 - 4, h / 2 - 4, makecol(43, 34, 51));
    ellipsefill(b, w / 2, h / 2, w / 2 - 7, h / 2 - 7, makecol(241, 194, 125));
    circlefill(b, w / 2 - w / 6, h / 2 - h / 10, w / 14, makecol(43, 34, 51));
    circlefill(b, w / 2 + w / 6, h / 2 - h / 10, w / 14, makecol(43, 34, 51));
    arc(b, w / 2, h / 2 + h / 12, itofix(160), itofix(20), w / 5, makecol(43, 34, 51));
    // The RLE sprite is built from the bitmap, which is then freed. The caller destroys the
    // sprite.
    RLE_SPRITE *s = get_rle_sprite(b);
    destroy_bitmap(b);
    return s;
}
