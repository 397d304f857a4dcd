// Serves the page from the executable's own page file table under the fixed
// origin parcora://app, so the page's storage finds itself again at every start.
#pragma once

#include <webkit2/webkit2.h>

namespace parcora {

void register_page_scheme(WebKitWebContext* context);

}  // namespace parcora
