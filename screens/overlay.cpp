/* overlay.cpp -- saving, darkening and restoring the screen under the
   dialog and result screens, and their pictures. */
#include "screens/overlay.h"

#include "screens/dialogs.h"
#include "screens/resources.h"
#include "shell/shell.h"

#include <allegro.h>

// Calls fatal_error instead of returning null, so callers use the bitmap without checking it.
BITMAP *overlay_bitmap(int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    if (!b) {
        fatal_error(MSG_OUT_OF_MEMORY);
    }
    return b;
}

BITMAP *overlay_save(int x, int y, int w, int h)
{
    BITMAP *saved = overlay_bitmap(w, h);
    blit(screen, saved, x, y, 0, 0, w, h);
    return saved;
}

// Darkens a copy, so picture itself is left as it was; the caller owns and frees both bitmaps.
BITMAP *overlay_darkened(BITMAP *picture, int alpha)
{
    BITMAP *dark = overlay_bitmap(picture->w, picture->h);
    blit(picture, dark, 0, 0, 0, 0, picture->w, picture->h);
    // Black is filled at the given alpha through the burn blender. solid_mode then turns blending
    // off again, so that later drawing is not blended.
    set_burn_blender(0, 0, 0, alpha);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(dark, 0, 0, dark->w - 1, dark->h - 1, makecol(0, 0, 0));
    solid_mode();
    return dark;
}

void overlay_restore(BITMAP *saved, int x, int y)
{
    blit(saved, screen, 0, 0, x, y, saved->w, saved->h);
    destroy_bitmap(saved);
}

// Goes through load_checked_object, so the dialogs file is checked against its sums line first.
DATAFILE *overlay_load_picture(const char *name)
{
    DATAFILE *picture = load_checked_object(DIALOGS_FILE, name);
    if (!picture) {
        fatal_error(MSG_DIALOGS);
    }
    return picture;
}
