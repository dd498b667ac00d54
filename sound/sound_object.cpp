/* sound_object.cpp -- taking a sound out of a data file: the object holds
   a whole sound file, which the audio library decodes into memory. */
#include "shell/resources.h"

#include "sound/audio.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstring>

audio_sound *load_sound_object(const char *name, const char *file, int loop)
{
    DATAFILE *obj = load_datafile_object(file, name);
    if (!obj) {
        fatal_load_error(name, file);
    }
    audio_sound_info info;
    memset(&info, 0, sizeof info);
    info.size = (int)sizeof info;
    info.length = (unsigned int)obj->size;
    audio_sound *sound = nullptr;
    sound_load_sample_from_memory(&sound, obj->dat, &info, loop);
    /* The sample is fully decoded by now: the object's bytes can go. */
    unload_datafile_object(obj);
    return sound;
}
