#include "gtk/plugins.h"

#include <variant>

#include "json.h"
#include "config/grants.h"
#include "gtk/dialogs.h"
#include "gtk/shell_open.h"
#include "plugin_args.h"
#include "gtk/main_thread.h"

namespace parcora {

void handle_plugin_call(GtkWindow* window, const std::string& name, const Json& args, AnswerFn answer) {
    expect_main_thread("handle_plugin_call");
    // The bridge passes only calls of the program's own page in window "main".
    if (!admit_call(grant_table(), name, Caller{}).admitted) {
        answer(false, json_text(Json(not_allowed_text(name))));
        return;
    }
    if (name == "plugin:dialog|save" || name == "plugin:dialog|open") {
        auto request = read_dialog_request(args, name == "plugin:dialog|save");
        if (auto* refusal = std::get_if<std::string>(&request)) answer(false, json_text(Json(*refusal)));
        else show_file_dialog(window, std::get<DialogRequest>(request), std::move(answer));
        return;
    }
    if (name == "plugin:shell|open") {
        auto target = read_open_target(args);
        if (auto* refusal = std::get_if<std::string>(&target)) answer(false, json_text(Json(*refusal)));
        else shell_open(std::get<OpenTarget>(target), std::move(answer));
        return;
    }
    // Granted, but a plugin command this host does not carry.
    answer(false, json_text(Json(not_found_text(name))));
}

}  // namespace parcora
