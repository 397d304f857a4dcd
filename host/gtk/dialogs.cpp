/*
 * Shows a native file chooser without blocking its caller. show_file_dialog sets the chooser up
 * from the request, stores the answer callback in a heap-allocated PendingDialog and returns while
 * the dialog is still open. When the user responds, GTK calls on_response, which turns the choice
 * into JSON, sends it and releases both the record and the dialog.
 */
#include "gtk/dialogs.h"

#include <utility>
#include "gtk/main_thread.h"

#include "json.h"

namespace parcora {
namespace {

struct PendingDialog {
    AnswerFn answer;
    bool multiple;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    expect_main_thread("a file dialog's answer");
    auto* pending = static_cast<PendingDialog*>(data);
    // Stays null for each response other than accept, so cancelling still answers the call.
    Json result = nullptr;
    if (response == GTK_RESPONSE_ACCEPT) {
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        Json paths = Json::array();
        for (GSList* f = files; f; f = f->next) paths.push_back(static_cast<const char*>(f->data));
        // Frees the list and its strings, which the JSON array has already copied.
        g_slist_free_full(files, g_free);
        // One chosen file "/a.pdf" gives ["/a.pdf"] with multiple set and plain "/a.pdf" without
        // it.
        if (pending->multiple) result = paths.empty() ? Json(nullptr) : paths;
        else if (!paths.empty()) result = paths.front();
    }
    pending->answer(true, json_text(result));
    delete pending;
    // Drops the reference that show_file_dialog got on creation and left held while the dialog was
    // open.
    g_object_unref(dialog);
}

}  // namespace

void show_file_dialog(GtkWindow* parent, const DialogRequest& request, AnswerFn answer) {
    expect_main_thread("show_file_dialog");
    GtkFileChooserAction action = request.kind == DialogRequest::Kind::Save         ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : request.kind == DialogRequest::Kind::OpenFolder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                                                    : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new(request.title.empty() ? nullptr : request.title.c_str(), parent, action, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    if (request.kind == DialogRequest::Kind::Save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, request.multiple);
    if (request.folder) gtk_file_chooser_set_current_folder(chooser, request.folder->c_str());
    if (request.file_name) gtk_file_chooser_set_current_name(chooser, request.file_name->c_str());
    if (request.kind != DialogRequest::Kind::OpenFolder) {
        for (const FileFilter& f : request.filters) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, f.name.c_str());
            for (const std::string& ext : f.extensions) gtk_file_filter_add_pattern(filter, extension_glob(ext).c_str());
            gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
        }
    }
    // From here on_response owns the record and deletes it, so it must run once per dialog.
    auto* pending = new PendingDialog{std::move(answer), request.multiple};
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace parcora
