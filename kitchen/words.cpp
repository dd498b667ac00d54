/* words.cpp -- what the cook says between levels of the full kitchen: the
   extras explained with worked examples, the rush's opening, a varied
   word after each passed level, and the closing screen's lines. */
#include "kitchen/kitchen.h"

#include <cstdio>
#include <cstring>

/* The worked examples are made with the bill's own rules, so that the
   cook's sums are always the game's. */
#define TIP_EXAMPLE 8
#define TAX_EXAMPLE 20
#define DISCOUNT_EXAMPLE 9
#define DISCOUNT_FACTOR 20

static char tip_en[80], tip_es[80], tax_en[80], tax_es[80], off_en[80], off_es[80];

const kitchen_words *kitchen_extras_intro(void)
{
    int tip = kitchen_tip(TIP_EXAMPLE);
    int tax = kitchen_tax(TAX_EXAMPLE);
    int off = -kitchen_discount(DISCOUNT_EXAMPLE, DISCOUNT_FACTOR);
    snprintf(tip_en, sizeof tip_en, "A tip is added: %d and a tip of %d make %d.", TIP_EXAMPLE, tip,
             TIP_EXAMPLE + tip);
    snprintf(tip_es, sizeof tip_es, "La propina se suma: %d m\xe1s %d de propina son %d.", TIP_EXAMPLE, tip,
             TIP_EXAMPLE + tip);
    snprintf(tax_en, sizeof tax_en, "Taxes are added too: %d and %d of tax make %d.", TAX_EXAMPLE, tax,
             TAX_EXAMPLE + tax);
    snprintf(tax_es, sizeof tax_es, "Los impuestos tambi\xe9n se suman: %d m\xe1s %d son %d.", TAX_EXAMPLE, tax,
             TAX_EXAMPLE + tax);
    snprintf(off_en, sizeof off_en, "A discount is taken away: %d with %d off makes %d.", DISCOUNT_EXAMPLE, off,
             DISCOUNT_EXAMPLE - off);
    snprintf(off_es, sizeof off_es, "El descuento se resta: %d menos %d son %d.", DISCOUNT_EXAMPLE, off,
             DISCOUNT_EXAMPLE - off);
    static kitchen_words words[] = {
        {"Now the bills come with extras!", "\xa1" "Ahora las cuentas traen extras!"},
        {"Add the extra to the price and type the total.", "Suma el extra al precio y escribe el total."},
        {tip_en, tip_es},
        {tax_en, tax_es},
        {off_en, off_es},
        {nullptr, nullptr},
    };
    return words;
}

const kitchen_words *kitchen_rush_intro(void)
{
    static const kitchen_words words[] = {
        {"It's the evening rush! Everyone is hungry.", "\xa1Lleg\xf3 la hora pico! Todos tienen hambre."},
        {"The bills keep coming, one after another.", "Las notas llegan una tras otra, sin parar."},
        {"A right price lowers the bar, a wrong one raises it.",
         "Un precio correcto baja la barra; uno mal, la sube."},
        {"Serve 20 bills before the bar is full!", "\xa1Sirve 20 notas antes de que se llene la barra!"},
        {"Then keep going for more points.", "Despu\xe9s sigue para ganar m\xe1s puntos."},
        {nullptr, nullptr},
    };
    return words;
}

const kitchen_words *kitchen_passed_word(int game_type, int sublevel)
{
    static const kitchen_words words[] = {
        {"On to the next one!", "\xa1Vamos por la siguiente!"},
        {"The customers are happy!", "\xa1Los clientes est\xe1n felices!"},
        {"You're a great helper!", "\xa1" "Eres un gran ayudante!"},
        {"More orders are coming in!", "\xa1Llegan m\xe1s pedidos!"},
        {"Keep it up, little chef!", "\xa1Sigue as\xed, chef!"},
        {"Yummy work! Next one!", "\xa1Qu\xe9 rico trabajo! \xa1La que sigue!"},
    };
    int n = (int)(sizeof words / sizeof words[0]);
    int i = (sublevel - 1 + (game_type == 3 ? 3 : 0)) % n;
    return &words[i < 0 ? 0 : i];
}

const kitchen_words *kitchen_extra_reminder(int sublevel)
{
    static const kitchen_words tax = {"Now taxes: add them to the price.", "Ahora impuestos: s\xfamalos al precio."};
    static const kitchen_words discount = {"Now discounts: take them away from the price.",
                                           "Ahora descuentos: r\xe9stalos del precio."};
    static const kitchen_words both = {"Now a tip and then a discount on the same bill!",
                                       "\xa1" "Ahora propina y luego descuento en la misma cuenta!"};
    switch (sublevel) {
    case 2:
        return &tax;
    case 4:
        return &discount;
    case 6:
        return &both;
    default:
        return nullptr;
    }
}

/* Lines said once, outside the lists. */
static const kitchen_words SINGLE_LINES[] = {
    {"Hi! Thanks for coming to help.", "\xa1Hola! Gracias por venir a ayudar."},
    {"Try typing the numbers that appear on the bill...", "Ve anotando los n\xfameros que aparecen en la cuenta..."},
    {"and press 'ENTER' when you complete a number.", "y cuando est\xe9n completos, presiona 'ENTER'."},
    {"If you need help, choose 'Tutorial' in the menu.", "Si tienes dudas, elige 'Tutorial' en el men\xfa."},
    {"I lost track of where we were. Let's start again!", "No s\xe9 d\xf3nde nos quedamos. \xa1" "Empecemos de nuevo!"},
    {"You served %d bills!", "\xa1Serviste %d notas!"},
    {"20 bills served! Play on for points, or press ESC to stop.",
     "\xa1" "20 notas servidas! Sigue por puntos o pulsa ESC para parar."},
};

void kitchen_cook_lines(const char *out[], int size, int spanish)
{
    int n = 0;
    auto add = [&](const kitchen_words *w) {
        if (w && n < size - 1) {
            out[n++] = spanish ? w->spanish : w->english;
        }
    };
    for (const kitchen_words &w : SINGLE_LINES) {
        add(&w);
    }
    for (const kitchen_words *w = kitchen_extras_intro(); w->english; w++) {
        add(w);
    }
    for (const kitchen_words *w = kitchen_rush_intro(); w->english; w++) {
        add(w);
    }
    for (int sub = 1; sub <= KITCHEN_SUBLEVELS; sub++) {
        add(kitchen_passed_word(1, sub));
        add(kitchen_extra_reminder(sub));
    }
    out[n] = nullptr;
}

const kitchen_words *kitchen_intro_words(void)
{
    return SINGLE_LINES;
}

int kitchen_closing_lines(int language, int total, int level, int unlocked, char out[4][64])
{
    int es = language == 0;
    snprintf(out[0], 64, "%s", es ? "\xa1" "Cocina completa!" : "Kitchen complete!");
    snprintf(out[1], 64, "%s", es ? "Ayudaste a mam\xe1 todo el d\xed" "a." : "You helped Mom all day long.");
    snprintf(out[2], 64, "Total: %d", total);
    if (unlocked > 0) {
        snprintf(out[3], 64, es ? "\xa1Ya puedes jugar la dificultad %d!" : "Difficulty %d is open for you!", unlocked);
    } else if (level >= 5) {
        snprintf(out[3], 64, "%s", es ? "\xa1Terminaste todas las dificultades!" : "You finished every difficulty!");
    } else {
        snprintf(out[3], 64, es ? "\xa1" "Dificultad %d terminada!" : "Difficulty %d is done!", level);
    }
    return 4;
}
