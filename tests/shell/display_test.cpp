/* display_test.cpp -- how large the window is on each desktop, and the
   whole-pixel copy of the picture to it: crisp blocks, only changed rows. */
#include "shell/display.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>
#include <gtest/gtest.h>

TEST(DisplayLayout, FitsTheDesktop)
{
    struct row {
        int desk_w, desk_h, requested, fullscreen;
        display_layout want;
    };
    const row rows[] = {
        /* windowed, chosen: as large as fits with room for panels, at most 2 */
        {0, 0, 0, 0, {1, 0, 800, 600, 0, 0}}, /* desktop unknown */
        {1024, 768, 0, 0, {1, 0, 800, 600, 0, 0}},
        {1920, 1080, 0, 0, {1, 0, 800, 600, 0, 0}}, /* 1200 rows would not fit */
        {1920, 1300, 0, 0, {2, 0, 1600, 1200, 0, 0}},
        {1920, 1299, 0, 0, {1, 0, 800, 600, 0, 0}}, /* no room left for a panel */
        {2560, 1440, 0, 0, {2, 0, 1600, 1200, 0, 0}},
        {3840, 2160, 0, 0, {2, 0, 1600, 1200, 0, 0}}, /* 3 only when asked */
        /* windowed, asked: the player's choice stands */
        {3840, 2160, 3, 0, {3, 0, 2400, 1800, 0, 0}},
        {1024, 768, 2, 0, {2, 0, 1600, 1200, 0, 0}},
        {1024, 768, 9, 0, {1, 0, 800, 600, 0, 0}}, /* out of range: chosen */
        /* full screen: the desktop's size, the largest scale that fits, centred */
        {1920, 1080, 0, 1, {1, 1, 1920, 1080, 560, 240}},
        {2560, 1440, 0, 1, {2, 1, 2560, 1440, 480, 120}},
        {3840, 2160, 0, 1, {3, 1, 3840, 2160, 720, 180}},
        {3840, 2160, 2, 1, {2, 1, 3840, 2160, 1120, 480}},
        {1920, 1080, 4, 1, {1, 1, 1920, 1080, 560, 240}}, /* never beyond the desktop */
        {800, 600, 0, 1, {1, 1, 800, 600, 0, 0}},
        {640, 480, 0, 1, {1, 0, 800, 600, 0, 0}}, /* too small: a plain window */
    };
    for (const row &r : rows) {
        display_layout got = display_choose(r.desk_w, r.desk_h, r.requested, r.fullscreen);
        SCOPED_TRACE(testing::Message() << r.desk_w << "x" << r.desk_h << " asked " << r.requested
                                        << (r.fullscreen ? " full screen" : " windowed"));
        EXPECT_EQ(got.scale, r.want.scale);
        EXPECT_EQ(got.fullscreen, r.want.fullscreen);
        EXPECT_EQ(got.window_w, r.want.window_w);
        EXPECT_EQ(got.window_h, r.want.window_h);
        EXPECT_EQ(got.x, r.want.x);
        EXPECT_EQ(got.y, r.want.y);
    }
}

/* A picture with a different colour at every pixel of a few rows. */
static void paint(BITMAP *b, int seed)
{
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            putpixel(b, x, y, makecol((x * 7 + seed) & 255, (y * 3 + x) & 255, (x ^ y) & 255));
        }
    }
}

/* Every window pixel is the picture's pixel under it; the border stays. */
static void expect_blocks(BITMAP *pic, BITMAP *win, int scale, int x0, int y0, int border)
{
    int wrong = 0;
    for (int y = 0; y < win->h; y++) {
        for (int x = 0; x < win->w; x++) {
            int px = x - x0;
            int py = y - y0;
            int inside = px >= 0 && py >= 0 && px < GAME_W * scale && py < GAME_H * scale;
            int want = inside ? getpixel(pic, px / scale, py / scale) : border;
            wrong += getpixel(win, x, y) != want;
        }
    }
    EXPECT_EQ(wrong, 0) << "scale " << scale;
}

