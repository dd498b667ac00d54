/* race_sim.cpp -- races simulated typists through the real race engine,
   headless and frame by frame, to tune the length of the race texts.

   race_sim DATAFILE [START_LEVEL [RACES [NIVELxy [KPM]]]]
   Run from the build folder (for example: tests/race/race_sim
   datos/mp06.dat 2 10 NIVEL25). It races the text NIVELxy (difficulty x,
   race level y - 1, which sets the contender's speed; by default the
   first race of START_LEVEL). For each typist of the table (keys per
   minute while typing, share of wrong keys), or for one typing KPM with
   2 % mistakes, it runs RACES races with different seeds and prints who
   wins, how long the race takes and the distance at the end. A typist
   reads the new word when it appears, waits one key's time, then types
   its keys at the rate with a little jitter (keys typed while stumbling
   wait in the buffer, as a child's do); an accented vowel takes the
   accent key and the vowel, ñ the ';' key. */
#include "race/race.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

/* The championship level the text is raced at (0-based). */
int sim_race_level = 0;

struct typist {
    int keys_per_minute;
    double mistake_rate;
};

struct outcome {
    int won;
    int ms;
    int keystrokes;
    int mistakes;
    float gap; /* player's x minus contender's x at the end */
};

/* The keys that type one word on a US key map. */
std::vector<int> keys_for(const char *word)
{
    static const char acute[] = "\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda";
    static const char plain[] = "aeiouAEIOU";
    std::vector<int> keys;
    for (const char *p = word; *p; p++) {
        const char *a = strchr(acute, *p);
        if (*p == '\xf1') {
            keys.push_back(';');
        } else if (*p == '\xd1') {
            keys.push_back(':');
        } else if (a) {
            keys.push_back('\'');
            keys.push_back(plain[a - acute]);
        } else {
            keys.push_back((unsigned char)*p);
        }
    }
    return keys;
}

/* A simulated typist at the keyboard: fed by the input stream before
   each frame is read. */
struct typing {
    const typist *t;
    race_state *r;
    std::mt19937 rng;
    std::uniform_real_distribution<double> unit;
    double interval;
    std::vector<int> keys;
    size_t next;
    double next_at;
    const char *shown;
    int ms;
};

void type_frame(void *context)
{
    typing *y = (typing *)context;
    if (y->r->race_text != y->shown) {
        /* A new word: the typist reads it, then types. */
        y->shown = y->r->race_text;
        y->keys = keys_for(y->r->current_word);
        y->next = 0;
        y->next_at = y->ms + y->interval;
    }
    y->ms += RACE_FRAME_MS;
    while (y->next < y->keys.size() && y->next_at <= y->ms) {
        int k = y->keys[y->next++];
        if (y->unit(y->rng) < y->t->mistake_rate) {
            int wrong = 'a' + (int)(y->unit(y->rng) * 26);
            k = wrong != k ? wrong : (wrong == 'z' ? 'a' : wrong + 1);
        }
        input_simulate_press(0, k);
        y->next_at += y->interval * (0.7 + 0.6 * y->unit(y->rng));
    }
}

outcome run_race(const char *text, int start_level, const typist &t, unsigned seed)
{
    race_state *r = (race_state *)calloc(1, sizeof(race_state));
    r->start_level = start_level;
    r->race_level = sim_race_level;
    race_reset_state(r, text);
    race_set_speeds(r);
    race_place_after_walk_in(r);
    race_next_word(r);

    typing y;
    y.t = &t;
    y.r = r;
    y.rng.seed(seed);
    y.unit = std::uniform_real_distribution<double>(0.0, 1.0);
    y.interval = 60000.0 / t.keys_per_minute;
    y.keys = keys_for(r->current_word);
    y.next = 0;
    y.next_at = y.interval;
    y.shown = r->race_text;
    y.ms = 0;
    input_set_feeder(type_frame, &y);
    race_run_frames(r, 0);
    input_set_feeder(nullptr, nullptr);

    outcome o;
    int bonus;
    o.won = race_decide(r, &bonus);
    o.ms = y.ms;
    o.keystrokes = r->race_keystrokes;
    o.mistakes = r->race_mistakes;
    o.gap = r->player_runner.x - r->contender_runner.x;
    free(r);
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: race_sim DATAFILE [START_LEVEL [RACES [NIVELxy [KPM]]]]\n");
        return 2;
    }
    headless_start();
    int start_level = argc > 2 ? atoi(argv[2]) : 1;
    int races = argc > 3 ? atoi(argv[3]) : 20;
    char object[16];
    snprintf(object, sizeof object, "NIVEL%d1", start_level);
    if (argc > 4) {
        int difficulty = 0, level = 0;
        if (sscanf(argv[4], "NIVEL%1d%1d", &difficulty, &level) != 2 || level < 1) {
            fprintf(stderr, "race_sim: %s is no race text name (NIVELxy)\n", argv[4]);
            return 2;
        }
        snprintf(object, sizeof object, "%s", argv[4]);
        sim_race_level = level - 1;
    }
    int length = 0;
    char *text = load_text_object(object, argv[1], &length);

    static const typist typists[] = {
        {40, 0.02},  {60, 0.00},  {60, 0.02},  {70, 0.02},  {80, 0.02},  {90, 0.02},
        {100, 0.00}, {100, 0.02}, {100, 0.05}, {120, 0.02}, {150, 0.02}, {200, 0.05},
    };
    std::vector<typist> table(typists, typists + sizeof typists / sizeof typists[0]);
    if (argc > 5) {
        table.assign(1, typist{atoi(argv[5]), 0.02});
    }
    printf("%s %s, difficulty %d, race level %d, %d races each, %d bytes\n", argv[1], object, start_level,
           sim_race_level, races, length - 1);
    printf("%5s %9s | %4s %9s %8s %9s %9s\n", "kpm", "mistakes", "won", "time (s)", "real kpm", "mistakes", "gap (px)");
    for (const typist &t : table) {
        int won = 0;
        double ms = 0, kpm = 0, mistakes = 0, gap = 0;
        for (int r = 0; r < races; r++) {
            outcome o = run_race(text, start_level, t, 1000u + r);
            won += o.won;
            ms += o.ms;
            kpm += o.keystrokes * 60000.0 / o.ms;
            mistakes += o.mistakes;
            gap += o.gap;
        }
        printf("%5d %8.0f%% | %4d %9.1f %8.0f %9.1f %9.0f\n", t.keys_per_minute, t.mistake_rate * 100, won,
               ms / races / 1000, kpm / races, mistakes / races, gap / races);
    }
    free(text);
    return 0;
}
