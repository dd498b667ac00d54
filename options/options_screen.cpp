/* options_screen.cpp -- the options and users screen: its resources, its
   music, and the frame loop that reads keys, runs the credits and saves
   what changed. */
#include "options/options.h"
#include "options/options_internal.h"

#include "records/settings.h"
#include "records/user_db.h"
#include "screens/notices.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>
#include <cstring>

#define OPTIONS_DATA "datos/mp10.dat"
#define FONTS_DATA "datos/mp03.dat"
#define SOUNDS_DATA "datos/mp15.dat"
#define OPTIONS_MUSIC "musica/teclitas-little_star.mp3"
#define MSG_OPTIONS_LOAD "Error al cargar opciones.\n\nError while loading options."
#define OPTIONS_FRAME_MS 33

BITMAP *options_buffer = nullptr;
DATAFILE *options_data = nullptr;
text_font *options_font_small = nullptr;
text_font *options_font_large = nullptr;
text_font *options_font_tiny = nullptr;
score_table options_scores[2];
int options_blink = 0;

static audio_sound *options_music = nullptr;
static audio_sound *options_select_sound = nullptr;
static audio_sound *options_move_sound = nullptr;

void options_load_resources(void)
{
    options_data = load_checked_datafile(OPTIONS_DATA);
    if (options_data == nullptr) {
        fatal_error(MSG_OPTIONS_LOAD);
    }
    options_buffer = create_bitmap(GAME_W, GAME_H);
    options_font_small = load_font_object("ZERO_THREES", FONTS_DATA, 20);
    options_font_large = load_font_object("ZERO_THREES", FONTS_DATA, 40);
    options_font_tiny = load_font_object("ZERO_THREES", FONTS_DATA, 15);
    options_select_sound = load_sound_object("SND_17", SOUNDS_DATA);
    options_move_sound = load_sound_object("SND_07", SOUNDS_DATA);
    options_scores[0] = load_score_table(0);
    options_scores[1] = load_score_table(1);
}

void options_unload_resources(void)
{
    sound_release(&options_select_sound);
    sound_release(&options_move_sound);
    font_destroy(options_font_small);
    font_destroy(options_font_large);
    font_destroy(options_font_tiny);
    options_font_small = options_font_large = options_font_tiny = nullptr;
    destroy_bitmap(options_buffer);
    options_buffer = nullptr;
    unload_datafile(options_data);
    options_data = nullptr;
}

static void play_effect(audio_sound *sound)
{
    sound_play(sound, SOUND_SLOT_EFFECTS);
}

/* The credits, between a fade of this screen and of its music. */
static void show_credits(options_state *o)
{
    transition_fade_out(options_buffer, 500, 0, 0, makecol(0, 0, 0));
    sound_fade_out(SOUND_SLOT_CALM, 1000);
    /* Ours waits, paused, while the credits play theirs on the mode slot,
       and goes on from where it was. */
    sound_pause(SOUND_SLOT_CALM);
    run_credits(o->language);
    sound_resume(SOUND_SLOT_CALM);
    sound_fade_in(SOUND_SLOT_CALM, 1000);
    o->fade_in_pending = 1;
    input_discard();
}

/* Acts on one key; 1 when no more keys should be read this frame. */
static int act_on_key(options_state *o, int scancode, int ascii, int held)
{
    options_key k;
    k.scancode = scancode;
    k.ascii = ascii;
    k.left_or_right_held = (held & (INPUT_HELD_LEFT | INPUT_HELD_RIGHT)) != 0;
    int flags = options_handle_key(o, &k, sound_disabled);
    if (flags & OPTIONS_SOUND_MOVE) {
        play_effect(options_move_sound);
    }
    if (flags & OPTIONS_SOUND_SELECT) {
        play_effect(options_select_sound);
    }
    if (flags & OPTIONS_APPLY_VOLUMES) {
        sound_set_volumes(o->music_level / 255.0f, o->effects_level / 255.0f);
    }
    if ((flags & OPTIONS_LANGUAGE) && records_save_now() < RECORDS_REFUSED) {
        o->notice = NOTICE_SAVE_FAILED;
        flags |= OPTIONS_NOTICE;
    }
    if (flags & OPTIONS_NOTICE) {
        /* Over the screen as the key left it. */
        options_draw_frame(o, sound_disabled);
        blit(options_buffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        show_notice_balloon(o->notice, o->language);
        o->notice = NOTICE_NONE;
        /* Keys pressed to close the balloon are not typing. */
        input_discard();
        return 1;
    }
    if (flags & OPTIONS_RUN_CREDITS) {
        show_credits(o);
        return 1;
    }
    return o->leaving;
}

/* Takes every key of the frame, so that quick typing loses nothing, then
   lets a slider key that is still held repeat. */
static void read_keys(options_state *o, const frame_input *in)
{
    int slider_pressed = 0;
    for (int i = 0; i < in->count; i++) {
        int scancode = in->presses[i].scancode;
        slider_pressed |= scancode == KEY_LEFT || scancode == KEY_RIGHT;
        if (act_on_key(o, scancode, in->presses[i].ascii, in->held)) {
            /* The rest of the frame's keys belong to no one. */
            return;
        }
    }
    int repeat = options_held_repeat(o, (in->held & INPUT_HELD_LEFT) != 0, (in->held & INPUT_HELD_RIGHT) != 0,
                                     slider_pressed);
    if (repeat) {
        act_on_key(o, repeat, 0, in->held);
    }
}

void options_screen(int flag, int *language, char *current_name)
{
    options_state o;
    options_init(&o, flag, sound_get_music_volume(), sound_get_effects_volume(), *language, current_name);
    options_load_resources();
    sound_open_stream(&options_music, OPTIONS_MUSIC);
    sound_play(options_music, SOUND_SLOT_CALM);
    sound_fade_in(SOUND_SLOT_CALM, 1000);
    reset_frame_ticks();
    input_discard();

    frame_input in;
    for (;;) {
        sound_update();
        input_read(&in);
        read_keys(&o, &in);
        int countdown = o.wrong_countdown;
        options_tick(&o);
        if (countdown > 0 && o.wrong_countdown == 0) {
            /* What was typed while the message showed is not a password. */
            input_discard();
        }
        options_draw_frame(&o, sound_disabled);
        shell_vsync();
        if (o.fade_in_pending) {
            transition_fade_in(options_buffer, 500, 0, 0, makecol(0, 0, 0));
            o.fade_in_pending = 0;
        } else {
            blit(options_buffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        }
        wait_ticks(OPTIONS_FRAME_MS);
        options_move_layers(&o);
        /* A logout or the window's close button: leave as Return does, and
           the main loop ends the game. */
        if (o.leaving || input_give_way(&in) || shell_quit_requested() || shell_close_requested()) {
            break;
        }
    }
    *language = o.language;
    memcpy(current_name, o.current_name, USER_NAME_SIZE);
    transition_fade_out(options_buffer, 500, 0, 0, makecol(0, 0, 0));
    sound_fade_out(SOUND_SLOT_CALM, 1000);
    sound_release(&options_music);
    options_unload_resources();
    records_save_volumes(sound_get_music_volume(), sound_get_effects_volume());
}
