/*
 * Turns a web view's script dialogs into GTK message boxes without blocking the main loop.
 * attach_script_dialogs connects two signals to one shared ScriptDialogs: on_language stores the
 * language the page last posted, and on_script_dialog reads it when it builds a box. Each box
 * carries its own heap-allocated OpenDialog, which on_response uses to hand the answer to WebKit
 * and on_destroy frees. The page's script stays suspended until webkit_script_dialog_close is
 * called, so both ways a box can end lead to that call.
 */
#include "gtk/script_dialogs.h"

#include <string>

#include "config/app_config.h"
#include "gtk/dialog_texts.h"
#include "gtk/main_thread.h"
#include "gtk/main_window.h"

namespace parcora {
namespace {

// State shared by both signal handlers; German applies until the page posts its first message.
struct ScriptDialogs {
    InterfaceLanguage language = InterfaceLanguage::German;
};

// One message box waiting for the user; the page waits with it.
struct OpenDialog {
    // A reference of its own, taken in on_script_dialog and released in on_destroy, so the script
    // dialog outlives the signal handler that delivered it.
    WebKitScriptDialog* script;
    GtkEntry* entry;  // the prompt's text field, else null
    // Set when a response is handled, so that on_destroy does not close the script dialog a second
    // time.
    bool answered = false;
};

void on_language(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    expect_main_thread("the page's language");
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // Anything but a string counts as empty text; g_free accepts the null pointer this leaves.
    char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    static_cast<ScriptDialogs*>(data)->language = interface_language(text ? text : "");
    g_free(text);
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    expect_main_thread("a message box's answer");
    auto* open = static_cast<OpenDialog*>(data);
    if (!open->answered) {
        open->answered = true;
        // Escape or the window's close button arrives as GTK_RESPONSE_DELETE_EVENT, which is not
        // OK and so counts as cancelling.
        const bool ok = response == GTK_RESPONSE_OK;
        switch (webkit_script_dialog_get_dialog_type(open->script)) {
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
            webkit_script_dialog_confirm_set_confirmed(open->script, ok);
            break;
        case WEBKIT_SCRIPT_DIALOG_PROMPT:
            // Cancelling leaves the text unset: prompt() gives null.
            if (ok) webkit_script_dialog_prompt_set_text(open->script, gtk_entry_get_text(open->entry));
            break;
        default:
            break;
        }
        webkit_script_dialog_close(open->script);
    }
    // Destroying the box runs on_destroy, which deletes open, so nothing may use open after this
    // line.
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

// A box closed without an answer (its window went away with the main window)
// still ends the page's wait.
void on_destroy(GtkWidget*, gpointer data) {
    auto* open = static_cast<OpenDialog*>(data);
    if (!open->answered) webkit_script_dialog_close(open->script);
    webkit_script_dialog_unref(open->script);
    delete open;
}

gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* script, gpointer data) {
    expect_main_thread("a message box of the page");
    auto* dialogs = static_cast<ScriptDialogs*>(data);
    const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(script);
    // Leaving the page asks in WebKit's own words; the page never asks that.
    if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return FALSE;

    GtkWidget* dialog =
        gtk_message_dialog_new(window_of(view), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                               type == WEBKIT_SCRIPT_DIALOG_ALERT ? GTK_MESSAGE_INFO : GTK_MESSAGE_QUESTION,
                               GTK_BUTTONS_NONE, "%s", webkit_script_dialog_get_message(script));
    gtk_window_set_title(GTK_WINDOW(dialog), std::string(app_config().product_name).c_str());
    const DialogButtons buttons = dialog_buttons(dialogs->language);
    if (type != WEBKIT_SCRIPT_DIALOG_ALERT)
        gtk_dialog_add_button(GTK_DIALOG(dialog), std::string(buttons.cancel).c_str(), GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), std::string(buttons.ok).c_str(), GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);

    GtkEntry* entry = nullptr;
    if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) {
        entry = GTK_ENTRY(gtk_entry_new());
        gtk_entry_set_text(entry, webkit_script_dialog_prompt_get_default_text(script));
        // Enter in the field triggers the default response, which is OK.
        gtk_entry_set_activates_default(entry, TRUE);
        GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
        gtk_container_add(GTK_CONTAINER(area), GTK_WIDGET(entry));
        gtk_widget_show(GTK_WIDGET(entry));
    }
    auto* open = new OpenDialog{webkit_script_dialog_ref(script), entry};
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), open);
    g_signal_connect(dialog, "destroy", G_CALLBACK(on_destroy), open);
    gtk_window_present(GTK_WINDOW(dialog));
    // TRUE keeps WebKit from showing its own dialog; the answer follows later from on_response or
    // on_destroy.
    return TRUE;
}

}  // namespace

void attach_script_dialogs(WebKitUserContentManager* content, WebKitWebView* view) {
    expect_main_thread("attach_script_dialogs");
    auto* dialogs = new ScriptDialogs{};
    // The view owns the state and deletes it when the view itself is finalized.
    g_object_set_data_full(G_OBJECT(view), "parcora-script-dialogs", dialogs,
                           [](gpointer p) { delete static_cast<ScriptDialogs*>(p); });
    const std::string handler(page_language_handler);
    webkit_user_content_manager_register_script_message_handler_in_world(content, handler.c_str(),
                                                                         std::string(page_bridge_world).c_str());
    g_signal_connect(content, ("script-message-received::" + handler).c_str(), G_CALLBACK(on_language), dialogs);
    g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), dialogs);
}

}  // namespace parcora
