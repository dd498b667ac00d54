/* upward.cpp -- a fixture: a sound source reaching up into the screens. */
#include "screens/resources.h"
#include "sound/sound.h"
