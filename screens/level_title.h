/* level_title.h -- one frame of the level title, drawn from what the title
   loaded; shared by the title's loop and its benchmark. */
#ifndef SCREENS_LEVEL_TITLE_H
#define SCREENS_LEVEL_TITLE_H

#include "text/text.h"

struct BITMAP;

typedef struct title_scene {
    text_font *letters; /* the bouncing title */
    text_font *subfont; /* the flying subtitle */
    BITMAP *dark;       /* the darkened band, each frame's background */
    BITMAP *band;       /* where the frame is drawn */
    char title[32];     /* "Nivel 3" / "Level 3" */
    const char *subtitle;
    int subtitle_w;
    int colours[7];
    int black, white;
} title_scene;

/* Called by show_level_title for frame t (TITLE_FIRST_T upwards) at wave
   phase p: the darkened band, the letters and the subtitle, into band. */
void title_draw_frame(title_scene *s, int t, int p);

/* Fills in the title text, the subtitle and the colours of a scene whose
   fonts are loaded; the bitmaps are the caller's. */
void title_prepare(title_scene *s, int number, const char *english, const char *spanish, int lang);

#endif
