/* level_title.cpp -- "Level n" bouncing in seven colours across a dark
   band while the subtitle flies past. */
#include "screens/level_title.h"

#include "screens/dialogs.h"
#include "screens/overlay.h"
#include "screens/resources.h"
#include "screens/title_motion.h"
#include "shell/bilingual.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstdio>

/* The title's word, before the level's number. */
static const bilingual LEVEL_WORD = {"Level ", "Nivel "};

// Builds the title from the language's word and the number, so lang 0 with number 3 gives "Nivel
// 3", and picks the subtitle; s->subfont must already be loaded, because the subtitle's width is
// measured with it here.
void title_prepare(title_scene *s, int number, const char *english, const char *spanish, int lang)
{
    snprintf(s->title, sizeof s->title, "%s%i", in_language(LEVEL_WORD, lang), number);
    s->subtitle = in_language({english, spanish}, lang);
    // Measured once here so that no frame has to measure the subtitle again for its visibility
    // test.
    s->subtitle_w = text_length(s->subfont, s->subtitle);
    for (int i = 0; i < 7; i++) {
        s->colours[i] = makecol(title_colours[i][0], title_colours[i][1], title_colours[i][2]);
    }
    s->black = makecol(0, 0, 0);
    s->white = makecol(255, 255, 255);
}

// Each frame starts from a fresh copy of the darkened band, which wipes out the previous frame's
// letters and subtitle.
void title_draw_frame(title_scene *s, int t, int p)
{
    blit(s->dark, s->band, 0, 0, 0, 0, GAME_W, BAND_H);
    // Each letter is drawn on its own so that it can get its own x, its own height in the wave at
    // phase p, and its own colour from its position.
    for (int k = 0; s->title[k] != '\0'; k++) {
        char letter[2] = {s->title[k], '\0'};
        text_out_centre(s->band, s->letters, letter, title_letter_x(k), title_letter_y(p, k),
                        s->colours[title_letter_colour(k)]);
    }
    int x = subtitle_right_edge(t);
    // The black copy is drawn first, offset by SUBTITLE_SHADOW, so the white text on top looks
    // shadowed.
    if (subtitle_visible(x, s->subtitle_w, GAME_W)) {
        text_out_right(s->band, s->subfont, s->subtitle, x + SUBTITLE_SHADOW, SUBTITLE_Y + SUBTITLE_SHADOW, s->black);
        text_out_right(s->band, s->subfont, s->subtitle, x, SUBTITLE_Y, s->white);
    }
}

// The fonts must be loaded before title_prepare. The band is saved before anything is drawn, so
// that the screen can be put back as it was afterwards.
void show_level_title(int number, const char *english, const char *spanish, int lang)
{
    title_scene s;
    s.letters = load_font_object("COMIC_BOOK", FONTS_FILE, 55);
    s.subfont = load_font_object("ZERO_THREES", FONTS_FILE, 35);
    audio_sound *whoosh = load_sound_object("SND_24", SOUNDS_FILE);
    title_prepare(&s, number, english, spanish, lang);
    // The saved area does two jobs: it is the source of the dark background, and it is what
    // overlay_restore puts back and frees at the end.
    BITMAP *saved = overlay_save(0, BAND_Y, GAME_W, BAND_H);
    s.dark = overlay_darkened(saved, BAND_DARKNESS);
    s.band = overlay_bitmap(GAME_W, BAND_H);
    input_discard();
    sound_play(whoosh, SOUND_SLOT_EFFECTS);

    reset_frame_ticks();
    int p = 0;
    // There are TITLE_FRAMES frames, with t counting up from TITLE_FIRST_T and the wave phase
    // growing by TITLE_PHASE_STEP each frame.
    for (int t = TITLE_FIRST_T; t < TITLE_FIRST_T + TITLE_FRAMES; t++, p += TITLE_PHASE_STEP) {
        /* The close button is answered by the level that follows: the
           child should not wait for the letters to settle to be asked. */
        if (shell_close_requested()) {
            break;
        }
        title_draw_frame(&s, t, p);
        shell_vsync();
        blit(s.band, screen, 0, 0, 0, BAND_Y, GAME_W, BAND_H);
        sound_update();
        wait_ticks(TITLE_FRAME_MS);
    }

    // This frees saved, so only the band and the dark copy are destroyed by hand.
    overlay_restore(saved, 0, BAND_Y);
    destroy_bitmap(s.band);
    destroy_bitmap(s.dark);
    sound_release(&whoosh);
    font_destroy(s.subfont);
    font_destroy(s.letters);
}
