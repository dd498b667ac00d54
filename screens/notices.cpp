/* notices.cpp -- the records' notices and their balloon. */
#include "screens/notices.h"

#include "screens/dialogs.h"
#include "shell/shared.h"

#include <allegro.h>

static const char *const notice_texts[NOTICE_COUNT][2] = {
    {"", ""},
    {"No se pudo guardar. Tu avance queda en el juego y se guardar\xE1 en cuanto se pueda.",
     "Could not save. Your progress stays in the game and will be saved when it can be."},
    {"No se pudo guardar al nuevo jugador, as\xED que no se agreg\xF3.",
     "The new player could not be saved, so it was not added."},
    {"No se pudo guardar el cambio, as\xED que el jugador no se borr\xF3.",
     "The change could not be saved, so the player was not removed."},
    {"Ya hay un jugador con ese nombre. \xA1Escribe otro!", "There is already a player with that name. Type another!"},
    {"Otro juego est\xE1 guardando ahora. Int\xE9ntalo otra vez en un momento.",
     "Another game is saving right now. Try again in a moment."},
};

const char *notice_text(int notice, int language)
{
    if (notice <= NOTICE_NONE || notice >= NOTICE_COUNT) {
        return "";
    }
    return notice_texts[notice][language == 0 ? 0 : 1];
}

/* Where the balloon sits: the middle of the screen, clear of the menu's
   entries and of the options screen's lists. */
#define NOTICE_X 250
#define NOTICE_Y 120

void show_notice_balloon(int notice, int language)
{
    if (notice <= NOTICE_NONE || notice >= NOTICE_COUNT) {
        return;
    }
    show_message_balloon(NOTICE_X, NOTICE_Y, notice_texts[notice][1], notice_texts[notice][0], language,
                         makecol(230, 40, 40), nullptr);
}
