/* display.cpp -- the real window behind the 800x600 picture: opening it at
   a whole-pixel scale or over the whole desktop, and copying the changed
   rows of the picture to it at the pacing points. With startup.cpp and
   timing.cpp, the only place that sets a graphics mode. */
#include "shell/display.h"

#include "shell/events.h"
#include "shell/shared.h"

#include <allegro.h>
#include <xalleg.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

static int requested_scale = 0;
static int requested_fullscreen = 0;

static display_layout current = {0, 0, 0, 0, 0, 0};
static BITMAP *window = nullptr;  /* Allegro's own screen while ours stands in */
static BITMAP *picture = nullptr; /* what the screens see as `screen` */
static BITMAP *shadow = nullptr;  /* the picture as last shown, to find changed rows */
static int show_all = 0;

/* What a screen declared since the last present (-1: nothing, so the
   whole picture is compared with the shadow): the blocks that changed,
   already copied into the picture, to send as they are. */
#define MAX_SENDS 64
static display_rect sends[MAX_SENDS];
static int send_count = -1;
/* Declared frames go into the picture without touching the shadow: the
   next whole compare cannot trust it and sends everything once. */
static int shadow_stale = 0;
/* The last present was a declared one, so the picture is what the window
   shows: a screen loop in its stride. Anything else (a title, a question
   that drew on the screen and put it back) leaves the picture unknown
   until a declared frame has been compared with the shadow. */
static int in_stride = 0;
static void (*first_picture_step)(void) = nullptr;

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

/* The first differing byte of a and b (n bytes, known to differ), looked
   for a word at a time. */
static int first_difference(const unsigned char *a, const unsigned char *b, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        memcpy(&x, a + i, 8);
        memcpy(&y, b + i, 8);
        if (x != y) {
            break;
        }
    }
    while (i < n - 1 && a[i] == b[i]) {
        i++;
    }
    return i;
}

/* The last differing byte of a and b (n bytes, known to differ). */
static int last_difference(const unsigned char *a, const unsigned char *b, int n)
{
    int i = n;
    for (; i - 8 >= 0; i -= 8) {
        uint64_t x, y;
        memcpy(&x, a + i - 8, 8);
        memcpy(&y, b + i - 8, 8);
        if (x != y) {
            break;
        }
    }
    i--;
    while (i > 0 && a[i] == b[i]) {
        i--;
    }
    return i;
}

/* Enlarged rows wait here before going to the window in one blit. */
#define STRIP_ROWS 32
static BITMAP *strip = nullptr;

/* A row of our 16-bit pixels (5, 6 and 5 bits) as 32-bit ones (8 bits
   each, the top byte 0): each channel widened by repeating its top bits,
   so that black stays black and white white. The channel in the top 5
   bits goes to bits 16..23, or with swap to bits 0..7. */
static void widen_row(const uint16_t *s, uint32_t *d, int w, int swap)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i five = _mm_set1_epi16(0x1F), six = _mm_set1_epi16(0x3F);
    for (; x + 8 <= w; x += 8) {
        __m128i p = _mm_loadu_si128((const __m128i *)(s + x));
        __m128i hi = _mm_srli_epi16(p, 11);
        __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), six);
        __m128i lo = _mm_and_si128(p, five);
        hi = _mm_or_si128(_mm_slli_epi16(hi, 3), _mm_srli_epi16(hi, 2));
        g = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
        lo = _mm_or_si128(_mm_slli_epi16(lo, 3), _mm_srli_epi16(lo, 2));
        __m128i top = swap ? lo : hi, bottom = swap ? hi : lo;
        __m128i low_half = _mm_or_si128(_mm_slli_epi16(g, 8), bottom);
        _mm_storeu_si128((__m128i *)(d + x), _mm_unpacklo_epi16(low_half, top));
        _mm_storeu_si128((__m128i *)(d + x + 4), _mm_unpackhi_epi16(low_half, top));
    }
#endif
    for (; x < w; x++) {
        uint32_t p = s[x], hi = p >> 11, g = (p >> 5) & 0x3F, lo = p & 0x1F;
        hi = hi << 3 | hi >> 2;
        g = g << 2 | g >> 4;
        lo = lo << 3 | lo >> 2;
        d[x] = swap ? (lo << 16 | g << 8 | hi) : (hi << 16 | g << 8 | lo);
    }
}

/* How pixels go from src to dst by widen_row: 0 they do not (Allegro's
   own conversion, far slower, does it), 1 as they are, 2 swapped (red
   and blue sit at opposite ends in the two formats). */
