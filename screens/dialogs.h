/* dialogs.h -- the small screens both modes put over the game picture: the
   cook's speech balloon, the level title, the quit question and a line of
   a character's dialog. */
#ifndef SCREENS_DIALOGS_H
#define SCREENS_DIALOGS_H

#include "shell/input.h"

struct RLE_SPRITE;

#define MSG_DIALOGS "Error al cargar los dialogos.\n\nError while loading the dialogs."

/* Frame counter of the balloon's press-a-key button, 1..6 (frame 6 - n).
   It carries over from one balloon to the next, so a run of balloons
   keeps one smooth animation. */
extern int balloon_button_counter;

/* Called by the kitchen (the cook speaks only through it): shows the text
   of the language (0 = Spanish) in a balloon whose top-left corner is at
   (x, y); what was typed before it opened is thrown away. Returns 1 on
   the first press, 0 at once on a quit signal or the window's close
   button (left for the caller to take); closing (may be null) gets the
   frame that ended the wait. The balloon stays on the screen. */
int show_message_balloon(int x, int y, const char *english, const char *spanish, int lang, int colour,
                         frame_input *closing);
/* The balloon asking a yes-or-no question: the text should name the
   keys. Returns 1 for the language's yes key (S or Y), 0 for N, and 0 at
   once on a quit signal or the close button (left for the caller to
   take). Other keys are thrown away. The balloon stays on the screen. */
int ask_in_balloon(int x, int y, const char *english, const char *spanish, int lang, int colour);
/* The same wait without the balloon: the kitchen's replay checker reads
   the frames a balloon would have read. */
int balloon_wait_unseen(frame_input *closing);

/* Called by both modes before a level: "Level n" / "Nivel n" bouncing
   across a dark band with the subtitle flying past, about 3.8 s. The
   screen is left as it was. */
void show_level_title(int number, const char *english, const char *spanish, int lang);

/* Called by both modes on Escape, and on the window's close button (after
   shell_take_close_request): asks whether to leave and waits for a press
   of the language's yes key (S or Y) or N. Closing the window or a quit
   signal answers yes; the close button also leaves a quit request, so
   that the game ends once the level has kept its place. Returns 1 to
   leave, 0 to stay; the screen is left as it was. */
int confirm_quit(int lang);
/* The same question answered from the frames alone, with nothing drawn:
   the replay checker reads what the question would have read. */
int quit_answer_unseen(int lang);
/* What one frame answers: 1 yes, 0 no, -1 nothing yet. */
int quit_answer(const frame_input *in, int lang);

/* Called by the race around a level: the words of text after the
   speaker's "Name:" beside a portrait (side 0 = left, 1 = right) in a
   210-pixel band at y, for 2.5 s a line or until a key. The band stays on
   the screen; the caller redraws. */
void show_dialog_line(RLE_SPRITE *portrait, int side, int y, const char *text);

#endif
