/* paths.h -- where the game's data are: the folder holding datos/ and
   musica/ is found at start-up and becomes the working folder, so every
   loader keeps its short relative name ("datos/mp04.dat"). */
#ifndef SHELL_PATHS_H
#define SHELL_PATHS_H

#define PATHS_MAX 1024

/* Fills out with the folders to look in, in order: env (TECLITAS_DATA:
   what the player names comes first), the executable's own folder (the
   build folder), <exe>/../share/teclitas (an installed copy, wherever its
   prefix is), then the data folder fixed at build time. exe must be absolute or null; empty names are left
   out. Returns how many were written (at most max). */
int paths_candidates(const char *exe, const char *installed, const char *env, char out[][PATHS_MAX], int max);

/* Index of the first candidate that holds a datos/ folder, or -1. */
int paths_find_data(const char candidates[][PATHS_MAX], int count);

/* Called by the shell's start-up once Allegro can show a message: moves
   into the data folder. Relative TECLITAS_DATA_DIR (the records) is made
   absolute first, so it still means the folder the player started in.
   Fatal, naming the places tried, when no data folder is found. */
void shell_enter_data_folder(void);

#endif
