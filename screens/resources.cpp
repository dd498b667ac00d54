/* resources.cpp -- loaders of single data-file objects, the "TEXT" type and
   the text-line reader. */
#include "screens/resources.h"

#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void fatal_load_error(const char *name, const char *file)
{
    char message[512];
    snprintf(message, sizeof message, "Error al cargar %s desde %s", name, file);
    fatal_error(message);
}

text_font *load_font_object(const char *name, const char *file, int size)
{
    DATAFILE *obj = load_checked_object(file, name);
    if (!obj) {
        fatal_load_error(name, file);
    }
    text_font *font = font_load_from_memory(obj->dat, (int)obj->size);
    unload_datafile_object(obj);
    /* Bytes FreeType cannot open, or a size no pixel size fits, are as
       fatal as a missing object: the screen cannot draw its text. */
    if (!font || font_set_size(font, size) != 0) {
        font_destroy(font);
        fatal_load_error(name, file);
    }
    return font;
}

char *load_text_object(const char *name, const char *file, int *length)
{
    DATAFILE *obj = load_checked_object(file, name);
    if (!obj || !obj->dat) {
        if (obj) {
            unload_datafile_object(obj);
        }
        fatal_load_error(name, file);
    }
    /* The packed size counts bytes the TEXT loader dropped (after a NUL,
       past its limit): copy only what it kept. */
    size_t kept = strlen((const char *)obj->dat);
    char *text = (char *)malloc(kept + 1);
    if (!text) {
        unload_datafile_object(obj);
        fatal_load_error(name, file);
    }
    memcpy(text, obj->dat, kept + 1);
    *length = (int)kept + 1;
    unload_datafile_object(obj);
    return text;
}

audio_sound *load_sound_object(const char *name, const char *file)
{
    DATAFILE *obj = load_checked_object(file, name);
    if (!obj) {
        fatal_load_error(name, file);
    }
    audio_sound *sound = nullptr;
    sound_load_memory(&sound, obj->dat, obj->size);
    /* The sample is fully decoded by now: the object's bytes can go. */
    unload_datafile_object(obj);
    return sound;
}

char *read_text_line(const char **cursor)
{
    static char line[80];
    const char *p = *cursor;
    int n = 0;
    while (*p != '\0' && *p != '\n') {
        if (*p != '\t' && *p != '\r' && n < (int)sizeof line - 1) {
            line[n++] = *p;
        }
        p++;
    }
    if (*p == '\n') {
        p++;
    }
    line[n] = '\0';
    *cursor = p;
    return line;
}

/* Texts longer than this are cut; the level and dialog texts are far shorter. */
#define TEXT_OBJECT_MAX 8191

void *load_text_data(PACKFILE *f, long size)
{
    (void)size;
    char buf[TEXT_OBJECT_MAX + 1];
    int n = 0;
    while (n < TEXT_OBJECT_MAX) {
        int c = pack_getc(f);
        if (c == EOF) {
            break;
        }
        buf[n++] = (char)c;
    }
    buf[n] = '\0';
    size_t len = strlen(buf);
    char *text = (char *)malloc(len + 1);
    if (text) {
        memcpy(text, buf, len + 1);
    }
    return text;
}

void destroy_text_data(void *text)
{
    free(text);
}

void register_text_type(void)
{
    register_datafile_object(DAT_TEXT, load_text_data, destroy_text_data);
}
