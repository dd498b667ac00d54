/* options_draw.cpp -- drawing the options screen: the waving decorations,
   the white frame, the settings rows and sliders, the user list, the
   prompts, the statistics and the high-score panels. */
#include "options/options_internal.h"

#include "records/user_db.h"
#include "shell/bilingual.h"
#include "shell/shared.h"

#include <allegro.h>
#include <cstdio>
#include <cstring>

// Casts an object of options_data to a bitmap, so index has to name a picture object of the loaded
// datafile, as the OPT_PIC_ values do, and options_load_resources has to have run first.
static BITMAP *picture(int index)
{
    return (BITMAP *)options_data[index].dat;
}

// makecol packs the colour for the colour depth in force at the call, so these helpers compute the
// value each time instead of keeping it.
static int grey128(void)
{
    return makecol(128, 128, 128);
}

static int orange(void)
{
    return makecol(255, 103, 0);
}

/* The language of the frame being drawn. */
static int draw_language = 1;

/* Every word of the options screen. */
static const struct options_words {
    /* The settings rows' labels, top to bottom. */
    bilingual labels[7] = {
        {"Users:", "Usuarios:"},  {"Music:", "M\372sica:"},   {"FX:", "Efectos de sonido:"}, {"Language:", "Idioma:"},
        {"Records:", "Records:"}, {"Credits", "Cr\351ditos"}, {"Return", "Regresar"},
    };
    /* Choices of the rows that have two. */
    bilingual choices[5][2] = {
        {{"Select", "Seleccionar"}, {"View data", "Ver datos"}},
        {{"", ""}, {"", ""}},
        {{"", ""}, {"", ""}},
        {{"Spanish", "Espa\361ol"}, {"English", "Ingl\351s"}},
        {{"Races", "Carreras"}, {"Kitchen", "Cocina"}},
    };
    // Shown in place of the percentage beside each slider while sound is off.
    bilingual mute = {"MUTE", "SILENCIO"};
    /* The user list's header. */
    bilingual header[3] = {{"Return", "Regresar"}, {"New", "Agregar"}, {"Remove", "Quitar"}};
    // Shown under the user list in OPTIONS_USERS; remove_hint replaces it, in red, while
    // remove_mode is set.
    bilingual pick_hint = {"Pick your name and press Enter, or add a new one",
                           "Elige tu nombre y pulsa Enter, o agrega uno nuevo"};
    bilingual remove_hint = {"Pick who to remove and press Enter", "Elige a qui\351n quitar y pulsa Enter"};
    bilingual type_name = {"Type your name:", "Ingresa tu Nombre:"};
    bilingual wrong_password = {"Wrong password!", "\241Contrase\361a inv\341lida!"};
    bilingual type_password = {"Type your password:", "Ingresa tu Contrase\361a:"};
    bilingual kitchen_records = {"Kitchen Records", "R\351cords de Cocina"};
    bilingual race_records = {"Race Records", "R\351cords de Carreras"};
    bilingual place = {"Place", "Lugar"};
    bilingual name = {"Name", "Nombre"};
    bilingual score = {"Score", "Puntos"};
    bilingual level = {"Level", "Nivel"};
    bilingual go_back = {"Press any key to go back", "Pulsa una tecla para regresar"};
} WORDS = {};

// Tiles each of the three layer sprites over a 5-by-6 grid of 200-by-100 cells, shifted sideways
// by the layer's offset. Odd rows move half a sprite to the left and wave on o->frame as it is.
// Even rows wave 26*i steps later, wrapped by OPTIONS_WAVE_STEPS. For example, layer 2, row 1,
// column 0 lands at x = offsets[2] - w/2 and y = 110 + 12 * wave.
static void draw_decorations(const options_state *o)
{
    // Vertical swing of each layer, in pixels per unit of options_wave; the farther layers, with
    // lower indices, swing less.
    static const int AMPLITUDE[3] = {5, 10, 12};
    for (int i = 0; i < 3; i++) {
        BITMAP *sprite = picture(OPT_PIC_LAYER_0 + i);
        for (int r = 0; r < 6; r++) {
            for (int c = 0; c < 5; c++) {
                int odd = r % 2;
                float wave = options_wave(odd ? o->frame : (o->frame + 26 * i) % OPTIONS_WAVE_STEPS);
                int x = 200 * c + (int)o->offsets[i] - (odd ? sprite->w / 2 : 0);
                int y = 100 * r + 5 * i + (int)(AMPLITUDE[i] * wave);
                draw_sprite(options_buffer, sprite, x, y);
            }
        }
    }
}

