// Nothing typed is lost when the page goes away: before the window closes and
// before the page is reloaded, the page commits the field being typed in and
// saves the match (its saveBeforeLeaving), and the host waits for that save to
// settle, but never longer than leave_wait_ms, so a page that hangs cannot keep
// the window open.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

namespace parcora {

inline constexpr unsigned leave_wait_ms = 5000;

// Asks the page shown in view to save before it goes away; `then` runs once,
// on the main thread, when the save has settled, the page has no such step, or
// the wait has run out.
void ask_page_to_save(WebKitWebView* view, std::function<void()> then);

// A close request for window (its close button, the page's window.close())
// first lets the page save; the window closes when that has settled.
void guard_window_close(GtkWindow* window, WebKitWebView* view);

}  // namespace parcora
