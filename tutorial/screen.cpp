/* screen.cpp -- the tutorial around its lessons: the list of lessons with
   the stars each user has, a lesson's frames, its result, and what is kept
   in the records (the stars, the keyboard chosen). */
#include "tutorial/tutorial.h"

#include "records/history.h"
#include "records/lessons.h"
#include "records/records.h"
#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "sound/sound.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char SOUND_FILE[] = "datos/mp15.dat";

// lessons is filled by load_lessons for each tutorial_run. current is the one lesson in play.
static tutorial_lesson lessons[TUTORIAL_MAX_LESSONS];
static lesson_state current;
// This is non-null only while run_lesson runs, so tutorial_current_lesson returns null between
// lessons.
static const lesson_state *current_pointer;
static audio_sound *sound_click, *sound_mistake, *sound_done, *sound_move;

const lesson_state *tutorial_current_lesson(void)
{
    return current_pointer;
}

int tutorial_list_step(tutorial_list_state *l, const frame_input *in)
{
    int flags = 0;
    // Presses after the one that set done in the same frame are ignored.
    for (int i = 0; i < in->count && !l->done; i++) {
        int sc = in->presses[i].scancode;
        if (sc == KEY_UP && l->count > 0) {
            // The list wraps around: with 5 lessons, Up from item 0 gives (0 + 4) % 5 = 4.
            l->item = (l->item + l->count - 1) % l->count;
        } else if (sc == KEY_DOWN && l->count > 0) {
            l->item = (l->item + 1) % l->count;
        } else if ((sc == KEY_ENTER || sc == KEY_ENTER_PAD) && l->count > 0) {
            l->done = 1;
        } else if (sc == KEY_ESC || sc == KEY_BACKSPACE) {
            l->done = -1;
        } else if (sc == KEY_F2) {
            l->layout = l->layout == TUTORIAL_LAYOUT_US ? TUTORIAL_LAYOUT_SPANISH : TUTORIAL_LAYOUT_US;
            flags |= LESSON_LAYOUT;
        }
    }
    return flags;
}

static void play(audio_sound *s)
{
    sound_play(s, SOUND_SLOT_EFFECTS);
}

/* The lessons of the tutorial in the game's language. */
static int load_lessons(int kitchen, int language)
{
    // Language 0 picks the Spanish text objects and any other value picks the English ones.
    const char *name =
        kitchen ? (language == 0 ? "COCINA_ES" : "COCINA_EN") : (language == 0 ? "LECCIONES_ES" : "LECCIONES_EN");
    /* A missing or damaged file ends with the tutorial's own message. */
    if (!data_file_verified(TUTORIAL_TEXT_FILE)) {
        fatal_error(MSG_TUTORIAL_DATA);
    }
    int length = 0;
    char *text = load_text_object(name, TUTORIAL_TEXT_FILE, &length);
    char error[128];
    char prefix[24];
    snprintf(prefix, sizeof prefix, "%s-%s-", kitchen ? "cocina" : "carrera", language == 0 ? "es" : "en");
    int n = tutorial_parse_lessons(text, prefix, lessons, TUTORIAL_MAX_LESSONS, error, sizeof error);
    free(text);
    // Both a parse error and an empty text end the game, after naming the object and the reason on
    // stderr.
    if (n <= 0) {
        fprintf(stderr, "%s in %s: %s\n", name, TUTORIAL_TEXT_FILE, n < 0 ? error : "no lessons");
        fatal_error(MSG_TUTORIAL_DATA);
    }
    if (!kitchen) {
        /* A teacher's own lessons follow, by file name. */
        static char files[TUTORIAL_MAX_LESSONS][RECORDS_NAME_SIZE];
        // Teacher files are added only to the race tutorial, each after the built-in lessons. A
        // file may add several parts or one refused entry, within the slots left.
        int count = records_folder_files(TEACHER_FOLDER, files, TUTORIAL_MAX_LESSONS);
        for (int i = 0; i < count && n < TUTORIAL_MAX_LESSONS; i++) {
            size_t length = 0;
            char *data = records_read_teacher_file(files[i], &length);
            n += tutorial_teacher_lessons(files[i], data, length, &lessons[n], TUTORIAL_MAX_LESSONS - n, language);
            // tutorial_teacher_lessons copies what it keeps into lessons, so the file's bytes can
            // be freed at once.
            free(data);
        }
    }
    return n;
}

