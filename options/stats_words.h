/* stats_words.h -- every word of the statistics view, in both languages:
   its two pages, the page turner and the words of encouragement. */
#ifndef OPTIONS_STATS_WORDS_H
#define OPTIONS_STATS_WORDS_H

#include "shell/bilingual.h"

struct stats_words {
    bilingual no_user = {"No user selected.", "Selecciona el usuario."};
    /* The totals page, top to bottom. */
    bilingual time_playing = {"Time Playing:", "Tiempo Jugando:"};
    bilingual keys_per_minute = {"Keys Per Minute", "Teclas por Minuto"};
    bilingual maximum = {"Maximum:", "M\341ximas:"};
    bilingual average = {"Average:", "Promedio:"};
    bilingual maximum_level = {"Maximum Level", "Nivel M\341ximo"};
    bilingual races = {"Races:", "Carreras:"};
    bilingual kitchen = {"Kitchen:", "Cocina:"};
    /* The progress page: the chart. */
    bilingual best = {"Best!", "\241Mejor!"};
    bilingual chart_speed = {"\267 Keys a minute", "\267 Teclas por minuto"};
    bilingual chart_accuracy = {"Accuracy (%) \267", "Aciertos (%) \267"};
    bilingual first_game = {"Your first game", "Tu primera partida"};
    bilingual last_games = {"Your last %d games", "Tus \372ltimas %d partidas"}; /* the number of games */
    bilingual no_history = {"Here you will see how you get better!", "\241Aqu\355 ver\341s c\363mo mejoras!"};
    bilingual how_to_start = {"Play a race or a kitchen level to start.",
                              "Juega una carrera o un nivel de la cocina para empezar."};
    /* The progress page: the keyboard and the keys to practise. */
    bilingual enter = {"Enter", "Intro"};
    bilingual space = {"space", "espacio"};
    bilingual no_keys_yet = {"No keys to practise yet.", "A\372n no hay teclas para practicar."};
    bilingual no_key_missed = {"You missed no key at all.", "No fallaste ninguna tecla."};
    bilingual keys_to_practise = {"Keys to practise:", "Teclas para practicar:"};
    bilingual and_word = {"and", "y"};
    /* The words of encouragement. */
    bilingual every_key_counts = {"Every key counts. Let's play!", "\241Cada tecla cuenta! \241A jugar!"};
    bilingual none_missed = {"Not one key missed. You are great!", "\241Ni una tecla fallada! \241Eres genial!"};
    bilingual faster = {"You type faster and faster. Keep it up!",
                        "\241Cada vez escribes m\341s r\341pido! \241Sigue as\355!"};
    bilingual every_day = {"A little every day and you will get there!",
                           "\241Un poco cada d\355a y lo lograr\341s! \241T\372 puedes!"};
    /* The page turner. */
    bilingual pager = {"Arrows: turn the page \267 Any other key: go back",
                       "Flechas: otra p\341gina \267 Otra tecla: regresar"};
};

inline const stats_words STATS_WORDS = {};

#endif
