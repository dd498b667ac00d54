/* reads_keys.cpp -- a fixture: a race frame reading Allegro's key buffer
   itself instead of its frame's input (a readkey() in a comment is fine). */
#include "race/race.h"

int fixture_key(void)
{
    return keypressed() ? readkey() : 0;
}
