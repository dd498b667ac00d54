/* scenery.cpp -- one race level's data and the moving scenery: the rows
   at their depths, the ground, the lane marks, the banner, the companion
   and the r->stars. */
#include "race/race.h"
#include "race/race_layout.h"

#include "data_positions.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"

#include <allegro.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Created in race_load_level at GAME_W by GAME_H with the background picture, and destroyed in
// race_unload_level; race_flash_text shows it between blinks.
BITMAP *race_bitmap;
// Built like race_bitmap except on level index 8, where it is never created; race_unload_level
// destroys it only when it is not null, then clears it.
BITMAP *race_backdrop;
// Loaded per level; scenery_picture indexes it by the MP09_ positions, so no picture may be read
// before race_load_level or after race_unload_level.
DATAFILE *race_scenery;

// By level index, the counts of the near, middle, far and front rows, in the order
// race_setup_scenery reads them: level 2's {2, 3, 2, 3} gives 2 near items, 3 middle, 2 far and 3
// front. A zero leaves that row empty.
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
// Heap copy from race_load_text, handed to race_reset_state and freed in race_unload_level.
static char *level_text;

/* Pictures of the scenery file, by position. */
static RLE_SPRITE *scenery_picture(int i)
{
    return (RLE_SPRITE *)race_scenery[i].dat;
}

// Gives 1.2 at start level 1 and 2.0 at start level 5; the near, middle, far, front, banner and
// lane speeds scale with it.
static float speed_factor(const race_state *r)
{
    return (float)r->start_level / 5.0f + 1.0f;
}

/* The front row's height: the bush, the third alternative. */
static int front_height(void)
{
    return scenery_picture(MP09_ARBUSTO)->h;
}

