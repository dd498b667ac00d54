/* shell.h -- the platform underneath everything: Allegro's system, the
   keyboard, the window, the data-file password, the orderly shutdown and
   the fatal-error exit. */
#ifndef SHELL_SHELL_H
#define SHELL_SHELL_H

/* Called first by the game's start-up: the trig tables, Allegro, the
   keyboard, the data-file password, and the move into the folder that
   holds datos/ and musica/ (shell/paths.h). Ends the process with status
   1 (and a message on standard error) when there is no display or no data. */
void shell_start_platform(void);

/* Called by the game's start-up once the text renderer and the timer are
   up: keyboard auto-repeat off and the window (shell/display.h: the
   800x600 picture at the scale asked for, trying 16, 15, 24 and 32 bits
   per pixel). Fatal (status 1) when nothing opens. */
void shell_open_window(void);

/* A layer that has started (the text renderer, the timer, the sound, the
   records) registers how to stop it. Steps run once, last registered
   first, by shell_shutdown and by fatal_error; a layer that never started
   is never stopped. Registering the same step twice keeps one. */
typedef void (*shell_stop_fn)(void);
void shell_on_shutdown(shell_stop_fn stop);

/* The orderly shutdown: every registered step, then Allegro itself. Called
   by game_main on the way out; safe to call more than once. */
void shell_shutdown(void);

/* Shows message (also on standard error), shuts down what started and ends
   the process with status 1. Called by every loader that fails. */
[[noreturn]] void fatal_error(const char *message);

/* Builds the data-file password from the two build halves (XOR) into out,
   which must hold 16 bytes. */
void build_data_password(char *out);

/* Fatal messages shared by several screens. */
#define MSG_FONTS_INIT "Error al inicializar las fuentes.\n\nError while initializing the fonts."
#define MSG_VIDEO_MODE "El modo de video no pudo ser inicializado."

#endif
