/* sound_errors.cpp -- the English text of each audio result code, for the
   sound layer's error report. */
#include "sound/audio.h"
#include "sound/sound.h"

/* Every text but the first ends with one space after its full stop, the
   form the report line expects. */
const char *sound_error_text(int result)
{
    switch (result) {
    case AUDIO_OK:
        return "No errors.";
    case AUDIO_ERR_INVALID_ARGUMENT:
        return "An invalid argument was passed to the audio library. ";
    case AUDIO_ERR_INVALID_HANDLE:
        return "The handle is not valid: never made, already released, or its sound has ended. ";
    case AUDIO_ERR_NOT_INITIALISED:
        return "The audio system has not been initialised. ";
    case AUDIO_ERR_ALREADY_INITIALISED:
        return "The audio system is already initialised. ";
    case AUDIO_ERR_SYSTEM_EXISTS:
        return "An audio system already exists; only one can be made. ";
    case AUDIO_ERR_FILE_NOT_FOUND:
        return "The sound file could not be found. ";
    case AUDIO_ERR_FILE_READ:
        return "The sound file could not be read. ";
    case AUDIO_ERR_UNSUPPORTED_FORMAT:
        return "The data is not in a sound format the audio library can play. ";
    case AUDIO_ERR_BROKEN_DATA:
        return "The sound data is damaged or cut short. ";
    case AUDIO_ERR_EMPTY_SOUND:
        return "The sound holds no audio. ";
    case AUDIO_ERR_DEVICE:
        return "The output device refused a request. ";
    case AUDIO_ERR_OUT_OF_MEMORY:
        return "Not enough memory or resources. ";
    case AUDIO_ERR_OUTPUT_INIT:
        return "Error initializing output device. ";
    case AUDIO_ERR_NO_CHANNELS:
        return "Attempted to create a software sound but no software channels were specified in System::init. ";
    default:
        break;
    }
    if (result > 0 && result <= 81) {
        /* The range the report knows, kept free for codes to come. */
        return "An unexpected audio error occurred. ";
    }
    return "Unknown error.";
}
