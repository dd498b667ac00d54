/* quit.cpp -- the quit question: a sign in a dark band, answered with the
   language's yes key or N. */
#include "screens/dialogs.h"

#include "screens/overlay.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>

/* How often the held keys are looked at while the question waits. */
#define QUIT_POLL_MS 10

int confirm_quit(void)
{
    reset_frame_ticks();
    DATAFILE *picture = overlay_load_picture(language == 0 ? "SALIR" : "QUIT");
    audio_sound *bell = load_sound_object("SND_03", SOUNDS_FILE, 0);
    sound_play(bell, SOUND_SLOT_EFFECTS, SOUND_KIND_EFFECT, 0.0f);

    BITMAP *saved = overlay_save(0, BAND_Y, GAME_W, BAND_H);
    BITMAP *band = overlay_darkened(saved, BAND_DARKNESS);
    RLE_SPRITE *sign = (RLE_SPRITE *)picture->dat;
    draw_rle_sprite(band, sign, (GAME_W - sign->w) / 2, (BAND_H - sign->h) / 2);
    shell_vsync();
    blit(band, screen, 0, 0, 0, BAND_Y, GAME_W, BAND_H);

    /* Only the held keys count: Y means nothing in Spanish, S nothing in
       English. */
    int yes_key = language == 0 ? KEY_S : KEY_Y;
    clear_keybuf();
    /* Closing the window again, or a logout, answers yes. */
    while (!key[yes_key] && !key[KEY_N] && !shell_quit_requested() && !shell_close_requested()) {
        sound_update();
        timer_rest(QUIT_POLL_MS);
    }
    int leave = key[yes_key] || shell_quit_requested() || shell_close_requested() ? 1 : 0;
    shell_take_close_request();
    clear_keybuf();

    overlay_restore(saved, 0, BAND_Y);
    destroy_bitmap(band);
    sound_release(&bell);
    unload_datafile_object(picture);
    return leave;
}
