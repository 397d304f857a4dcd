// The start of the program: the window "main" with its page, then the set-up
// step, then the event loop until the window is closed.
#pragma once

namespace parcora {

// Exit code 0 after the window was closed, 101 when the program cannot start.
// The only argument it reads is "--automation", which a test passes to let
// WebKitWebDriver drive the window; every other argument is ignored.
int run_host(int argc, char** argv);

}  // namespace parcora
