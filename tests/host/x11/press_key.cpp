// parcora-press-key WINDOW_ID KEYSYM: gives a top-level window the input focus
// and presses one key in it (e.g. "Return", "Escape") through XTest, as the
// user would. Exit 0 when sent, 2 on bad usage, an unknown key or no display.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: parcora-press-key WINDOW_ID KEYSYM\n");
        return 2;
    }
    const Window w = std::strtoul(argv[1], nullptr, 0);
    Display* d = XOpenDisplay(nullptr);
    const KeySym sym = XStringToKeysym(argv[2]);
    if (!d || !w || sym == NoSymbol) return 2;
    const KeyCode code = XKeysymToKeycode(d, sym);
    XRaiseWindow(d, w);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
