/* frame_pacing.cpp -- measures the real frame loop: a 25 fps loop (budget
   40 ms) with a full-screen copy per frame, in a real window. Prints the
   frame intervals (median, p95, max) and the CPU used by the process.
   Run it under X: tools/bench-frames.sh does that with Xvfb. */
#include "shell/shared.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <vector>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static double cpu_ms(void)
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

int main(int argc, char **argv)
{
    int seconds = argc > 1 ? atoi(argv[1]) : 20;
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    install_keyboard();
    timer_init();
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, GAME_W, GAME_H, 0, 0) != 0) {
        fprintf(stderr, "no window\n");
        return 1;
    }
    BITMAP *buffer = create_bitmap(GAME_W, GAME_H);
    std::vector<double> intervals;
    int frames = seconds * 1000 / 41;
    double cpu0 = cpu_ms(), t0 = now_ms(), last = t0;
    reset_frame_ticks();
    for (int i = 0; i < frames; i++) {
        clear_to_color(buffer, makecol((i * 3) % 256, 128, 200));
        shell_vsync();
        blit(buffer, screen, 0, 0, 0, 0, GAME_W, GAME_H);
        wait_ticks(40);
        double t = now_ms();
        intervals.push_back(t - last);
        last = t;
    }
    double wall = now_ms() - t0, cpu = cpu_ms() - cpu0;
    std::sort(intervals.begin(), intervals.end());
    printf("frames: %zu\n", intervals.size());
    printf("interval median: %.3f ms\n", intervals[intervals.size() / 2]);
    printf("interval p95:    %.3f ms\n", intervals[intervals.size() * 95 / 100]);
    printf("interval min/max: %.3f / %.3f ms\n", intervals.front(), intervals.back());
    printf("cpu: %.1f %% of one core\n", 100.0 * cpu / wall);
    destroy_bitmap(buffer);
    timer_shutdown();
    return 0;
}
END_OF_MAIN()
