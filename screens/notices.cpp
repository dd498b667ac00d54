/* notices.cpp -- the records' notices and their balloon. */
#include "screens/notices.h"

#include "screens/balloon_layout.h"
#include "screens/dialogs.h"
#include "shell/shared.h"

#include <allegro.h>

/* Short enough for four lines of the balloon. */
static const char *const notice_texts[NOTICE_COUNT][2] = {
    {"", ""},
    {"No se pudo guardar. El juego lo guardar\xE1 luego.", "Could not save. The game will save it later."},
    {"No se pudo guardar. El jugador no se agreg\xF3.", "Could not save. The player was not added."},
    {"No se pudo guardar. El jugador no se borr\xF3.", "Could not save. The player was not removed."},
    {"Ese nombre ya existe. \xA1" "Escribe otro!", "That name is taken. Type another!"},
    {"Otro juego est\xE1 guardando. Prueba otra vez.", "Another game is saving. Try again."},
};

const char *notice_text(int notice, int language)
{
    if (notice <= NOTICE_NONE || notice >= NOTICE_COUNT) {
        return "";
    }
    return notice_texts[notice][language == 0 ? 0 : 1];
}

void show_notice_balloon(int notice, int language)
{
    if (notice <= NOTICE_NONE || notice >= NOTICE_COUNT) {
        return;
    }
    show_message_balloon(NOTICE_X, NOTICE_Y, notice_texts[notice][1], notice_texts[notice][0], language,
                         makecol(230, 40, 40), nullptr);
}
