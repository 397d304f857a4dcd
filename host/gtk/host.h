// The start of the program: the window "main" with its page, then the set-up
// step, then the event loop until the window is closed.
#pragma once

namespace parcora {

// Exit code 0 after the window was closed, 101 when the program cannot start.
// The only arguments it reads are for tests: "--automation" lets WebKitWebDriver
// drive the window, and "--own-dialogs" keeps the host's own message boxes
// under automation; every other argument is ignored.
int run_host(int argc, char** argv);

}  // namespace parcora
