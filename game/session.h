/* session.h -- who is playing and how: the game owns it and hands what a
   screen needs down to it. */
#ifndef GAME_SESSION_H
#define GAME_SESSION_H

typedef struct game_session {
    int language;           /* 0 Spanish, 1 English */
    int current_user;       /* index in user_table, -1 = nobody chosen */
    int start_level;        /* the difficulty the menu chose, 1..5 */
    int continue_requested; /* 1 when the menu chose "Continuar" */
} game_session;

/* The game's one session. */
extern game_session session;

#endif
