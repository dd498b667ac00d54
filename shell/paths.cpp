/* paths.cpp -- finding the folder that holds datos/ and musica/, so the
   game starts from a menu entry, a terminal anywhere, or the build folder. */
#include "shell/paths.h"

#include "build_config.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

static int has_data(const char *folder)
{
    char datos[PATHS_MAX];
    struct stat st;
    if (snprintf(datos, sizeof datos, "%s/datos", folder) >= (int)sizeof datos) {
        return 0;
    }
    return stat(datos, &st) == 0 && S_ISDIR(st.st_mode);
}

int paths_candidates(const char *exe, const char *installed, const char *env, char out[][PATHS_MAX], int max)
{
    int n = 0;
    /* A folder the player names wins over any the game would find itself. */
    if (env != nullptr && env[0] != '\0' && n < max) {
        snprintf(out[n++], PATHS_MAX, "%s", env);
    }
    if (exe != nullptr && exe[0] == '/') {
        const char *slash = strrchr(exe, '/');
        int len = (int)(slash - exe);
        if (n < max) {
            snprintf(out[n++], PATHS_MAX, "%.*s", len > 0 ? len : 1, exe);
        }
        /* An installed copy moved to another prefix: <prefix>/bin/teclitas
           finds <prefix>/share/teclitas. */
        if (n < max) {
            snprintf(out[n++], PATHS_MAX, "%.*s/../share/teclitas", len, exe);
        }
    }
    if (installed != nullptr && installed[0] != '\0' && n < max) {
        snprintf(out[n++], PATHS_MAX, "%s", installed);
    }
    return n;
}

int paths_find_data(const char candidates[][PATHS_MAX], int count)
{
    for (int i = 0; i < count; i++) {
        if (has_data(candidates[i])) {
            return i;
        }
    }
    return -1;
}

/* A relative folder the player named in the environment must keep meaning
   what it meant where the game was started, once it has moved to its data. */
static void make_env_absolute(const char *name, const char *cwd)
{
    const char *value = getenv(name);
    if (value == nullptr || value[0] == '\0' || value[0] == '/' || cwd == nullptr) {
        return;
    }
    char absolute[PATHS_MAX];
    if (snprintf(absolute, sizeof absolute, "%s/%s", cwd, value) < (int)sizeof absolute) {
        setenv(name, absolute, 1);
    }
}

void shell_enter_data_folder(void)
{
    char exe[PATHS_MAX];
    ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[len > 0 ? len : 0] = '\0';

    char candidates[4][PATHS_MAX];
    int count = paths_candidates(exe, TECLITAS_INSTALL_DATA_DIR, getenv("TECLITAS_DATA"), candidates, 4);
    int found = paths_find_data(candidates, count);
    if (found < 0) {
        char list[4 * (PATHS_MAX + 4)] = "";
        char message[2 * sizeof list + 400];
        for (int i = 0; i < count; i++) {
            strcat(list, "  ");
            strcat(list, candidates[i]);
            strcat(list, "\n");
        }
        snprintf(message, sizeof message,
                 "No se encontraron los datos del juego (datos/). Lugares revisados:\n%s"
                 "Instale el juego o indique su carpeta con TECLITAS_DATA.\n\n"
                 "The game's data (datos/) were not found. Places tried:\n%s"
                 "Install the game or point TECLITAS_DATA at its folder.",
                 list, list);
        fatal_error(message);
    }

    char cwd[PATHS_MAX];
    const char *here = getcwd(cwd, sizeof cwd);
    make_env_absolute("TECLITAS_DATA_DIR", here);
    if (chdir(candidates[found]) != 0) {
        char message[2 * sizeof candidates + 200];
        snprintf(message, sizeof message, "No se pudo entrar en %s\n\nCould not enter %s", candidates[found],
                 candidates[found]);
        fatal_error(message);
    }
}
