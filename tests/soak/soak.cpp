/* soak.cpp -- many championships and kitchen games in one process, headless
   on the simulated clock, typed by a simulated child whose speed, mistakes,
   rollover, keys during the pauses and Caps Lock change from game to game.
   It checks what must hold all along (counters in range, no game that
   never ends, no more keys counted than were typed) and that the memory in
   use stays flat; built with the sanitizers it also finds leaks and bad
   accesses (tools/soak.sh).

   soak RACES LEVELS [SEED]
   Run from a folder that holds datos/ and musica/. Plays rounds of one
   championship race and one kitchen game until RACES races and LEVELS
   kitchen levels are done; exit status 0 when everything held. */
#include "kitchen/kitchen.h"
#include "race/race.h"
#include "records/user_db.h"
#include "shell/shared.h"
#include "sound/sound.h"
#include "tests/support/headless.h"

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
/* AddressSanitizer's runtime counts the bytes the program holds. */
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace
{

/* The modes' state, watched from outside, and what the menu would hand
   them. */
race_state *const R = race_current();
kitchen_state &kitchen = *kitchen_current();
int language = 1;
int start_level = 1;
int continue_requested = 0;

/* A game that takes longer than this on the simulated clock never ends. */
const long GAME_LIMIT_MS = 30L * 60 * 1000;

std::mt19937 rng;

double chance(void)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

int pick(int n)
{
    return (int)(chance() * n) % n;
}

/* ---- The child ---- */

struct typist {
    long key_ms;        /* between keys while typing */
    double mistakes;    /* share of wrong keys */
    double rollover;    /* share of keys that come with the next in the same frame */
    double pause_keys;  /* chance of a key during each pause of a word or a bill */
    int caps_lock;      /* turns Caps Lock on now and then, and off after a few mistakes */
    long read_ms;       /* reading a balloon or a dialog before a key */
    double leaves;      /* chance of pressing Escape in a game */
};

typist child;
long next_key_at, game_started_at, last_answer_at;
std::vector<int> held;
long held_since;
long keys_pressed; /* every key a game could count */
int escape_pressed; /* 0 no, 1 the question is open, 2 answered */
long escape_at;
int escape_yes; /* the answer was yes: the game was left */
const char *failure;

/* What the child went through, for the closing lines. */
struct tally {
    int races_won, races_lost, races_left, selections;
    int kitchen_games[4]; /* by game type */
    int kitchen_left;
    int escapes_declined;
    long rollovers, pause_keys, caps_on, mistakes;
} seen;

typist new_child(void)
{
    typist t;
    t.key_ms = 120 + pick(500); /* 500 down to 97 keys a minute */
    t.mistakes = chance() < 0.2 ? 0.0 : chance() * 0.3;
    t.rollover = chance() * 0.3;
    t.pause_keys = chance() * 0.5;
    t.caps_lock = chance() < 0.25;
    t.read_ms = 200 + pick(1200);
    t.leaves = 0.08;
    return t;
}

void fail(const char *why)
{
    if (!failure) {
        failure = why;
    }
}

void press(long now, int scancode, int ascii)
{
    headless_press(scancode, ascii);
    key[scancode] = 1;
    held.push_back(scancode);
    held_since = now;
    keys_pressed++;
}

/* Keys go up 40 ms after they went down. */
void release_keys(long now)
{
    if (!held.empty() && now - held_since >= 40) {
        for (int k : held) {
            key[k] = 0;
        }
        held.clear();
    }
}

/* Escape now, and the answer to "leave?" 1.5 s later, held as the
   question wants it: yes (the language's key) or no. */
void leave(int yes)
{
    int yes_key = language == 0 ? KEY_S : KEY_Y;
    headless_key_at(0, KEY_ESC, 27, 100);
    headless_key_at(1500, yes ? yes_key : KEY_N, yes ? (language == 0 ? 's' : 'y') : 'n', 300);
    escape_pressed = 1;
    escape_yes = yes;
    escape_at = next_key_at;
    keys_pressed += 2;
}

/* The question has been answered by now. */
void escape_done(long now)
{
    if (escape_pressed == 1 && now > escape_at + 3000) {
        escape_pressed = 2;
    }
}

void check_time(long now)
{
    if (now - game_started_at > GAME_LIMIT_MS) {
        fprintf(stderr, "soak: a game went on for more than %ld minutes\n", GAME_LIMIT_MS / 60000);
        _exit(1);
    }
}

/* ---- A race ---- */

std::vector<int> word_keys; /* scancode << 8 | ascii */
size_t word_key;
const char *word_shown;
int caps_mistakes;

/* The keys of the current word on a US key map: an accented vowel is the
   accent key and the vowel, the Spanish n the ';' key. */
void plan_word(void)
{
    static const char acute[] = "\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda";
    static const char plain[] = "aeiouAEIOU";
    word_keys.clear();
    word_key = 0;
    for (const char *p = R->current_word; *p; p++) {
        const char *a = strchr(acute, *p);
        if (*p == '\xf1') {
            word_keys.push_back(KEY_SEMICOLON << 8 | ';');
        } else if (*p == '\xd1') {
            word_keys.push_back(KEY_COLON << 8 | ':');
        } else if (a) {
            word_keys.push_back(KEY_QUOTE << 8 | '\'');
            word_keys.push_back(KEY_A << 8 | (unsigned char)plain[a - acute]);
        } else {
            word_keys.push_back(KEY_A << 8 | (unsigned char)*p);
        }
    }
}

void race_press_next(long now)
{
    int k = word_keys[word_key++];
    int ascii = k & 0xFF;
    if (chance() < child.mistakes) {
        seen.mistakes++;
        ascii = ascii == 'x' ? 'z' : 'x';
    } else if ((key_shifts & KB_CAPSLOCK_FLAG) && isalpha(ascii)) {
        ascii = isupper(ascii) ? tolower(ascii) : toupper(ascii);
    }
    press(now, k >> 8, ascii);
}

void race_tick(long now)
{
    release_keys(now);
    check_time(now);
    int typing = R->race_text && race_bitmap && !R->race_countdown && !R->race_finished && !R->race_quit;
    if (typing) {
        if (R->typed_count < 0 || R->typed_count > (int)strlen(R->current_word) || R->race_mistakes > R->race_keystrokes) {
            fail("race counters out of range");
        }
        if (R->race_text != word_shown) {
            /* A new word: read it, then type. */
            word_shown = R->race_text;
            plan_word();
            next_key_at = now + child.key_ms;
            if (child.caps_lock && chance() < 0.05) {
                key_shifts |= KB_CAPSLOCK_FLAG;
                caps_mistakes = R->race_mistakes;
                seen.caps_on++;
            }
        }
        /* Noticed the capitals after three mistakes. */
        if ((key_shifts & KB_CAPSLOCK_FLAG) && R->race_mistakes >= caps_mistakes + 3) {
            key_shifts &= ~KB_CAPSLOCK_FLAG;
        }
        escape_done(now);
        if (now < next_key_at || escape_pressed == 1) {
            return;
        }
        next_key_at = now + child.key_ms / 2 + pick((int)child.key_ms);
        if (!escape_pressed && chance() < child.leaves / 200) {
            next_key_at = now;
            leave(chance() < 0.3);
            return;
        }
        if (R->word_pause > 0) {
            if (chance() < child.pause_keys) {
                press(now, KEY_A, 'a' + pick(26));
                seen.pause_keys++;
            }
        } else if (word_key < word_keys.size()) {
            race_press_next(now);
            if (word_key < word_keys.size() && chance() < child.rollover) {
                race_press_next(now);
                seen.rollovers++;
            }
        }
        return;
    }
    /* Between races: dialogs, results and the selection screen; a child
       reads a little, then presses a key to go on. */
    if (now - last_answer_at > child.read_ms && chance() < 0.01) {
        last_answer_at = now;
        press(now, chance() < 0.5 ? KEY_ENTER : KEY_SPACE, chance() < 0.5 ? '\r' : ' ');
    }
}

/* One championship race, continued from the record or started on the
   selection screen. */
void soak_race(int n)
{
    user_record *me = &user_table[0];
    language = n % 2;
    start_level = 1 + pick(5);
    continue_requested = n % 4 != 0;
    me->race_character = pick(RACE_CHARACTERS);
    me->race_progress = (start_level & 15) << 8 | (1 + pick(5));
    me->race_score = pick(2000);
    key_shifts = 0;
    word_shown = nullptr;
    escape_pressed = 0;
    child = new_child();
    int keys_before = me->keys_typed;
    long pressed_before = keys_pressed;
    game_started_at = last_answer_at = timer_simulated_now();
    headless_on_tick(race_tick);
    race_request request = {me, language, start_level, continue_requested};
    race_run(&request);
    headless_on_tick(nullptr);
    headless_clear_keys();
    key_shifts = 0;
    release_keys(1L << 40);
    if (me->keys_typed < keys_before || me->keys_typed - keys_before > keys_pressed - pressed_before) {
        fail("the race counted keys nobody typed");
    }
    if (continue_requested && !escape_pressed && R->race_level != 1 && R->race_quit != 1) {
        fail("a race ended neither won nor lost");
    }
    seen.selections += !continue_requested;
    seen.escapes_declined += escape_pressed && !escape_yes;
    if (R->race_level == 1) {
        seen.races_won++;
    } else if (escape_pressed && escape_yes) {
        seen.races_left++;
    } else {
        seen.races_lost++;
    }
}

/* ---- A kitchen game ---- */

void kitchen_press_next(long now)
{
    int target = kitchen.bill_values[kitchen.item_index];
    std::string want = std::to_string(target);
    std::string have = kitchen.typed_number ? std::to_string(kitchen.typed_number) : "";
    int digit_key = -1;
    if (have == want) {
        press(now, KEY_ENTER, '\r');
        return;
    }
    if (chance() < child.mistakes) {
        /* A wrong digit, or ENTER too soon. */
        if (chance() < 0.5) {
            press(now, KEY_ENTER, '\r');
        } else {
            digit_key = pick(10);
        }
    } else if (have.size() < want.size() && want.compare(0, have.size(), have) == 0) {
        digit_key = want[have.size()] - '0';
    } else {
        press(now, KEY_BACKSPACE, 8);
        return;
    }
    if (digit_key >= 0) {
        press(now, KEY_0 + digit_key, '0' + digit_key);
        /* The next digit in the same frame. */
        size_t at = have.size() + 1;
        if (at < want.size() && chance() < child.rollover) {
            press(now, KEY_0 + (want[at] - '0'), want[at]);
            seen.rollovers++;
        }
    }
}

void kitchen_tick(long now)
{
    release_keys(now);
    check_time(now);
    if (kitchen.typed_number < 0 || kitchen.typed_number > KITCHEN_MAX_NUMBER || kitchen.item_index < 0 ||
        kitchen.item_index > kitchen.bill_item_count || kitchen.bill_item_count > KITCHEN_MAX_BILL ||
        kitchen.bill_index < 0 || kitchen.bill_index > KITCHEN_BILLS || kitchen.time_bar < 0) {
        fail("kitchen counters out of range");
    }
    escape_done(now);
    if (now < next_key_at || keypressed() || kitchen.queued > 0) {
        return;
    }
    int playing = !kitchen.kitchen_quit && kitchen.bill_index < KITCHEN_BILLS && kitchen.item_index < kitchen.bill_item_count &&
                  !kitchen.new_bill && kitchen.time_bar < KITCHEN_BAR_H;
    if (escape_pressed == 1) {
        return;
    }
    /* A rush goes on for points until its bar fills: past 25 bills the
       typist stops, so that a game always ends. */
    if (playing && kitchen.kitchen_game_type == 2 && kitchen.rush_bills >= KITCHEN_RUSH_BILLS + 5) {
        return;
    }
    if (!playing) {
        /* Balloons, panels and questions: mostly SPACE, sometimes yes,
           and now and then no; and a stray digit now and then. */
        if (now - last_answer_at < child.read_ms) {
            return;
        }
        last_answer_at = now;
        double r = chance();
        if (r < child.pause_keys * 0.2) {
            press(now, KEY_5, '5');
        } else if (r < 0.75) {
            press(now, KEY_SPACE, ' ');
        } else if (r < 0.9) {
            press(now, language == 0 ? KEY_S : KEY_Y, language == 0 ? 's' : 'y');
        } else {
            press(now, KEY_N, 'n');
        }
        return;
    }
    next_key_at = now + child.key_ms / 2 + pick((int)child.key_ms);
    if (kitchen_marks_busy(&kitchen)) {
        if (chance() < child.pause_keys) {
            int d = pick(10);
            press(now, KEY_0 + d, '0' + d);
            seen.pause_keys++;
        }
        return;
    }
    if (!escape_pressed && chance() < child.leaves / 100) {
        next_key_at = now;
        leave(chance() < 0.3);
        return;
    }
    kitchen_press_next(now);
}

/* Kitchen levels played so far: the kitchen's own log says "play" at the
   start of each, and it goes to a file we read back. */
FILE *kitchen_said;
long said_read;
int kitchen_levels_said(void)
{
    fflush(stdout);
    int n = 0;
    char line[256];
    fseek(kitchen_said, said_read, SEEK_SET);
    while (fgets(line, sizeof line, kitchen_said)) {
        n += strncmp(line, "kitchen play", 12) == 0;
    }
    said_read = ftell(kitchen_said);
    return n;
}

/* One kitchen game of game type 1, 2 or 3, a new one or from a kept place. */
int soak_kitchen(int n)
{
    user_record *me = &user_table[0];
    language = (n / 2) % 2;
    start_level = 1 + pick(5);
    int type = 1 + n % 3;
    continue_requested = type != 1 || n % 6 == 3;
    me->kitchen_progress = kitchen_pack_progress(1 + pick(5), 1 + pick(6), start_level, type);
    me->kitchen_score = pick(5000);
    escape_pressed = 0;
    child = new_child();
    int keys_before = me->keys_typed;
    /* The typist reads what the kitchen shows: nothing yet. */
    memset(&kitchen, 0, sizeof kitchen);
    kitchen.bill_index = KITCHEN_BILLS;
    game_started_at = last_answer_at = next_key_at = timer_simulated_now();
    headless_on_tick(kitchen_tick);
    kitchen_request request = {me, language, start_level, continue_requested};
    kitchen_run(&request);
    headless_on_tick(nullptr);
    headless_clear_keys();
    release_keys(1L << 40);
    /* A time-out counts as a keystroke, so the kitchen may count more
       than were typed, never fewer than before. */
    if (me->keys_typed < keys_before) {
        fail("the kitchen lost counted keys");
    }
    seen.kitchen_games[type]++;
    seen.kitchen_left += escape_pressed && escape_yes;
    seen.escapes_declined += escape_pressed && !escape_yes;
    int kept = me->kitchen_progress;
    /* The place kept is one the game can play again, or none once the game
       has ended for good. */
    int place_ok = kitchen_game_ended(&kitchen) ? kept == 0 : kitchen_place_playable(kept);
    if (kitchen.kitchen_lives < 0 || kitchen.kitchen_lives > 5 || kitchen.kitchen_sublevel < 1 ||
        kitchen.kitchen_sublevel > 6 || !place_ok) {
        fprintf(stderr, "soak: kitchen game %d: type %d, lives %d, sublevel %d, kept place %#x\n", n, type,
                kitchen.kitchen_lives, kitchen.kitchen_sublevel, kept);
        fail("the kitchen's place is out of range");
    }
    return kitchen_levels_said();
}

/* ---- Memory ---- */

struct memory {
    long resident_kb;
    long heap_bytes; /* in use by the program's allocations */
};

memory measure(void)
{
    memory m = {0, 0};
    FILE *f = fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (f) {
        if (fscanf(f, "%ld %ld", &size, &resident) != 2) {
            resident = 0;
        }
        fclose(f);
    }
    m.resident_kb = resident * (sysconf(_SC_PAGESIZE) / 1024);
#if defined(__SANITIZE_ADDRESS__)
    m.heap_bytes = (long)__sanitizer_get_current_allocated_bytes();
#else
    m.heap_bytes = (long)mallinfo2().uordblks;
#endif
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: soak RACES LEVELS [SEED]\n");
        return 2;
    }
    int races = atoi(argv[1]);
    int levels = atoi(argv[2]);
    rng.seed(argc > 3 ? (unsigned)atoi(argv[3]) : 1u);
    random_seed(argc > 3 ? (unsigned)atoi(argv[3]) : 1u);

    /* The records in a folder of our own; the kitchen's log in a file. */
    char folder[] = "/tmp/teclitas-soak-XXXXXX";
    if (!mkdtemp(folder)) {
        perror("soak");
        return 2;
    }
    setenv("TECLITAS_DATA_DIR", folder, 1);
    setenv("TECLITAS_KITCHEN_LOG", "1", 1);
    std::string said_path = std::string(folder) + "/kitchen.log";
    if (!freopen(said_path.c_str(), "w", stdout) || !(kitchen_said = fopen(said_path.c_str(), "r"))) {
        perror("soak");
        return 2;
    }
    headless_start_sound();
    user_table = load_user_table(&user_count);

    int raced = 0, cooked = 0, rounds = 0;
    memory first = {0, 0}, tenth = {0, 0}, last = {0, 0}, most = {0, 0};
    while ((raced < races || cooked < levels) && !failure) {
        if (raced < races) {
            soak_race(raced++);
        }
        if (cooked < levels) {
            cooked += soak_kitchen(rounds);
        }
        rounds++;
        last = measure();
        if (rounds == 1) {
            first = last;
        }
        if (rounds == 10) {
            tenth = last;
        }
        if (rounds >= 10) {
            most.resident_kb = std::max(most.resident_kb, last.resident_kb);
            most.heap_bytes = std::max(most.heap_bytes, last.heap_bytes);
        }
        if (rounds % 50 == 0) {
            fprintf(stderr, "soak: %d races, %d kitchen levels, %ld KB resident, %ld bytes in use\n", raced, cooked,
                    last.resident_kb, last.heap_bytes);
        }
    }
    fprintf(stderr, "soak: %d rounds: %d races, %d kitchen levels, %ld keys typed\n", rounds, raced, cooked,
            keys_pressed);
    fprintf(stderr, "soak: races won %d, lost %d, left with Escape %d (%d from the selection screen)\n",
            seen.races_won, seen.races_lost, seen.races_left, seen.selections);
    fprintf(stderr, "soak: kitchen games of type 1: %d, 2: %d, 3: %d (left with Escape %d)\n", seen.kitchen_games[1],
            seen.kitchen_games[2], seen.kitchen_games[3], seen.kitchen_left);
    fprintf(stderr, "soak: %ld wrong keys, %ld rollovers, %ld keys in pauses, Caps Lock on %ld times\n",
            seen.mistakes, seen.rollovers, seen.pause_keys, seen.caps_on);
    fprintf(stderr, "soak: Escape then no, playing on: %d times\n", seen.escapes_declined);
    fprintf(stderr, "soak: after round 1: %ld KB resident, %ld bytes in use\n", first.resident_kb, first.heap_bytes);
    if (rounds >= 10) {
        fprintf(stderr, "soak: after round 10: %ld KB resident, %ld bytes in use\n", tenth.resident_kb,
                tenth.heap_bytes);
        fprintf(stderr, "soak: most after round 10: %ld KB resident, %ld bytes in use\n", most.resident_kb,
                most.heap_bytes);
    }
    fprintf(stderr, "soak: at the end: %ld KB resident, %ld bytes in use\n", last.resident_kb, last.heap_bytes);

    /* Flat: from the tenth round on, what is in use may wander by a
       little (sound buffers, the text renderer's caches), never climb
       with every game. */
    if (rounds > 10 && most.heap_bytes - tenth.heap_bytes > 2 * 1024 * 1024) {
        fail("the memory in use grows from game to game");
    }

    fclose(kitchen_said);
    std::string cmd = std::string("rm -rf ") + folder;
    if (system(cmd.c_str()) != 0) {
        fprintf(stderr, "soak: could not remove %s\n", folder);
    }
    if (failure) {
        fprintf(stderr, "soak: FAILED: %s\n", failure);
        return 1;
    }
    fprintf(stderr, "soak: all held\n");
    return 0;
}
