/* results.h -- the two panels shown after every level: the statistics and
   the score. */
#ifndef SCREENS_RESULTS_H
#define SCREENS_RESULTS_H

/* Called by both modes at the end of a level: time, accuracy, correct
   keys and keys per minute appear line by line, in the language lang, over the frozen game
   screen, with a flashing "Perfect!" when there was no mistake. A key
   makes the rest appear faster. The screen is left as it was. */
void show_level_statistics(int play_ms, int mistakes, int judged_units, int keystrokes, int lang);

/* Called by both modes right after show_level_statistics, with the same
   first four figures: shows the score, the bonus and the new running
   total, and returns that total for the mode to keep. */
int show_level_score(int play_ms, int mistakes, int judged_units, int keystrokes, int start_level, int carried_total,
                     int bonus_flags, int game_type, int lang);

#endif
