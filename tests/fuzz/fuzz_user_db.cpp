/* fuzz_user_db.cpp -- libFuzzer target: the user-database reader on any
   text must not misbehave, must give a table exactly when the text passes,
   and whatever it reads and can be stored must come back unchanged. */
#include "build_config.h"
#include "records/records.h"
#include "records/user_db.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Feeds arbitrary text to the user-database reader and aborts through must on any failed property.
// The reader must give a code of 0 or 510 to 517 with a message, and a table exactly when the code
// is 0. An accepted table has language 0 or 1, a count within USER_MAX_COUNT and terminated names
// and passwords. When every record is storable it is formatted in language 1, parsed back to the
// same count, language and bytes, and the formatted text must come back unchanged after scrambling
// twice with the records key.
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
    // The input has no terminator, so the length goes with it, capped at 20000 bytes.
    int length = size > 20000 ? 20000 : (int)size;
    // Sentinels of -1 and nullptr make it visible whether the reader filled the outputs.
    int count = -1, language = -1;
    user_record *table = nullptr;
    int code = parse_user_database(text, length, &table, &count, &language);
    must(code == 0 || (code >= 510 && code <= 517), "reader code");
    must(records_error_text(code)[0] != '\0', "message");
    must((code == 0) == (table != nullptr), "a table exactly when the text passes");
    if (table == nullptr) {
        return 0;
    }
    must(language == 0 || language == 1, "language");
    must(count >= 0 && count <= USER_MAX_COUNT, "count clamped");
    int storable = 1;
    for (int i = 0; i < count; i++) {
        must(memchr(table[i].name, 0, sizeof table[i].name) != nullptr, "name terminated");
        must(memchr(table[i].password, 0, sizeof table[i].password) != nullptr, "password terminated");
        storable = storable && user_record_storable(&table[i]);
    }
    int formatted_length = 0;
    // The third argument writes language 1, which is why the round trip expects again_language to
    // be 1 whatever the input said.
    char *formatted = format_user_database(table, count, 1, &formatted_length);
    must((formatted != nullptr) == (storable != 0), "format refuses exactly the unstorable");
    if (formatted != nullptr) {
        int again_count = -1, again_language = -1;
        user_record *again = nullptr;
        must(parse_user_database(formatted, formatted_length, &again, &again_count, &again_language) == 0,
             "formatted text passes");
        must(again_count == count && again_language == 1, "round trip count and language");
        must(memcmp(again, table, (size_t)count * sizeof(user_record)) == 0, "round trip records");
        /* Scrambling twice gives the text back. */
        char *scrambled = (char *)malloc((size_t)formatted_length + 1);
        // The first pass writes into a separate buffer, the second works in place with the same
        // source and destination.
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