/* Waits on the result panel until Enter, Escape or a space. 1 when the
   game must give way. */
static int show_result(BITMAP *work, const lesson_result *r, int language)
{
    frame_input in;
    for (;;) {
        // The lesson and its result panel are redrawn each pass, at the same 40-tick pace as the
        // lesson.
        input_read(&in);
        if (input_give_way(&in)) {
            return 1;
        }
        if (input_has_press(&in, KEY_ENTER, 0) || input_has_press(&in, KEY_ENTER_PAD, 0) ||
            input_has_press(&in, KEY_ESC, 0) || input_has_press(&in, KEY_SPACE, 0)) {
            return 0;
        }
        tutorial_draw_lesson(work, &current, language);
        tutorial_draw_result(work, &current, r, language);
        shell_vsync();
        blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        wait_ticks(40);
    }
}

/* One lesson from its first line. Returns 1 when it was finished (*r
   holds its result), 0 when left, -1 when the game must give way before
   its end (*give_way is set as well when it must after it). */
static int run_lesson(BITMAP *work, const tutorial_lesson *lesson, int number, int kitchen, const char *user,
                      int *layout, int language, lesson_result *r, int *give_way)
{
    lesson_start(&current, lesson, *layout);
    // Keeps the lesson reachable through tutorial_current_lesson until it ends.
    current_pointer = &current;
    tutorial_draw_lesson(work, &current, language);
    transition_fade_in(work, 500, 0, 0, makecol(0, 0, 0));
    reset_frame_ticks();
    // Input is discarded after the fade-in, before the first frame is judged.
    input_discard();
    frame_input in;
    int outcome = 0;
    for (;;) {
        sound_update();
        input_read(&in);
        if (input_give_way(&in)) {
            outcome = -1;
            break;
        }
        int flags = lesson_step(&current, &in);
        *layout = current.layout;
        // A frame with both a mistake and a right key plays only the mistake sound.
        if (flags & LESSON_MISTAKE) {
            play(sound_mistake);
        } else if (flags & LESSON_CLICK) {
            play(sound_click);
        }
        // Escape leaves with outcome 0 before the frame is drawn, and no result is made.
        if (flags & LESSON_ESCAPE) {
            break;
        }
        tutorial_draw_lesson(work, &current, language);
        shell_vsync();
        blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        wait_ticks(40);
        // The last frame is drawn first, so the finished line shows under the result.
        if (flags & LESSON_DONE) {
            play(sound_done);
            lesson_result_of(&current, r);
            /* Kept at once: the result stays whatever happens next. */
            if (user) {
                records_keep_lesson(user, lesson->id, r->stars);
                history_line line;
                lesson_history_line(&current, r, kitchen, number, &line);
                records_history_append(user, &line);
            }
            *give_way = show_result(work, r, language);
            outcome = 1;
            break;
        }
    }
    // No fade-out when the game gives way, whether during the lesson (-1) or on the result panel.
    if (outcome >= 0 && !*give_way) {
        transition_fade_out(work, 500, 0, 0, makecol(0, 0, 0));
    }
    current_pointer = nullptr;
    return outcome;
}

