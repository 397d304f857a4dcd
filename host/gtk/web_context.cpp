#include "gtk/web_context.h"

#include <string>

#include "config/app_config.h"
#include "file_commands.h"
#include "gtk/page_scheme.h"
#include "gtk/main_thread.h"

namespace parcora {
namespace {

// A fixed folder of the program's own, apart from the "Parcora" folder of library.db:
// the page's IndexedDB and local storage live here from one start to the next.
std::string web_data_folder(const char* base) {
    char* path = g_build_filename(base, std::string(app_config().identifier).c_str(), "webview", nullptr);
    std::string out = path;
    g_free(path);
    return out;
}

// The suggested name in the Downloads folder (the same one downloads_dir names),
// numbered when that name is taken, so a browser download never overwrites a file.
gboolean on_decide_destination(WebKitDownload* download, const char* suggested, gpointer) {
    expect_main_thread("a download's destination");
    auto downloads = downloads_dir();
    if (!downloads) return FALSE;  // WebKit's own choice of folder
    const std::string& folder = downloads.value();
    char* base = g_path_get_basename(suggested && *suggested ? suggested : "download");
    std::string name = base;
    g_free(base);
    if (name == "." || name == "/" || name == "..") name = "download";
    const auto dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    std::string candidate = name;
    for (int n = 1;; ++n) {
        char* path = g_build_filename(folder.c_str(), candidate.c_str(), nullptr);
        const bool taken = g_file_test(path, G_FILE_TEST_EXISTS);
        if (!taken) {
            webkit_download_set_destination(download, path);
            g_free(path);
            return TRUE;
        }
        g_free(path);
        candidate = stem + " (" + std::to_string(n) + ")" + ext;
    }
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
    expect_main_thread("a download");
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

}  // namespace

WebKitWebContext* create_web_context(bool automation) {
    expect_main_thread("create_web_context");
    const std::string data = web_data_folder(g_get_user_data_dir());
    const std::string cache = web_data_folder(g_get_user_cache_dir());
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    register_page_scheme(context);
    g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
    if (automation) webkit_web_context_set_automation_allowed(context, TRUE);
    return context;
}

}  // namespace parcora
