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
#include "gtk/navigation_policy.h"
#include "gtk/plugins.h"

namespace parcora {
namespace {

struct BridgeTarget {
    WebKitWebView* view;
    GtkWindow* window;
};

// One page call waiting for its answer. The reply and the script context stay
// referenced until the answer has been handed to the page; both are touched
// only on the main thread, because the answer may come from a worker thread.
class PendingReply {
public:
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context, std::string name)
        : reply_(webkit_script_message_reply_ref(reply)),
          context_(JSC_CONTEXT(g_object_ref(context))),
          name_(std::move(name)) {}

    // A command that dropped its answer must not leave the page waiting forever.
    ~PendingReply() {
        if (!answered_.exchange(true))
            post(reply_, context_, false, AppError::message("Command " + name_ + " gave no answer").json());
    }

    // Once only, from any thread; later answers are ignored. Hands the held
    // references over to the delivery.
    void answer(bool ok, std::string text) {
        if (answered_.exchange(true)) return;
        post(std::exchange(reply_, nullptr), std::exchange(context_, nullptr), ok, std::move(text));
    }

private:
    struct Delivery {
        WebKitScriptMessageReply* reply;
        JSCContext* context;
        bool ok;
        std::string text;
    };

    // Runs at once when called on the main thread, else from the main loop.
    static void post(WebKitScriptMessageReply* reply, JSCContext* context, bool ok, std::string text) {
        auto* d = new Delivery{reply, context, ok, std::move(text)};
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer p) -> gboolean {
                auto* d = static_cast<Delivery*>(p);
                if (d->ok) {
                    JSCValue* value = jsc_value_new_string(d->context, d->text.c_str());
                    webkit_script_message_reply_return_value(d->reply, value);
                    g_object_unref(value);
                } else {
                    // The page API script turns this message back into the plain error text.
                    webkit_script_message_reply_return_error_message(d->reply, d->text.c_str());
                }
                return G_SOURCE_REMOVE;
            },
            d,
            [](gpointer p) {
                auto* d = static_cast<Delivery*>(p);
                webkit_script_message_reply_unref(d->reply);
                g_object_unref(d->context);
                delete d;
            });
    }

    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
    std::string name_;
    std::atomic<bool> answered_{false};
};

gboolean on_page_call(WebKitUserContentManager*, JSCValue* message_js, WebKitScriptMessageReply* reply,
                      gpointer user_data) {
    auto* target = static_cast<BridgeTarget*>(user_data);
    char* raw = jsc_value_is_string(message_js) ? jsc_value_to_string(message_js) : nullptr;
    auto message_or_error = read_call_message(raw ? std::string_view(raw) : std::string_view());
    g_free(raw);
    auto* message = std::get_if<CallMessage>(&message_or_error);
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message_js),
                                                  message ? message->cmd : std::string("?"));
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
        handle_plugin_call(target->window, message->cmd, message->args, std::move(answer));
        return TRUE;
    }
    CommandCall command{message->cmd, std::move(message->args), false, answer};
    if (!dispatch(command)) answer(false, AppError::message(not_found_text(message->cmd)).json());
    return TRUE;
}

}  // namespace

void attach_page_bridge(WebKitUserContentManager* content, WebKitWebView* view, GtkWindow* window) {
    for (std::string_view source : app_context().page_api_scripts) {
        WebKitUserScript* script =
            webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }
    const std::string handler(page_call_handler);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
    auto* target = new BridgeTarget{view, window};
    g_signal_connect_data(content, ("script-message-with-reply-received::" + handler).c_str(),
                          G_CALLBACK(on_page_call), target,
                          [](gpointer p, GClosure*) { delete static_cast<BridgeTarget*>(p); }, GConnectFlags(0));
}

}  // namespace parcora
