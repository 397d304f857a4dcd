// Marks of the program's start, for measuring it from outside without
// automation: with PARCORA_START_MARKS set in the environment, the program
// prints a line to standard output at the page's load event,
//   start-mark load MS
// and at the end of the page's start-up (library, range cache and last match
// loaded),
//   start-mark started MS STAGES
// MS is the wall clock in milliseconds since the epoch as the page's own clock
// reads it, STAGES the number of stages of the match the start-up loaded.
// Without the variable nothing is added to the page.
#pragma once

#include <webkit2/webkit2.h>

namespace parcora {

void attach_start_marks(WebKitUserContentManager* content);

}  // namespace parcora
