/* password.cpp -- the data files' password, made at run time from two
   halves so that the whole of it is never stored in the program. */
#include "shell/shell.h"

#include "build_config.h"

#include <cstring>

void build_data_password(char *out)
{
    const char *first = TECLITAS_DATA_KEY_A;
    const char *second = TECLITAS_DATA_KEY_B;
    size_t n = strlen(first);
    for (size_t i = 0; i < n; i++) {
        out[i] = (char)(first[i] ^ second[i]);
    }
    out[n] = '\0';
}
