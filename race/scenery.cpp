/* scenery.cpp -- one race level's data and the moving scenery: the rows
   at their depths, the ground, the lane marks, the banner, the companion
   and the stars. */
#include "race/race.h"

#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

BITMAP *race_bitmap;
DATAFILE *race_scenery;
scenery_item near_row[RACE_MAX_ROW], middle_row[RACE_MAX_ROW], far_row[RACE_MAX_ROW], front_row[RACE_MAX_ROW];
int near_count, middle_count, far_count, front_count;
int middle_row_reentry, far_row_reentry;
scenery_item stars[RACE_STARS];
float ground_x;
int lane_offset;
int banner_shown;
float banner_x, banner_speed;
float companion_angle, companion_x, companion_y;
int companion_picture;
int arrow_phase;
float bob_angle;

const int race_level_rows[RACE_LEVELS][4] = {
    {4, 4, 3, 0}, {7, 4, 3, 0}, {2, 3, 2, 3}, {0, 3, 2, 2}, {4, 4, 3, 0},
    {4, 4, 3, 0}, {4, 0, 0, 4}, {4, 4, 5, 2}, {4, 0, 0, 0},
};
static const char RACE_MUSIC[RACE_LEVELS][255] = {
    "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3",
    "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3",
    "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3", "musica/teclitas-happy_beat.mp3",
};

static audio_sound *race_music;
static DATAFILE *level_text;

/* Pictures of the scenery file, by position. */
static RLE_SPRITE *scenery_picture(int i)
{
    return (RLE_SPRITE *)race_scenery[i].dat;
}

static float speed_factor(void)
{
    return (float)start_level / 5.0f + 1.0f;
}

/* The front row's height: the bush, the third alternative. */
static int front_height(void)
{
    return scenery_picture(10)->h;
}

void race_setup_scenery(void)
{
    const int W = GAME_W;
    float f = speed_factor();
    int level = race_level;
    near_count = race_level_rows[level][0];
    middle_count = race_level_rows[level][1];
    far_count = race_level_rows[level][2];
    front_count = race_level_rows[level][3];

    for (int i = 0; i < near_count; i++) {
        scenery_item *s = &near_row[i];
        s->variant = level == 2 ? random_int(3) : 0;
        s->x = (float)((W / (near_count - 1)) * i);
        s->speed = 6 * f;
        s->y = (float)(275 + random_int(25));
        if (level == 6) {
            s->y = 160;
        }
        if (level == 8) {
            s->y += (float)(110 + random_int(20));
        }
    }
    int w = scenery_picture(3)->w;
    for (int i = 0; i < middle_count; i++) {
        scenery_item *s = &middle_row[i];
        s->variant = 0;
        s->x = (float)(((W - w) * i) / (middle_count - 2) - 10 + random_int(20));
        s->speed = f / 10 * 0.8f;
        s->y = (float)(220 + random_int(30));
    }
    if (middle_count > 2) {
        middle_row_reentry = ((W - w) * middle_count) / (middle_count - 2) - w;
    }
    w = scenery_picture(4)->w;
    for (int i = 0; i < far_count; i++) {
        scenery_item *s = &far_row[i];
        s->variant = 0;
        s->x = (float)(((i + 1) * W - w * (far_count - i - 1)) / far_count - 10 + random_int(20));
        s->speed = f / 10 * 0.35f;
        s->y = (float)(175 + random_int(30));
        far_row_reentry = (int)s->x;
    }
    int h = front_height();
    w = scenery_picture(10)->w;
    for (int i = 0; i < front_count; i++) {
        scenery_item *s = &front_row[i];
        s->variant = 0;
        s->x = (float)((W / (front_count - 1)) * i);
        s->speed = level == 6 ? 6 * f : 6 * f + 1;
        s->y = (float)(500 - h);
        if (level == 3) {
            s->variant = 1;
            s->y += 20;
            s->x += 20;
        } else if (level == 6) {
            s->y = (float)(440 - h);
            s->x = (float)((w - 10) * i);
        } else if (level == 7) {
            s->x += 20;
            s->variant = random_int(5);
        }
    }
    if (level == 8) {
        for (int i = 0; i < RACE_STARS; i++) {
            stars[i].x = (float)random_int(W);
            stars[i].speed = (float)random_int(300) / 100;
            stars[i].y = (float)random_int(400);
        }
    }
    banner_speed = 6 * f;
    banner_shown = 0;
    ground_x = 0;
    lane_offset = 0;
}

