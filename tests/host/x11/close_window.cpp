// parcora-close-window WINDOW_ID: asks a top-level window (id as xwininfo shows
// it, e.g. 0x20000e) to close, as a window manager's close button does, with
// WM_DELETE_WINDOW. Exit 0 when the request was sent, 1 when the window does
// not take it, 2 on bad usage or without a display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parcora-close-window WINDOW_ID\n");
        return 2;
    }
    const Window w = std::strtoul(argv[1], nullptr, 0);
    Display* d = XOpenDisplay(nullptr);
    if (!d || !w) return 2;
    Atom wm_protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom wm_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool takes_delete = false;
    if (XGetWMProtocols(d, w, &protocols, &count)) {
        for (int i = 0; i < count; ++i) takes_delete = takes_delete || protocols[i] == wm_delete;
        XFree(protocols);
    }
    if (takes_delete) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = wm_protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(wm_delete);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
        XSync(d, False);
    }
    XCloseDisplay(d);
    return takes_delete ? 0 : 1;
}
