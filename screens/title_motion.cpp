/* title_motion.cpp -- the level title's letters and subtitle, frame by frame. */
#include "screens/title_motion.h"
#include "screens/title_layout.h"

#include "shell/shared.h"

#include <cmath>

const int title_colours[7][3] = {
    {0, 128, 255}, {255, 0, 0}, {0, 255, 64}, {255, 128, 0}, {255, 255, 0}, {128, 0, 128}, {0, 0, 255},
};

int title_letter_x(int k)
{
    return TITLE_LETTERS_X + TITLE_LETTER_STEP * k;
}

int title_letter_y(int p, int k)
{
    int angle = (p + 18 * k) % 360;
    return (int)std::lround(TITLE_WAVE * sin_table[angle] + TITLE_WAVE);
}

int title_letter_colour(int k)
{
    return k % 7;
}

int subtitle_right_edge(int t)
{
    return t * t * t / 100 + TITLE_SUBTITLE_STOP;
}

int subtitle_visible(int right_edge, int width, int band_width)
{
    /* Far outside the band (the first and last frames put it thousands of
       pixels away) there is nothing to draw, so no glyph is blended. */
    return right_edge > 0 && right_edge - width < band_width;
}
