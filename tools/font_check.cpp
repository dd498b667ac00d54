/* font_check.cpp -- build tool: fails unless every font given has a real
   outline for each character the game shows. */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>

/* ASCII letters, digits and punctuation, then the Spanish letters, as
   Unicode code points (the game's Latin-1 bytes map to the same values). */
static const unsigned LATIN1_EXTRA[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xC1, 0xC9, 0xCD, 0xD3,
                                        0xDA, 0xF1, 0xD1, 0xFC, 0xDC, 0xBF, 0xA1};

static int check_char(FT_Face face, const char *path, unsigned c)
{
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0) {
        fprintf(stderr, "%s: no glyph for U+%04X\n", path, c);
        return 1;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0) {
        fprintf(stderr, "%s: glyph for U+%04X does not load\n", path, c);
        return 1;
    }
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) {
        fprintf(stderr, "%s: empty glyph for U+%04X\n", path, c);
        return 1;
    }
    return 0;
}

int main(int argc, char **argv)
{
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        fprintf(stderr, "font_check: FreeType does not start\n");
        return 1;
    }
    int bad = 0;
    for (int i = 1; i < argc; i++) {
        FT_Face face;
        if (FT_New_Face(lib, argv[i], 0, &face) != 0) {
            fprintf(stderr, "%s: not a font FreeType can open\n", argv[i]);
            bad++;
            continue;
        }
        for (unsigned c = 0x21; c < 0x7F; c++) {
            bad += check_char(face, argv[i], c);
        }
        for (unsigned c : LATIN1_EXTRA) {
            bad += check_char(face, argv[i], c);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return bad == 0 ? 0 : 1;
}
