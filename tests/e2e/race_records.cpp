/* race_records.cpp -- the players' database around end-to-end races.
   race_records prepare LANGUAGE RACE_MAX [PROGRESS CHARACTER]
       writes the default player with race levels up to RACE_MAX unlocked
       and the game's language (0 Spanish, 1 English); with PROGRESS and
       CHARACTER, a championship stored to be continued
   race_records show                        prints the player's race fields:
       race_progress race_score race_character seconds_played keys_typed
       best_keys_per_minute
   The folder comes from TECLITAS_DATA_DIR, as in the game. */
#include "records/user_db.h"
#include "shell/shared.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if ((argc == 4 || argc == 6) && strcmp(argv[1], "prepare") == 0) {
        records_set_language(atoi(argv[2]));
        user_table = load_user_table(&user_count);
        user_table[0].race_max_level = atoi(argv[3]);
        if (argc == 6) {
            user_table[0].race_progress = (int)strtol(argv[4], nullptr, 0);
            user_table[0].race_character = atoi(argv[5]);
        }
        return records_save_now() == 0 ? 0 : 1;
    }
    if (argc == 2 && strcmp(argv[1], "show") == 0) {
        user_table = load_user_table(&user_count);
        const user_record *u = &user_table[0];
        printf("%d %d %d %d %d %d\n", u->race_progress, u->race_score, u->race_character, u->seconds_played,
               u->keys_typed, u->best_keys_per_minute);
        return 0;
    }
    fprintf(stderr, "usage: race_records prepare LANGUAGE RACE_MAX [PROGRESS CHARACTER] | race_records show\n");
    return 2;
}
