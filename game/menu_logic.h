/* menu_logic.h -- what the main menu's keys do and how its background
   moves, apart from drawing, so that tests run it frame by frame. */
#ifndef GAME_MENU_LOGIC_H
#define GAME_MENU_LOGIC_H

#define MENU_BANDS 10

typedef struct menu_band {
    int t;   /* thickness */
    float y; /* vertical position */
    float d; /* direction, -1 or +1 */
} menu_band;

typedef struct menu_state {
    int level;     /* 0 start/options/exit, 1 mode, 2 new/continue/tutorial, 3 difficulty */
    int item;      /* current item of the level */
    int mode;      /* mode chosen so far; also the menu's result */
    int done;      /* 1 when the menu should close */
    int max_level; /* highest difficulty the user may choose */
    int start_level;        /* the difficulty chosen (1..5) */
    int continue_requested; /* 1 when "Continuar" was chosen */
    int angle;     /* title wobble counter, +9 per frame */
    int selected[3];
    menu_band bands[MENU_BANDS];
} menu_state;

/* The keys of one press (or, in tests, several held together). */
typedef struct menu_keys {
    int up, down, enter, backspace, escape, left, right;
    int digit[6]; /* digit[1]..digit[5]: number row or keypad */
} menu_keys;

/* What a frame's keys asked for besides changing the state. */
enum {
    MENU_SOUND_MOVE = 1,      /* play the cursor-move sound */
    MENU_SOUND_CHOOSE = 2,    /* play the choose/back sound */
    MENU_RUN_USER_CHOICE = 4, /* no user: run the options screen to choose one */
};

/* The progress words the menu reads from the current user. */
typedef struct menu_user {
    int race_progress, kitchen_progress;
    int race_max_level, kitchen_max_level;
} menu_user;

/* Called by main_menu when it opens: level 0, item 0 selected, bands at
   random in the bottom 150 pixels. */
void menu_init(menu_state *m);
/* The menu_keys of one press read from the key buffer, by its Allegro scan
   code (KEY_*); keys the menu does not use give none. */
menu_keys menu_keys_of_scancode(int scancode);

/* Called by main_menu for every press in the key buffer: applies the keys in
   their order (Up/Down, Enter, Backspace, Escape, then Left/Right/digits at
   the difficulty level). Returns MENU_* flags. */
int menu_handle_keys(menu_state *m, const menu_keys *k, const menu_user *u, int user_selected);
/* Moves the background bands one frame. */
void menu_move_bands(menu_state *m);
/* Colour (r, g, b) of a band drawn at row y while item is current. */
void menu_band_colour(int item, int y, int *r, int *g, int *b);
/* Where the two title parts are drawn for an angle counter. */
void menu_title_positions(int angle, int *lx, int *ly, int *rx, int *ry);

/* Menu texts, by level * 3 + item, in the language (0 Spanish, else
   English). */
const char *menu_text(int level, int item, int language);
/* The label of the difficulty line. */
const char *menu_difficulty_label(int language);

#endif
