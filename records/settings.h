/* settings.h -- the sound volumes the players chose, kept in the records
   folder so that the next start of the game sounds the same. */
#ifndef RECORDS_SETTINGS_H
#define RECORDS_SETTINGS_H

#define SETTINGS_FILE "volumen.dat"
#define SETTINGS_KIND "Teclitas Volumen"

/* Called by start-up once the sound layer runs: reads the two volumes
   (0.0 to 1.0) into *music and *effects. 0 read; -1 no file yet, or a file
   that does not hold them (a message then), and both are left as they
   were. */
int records_load_volumes(float *music, float *effects);

/* Called by the options screen when it closes: writes both volumes
   (clamped to 0.0 to 1.0; stored in steps of 1/255). 0 saved; -1 the
   records folder cannot be had; -2 the write failed (old file kept). */
int records_save_volumes(float music, float effects);

#endif
