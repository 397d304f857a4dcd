#include "gtk/host.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "config/app_config.h"
#include "config/page_files.h"
#include "gtk/host_setup.h"
#include "gtk/main_thread.h"
#include "gtk/main_window.h"
#include "gtk/web_context.h"

namespace parcora {
namespace {

constexpr int exit_cannot_start = 101;

struct HostState {
    WindowMode mode;
    bool started = false;
    bool failed = false;
    WebKitWebContext* context = nullptr;
    WebKitWebView* view = nullptr;
};

void fail_to_start(std::string_view cause) {
    std::cerr << "Parcora konnte nicht gestartet werden: " << cause << '\n' << std::flush;
}

// The event loop is ready: the window first, so it paints while the set-up step runs.
void on_activate(GtkApplication* app, gpointer user_data) {
    expect_main_thread("on_activate");
    auto* state = static_cast<HostState*>(user_data);
    if (state->started) return;
    state->started = true;
    std::string error;
    if (!create_main_window(app, state->view, state->mode, error)) {
        std::cerr << "Parcora: setting up the application failed: " << error << '\n' << std::flush;
        state->failed = true;
        g_application_quit(G_APPLICATION(app));
        return;
    }
    host_setup(std::cout, std::cerr);
}

}  // namespace

int run_host(int argc, char** argv) {
    remember_main_thread();
    // The page's files decode beside the start, not between the page's requests.
    begin_decoding_page_files();
    HostState state;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--automation") state.mode.automation = true;
        if (arg == "--own-dialogs") state.mode.own_dialogs_under_automation = true;
    }

    // Built once, from constant data, before anything of the window exists.
    const AppConfig& config = app_context().config;
    g_set_application_name(std::string(config.product_name).c_str());
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = std::getenv("DISPLAY");
        fail_to_start(std::string("cannot open display ") + (display && *display ? display : "(none)"));
        return exit_cannot_start;
    }
    // The page's web view, and with it WebKit's web process, starts before the
    // application and its window, so the two overlap.
    state.context = create_web_context(state.mode.automation);
    std::string view_error;
    state.view = create_page_view(state.context, state.mode, view_error);
    if (!state.view) {
        std::cerr << "Parcora: setting up the application failed: " << view_error << '\n' << std::flush;
        g_object_unref(state.context);
        return exit_cannot_start;
    }
    // A second start is a second, independent host with its own window.
    GtkApplication* app = gtk_application_new(std::string(config.identifier).c_str(), G_APPLICATION_NON_UNIQUE);
    GError* error = nullptr;
    if (!g_application_register(G_APPLICATION(app), nullptr, &error)) {
        fail_to_start(error ? error->message : "the application cannot be registered");
        g_clear_error(&error);
        g_object_unref(app);
        return exit_cannot_start;
    }
    g_signal_connect(app, "activate", G_CALLBACK(on_activate), &state);
    const int status = g_application_run(G_APPLICATION(app), 0, nullptr);
    g_object_unref(app);
    g_object_unref(state.view);
    g_object_unref(state.context);
    if (state.failed) return exit_cannot_start;
    if (status != 0) {
        fail_to_start("the event loop ended with status " + std::to_string(status));
        return exit_cannot_start;
    }
    return 0;
}

}  // namespace parcora
