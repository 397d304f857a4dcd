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

// Creates and shows the window with its web view. Under automation the page is
// loaded once WebKitWebDriver has started its session, not at once. Nothing
// (and the reason in error) when the window or its view cannot be made.
MainWindow create_main_window(GtkApplication* app, WebKitWebContext* context, bool automation, std::string& error);

}  // namespace parcora
