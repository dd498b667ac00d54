/* game.h -- the top of the program: start-up in its fixed order and the
   main loop that runs the intro, the menu and the modes. */
#ifndef GAME_GAME_H
#define GAME_GAME_H

/* Called by the program entry: start-up, intro, menu loop, shutdown.
   Always returns 0; fatal errors leave through fatal_error. */
int game_main(void);

/* Brings up the platform, the text renderer, the timer, the shared state,
   the window and the sound layer, in that order; each layer registers its
   own stop step as it starts. Does not return on failure. */
void game_startup(void);

#endif
