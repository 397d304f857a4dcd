// The page's alert, confirm and prompt as the host's own dialogs: titled with
// the product name, their buttons in the page's interface language, modal to
// the window. The page tells the host its language just before each of them
// (the page API wraps the three functions), through the bridge's own script
// world, so the words always follow the language the page shows.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace parcora {

// Shows the page's message boxes of view as dialogs of the view's window.
void attach_script_dialogs(WebKitUserContentManager* content, WebKitWebView* view);

}  // namespace parcora
