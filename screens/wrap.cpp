/* wrap.cpp -- word wrapping for balloons and dialog lines. */
#include "screens/wrap.h"

#include <cstring>

/* Appends word to the current line, opening a new line first when the
   current one is not empty and would grow wider than max_width. */
static void place_word(text_font *font, const char *word, int max_width, wrapped_text *out, int *line_width)
{
    int word_width = text_length(font, word);
    char *line = out->lines[out->count - 1];
    size_t used = strlen(line);
    size_t len = strlen(word);
    int too_wide = *line_width + word_width > max_width;
    int too_long = used + len > WRAP_LINE_SIZE - 1;
    if (used > 0 && (too_wide || too_long)) {
        if (out->count == WRAP_MAX_LINES) {
            return;
        }
        out->count++;
        line = out->lines[out->count - 1];
        used = 0;
        *line_width = 0;
    }
    memcpy(line + used, word, len + 1);
    *line_width += word_width;
}

void wrap_text(text_font *font, const char *text, int max_width, wrapped_text *out)
{
    memset(out, 0, sizeof *out);
    out->count = 1;
    int line_width = 0;
    char word[WRAP_LINE_SIZE];
    size_t n = 0;
    for (const char *p = text; *p != '\0'; p++) {
        /* A word longer than a whole line is cut into line-sized pieces. */
        if (n == WRAP_LINE_SIZE - 1) {
            word[n] = '\0';
            place_word(font, word, max_width, out, &line_width);
            n = 0;
        }
        word[n++] = *p;
        if (*p == ' ' || p[1] == '\0') {
            word[n] = '\0';
            place_word(font, word, max_width, out, &line_width);
            n = 0;
        }
    }
    if (out->lines[0][0] == '\0') {
        out->count = 0;
    }
}

int balloon_first_line_top(int h, int n)
{
    return (145 - h * n) / 2 + 44;
}

const char *dialog_words(const char *text)
{
    const char *colon = strchr(text, ':');
    if (!colon) {
        return text;
    }
    const char *p = colon + 1;
    while (*p == ' ') {
        p++;
    }
    return p;
}
