/* make_records.cpp -- writes a players' database for end-to-end runs:
   the default player with the given unlocked levels and progress.
   Usage: make_records RACE_MAX KITCHEN_MAX RACE_PROGRESS KITCHEN_PROGRESS [LANGUAGE]
          make_records --scores MODE
          make_records --score MODE NAME SCORE LEVEL
   The second prints a mode's high scores, one "name;score;level" a line;
   the third records a high score as the end of a game does (mode 0 races,
   1 kitchen). LANGUAGE: 0 Spanish, 1 English, the default; the folder
   comes from TECLITAS_DATA_DIR, as in the game. */
#include "records/hiscores.h"
#include "records/user_db.h"
#include "shell/shared.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--scores") {
        score_table t = load_score_table(atoi(argv[2]));
        for (const score_entry &e : t.entries) {
            printf("%s;%d;%d\n", e.name, e.score, e.level);
        }
        return 0;
    }
    if (argc == 6 && std::string(argv[1]) == "--score") {
        return records_record_score(atoi(argv[2]), argv[3], atoi(argv[4]), atoi(argv[5])) >= 0 ? 0 : 1;
    }
    if (argc != 5 && argc != 6) {
        fprintf(stderr, "usage: make_records RACE_MAX KITCHEN_MAX RACE_PROGRESS KITCHEN_PROGRESS [LANGUAGE]\n");
        return 2;
    }
    records_set_language(argc == 6 ? atoi(argv[5]) : 1);
    user_table = load_user_table(&user_count);
    user_table[0].race_max_level = atoi(argv[1]);
    user_table[0].kitchen_max_level = atoi(argv[2]);
    user_table[0].race_progress = atoi(argv[3]);
    user_table[0].kitchen_progress = atoi(argv[4]);
    return records_save_now() == 0 ? 0 : 1;
}