static int widening(BITMAP *src, BITMAP *dst)
{
    if (bitmap_color_depth(src) != 16 || bitmap_color_depth(dst) != 32 || _rgb_g_shift_16 != 5 ||
        _rgb_g_shift_32 != 8) {
        return 0;
    }
    int r_top = _rgb_r_shift_16 == 11 && _rgb_b_shift_16 == 0;
    int r_bottom = _rgb_r_shift_16 == 0 && _rgb_b_shift_16 == 11;
    int r_high = _rgb_r_shift_32 == 16 && _rgb_b_shift_32 == 0;
    int r_low = _rgb_r_shift_32 == 0 && _rgb_b_shift_32 == 16;
    if ((r_top && r_high) || (r_bottom && r_low)) {
        return 1;
    }
    return (r_top && r_low) || (r_bottom && r_high) ? 2 : 0;
}

/* Row sy of src from column x0 (w pixels) as rows dy..dy+scale-1 of dst
   from column dx, each pixel scale x scale, widened when widen is set
   (see widening). */
static void put_row(BITMAP *src, int sy, int x0, int w, BITMAP *dst, int dy, int dx, int scale, int widen)
{
    static uint32_t wide[GAME_W];
    int src_bytes = (bitmap_color_depth(src) + 7) / 8, bytes = widen ? 4 : src_bytes;
    const unsigned char *in = src->line[sy] + x0 * src_bytes;
    unsigned char *out = dst->line[dy] + dx * bytes;
    if (widen) {
        widen_row((const uint16_t *)in, scale == 1 ? (uint32_t *)out : wide, w, widen == 2);
        in = (const unsigned char *)wide;
    }
    if (!widen || scale > 1) {
        scale_row(in, out, w, bytes, scale);
    }
    for (int k = 1; k < scale; k++) {
        memcpy(dst->line[dy + k] + dx * bytes, out, (size_t)w * scale * bytes);
    }
}

/* Allegro keeps the window's pixels in the X image it sends from. When
   they are in the window's own format (Allegro converts nothing), the
   window's rows are that image's rows: ours are widened straight into it
   and sent with one put, instead of through `strip` and Allegro's copy
   of it. Found at open; display_direct = 0 makes every block go
   Allegro's way. */
int display_direct = 1;
static XImage *direct = nullptr;

static XImage *direct_image(BITMAP *shown)
{
    XImage *image = _xwin.ximage;
    if (!display_direct || image == nullptr || !_xwin.matching_formats || _xwin.in_dga_mode || _xwin.scroll_x ||
        _xwin.scroll_y || image->bits_per_pixel != 32 || bitmap_color_depth(shown) != 32 ||
        image->width < shown->w || image->height < shown->h) {
        return nullptr;
    }
    for (int y = 0; y < shown->h; y++) {
        if (shown->line[y] != (unsigned char *)image->data + (long)y * image->bytes_per_line) {
            return nullptr;
        }
    }
    return image;
}

/* Sends columns x0..x1 of rows y0..y0+rows-1 of src to dst at (ox, oy),
   each pixel a scale x scale block: one blit a block of rows, so the
   window hears of one rectangle instead of each line. */
static void send_block(BITMAP *src, BITMAP *dst, int scale, int ox, int oy, int x0, int x1, int y0, int rows)
{
    int w = x1 - x0 + 1;
    int widen = widening(src, dst);
    if (scale == 1 && !widen) {
        blit(src, dst, x0, y0, ox + x0, oy + y0, w, rows);
        return;
    }
    if (direct != nullptr && dst == window && widen) {
        int bx = ox + x0 * scale, by = oy + y0 * scale;
        for (int r = 0; r < rows; r++) {
            put_row(src, y0 + r, x0, w, dst, by + r * scale, bx, scale, widen);
        }
        if (_xwin.use_shm) {
            XShmPutImage(_xwin.display, _xwin.window, _xwin.gc, direct, bx, by, bx, by, w * scale, rows * scale, False);
        } else {
            XPutImage(_xwin.display, _xwin.window, _xwin.gc, direct, bx, by, bx, by, w * scale, rows * scale);
        }
        return;
    }
    int depth = widen ? 32 : bitmap_color_depth(src);
    if (strip == nullptr || bitmap_color_depth(strip) != depth) {
        if (strip != nullptr) {
            destroy_bitmap(strip);
        }
        strip = create_bitmap_ex(depth, GAME_W * DISPLAY_MAX_SCALE, STRIP_ROWS * DISPLAY_MAX_SCALE);
        if (strip == nullptr) {
            stretch_blit(src, dst, x0, y0, w, rows, ox + x0 * scale, oy + y0 * scale, w * scale, rows * scale);
            return;
        }
    }
    for (int done = 0; done < rows; done += STRIP_ROWS) {
        int n = rows - done < STRIP_ROWS ? rows - done : STRIP_ROWS;
        for (int r = 0; r < n; r++) {
            put_row(src, y0 + done + r, x0, w, strip, r * scale, 0, scale, widen);
        }
        blit(strip, dst, 0, 0, ox + x0 * scale, oy + (y0 + done) * scale, w * scale, n * scale);
    }
}

