/*
 * Prints "ready", reads a process id on stdin, then waits until a top-level window of that
 * process (_NET_WM_PID) is viewable and prints CLOCK_MONOTONIC at that moment, in seconds; with
 * a count as its argument, until that many of its top-level windows are viewable.
 *
 * Event-driven, never polling: SubstructureNotify on the root reports the window being
 * reparented into the window manager's frame (or, with no manager, its map) and the frame's
 * map; StructureNotify on the window reports its own map. Viewability is checked after each
 * of those, so the answer lags the server by one event, a few microseconds.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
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

enum { mostWindows = 8 };

int main(int argc, char* argv[]) {
    const int wanted = argc > 1 ? atoi(argv[1]) : 1;
    if (wanted < 1 || wanted > mostWindows) {
        fprintf(stderr, "mapwait: a count of 1 to %d windows\n", mostWindows);
        return 1;
    }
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

    Window candidates[mostWindows];
    int seen = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        Window window = None;
        if (event.type == ReparentNotify)
            window = event.xreparent.window;
        else if (event.type == MapNotify)
            window = event.xmap.window;
        int known = 0;
        for (int i = 0; i < seen; ++i)
            known |= candidates[i] == window;
        if (window != None && !known && seen < mostWindows && pidOf(display, window) == pid) {
            candidates[seen++] = window;
            XSelectInput(display, window, StructureNotifyMask);
        }
        int shown = 0;
        for (int i = 0; i < seen; ++i)
            shown += viewable(display, candidates[i]);
        if (shown >= wanted) {
            struct timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            printf("%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
            return 0;
        }
    }
}
