/* first_picture.cpp -- how long the real program takes from its start to
   its first picture: starts it, polls its window's middle pixel every
   half millisecond until it turns white (the intro's first page), prints
   the milliseconds and ends the program. Used by tools/bench-idle.sh.
   Usage: teclitas_first_picture GAME [ARGS...] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* The game's window among the root's children, by its title. */
static Window find_window(Display *d, Window w)
{
    char *name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
        int match = strcmp(name, "Teclitas") == 0;
        XFree(name);
        if (match) {
            return w;
        }
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && found == 0; i++) {
            found = find_window(d, children[i]);
        }
        XFree(children);
    }
    return found;
}

static int ignore_errors(Display *, XErrorEvent *)
{
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s GAME [ARGS...]\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    long long t0 = now_ns();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int found = 0;
    long long limit = t0 + 20000000000LL;
    Window w = 0;
    while (!found && now_ns() < limit) {
        if (w == 0) {
            w = find_window(d, DefaultRootWindow(d));
        }
        if (w != 0) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
                XImage *img = XGetImage(d, w, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
                if (img != nullptr) {
                    unsigned long p = XGetPixel(img, 0, 0);
                    found = (p & 0xFFFFFF) == 0xFFFFFF;
                    XDestroyImage(img);
                }
            }
        }
        if (!found) {
            usleep(500);
        }
    }
    long long t1 = now_ns();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!found) {
        fprintf(stderr, "the first picture never showed\n");
        return 1;
    }
    printf("%lld\n", (t1 - t0) / 1000000LL);
    return 0;
}
