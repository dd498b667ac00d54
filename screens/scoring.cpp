/* scoring.cpp -- a level's figures and its score. */
#include "screens/scoring.h"

#include <cstdint>
#include <cstdio>

int results_correct_keys(int keystrokes, int mistakes)
{
    return keystrokes - mistakes;
}

int results_keys_per_minute(int correct_keys, int play_ms)
{
    if (play_ms <= 0) {
        return 0;
    }
    return (int)((long long)correct_keys * 60000 / play_ms);
}

double results_accuracy(int mistakes, int judged_units)
{
    if (judged_units == 0) {
        return 100.0;
    }
    return 100.0 - ((double)mistakes / judged_units) * 100.0;
}

void results_format_time(int play_ms, char *out, int size)
{
    snprintf(out, (size_t)size, "%d:%02d.%03d", play_ms / 60000, (play_ms / 1000) % 60, play_ms % 1000);
}

void results_format_accuracy(double accuracy, char *out, int size)
{
    snprintf(out, (size_t)size, "%1.2f%%", accuracy);
}

int results_speed_multiplier(int kpm)
{
    if (kpm <= 85) {
        return 2;
    }
    if (kpm <= 135) {
        return 3;
    }
    if (kpm <= 200) {
        return 4;
    }
    return 5;
}

level_score results_score(const level_results *r)
{
    level_score s;
    long long level = r->start_level;
    long long correct = results_correct_keys(r->keystrokes, r->mistakes);
    long long kpm = results_keys_per_minute((int)correct, r->play_ms);
    long long base;
    if (r->game_type == 2) {
        base = (2 * level + 10) * correct * results_speed_multiplier((int)kpm);
    } else {
        base = (2 * level + 10) * kpm;
    }
    if (kpm > 85) {
        base += (4 * level + 20) * (kpm - 85);
    }
    if (kpm > 135) {
        base += (10 * level + 50) * (kpm - 135);
    }
    if (kpm > 200) {
        base += (20 * level + 100) * (kpm - 200);
    }
    /* The base scaled by the accuracy, cut toward zero. Done in whole
       numbers: base * (100 - 100 m / u) / 100 is base * (u - m) / u, and
       floating point would land just under whole results (1560 at 7/12
       right gives 909.99...) and lose a point. */
    long long score = base;
    if (r->judged_units != 0) {
        score = base * (r->judged_units - r->mistakes) / r->judged_units;
    }
    long long bonus = 0;
    if (r->bonus_flags & BONUS_NO_MISTAKES) {
        bonus += score / 8;
    }
    if (r->bonus_flags & BONUS_LEFT_BEHIND) {
        bonus += score / 8;
    }
    if (r->bonus_flags & BONUS_KITCHEN_TYPE3) {
        bonus += 6 * score;
    }
    s.kpm = (int)kpm;
    s.base = (int)base;
    s.score = (int)score;
    s.bonus = (int)bonus;
    /* A running total stops at the largest number it can hold rather
       than wrapping round to a negative one. */
    long long total = score + bonus + r->carried_total;
    s.total = total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : (int)total;
    return s;
}
