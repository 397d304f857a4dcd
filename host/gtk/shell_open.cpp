/*
 * Checks a target against the open rule, turns it into a URI and launches its default program
 * asynchronously. A refusal is answered before shell_open returns; otherwise on_launched answers
 * later from the main loop.
 */
#include "gtk/shell_open.h"

#include <gio/gio.h>

#include <utility>

#include "json.h"
#include "open_rule.h"
#include "gtk/main_thread.h"

namespace parcora {
namespace {

void on_launched(GObject*, GAsyncResult* result, gpointer data) {
    expect_main_thread("the answer of shell open");
    auto* answer = static_cast<AnswerFn*>(data);
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &error)) {
        (*answer)(true, "null");
    } else {
        (*answer)(false, json_text(Json(error ? error->message : "the target could not be opened")));
        g_clear_error(&error);
    }
    delete answer;
}

}  // namespace

void shell_open(const OpenTarget& target, AnswerFn answer) {
    expect_main_thread("shell_open");
    if (!open_target_admitted(target.path)) {
        answer(false, json_text(Json(open_refusal_text())));
        return;
    }
    std::string uri;
    if (matches_open_link_pattern(target.path)) {
        uri = target.path;
    } else {
        GFile* file = g_file_new_for_path(target.path.c_str());
        char* file_uri = g_file_get_uri(file);
        uri = file_uri;
        g_free(file_uri);
        g_object_unref(file);
    }
    // The callback moves to the heap because it must outlive this call; on_launched deletes it.
    g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, on_launched, new AnswerFn(std::move(answer)));
}

}  // namespace parcora
