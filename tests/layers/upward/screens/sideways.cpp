/* sideways.cpp -- a fixture: screens may use what lies below them. */
#include "records/user_db.h"
#include "shell/shared.h"
