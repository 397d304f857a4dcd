/*
 * Injects a small script that posts timing texts to the host, where on_mark prints each one as a
 * line. The script listens for the load event and puts a setter on window.__parcoraStarted; the
 * first assignment replaces the setter with a plain property, so later ones post nothing.
 */
#include "gtk/start_marks.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "gtk/main_thread.h"

namespace parcora {
namespace {

// Must equal the name mark_script uses under messageHandlers, or the posts reach no handler.
constexpr const char* mark_handler = "parcoraStartMark";

// The page says its start-up has ended by setting window.__parcoraStarted.
constexpr const char* mark_script = R"js((() => {
  const post = (text) => window.webkit.messageHandlers.parcoraStartMark.postMessage(text);
  const now = () => (performance.timeOrigin + performance.now()).toFixed(1);
  addEventListener('load', () => post(`load ${now()}`));
  Object.defineProperty(window, '__parcoraStarted', {
    configurable: true,
    set(value) {
      const at = now();
      Object.defineProperty(window, '__parcoraStarted', { configurable: true, writable: true, value });
      post(`started ${at} ${window.state?.match?.stages?.length ?? 0}`);
    },
  });
})();)js";

void on_mark(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    expect_main_thread("a start mark");
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    // Flushed at once, since output to a pipe is otherwise held back in a buffer.
    if (text) std::cout << "start-mark " << text << '\n' << std::flush;
    g_free(text);
}

}  // namespace

void attach_start_marks(WebKitUserContentManager* content) {
    if (!std::getenv("PARCORA_START_MARKS")) return;
    // Document start comes before the page's own scripts, so the setter is in place when they
    // assign __parcoraStarted.
    WebKitUserScript* script = webkit_user_script_new(mark_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler(content, mark_handler);
    g_signal_connect(content, (std::string("script-message-received::") + mark_handler).c_str(), G_CALLBACK(on_mark),
                     nullptr);
}

}  // namespace parcora