/* Compares the rectangle r of src with base row by row, copies the
   changed columns into base, and hands each run of changed rows to
   block(x0, x1, y0, rows) as one rectangle as wide as its changes. With
   all set, every row counts as changed. Returns how many rows changed. */
template <class Block>
static int compare_rect(BITMAP *src, BITMAP *base, const display_rect &r, int all, Block block)
{
    int bytes = (bitmap_color_depth(src) + 7) / 8;
    int rx0 = r.x < 0 ? 0 : r.x;
    int ry0 = r.y < 0 ? 0 : r.y;
    int rx1 = r.x + r.w > src->w ? src->w : r.x + r.w;
    int ry1 = r.y + r.h > src->h ? src->h : r.y + r.h;
    if (rx0 >= rx1 || ry0 >= ry1) {
        return 0;
    }
    int len = (rx1 - rx0) * bytes;
    int copied = 0;
    /* The block of changed rows under way: its first row and columns. */
    int by = -1, bx0 = 0, bx1 = 0;
    for (int sy = ry0; sy <= ry1; sy++) {
        int changed = 0, a = 0, b = len - 1;
        if (sy < ry1) {
            const unsigned char *s = src->line[sy] + rx0 * bytes;
            unsigned char *d = base->line[sy] + rx0 * bytes;
            if (all) {
                changed = 1;
            } else if (memcmp(s, d, len) != 0) {
                changed = 1;
                a = first_difference(s, d, len);
                b = last_difference(s, d, len);
                a -= a % bytes;
                b += bytes - 1 - b % bytes;
            }
            if (changed) {
                memcpy(d + a, s + a, b - a + 1);
                copied++;
            }
        }
        if (changed) {
            int px0 = rx0 + a / bytes, px1 = rx0 + b / bytes;
            if (by < 0) {
                by = sy;
                bx0 = px0;
                bx1 = px1;
            } else {
                bx0 = px0 < bx0 ? px0 : bx0;
                bx1 = px1 > bx1 ? px1 : bx1;
            }
        } else if (by >= 0) {
            block(bx0, bx1, by, sy - by);
            by = -1;
        }
    }
    return copied;
}

int display_copy_changed(BITMAP *src, BITMAP *shadow_bmp, BITMAP *dst, int scale, int x, int y,
                         const display_rect *rects, int n, int all)
{
    int copied = 0;
    for (int i = 0; i < n; i++) {
        copied += compare_rect(src, shadow_bmp, rects[i], all, [&](int x0, int x1, int y0, int rows) {
            send_block(src, dst, scale, x, y, x0, x1, y0, rows);
        });
    }
    return copied;
}

int display_scale_rows(BITMAP *src, BITMAP *shadow_bmp, BITMAP *dst, int scale, int x, int y, int all)
{
    display_rect whole = {0, 0, src->w, src->h};
    return display_copy_changed(src, shadow_bmp, dst, scale, x, y, &whole, 1, all);
}

/* Tries every colour depth for one mode; 1 when one opened. */
static int try_mode(int card, int w, int h)
{
    /* On a 32-bit desktop the window takes its depth and the picture
       stays 16-bit: widening our pixels ourselves is cheaper than
       Allegro's conversion of a 16-bit window to the desktop's. */
    if (desktop_color_depth() == 32) {
        set_color_depth(32);
        if (set_gfx_mode(card, w, h, 0, 0) == 0) {
            set_color_depth(16);
            return 1;
        }
    }
    static const int depths[4] = {16, 15, 24, 32};
    for (int i = 0; i < 4; i++) {
        set_color_depth(depths[i]);
        if (set_gfx_mode(card, w, h, 0, 0) == 0) {
            return 1;
        }
    }
    return 0;
}

