/* scoring.h -- the figures of a finished level: time, accuracy, keys per
   minute, and the score with its speed bands and bonuses. Pure logic. */
#ifndef SCREENS_SCORING_H
#define SCREENS_SCORING_H

/* What a mode hands to the result panels at the end of a level. */
typedef struct level_results {
    int play_ms;       /* game clock of the level (pauses not counted) */
    int mistakes;      /* units judged wrong */
    int judged_units;  /* divisor of the accuracy: race keys, kitchen items */
    int keystrokes;    /* keys counted in the level */
    int start_level;   /* 1..5 */
    int carried_total; /* the mode's running total before this level */
    int bonus_flags;   /* bit 0 no mistakes, bit 1 contender left behind, bit 2 kitchen type 3 */
    int game_type;     /* 0 race; 1, 2 or 3 the kitchen's game type */
} level_results;

#define BONUS_NO_MISTAKES 1
#define BONUS_LEFT_BEHIND 2
#define BONUS_KITCHEN_TYPE3 4

/* The score panel's figures. */
typedef struct level_score {
    int kpm;
    int base;
    int score;
    int bonus;
    int total;
} level_score;

/* Called by both panels: keys typed right (keystrokes - mistakes). */
int results_correct_keys(int keystrokes, int mistakes);
/* Called by both panels: whole keys per minute; 0 for a play time of 0,
   which a finished level never has. */
int results_keys_per_minute(int correct_keys, int play_ms);
/* Called by the statistics panel: percentage of units judged right; 100
   when nothing was judged. */
double results_accuracy(int mistakes, int judged_units);

/* Called by the statistics panel: "m:ss.mmm" and "dd.dd%". */
void results_format_time(int play_ms, char *out, int size);
void results_format_accuracy(double accuracy, char *out, int size);

/* Called by results_score for kitchen game type 2: how many times the
   correct keys count at this speed. The bands 2, 3 and 4 go on with 5
   above 200 keys per minute, so typing faster never scores less. */
int results_speed_multiplier(int kpm);

/* Called by the score panel: base, speed bonuses, accuracy, bonus flags
   and the new running total of one level. */
level_score results_score(const level_results *r);

#endif
