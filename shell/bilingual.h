/* bilingual.h -- a text in both languages and the one way to choose
   between them. Each screen keeps its words in one table of these; the
   session's language (0 Spanish, any other value English) picks one where
   it is drawn. */
#ifndef SHELL_BILINGUAL_H
#define SHELL_BILINGUAL_H

/* English first, as in the balloon, the title and the countdown's
   arguments, so that a pair is handed on in its own order. */
typedef struct bilingual {
    const char *english, *spanish;
} bilingual;

/* Every screen, when it writes a text: Spanish when language is 0, else
   English. */
static inline const char *in_language(const bilingual &w, int language)
{
    return language == 0 ? w.spanish : w.english;
}

#endif
