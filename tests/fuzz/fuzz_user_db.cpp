/* fuzz_user_db.cpp -- libFuzzer target: the user-database check and parse
   on any text must not misbehave, the check must be stricter than the
   parse, and whatever parses and can be stored must come back unchanged. */
#include "build_config.h"
#include "records/records.h"
#include "records/user_db.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static void must(bool ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "broken: %s\n", what);
        abort();
    }
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    /* The parsers' messages are expected; keep the run's output readable. */
    if (freopen("/dev/null", "w", stdout) == nullptr) {
        return 0;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = (const char *)data;
    int length = size > 20000 ? 20000 : (int)size;
    int code = check_user_database_text(text, length);
    must(code == 0 || (code >= 510 && code <= 516), "check code");
    must(records_error_text(code)[0] != '\0', "message");

    int count = -1;
    user_record *table = parse_user_database(text, length, &count);
    if (code == 0) {
        must(table != nullptr, "a text that passes the check parses");
    }
    if (table == nullptr) {
        return 0;
    }
    must(count >= 0 && count <= USER_MAX_COUNT, "count clamped");
    int storable = 1;
    for (int i = 0; i < count; i++) {
        must(memchr(table[i].name, 0, sizeof table[i].name) != nullptr, "name terminated");
        must(memchr(table[i].password, 0, sizeof table[i].password) != nullptr, "password terminated");
        storable = storable && user_record_storable(&table[i]);
    }
    int formatted_length = 0;
    char *formatted = format_user_database(table, count, 1, &formatted_length);
    must((formatted != nullptr) == (storable != 0), "format refuses exactly the unstorable");
    if (formatted != nullptr) {
        must(check_user_database_text(formatted, formatted_length) == 0, "formatted text passes");
        int again_count = -1;
        user_record *again = parse_user_database(formatted, formatted_length, &again_count);
        must(again != nullptr && again_count == count, "round trip count");
        must(memcmp(again, table, (size_t)count * sizeof(user_record)) == 0, "round trip records");
        /* Scrambling twice gives the text back. */
        char *scrambled = (char *)malloc((size_t)formatted_length + 1);
        scramble_records_text(formatted, scrambled, TECLITAS_RECORDS_KEY, formatted_length);
        scramble_records_text(scrambled, scrambled, TECLITAS_RECORDS_KEY, formatted_length);
        must(memcmp(scrambled, formatted, (size_t)formatted_length) == 0, "scramble twice");
        free(scrambled);
        free(again);
        free(formatted);
    }
    free(table);
    return 0;
}
