/* menu.cpp -- the intro sequence and the main menu's frame loop and
   drawing; what the keys do is in menu_logic.cpp. */
#include "game/menu.h"
#include "game/menu_layout.h"

#include "data_positions.h"
#include "game/menu_logic.h"
#include "game/session.h"
#include "options/options.h"
#include "records/user_db.h"
#include "screens/notices.h"
#include "screens/resources.h"
#include "shell/display.h"
#include "shell/input.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

static const char MENU_DATA_FILE[] = "datos/mp04.dat";
static const char FONT_FILE[] = "datos/mp03.dat";
static const char SOUND_FILE[] = "datos/mp15.dat";

/* Pictures of mp04.dat. */
enum {
    PIC_CURSOR = MP04_CURSOR,
    PIC_PRESENTS = MP04_PRESENTA,
    PIC_LOGO = MP04_LOGO,
    PIC_BACKGROUND = MP04_FONDO,
    PIC_TITLE_LEFT = MP04_TITULO_IZQ,
    PIC_SPARKLE_C = MP04_DESTELLO_MAMA_0, /* five frames over the third intro picture */
    PIC_INTRO_A = MP04_INTRO_PABLO,
    PIC_INTRO_B = MP04_INTRO_SOFIA,
    PIC_INTRO_C = MP04_INTRO_MAMA,
    PIC_TITLE_RIGHT = MP04_TITULO_DER,
    PIC_SPARKLE_AB = MP04_DESTELLO_0, /* five frames over the first two */
};

static DATAFILE *menu_data;
static BITMAP *menu_buffer;
static BITMAP *menu_background;
static text_font *menu_font_small;
static text_font *menu_font_large;
static audio_sound *intro_sound_a;
static audio_sound *intro_sound_b;
static audio_sound *menu_choose_sound;
static audio_sound *menu_move_sound;

static RLE_SPRITE *picture(int index)
{
    return (RLE_SPRITE *)menu_data[index].dat;
}

void load_menu_resources(void)
{
    menu_data = load_checked_datafile(MENU_DATA_FILE);
    if (!menu_data) {
        fatal_error("Error al cargar el intro.\n\nError while loading the intro.");
    }
    menu_font_small = load_font_object("THRYOMANES", FONT_FILE, 20);
    menu_font_large = load_font_object("THRYOMANES", FONT_FILE, 30);
    menu_buffer = create_bitmap(GAME_W, GAME_H);
    menu_background = create_bitmap(GAME_W, GAME_H);
    intro_sound_a = load_sound_object("SND_15", SOUND_FILE);
    intro_sound_b = load_sound_object("SND_16", SOUND_FILE);
    menu_choose_sound = load_sound_object("SND_17", SOUND_FILE);
    menu_move_sound = load_sound_object("SND_07", SOUND_FILE);
}

BITMAP *menu_frame_buffer(void)
{
    return menu_buffer;
}

void unload_menu_resources(void)
{
    destroy_bitmap(menu_buffer);
    destroy_bitmap(menu_background);
    menu_buffer = menu_background = nullptr;
    font_destroy(menu_font_small);
    font_destroy(menu_font_large);
    menu_font_small = menu_font_large = nullptr;
    unload_datafile(menu_data);
    menu_data = nullptr;
    sound_release(&intro_sound_a);
    sound_release(&intro_sound_b);
    sound_release(&menu_choose_sound);
    sound_release(&menu_move_sound);
}

/* One intro picture with its little effect drawn over it frame by frame. */
static void intro_picture(int pic, int x, int y, audio_sound *sound, int first_frame, int fx, int fy, int frame_ms)
{
    draw_rle_sprite(screen, picture(pic), x, y);
    wait_ticks(500);
    sound_play(sound, SOUND_SLOT_EFFECTS);
    for (int i = 0; i < 5; i++) {
        draw_rle_sprite(screen, picture(first_frame + i), fx, fy);
        wait_ticks(frame_ms);
    }
}