/* A slider's track, knob and percentage; t is the track's row. */
static void draw_slider(float level, int t, int highlighted, int sound_off)
{
    // With sound off, the knob sits at the track's start and the ramp takes its level-0 colour.
    // Otherwise level (0..255) puts the knob at x = 310 + level, so 255 puts it at 565, the
    // track's right end.
    int shown = sound_off ? 0 : (int)level;
    int r, g, b;
    options_ramp_colour(shown, &r, &g, &b);
    // The track takes the blue-to-green ramp colour only on the highlighted row. For example,
    // level 0 gives (0, 0, 255) and level 255 gives (0, 255, 0).
    int ramp = highlighted ? makecol(r, g, b) : grey128();
    hline(options_buffer, 311, t, 564, ramp);
    hline(options_buffer, 310, t + 1, 565, ramp);
    hline(options_buffer, 311, t + 2, 564, ramp);
    int k = shown;
    int knob = highlighted ? makecol(0, 0, 0) : grey128();
    vline(options_buffer, k + 309, t - 3, t + 5, knob);
    vline(options_buffer, k + 311, t - 3, t + 5, knob);
    vline(options_buffer, k + 310, t - 4, t + 6, knob);
    vline(options_buffer, k + 310, t - 3, t + 5, ramp);
    // Picks the label row from the track row: the music track (317) gets 310, and any other track
    // gets the effects row, 355.
    int text_y = t == 317 ? 310 : 355;
    if (sound_off) {
        text_printf(options_buffer, options_font_small, 572, text_y, highlighted ? orange() : grey128(), "%s",
                    in_language(WORDS.mute, draw_language));
    } else {
        // Right-aligned at x 615, so the number grows to the left. For example, level 128 shows
        // "50%".
        text_printf_right(options_buffer, options_font_small, 615, text_y, highlighted ? orange() : grey128(), "%d%%",
                          options_percent(level));
    }
}

static void draw_settings(const options_state *o, int sound_off)
{
    // Same numbers as OPTIONS_ROW_Y in options_layout.h, which tests and art scripts read; change
    // both together.
    static const int ROW_Y[7] = {270, 310, 350, 390, 430, 470, 515};
    // The title waves twice as fast as the decorations, up to 10 pixels. (2 * frame) % 79 keeps
    // the index at 0..78, which options_wave turns into 0..351 degrees.
    int wave_y = (int)(10.0f * options_wave((2 * o->frame) % 79));
    // Language 0 is Spanish, matching column 0 of the language row, which enter_settings stores as
    // the language.
    draw_sprite(options_buffer, picture(draw_language == 0 ? OPT_PIC_TITLE_ES : OPT_PIC_TITLE_EN), 56, wave_y);
    // The cursor steps a uniform 40 pixels per row, while ROW_Y does not: row 6 puts the cursor at
    // 505 with its label at 515.
    draw_sprite(options_buffer, picture(OPT_PIC_CURSOR), 115, 265 + 40 * o->row);
    int black = makecol(0, 0, 0);
    int muted = makecol(130, 130, 130);
    for (int row = 0; row < 7; row++) {
        // Music and effects labels are greyed while sound is off; keys_settings also skips those
        // rows then.
        int colour = sound_off && (row == ROW_MUSIC || row == ROW_EFFECTS) ? muted : black;
        text_printf(options_buffer, options_font_small, 155, ROW_Y[row], colour, "%s",
                    in_language(WORDS.labels[row], draw_language));
        if (row == ROW_USERS || row == ROW_LANGUAGE || row == ROW_RECORDS) {
            // Idle choices of the language row are grey 128, and those of the users and records
            // rows are grey 140.
            int idle = row == ROW_LANGUAGE ? grey128() : makecol(140, 140, 140);
            for (int c = 0; c < 2; c++) {
                // Lights a choice only when the cursor is on this row and this column. Choices of
                // the rows without two are never drawn, since only rows 0, 3 and 4 reach this
                // loop.
                int lit = o->row == row && o->column == c;
                text_printf(options_buffer, options_font_small, c == 0 ? 310 : 425, ROW_Y[row], lit ? orange() : idle,
                            "%s", in_language(WORDS.choices[row][c], draw_language));
            }
        }
    }
    draw_slider(o->music_level, 317, o->row == ROW_MUSIC, sound_off);
    draw_slider(o->effects_level, 357, o->row == ROW_EFFECTS, sound_off);
}

