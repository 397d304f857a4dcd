// The web context of the window: the page scheme, storage that survives a
// restart, browser downloads into the Downloads folder, and (only when a test
// asks for it) automation by WebKitWebDriver.
#pragma once

#include <webkit2/webkit2.h>

namespace parcora {

WebKitWebContext* create_web_context(bool automation);

}  // namespace parcora