TEST(DisplayCopy, EveryPixelBecomesAWholeBlock)
{
    headless_start();
    /* Every scale at the usual depth; the other depths' own pixel sizes
       at the scales of a large window. */
    const struct {
        int depth, scale;
    } cases[] = {{16, 1}, {16, 2}, {16, 3}, {16, 4}, {15, 2}, {24, 3}, {32, 2}, {32, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bpp, scale " << c.scale);
        set_color_depth(c.depth);
        BITMAP *pic = create_bitmap(GAME_W, GAME_H);
        BITMAP *shadow = create_bitmap(GAME_W, GAME_H);
        paint(pic, c.depth);
        /* centred in a larger field, as on a full screen */
        BITMAP *win = create_bitmap(GAME_W * c.scale + 20, GAME_H * c.scale + 10);
        int border = makecol(1, 2, 3);
        clear_to_color(win, border);
        EXPECT_EQ(display_scale_rows(pic, shadow, win, c.scale, 10, 5, 1), GAME_H);
        expect_blocks(pic, win, c.scale, 10, 5, border);
        destroy_bitmap(win);
        destroy_bitmap(shadow);
        destroy_bitmap(pic);
    }
    set_color_depth(16);
}

TEST(DisplayCopy, OnlyChangedRowsAreCopied)
{
    headless_start();
    BITMAP *pic = create_bitmap(GAME_W, GAME_H);
    BITMAP *shadow = create_bitmap(GAME_W, GAME_H);
    BITMAP *win = create_bitmap(GAME_W * 2, GAME_H * 2);
    paint(pic, 1);
    display_scale_rows(pic, shadow, win, 2, 0, 0, 1);
    EXPECT_EQ(display_scale_rows(pic, shadow, win, 2, 0, 0, 0), 0) << "an unchanged picture copies nothing";

    putpixel(pic, 799, 0, makecol(255, 255, 255));         /* last pixel of the first row */
    rectfill(pic, 100, 300, 120, 309, makecol(0, 0, 255)); /* ten rows in the middle */
    putpixel(pic, 0, 599, makecol(0, 0, 0));
    EXPECT_EQ(display_scale_rows(pic, shadow, win, 2, 0, 0, 0), 12);
    expect_blocks(pic, win, 2, 0, 0, 0);

    clear_to_color(pic, makecol(255, 255, 0));
    EXPECT_EQ(display_scale_rows(pic, shadow, win, 2, 0, 0, 0), GAME_H);
    expect_blocks(pic, win, 2, 0, 0, 0);
    destroy_bitmap(win);
    destroy_bitmap(shadow);
    destroy_bitmap(pic);
}

/* Only the rectangles a screen names are looked at; in them every
   changed pixel arrives, at a row's ends as in its middle (the search
   for the changed columns goes a word at a time), and nothing around a
   change is sent again. */
TEST(DisplayCopy, NamedRectanglesAndChangedColumnsOnly)
{
    headless_start();
    for (int scale = 1; scale <= 3; scale++) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        BITMAP *pic = create_bitmap(GAME_W, GAME_H);
        BITMAP *shadow = create_bitmap(GAME_W, GAME_H);
        BITMAP *win = create_bitmap(GAME_W * scale, GAME_H * scale);
        paint(pic, 3);
        display_scale_rows(pic, shadow, win, scale, 0, 0, 1);
        /* A mark on the window where the picture does not change: a copy
           that sent more than the changes would paint over it. */
        int mark = makecol(1, 2, 3);
        rectfill(win, 400 * scale, 100 * scale, 401 * scale, 101 * scale, mark);

        int white = makecol(255, 255, 255);
        putpixel(pic, 0, 10, white);     /* a row's first pixel */
        putpixel(pic, 799, 11, white);   /* a row's last */
        putpixel(pic, 5, 100, white);    /* left of the mark, same rows */
        putpixel(pic, 20, 101, white);
        putpixel(pic, 797, 200, white);
        putpixel(pic, 300, 500, white);  /* outside every rectangle named */
        display_rect rects[] = {{0, 0, 800, 20}, {0, 90, 800, 20}, {0, 95, 10, 10} /* overlaps */, {700, 200, 100, 1}};
        EXPECT_EQ(display_copy_changed(pic, shadow, win, scale, 0, 0, rects, 4, 0), 5);

        int s = scale;
        EXPECT_EQ(getpixel(win, 0, 10 * s), white);
        EXPECT_EQ(getpixel(win, 799 * s + s - 1, 11 * s + s - 1), white);
        EXPECT_EQ(getpixel(win, 5 * s, 100 * s), white);
        EXPECT_EQ(getpixel(win, 20 * s, 101 * s), white);
        EXPECT_EQ(getpixel(win, 797 * s, 200 * s), white);
                EXPECT_NE(getpixel(win, 300 * s, 500 * s), white) << "a change outside the rectangles was sent";
        EXPECT_EQ(getpixel(win, 400 * s, 100 * s), mark) << "the columns between two changes were sent again";

        /* The whole picture looked at later: the change left out arrives. */
        EXPECT_EQ(display_scale_rows(pic, shadow, win, scale, 0, 0, 0), 1);
        EXPECT_EQ(getpixel(win, 300 * s, 500 * s), white);
        destroy_bitmap(win);
        destroy_bitmap(shadow);
        destroy_bitmap(pic);
    }
}

