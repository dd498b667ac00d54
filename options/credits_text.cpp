/* credits_text.cpp -- who made what. Our own work is the team's; what came
   from elsewhere is named as its Debian package names its authors. Each
   line gives its Spanish words, then its English ones. */
#include "options/credits_text.h"

// Every TEAM line prints these words in place of a person's name, in the chosen language.
#define TEAM_ES "El equipo de Teclitas"
#define TEAM_EN "The Teclitas team"
// clang-format off
#define TITLE(x, y, es, en)                                                                                            \
    {                                                                                                                  \
        CREDIT_TITLE, x, y, {en, es}                                                                                   \
    }
// Each macro takes the Spanish words before the English but builds the bilingual as {en, es},
// english first, as the kitchen code's {tip_en, tip_es} shows. The source therefore reads Spanish
// first while the stored order stays fixed. x and y are pixel positions inside the page's own
// bitmap, with y = 0 at its top.
#define HEAD(x, y, es, en)                                                                                             \
    {                                                                                                                  \
        CREDIT_HEADING, x, y, {en, es}                                                                                 \
    }
// NAME lines are drawn in black with the body font, like TEAM lines, since both use CREDIT_NAME.
#define NAME(x, y, es, en)                                                                                             \
    {                                                                                                                  \
        CREDIT_NAME, x, y, {en, es}                                                                                    \
    }
// A TEAM line is a CREDIT_NAME line whose words are always the team name in both languages.
#define TEAM(x, y)                                                                                                     \
    {                                                                                                                  \
        CREDIT_NAME, x, y, {TEAM_EN, TEAM_ES}                                                                          \
    }
// PIECE lines are drawn in grey, indented further than the names above them.
#define PIECE(x, y, es, en)                                                                                            \
    {                                                                                                                  \
        CREDIT_PIECE, x, y, {en, es}                                                                                   \
    }
// REASON lines are drawn in their own darker colour beneath the heading they belong to.
#define REASON(x, y, es, en)                                                                                           \
    {                                                                                                                  \
        CREDIT_REASON, x, y, {en, es}                                                                                  \
    }
// clang-format on

static const credit_line PAGE_PROGRAMMING[] = {
    TITLE(80, 0, "Programaci\363n", "Programming"),
    HEAD(60, 55, "Director de Programaci\363n:", "Lead Programmer:"),
    TEAM(90, 75),
    HEAD(60, 105, "Programador Auxiliar:", "Auxiliary Programmer:"),
    TEAM(90, 125),
    HEAD(60, 155, "Sistema de Part\355culas:", "Particle System:"),
    TEAM(90, 175),
    HEAD(60, 205, "Programaci\363n de Efectos 2D:", "2D effects programming:"),
    TEAM(90, 225),
    HEAD(60, 255, "Programaci\363n de Personajes:", "Characters programming:"),
    TEAM(90, 275),
    HEAD(60, 305, "Programaci\363n de Niveles:", "Level programming:"),
    TEAM(90, 325),
    HEAD(60, 355, "Integraci\363n de Sonidos y M\372sica:", "Sound and Music integration:"),
    TEAM(90, 375),
    HEAD(60, 405, "Bases de datos y de highscores:", "User and highscores database:"),
    TEAM(90, 425),
    HEAD(60, 455, "Adaptaci\363n a Linux:", "Linux translation:"),
    TEAM(90, 475),
    HEAD(60, 505, "Cambios para versi\363n 1.1:", "Version 1.1 changes:"),
    TEAM(90, 525),
};

// Within a heading's group, lines are 20 pixels apart, and groups are 30 pixels apart; the last
// line here, at 325, fits inside this page's 400-pixel-high bitmap.
static const credit_line PAGE_DESIGN[] = {
    TITLE(90, 0, "Dise\361o", "Design"),
    HEAD(70, 85, "Director de Multimedia:", "Multimedia Lead:"),
    TEAM(100, 105),
    HEAD(70, 135, "Dise\361o de Personajes:", "Character design:"),
    TEAM(100, 155),
    HEAD(70, 185, "Dise\361o de Niveles:", "Level design:"),
    TEAM(100, 205),
    HEAD(70, 235, "Dibujos y Animaciones:", "Drawings and Animation:"),
    TEAM(100, 255),
    HEAD(70, 285, "Edici\363n de Im\341genes:", "Image touchup:"),
    TEAM(100, 305),
    NAME(100, 325, "dibujos hechos en SVG", "pictures drawn as SVG"),
};

// Music page: its last line, at y 355, falls well inside its 550-pixel-high bitmap.
static const credit_line PAGE_MUSIC[] = {
    TITLE(80, 0, "M\372sica", "Music"),
    HEAD(60, 85, "M\372sica Original:", "Original Music Score:"),
    TEAM(90, 115),
    NAME(110, 135, "compuesta para este juego", "composed for this game"),
    PIECE(110, 155, "Nu'in (men\372)", "Nu'in (menu)"),
    PIECE(110, 175, "Happy beat (carrera y cocina)", "Happy beat (race and kitchen)"),
    PIECE(110, 195, "Little star (opciones)", "Little star (options)"),
    NAME(90, 225, "Instrumentos: FluidR3 GM", "Instruments: FluidR3 GM"),
    PIECE(110, 245, "Frank Wen, Toby Smithe", "Frank Wen, Toby Smithe"),
    PIECE(110, 265, "(fluid-soundfont-gm, MIT)", "(fluid-soundfont-gm, MIT)"),
    PIECE(110, 285, "", ""),
    HEAD(60, 315, "Selecci\363n de Efectos de Sonidos:", "Sound FX selection:"),
    TEAM(90, 335),
    NAME(90, 355, "con su propio sintetizador", "with its own synthesiser"),
};

