// The framework's plugin commands as the page calls them through the same
// invoke ("plugin:dialog|save", "plugin:dialog|open", "plugin:shell|open"):
// checked against the grant table of window "main" before any plugin runs.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "dispatcher.h"

namespace parcora {

// Answers one plugin call of the page shown in `window`. Always answers, with a
// value or with the framework's refusal text. Runs on the main thread.
void handle_plugin_call(GtkWindow* window, const std::string& name, const Json& args, AnswerFn answer);

}  // namespace parcora
