/* menu_logic.cpp -- the main menu's key handling, bands and title wobble. */
#include "game/menu_logic.h"

#include "shell/bilingual.h"
#include "shell/shared.h"

#include <allegro.h>

/* Every word of the main menu. */
static const struct menu_words {
    /* The items, by level * 3 + item. */
    bilingual items[9] = {
        {"Start", "Inicio"},
        {"Options", "Opciones"},
        {"Exit", "Salir"},
        {"Championship", "Campeonato"},
        {"Mom's Kitchen", "Cocina de Mam\xe1"},
        {"", ""},
        {"New", "Nuevo"},
        {"Continue", "Continuar"},
        {"Tutorial", "Tutorial"},
    };
    // The label of the difficulty line at level 3. It is kept apart from items, which holds levels
    // 0 to 2.
    bilingual difficulty = {"Difficulty", "Dificultad"};
} MENU_WORDS = {};

/* Highest item index of each level. */
static const int menu_last_item[4] = {2, 1, 2, 0};

// The index is level * 3 + item. For example, level 2 item 1 gives 7, the "Continue"/"Continuar"
// pair, and in_language picks one side of that pair.
const char *menu_text(int level, int item, int language)
{
    return in_language(MENU_WORDS.items[level * 3 + item], language);
}

const char *menu_difficulty_label(int language)
{
    return in_language(MENU_WORDS.difficulty, language);
}

static int new_thickness(void)
{
    // A band's thickness is 2 plus cosmetic_int(5). It is drawn again at start and every time
    // menu_move_bands wraps the band round.
    return 2 + cosmetic_int(5);
}

void menu_init(menu_state *m)
{
    m->level = 0;
    m->item = 0;
    m->mode = 0;
    m->done = 0;
    m->max_level = 0;
    m->start_level = 1;
    m->continue_requested = 0;
    m->angle = 0;
    m->selected[0] = 1;
    m->selected[1] = m->selected[2] = 0;
    for (int i = 0; i < MENU_BANDS; i++) {
        // Bands start anywhere from row 450 down. Even-numbered bands move up and odd ones move
        // down, so neighbouring bands cross each other.
        m->bands[i].y = (float)(450 + cosmetic_int(150));
        m->bands[i].d = (i % 2 == 0) ? -1.0f : 1.0f;
        m->bands[i].t = new_thickness();
    }
}

/* True when the chosen mode has a game in progress to continue. */
static int has_game_in_progress(const menu_state *m, const menu_user *u)
{
    if (m->mode == 0) {
        return u->race_progress != 0;
    }
    if (m->mode == 1) {
        return u->kitchen_progress != 0;
    }
    // Any other mode counts as having a game in progress, so Continue is not stepped over for it.
    return 1;
}

static int step_item(int item, int step, int level)
{
    // Wraps at both ends of the level. At level 1 (last item 1), Down from item 1 gives 0 and Up
    // from 0 gives 1. At level 3, which has only item 0, every step stays on 0.
    item += step;
    if (item < 0) {
        item = menu_last_item[level];
    } else if (item > menu_last_item[level]) {
        item = 0;
    }
    return item;
}

/* "Nuevo": open the difficulty line on the highest unlocked level, or
   start at once when only level 1 is unlocked. */
static void choose_difficulty(menu_state *m, int max_level)
{
    m->max_level = max_level;
    m->start_level = max_level;
    // With only difficulty 1 unlocked there is nothing to choose, so the menu closes at once with
    // start_level 1. Otherwise level 3 opens with the highest unlocked difficulty preselected.
    if (max_level == 1) {
        m->done = 1;
    } else {
        m->level = 3;
        m->item = 0;
    }
}

static int press_enter(menu_state *m, const menu_user *u, int user_selected)
{
    int flags = 0;
    switch (m->level) {
    case 0:
        if (m->item == 0) {
            m->level = 1;
            if (!user_selected) {
                // Start with no user chosen still opens the mode line, but it also asks the caller
                // to run the options screen so that a user can be chosen.
                flags |= MENU_RUN_USER_CHOICE;
            }
        } else if (m->item == 1) {
            // Modes 2 and -1 are the MENU_OPTIONS and MENU_LEAVE results that main_menu returns.
            m->mode = 2;
            m->done = 1;
        } else {
            m->mode = -1;
            m->done = 1;
        }
        break;
    case 1:
        /* A mode opens "Nuevo / Continuar / Tutorial", so that a child
           with only the first difficulty can still continue or learn. */
        m->mode = m->item;
        m->level = 2;
        m->item = 0;
        break;
    case 2:
        if (m->item == 0) {
            choose_difficulty(m, m->mode == 0 ? u->race_max_level : u->kitchen_max_level);
        } else if (m->item == 1) {
            m->done = 1;
            m->continue_requested = 1;
        } else {
            // Tutorial turns mode 0 or 1 into 3 or 4, the MENU_RACE_TUTORIAL and
            // MENU_KITCHEN_TUTORIAL results.
            m->mode += 3;
            m->done = 1;
        }
        break;
    default:
        // At level 3, Enter accepts the start_level currently shown.
        m->done = 1;
        break;
    }
    return flags;
}