void race_load_level(void)
{
    const char *file = language == 0 ? RACE_TEXT_SPANISH : RACE_TEXT_ENGLISH;
    level_text = load_checked_object(file, RACE_LEVEL_TEXT);
    if (!level_text || !level_text->dat) {
        fatal_error(MSG_RACE_LEVELS);
    }

    race_scenery = load_checked_datafile(SCENERY_FILE);
    if (!race_scenery) {
        font_destroy(race_word_font);
        font_destroy(race_typed_font);
        race_word_font = race_typed_font = nullptr;
        fatal_error(MSG_RACE_LEVELS);
    }
    race_bitmap = create_bitmap(GAME_W, GAME_H);
    draw_rle_sprite(race_bitmap, scenery_picture(1), 0, 0);

    sound_open_stream(&race_music, RACE_MUSIC[race_level], 1);
    sound_play(race_music, SOUND_SLOT_MODE, SOUND_KIND_MUSIC, 0.0f);
    sound_set_priority(SOUND_SLOT_MODE, 0);
    sound_fade_in(SOUND_SLOT_MODE, 1000);
    if (race_level > 6) {
        /* The last levels play the music faster and higher. */
        sound_set_speed(SOUND_SLOT_MODE, 1.2f);
    }

    race_load_contender();
    race_reset_state((const char *)level_text->dat);
    race_setup_scenery();
    race_set_speeds();
}

void race_unload_level(void)
{
    sound_fade_out(SOUND_SLOT_MODE, 1000);
    sound_release(&race_music);
    destroy_bitmap(race_bitmap);
    race_bitmap = nullptr;
    unload_datafile(race_scenery);
    race_scenery = nullptr;
    race_unload_contender();
    unload_datafile_object(level_text);
    level_text = nullptr;
    race_text = race_text_start = nullptr;
}

void race_update_background(void)
{
    int w = scenery_picture(3)->w;
    for (int i = 0; i < middle_count; i++) {
        middle_row[i].x -= middle_row[i].speed;
        if (middle_row[i].x < -w) {
            middle_row[i].x = (float)middle_row_reentry;
        }
    }
    w = scenery_picture(4)->w;
    for (int i = 0; i < far_count; i++) {
        far_row[i].x -= far_row[i].speed;
        if (far_row[i].x < -w) {
            far_row[i].x = (float)far_row_reentry;
        }
    }
    companion_angle += 6;
    int a = ((int)(companion_angle + 180)) % 360;
    companion_x = cos_table[a] * 35;
    companion_y = sin_table[a] * 35;
    if (sin_table[((int)(companion_angle * 0.5f)) % 360] < 0) {
        companion_x = -(companion_x + 70);
    }
    companion_picture = player_runner.stumble_ticks > 0 ? 1 : 0;
    if (race_level == 8) {
        for (int i = 0; i < RACE_STARS; i++) {
            stars[i].x -= stars[i].speed;
            if (stars[i].x < 0) {
                stars[i].x = GAME_W;
            }
        }
    }
    if (race_level == 3) {
        for (int i = 0; i < front_count; i++) {
            if (front_row[i].variant == 0) {
                front_row[i].x -= front_row[i].speed;
            }
        }
    }
}

void race_update_scenery(void)
{
    const int W = GAME_W;
    int w = scenery_picture(0)->w;
    for (int i = 0; i < near_count; i++) {
        scenery_item *s = &near_row[i];
        s->x -= s->speed;
        if (s->x < -w) {
            s->x += (float)((W * near_count) / (near_count - 1));
            s->y = (float)(275 + random_int(25));
            if (race_level == 2) {
                s->variant = random_int(3);
            } else if (race_level == 6) {
                s->y = 160;
            } else if (race_level == 8) {
                s->y += (float)(110 + random_int(20));
            }
        }
    }
    int h = front_height();
    w = scenery_picture(10)->w;
    for (int i = 0; i < front_count; i++) {
        scenery_item *s = &front_row[i];
        s->x -= s->speed;
        if (s->x < -w) {
            if (race_level == 6) {
                s->x += (float)((w - 10) * front_count);
                s->y = (float)(440 - h);
            } else {
                s->y = (float)(500 - h);
                s->x += (float)((W * front_count) / (front_count - 1));
                if (race_level == 3) {
                    s->y += 20;
                    s->x += (float)(150 + random_int(750));
                    s->variant = random_int(9);
                } else if (race_level == 7) {
                    s->x += (float)(1450 + random_int(950));
                    s->variant = random_int(10);
                }
            }
        }
    }
    lane_offset -= (int)(6 * speed_factor());
    if (lane_offset < -175) {
        lane_offset += 175;
    }
    ground_x -= 10;
    if (ground_x < -scenery_picture(5)->w) {
        ground_x = 0;
    }
    if (banner_shown) {
        banner_x -= banner_speed;
    }
}