// Spaces each row's items across the screen, with changes per level. It reads race_level and
// start_level, so both must be set first. Near and front items move about 6 * f pixels a frame,
// middle items 0.08 * f and far items 0.035 * f.
void race_setup_scenery(race_state *r)
{
    const int W = GAME_W;
    float f = speed_factor(r);
    int level = r->race_level;
    r->near_count = race_level_rows[level][0];
    r->middle_count = race_level_rows[level][1];
    r->far_count = race_level_rows[level][2];
    r->front_count = race_level_rows[level][3];

    for (int i = 0; i < r->near_count; i++) {
        scenery_item *s = &r->near_row[i];
        s->variant = level == 2 ? cosmetic_int(3) : 0;
        // The gap is divided before it is multiplied: with 4 items it is W / 3, giving 0, W/3,
        // 2W/3 and about W.
        s->x = (float)((W / (r->near_count - 1)) * i);
        s->speed = 6 * f;
        // Each item gets its own height jitter; level 6 replaces it with a fixed 160, and level 8
        // pushes it down by 110 plus more jitter.
        s->y = (float)(RACE_NEAR_Y + cosmetic_int(RACE_NEAR_SPREAD));
        if (level == 6) {
            s->y = 160;
        }
        if (level == 8) {
            s->y += (float)(110 + cosmetic_int(20));
        }
    }
    int w = scenery_picture(MP09_FILA_MEDIA)->w;
    for (int i = 0; i < r->middle_count; i++) {
        scenery_item *s = &r->middle_row[i];
        s->variant = 0;
        // The spacing is (W - w) / (count - 2), moved by -10 and a jitter. With 4 items the starts
        // are 0, (W - w)/2, W - w and 3(W - w)/2, so the last one begins off screen.
        s->x = (float)(((W - w) * i) / (r->middle_count - 2) - 10 + cosmetic_int(20));
        s->speed = f / 10 * 0.8f;
        s->y = (float)(RACE_MIDDLE_Y + cosmetic_int(RACE_MIDDLE_SPREAD));
    }
    if (r->middle_count > 2) {
        // Middle items come back here after leaving on the left: one spacing past the last start,
        // minus w. With 4 items this is 2(W - w) - w.
        r->middle_row_reentry = ((W - w) * r->middle_count) / (r->middle_count - 2) - w;
    }
    w = scenery_picture(MP09_FILA_LEJANA)->w;
    for (int i = 0; i < r->far_count; i++) {
        scenery_item *s = &r->far_row[i];
        s->variant = 0;
        // The last item lands at W and the first at (W - w(count - 1)) / count. With 3 items: (W -
        // 2w)/3, (2W - w)/3 and W, each moved by -10 and a jitter.
        s->x = (float)(((i + 1) * W - w * (r->far_count - i - 1)) / r->far_count - 10 + cosmetic_int(20));
        s->speed = f / 10 * 0.35f;
        s->y = (float)(RACE_FAR_Y + cosmetic_int(RACE_FAR_SPREAD));
        // This is overwritten on each pass, so the far row's re-entry point ends as the last
        // item's x.
        r->far_row_reentry = (int)s->x;
    }
    int h = front_height();
    w = scenery_picture(MP09_ARBUSTO)->w;
    for (int i = 0; i < r->front_count; i++) {
        scenery_item *s = &r->front_row[i];
        s->variant = 0;
        s->x = (float)((W / (r->front_count - 1)) * i);
        // Front items run one pixel a frame faster than the near row, except on level 6, where the
        // two match.
        s->speed = level == 6 ? 6 * f : 6 * f + 1;
        s->y = (float)(RACE_GROUND_Y - h);
        // Level 3 starts every bush as variant 1, which race_update_background leaves still; their
        // re-entry picks a variant from cosmetic_int(9).
        if (level == 3) {
            s->variant = 1;
            s->y += 20;
            s->x += 20;
        } else if (level == 6) {
            s->y = (float)(440 - h);
            s->x = (float)((w - 10) * i);
        } else if (level == 7) {
            s->x += 20;
            s->variant = cosmetic_int(5);
        }
    }
    // Stars appear only on level 8: x anywhere across the screen, y from cosmetic_int(400), speed
    // cosmetic_int(300) / 100 pixels a frame.
    if (level == 8) {
        for (int i = 0; i < RACE_STARS; i++) {
            r->stars[i].x = (float)cosmetic_int(W);
            r->stars[i].speed = (float)cosmetic_int(300) / 100;
            r->stars[i].y = (float)cosmetic_int(400);
        }
    }
    r->banner_speed = 6 * f;
    r->banner_shown = 0;
    r->ground_x = 0;
    r->lane_offset = 0;
}

// Builds the text object's name: start level 2 with race level 0 gives NIVEL21. out must hold 16
// bytes.
void race_text_name(int start_level, int race_level, char *out)
{
    /* Out of range only from a damaged record: the nearest text. */
    int d = start_level < 1 ? 1 : start_level > 5 ? 5 : start_level;
    int l = race_level < 0 ? 0 : race_level > RACE_LEVELS - 1 ? RACE_LEVELS - 1 : race_level;
    snprintf(out, 16, "NIVEL%d%d", d, l + 1);
}

// Returns a NUL-terminated heap copy of the level text, which the caller frees; language 0 picks
// the Spanish file and any other value the English one.
char *race_load_text(int language, int start_level, int race_level)
{
    const char *file = language == 0 ? RACE_TEXT_SPANISH : RACE_TEXT_ENGLISH;
    char name[16];
    race_text_name(start_level, race_level, name);
    DATAFILE *object = load_checked_object(file, name);
    if (!object || !object->dat) {
        fatal_error(MSG_RACE_LEVELS);
    }
    // The object holds size bytes with no terminator, so one extra byte is allocated for the NUL.
    char *text = (char *)malloc((size_t)object->size + 1);
    if (!text) {
        fatal_error(MSG_RACE_LEVELS);
    }
    memcpy(text, object->dat, (size_t)object->size);
    text[object->size] = '\0';
    // The copy is made first because object->dat goes away with the object.
    unload_datafile_object(object);
    // When TECLITAS_RACE_WORDS is set, its atoi value goes to race_text_keep_words, which works on
    // the copy in place.
    const char *words = getenv("TECLITAS_RACE_WORDS");
    if (words) {
        race_text_keep_words(text, atoi(words));
    }
    return text;
}

