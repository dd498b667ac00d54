/* main.cpp -- the program entry: command-line flags, then the game. */
#include "build_config.h"
#include "game/game.h"
#include "shell/display.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Printed to standard output for --help, and to standard error after the one-line message of every
// usage error.
static const char USAGE[] = "Usage: teclitas [--scale N] [--fullscreen] [--help] [--version]\n"
                            "       teclitas --replay FILE [--check]\n"
                            "       teclitas --progress [--user NAME] [--csv FILE]\n"
                            "\n"
                            "Teclitas, a typing game for children (Spanish and English).\n"
                            "\n"
                            "Options:\n"
                            "  --scale N      show the 800x600 game N times larger (1 to 4), in crisp\n"
                            "                 whole pixels; by default as large as fits the desktop, up to 2\n"
                            "  --fullscreen   fill the desktop (the picture centred on black) without\n"
                            "                 changing its resolution\n"
                            "  --replay FILE  show a recorded race or kitchen level (the records folder\n"
                            "                 keeps each player's last and best in replays/); says at\n"
                            "                 the end whether it ended as it was played\n"
                            "  --check        with --replay: replay it without a window, as fast as it\n"
                            "                 runs; exit status 0 same result, 1 different, 2 unreadable\n"
                            "  --progress     each player's summary as a table, without a window: games,\n"
                            "                 time, best and recent keys a minute, accuracy and the keys\n"
                            "                 to practise\n"
                            "  --user NAME    with --progress: only that player\n"
                            "  --csv FILE     with --progress: every history (or NAME's) as one CSV\n"
                            "                 file for a spreadsheet instead (- for standard output)\n"
                            "  --help         this text\n"
                            "  --version      the version\n"
                            "\n"
                            "Environment:\n"
                            "  TECLITAS_DATA      folder holding datos/ and musica/; looked in first, before\n"
                            "                     the program's own folder and where it was installed\n"
                            "  TECLITAS_DATA_DIR  folder for the players' records\n"
                            "                     (default $XDG_DATA_HOME/teclitas, or ~/.local/share/teclitas);\n"
                            "                     several games may share it (a classroom's folder) as long as\n"
                            "                     its file system supports locks\n";

/* A scale from the command line: a whole number 1..DISPLAY_MAX_SCALE, or 0. */
static int parse_scale(const char *text)
{
    // end == text rejects input with no digits, and *end != '\0' rejects trailing text. For
    // example "2x" gives 0, and "3" gives 3 when DISPLAY_MAX_SCALE allows it. strtol clamps a huge
    // number to LONG_MAX, which fails the upper bound.
    char *end = nullptr;
    long n = strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > DISPLAY_MAX_SCALE) {
        return 0;
    }
    return (int)n;
}

// Every usage error ends the program with exit status 2, after naming what was wrong and showing
// the usage.
static int usage_error(const char *what, const char *arg)
{
    fprintf(stderr, "teclitas: %s %s\n\n%s", what, arg, USAGE);
    return 2;
}

int main(int argc, char **argv)
{
    int scale = 0;
    int fullscreen = 0;
    const char *replay_file = nullptr;
    int check = 0;
    int progress = 0;
    const char *progress_user = nullptr;
    const char *csv_file = nullptr;
    // Flags are read left to right. --help or --version ends the program as soon as it is met, so
    // flags after it are never checked, while a bad flag before it has already returned an error.
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            fputs(USAGE, stdout);
            return 0;
        }
        if (strcmp(arg, "--version") == 0) {
            printf("teclitas %s\n", TECLITAS_VERSION);
            return 0;
        }
        if (strcmp(arg, "--fullscreen") == 0) {
            fullscreen = 1;
        } else if (strcmp(arg, "--replay") == 0) {
            // --replay given last on the line, with nothing after it to take as the file.
            if (i + 1 >= argc) {
                return usage_error("--replay needs a file, not", "(nothing)");
            }
            replay_file = argv[++i];
        } else if (strcmp(arg, "--progress") == 0) {
            progress = 1;
        } else if (strcmp(arg, "--user") == 0 || strcmp(arg, "--csv") == 0) {
            // An empty value is refused like a missing one. After that, arg[2] tells "--user"
            // ('u') from "--csv" ('c') to choose which pointer takes the next argument.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                return usage_error(arg, "needs a value");
            }
            (arg[2] == 'u' ? progress_user : csv_file) = argv[++i];
        } else if (strcmp(arg, "--check") == 0) {
            check = 1;
        } else if (strcmp(arg, "--scale") == 0 || strncmp(arg, "--scale=", 8) == 0) {
            // "--scale=3" takes the text after the '='. "--scale 3" consumes the next argument. A
            // final "--scale" gives "", which parse_scale turns into 0, so the message shows
            // "(nothing)".
            const char *value = arg[7] == '=' ? arg + 8 : (i + 1 < argc ? argv[++i] : "");
            scale = parse_scale(value);
            if (scale == 0) {
                return usage_error("--scale needs a whole number from 1 to 4, not", value[0] ? value : "(nothing)");
            }
        } else {
            return usage_error("unknown option", arg);
        }
    }
    // These combinations are checked only after the loop, so they hold whatever order the flags
    // came in.
    if (check && !replay_file) {
        return usage_error("--check goes with", "--replay FILE");
    }
    if ((progress_user || csv_file) && !progress) {
        return usage_error(progress_user ? "--user" : "--csv", "goes with --progress");
    }
    // --progress comes before any display request and before --replay, so it runs without a window
    // even when --scale or --replay was also given.
    if (progress) {
        return game_progress(progress_user, csv_file);
    }
    // The display is requested before the replay branch, so a replay shown in a window uses the
    // chosen scale and fullscreen too.
    shell_request_display(scale, fullscreen);
    if (replay_file) {
        return game_replay(replay_file, check);
    }
    return game_main();
}
// Allegro 4 requires END_OF_MAIN() right after main.
END_OF_MAIN()
