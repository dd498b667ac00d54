/* present_check.cpp -- what the real window shows after each present is
   the picture, enlarged by whole pixels, whichever way its rows are sent.
   Draws frames of coloured blocks (some declared as a screen loop does,
   some found by the whole compare), reads the window back from the X
   server and compares every pixel.
   Usage: present_check SCALE direct|allegro  (exit 0 when all match). */
#include "shell/display.h"
#include "shell/shared.h"
#include "shell/shell.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <xalleg.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

/* The 8-bit channel a 5- or 6-bit one becomes on a 32-bit window. */
static int widen(int v, int bits)
{
    return bits == 5 ? (v << 3 | v >> 2) : (v << 2 | v >> 4);
}

static int mask_shift(unsigned long mask)
{
    int s = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        s++;
    }
    return s;
}

/* Compares the whole window with the picture; the first mismatch, if any. */
static int window_matches(BITMAP *picture, int scale, int frame)
{
    XSync(_xwin.display, False);
    XImage *shown =
        XGetImage(_xwin.display, _xwin.window, 0, 0, GAME_W * scale, GAME_H * scale, AllPlanes, ZPixmap);
    if (shown == nullptr) {
        fprintf(stderr, "frame %d: the window cannot be read\n", frame);
        return 0;
    }
    int rs = mask_shift(shown->red_mask), gs = mask_shift(shown->green_mask), bs = mask_shift(shown->blue_mask);
    int ok = 1;
    for (int y = 0; y < GAME_H * scale && ok; y++) {
        for (int x = 0; x < GAME_W * scale; x++) {
            int p = getpixel(picture, x / scale, y / scale);
            int want[3] = {widen((p >> _rgb_r_shift_16) & 0x1F, 5), widen((p >> _rgb_g_shift_16) & 0x3F, 6),
                           widen((p >> _rgb_b_shift_16) & 0x1F, 5)};
            unsigned long q = XGetPixel(shown, x, y);
            int got[3] = {(int)((q & shown->red_mask) >> rs), (int)((q & shown->green_mask) >> gs),
                          (int)((q & shown->blue_mask) >> bs)};
            if (memcmp(want, got, sizeof want) != 0) {
                fprintf(stderr, "frame %d: window (%d, %d) is %d,%d,%d, the picture says %d,%d,%d\n", frame, x, y,
                        got[0], got[1], got[2], want[0], want[1], want[2]);
                ok = 0;
                break;
            }
        }
    }
    XDestroyImage(shown);
    return ok;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: present_check SCALE direct|allegro\n");
        return 2;
    }
    int scale = atoi(argv[1]);
    int want_direct = strcmp(argv[2], "direct") == 0;
    display_direct = want_direct;
    shell_start_platform();
    shell_request_display(scale, 0);
    shell_open_window();
    if (display_current().scale != scale || display_sends_directly() != want_direct) {
        fprintf(stderr, "scale %d, sent %s: not what was asked\n", display_current().scale,
                display_sends_directly() ? "directly" : "through Allegro");
        return 1;
    }
    BITMAP *picture = screen;
    BITMAP *frame = create_bitmap(GAME_W, GAME_H);
    srand(7);
    /* Every channel's every level somewhere, so that a wrong widening or
       a swapped red and blue shows. */
    for (int y = 0; y < GAME_H; y++) {
        for (int x = 0; x < GAME_W; x++) {
            putpixel(frame, x, y, (x * 97 + y * 31) & 0xFFFF);
        }
    }
    blit(frame, picture, 0, 0, 0, 0, GAME_W, GAME_H);
    display_present();
    int ok = window_matches(picture, scale, 0);
    for (int f = 1; f <= 12 && ok; f++) {
        display_rect changed[6];
        for (int i = 0; i < 6; i++) {
            /* Blocks at the edges too: the last column and the last row. */
            int w = 1 + rand() % 300, h = 1 + rand() % 200;
            int x = i == 0 ? GAME_W - w : rand() % (GAME_W - w + 1);
            int y = i == 1 ? GAME_H - h : rand() % (GAME_H - h + 1);
            rectfill(frame, x, y, x + w - 1, y + h - 1, rand() & 0xFFFF);
            changed[i] = display_rect{x, y, w, h};
        }
        if (f % 2 == 0) {
            display_copy_rects(frame, changed, 6); /* a screen loop's frame */
        } else {
            blit(frame, picture, 0, 0, 0, 0, GAME_W, GAME_H); /* found by the compare */
        }
        display_present();
        ok = window_matches(picture, scale, f);
    }
    destroy_bitmap(frame);
    shell_shutdown();
    return ok ? 0 : 1;
}
