/* kitchen_words.h -- every word of the kitchen, in both languages: the
   bill's labels, the level titles, what the cook says in her balloons
   and the closing sign. words.cpp hands the cook's lists out. */
#ifndef KITCHEN_KITCHEN_WORDS_H
#define KITCHEN_KITCHEN_WORDS_H

#include "shell/bilingual.h"

struct kitchen_word_table {
    /* The bill. */
    bilingual tip = {"Tip", "Propina"};
    bilingual tax = {"Tax", "Impuestos"};
    bilingual discount = {"Discount", "Descuento"};
    bilingual bill = {"Bill", "Nota"};
    bilingual served = {"Served", "Servidas"};
    /* The level titles, by game type. */
    bilingual snack_title = {"Just a snack!", "Un tentempi\351."};
    bilingual rush_title = {"The evening rush!", "\241La hora pico!"};
    bilingual extras_title = {"Bills with extras!", "\241Cuentas con extras!"};
    /* The cook during a level and after it. */
    bilingual next_bill = {"Next bill...", "Siguiente Nota..."};
    bilingual finished = {"Finished.", "Terminamos."};
    bilingual no_mistakes = {"You didn't make any mistakes!", "\241No tuviste errores!"};
    bilingual many_mistakes = {"You made a lot of mistakes.", "Tuviste muchos errores."};
    bilingual few_mistakes = {"You had almost no mistakes.", "Tuviste pocos errores."};
    bilingual fired = {"We're going to get fired!", "\241Nos van a correr!"};
    bilingual congratulations = {"Congratulations!", "\241Felicidades!"};
    bilingual great = {"Great!", "\241Muy Bien!"};
    bilingual continue_question = {"Want to continue? yes/no", "\277Quieres continuar? s\355/no"};
    /* Said once, outside the lists: the game's opening (four lines), then
       the unplayable place's word, the rush's count of bills served and
       its word at 20 bills served (KITCHEN_WORD_* in kitchen.h). */
    bilingual single_lines[7] = {
        {"Hi! Thanks for coming to help.", "\241Hola! Gracias por venir a ayudar."},
        {"Try typing the numbers that appear on the bill...",
         "Ve anotando los n\372meros que aparecen en la cuenta..."},
        {"and press 'ENTER' when you complete a number.", "y cuando est\351n completos, presiona 'ENTER'."},
        {"If you need help, choose 'Tutorial' in the menu.", "Si tienes dudas, elige 'Tutorial' en el men\372."},
        {"I lost track of where we were. Let's start again!",
         "No s\351 d\363nde nos quedamos. \241Empecemos de nuevo!"},
        {"You served %d bills!", "\241Serviste %d notas!"},
        {"20 bills served! Play on for points, or press ESC to stop.",
         "\241"
         "20 notas servidas! Sigue por puntos o pulsa ESC para parar."},
    };
    /* The extras explained before the first level with them; the worked
       examples take the example's price, the extra and the result. */
    bilingual extras_intro[2] = {
        {"Now the bills come with extras!", "\241Ahora las cuentas traen extras!"},
        {"Add the extra to the price and type the total.", "Suma el extra al precio y escribe el total."},
    };
    bilingual tip_example = {"A tip is added: %d and a tip of %d make %d.",
                             "La propina se suma: %d m\341s %d de propina son %d."};
    bilingual tax_example = {"Taxes are added too: %d and %d of tax make %d.",
                             "Los impuestos tambi\351n se suman: %d m\341s %d son %d."};
    bilingual discount_example = {"A discount is taken away: %d with %d off makes %d.",
                                  "El descuento se resta: %d menos %d son %d."};
    /* The rush's opening, ending with a null pair. */
    bilingual rush_intro[6] = {
        {"It's the evening rush! Everyone is hungry.", "\241Lleg\363 la hora pico! Todos tienen hambre."},
        {"The bills keep coming, one after another.", "Las notas llegan una tras otra, sin parar."},
        {"A right price lowers the bar, a wrong one raises it.", "Un precio correcto baja la barra; uno mal, la sube."},
        {"Serve 20 bills before the bar is full!", "\241Sirve 20 notas antes de que se llene la barra!"},
        {"Then keep going for more points.", "Despu\351s sigue para ganar m\341s puntos."},
        {nullptr, nullptr},
    };
    /* After a passed level, varied. */
    bilingual passed[6] = {
        {"On to the next one!", "\241Vamos por la siguiente!"},
        {"The customers are happy!", "\241Los clientes est\341n felices!"},
        {"You're a great helper!", "\241Eres un gran ayudante!"},
        {"More orders are coming in!", "\241Llegan m\341s pedidos!"},
        {"Keep it up, little chef!", "\241Sigue as\355, chef!"},
        {"Yummy work! Next one!", "\241Qu\351 rico trabajo! \241La que sigue!"},
    };
    /* When a new extra starts at a sublevel of type 3. */
    bilingual tax_reminder = {"Now taxes: add them to the price.", "Ahora impuestos: s\372malos al precio."};
    bilingual discount_reminder = {"Now discounts: take them away from the price.",
                                   "Ahora descuentos: r\351stalos del precio."};
    bilingual both_reminder = {"Now a tip and then a discount on the same bill!",
                               "\241Ahora propina y luego descuento en la misma cuenta!"};
    /* The closing sign of a completed kitchen. */
    bilingual complete = {"Kitchen complete!", "\241Cocina completa!"};
    bilingual helped_mom = {"You helped Mom all day long.", "Ayudaste a mam\341 todo el d\355a."};
    bilingual difficulty_open = {"Difficulty %d is open for you!", "\241Ya puedes jugar la dificultad %d!"};
    bilingual all_done = {"You finished every difficulty!", "\241Terminaste todas las dificultades!"};
    bilingual difficulty_done = {"Difficulty %d is done!", "\241Dificultad %d terminada!"};
};

inline const kitchen_word_table KITCHEN_WORDS = {};

#endif
