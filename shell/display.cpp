/* display.cpp -- the real window behind the 800x600 picture: opening it at
   a whole-pixel scale or over the whole desktop, and copying the changed
   rows of the picture to it at the pacing points. With startup.cpp and
   timing.cpp, the only place that sets a graphics mode. */
#include "shell/display.h"

#include "shell/events.h"
#include "shell/shared.h"

#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

static int requested_scale = 0;
static int requested_fullscreen = 0;

static display_layout current = {0, 0, 0, 0, 0, 0};
static BITMAP *window = nullptr;  /* Allegro's own screen while ours stands in */
static BITMAP *picture = nullptr; /* what the screens see as `screen` */
static BITMAP *shadow = nullptr;  /* the picture as last shown, to find changed rows */
static int show_all = 0;

void shell_request_display(int scale, int fullscreen)
{
    requested_scale = scale >= 1 && scale <= DISPLAY_MAX_SCALE ? scale : 0;
    requested_fullscreen = fullscreen != 0;
}

display_layout display_choose(int desk_w, int desk_h, int requested, int fullscreen)
{
    display_layout l = {1, 0, GAME_W, GAME_H, 0, 0};
    if (requested < 1 || requested > DISPLAY_MAX_SCALE) {
        requested = 0;
    }
    if (fullscreen && desk_w >= GAME_W && desk_h >= GAME_H) {
        int fit = 1;
        while (fit < DISPLAY_MAX_SCALE && GAME_W * (fit + 1) <= desk_w && GAME_H * (fit + 1) <= desk_h) {
            fit++;
        }
        l.scale = requested != 0 && requested < fit ? requested : fit;
        l.fullscreen = 1;
        l.window_w = desk_w;
        l.window_h = desk_h;
        l.x = (desk_w - GAME_W * l.scale) / 2;
        l.y = (desk_h - GAME_H * l.scale) / 2;
        return l;
    }
    if (requested != 0) {
        l.scale = requested;
    } else {
        while (l.scale < 2 && GAME_W * (l.scale + 1) <= desk_w &&
               GAME_H * (l.scale + 1) + DISPLAY_PANEL_ROOM <= desk_h) {
            l.scale++;
        }
    }
    l.window_w = GAME_W * l.scale;
    l.window_h = GAME_H * l.scale;
    return l;
}

/* One source row enlarged into out: each pixel repeated scale times. */
static void scale_row(const unsigned char *src, unsigned char *out, int w, int bytes, int scale)
{
    if (bytes == 2) {
        const uint16_t *s = (const uint16_t *)src;
        uint16_t *d = (uint16_t *)out;
        if (scale == 2) {
            for (int x = 0; x < w; x++) {
                d[0] = d[1] = s[x];
                d += 2;
            }
            return;
        }
        for (int x = 0; x < w; x++) {
            for (int k = 0; k < scale; k++) {
                *d++ = s[x];
            }
        }
    } else if (bytes == 4) {
        const uint32_t *s = (const uint32_t *)src;
        uint32_t *d = (uint32_t *)out;
        for (int x = 0; x < w; x++) {
            for (int k = 0; k < scale; k++) {
                *d++ = s[x];
            }
        }
    } else {
        for (int x = 0; x < w; x++) {
            for (int k = 0; k < scale; k++) {
                memcpy(out, src + x * bytes, bytes);
                out += bytes;
            }
        }
    }
}

int display_scale_rows(BITMAP *src, BITMAP *shadow_bmp, BITMAP *dst, int scale, int x, int y, int all)
{
    static unsigned char row[GAME_W * 4 * DISPLAY_MAX_SCALE];
    int bytes = (bitmap_color_depth(src) + 7) / 8;
    int src_bytes = src->w * bytes;
    int out_bytes = src->w * scale * bytes;
    int copied = 0;
    for (int sy = 0; sy < src->h; sy++) {
        if (!all && memcmp(src->line[sy], shadow_bmp->line[sy], src_bytes) == 0) {
            continue;
        }
        memcpy(shadow_bmp->line[sy], src->line[sy], src_bytes);
        scale_row(src->line[sy], row, src->w, bytes, scale);
        for (int k = 0; k < scale; k++) {
            uintptr_t line = bmp_write_line(dst, y + sy * scale + k);
            memcpy((unsigned char *)line + x * bytes, row, out_bytes);
        }
        copied++;
    }
    bmp_unwrite_line(dst);
    return copied;
}

/* Tries every colour depth for one mode; 1 when one opened. */
static int try_mode(int card, int w, int h)
{
    static const int depths[4] = {16, 15, 24, 32};
    for (int i = 0; i < 4; i++) {
        set_color_depth(depths[i]);
        if (set_gfx_mode(card, w, h, 0, 0) == 0) {
            return 1;
        }
    }
    return 0;
}

int display_open(void)
{
    int desk_w = 0;
    int desk_h = 0;
    if (get_desktop_resolution(&desk_w, &desk_h) != 0) {
        desk_w = desk_h = 0;
    }
    display_layout want = display_choose(desk_w, desk_h, requested_scale, requested_fullscreen);
    int opened = 0;
    if (want.fullscreen) {
        opened = try_mode(GFX_AUTODETECT_FULLSCREEN, want.window_w, want.window_h);
        if (!opened) {
            printf("No se pudo usar la pantalla completa; se abre una ventana.\n"
                   "Full screen is not available; opening a window instead.\n");
            want = display_choose(desk_w, desk_h, requested_scale, 0);
        }
    }
    /* A scale the display cannot hold falls back to smaller ones. */
    while (!opened) {
        opened = try_mode(GFX_AUTODETECT_WINDOWED, want.window_w, want.window_h);
        if (opened || want.scale == 1) {
            break;
        }
        want = display_choose(0, 0, want.scale - 1, 0);
    }
    if (!opened) {
        return -1;
    }

    picture = create_bitmap(GAME_W, GAME_H);
    shadow = create_bitmap(GAME_W, GAME_H);
    if (picture == nullptr || shadow == nullptr) {
        display_close();
        return -1;
    }
    window = screen;
    clear_to_color(window, makecol(0, 0, 0));
    clear_to_color(picture, makecol(0, 0, 0));
    screen = picture;
    current = want;
    show_all = 1;
    return 0;
}

display_layout display_current(void)
{
    return current;
}

void display_present(void)
{
    if (window == nullptr) {
        return;
    }
    acquire_bitmap(window);
    display_scale_rows(picture, shadow, window, current.scale, current.x, current.y, show_all);
    release_bitmap(window);
    show_all = 0;
    /* Sends it now rather than at the next look at the window. */
    shell_pump_events();
}

void display_close(void)
{
    if (window != nullptr) {
        screen = window;
        window = nullptr;
    }
    if (picture != nullptr) {
        destroy_bitmap(picture);
        picture = nullptr;
    }
    if (shadow != nullptr) {
        destroy_bitmap(shadow);
        shadow = nullptr;
    }
    current.scale = 0;
}
