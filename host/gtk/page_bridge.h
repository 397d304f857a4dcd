// The command bridge: the page posts {"cmd","args"} as JSON text to the script
// message handler; plugin commands go to the plugins, every other command to
// the dispatcher. The answer resolves or rejects the page's promise. Only the
// top document of the page's origin can call: the handler lives in a script
// world of the bridge's own, which exists only there.
#pragma once

#include <webkit2/webkit2.h>

namespace parcora {

// Puts the page API script and its relay on the top document of the view's
// content manager and answers their calls; dialogs open over the view's window.
void attach_page_bridge(WebKitUserContentManager* content, WebKitWebView* view);

}  // namespace parcora
