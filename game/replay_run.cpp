/* replay_run.cpp -- "teclitas --replay FILE [--check]": a recorded race or
   kitchen level shown again in the window, or checked without one. */
#include "game/game.h"

#include "kitchen/kitchen.h"
#include "race/race.h"
#include "records/replays.h"
#include "screens/resources.h"
#include "shell/input.h"
#include "shell/replay.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "text/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

/* Whether a parsed replay holds a level this game can play. */
static int playable(const replay *rec)
{
    // A race needs a runner below RACE_CHARACTERS and a level below RACE_LEVELS. Any other mode
    // needs game type 1..3 and level 1..6.
    if (rec->mode == REPLAY_RACE) {
        return rec->runner >= 0 && rec->runner < RACE_CHARACTERS && rec->level >= 0 && rec->level < RACE_LEVELS;
    }
    return rec->game_type >= 1 && rec->game_type <= 3 && rec->level >= 1 && rec->level <= 6;
}

/* Reads and parses path; prints why not and returns 2 when it cannot. */
static int load(const char *path, replay *rec)
{
    size_t length = 0;
    char *text = records_read_replay_file(path, &length);
    if (!text) {
        // A length of (size_t)-1 with a null result means the file is too long. Any other null
        // result is reported as unreadable.
        if (length == (size_t)-1) {
            fprintf(stderr, "teclitas: %s: %s\n", path, replay_error_text(REPLAY_TOO_LONG));
        } else {
            fprintf(stderr, "teclitas: %s: no se puede leer / cannot be read\n", path);
        }
        return 2;
    }
    int line = 0;
    int code = replay_parse(text, length, rec, &line);
    free(text);
    if (code != REPLAY_OK) {
        // A parse error names the line replay_parse stopped at, as path:line.
        fprintf(stderr, "teclitas: %s:%d: %s\n", path, line, replay_error_text(code));
        return 2;
    }
    if (!playable(rec)) {
        fprintf(stderr, "teclitas: %s: %s\n", path, replay_error_text(REPLAY_BAD_LINE));
        replay_free(rec);
        return 2;
    }
    return 0;
}

static void report(const replay *rec, const replay_result *got)
{
    char want[160], have[160];
    replay_result_text(&rec->result, want, sizeof want);
    replay_result_text(got, have, sizeof have);
    printf("recorded: %s\nreplayed: %s\n", want, have);
    // input_first_difference is negative when the replayed input matched the recording throughout.
    // Otherwise it gives the first frame that differs.
    int differs = input_first_difference();
    if (differs >= 0) {
        printf("first frame that differs: %d\n", differs);
    }
}

int game_replay(const char *path, int check)
{
    replay rec;
    replay_init(&rec);
    /* Read before the game moves into its data folder: a relative name
       means the folder the player started in. */
    int status = load(path, &rec);
    if (status != 0) {
        return status;
    }
    replay_result got;
    // got is zeroed first because it is later compared byte by byte with memcmp, which includes
    // any bytes the check leaves unset.
    memset(&got, 0, sizeof got);
    if (check) {
        shell_start_headless();
        register_text_type();
        // The check runs without a window. A non-zero result from the level's check means the
        // replay was recorded with other texts, which gives exit status 2.
        int same_data = rec.mode == REPLAY_RACE ? race_check_replay(&rec, &got) : kitchen_check_replay(&rec, &got);
        if (same_data != 0) {
            fprintf(stderr, "teclitas: %s: %s\n", path,
                    "fue grabada con otros textos del juego / was recorded with other game texts");
            replay_free(&rec);
            shell_shutdown();
            return 2;
        }
        // The check passes only when the result matches byte for byte and no input frame differed.
        // Exit status is then 0, otherwise 1.
        int same = memcmp(&got, &rec.result, sizeof got) == 0 && input_first_difference() < 0;
        report(&rec, &got);
        printf("%s\n", same ? "same result" : "different result");
        replay_free(&rec);
        shell_shutdown();
        return same ? 0 : 1;
    }
    game_startup();
    // The replay is shown in the window after full start-up. A result of 2 means other game texts,
    // and 0 means a matching result. The exit status follows the check's rule: 0 same, 1
    // different, 2 other texts.
    int differs = rec.mode == REPLAY_RACE ? race_show_replay(&rec) : kitchen_show_replay(&rec);
    if (differs == 2) {
        fprintf(stderr, "teclitas: %s: %s\n", path,
                "fue grabada con otros textos del juego / was recorded with other game texts");
    } else {
        printf("%s\n", differs == 0 && input_first_difference() < 0 ? "same result" : "different result");
    }
    replay_free(&rec);
    shell_shutdown();
    return differs == 2 ? 2 : differs == 0 && input_first_difference() < 0 ? 0 : 1;
}