// Row -1 is the header, with Return, New and Remove 200 pixels apart. Rows 0 and up are the users,
// numbered from 1 and placed 22 pixels apart from y 100. The highlighted user is orange, or red
// while a removal is being chosen.
static void draw_user_list(const options_state *o)
{
    for (int c = 0; c < 3; c++) {
        int lit = o->row == -1 && o->column == c;
        text_printf(options_buffer, options_font_small, 150 + 200 * c, 70, lit ? orange() : grey128(), "%s",
                    in_language(WORDS.header[c], draw_language));
    }
    int black = makecol(0, 0, 0);
    for (int i = 0; i < user_count; i++) {
        int y = 100 + 22 * i;
        int colour = grey128();
        if (i == o->row) {
            colour = o->remove_mode ? makecol(255, 0, 0) : orange();
        }
        text_printf(options_buffer, options_font_small, 200, y, black, "%d.-", i + 1);
        text_printf(options_buffer, options_font_small, 240, y, colour, "%s", user_table[i].name);
    }
    // The prompt states draw this list too, under their box, so the hint is kept to the bare list.
    if (o->state != OPTIONS_USERS) {
        return;
    }
    /* What to do here, for a child who has not been told. */
    const char *hint = in_language(WORDS.pick_hint, draw_language);
    int colour = grey128();
    if (o->remove_mode) {
        hint = in_language(WORDS.remove_hint, draw_language);
        colour = makecol(255, 0, 0);
    }
    text_printf_centre(options_buffer, options_font_small, 400, 515, colour, "%s", hint);
}

// Draws a black box with a white inside 6 pixels in at the sides and 5 at the top. Each call
// raises options_blink, and the cursor "_" shows while options_blink % 10 is below 5: five calls
// on, five off.
void draw_prompt(int kind, const char *text, int wrong)
{
    rectfill(options_buffer, 200, 150, 600, 250, makecol(0, 0, 0));
    rectfill(options_buffer, 206, 155, 594, 245, makecol(255, 255, 255));
    options_blink++;
    char shown[ENTRY_SIZE];
    if (kind == 0) {
        text_printf(options_buffer, options_font_small, 220, 165, makecol(0, 153, 204), "%s",
                    in_language(WORDS.type_name, draw_language));
        // snprintf keeps shown terminated even if text were longer than ENTRY_SIZE.
        snprintf(shown, sizeof shown, "%s", text);
    } else if (wrong > 0) {
        // While the wrong-password countdown runs, only the message is drawn; the label and the
        // typed stars are left out until options_tick closes the prompt.
        text_printf_centre(options_buffer, options_font_small, 400, 185, makecol(255, 0, 0), "%s",
                           in_language(WORDS.wrong_password, draw_language));
        return;
    } else {
        text_printf(options_buffer, options_font_small, 220, 165, orange(), "%s",
                    in_language(WORDS.type_password, draw_language));
        // One star per typed character. entry_type caps the entry at ENTRY_MAX_CHARS, below
        // shown's ENTRY_SIZE bytes.
        size_t n = strlen(text);
        memset(shown, '*', n);
        shown[n] = '\0';
    }
    text_printf(options_buffer, options_font_small, 230, 205, makecol(0, 0, 0), "%s%s", shown,
                options_blink % 10 < 5 ? "_" : "");
}

