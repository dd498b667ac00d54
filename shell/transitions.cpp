/* transitions.cpp -- fades between a plain colour and a full-screen picture,
   timed on the game clock so a slow machine shows fewer steps, not a
   longer fade. */
#include "shell/transitions.h"

#include "shell/shared.h"
#include "shell/shell.h"

#include <allegro.h>

/* Steps the fade; fade_in chooses the direction of the opacity. */
static void fade(BITMAP *picture, int ms, int x, int y, int colour, int fade_in)
{
    BITMAP *frame = create_bitmap(screen->w, screen->h);
    BITMAP *copy = create_bitmap(picture->w, picture->h);
    if (!frame || !copy) {
        /* Out of memory: skip the steps, but still end on the final frame. */
        ms = 0;
    } else {
        clear_to_color(copy, bitmap_mask_color(copy));
        draw_sprite(copy, picture, 0, 0);
    }
    long start = timer_elapsed_ms();
    int t = 0;
    /* A quit request skips to the last frame. */
    while (t < ms && !shell_quit_requested()) {
        int a = t * 255 / ms;
        clear_to_color(frame, colour);
        set_trans_blender(0, 0, 0, fade_in ? a : 255 - a);
        draw_trans_sprite(frame, copy, x, y);
        shell_vsync();
        blit(frame, screen, 0, 0, 0, 0, screen->w, screen->h);
        t = (int)(timer_elapsed_ms() - start);
    }
    shell_vsync();
    if (fade_in) {
        blit(copy ? copy : picture, screen, 0, 0, 0, 0, picture->w, picture->h);
    } else if (frame) {
        clear_to_color(frame, colour);
        blit(frame, screen, 0, 0, 0, 0, screen->w, screen->h);
    } else {
        clear_to_color(screen, colour);
    }
    if (copy) {
        destroy_bitmap(copy);
    }
    if (frame) {
        destroy_bitmap(frame);
    }
}

void transition_fade_in(BITMAP *picture, int ms, int x, int y, int colour)
{
    fade(picture, ms, x, y, colour, 1);
}

void transition_fade_out(BITMAP *picture, int ms, int x, int y, int colour)
{
    fade(picture, ms, x, y, colour, 0);
}
