/* shell.h -- start-up, the main loop, shutdown and the fatal-error exit. */
#ifndef SHELL_SHELL_H
#define SHELL_SHELL_H

/* Called by the program entry: start-up, intro, menu loop, shutdown.
   Always returns 0; fatal errors leave through fatal_error. */
int game_main(void);

/* Brings up Allegro, keyboard, password, text renderer, timer, the window
   and the sound layer, in that order. Does not return on failure. */
void startup(void);

/* Orderly shutdown; the caller then returns from game_main. */
void shutdown(void);

/* Shows message (also on standard error), shuts everything down and ends
   the process with status 1. Called by every loader that fails. */
[[noreturn]] void fatal_error(const char *message);

/* Builds the data-file password from the two build halves (XOR) into out,
   which must hold 16 bytes. */
void build_data_password(char *out);

/* Registers the "TEXT" data-file object type; called by startup. */
void register_text_type(void);

/* Fatal messages shared by several screens. */
#define MSG_FONTS_INIT "Error al inicializar las fuentes.\n\nError while initializing the fonts."
#define MSG_VIDEO_MODE "El modo de video no pudo ser inicializado."

#endif