/* A card shown centred on a plain colour, faded in and out. */
static void intro_card(int pic, int paper, int fade_in_ms)
{
    RLE_SPRITE *card = picture(pic);
    clear_to_color(menu_buffer, paper);
    draw_rle_sprite(menu_buffer, card, (GAME_W - card->w) / 2, (GAME_H - card->h) / 2);
    transition_fade_in(menu_buffer, fade_in_ms, 0, 0, makecol(0, 0, 0));
    /* The fade does not reset the frame counter: without this the card
       would leave as soon as it had arrived. */
    reset_frame_ticks();
    wait_ticks(2500);
    transition_fade_out(menu_buffer, 1000, 0, 0, makecol(0, 0, 0));
}

void show_intro(void)
{
    if (shell_quit_requested()) {
        return; /* a logout during start-up: nothing to show */
    }
    int white = makecol(255, 255, 255);
    load_menu_resources();
    reset_frame_ticks();
    clear_to_color(screen, white);
    wait_ticks(1000);
    intro_picture(PIC_INTRO_A, INTRO_A_X, INTRO_A_Y, intro_sound_b, PIC_SPARKLE_AB, INTRO_A_EFFECT_X, INTRO_A_EFFECT_Y,
                  50);
    wait_ticks(1000);
    intro_picture(PIC_INTRO_B, INTRO_B_X, INTRO_B_Y, intro_sound_b, PIC_SPARKLE_AB, INTRO_B_EFFECT_X, INTRO_B_EFFECT_Y,
                  50);
    wait_ticks(1000);
    intro_picture(PIC_INTRO_C, INTRO_C_X, INTRO_C_Y, intro_sound_a, PIC_SPARKLE_C, INTRO_C_EFFECT_X, INTRO_C_EFFECT_Y,
                  100);
    blit(screen, menu_buffer, 0, 0, 0, 0, GAME_W, GAME_H);
    transition_fade_out(menu_buffer, 1500, 0, 0, makecol(0, 0, 0));
    intro_card(PIC_PRESENTS, makecol(0, 0, 0), 1500);
    intro_card(PIC_LOGO, white, 1000);
    unload_menu_resources();
}

/* The current user's progress words, or all zero with no user. */
static menu_user current_menu_user(void)
{
    menu_user u = {0, 0, 1, 1};
    const user_record *r = session_user();
    if (r != nullptr) {
        u.race_progress = r->race_progress;
        u.kitchen_progress = r->kitchen_progress;
        u.race_max_level = r->race_max_level;
        u.kitchen_max_level = r->kitchen_max_level;
    }
    return u;
}

/* Where the cursor points at an item. */
static int cursor_y(int item)
{
    return MENU_CURSOR_Y + MENU_ROW_STEP * item;
}

/* Draws the menu over the background put back in the rectangles given,
   or everywhere when there are none. */
