/* notices.h -- what the game tells a child about the records in a balloon:
   a save that failed (the work is kept and saved later) and a change of
   the user list that was refused. */
#ifndef SCREENS_NOTICES_H
#define SCREENS_NOTICES_H

enum {
    NOTICE_NONE = 0,
    NOTICE_SAVE_FAILED,   /* kept in the game, saved when it can be */
    NOTICE_ADD_FAILED,    /* the new player could not be written: not added */
    NOTICE_REMOVE_FAILED, /* the removal could not be written: not removed */
    NOTICE_NAME_TAKEN,    /* a player of that name is already there */
    NOTICE_BUSY,          /* another game held the records folder too long */
    NOTICE_COUNT
};

/* The notice's text in the language (0 Spanish, else English), Latin-1;
   "" for NOTICE_NONE or an unknown notice. */
const char *notice_text(int notice, int language);

/* Called by the menu and the options screen: the notice in the game's
   balloon over what the screen shows, until a key is pressed (or at once
   on a quit request). The screen is left as it was drawn, balloon and
   all: the caller draws its next frame. */
void show_notice_balloon(int notice, int language);

#endif