/* The window (a stand-in) after each present shows the picture exactly:
   a loop's frames copied in as declared rectangles, the first after other
   drawing and the next ones in stride; drawing straight on the screen
   between them, shown or put back without a present; more changed blocks
   than are kept one by one; a present told nothing changed. A mark
   painted on the window shows what a present sent beyond the changes. */
TEST(DisplayPresent, TheWindowShowsThePictureWhateverWayItCame)
{
    headless_start();
    BITMAP *headless_screen = screen;
    for (int scale = 1; scale <= 2; scale++) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        BITMAP *win = create_bitmap(GAME_W * scale, GAME_H * scale);
        BITMAP *frame = create_bitmap(GAME_W, GAME_H);
        BITMAP *before = create_bitmap(GAME_W, GAME_H);
        display_open_stand_in(win, scale);
        paint(screen, 5);
        display_present();
        expect_blocks(screen, win, scale, 0, 0, 0);

        int mark = makecol(1, 2, 3), white = makecol(255, 255, 255), blue = makecol(0, 0, 255);
        auto put_mark = [&] { rectfill(win, 700 * scale, 500 * scale, 701 * scale, 501 * scale, mark); };
        auto marked = [&] { return getpixel(win, 700 * scale, 500 * scale) == mark; };
        /* The mark painted over again with the picture under it. */
        auto unmark = [&](BITMAP *pic) {
            for (int y = 500 * scale; y <= 501 * scale; y++) {
                for (int x = 700 * scale; x <= 701 * scale; x++) {
                    putpixel(win, x, y, getpixel(pic, x / scale, y / scale));
                }
            }
        };
        display_rect whole = {0, 0, GAME_W, GAME_H};

        /* A loop's frames: only their changes are put in place and sent. */
        blit(screen, before, 0, 0, 0, 0, GAME_W, GAME_H);
        blit(screen, frame, 0, 0, 0, 0, GAME_W, GAME_H);
        for (int f = 0; f < 3; f++) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            put_mark();
            rectfill(frame, 10 + f, 20, 60 + f, 25, makecol(255, f * 100, 0));
            putpixel(frame, 799, 599, f == 1 ? white : blue); /* outside the first rectangle */
            display_rect declared[] = {{0, 0, 400, 300}, {750, 0, 50, 600}};
            display_copy_rects(frame, declared, 2);
            EXPECT_EQ(getpixel(screen, 30, 22), makecol(255, f * 100, 0)) << "the screen has the frame at once";
            display_present();
            EXPECT_TRUE(marked()) << "only the changes are sent";
            if (f == 1) {
                display_nothing_new();
                display_present();
                EXPECT_TRUE(marked());
            }
            unmark(frame);
            expect_blocks(frame, win, scale, 0, 0, 0);
        }

        /* Drawing straight on the screen after the loop's frames arrives,
           even where it puts back what was there before them. */
        blit(before, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        rectfill(screen, 300, 400, 320, 410, blue);
        display_present();
        expect_blocks(screen, win, scale, 0, 0, 0);
        put_mark();
        putpixel(screen, 5, 5, white);
        display_present();
        EXPECT_TRUE(marked()) << "a whole compare again sends only the changes";
        unmark(screen);

        /* A title shown over the loop and something else left on the
           screen without a present (a fade's last step): the loop's next
           frame shows all of itself, though it names only what it changed,
           and so do the ones in stride after it. */
        blit(screen, frame, 0, 0, 0, 0, GAME_W, GAME_H);
        rectfill(screen, 0, 250, 799, 350, makecol(40, 40, 40));
        display_present();
        clear_to_color(screen, makecol(0, 0, 0));
        display_rect small = {0, 0, 10, 10};
        for (int f = 0; f < 3; f++) {
            if (f > 0) {
                display_nothing_new();
                display_present();
            }
            rectfill(frame, 0, 0, 9, 9, makecol(f * 80, 0, 0));
            display_copy_rects(frame, &small, 1);
            display_present();
            expect_blocks(frame, win, scale, 0, 0, 0);
        }

        /* More changed blocks than are kept one by one: all arrive. */
        for (int i = 0; i < 150; i++) {
            putpixel(frame, (i * 37) % GAME_W, i * 4, makecol(i, 255 - i, 7));
        }
        display_copy_rects(frame, &whole, 1);
        display_present();
        expect_blocks(frame, win, scale, 0, 0, 0);

        display_close();
        screen = headless_screen;
        destroy_bitmap(before);
        destroy_bitmap(frame);
        destroy_bitmap(win);
    }
}

