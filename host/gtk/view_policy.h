// Applies the navigation rules to the web view: the page stays, links leave
// for the system's handler, nothing else replaces the page.
#pragma once

#include <webkit2/webkit2.h>

namespace parcora {

void apply_view_policy(WebKitWebView* view);

}  // namespace parcora
