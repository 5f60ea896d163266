/*
 * Prints "ready", reads a process id on stdin, then waits until a top-level window of that
 * process (_NET_WM_PID) is viewable and prints CLOCK_MONOTONIC at that moment, in seconds.
 *
 * Event-driven, never polling: SubstructureNotify on the root reports the window being
 * reparented into the window manager's frame (or, with no manager, its map) and the frame's
 * map; StructureNotify on the window reports its own map. Viewability is checked after each
 * of those, so the answer lags the server by one event, a few microseconds.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

static Atom netWmPid;

/* A window may go away between its event and our question; that is no failure. */
static int ignoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static long pidOf(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (count == 1 && format == 32)
            pid = *(long*)data;
        XFree(data);
    }
    return pid;
}

static int viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "mapwait: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);

    long pid;
    if (scanf("%ld", &pid) != 1)
        return 1;
    alarm(60); /* a program that never shows a window must not hang the run */

    Window candidate = None;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        Window window = None;
        if (event.type == ReparentNotify)
            window = event.xreparent.window;
        else if (event.type == MapNotify)
            window = event.xmap.window;
        if (candidate == None && window != None && pidOf(display, window) == pid) {
            candidate = window;
            XSelectInput(display, candidate, StructureNotifyMask);
        }
        if (candidate != None && viewable(display, candidate)) {
            struct timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            printf("%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
            return 0;
        }
    }
}
