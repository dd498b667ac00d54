/* overlay.h -- what the dialog and result screens share: their data files,
   and saving and darkening the part of the screen they cover. */
#ifndef SCREENS_OVERLAY_H
#define SCREENS_OVERLAY_H

struct BITMAP;
struct DATAFILE;

#define DIALOGS_FILE "datos/mp01.dat"
#define FONTS_FILE "datos/mp03.dat"
#define SOUNDS_FILE "datos/mp15.dat"

/* The title's and the quit question's band: full width, in the middle. */
#define BAND_H 200
#define BAND_Y ((GAME_H - BAND_H) / 2)

/* How dark the covered picture gets behind a band and behind a panel. */
#define BAND_DARKNESS 100
#define PANEL_DARKNESS 150

#define MSG_OUT_OF_MEMORY "No hay memoria suficiente.\n\nNot enough memory."

/* A new w x h picture; ends the program when memory runs out. */
BITMAP *overlay_bitmap(int w, int h);
/* Called when a screen opens: a copy of the screen's w x h area at (x, y),
   to put back when it closes. */
BITMAP *overlay_save(int x, int y, int w, int h);
/* A darkened copy of picture: black laid over it through the burn blender
   at the given alpha. */
BITMAP *overlay_darkened(BITMAP *picture, int alpha);
/* Called when a screen closes: puts the saved area back and frees it. */
void overlay_restore(BITMAP *saved, int x, int y);

/* One picture of the dialogs' data file; ends the program with
   MSG_DIALOGS when it is missing. */
DATAFILE *overlay_load_picture(const char *name);

#endif
