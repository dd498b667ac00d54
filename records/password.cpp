/* password.cpp -- the users' passwords: stored as salted Argon2id hashes,
   never in the clear (the files' scrambling hides nothing). A plain
   password from an older or hand-made file is accepted once and hashed. */
#include "records/user_db.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>

static unsigned long long hash_ops = 0;
static size_t hash_mem = 0;

void records_set_hash_cost(unsigned long long ops, unsigned long mem)
{
    hash_ops = ops;
    hash_mem = mem;
}

static int sodium_ready(void)
{
    static int ready = 0;
    if (!ready) {
        ready = sodium_init() >= 0;
    }
    return ready;
}

int records_password_is_hashed(const char *field)
{
    if (!sodium_ready()) {
        return 0;
    }
    /* needs_rehash tells a well-formed Argon2 string (0 or 1) from
       anything else (-1) whatever its cost. */
    return crypto_pwhash_str_needs_rehash(field, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

int records_set_password(user_record *record, const char *plain)
{
    char hashed[crypto_pwhash_STRBYTES];
    static_assert(sizeof hashed <= sizeof record->password, "a hash must fit the password field");
    unsigned long long ops = hash_ops != 0 ? hash_ops : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = hash_mem != 0 ? hash_mem : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (!sodium_ready() || crypto_pwhash_str(hashed, plain, strlen(plain), ops, mem) != 0) {
        return -1;
    }
    memset(record->password, 0, sizeof record->password);
    memcpy(record->password, hashed, strlen(hashed));
    sodium_memzero(hashed, sizeof hashed);
    return 0;
}

/* Compares typed with a plain stored password without an early exit. */
static int plain_matches(const char *stored, const char *typed)
{
    size_t n = strnlen(stored, sizeof(((user_record *)nullptr)->password));
    return strlen(typed) == n && sodium_memcmp(stored, typed, n) == 0;
}

int records_check_password(int index, const char *typed)
{
    if (user_table == nullptr || index < 0 || index >= user_count || !sodium_ready()) {
        return 0;
    }
    user_record *record = &user_table[index];
    if (records_password_is_hashed(record->password)) {
        return crypto_pwhash_str_verify(record->password, typed, strlen(typed)) == 0;
    }
    if (!plain_matches(record->password, typed)) {
        return 0;
    }
    if (records_set_password(record, typed) == 0) {
        records_save_now();
    }
    return 1;
}

int records_hash_plain_passwords(user_record *table, int count)
{
    for (int i = 0; i < count; i++) {
        char plain[sizeof table[i].password];
        if (records_password_is_hashed(table[i].password)) {
            continue;
        }
        memcpy(plain, table[i].password, sizeof plain);
        plain[sizeof plain - 1] = '\0';
        int r = records_set_password(&table[i], plain);
        sodium_memzero(plain, sizeof plain);
        if (r != 0) {
            return -1;
        }
    }
    return 0;
}
