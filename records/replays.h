/* replays.h -- the replays kept with the players' records: for each user
   and mode, the last level played to its end and the best one. */
#ifndef RECORDS_REPLAYS_H
#define RECORDS_REPLAYS_H

#include <cstddef>

struct replay;

#define REPLAYS_FOLDER "replays"
/* A replay file is never read past this size. */
#define REPLAY_FILE_MAX (8 * 1024 * 1024)

/* Called by the modes when a recorded level reaches its end: writes it
   (atomically) as the user's last replay of its mode, and as the best
   when it was won or passed with a higher score than the best kept.
   0 saved; -1 when it could not be written (a message is printed; the
   game goes on). */
int records_keep_replay(const struct replay *rec);

/* The file a user's replay of a mode is kept in: mode REPLAY_RACE or
   REPLAY_KITCHEN, best 0 (the last) or 1 (the best). Names are written
   with every byte outside letters and digits as _XX. 0, or -1 when the
   path does not fit. */
int records_replay_path(const char *user, int mode, int best, char *out, size_t size);

/* Reads a replay file named by the player (any path) into a new buffer
   (free it); *length gets its size. Null when it cannot be read or is
   larger than REPLAY_FILE_MAX (*length is then -1). */
char *records_read_replay_file(const char *path, size_t *length);

#endif