void race_load_level(race_state *r)
{
    level_text = race_load_text(r->language, r->start_level, r->race_level);

    // This is loaded before anything draws, since scenery_picture and race_setup_scenery read
    // race_scenery.
    race_scenery = load_checked_datafile(SCENERY_FILE);
    if (!race_scenery) {
        // On failure the two race fonts are destroyed and cleared before the fatal error.
        font_destroy(race_word_font);
        font_destroy(race_typed_font);
        race_word_font = race_typed_font = nullptr;
        fatal_error(MSG_RACE_LEVELS);
    }
    race_bitmap = create_bitmap(GAME_W, GAME_H);
    draw_rle_sprite(race_bitmap, scenery_picture(MP09_FONDO), 0, 0);
    race_draw_reset();
    if (r->race_level != 8) {
        race_backdrop = create_bitmap(GAME_W, GAME_H);
        if (race_backdrop) {
            clear_to_color(race_backdrop, makecol(0, 0, 0));
            draw_rle_sprite(race_backdrop, scenery_picture(MP09_FONDO), 0, 0);
        }
    }

    sound_open_stream(&race_music, RACE_MUSIC[r->race_level]);
    sound_play(race_music, SOUND_SLOT_MODE);
    sound_fade_in(SOUND_SLOT_MODE, 1000);
    if (r->race_level > 6) {
        /* The last levels play the music faster and higher. */
        sound_set_speed(SOUND_SLOT_MODE, 1.2f);
    }

    race_load_contender(r);
    race_reset_state(r, level_text);
    race_setup_scenery(r);
    race_set_speeds(r);
}

// Reverses race_load_level and sets each freed pointer to null, so the backdrop check and a later
// load start from null.
void race_unload_level(race_state *r)
{
    sound_fade_out(SOUND_SLOT_MODE, 1000);
    sound_release(&race_music);
    destroy_bitmap(race_bitmap);
    race_bitmap = nullptr;
    race_draw_reset();
    if (race_backdrop) {
        destroy_bitmap(race_backdrop);
        race_backdrop = nullptr;
    }
    unload_datafile(race_scenery);
    race_scenery = nullptr;
    race_unload_contender();
    free(level_text);
    level_text = nullptr;
    r->race_text = r->race_text_start = nullptr;
}

// Runs on every frame, even while the player is stopped: the distant rows drift, the companion
// circles and the stars move.
void race_update_background(race_state *r)
{
    int w = scenery_picture(MP09_FILA_MEDIA)->w;
    for (int i = 0; i < r->middle_count; i++) {
        r->middle_row[i].x -= r->middle_row[i].speed;
        // An item wraps only once it is wholly off the left edge (x < -w), and then jumps to the
        // row's shared re-entry point.
        if (r->middle_row[i].x < -w) {
            r->middle_row[i].x = (float)r->middle_row_reentry;
        }
    }
    w = scenery_picture(MP09_FILA_LEJANA)->w;
    for (int i = 0; i < r->far_count; i++) {
        r->far_row[i].x -= r->far_row[i].speed;
        if (r->far_row[i].x < -w) {
            r->far_row[i].x = (float)r->far_row_reentry;
        }
    }
    // At 6 degrees a frame the companion makes a circle of radius 35 in 60 frames; the +180 starts
    // it opposite angle 0.
    r->companion_angle += 6;
    int a = ((int)(r->companion_angle + 180)) % 360;
    r->companion_x = cos_table[a] * 35;
    r->companion_y = sin_table[a] * 35;
    // The half-angle sine is negative on every second circle, and then x is mirrored about -35: x
    // becomes -x - 70, so 35 becomes -105.
    if (sin_table[((int)(r->companion_angle * 0.5f)) % 360] < 0) {
        r->companion_x = -(r->companion_x + 70);
    }
    r->companion_picture = r->player_was_stopped ? 1 : 0;
    if (r->race_level == 8) {
        for (int i = 0; i < RACE_STARS; i++) {
            r->stars[i].x -= r->stars[i].speed;
            // A star that passes x 0 restarts at the right edge and keeps its y and speed.
            if (r->stars[i].x < 0) {
                r->stars[i].x = GAME_W;
            }
        }
    }
    // On level 3, variant-0 bushes also move here, so they keep going while the player is stopped
    // and move twice a frame while the player runs.
    if (r->race_level == 3) {
        for (int i = 0; i < r->front_count; i++) {
            if (r->front_row[i].variant == 0) {
                r->front_row[i].x -= r->front_row[i].speed;
            }
        }
    }
}

