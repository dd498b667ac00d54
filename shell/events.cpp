/* events.cpp -- Allegro's background manager replaced by one that keeps
   no thread: Allegro's X driver registers its handler with it, and the
   game runs that handler itself at each frame and when the X connection
   has something to read. Allegro's own thread polled with select every
   millisecond and took the handler every 10 ms, idle or not. */
#include "shell/events.h"

#include <allegro.h>
#include <xalleg.h>

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/stat.h>

#define MAX_HANDLERS 8
static bg_func handlers[MAX_HANDLERS];
static int handler_count = 0;
static int held = 0;    /* Allegro's "interrupts disabled" count */
static int pumping = 0; /* a handler runs now: no second one inside it */

static int manager_init(void)
{
    handler_count = 0;
    held = 0;
    return 0;
}

static void manager_exit(void)
{
    handler_count = 0;
}

static int manager_register(bg_func f)
{
    for (int i = 0; i < handler_count; i++) {
        if (handlers[i] == f) {
            return 0;
        }
    }
    if (handler_count == MAX_HANDLERS) {
        return -1;
    }
    handlers[handler_count++] = f;
    return 0;
}

static int manager_unregister(bg_func f)
{
    for (int i = 0; i < handler_count; i++) {
        if (handlers[i] == f) {
            handlers[i] = handlers[--handler_count];
            return 0;
        }
    }
    return -1;
}

static void manager_enable(void)
{
    if (held > 0) {
        held--;
    }
}

static void manager_disable(void)
{
    held++;
}

static int manager_disabled(void)
{
    return held > 0;
}

void events_take_over(void)
{
    /* Still "multi-threaded" for Allegro: its X calls keep their locks,
       which nothing contends for any more. */
    _bg_man_pthreads.init = manager_init;
    _bg_man_pthreads.exit = manager_exit;
    _bg_man_pthreads.register_func = manager_register;
    _bg_man_pthreads.unregister_func = manager_unregister;
    _bg_man_pthreads.enable_interrupts = manager_enable;
    _bg_man_pthreads.disable_interrupts = manager_disable;
    _bg_man_pthreads.interrupts_disabled = manager_disabled;
}

void shell_pump_events(void)
{
    if (pumping || held > 0) {
        return;
    }
    pumping = 1;
    for (int i = 0; i < handler_count; i++) {
        handlers[i](1);
    }
    pumping = 0;
}

/* The X connection's descriptor, or -1 when it cannot be trusted;
   checked once for each display Allegro opens. */
static int x_connection(void)
{
    static Display *checked = nullptr;
    static int fd = -1;
    Display *d = handler_count > 0 ? _xwin.display : nullptr;
    if (d != checked) {
        checked = d;
        fd = d != nullptr ? ConnectionNumber(d) : -1;
        struct stat st;
        if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))) {
            fd = -1;
        }
    }
    return fd;
}

/* 1 when the X connection fd has something to read within ns (0: now). */
static int readable(int fd, long long ns)
{
    struct pollfd p;
    p.fd = fd;
    p.events = POLLIN;
    p.revents = 0;
    struct timespec ts;
    ts.tv_sec = (time_t)(ns / 1000000000LL);
    ts.tv_nsec = (long)(ns % 1000000000LL);
    return ppoll(&p, 1, &ts, nullptr) > 0;
}

void events_take_in(void)
{
    int fd = x_connection();
    if (fd < 0 || XQLength(_xwin.display) > 0 || readable(fd, 0)) {
        shell_pump_events();
    }
}

void events_wait(long long ns)
{
    if (ns <= 0) {
        return;
    }
    int fd = x_connection();
    if (fd >= 0 && XQLength(_xwin.display) > 0) {
        /* Read already, not taken yet: the socket would not tell. */
        shell_pump_events();
        return;
    }
    if (fd < 0) {
        struct timespec ts;
        ts.tv_sec = (time_t)(ns / 1000000000LL);
        ts.tv_nsec = (long)(ns % 1000000000LL);
        nanosleep(&ts, nullptr);
        shell_pump_events();
        return;
    }
    if (readable(fd, ns)) {
        shell_pump_events();
    }
}
