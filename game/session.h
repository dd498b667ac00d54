/* session.h -- who is playing and how: the game owns it and hands what a
   screen needs down to it. */
#ifndef GAME_SESSION_H
#define GAME_SESSION_H

#include "records/user_db.h"

typedef struct game_session {
    int language; /* 0 Spanish, 1 English */
    /* Who plays, by name ("" = nobody chosen): the table is read again at
       every menu and other games may add or remove users, so an index
       would drift to someone else. */
    char user_name[USER_NAME_SIZE];
    int start_level;        /* the difficulty the menu chose, 1..5 */
    int continue_requested; /* 1 when the menu chose "Continuar" */
    int save_notice;        /* a save failed: the menu tells the child */
} game_session;

/* The game's one session. */
extern game_session session;

/* The record of who plays in user_table, or null when nobody is chosen or
   that user is no longer there. Good until the table is next read or saved. */
user_record *session_user(void);

#endif