// Contents page: its last line, at y 445, sits inside its 500-pixel-high bitmap.
static const credit_line PAGE_CONTENTS[] = {
    TITLE(90, 0, "Contenido", "Contents"),
    HEAD(70, 85, "Idea Original:", "Original Idea:"),
    TEAM(100, 105),
    NAME(100, 125, "para ni\361os que aprenden", "for children learning"),
    HEAD(70, 155, "Di\341logos de Personajes:", "Characters' dialogs:"),
    TEAM(100, 175),
    NAME(100, 195, "en espa\361ol y en ingl\351s,", "in Spanish and in English,"),
    NAME(100, 215, "escritos para que", "written so that"),
    NAME(100, 235, "leer sea un juego", "reading is a game"),
    HEAD(70, 265, "Historia de Personajes:", "Characters' story:"),
    TEAM(100, 285),
    NAME(100, 305, "Teclita y sus amigos", "Teclita and friends"),
    NAME(100, 325, "de la carrera y la cocina", "of the race and the kitchen"),
    HEAD(70, 355, "Contenido de Niveles:", "Level content:"),
    TEAM(100, 375),
    NAME(100, 395, "palabras y precios", "words and prices"),
    HEAD(70, 425, "Contenido de Tutoriales:", "Tutorial content:"),
    TEAM(100, 445),
};

// The last page's bitmap is 600 pixels wide, wider than the 360 of the other pages, so its longer
// lines fit. A second TITLE at y 435 opens the closing group, and the last line, at 515, sits
// inside the 550-pixel height.
static const credit_line PAGE_THANKS[] = {
    TITLE(90, 10, "Agradecemos a:", "Special Thanks to:"),
    HEAD(70, 55, "Debian y su comunidad", "Debian and its community"),
    REASON(100, 85, "Por reunir y cuidar el software libre", "For gathering and looking after the free"),
    REASON(100, 105, "con el que hicimos este juego.", "software we made this game with."),
    HEAD(70, 135, "Allegro 4: Shawn Hargreaves y colaboradores", "Allegro 4: Shawn Hargreaves and the developers"),
    REASON(100, 155, "Por la ventana, el teclado y los dibujos", "For the window, the keyboard and the pictures"),
    REASON(100, 175, "que hacen andar el juego.", "that make the game go."),
    HEAD(70, 205, "FreeType: D. Turner, R. Wilhelm, W. Lemberg", "FreeType: D. Turner, R. Wilhelm, W. Lemberg"),
    REASON(100, 225, "Por dibujar cada letra", "For drawing every letter"),
    REASON(100, 245, "con bordes suaves.", "with smooth edges."),
    HEAD(70, 275, "OpenAL Soft: Chris Robinson y equipo", "OpenAL Soft: Chris Robinson and team"),
    REASON(100, 295, "Por hacer sonar la m\372sica y los efectos.", "For playing the music and the effects."),
    HEAD(70, 325, "libsndfile: E. de Castro Lopo; libsodium: F. Denis",
         "libsndfile: E. de Castro Lopo; libsodium: F. Denis"),
    REASON(100, 345, "Por leer los sonidos y cuidar las contrase\361as.",
           "For reading the sounds and guarding passwords."),
    HEAD(70, 375, "Letras: SIL International, C. Rozynski, G. Todt,",
         "Fonts: SIL International, C. Rozynski, G. Todt,"),
    REASON(100, 395, "P. Impallari, E. Tolentino, Cherry Bomb Project Authors.",
           "P. Impallari, E. Tolentino, Cherry Bomb Project Authors."),
    TITLE(90, 435, "Especialmente:", "And specially to:"),
    HEAD(70, 465, "A nuestros padres y c\363nyuges", "Our parents and relatives"),
    REASON(100, 495, "Por apoyarnos durante todo el proceso", "For all their help and support"),
    REASON(100, 515, "y tiempo de desarrollo del juego.", "during the development process."),
};

// This works only on real arrays, whose sizeof covers every element, and here it is used only on
// the page tables defined in this file.
#define COUNT(a) (int)(sizeof a / sizeof a[0])

// count must point to writable storage; it receives the number of lines in the returned table,
// which the caller walks from index 0.
const credit_line *credits_page_lines(int page, int *count)
{
    switch (page) {
    case 0:
        *count = COUNT(PAGE_PROGRAMMING);
        return PAGE_PROGRAMMING;
    case 1:
        *count = COUNT(PAGE_DESIGN);
        return PAGE_DESIGN;
    case 2:
        *count = COUNT(PAGE_MUSIC);
        return PAGE_MUSIC;
    case 3:
        *count = COUNT(PAGE_CONTENTS);
        return PAGE_CONTENTS;
    // Any page outside 0 to 3, negative pages included, gets the thanks page.
    default:
        *count = COUNT(PAGE_THANKS);
        return PAGE_THANKS;
    }
}

void credits_page_size(int page, int *w, int *h)
{
    // Sizes follow page order. Each height leaves room below the page's last line, for example the
    // first page ends at y 525 within 550.
    static const int SIZES[CREDITS_PAGES][2] = {{360, 550}, {360, 400}, {360, 550}, {360, 500}, {600, 550}};
    // Out-of-range pages are clamped to the nearest end: -2 gives page 0's 360 by 550, and any
    // page from CREDITS_PAGES up gives the last page's 600 by 550.
    int p = page < 0 ? 0 : (page >= CREDITS_PAGES ? CREDITS_PAGES - 1 : page);
    *w = SIZES[p][0];
    *h = SIZES[p][1];
}