// A nonzero mode selects the kitchen table (options_scores[1]), and zero the races table.
void draw_score_panel(int mode)
{
    const score_table *t = &options_scores[mode ? 1 : 0];
    const char *title = in_language(mode ? WORDS.kitchen_records : WORDS.race_records, draw_language);
    // The title is drawn first in black, 2 pixels right and down, as a shadow under the coloured
    // copy.
    text_printf_centre(options_buffer, options_font_large, 402, 82, makecol(0, 0, 0), "%s", title);
    text_printf_centre(options_buffer, options_font_large, 400, 80, mode ? makecol(255, 128, 64) : makecol(0, 128, 255),
                       "%s", title);
    int heading = makecol(255, 48, 0);
    int black = makecol(0, 0, 0);
    text_printf(options_buffer, options_font_small, 150, 170, heading, "%s", in_language(WORDS.place, draw_language));
    text_printf(options_buffer, options_font_small, 230, 170, heading, "%s", in_language(WORDS.name, draw_language));
    text_printf_right(options_buffer, options_font_small, 560, 170, heading, "%s",
                      in_language(WORDS.score, draw_language));
    text_printf_right(options_buffer, options_font_small, 650, 170, heading, "%s",
                      in_language(WORDS.level, draw_language));
    hline(options_buffer, 150, 198, 650, makecol(255, 103, 0));
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        const score_entry *e = &t->entries[i];
        int y = 215 + 50 * i;
        // The first place is numbered in gold, and the others in orange. The large-font number is
        // lifted 12 pixels to line up with the small-font row.
        int place = i == 0 ? makecol(225, 170, 0) : orange();
        text_printf(options_buffer, options_font_large, 160, y - 12, place, "%d", i + 1);
        text_printf(options_buffer, options_font_small, 230, y, black, "%s", e->name);
        text_printf_right(options_buffer, options_font_small, 560, y, black, "%d", e->score);
        text_printf_right(options_buffer, options_font_small, 650, y, black, "%d", e->level);
    }
    text_printf_centre(options_buffer, options_font_small, 400, 500, grey128(), "%s",
                       in_language(WORDS.go_back, draw_language));
}

// draw_language has to be set before anything else, because every helper here reads it through
// in_language. The background, the decorations and then the white frame are painted in that order,
// so the frame covers the decorations. The panel of the current state goes on top.
void options_draw_frame(const options_state *o, int sound_off)
{
    draw_language = o->language;
    clear_to_color(options_buffer, makecol(255, 255, 255));
    blit(picture(OPT_PIC_BACKGROUND), options_buffer, 0, 0, 0, 0, GAME_W, GAME_H);
    draw_decorations(o);
    rectfill(options_buffer, 100, 50, 700, 550, makecol(0, 0, 0));
    rectfill(options_buffer, 106, 55, 694, 545, makecol(255, 255, 255));
    vline(options_buffer, GAME_W - 1, 0, GAME_H - 1, makecol(0, 0, 0));
    switch (o->state) {
    case OPTIONS_LIST:
        draw_settings(o, sound_off);
        break;
    case OPTIONS_USERS:
        draw_user_list(o);
        break;
    case OPTIONS_STATS:
        draw_statistics(o);
        break;
    case OPTIONS_RACES:
    case OPTIONS_KITCHEN:
        draw_score_panel(o->state == OPTIONS_KITCHEN);
        break;
    // The states not listed are the prompts. OPTIONS_NAME gets the name prompt, and every other
    // prompt state gets the password prompt, over the user list.
    default:
        draw_user_list(o);
        draw_prompt(o->state == OPTIONS_NAME ? 0 : 1, o->entry, o->wrong_countdown);
        break;
    }
}
