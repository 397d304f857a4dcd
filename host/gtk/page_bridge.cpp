#include "gtk/page_bridge.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "app_error.h"
#include "call_message.h"
#include "config/app_config.h"
#include "config/grants.h"
#include "gtk/main_thread.h"
#include "gtk/main_window.h"
#include "gtk/navigation_policy.h"
#include "gtk/plugins.h"

namespace parcora {
namespace {

struct BridgeTarget {
    WebKitWebView* view;
};

// One page call waiting for its answer. Only the reply is kept, and the answer
// goes back as the reply's message text: a JavaScript value made for a late
// answer would belong to the script context WebKit had when the call came in,
// and WebKit drops that context after ten idle seconds (a save dialog left open
// that long); a value from a dropped context corrupts WebKit's heap.
class PendingReply {
public:
    PendingReply(WebKitScriptMessageReply* reply, std::string name)
        : reply_(webkit_script_message_reply_ref(reply)), name_(std::move(name)) {}

    // A command that dropped its answer must not leave the page waiting forever.
    ~PendingReply() {
        if (!answered_.exchange(true))
            post(reply_, false, AppError::message("Command " + name_ + " gave no answer").json());
    }

    // Once only, from any thread; later answers are ignored. Hands the held
    // reference over to the delivery.
    void answer(bool ok, std::string text) {
        if (answered_.exchange(true)) return;
        post(std::exchange(reply_, nullptr), ok, std::move(text));
    }

private:
    // "1" and the JSON value, or "0" and the JSON error text; the bridge's relay reads it.
    static void post(WebKitScriptMessageReply* reply, bool ok, std::string text) {
        text.insert(text.begin(), ok ? '1' : '0');
        run_on_main_thread([reply, text = std::move(text)] {
            expect_main_thread("the answer to a page call");
            webkit_script_message_reply_return_error_message(reply, text.c_str());
            webkit_script_message_reply_unref(reply);
        });
    }

    WebKitScriptMessageReply* reply_;
    std::string name_;
    std::atomic<bool> answered_{false};
};

gboolean on_page_call(WebKitUserContentManager*, JSCValue* message_js, WebKitScriptMessageReply* reply,
                      gpointer user_data) {
    expect_main_thread("a page call");
    auto* target = static_cast<BridgeTarget*>(user_data);
    char* raw = jsc_value_is_string(message_js) ? jsc_value_to_string(message_js) : nullptr;
    auto message_or_error = read_call_message(raw ? std::string_view(raw) : std::string_view());
    g_free(raw);
    auto* message = std::get_if<CallMessage>(&message_or_error);
    auto pending = std::make_shared<PendingReply>(reply, message ? message->cmd : std::string("?"));
    AnswerFn answer = [pending](bool ok, std::string json) { pending->answer(ok, std::move(json)); };
    if (!message) {
        answer(false, AppError::message(std::get<std::string>(message_or_error)).json());
        return TRUE;
    }

    // A page of any other origin is refused everything, host commands included.
    Caller caller;
    const char* uri = webkit_web_view_get_uri(target->view);
    caller.url = uri ? uri : "";
    caller.local_origin = is_page_origin(caller.url);
    if (!caller.local_origin && !admit_call(grant_table(), message->cmd, caller).admitted) {
        answer(false, AppError::message(not_allowed_text(message->cmd)).json());
        return TRUE;
    }
    if (message->cmd.starts_with("plugin:")) {
        handle_plugin_call(window_of(target->view), message->cmd, message->args, std::move(answer));
        return TRUE;
    }
    CommandCall command{message->cmd, std::move(message->args), false, answer};
    if (!dispatch(command)) answer(false, AppError::message(not_found_text(message->cmd)).json());
    return TRUE;
}

}  // namespace

void attach_page_bridge(WebKitUserContentManager* content, WebKitWebView* view) {
    expect_main_thread("attach_page_bridge");
    // Both scripts only on the top document, and only while it shows the page's origin.
    const std::string origin_pattern = std::string(page_origin) + "/*";
    const char* const allowed[] = {origin_pattern.c_str(), nullptr};
    const std::string world(page_bridge_world);
    const auto add_script = [&](std::string_view source, const char* world_name) {
        const std::string text(source);
        const auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
        const auto time = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
        WebKitUserScript* script =
            world_name ? webkit_user_script_new_for_world(text.c_str(), frames, time, world_name, allowed, nullptr)
                       : webkit_user_script_new(text.c_str(), frames, time, allowed, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    };
    for (std::string_view source : app_context().page_api_scripts) add_script(source, nullptr);
    add_script(bridge_relay_script(), world.c_str());

    const std::string handler(page_call_handler);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), world.c_str());
    auto* target = new BridgeTarget{view};
    g_signal_connect_data(content, ("script-message-with-reply-received::" + handler).c_str(),
                          G_CALLBACK(on_page_call), target,
                          [](gpointer p, GClosure*) { delete static_cast<BridgeTarget*>(p); }, GConnectFlags(0));
}

}  // namespace parcora
