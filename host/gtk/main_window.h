// The window "main": a GTK window with one web view that shows the page, built
// from the compiled-in window settings.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace parcora {

struct MainWindow {
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
};

// How the window is driven: by its user, or by WebKitWebDriver for a test.
struct WindowMode {
    bool automation = false;
    // Under automation the page's message boxes are WebKit's own, which
    // WebKitWebDriver answers; a test of the host's own boxes asks for them.
    bool own_dialogs_under_automation = false;
};

// Creates and shows the window with its web view. Under automation the page is
// loaded once WebKitWebDriver has started its session, not at once. Nothing
// (and the reason in error) when the window or its view cannot be made.
MainWindow create_main_window(GtkApplication* app, WebKitWebContext* context, WindowMode mode, std::string& error);

}  // namespace parcora
