#include "gtk/page_call.h"

namespace parcora {

std::variant<PageCall, std::string> parse_page_call(std::string_view text) {
    Json message = Json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return std::string("invalid page call: not a JSON record");
    auto cmd = message.find("cmd");
    if (cmd == message.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
        return std::string("invalid page call: no command name");
    PageCall call{cmd->get<std::string>(), Json::object()};
    // Arguments are looked up by key, so anything but a record counts as no arguments;
    // a command that needs one then reports the missing key.
    if (auto args = message.find("args"); args != message.end() && args->is_object()) call.args = std::move(*args);
    return call;
}

std::string json_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool is_plugin_command(std::string_view name) { return name.starts_with("plugin:"); }

}  // namespace parcora
