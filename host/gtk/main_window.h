// The window "main": a GTK window with one web view that shows the page, built
// from the compiled-in window settings.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace parcora {

// How the window is driven: by its user, or by WebKitWebDriver for a test.
struct WindowMode {
    bool automation = false;
    // Under automation the page's message boxes are WebKit's own, which
    // WebKitWebDriver answers; a test of the host's own boxes asks for them.
    bool own_dialogs_under_automation = false;
};

// The web view with the page. It is made before the window, so that WebKit's
// web process starts while the window is still being made; the page starts to
// load at once (under automation once WebKitWebDriver has started its
// session). The caller holds the returned reference. Null, and the reason in
// error, when it cannot be made.
WebKitWebView* create_page_view(WebKitWebContext* context, WindowMode mode, std::string& error);

// Creates and shows the window "main" around the view. Null, and the reason in
// error, when the window cannot be made.
GtkWindow* create_main_window(GtkApplication* app, WebKitWebView* view, WindowMode mode, std::string& error);

// The window that shows view, or null while it is in none.
GtkWindow* window_of(WebKitWebView* view);

}  // namespace parcora
