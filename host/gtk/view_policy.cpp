#include "gtk/view_policy.h"

#include "gtk/leave_guard.h"
#include "gtk/navigation_policy.h"
#include "gtk/main_thread.h"

namespace parcora {
namespace {

void open_with_system(const char* uri) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
        g_warning("cannot open %s: %s", uri, error ? error->message : "unknown error");
        g_clear_error(&error);
    }
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    expect_main_thread("a navigation decision");
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        // The page has no frames: a frame's document (a data: address, another
        // site, even the page's own origin) is never shown, whatever made the frame.
        if (!webkit_response_policy_decision_is_main_frame_main_resource(response_decision)) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        // Whatever is not the page (a blob or data address the page made) is saved, never shown.
        const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response_decision));
        if (classify_navigation(uri ? uri : "") == Navigation::Page) return FALSE;
        webkit_policy_decision_download(decision);
        return TRUE;
    }
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const Navigation kind = classify_navigation(uri ? uri : "");
    if (kind == Navigation::Page && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_RELOAD) {
        // A reload waits until the page has saved what was typed, as closing the window does.
        g_object_ref(decision);
        ask_page_to_save(view, [decision] {
            webkit_policy_decision_use(decision);
            g_object_unref(decision);
        });
        return TRUE;
    }
    if (kind == Navigation::SystemHandler) {
        open_with_system(uri);
        webkit_policy_decision_ignore(decision);
    } else if (kind == Navigation::Refuse || type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // A second window is never opened; a dropped file or another scheme never replaces the page.
        webkit_policy_decision_ignore(decision);
    } else {
        webkit_policy_decision_use(decision);
    }
    return TRUE;
}

}  // namespace

void apply_view_policy(WebKitWebView* view) {
    expect_main_thread("apply_view_policy");
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
}

}  // namespace parcora
