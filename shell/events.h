/* events.h -- Allegro's X work (its window's events and the flush of the
   picture to the server) done by the game's own thread, at the frame and
   while it waits, instead of by a thread of Allegro's that woke a
   thousand times a second to look. */
#ifndef SHELL_EVENTS_H
#define SHELL_EVENTS_H

/* Called by shell_start_platform before Allegro starts: Allegro's
   background work is then run only by shell_pump_events. */
void events_take_over(void);

/* Runs Allegro's background work now: sends what was drawn to the
   window, takes the keys, focus changes and the close button waiting.
   Called by display_present and by the input reads; does nothing before
   Allegro started or without a display. */
void shell_pump_events(void);

/* Takes in what the window sent (keys, focus, the close button) when it
   sent anything: a look at the connection, no round trip otherwise.
   Called by the input reads. */
void events_take_in(void);

/* Sleeps up to ns nanoseconds, or less when the window has news (a key,
   the close button), which it then takes in. Returns at once with 0 left
   to wait on a signal. Without a display it only sleeps. */
void events_wait(long long ns);

#endif