/* A 16-bit picture sent to a 32-bit window (the desktop's depth): every
   colour keeps its channels (within the rounding of widening 5 and 6
   bits to 8), black and white stay exact, at every column a row can
   start or end on, and each pixel is a whole block. Red sits at the top
   or at the bottom of either format, as the X server or Allegro puts it. */
TEST(DisplayCopy, SixteenBitPictureOnAThirtyTwoBitWindow)
{
    headless_start();
    const int saved[6] = {_rgb_r_shift_16, _rgb_g_shift_16, _rgb_b_shift_16,
                          _rgb_r_shift_32, _rgb_g_shift_32, _rgb_b_shift_32};
    const struct {
        int r16, b16, r32, b32;
    } layouts[] = {{11, 0, 16, 0}, {0, 11, 0, 16}, {11, 0, 0, 16}, {0, 11, 16, 0}};
    for (const auto &l : layouts) {
        _rgb_r_shift_16 = l.r16;
        _rgb_b_shift_16 = l.b16;
        _rgb_r_shift_32 = l.r32;
        _rgb_b_shift_32 = l.b32;
        BITMAP *pic = create_bitmap_ex(16, GAME_W, GAME_H);
        BITMAP *shadow = create_bitmap_ex(16, GAME_W, GAME_H);
        for (int y = 0; y < GAME_H; y++) {
            for (int x = 0; x < GAME_W; x++) {
                ((uint16_t *)pic->line[y])[x] = (uint16_t)((y * GAME_W + x) * 7); /* every value, scattered */
            }
        }
        putpixel(pic, 0, 0, makecol16(0, 0, 0));
        putpixel(pic, 799, 599, makecol16(255, 255, 255));
        for (int scale = 1; scale <= 2; scale++) {
            SCOPED_TRACE(testing::Message() << "red at " << l.r16 << " and " << l.r32 << ", scale " << scale);
            BITMAP *win = create_bitmap_ex(32, GAME_W * scale, GAME_H * scale);
            display_scale_rows(pic, shadow, win, scale, 0, 0, 1);
            int wrong = 0;
            for (int y = 0; y < win->h; y++) {
                for (int x = 0; x < win->w; x++) {
                    int p = getpixel(pic, x / scale, y / scale), q = getpixel(win, x, y);
                    wrong += abs(getr16(p) - getr32(q)) > 1 || abs(getg16(p) - getg32(q)) > 1 ||
                             abs(getb16(p) - getb32(q)) > 1;
                }
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(getpixel(win, 0, 0), makecol32(0, 0, 0));
            EXPECT_EQ(getpixel(win, win->w - 1, win->h - 1), makecol32(255, 255, 255));

            /* A change in the middle of a row: only its columns. */
            int mark = makecol32(1, 2, 3);
            clear_to_color(win, mark);
            putpixel(pic, 403, 300, makecol16(255, 0, 0));
            EXPECT_EQ(display_scale_rows(pic, shadow, win, scale, 0, 0, 0), 1);
            EXPECT_EQ(getpixel(win, 403 * scale, 300 * scale), makecol32(255, 0, 0));
            EXPECT_EQ(getpixel(win, 402 * scale, 300 * scale), mark);
            EXPECT_EQ(getpixel(win, 404 * scale, 300 * scale), mark);
            putpixel(pic, 403, 300, makecol16(0, 0, 0));
            destroy_bitmap(win);
        }
        destroy_bitmap(shadow);
        destroy_bitmap(pic);
    }
    _rgb_r_shift_16 = saved[0];
    _rgb_g_shift_16 = saved[1];
    _rgb_b_shift_16 = saved[2];
    _rgb_r_shift_32 = saved[3];
    _rgb_g_shift_32 = saved[4];
    _rgb_b_shift_32 = saved[5];
}
