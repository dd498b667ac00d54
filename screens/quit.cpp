/* quit.cpp -- the quit question: a sign in a dark band, answered with the
   language's yes key or N. */
#include "screens/dialogs.h"

#include "screens/overlay.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>

/* The question looks at the keys once a frame. */
#define QUIT_FRAME_MS 40

int quit_answer(const frame_input *in, int lang)
{
    /* Y means nothing in Spanish, S nothing in English. */
    int yes_key = lang == 0 ? KEY_S : KEY_Y;
    int yes_char = lang == 0 ? 's' : 'y';
    int yes_held = lang == 0 ? INPUT_HELD_S : INPUT_HELD_Y;
    for (int i = 0; i < in->count; i++) {
        int scancode = in->presses[i].scancode;
        int c = in->presses[i].ascii;
        if (scancode == yes_key || c == yes_char || c == yes_char - 32) {
            return 1;
        }
        if (scancode == KEY_N || c == 'n' || c == 'N') {
            return 0;
        }
    }
    if (in->held & yes_held) {
        return 1;
    }
    return (in->held & INPUT_HELD_N) ? 0 : -1;
}

/* The reads of the question, the same seen or unseen, so that a replay
   takes the answer from the same frames. Closing the window (again), or a
   logout, answers yes; the close button then also asks the game to end. */
static int wait_answer(int lang, int show)
{
    input_discard();
    frame_input in;
    int leave;
    int closed = 0;
    for (;;) {
        input_read(&in);
        if (input_give_way(&in)) {
            leave = 1;
            closed = in.close || shell_close_requested();
            break;
        }
        int a = quit_answer(&in, lang);
        if (a >= 0) {
            leave = a;
            break;
        }
        if (show) {
            sound_update();
            wait_ticks(QUIT_FRAME_MS);
        }
    }
    shell_take_close_request();
    if (closed) {
        /* The close button answers yes and, as everywhere, ends the game
           once the level has kept its place. */
        shell_request_quit();
    }
    input_discard();
    return leave;
}

int quit_answer_unseen(int lang)
{
    return wait_answer(lang, 0);
}

int confirm_quit(int lang)
{
    reset_frame_ticks();
    DATAFILE *picture = overlay_load_picture(lang == 0 ? "SALIR" : "QUIT");
    audio_sound *bell = load_sound_object("SND_03", SOUNDS_FILE);
    sound_play(bell, SOUND_SLOT_EFFECTS);

    BITMAP *saved = overlay_save(0, BAND_Y, GAME_W, BAND_H);
    BITMAP *band = overlay_darkened(saved, BAND_DARKNESS);
    RLE_SPRITE *sign = (RLE_SPRITE *)picture->dat;
    draw_rle_sprite(band, sign, (GAME_W - sign->w) / 2, (BAND_H - sign->h) / 2);
    shell_vsync();
    blit(band, screen, 0, 0, 0, BAND_Y, GAME_W, BAND_H);

    int leave = wait_answer(lang, 1);

    overlay_restore(saved, 0, BAND_Y);
    destroy_bitmap(band);
    sound_release(&bell);
    unload_datafile_object(picture);
    return leave;
}
