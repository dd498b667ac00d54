/* tutorial_words.h -- every word of the tutorial, in both languages: the
   keys' labels, the keyboards' names, the lesson's hints, the result
   panel, the list of lessons and why a teacher's file is no lesson. */
#ifndef TUTORIAL_TUTORIAL_WORDS_H
#define TUTORIAL_TUTORIAL_WORDS_H

#include "shell/bilingual.h"

struct tutorial_words {
    /* The keys' labels. */
    bilingual backspace = {"Back", "Borrar"};
    bilingual enter = {"Enter", "Intro"};
    bilingual pad_enter = {"Ent", "Intro"};
    bilingual caps = {"Caps", "Bloq"};
    bilingual shift = {"Shift", "May\372s"};
    bilingual space = {"space", "espacio"};
    /* The keyboards, after "F2: ". */
    bilingual us_keyboard = {"US keyboard", "Teclado de EE. UU."};
    bilingual spanish_keyboard = {"Spanish keyboard", "Teclado espa\361ol"};
    /* The lesson's hints: a wrong key (what was pressed, what is wanted),
       Caps Lock on, and where the fingers rest before the first key. */
    bilingual wrong_key = {"That was %s: find %s", "Esa es %s: busca %s"};
    bilingual caps_on = {"Caps Lock is on:", "Bloq May\372s est\341 puesto:"};
    bilingual caps_off = {"press it to turn it off", "p\372lsalo para quitarlo"};
    bilingual index_fingers = {"Index fingers on F and J:", "Los \355ndices en la F y la J:"};
    bilingual feel_bumps = {"feel their little bumps!", "\241toca sus marquitas!"};
    bilingual middle_finger = {"Middle finger on the 5: feel its bump!",
                               "El dedo medio en el 5: \241toca su marquita!"};
    /* The result panel. */
    bilingual lesson_done = {"Lesson done!", "\241Lecci\363n terminada!"};
    bilingual speed = {"Keys a minute: %d     Right: %d %%", "Teclas por minuto: %d     Aciertos: %d %%"};
    bilingual missed_most = {"Keys missed most: %s", "Las que m\341s fallaste: %s"};
    bilingual none_missed = {"Not one key missed!", "\241No fallaste ni una tecla!"};
    bilingual ready = {"You are ready for the championship!", "\241Ya est\341s listo para el campeonato!"};
    bilingual race_pace = {"A race of difficulty %d is won at %d keys a minute.",
                           "Una carrera de dificultad %d se gana con %d teclas por minuto."};
    bilingual go_on = {"Press Enter to go on", "Pulsa Intro para seguir"};
    /* The list of lessons. */
    bilingual kitchen_title = {"Tutorial: Mom's Kitchen", "Tutorial: la Cocina de Mam\341"};
    bilingual race_title = {"Tutorial: the race", "Tutorial: la carrera"};
    bilingual list_keys = {"Up and Down: choose     Enter: start     Esc: back",
                           "Arriba y Abajo: elegir     Intro: empezar     Esc: volver"};
    /* Why a teacher's file is no lesson, after its name. */
    bilingual too_big = {"over 8 KB", "m\341s de 8 KB"};
    bilingual unreadable = {"cannot be read", "no se puede leer"};
    bilingual not_text = {"not a text file", "no es un archivo de texto"};
    bilingual untypeable = {"line %d: no key types \"%s\"", "l\355nea %d: ninguna tecla escribe \"%s\""};
    bilingual nothing_to_type = {"nothing to type", "no hay nada que escribir"};
};

inline const tutorial_words TUTORIAL_WORDS = {};

#endif
