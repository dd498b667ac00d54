/* fuzz_replay.cpp -- libFuzzer target: the replay reader on any bytes must
   not misbehave, and whatever it accepts must be written back as a text
   it reads the same. */
#include "shell/replay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Parses arbitrary bytes as a replay and aborts through must when a property fails: the code must
// lie between REPLAY_OK and REPLAY_TOO_LONG and have a message, and a refused replay must own no
// event or check arrays. An accepted replay keeps its frames in range and its events in frame
// order, and formatting it, parsing that text and formatting again must give identical text.
static void must(bool ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "broken: %s\n", what);
        abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    replay r;
    replay_init(&r);
    int line = 0;
    // The size is passed, so the bytes need no terminator; line is only an output here.
    int code = replay_parse((const char *)data, size, &r, &line);
    must(code >= REPLAY_OK && code <= REPLAY_TOO_LONG, "error code");
    must(replay_error_text(code)[0] != '\0', "message");
    if (code != REPLAY_OK) {
        must(r.events == nullptr && r.checks == nullptr, "a refused replay holds nothing");
        return 0;
    }
    must(r.frames >= 0 && r.frames <= REPLAY_MAX_FRAMES, "frames");
    for (int i = 0; i < r.event_count; i++) {
        must(r.events[i].frame >= 0 && r.events[i].frame <= r.frames, "event frame");
        must(i == 0 || r.events[i].frame >= r.events[i - 1].frame, "events in order");
    }
    char *text = replay_format(&r);
    must(text != nullptr, "format");
    replay again;
    replay_init(&again);
    must(replay_parse(text, strlen(text), &again, &line) == REPLAY_OK, "written text reads back");
    char *text_again = replay_format(&again);
    // Comparing the two texts rather than the structures avoids comparing their pointers.
    must(strcmp(text, text_again) == 0, "round trip");
    free(text);
    free(text_again);
    replay_free(&again);
    replay_free(&r);
    return 0;
}
