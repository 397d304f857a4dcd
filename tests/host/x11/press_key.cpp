// parcora-press-key WINDOW_ID KEYSYM: gives a top-level window the input focus
// and presses one key in it (e.g. "Return", "Escape") through XTest, as the
// user would. WINDOW_ID "focused" presses the key in whichever window has the
// focus now (a question a dialog has just opened). Exit 0 when sent, 1 when
// no window has the focus, 2 on bad usage, an unknown key or no display.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: parcora-press-key WINDOW_ID KEYSYM\n");
        return 2;
    }
    const bool focused = std::string_view(argv[1]) == "focused";
    const Window w = focused ? 0 : std::strtoul(argv[1], nullptr, 0);
    Display* d = XOpenDisplay(nullptr);
    const KeySym sym = XStringToKeysym(argv[2]);
    if (!d || (!focused && !w) || sym == NoSymbol) return 2;
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (focused) {
        Window current = None;
        int revert = 0;
        XGetInputFocus(d, &current, &revert);
        if (current == None || current == PointerRoot) {
            XCloseDisplay(d);
            return 1;
        }
    } else {
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        XSync(d, False);
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