static void draw_menu(const menu_state *m, int with_bands, const display_rect *restore, int n)
{
    if (restore == nullptr) {
        blit(menu_background, menu_buffer, 0, 0, 0, 0, GAME_W, GAME_H);
    }
    for (int i = 0; i < n; i++) {
        const display_rect *r = &restore[i];
        blit(menu_background, menu_buffer, r->x, r->y, r->x, r->y, r->w, r->h);
    }
    int grey = makecol(128, 128, 128);
    int black = makecol(0, 0, 0);
    for (int i = 0; i < MENU_BANDS && with_bands; i++) {
        int y = (int)m->bands[i].y;
        int r, g, b;
        menu_band_colour(m->item, y, &r, &g, &b);
        rectfill(menu_buffer, 0, y, GAME_W, y + m->bands[i].t, makecol(r, g, b));
    }
    int lx, ly, rx, ry;
    menu_title_positions(m->angle, &lx, &ly, &rx, &ry);
    draw_rle_sprite(menu_buffer, picture(PIC_TITLE_LEFT), lx, ly);
    draw_rle_sprite(menu_buffer, picture(PIC_TITLE_RIGHT), rx, ry);
    draw_rle_sprite(menu_buffer, picture(PIC_CURSOR), MENU_CURSOR_X, cursor_y(m->item));
    if (m->level < 3) {
        for (int i = 0; i < 3; i++) {
            int sel = m->selected[i];
            text_printf(menu_buffer, sel ? menu_font_large : menu_font_small, MENU_TEXT_X,
                        MENU_TEXT_Y + MENU_ROW_STEP * i, sel ? black : grey, menu_text(m->level, i, session.language));
        }
    }
    if (m->level == 2) {
        menu_user u = current_menu_user();
        int progress = (m->mode == 0 || m->mode == 3) ? u.race_progress : u.kitchen_progress;
        if (m->item == 1) {
            text_printf(menu_buffer, menu_font_large, MENU_PROGRESS_X, MENU_PROGRESS_Y, black, "(%d)", progress & 0xF);
        } else {
            text_printf(menu_buffer, menu_font_small, MENU_PROGRESS_SMALL_X, MENU_PROGRESS_Y, grey, "(%d)",
                        progress & 0xF);
        }
    }
    if (m->level == 3) {
        int orange = makecol(255, 103, 0);
        text_printf(menu_buffer, menu_font_large, MENU_TEXT_X, MENU_TEXT_Y, black, "%s:      %d",
                    menu_difficulty_label(session.language), m->start_level);
        const int l = MENU_LEFT_ARROW_X, r = MENU_RIGHT_ARROW_X, y = MENU_ARROW_Y, n = MENU_ARROW_LEN;
        if (m->start_level != 1) {
            triangle(menu_buffer, l + 2, y + 2, l + n + 2, y - n + 2, l + n + 2, y + n + 2, black);
            triangle(menu_buffer, l, y, l + n, y - n, l + n, y + n, orange);
        }
        if (m->start_level != m->max_level) {
            triangle(menu_buffer, r + 2, y + 2, r - n + 2, y - n + 2, r - n + 2, y + n + 2, black);
            triangle(menu_buffer, r, y, r - n, y - n, r - n, y + n, orange);
        }
    }
}

void menu_draw_frame(const menu_state *m, int with_bands)
{
    draw_menu(m, with_bands, nullptr, 0);
}

/* A title picture's box where it was drawn last and where it goes now. */
static display_rect title_box(RLE_SPRITE *pic, int x0, int y0, int x1, int y1)
{
    int x = x0 < x1 ? x0 : x1, y = y0 < y1 ? y0 : y1;
    int right = (x0 > x1 ? x0 : x1) + pic->w, bottom = (y0 > y1 ? y0 : y1) + pic->h;
    display_rect r = {x, y, right - x, bottom - y};
    return r;
}

/* The lowest band's top. */
static int bands_top(const menu_state *m)
{
    int top = GAME_H;
    for (int i = 0; i < MENU_BANDS; i++) {
        top = (int)m->bands[i].y < top ? (int)m->bands[i].y : top;
    }
    return top;
}

int menu_draw_moved(const menu_state *m, const menu_state *before, display_rect *moved)
{
    /* The bands' strip, with the cursor and the words over it. */
    int top = bands_top(m);
    int top_before = bands_top(before);
    top = top_before < top ? top_before : top;
    top = cursor_y(0) < top ? cursor_y(0) : top;
    moved[0].x = 0;
    moved[0].y = top;
    moved[0].w = GAME_W;
    moved[0].h = GAME_H - top;
    int lx, ly, rx, ry, lx0, ly0, rx0, ry0;
    menu_title_positions(m->angle, &lx, &ly, &rx, &ry);
    menu_title_positions(before->angle, &lx0, &ly0, &rx0, &ry0);
    moved[1] = title_box(picture(PIC_TITLE_LEFT), lx0, ly0, lx, ly);
    moved[2] = title_box(picture(PIC_TITLE_RIGHT), rx0, ry0, rx, ry);
    for (int i = 1; i < 3; i++) {
        /* The background is the screen's size. */
        display_rect *r = &moved[i];
        if (r->x < 0) {
            r->w += r->x;
            r->x = 0;
        }
        if (r->y < 0) {
            r->h += r->y;
            r->y = 0;
        }
        r->w = r->x + r->w > GAME_W ? GAME_W - r->x : r->w;
        r->h = r->y + r->h > GAME_H ? GAME_H - r->y : r->h;
    }
    draw_menu(m, 1, moved, 3);
    return 3;
}

/* "Inicio" with no user: the options screen until one is chosen, between
   fades of the menu and of its music. */
