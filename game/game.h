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

/* Called by the program entry for "--replay FILE": shows the recorded
   race or kitchen level in the window (check 0), or replays it without a
   display as fast as it runs (check 1). Returns the exit status: 0 the
   result matched, 1 it did not (the first frame that differs is
   printed), 2 the file cannot be read. */
int game_replay(const char *path, int check);

/* Called by the program entry for "--progress": each player's summary
   (games, time, best and recent keys a minute, accuracy, the keys to
   practise) as a table on standard output, or, with csv_file, every
   history as one CSV file ("-": standard output); user: only that player.
   Needs no display and writes nothing else. Returns the exit status: 0,
   or 1 (no such player, a damaged database, a file not written). */
int game_progress(const char *user, const char *csv_file);

#endif
