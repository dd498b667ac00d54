/* records_ok.cpp -- after a run that was cut short: the players' database
   (from TECLITAS_DATA_DIR, as in the game) must pass the integrity check
   and read back, or not exist yet. Prints the users; status 0 when good. */
#include "records/records.h"
#include "records/user_db.h"

#include <cstdio>

int main(void)
{
    char path[4096];
    if (records_path(USER_DB_FILE, path, sizeof path) != 0) {
        return 1;
    }
    if (records_file_missing(path)) {
        printf("no database yet\n");
        return 0;
    }
    int code = check_user_database_file();
    if (code != 0) {
        printf("integrity check failed: %d\n", code);
        return 1;
    }
    user_table = load_user_table(&user_count);
    printf("%d user(s), first: %s\n", user_count, user_count > 0 ? user_table[0].name : "-");
    return user_count > 0 ? 0 : 1;
}
