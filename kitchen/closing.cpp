/* closing.cpp -- the closing screen of a completed kitchen: Mom and her
   little helper celebrating, the total counting up on the sign, and the
   difficulty it opened. */
#include "kitchen/kitchen.h"
#include "kitchen/kitchen_layout.h"

#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

static const char FONT_FILE[] = "datos/mp03.dat";
static const char SOUND_FILE[] = "datos/mp15.dat";

#define COUNT_FRAMES 36 /* the total counts up in about 1.5 s */
#define MIN_FRAMES 12   /* keys typed in the first half second do not close it */

/* One frame: the picture and the lines, the total at step of COUNT_FRAMES. */
static void draw_closing(BITMAP *work, BITMAP *picture, text_font *big, text_font *words, text_font *figures,
                         const kitchen_state *k, int unlocked, int step)
{
    char lines[4][64];
    long long shown = (long long)k->kitchen_total_score * step / COUNT_FRAMES;
    kitchen_closing_lines(k->language, (int)shown, k->start_level, unlocked, lines);
    blit(picture, work, 0, 0, 0, 0, GAME_W, GAME_H);
    int berry = makecol(214, 40, 110);
    int ink = makecol(60, 40, 70);
    int plum = makecol(110, 50, 170);
    text_out_centre(work, big, lines[0], KITCHEN_SIGN_CX, KITCHEN_SIGN_TOP, berry);
    text_out_centre(work, words, lines[1], KITCHEN_SIGN_CX, KITCHEN_SIGN_TOP + 66, ink);
    text_out_centre(work, figures, lines[2], KITCHEN_SIGN_CX, KITCHEN_SIGN_TOP + 106, plum);
    text_out_centre(work, words, lines[3], KITCHEN_SIGN_CX, KITCHEN_SIGN_TOP + 168, ink);
}

void kitchen_show_completed(const kitchen_state *k, int unlocked)
{
    BITMAP *picture = kitchen_closing_picture();
    BITMAP *work = create_bitmap(GAME_W, GAME_H);
    if (!picture || !work) {
        if (work) {
            destroy_bitmap(work);
        }
        return;
    }
    text_font *big = load_font_object("COMIC_BOOK", FONT_FILE, 42);
    text_font *words = load_font_object("GEMELLI", FONT_FILE, 30);
    text_font *figures = load_font_object("AIR_STREAM", FONT_FILE, 48);
    audio_sound *cheer = load_sound_object("SND_13", SOUND_FILE);
    audio_sound *fanfare = load_sound_object("SND_09", SOUND_FILE);

    kitchen_log("closing: total %d, opened %d", (int)k->kitchen_total_score, unlocked);
    draw_closing(work, picture, big, words, figures, k, unlocked, 0);
    transition_fade_in(work, 1000, 0, 0, makecol(0, 0, 0));
    sound_play(fanfare, SOUND_SLOT_EFFECTS);
    input_discard();
    reset_frame_ticks();
    frame_input in;
    for (int frame = 0;; frame++) {
        input_read(&in);
        if (input_give_way(&in)) {
            break;
        }
        if (in.count > 0 && frame >= MIN_FRAMES) {
            if (frame >= COUNT_FRAMES) {
                break;
            }
            frame = COUNT_FRAMES - 1; /* a key shows the whole total at once */
        }
        int step = frame < COUNT_FRAMES ? frame + 1 : COUNT_FRAMES;
        if (frame == COUNT_FRAMES - 1) {
            sound_play(cheer, SOUND_SLOT_EFFECTS);
        }
        draw_closing(work, picture, big, words, figures, k, unlocked, step);
        shell_vsync();
        blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        sound_update();
        wait_ticks(40);
    }
    kitchen_log("closing: closed");
    transition_fade_out(work, 1000, 0, 0, makecol(0, 0, 0));
    sound_release(&cheer);
    sound_release(&fanfare);
    font_destroy(big);
    font_destroy(words);
    font_destroy(figures);
    destroy_bitmap(work);
}
