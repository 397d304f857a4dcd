/*
 * Holds back a step, such as closing the window, until the page's save has settled or
 * leave_wait_ms has passed. ask_page_to_save starts the page's script and a timer that share one
 * LeaveRequest, and whichever ends first runs the step. For a close, the first delete-event is
 * refused and starts the save; the step then asks for a second close, which is let through.
 */
#include "gtk/leave_guard.h"

#include <utility>

#include "gtk/main_thread.h"

namespace parcora {
namespace {

// The page's answer and the end of the wait race; the first one runs `then`,
// the last one to finish frees the request.
struct LeaveRequest {
    WebKitWebView* view;
    std::function<void()> then;
    guint timer = 0;
    // One hold for the page's answer, one for the timer. When the timer fires first, holders goes
    // from 2 to 1 and the request lives on until WebKit calls back.
    int holders = 2;

    void settle() {
        if (!then) return;
        // Emptied before the call, so a second settle, even one from inside run, finds nothing to
        // do.
        std::function<void()> run = std::exchange(then, nullptr);
        run();
    }
    void release(int holds = 1) {
        holders -= holds;
        if (holders > 0) return;
        g_object_unref(view);
        delete this;
    }
};

void on_page_saved(GObject* view, GAsyncResult* result, gpointer data) {
    expect_main_thread("the page's save before leaving");
    auto* request = static_cast<LeaveRequest*>(data);
    // The value is dropped at once; only the end of the save matters.
    GError* error = nullptr;
    if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error))
        g_object_unref(value);
    g_clear_error(&error);
    const bool waiting = request->timer != 0;
    if (waiting) g_source_remove(std::exchange(request->timer, 0u));
    request->settle();
    request->release(waiting ? 2 : 1);  // with the wait's hold when it will not run now
}

gboolean on_wait_over(gpointer data) {
    auto* request = static_cast<LeaveRequest*>(data);
    // Zero tells on_page_saved that this source is already ending, so it neither removes it nor
    // gives up the timer's hold again.
    request->timer = 0;
    request->settle();
    request->release();
    return G_SOURCE_REMOVE;
}

struct CloseGuard {
    WebKitWebView* view;
    bool saving = false;
    bool may_close = false;
};

gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer data) {
    expect_main_thread("a close request");
    auto* guard = static_cast<CloseGuard*>(data);
    if (guard->may_close) return FALSE;
    if (!guard->saving) {
        guard->saving = true;
        ask_page_to_save(guard->view, [guard, window] {
            guard->may_close = true;
            gtk_window_close(GTK_WINDOW(window));
        });
    }
    // A repeated close request during the save also ends here and starts no second save.
    return TRUE;
}

}  // namespace

void ask_page_to_save(WebKitWebView* view, std::function<void()> then) {
    expect_main_thread("ask_page_to_save");
    auto* request = new LeaveRequest{WEBKIT_WEB_VIEW(g_object_ref(view)), std::move(then)};
    // Fulfilled or rejected, the save ends in null; WebKit waits for the returned promise before
    // it calls on_page_saved.
    static constexpr char body[] =
        "return typeof saveBeforeLeaving === 'function' ? saveBeforeLeaving().then(() => null, () => null) : null;";
    webkit_web_view_call_async_javascript_function(view, body, -1, nullptr, nullptr, nullptr, nullptr, on_page_saved,
                                                   request);
    request->timer = g_timeout_add(leave_wait_ms, on_wait_over, request);
}

void guard_window_close(GtkWindow* window, WebKitWebView* view) {
    expect_main_thread("guard_window_close");
    auto* guard = new CloseGuard{view};
    g_object_set_data_full(G_OBJECT(window), "parcora-close-guard", guard,
                           [](gpointer p) { delete static_cast<CloseGuard*>(p); });
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), guard);
}

}  // namespace parcora