static void choose_user(menu_state *m)
{
    transition_fade_out(menu_buffer, 1000, 0, 0, makecol(0, 0, 0));
    sound_fade_out(SOUND_SLOT_MENU, 200);
    sound_pause(SOUND_SLOT_MENU);
    options_screen(1, &session.language, session.user_name);
    int saved = records_save_now() == RECORDS_SAVED;
    sound_resume(SOUND_SLOT_MENU);
    sound_fade_in(SOUND_SLOT_MENU, 1000);
    m->selected[m->item] = 1;
    menu_draw_frame(m, 1);
    m->selected[m->item] = 0;
    transition_fade_in(menu_buffer, 1000, 0, 0, makecol(0, 0, 0));
    if (!saved && !shell_quit_requested()) {
        show_notice_balloon(NOTICE_SAVE_FAILED, session.language);
    }
    reset_frame_ticks();
}

int main_menu(void)
{
    menu_state m;
    if (shell_quit_requested()) {
        return MENU_LEAVE;
    }
    user_table = load_user_table(&user_count);
    if (session_user() == nullptr) {
        /* That user is gone (removed by another game): whoever plays next
           is asked who they are, as at "Inicio" with nobody chosen. */
        session.user_name[0] = '\0';
    }
    load_menu_resources();
    session.continue_requested = 0;

    clear_to_color(menu_buffer, makecol(255, 255, 255));
    draw_rle_sprite(menu_buffer, picture(PIC_BACKGROUND), 0, 0);
    blit(menu_buffer, menu_background, 0, 0, 0, 0, GAME_W, GAME_H);
    menu_init(&m);
    m.start_level = session.start_level;
    menu_draw_frame(&m, 0);
    transition_fade_in(menu_buffer, 2000, 0, 0, makecol(0, 0, 0));
    if (session.save_notice && !shell_quit_requested()) {
        show_notice_balloon(NOTICE_SAVE_FAILED, session.language);
        session.save_notice = 0;
        /* The key that closed the balloon chooses nothing. */
        input_discard();
        reset_frame_ticks();
    }

    frame_input in;
    /* The menu as it was last drawn: the next frame redraws only what
       moved since (whole is set when something else drew over it). */
    menu_state drawn = m;
    int whole = 1;
    for (;;) {
        sound_update();
        m.angle += 9;
        m.selected[m.item] = 0;
        /* Every press of the frame counts once, in order, however short. */
        input_read(&in);
        for (int i = 0; i < in.count && !m.done; i++) {
            menu_keys k = menu_keys_of_scancode(in.presses[i].scancode);
            menu_user u = current_menu_user();
            int flags = menu_handle_keys(&m, &k, &u, session_user() != nullptr);
            if (flags & MENU_SOUND_MOVE) {
                sound_play(menu_move_sound, SOUND_SLOT_EFFECTS);
            }
            if (flags & MENU_SOUND_CHOOSE) {
                sound_play(menu_choose_sound, SOUND_SLOT_EFFECTS);
            }
            if (flags & MENU_RUN_USER_CHOICE) {
                choose_user(&m);
                whole = 1;
                /* Keys typed on the options screen stay there, and the
                   frame's other keys were typed before it. */
                input_discard();
                break;
            }
        }
        /* Closing the window or a logout leaves as "Salir" does. */
        if (!m.done && (input_give_way(&in) || shell_close_requested() || shell_quit_requested())) {
            m.item = 2;
            m.mode = MENU_LEAVE;
            m.done = 1;
        }
        m.selected[m.item] = 1;
        menu_move_bands(&m);
        if (whole) {
            menu_draw_frame(&m, 1);
            shell_vsync();
            blit(menu_buffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
            whole = 0;
        } else {
            display_rect moved[3];
            int n = menu_draw_moved(&m, &drawn, moved);
            display_copy_rects(menu_buffer, moved, n);
        }
        drawn = m;
        wait_ticks(40);
        if (m.done) {
            transition_fade_out(menu_buffer, 1000, 0, 0, makecol(0, 0, 0));
            unload_menu_resources();
            /* Keys typed after the choice belong to no screen. */
            input_discard();
            session.start_level = m.start_level;
            session.continue_requested = m.continue_requested;
            return m.mode;
        }
    }
}