menu_keys menu_keys_of_scancode(int scancode)
{
    menu_keys k = {};
    k.up = scancode == KEY_UP;
    k.down = scancode == KEY_DOWN;
    k.enter = scancode == KEY_ENTER || scancode == KEY_ENTER_PAD;
    k.backspace = scancode == KEY_BACKSPACE;
    k.escape = scancode == KEY_ESC;
    k.left = scancode == KEY_LEFT;
    k.right = scancode == KEY_RIGHT;
    for (int d = 1; d <= 5; d++) {
        // This relies on Allegro's KEY_0..KEY_9 and KEY_0_PAD..KEY_9_PAD running in order, so
        // KEY_0 + d is digit d. digit[0] is never set.
        k.digit[d] = scancode == KEY_0 + d || scancode == KEY_0_PAD + d;
    }
    return k;
}

int menu_handle_keys(menu_state *m, const menu_keys *k, const menu_user *u, int user_selected)
{
    int flags = 0;
    if (k->up || k->down) {
        flags |= MENU_SOUND_MOVE;
        int step = (k->down ? 1 : 0) - (k->up ? 1 : 0);
        m->item = step_item(m->item, step, m->level);
        // Continue (item 1 of level 2) is stepped over when the mode has no game in progress. From
        // New, Down lands on Tutorial, and from Tutorial, Up lands on New.
        if (m->level == 2 && m->item == 1 && !has_game_in_progress(m, u)) {
            m->item = step_item(m->item, step, m->level);
        }
    }
    if (k->enter) {
        // Enter is handled before Backspace and Escape, so keys held together can open a line and
        // leave it again in the same call.
        flags |= press_enter(m, u, user_selected);
        flags |= MENU_SOUND_CHOOSE;
    }
    if (k->backspace && m->level > 0) {
        flags |= MENU_SOUND_CHOOSE;
        m->level -= 1;
        /* One line back, on the item that led forward from it. */
        m->item = m->level == 1 ? m->mode : 0;
    }
    if (k->escape) {
        flags |= MENU_SOUND_CHOOSE;
        m->item = 0;
        // Escape on the first line closes the menu just as Exit would. On any other line it goes
        // back to Start on the first line. It returns at once, so the difficulty keys are ignored.
        if (m->level == 0) {
            m->done = 1;
            m->item = 2;
            m->mode = -1;
        } else {
            m->level = 0;
        }
        return flags;
    }
    if (m->level == 3) {
        // Left and Right keep start_level within 1..max_level. A digit counts only if that
        // difficulty is unlocked, and when several digits are held the highest allowed one wins,
        // because the loop counts upward.
        if (k->left && m->start_level > 1) {
            m->start_level -= 1;
        }
        if (k->right && m->start_level < m->max_level) {
            m->start_level += 1;
        }
        for (int d = 1; d <= 5; d++) {
            if (k->digit[d] && m->max_level >= d) {
                m->start_level = d;
            }
        }
    }
    return flags;
}

void menu_move_bands(menu_state *m)
{
    for (int i = 0; i < MENU_BANDS; i++) {
        menu_band *b = &m->bands[i];
        // A band leaving the strip at either end reappears at the other end with a new thickness
        // and the same direction. This keeps it cycling through rows 450..GAME_H.
        b->y += b->d;
        if (b->y > (float)GAME_H) {
            b->y = 450.0f;
            b->t = new_thickness();
        }
        if (b->y < 450.0f) {
            b->y = (float)GAME_H;
            b->t = new_thickness();
        }
    }
}

void menu_band_colour(int item, int y, int *r, int *g, int *b)
{
    // For rows 450..600, v falls from 255 at row 450 to 181 at row 524, then rises from 180 at row
    // 525 back to 255 at row 600. As a result, 2 * v - 255 stays within 105..255.
    int v = (y <= 524) ? 705 - y : y - 345;
    switch (item) {
    case 0:
        *r = 2 * v - 255, *g = v, *b = 255;
        break;
    case 1:
        *r = 255, *g = v, *b = 2 * v - 255;
        break;
    default:
        *r = v, *g = v, *b = 255;
        break;
    }
}

void menu_title_positions(int angle, int *lx, int *ly, int *rx, int *ry)
{
    // The angle is taken modulo 360 to index sin_table. The left part moves with s and the right
    // part moves against it horizontally. For example, s = 0.5 gives left (8, 23) and right (615,
    // 11), since the casts truncate toward zero.
    float s = sin_table[angle % 360];
    *lx = (int)(s * 10.0f + 3.0f);
    *ly = (int)(s * 20.0f + 13.0f);
    *rx = (int)(620.0f - s * 10.0f);
    *ry = (int)(s * 20.0f + 1.0f);
}
