// parcora-press-key WINDOW_ID KEYSYM: gives a top-level window the input focus
// and presses one key in it (e.g. "Return", "Escape", "Alt+a") through XTest,
// as the user would; "Alt+", "Control+" and "Shift+" hold those keys down.
// It waits for a window that is not on the screen yet (five seconds at most). WINDOW_ID "focused" presses the key in whichever window has the
// focus now (a question a dialog has just opened). Exit 0 when sent, 1 when
// no window has the focus, 2 on bad usage, an unknown key or no display.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: parcora-press-key WINDOW_ID KEYSYM\n");
        return 2;
    }
    const bool focused = std::string_view(argv[1]) == "focused";
    const Window w = focused ? 0 : std::strtoul(argv[1], nullptr, 0);
    Display* d = XOpenDisplay(nullptr);
    std::string_view key = argv[2];
    std::vector<KeyCode> held;
    for (auto [prefix, modifier] : {std::pair<std::string_view, KeySym>{"Alt+", XK_Alt_L},
                                    {"Control+", XK_Control_L}, {"Shift+", XK_Shift_L}}) {
        if (d && key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix) {
            held.push_back(XKeysymToKeycode(d, modifier));
            key.remove_prefix(prefix.size());
        }
    }
    const KeySym sym = XStringToKeysym(std::string(key).c_str());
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
        // A window that has just been made may not be on the screen yet.
        XWindowAttributes attributes{};
        for (int i = 0; i < 250 && XGetWindowAttributes(d, w, &attributes) && attributes.map_state != IsViewable; ++i)
            usleep(20000);
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        XSync(d, False);
    }
    for (KeyCode m : held) XTestFakeKeyEvent(d, m, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    for (KeyCode m : held) XTestFakeKeyEvent(d, m, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
