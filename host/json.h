// The JSON value type of the host's commands and the text the host sends for
// a value. Kept apart from the dispatcher, so the store and the argument
// readers use JSON values without taking in the command table.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace parcora {

using Json = nlohmann::ordered_json;

// The JSON text of a value as the host sends it (a command's value, an error
// string, a dialog's answer), as Json::dump writes it (text that is
// not UTF-8 gets replacement characters) except for floats: each is written
// in the shortest form that reads back as the same 64-bit value, a whole
// number with a fraction part (25.0). The JSON writer's own float digits are
// sometimes one longer than needed.
std::string json_text(const Json& value);

}  // namespace parcora
