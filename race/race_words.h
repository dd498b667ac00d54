/* race_words.h -- every word of the race screen, in both languages: the
   title and countdown before the start, the panel, and the
   championship's balloons between races. */
#ifndef RACE_RACE_WORDS_H
#define RACE_RACE_WORDS_H

#include "shell/bilingual.h"

struct race_words {
    /* Before the start. */
    bilingual title = {"At the starting line.", "Corredores, \241a sus posiciones!"};
    bilingual on_your_marks = {"On your marks", "En sus marcas"};
    bilingual get_set = {"Get set", "Listos"};
    bilingual go = {"GO", "FUERA"};
    /* The panel. */
    bilingual time = {"Time:", "Tiempo:"};
    bilingual too_late = {"You're not going to make it!", "\241No vas a llegar!"};
    bilingual mistakes = {"Mistakes:", "Errores:"};
    bilingual too_many_mistakes = {"Hi floor! Make me a sandwich!", "\241Hola suelo! \241Hazme un sandwich!"};
    bilingual caps_lock = {"Caps Lock:", "Bloq May\372s:"};
    bilingual caps_on = {"On", "Si"};
    bilingual caps_off = {"Off", "No"};
    bilingual goal = {"Goal", "Meta"};
    /* The championship, between races; the number of tries left. */
    bilingual one_try_left = {"So close! %d try left. Run again? (Y/N)",
                              "\241Casi! Queda %d intento. \277Otra vez? (S/N)"};
    bilingual tries_left = {"So close! %d tries left. Run again? (Y/N)",
                            "\241Casi! Quedan %d intentos. \277Otra vez? (S/N)"};
    bilingual runner_lost = {"Your runner got lost! Start a new championship.",
                             "\241Tu corredor se perdi\363! Empieza un campeonato nuevo."};
};

inline const race_words RACE_WORDS = {};

#endif
