/* headless.cpp -- the display-free test harness. */
#include "tests/support/headless.h"

#include "records/user_db.h"
#include "screens/resources.h"
#include "shell/shared.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "text/text.h"

#include <allegro.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One scheduled key moves through pressed = 0 (waiting), then 1 (put in the buffer and held in
// key[]), then 2 (released); entries stay in pending after release until headless_clear_keys drops
// them.
struct scheduled_key {
    long at;
    int scancode;
    int ascii;
    int hold;
    int pressed;
};

// Every key scheduled since the last clear; tick_hook walks the whole list on each tick, released
// entries included.
std::vector<scheduled_key> pending;
// Simulated time of the last headless_start or headless_clear_keys; scheduled_key.at is measured
// from here.
long clock_base = 0;
void (*user_tick)(long) = nullptr;
long signal_due = -1;  /* simulated time of a scheduled SIGTERM, or -1 */
long signal_sent = -1; /* when it was raised, or -1 */

// Runs on each simulated tick in a fixed order: the test's callback, then the pending SIGTERM,
// then the scheduled keys.
void tick_hook(long now)
{
    if (user_tick) {
        user_tick(now);
    }
    if (signal_due >= 0 && signal_sent < 0 && timer_simulated_now() >= signal_due) {
        // signal_sent turns non-negative before the raise, so later ticks skip the signal until
        // headless_signal_at arms it again.
        signal_sent = timer_simulated_now();
        raise(SIGTERM);
    }
    for (auto &k : pending) {
        // Example: clock_base 1000, at 50, hold 40: pressed on the tick where now reaches 1050,
        // released when it reaches 1090.
        long rel = now - clock_base;
        if (!k.pressed && rel >= k.at) {
            k.pressed = 1;
            key[k.scancode] = 1;
            // The scancode goes in the high byte and the character in the low byte, the packing
            // Allegro's readkey returns.
            simulate_keypress((k.scancode << 8) | (k.ascii & 0xFF));
        } else if (k.pressed == 1 && rel >= k.at + k.hold) {
            k.pressed = 2;
            key[k.scancode] = 0;
        }
    }
}

}  // namespace

void headless_start(void)
{
    // Allegro, the drivers and the clock are set up once per process; later calls skip to the
    // per-test reset below.
    static int started = 0;
    if (!started) {
        started = 1;
        init_trig_tables();
        set_uformat(U_ASCII);
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
            fprintf(stderr, "headless: Allegro does not start\n");
            abort();
        }
        set_color_depth(16);
        // The game draws to screen, so a memory bitmap at game size takes its place.
        screen = create_bitmap(GAME_W, GAME_H);
        /* A do-nothing keyboard driver: Allegro's own key buffer then works
           (simulate_keypress, readkey, clear_keybuf) with no display. */
        static KEYBOARD_DRIVER null_keyboard;
        null_keyboard.id = AL_ID('N', 'U', 'L', 'K');
        null_keyboard.name = null_keyboard.desc = null_keyboard.ascii_name = "headless";
        keyboard_driver = &null_keyboard;
        char password[16];
        // The password must be set before any data file is opened, including the font loads that
        // come after.
        build_data_password(password);
        packfile_password(password);
        text_init();
        text_set_background(-1);
        register_text_type();
        // The simulated clock is chosen before timer_init starts the timer.
        timer_use_simulated_clock(1);
        timer_init();
        timer_set_hook(tick_hook);
        /* Allegro objects must not outlive allegro_exit; tests exit with
           them alive and let the process end. */
    }
    // Each call drops leftover keys and restarts clock_base, so every test's scheduled times count
    // from its own start.
    headless_clear_keys();
    clock_base = timer_simulated_now();
    records_set_language(1);
    game_clock_paused = 0;
}

static void stop_sound(void)
{
    sound_shutdown();
}

void headless_start_sound(void)
{
    static int started = 0;
    headless_start();
    if (!started) {
        started = 1;
        // An overwrite argument of 0 lets an ALSOFT_DRIVERS already in the environment win.
        setenv("ALSOFT_DRIVERS", "null", 0);
        sound_init();
        atexit(stop_sound);
    }
}

void headless_on_tick(void (*fn)(long now_ms))
{
    user_tick = fn;
}

void headless_press(int scancode, int ascii)
{
    // This only fills Allegro's buffer; key[] is left as it is.
    simulate_keypress((scancode << 8) | (ascii & 0xFF));
}

void headless_key_at(long at_ms, int scancode, int ascii, int hold_ms)
{
    // at is stored relative to clock_base. Example: clock_base 1000, now 1200, at_ms 50 gives at
    // 250, which fires when now reaches 1250.
    pending.push_back({at_ms + (timer_simulated_now() - clock_base), scancode, ascii, hold_ms, 0});
}

void headless_signal_at(long at_ms)
{
    // An absolute simulated time; clearing signal_sent lets a second call fire again.
    signal_due = timer_simulated_now() + at_ms;
    signal_sent = -1;
}

long headless_signal_sent(void)
{
    return signal_sent;
}

void headless_clear_keys(void)
{
    // Held keys are released before their entries go.
    for (auto &k : pending) {
        if (k.pressed == 1) {
            key[k.scancode] = 0;
        }
    }
    pending.clear();
    clear_keybuf();
    for (int i = 0; i < KEY_MAX; i++) {
        key[i] = 0;
    }
    clock_base = timer_simulated_now();
}

rgb pixel_rgb(BITMAP *bmp, int x, int y)
{
    int c = getpixel(bmp, x, y);
    int d = bitmap_color_depth(bmp);
    return rgb{getr_depth(d, c), getg_depth(d, c), getb_depth(d, c)};
}

void headless_screenshot(BITMAP *bmp, const char *name)
{
    const char *dir = getenv("TECLITAS_SHOTS");
    std::string path = std::string(dir ? dir : ".") + "/" + name + ".png";
    save_png(bmp, path.c_str());
}

int headless_write_sums(const char *datafile)
{
    std::string file(datafile);
    size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "." : file.substr(0, slash);
    pid_t pid = fork();
    // The child runs the sums tool; if execl fails, _exit(127) ends it without running the
    // parent's atexit handlers.
    if (pid == 0) {
        std::string sums = folder + "/sumas.txt";
        execl(TECLITAS_PYTHON_EXE, TECLITAS_PYTHON_EXE, TECLITAS_SUMS_TOOL, "--sums", sums.c_str(), datafile,
              (char *)nullptr);
        _exit(127);
    }
    int status = 0;
    // A failed fork or wait reads as failure.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // Only a normal exit with status 0 counts as success.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}
