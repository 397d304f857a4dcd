// The save and open dialogs of the page, as native file choosers shown on the
// main thread. The answer is sent from the chooser's response: the chosen path
// as a JSON string (a list with `multiple`), or null when the user cancels.
#pragma once

#include <gtk/gtk.h>

#include "dispatcher.h"
#include "plugin_args.h"

namespace parcora {

void show_file_dialog(GtkWindow* parent, const DialogRequest& request, AnswerFn answer);

}  // namespace parcora
