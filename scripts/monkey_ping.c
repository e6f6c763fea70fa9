/* Asks a program's top-level windows whether the program answers: sends
 * each the window manager's _NET_WM_PING and waits for a reply, which the
 * toolkit sends from the thread that runs its event loop. A program busy in
 * a long computation, or stuck, does not reply. One window that replies is
 * enough: a popup that has just closed, or one that takes no part in the
 * window manager's protocols, says nothing about the program.
 *
 *   monkey_ping TIMEOUT_MS WINDOW...
 *
 * Exit status: 0 answered, 1 no answer in time, 2 no display or no window
 * given, 3 every window is gone (closed meanwhile). Built by
 * scripts/monkey.sh.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int bad_window = 0;

static int note_error(Display* d, XErrorEvent* e) {
    (void)d;
    if (e->error_code == BadWindow) bad_window = 1;
    return 0;
}

static long long now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Sends a ping stamped `stamp` to w; 0 when the window is gone. */
static int send_ping(Display* d, Window w, Atom protocols, Atom ping, long stamp) {
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)ping;
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = (long)w;
    bad_window = 0;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    return !bad_window;
}

/* Waits for a reply stamped `stamp` until the deadline; the window that
 * replied, or 0. */
static Window wait_reply(Display* d, Atom protocols, Atom ping, long stamp, long long deadline) {
    struct pollfd pfd = {ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d)) {
            XEvent r;
            XNextEvent(d, &r);
            if (r.type == ClientMessage && r.xclient.message_type == protocols &&
                (Atom)r.xclient.data.l[0] == ping && r.xclient.data.l[1] == stamp)
                return (Window)r.xclient.data.l[2];
        }
        const long long left = deadline - now_ms();
        if (left <= 0) return 0;
        poll(&pfd, 1, (int)left);
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: monkey_ping TIMEOUT_MS WINDOW...\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(note_error);
    const long long deadline = now_ms() + atoi(argv[1]);
    /* The reply goes to the root window, for the clients that listen there
     * for structure or substructure notices (toolkits differ in the mask). */
    XSelectInput(d, DefaultRootWindow(d), StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);

    /* First every window is asked; then the one that answered once more:
     * the toolkit may answer a ping in the same pass that only queues the
     * input events before it, so the second answer comes after those were
     * handled. */
    const long first = (long)(now_ms() & 0x3fffffff) | 1;
    int sent = 0;
    for (int i = 2; i < argc; ++i) sent += send_ping(d, (Window)strtoul(argv[i], NULL, 0), protocols, ping, first);
    if (sent == 0) return 3;
    const Window w = wait_reply(d, protocols, ping, first, deadline);
    if (!w) return 1;
    if (!send_ping(d, w, protocols, ping, first + 2)) return 3;
    return wait_reply(d, protocols, ping, first + 2, deadline) ? 0 : 1;
}
