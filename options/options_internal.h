/* options_internal.h -- what the options screen's files share: its loaded
   resources and its drawing steps. */
#ifndef OPTIONS_OPTIONS_INTERNAL_H
#define OPTIONS_OPTIONS_INTERNAL_H

#include "data_positions.h"
#include "options/options_logic.h"
#include "records/hiscores.h"
#include "text/text.h"

struct BITMAP;
struct DATAFILE;

/* Objects of datos/mp10.dat. */
enum {
    OPT_PIC_BACKGROUND = MP10_FONDO,
    OPT_PIC_CURSOR = MP10_CURSOR,
    OPT_PIC_LAYER_0 = MP10_ESTRELLA,
    OPT_PIC_LAYER_1 = MP10_NOTAS,
    OPT_PIC_LAYER_2 = MP10_TECLA,
    OPT_PIC_TITLE_ES = MP10_TITULO_ES,
    OPT_PIC_TITLE_EN = MP10_TITULO_EN
};

/* Loaded by options_load_resources, released by options_unload_resources. */
extern BITMAP *options_buffer;
extern DATAFILE *options_data;
extern text_font *options_font_small; /* ZERO_THREES, 20 pixels */
extern text_font *options_font_large; /* ZERO_THREES, 40 pixels */
extern text_font *options_font_tiny;  /* ZERO_THREES, 15 pixels: the chart's and keys' labels */
extern score_table options_scores[2]; /* races, kitchen; read on entry */
/* Raised each time a prompt is drawn; the cursor shows on 5 counts of 10. */
extern int options_blink;

void options_load_resources(void);
void options_unload_resources(void);

/* Draws the whole frame for o into options_buffer. */
void options_draw_frame(const options_state *o, int sound_off);

/* The name prompt (kind 0) or password prompt (1) over the user list; the
   password prompt shows only the error while wrong is above 0. */
void draw_prompt(int kind, const char *text, int wrong);
/* The statistics view of o's current user, on o's page (stats_draw.cpp). */
void draw_statistics(const options_state *o);
/* The progress chart of s in the frame (x0, y0)-(x1, y1) of b; nothing
   is drawn outside the frame. */
void draw_progress_chart(BITMAP *b, const history_summary *s, int language, int x0, int y0, int x1, int y1);
/* A mode's five best scores (0 races, 1 kitchen). */
void draw_score_panel(int mode);

#endif
