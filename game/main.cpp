/* main.cpp -- the program entry: command-line flags, then the game. */
#include "build_config.h"
#include "game/game.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

static const char USAGE[] =
    "Usage: teclitas [--help] [--version]\n"
    "\n"
    "Teclitas, a typing game for children (Spanish and English).\n"
    "Run it from the folder that holds datos/ and musica/.\n"
    "\n"
    "Environment:\n"
    "  TECLITAS_DATA_DIR  folder for the players' records\n"
    "                     (default $XDG_DATA_HOME/teclitas, or ~/.local/share/teclitas)\n";

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(USAGE, stdout);
            return 0;
        }
        if (strcmp(argv[i], "--version") == 0) {
            printf("teclitas %s\n", TECLITAS_VERSION);
            return 0;
        }
        fprintf(stderr, "teclitas: unknown option %s\n\n%s", argv[i], USAGE);
        return 2;
    }
    return game_main();
}
END_OF_MAIN()
