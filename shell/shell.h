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

/* Instead of shell_start_platform, for work that needs the data files but
   no display (checking a replay): the trig tables, Allegro without a
   display or keyboard, the data-file password and the data folder. */
void shell_start_headless(void);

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

/* A layer that must keep something going while the game waits (the
   sound feeds its music) registers it here: step runs at every wait of the
   real clock and at least every 100 ms while one lasts. One step; null
   takes it away. */
void shell_on_wait(shell_stop_fn step);
/* Runs that step: for a layer's own short sleeps (the records folder's
   lock), so that the music goes on through them too. */
void shell_keep_going(void);

/* The orderly shutdown: every registered step, then Allegro itself. Called
   by game_main on the way out; safe to call more than once. */
void shell_shutdown(void);

/* Shows message (also on standard error), shuts down what started and ends
   the process with status 1. Called by every loader that fails. */
[[noreturn]] void fatal_error(const char *message);

/* A request to end the game came from outside: SIGTERM, SIGINT or SIGHUP
   (a logout, Ctrl+C, a closed terminal), or shell_request_quit. Every
   screen loop tests it once a frame and leaves through its normal path, so
   the program ends with status 0; a race or kitchen level first stores its
   progress as after a confirmed Escape. While it is set, waits, pauses and
   fades end at once. */
int shell_quit_requested(void);
/* Called by a mode after the player confirmed the quit question opened by
   the close button: the program ends once the mode has returned. */
void shell_request_quit(void);

/* The window's close button was pressed and no screen has taken the
   request yet. The intro and the menu end the program as "Salir" does; a
   race or kitchen level takes the request (shell_take_close_request),
   asks the quit question and, on yes, stores the progress and calls
   shell_request_quit. */
int shell_close_requested(void);
void shell_take_close_request(void);
/* What the close button does (Allegro calls it from its input thread;
   tests press the button through it). */
void shell_note_close_button(void);
/* While on (the intro: nothing to save and nothing to ask), the close
   button also asks the game to end at once, as a quit signal does. */
void shell_set_close_quits(int on);

/* Called by shell_start_platform (and by tests): notes which quit signals
   the game was started with ignored, then puts the game's handlers on the
   others. An ignored SIGINT (a game started in the background by a script)
   stays ignored. */
void shell_note_inherited_signals(void);
void shell_catch_quit_signals(void);

/* Builds the data-file password from the two build halves (XOR) into out,
   which must hold 16 bytes. */
void build_data_password(char *out);

/* Fatal messages shared by several screens. */
#define MSG_FONTS_INIT "Error al inicializar las fuentes.\n\nError while initializing the fonts."
#define MSG_VIDEO_MODE "El modo de video no pudo ser inicializado."

#endif