void tutorial_run(const tutorial_request *request)
{
    int language = request->language;
    int kitchen = request->kitchen != 0;
    int count = load_lessons(kitchen, language);
    // Without a user, no stars, keyboard or history are kept.
    const char *user = request->user ? request->user->name : nullptr;
    tutorial_load_art(request->user ? request->user->race_character : 0);
    sound_click = load_sound_object("SND_22", SOUND_FILE);
    sound_mistake = load_sound_object("SND_11", SOUND_FILE);
    sound_done = load_sound_object("SND_09", SOUND_FILE);
    sound_move = load_sound_object("SND_07", SOUND_FILE);
    BITMAP *work = create_bitmap(GAME_W, GAME_H);

    int stars[TUTORIAL_MAX_LESSONS];
    // item starts at -1 so that the loop below can open on the first lesson not yet passed. The
    // layout defaults by language.
    tutorial_list_state list = {count, -1, language == 0 ? TUTORIAL_LAYOUT_SPANISH : TUTORIAL_LAYOUT_US, 0};
    int kept = user ? records_lesson_value(user, LESSONS_KEYBOARD) : -1;
    // A keyboard kept for the user replaces the default only when it is one of the two layouts.
    if (kept == TUTORIAL_LAYOUT_SPANISH || kept == TUTORIAL_LAYOUT_US) {
        list.layout = kept;
    }
    for (int i = 0; i < count; i++) {
        int v = user ? records_lesson_value(user, lessons[i].id) : -1;
        // Stars are clamped to 0..3, so a lesson with no record, read as -1, shows 0 stars.
        stars[i] = v > 3 ? 3 : (v < 0 ? 0 : v);
        if (list.item < 0 && stars[i] < TUTORIAL_PASS_STARS && !lessons[i].refused[0]) {
            list.item = i; /* open on the first lesson not yet passed */
        }
    }
    // When every lesson is passed or refused, the list opens on the first one.
    if (list.item < 0) {
        list.item = 0;
    }

    int give_way = 0;
    frame_input in;
    while (!give_way) {
        tutorial_draw_list(work, &list, lessons, stars, kitchen, language);
        transition_fade_in(work, 500, 0, 0, makecol(0, 0, 0));
        reset_frame_ticks();
        list.done = 0;
        while (!list.done) {
            sound_update();
            input_read(&in);
            if (input_give_way(&in)) {
                give_way = 1;
                break;
            }
            // One move sound plays for a change of item and one for a change of layout. A new
            // layout is kept for the user at once.
            int before = list.item;
            int layout = list.layout;
            if (tutorial_list_step(&list, &in) & LESSON_LAYOUT) {
                play(sound_move);
            }
            if (list.item != before) {
                play(sound_move);
            }
            if (list.layout != layout && user) {
                records_keep_keyboard(user, list.layout);
            }
            tutorial_draw_list(work, &list, lessons, stars, kitchen, language);
            shell_vsync();
            blit(work, screen, 0, 0, 0, 0, GAME_W, GAME_H);
            wait_ticks(40);
        }
        if (give_way || list.done < 0) {
            break;
        }
        // Enter on a refused entry returns to the list, which is drawn and faded in again.
        if (lessons[list.item].refused[0]) {
            continue; /* a teacher's file that is no lesson: its reason shows */
        }
        transition_fade_out(work, 500, 0, 0, makecol(0, 0, 0));
        int layout = list.layout;
        lesson_result r;
        int outcome =
            run_lesson(work, &lessons[list.item], list.item + 1, kitchen, user, &layout, language, &r, &give_way);
        // A layout switched with F2 during the lesson becomes the list's layout and is kept for
        // the user.
        if (layout != list.layout) {
            list.layout = layout;
            if (user) {
                records_keep_keyboard(user, layout);
            }
        }
        if (outcome < 0) {
            give_way = 1;
        } else if (outcome > 0) {
            // Only a better result raises the stars. A pass moves the list to the next lesson
            // unless this one is the last.
            if (r.stars > stars[list.item]) {
                stars[list.item] = r.stars;
            }
            if (r.stars >= TUTORIAL_PASS_STARS && list.item + 1 < count) {
                list.item++;
            }
        }
    }
    // Skipped when giving way, as in run_lesson.
    if (!give_way) {
        transition_fade_out(work, 500, 0, 0, makecol(0, 0, 0));
    }
    destroy_bitmap(work);
    sound_release(&sound_click);
    sound_release(&sound_mistake);
    sound_release(&sound_done);
    sound_release(&sound_move);
    tutorial_unload_art();
}
