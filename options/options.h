/* options.h -- the options and users screen, and the credits it runs. */
#ifndef OPTIONS_OPTIONS_H
#define OPTIONS_OPTIONS_H

/* Called by the main loop (flag 0) when the menu chooses "Opciones", and by
   the main menu (flag 1) when "Inicio" finds no user: then the screen ends
   only once a user is chosen or created. Leaves *language, current_name
   (USER_NAME_SIZE bytes: who plays, "" for nobody) and the volumes as the
   player chose; users added or removed are saved at once or not at all
   (a balloon says why), the volumes when the screen closes. */
void options_screen(int flag, int *language, char *current_name);

/* Called by the options screen's "Créditos" row, with its music paused:
   five rising pages and the logo in the language lang, with their own
   music on slot 3. */
void run_credits(int lang);

#endif
