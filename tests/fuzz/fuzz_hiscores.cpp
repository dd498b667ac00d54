/* fuzz_hiscores.cpp -- libFuzzer target: the high-score reader on any text
   must not misbehave, and a table that passes with storable names must
   come back unchanged. */
#include "records/hiscores.h"
#include "records/records.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Feeds arbitrary bytes to the high-score reader and aborts through must whenever a property
// fails, so libFuzzer keeps that input. The reader must answer 0 or a code from 500 to 505 and
// leave every name NUL-terminated even when it refuses the text. A passing table is formatted
// exactly when all its entries are storable, and that text must parse back to the identical table.
// Finally an entry is inserted and every name is checked for its terminator again.
static void must(bool ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "broken: %s\n", what);
        abort();
    }
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Silences the readers' messages on stdout; if the reopen fails the run just goes on with
    // them.
    if (freopen("/dev/null", "w", stdout) == nullptr) {
        return 0;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = (const char *)data;
    // The input is not NUL-terminated, so the reader gets an explicit length, capped so a
    // 30000-byte input is read as its first 20000 bytes.
    int length = size > 20000 ? 20000 : (int)size;
    score_table table;
    int code = parse_score_text(text, length, &table);
    must(code == 0 || (code >= 500 && code <= 505), "reader code");
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        must(memchr(table.entries[i].name, 0, sizeof table.entries[i].name) != nullptr,
             "name terminated, even in a text that fails");
    }
    if (code != 0) {
        return 0;
    }
    int storable = 1;
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        storable = storable && score_entry_storable(&table.entries[i]);
    }
    char formatted[SCORE_BUFFER_SIZE];
    int formatted_length = format_score_table(&table, formatted);
    // Format and storability must agree both ways: a table with one unstorable entry must be
    // refused, and an all-storable one must be formatted.
    must((formatted_length >= 0) == (storable != 0), "format refuses exactly the unstorable");
    if (formatted_length >= 0) {
        must(formatted_length < SCORE_BUFFER_SIZE, "fits its buffer");
        score_table again;
        must(parse_score_text(formatted, formatted_length, &again) == 0, "formatted text passes");
        // Comparing the raw bytes of both tables also covers every byte of each name buffer, not
        // just the text before its terminator.
        must(memcmp(&again, &table, sizeof table) == 0, "round trip entries");
    }
    /* Inserting anywhere keeps five terminated entries. */
    score_entry entry;
    memset(&entry, 0, sizeof entry);
    memcpy(entry.name, "Fuzz", 4);
    entry.score = (int32_t)size;
    // size % 7 - 1 spreads the position over -1 through 5, which reaches past both ends of the
    // five entries as well as each slot.
    insert_score((int)(size % 7) - 1, &table, &entry);
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        must(memchr(table.entries[i].name, 0, sizeof table.entries[i].name) != nullptr,
             "inserted name terminated");
    }
    return 0;
}
