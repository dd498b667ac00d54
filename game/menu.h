/* menu.h -- the intro and the main menu. */
#ifndef GAME_MENU_H
#define GAME_MENU_H

/* Results of main_menu. */
#define MENU_LEAVE -1
#define MENU_CHAMPIONSHIP 0
#define MENU_KITCHEN 1
#define MENU_OPTIONS 2
#define MENU_RACE_TUTORIAL 3
#define MENU_KITCHEN_TUTORIAL 4

/* Called once by game_main after start-up: the unskippable intro. */
void show_intro(void);
/* Called by game_main again and again: runs the menu until a choice, and
   returns one of the MENU_* results. Leaves the chosen difficulty in
   start_level and the continue choice in continue_requested. */
int main_menu(void);

/* Loading and releasing the menu's pictures, fonts and sounds; used by
   both screens. */
void load_menu_resources(void);
void unload_menu_resources(void);

struct menu_state;
struct BITMAP;
/* Called by main_menu each frame (and by the benchmarks): draws the menu
   into its work bitmap, returned by menu_frame_buffer; the first picture,
   before the fade-in, has no bands yet. Needs load_menu_resources. */
void menu_draw_frame(const struct menu_state *m, int with_bands);
struct BITMAP *menu_frame_buffer(void);
/* Called by main_menu each frame after the first: draws into the work
   bitmap only what moved since the menu was drawn as before (the bands'
   strip with the words over it, the title pictures where they were and
   where they are), the same picture menu_draw_frame would give. Fills
   moved with those rectangles and returns how many. */
struct display_rect;
int menu_draw_moved(const struct menu_state *m, const struct menu_state *before, struct display_rect *moved);

#endif