// race_move_scenery calls this only while the player is not stopped.
void race_update_scenery(race_state *r)
{
    const int W = GAME_W;
    int w = scenery_picture(MP09_ARBOL)->w;
    for (int i = 0; i < r->near_count; i++) {
        scenery_item *s = &r->near_row[i];
        s->x -= s->speed;
        if (s->x < -w) {
            // The item moves past the last one by count gaps of W / (count - 1). With 4 items that
            // is 4W/3, so an item at -w returns near 4W/3 - w.
            s->x += (float)((W * r->near_count) / (r->near_count - 1));
            s->y = (float)(RACE_NEAR_Y + cosmetic_int(RACE_NEAR_SPREAD));
            if (r->race_level == 2) {
                s->variant = cosmetic_int(3);
            } else if (r->race_level == 6) {
                s->y = 160;
            } else if (r->race_level == 8) {
                s->y += (float)(110 + cosmetic_int(20));
            }
        }
    }
    int h = front_height();
    w = scenery_picture(MP09_ARBUSTO)->w;
    for (int i = 0; i < r->front_count; i++) {
        scenery_item *s = &r->front_row[i];
        s->x -= s->speed;
        if (s->x < -w) {
            if (r->race_level == 6) {
                // Level 6 keeps its tight spacing by moving the item the row's length, count times
                // w - 10.
                s->x += (float)((w - 10) * r->front_count);
                s->y = (float)(440 - h);
            } else {
                s->y = (float)(RACE_GROUND_Y - h);
                s->x += (float)((W * r->front_count) / (r->front_count - 1));
                if (r->race_level == 3) {
                    s->y += 20;
                    // Level 3 adds a gap of 150 plus cosmetic_int(750), and level 7 adds 1450 plus
                    // cosmetic_int(950), so their bushes come back sparser and unevenly spaced.
                    s->x += (float)(150 + cosmetic_int(750));
                    s->variant = cosmetic_int(9);
                } else if (r->race_level == 7) {
                    s->x += (float)(1450 + cosmetic_int(950));
                    s->variant = cosmetic_int(10);
                }
            }
        }
    }
    // The marks move 6 * f a frame, truncated: 7 at f 1.2. Past -RACE_MARK_STEP one step is added
    // back, so the offset stays within a mark's period.
    r->lane_offset -= (int)(6 * speed_factor(r));
    if (r->lane_offset < -RACE_MARK_STEP) {
        r->lane_offset += RACE_MARK_STEP;
    }
    // The ground moves a fixed 10 pixels a frame whatever the speed factor, and restarts at 0
    // after one picture width.
    r->ground_x -= 10;
    if (r->ground_x < -scenery_picture(MP09_SUELO)->w) {
        r->ground_x = 0;
    }
    if (r->banner_shown) {
        r->banner_x -= r->banner_speed;
    }
}

void race_move_scenery(race_state *r)
{
    race_update_background(r);
    if (!r->player_was_stopped) {
        race_update_scenery(r);
    }
}
