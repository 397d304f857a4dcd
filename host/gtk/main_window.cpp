/*
 * Makes the web view first, with its scripts and policies attached before a page loads, and then
 * the window that takes it in. Without automation the view starts loading at once. With it, the
 * load waits for the context's automation-started signal, whose handler describes the program to
 * the session, offers the existing view and queues the load. Both creating functions must run on
 * the main thread and report a failure as null with a text in error.
 */
#include "gtk/main_window.h"

#include "config/app_config.h"
#include "gtk/leave_guard.h"
#include "gtk/navigation_policy.h"
#include "gtk/page_bridge.h"
#include "gtk/script_dialogs.h"
#include "gtk/start_marks.h"
#include "gtk/view_policy.h"
#include "gtk/main_thread.h"

namespace parcora {
namespace {

// Every window that names no icon of its own gets the program's.
void set_default_icon() {
    const WindowIcon& icon = app_context().default_window_icon;
    // Nothing is copied: the pixbuf reads the icon's own pixels, so these must outlive its use as
    // the default icon. Rows are packed RGBA, so an icon 32 pixels wide has 32 * 4 = 128 bytes a
    // row.
    GBytes* pixels = g_bytes_new_static(icon.pixels.data(), icon.pixels.size());
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, int(icon.width),
                                                  int(icon.height), int(icon.width * 4));
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
    g_bytes_unref(pixels);
}

void apply_window_settings(GtkWindow* window, const WindowConfig& w) {
    gtk_window_set_title(window, std::string(w.title).c_str());
    gtk_window_set_default_size(window, w.width, w.height);
    GdkGeometry limits{};
    limits.min_width = w.min_width;
    limits.min_height = w.min_height;
    // Only the minimum size is flagged, so the zeroed fields, such as max_width, are not taken as
    // limits.
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window, w.resizable);
    gtk_window_set_deletable(window, w.closable);
    gtk_window_set_decorated(window, w.decorations);
    gtk_window_set_keep_above(window, w.always_on_top);
    gtk_window_set_accept_focus(window, w.focusable);
    gtk_window_set_focus_on_map(window, w.focused);
    gtk_window_set_position(window, GTK_WIN_POS_NONE);
    if (w.maximized) gtk_window_maximize(window);
    if (w.fullscreen) gtk_window_fullscreen(window);
    // Any other theme leaves the user's GTK setting as it is. The setting is shared by the
    // program's windows, not kept for this one.
    if (w.theme == WindowTheme::Dark)
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

void load_page(WebKitWebView* view) {
    webkit_web_view_load_uri(view, page_address(main_window().page).c_str());
}

struct AutomationTarget {
    WebKitWebView* view;
};

WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer user_data) {
    // The session gets the view that already exists, not a new one, so the driver works on the
    // same view that the window shows.
    return static_cast<AutomationTarget*>(user_data)->view;
}

// A load started inside this handler finds no storage in the page, so it waits for the main loop.
void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer user_data) {
    expect_main_thread("the automation session");
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(app_config().product_name).c_str());
    const SemanticVersion& v = app_context().package.version;
    webkit_application_info_set_version(info, guint64(v.major), guint64(v.minor), guint64(v.patch));
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), user_data);
    g_idle_add(
        [](gpointer p) -> gboolean {
            load_page(static_cast<AutomationTarget*>(p)->view);
            return G_SOURCE_REMOVE;
        },
        user_data);
}

}  // namespace

GtkWindow* window_of(WebKitWebView* view) {
    // For a view in no window GTK returns its topmost ancestor, which can be the view itself, so
    // the result must be tested before it is used as a window.
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    return gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr;
}

WebKitWebView* create_page_view(WebKitWebContext* context, WindowMode mode, std::string& error) {
    expect_main_thread("create_page_view");
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // These three properties can be set only while the view is being constructed, so the content
    // manager has to exist first and the automation mode cannot change later.
    GtkWidget* widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                                content, "is-controlled-by-automation", gboolean(mode.automation), nullptr));
    // The view holds its own reference, which keeps content usable for the calls below.
    g_object_unref(content);
    if (!widget) {
        error = "cannot create the web view";
        return nullptr;
    }
    // A new widget's reference is floating. Sinking it makes it the caller's, and the window later
    // adds a reference of its own instead of taking over this one.
    WebKitWebView* view = WEBKIT_WEB_VIEW(g_object_ref_sink(widget));
    // The scripts go in before the load is started below, because a script for the document start
    // reaches only documents loaded after it was added.
    attach_page_bridge(content, view);
    if (!mode.automation || mode.own_dialogs_under_automation) attach_script_dialogs(content, view);
    attach_start_marks(content);
    apply_view_policy(view);

    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_javascript(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    // The page's own dark colour behind it before its first paint, not a white flash.
    const GdkRGBA navy{13 / 255.0, 19 / 255.0, 34 / 255.0, 1.0};
    webkit_web_view_set_background_color(view, &navy);

    if (mode.automation) {
        // The target is freed with the signal handler, at the latest when the context goes. The
        // queued load still reads it, so the context must live until that load has started.
        g_signal_connect_data(context, "automation-started", G_CALLBACK(on_automation_started),
                              new AutomationTarget{view},
                              [](gpointer p, GClosure*) { delete static_cast<AutomationTarget*>(p); },
                              GConnectFlags(0));
    } else {
        load_page(view);
    }
    return view;
}

GtkWindow* create_main_window(GtkApplication* app, WebKitWebView* view, WindowMode mode, std::string& error) {
    expect_main_thread("create_main_window");
    const WindowConfig& config = main_window();
    set_default_icon();
    GtkWidget* window = gtk_application_window_new(app);
    if (!window) {
        error = "cannot create the window";
        return nullptr;
    }
    // Applied while the window is still hidden, since the default size and focus-on-map count when
    // it is first shown.
    apply_window_settings(GTK_WINDOW(window), config);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    guard_window_close(GTK_WINDOW(window), view);
    // The page may close its own window (window.close()); the program then ends as if closed by the user.
    // WebKitWebDriver ends its session the same way and expects the window gone at once, so under
    // automation that close skips the page's save (a test waits for the store before it closes).
    if (mode.automation) g_signal_connect_object(view, "close", G_CALLBACK(gtk_widget_destroy), window, G_CONNECT_SWAPPED);
    else g_signal_connect_object(view, "close", G_CALLBACK(gtk_window_close), window, G_CONNECT_SWAPPED);

    // A window configured as not visible is still built and returned, with its view unshown. One
    // that is visible but not focused is shown without being presented, so it does not ask for the
    // focus.
    if (config.visible) {
        gtk_widget_show_all(window);
        if (config.focused) gtk_window_present(GTK_WINDOW(window));
    }
    return GTK_WINDOW(window);
}

}  // namespace parcora
