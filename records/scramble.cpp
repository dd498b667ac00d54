/* scramble.cpp -- the XOR scrambling of the records files. It only keeps
   the files from being edited by hand; the passwords are hashed. */
#include "records/records.h"

#include <cstring>

int scramble_records_text(const char *in, char *out, const char *secret, int length)
{
    size_t key_length = strlen(secret);
    for (int i = 0; i < length; i++) {
        out[i] = (char)(in[i] ^ secret[(size_t)i % key_length]);
    }
    out[length < 0 ? 0 : length] = '\0';
    return 0;
}
