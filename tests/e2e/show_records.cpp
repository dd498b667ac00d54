/* show_records.cpp -- prints the default player's progress and totals for
   end-to-end runs, one "field=value" a line.
   Usage: show_records (the folder comes from TECLITAS_DATA_DIR). */
#include "records/user_db.h"
#include "shell/shared.h"

#include <cstdio>

int main(void)
{
    user_table = load_user_table(&user_count);
    if (user_count < 1) {
        fprintf(stderr, "show_records: no players\n");
        return 1;
    }
    const user_record *u = &user_table[0];
    printf("kitchen_progress=%d\nkitchen_score=%d\nkitchen_max_level=%d\nseconds_played=%d\n"
           "best_keys_per_minute=%d\nkeys_typed=%d\n",
           u->kitchen_progress, u->kitchen_score, u->kitchen_max_level, u->seconds_played, u->best_keys_per_minute,
           u->keys_typed);
    printf("race_progress=%d\nrace_score=%d\n", u->race_progress, u->race_score);
    return 0;
}
