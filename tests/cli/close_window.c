/* close_window TITLE: asks the top-level window titled TITLE on $DISPLAY to close the way a
   window manager's close button does (a WM_DELETE_WINDOW message), waiting up to 30 s for the
   window to appear. Exit code 0 once the message is sent. */
#include <X11/Xlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Window Find(Display* display, Window parent, const char* title) {
    Window root, up, *children = NULL, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = NULL;
        if (XFetchName(display, children[i], &name) && name && strcmp(name, title) == 0) found = children[i];
        if (name) XFree(name);
        if (!found) found = Find(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 3;
    Window window = 0;
    for (time_t until = time(NULL) + 30; !window && time(NULL) < until; usleep(100000))
        window = Find(display, DefaultRootWindow(display), argv[1]);
    if (!window) return 4;
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