/* Puts our picture in front of the window: the screens draw on it. */
static int stand_in_picture(BITMAP *shown, display_layout l)
{
    picture = create_bitmap(GAME_W, GAME_H);
    shadow = create_bitmap(GAME_W, GAME_H);
    if (picture == nullptr || shadow == nullptr) {
        display_close();
        return -1;
    }
    window = shown;
    clear_to_color(window, makecol(0, 0, 0));
    clear_to_color(picture, makecol(0, 0, 0));
    screen = picture;
    current = l;
    show_all = 1;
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

    if (stand_in_picture(screen, want) != 0) {
        return -1;
    }
    direct = direct_image(window);
    return 0;
}

void display_open_stand_in(BITMAP *stand_in, int scale)
{
    display_layout l = {scale, 0, GAME_W * scale, GAME_H * scale, 0, 0};
    stand_in_picture(stand_in, l);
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
    int copied = 0;
    if (send_count >= 0 && !show_all) {
        if (send_count > 0) {
            acquire_bitmap(window);
        }
        for (int i = 0; i < send_count; i++) {
            const display_rect &r = sends[i];
            send_block(picture, window, current.scale, current.x, current.y, r.x, r.x + r.w - 1, r.y, r.h);
            copied += r.h;
        }
        if (send_count > 0) {
            release_bitmap(window);
        }
    } else {
        acquire_bitmap(window);
        int all = show_all || shadow_stale;
        display_rect whole = {0, 0, GAME_W, GAME_H};
        copied = display_copy_changed(picture, shadow, window, current.scale, current.x, current.y, &whole, 1, all);
        release_bitmap(window);
        shadow_stale = 0;
    }
    in_stride = send_count >= 0 && !show_all;
    show_all = 0;
    send_count = -1;
    /* Sends it now rather than at the next look at the window. */
    if (copied > 0) {
        shell_pump_events();
        if (first_picture_step != nullptr) {
            void (*step)(void) = first_picture_step;
            first_picture_step = nullptr;
            step();
        }
    }
}

int display_sends_directly(void)
{
    return direct != nullptr;
}

void display_nothing_new(void)
{
    display_copy_rects(nullptr, nullptr, 0);
}

void display_after_first_picture(void (*step)(void))
{
    first_picture_step = step;
}

/* Keeps a changed block for the present, merged into the last one when
   there are more than anyone keeps track of (sending more is harmless). */
static void keep_send(int x0, int x1, int y0, int rows)
{
    display_rect r = {x0, y0, x1 - x0 + 1, rows};
    if (send_count == MAX_SENDS) {
        display_rect &last = sends[MAX_SENDS - 1];
        int right = last.x + last.w > r.x + r.w ? last.x + last.w : r.x + r.w;
        int bottom = last.y + last.h > r.y + r.h ? last.y + last.h : r.y + r.h;
        last.x = last.x < r.x ? last.x : r.x;
        last.y = last.y < r.y ? last.y : r.y;
        last.w = right - last.x;
        last.h = bottom - last.y;
        return;
    }
    sends[send_count++] = r;
}

void display_copy_rects(BITMAP *src, const display_rect *rects, int n)
{
    if (window == nullptr) {
        for (int i = 0; i < n; i++) {
            blit(src, screen, rects[i].x, rects[i].y, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
        }
        return;
    }
    if (!in_stride || show_all) {
        /* The loop's first frame after other drawing: the picture may hold
           anything, so all of src goes in. The shadow is what the window
           shows (the last present compared the whole picture with it),
           unless the whole picture goes at the next present anyway. */
        if (n > 0) {
            blit(src, picture, 0, 0, 0, 0, GAME_W, GAME_H);
        }
        if (n > 0 && !show_all) {
            display_rect whole = {0, 0, GAME_W, GAME_H};
            send_count = send_count < 0 ? 0 : send_count;
            compare_rect(src, shadow, whole, 0, keep_send);
        }
        return;
    }
    /* In stride the picture is what the window shows: one pass over the
       rectangles finds the changes and puts them in place. */
    send_count = send_count < 0 ? 0 : send_count;
    for (int i = 0; i < n; i++) {
        compare_rect(src, picture, rects[i], 0, keep_send);
    }
    shadow_stale |= n > 0;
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
    if (strip != nullptr) {
        destroy_bitmap(strip);
        strip = nullptr;
    }
    send_count = -1;
    shadow_stale = 0;
    in_stride = 0;
    current.scale = 0;
    direct = nullptr;
}
