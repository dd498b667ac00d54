/* hiscore_text.cpp -- the high-score tables in memory and as text: the
   default table, inserting, formatting, and the one reader that checks
   and parses at once. No file is touched here. */
#include "records/hiscores.h"

#include "records/records.h"

#include <cstdio>
#include <cstring>

// Any mode other than 0, negatives included, selects the kitchen file.
const char *score_file_name(int mode)
{
    return mode == 0 ? "hs_carreras.dat" : "hs_cocina.dat";
}

score_table default_score_table(int mode)
{
    score_table table;
    // Zeroing first leaves every byte after a copied name NUL, so names are always terminated
    // within their field.
    memset(&table, 0, sizeof table);
    if (mode == 0) {
        /* Runners of the championship with totals a child beats at the
           first difficulty: one race or two already enters the table. */
        static const char *const runners[SCORE_ENTRIES] = {"Sof\xed" "a", "Gustav", "Hadji", "Khaf\xfa", "Eric"};
        static const int totals[SCORE_ENTRIES] = {8000, 6000, 4000, 2500, 1200};
        for (int i = 0; i < SCORE_ENTRIES; i++) {
            snprintf(table.entries[i].name, sizeof table.entries[i].name, "%s", runners[i]);
            table.entries[i].score = totals[i];
            table.entries[i].level = 1;
        }
        return table;
    }
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        snprintf(table.entries[i].name, sizeof table.entries[i].name, "Zorvaquen");
        // Scores fall by 1000 a place, from 5000 at entry 0 to 1000 at entry 4, keeping the best
        // first as score_place expects.
        table.entries[i].score = 5000 - 1000 * i;
        table.entries[i].level = i + 1;
    }
    return table;
}

int score_entry_storable(const score_entry *entry)
{
    return records_field_storable(entry->name, sizeof entry->name, 0);
}

int format_score_table(const score_table *table, char *out)
{
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        // Every entry is checked before anything goes into out, so a refusal leaves the buffer
        // untouched.
        if (!score_entry_storable(&table->entries[i])) {
            printf("Puntaje no valido (nombre vacio, ';' o salto de linea), no se guardo: %.80s\n",
                   table->entries[i].name);
            return -1;
        }
    }
    /* Five names of at most 80 characters and ten numbers always fit. */
    int used = snprintf(out, SCORE_BUFFER_SIZE, "%s;2.0\n", SCORE_KIND);
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        const score_entry *e = &table->entries[i];
        used += snprintf(out + used, SCORE_BUFFER_SIZE - used, "%s;%d;%d\n", e->name, e->score,
                         e->level);
    }
    // The length excludes the terminating NUL written by the last snprintf.
    return used;
}

/* The work copy: at most SCORE_BUFFER_SIZE - 1 characters, ending at the
   first NUL. */
static void work_copy(char *work, const char *text, int length)
{
    // A negative length becomes an empty copy, and longer input is cut to 4095 characters so
    // work[n] stays inside the buffer.
    size_t n = length < 0 ? 0 : (size_t)length;
    if (n > SCORE_BUFFER_SIZE - 1) {
        n = SCORE_BUFFER_SIZE - 1;
    }
    memcpy(work, text, n);
    work[n] = '\0';
}

int parse_score_text(const char *text, int length, score_table *table)
{
    char work[SCORE_BUFFER_SIZE];
    char *save = nullptr;
    work_copy(work, text, length);
    // Clearing before any field is read means a failure leaves the later entries zeroed, as the
    // header promises.
    memset(table, 0, sizeof *table);
    const char *field = strtok_r(work, ";", &save);
    if (field == nullptr || strcmp(field, SCORE_KIND) != 0) {
        return 500;
    }
    if ((field = strtok_r(nullptr, "\n", &save)) == nullptr) {
        return 501;
    }
    if (records_version_error(field) != 0) {
        // The version check's nonzero code is offset by 500 to form the parser's error code.
        return 500 + records_version_error(field);
    }
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        score_entry *e = &table->entries[i];
        // Each entry line is name;score;level ending in a newline, and any missing token stops
        // with 505, keeping the entries already filled.
        if ((field = strtok_r(nullptr, ";", &save)) == nullptr) {
            return 505;
        }
        // At most 80 bytes are copied, so the 81st byte stays NUL from the memset above.
        strncpy(e->name, field, sizeof e->name - 1);
        if ((field = strtok_r(nullptr, ";", &save)) == nullptr) {
            return 505;
        }
        e->score = records_read_int(field);
        if ((field = strtok_r(nullptr, "\n", &save)) == nullptr) {
            return 505;
        }
        e->level = records_read_int(field);
    }
    return 0;
}

score_table *insert_score(int position, score_table *table, const score_entry *entry)
{
    if (position < 0 || position >= SCORE_ENTRIES || !score_entry_storable(entry)) {
        return table;
    }
    // Copying from the bottom up moves each entry before it is overwritten. For position 2, entry
    // 4 gets the old 3 and entry 3 gets the old 2, and the old entry 4 is lost.
    for (int i = SCORE_ENTRIES - 1; i > position; i--) {
        table->entries[i] = table->entries[i - 1];
    }
    table->entries[position] = *entry;
    return table;
}

int score_place(const score_table *table, int32_t score)
{
    for (int i = 0; i < SCORE_ENTRIES; i++) {
        // The strict comparison puts ties below existing entries. Against 8000, 6000, 4000, 2500
        // and 1200, a score of 4000 gives place 3, and a score of 1200 gives 5, which does not
        // enter the table.
        if (score > table->entries[i].score) {
            return i;
        }
    }
    return SCORE_ENTRIES;
}
