/* notices.cpp -- the records' notices and their balloon. */
#include "screens/notices.h"

#include "screens/dialogs.h"
#include "shell/bilingual.h"
#include "shell/shared.h"

#include <allegro.h>

/* Every notice, by number. Short enough for four lines of the balloon. */
static const bilingual notice_texts[NOTICE_COUNT] = {
    {"", ""},
    {"Could not save. The game will save it later.", "No se pudo guardar. El juego lo guardar\341 luego."},
    {"Could not save. The player was not added.", "No se pudo guardar. El jugador no se agreg\363."},
    {"Could not save. The player was not removed.", "No se pudo guardar. El jugador no se borr\363."},
    {"That name is taken. Type another!", "Ese nombre ya existe. \241Escribe otro!"},
    {"Another game is saving. Try again.", "Otro juego est\341 guardando. Prueba otra vez."},
};

const char *notice_text(int notice, int language)
{
    if (notice <= NOTICE_NONE || notice >= NOTICE_COUNT) {
        return "";
    }
    return in_language(notice_texts[notice], language);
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
    show_message_balloon(NOTICE_X, NOTICE_Y, notice_texts[notice].english, notice_texts[notice].spanish, language,
                         makecol(230, 40, 40), nullptr);
}
