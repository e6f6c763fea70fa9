/* Asks a top-level window whether its program answers: sends it the window
 * manager's _NET_WM_PING and waits for the reply, which the toolkit sends
 * from the thread that runs its event loop. A program busy in a long
 * computation, or stuck, does not reply.
 *
 *   monkey_ping WINDOW TIMEOUT_MS
 *
 * Exit status: 0 answered, 1 no answer in time, 2 no display, 3 the window
 * is gone (closed meanwhile: ask another one). Built by scripts/monkey.sh.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int window_gone = 0;

static int note_error(Display* d, XErrorEvent* e) {
    (void)d;
    if (e->error_code == BadWindow) window_gone = 1;
    return 0;
}

static long long now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: monkey_ping WINDOW TIMEOUT_MS\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(note_error);
    const Window w = (Window)strtoul(argv[1], NULL, 0);
    const long long deadline = now_ms() + atoi(argv[2]);
    const Window root = DefaultRootWindow(d);
    /* The reply goes to the root window, for the clients that listen there
     * for structure or substructure notices (toolkits differ in the mask). */
    XSelectInput(d, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    /* Two pings, the second sent after the first is answered: the toolkit
     * may answer a ping in the same pass that only queues the input events
     * before it, so the second answer comes after those were handled. */
    struct pollfd pfd = {ConnectionNumber(d), POLLIN, 0};
    for (int round = 0; round < 2; ++round) {
        const long stamp = (long)((now_ms() + round) & 0x7fffffff) | 1;
        XEvent e = {0};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)ping;
        e.xclient.data.l[1] = stamp;
        e.xclient.data.l[2] = (long)w;
        XSendEvent(d, w, False, NoEventMask, &e);
        XSync(d, False);
        if (window_gone) return 3;
        int answered = 0;
        while (!answered) {
            while (!answered && XPending(d)) {
                XEvent r;
                XNextEvent(d, &r);
                answered = r.type == ClientMessage && r.xclient.message_type == protocols &&
                           (Atom)r.xclient.data.l[0] == ping && r.xclient.data.l[1] == stamp;
            }
            if (answered) break;
            const long long left = deadline - now_ms();
            if (left <= 0) return 1;
            poll(&pfd, 1, (int)left);
        }
    }
    return 0;
}
