// Readers of one argument value of a host command. A failure gives the cause
// in the words of the JSON reader: what was found and what was expected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json.h"

namespace parcora {

using Bytes = std::vector<std::uint8_t>;

struct ArgCause {
    std::string text;
};

template <class T>
using ArgRead = std::variant<T, ArgCause>;

// A string.
ArgRead<std::string> read_text_arg(const Json& value);
// A string or null (an absent key is handled by the caller).
ArgRead<std::optional<std::string>> read_optional_text_arg(const Json& value);
// An array of integers 0 to 255, or the byte run the call-message reader made
// of one. Takes the value over, so a large byte list is moved, not copied.
ArgRead<Bytes> read_byte_list_arg(Json& value);
// An array of strings.
ArgRead<std::vector<std::string>> read_text_list_arg(const Json& value);

// "invalid type: integer `5`, expected a string"
std::string invalid_type_cause(const Json& found, const std::string& expected);

// "command save_pdf missing required key path"
std::string missing_key_cause(const std::string& command, const std::string& key);

// The refusal of an argument that cannot be read:
// "invalid args `path` for command `save_pdf`: CAUSE"
std::string invalid_args_text(const std::string& key, const std::string& command, const std::string& cause);

}  // namespace parcora
