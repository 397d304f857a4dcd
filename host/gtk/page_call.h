// A call of the page as it crosses the bridge: JSON text {"cmd": NAME, "args": {…}}
// in, JSON text out. No GTK here, so the rules can be tested without a window.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "dispatcher.h"

namespace parcora {

struct PageCall {
    std::string name;
    Json args;  // always a record; null or missing arguments become the empty record
};

// The call, or the text the page is rejected with when the message is no call.
std::variant<PageCall, std::string> parse_page_call(std::string_view text);

// A value or error as JSON text; text that is not valid UTF-8 gets U+FFFD, never an exception.
std::string json_text(const Json& value);

// Plugin commands are named "plugin:NAME|COMMAND"; they go to the plugins, not the dispatcher.
bool is_plugin_command(std::string_view name);

}  // namespace parcora
