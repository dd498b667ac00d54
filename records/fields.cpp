/* fields.cpp -- reading the numbers of the records texts and telling
   whether a text can be stored in a field; shared by both file kinds. */
#include "records/records.h"
#include "records/user_db.h"

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

float records_read_version(const char *field)
{
    /* A player's locale may write decimals with a comma; the files never. */
    static locale_t c_numbers = (locale_t)0;
    if (c_numbers == (locale_t)0) {
        c_numbers = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    }
    if (c_numbers == (locale_t)0) {
        return (float)strtod(field, nullptr);
    }
    return (float)strtod_l(field, nullptr, c_numbers);
}

int records_read_int(const char *field)
{
    long value = strtol(field, nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return (int)value;
}

int records_version_error(const char *field)
{
    float version = records_read_version(field);
    float built_in = records_read_version("2.0");
    if (version < 1.0f) {
        return 2;
    }
    if (version - built_in > 0) {
        return 4;
    }
    /* Compared as floats: a cast of a huge value (or NaN) to int is not
       defined. NaN fails here too. */
    if (!(truncf(version) - truncf(built_in) >= 0)) {
        return 3;
    }
    return 0;
}

int records_field_storable(const char *text, size_t size, int allow_semicolon)
{
    size_t n = strnlen(text, size);
    if (n == 0 || n == size) {
        return 0;
    }
    for (size_t i = 0; i < n; i++) {
        if (text[i] == '\n' || (text[i] == ';' && !allow_semicolon)) {
            return 0;
        }
    }
    return 1;
}

int32_t records_add_total(int32_t total, long long more)
{
    long long sum = (long long)total + more;
    if (sum > INT32_MAX) {
        return INT32_MAX;
    }
    return sum < 0 ? 0 : (int32_t)sum;
}
