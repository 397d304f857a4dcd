/*
 * Turns one JSON argument into a typed value, or into an ArgCause saying what was found and what
 * was expected. The readers test the type before converting, so a mismatch comes back as a cause
 * and not as an exception. A cause names neither key nor command; invalid_args_text adds both
 * around it.
 */
#include "call_args.h"

namespace parcora {
namespace {

// How the JSON reader names a value it did not expect.
std::string unexpected(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case Json::value_t::string:
        // With the default handler dump() throws on invalid UTF-8; replace substitutes the bad
        // bytes, so building the error text cannot fail on them.
        return "string " + v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A byte run stands for a JSON array, so both get the same name in the message.
    case Json::value_t::array:
    case Json::value_t::binary: return "sequence";
    case Json::value_t::object: return "map";
    case Json::value_t::discarded: break;
    }
    return "value";
}

}  // namespace

std::string invalid_type_cause(const Json& found, const std::string& expected) {
    return "invalid type: " + unexpected(found) + ", expected " + expected;
}

std::string missing_key_cause(const std::string& command, const std::string& key) {
    return "command " + command + " missing required key " + key;
}

std::string invalid_args_text(const std::string& key, const std::string& command, const std::string& cause) {
    return "invalid args `" + key + "` for command `" + command + "`: " + cause;
}

ArgRead<std::string> read_text_arg(const Json& value) {
    if (!value.is_string()) return ArgCause{invalid_type_cause(value, "a string")};
    return value.get<std::string>();
}

ArgRead<std::optional<std::string>> read_optional_text_arg(const Json& value) {
    if (value.is_null()) return std::optional<std::string>{};
    if (!value.is_string()) return ArgCause{invalid_type_cause(value, "a string")};
    return std::optional<std::string>(value.get<std::string>());
}

ArgRead<Bytes> read_byte_list_arg(Json& value) {
    // The cast to the underlying vector lets the move take its buffer. The value is still binary
    // afterwards but its content is moved from, so the caller must not read it again.
    if (value.is_binary()) return std::move(static_cast<Bytes&>(value.get_binary()));
    if (!value.is_array()) return ArgCause{invalid_type_cause(value, "a sequence")};
    Bytes bytes;
    bytes.reserve(value.size());
    for (const Json& e : value) {
        // is_number_integer() is also true for unsigned numbers, so this test comes first and the
        // next branch sees only signed ones.
        if (e.is_number_unsigned()) {
            auto n = e.get<std::uint64_t>();
            if (n > 255) return ArgCause{"invalid value: integer `" + e.dump() + "`, expected u8"};
            bytes.push_back(static_cast<std::uint8_t>(n));
        } else if (e.is_number_integer()) {
            auto n = e.get<std::int64_t>();
            // The parser stores -1 as signed, but a value built in code from an int is signed even
            // when positive, so both bounds are checked.
            if (n < 0 || n > 255) return ArgCause{"invalid value: integer `" + e.dump() + "`, expected u8"};
            bytes.push_back(static_cast<std::uint8_t>(n));
        } else {
            // One bad element refuses the whole list: 1.0 gives "invalid type: floating point
            // `1.0`, expected u8".
            return ArgCause{invalid_type_cause(e, "u8")};
        }
    }
    return bytes;
}

ArgRead<std::vector<std::string>> read_text_list_arg(const Json& value) {
    if (!value.is_array()) return ArgCause{invalid_type_cause(value, "a sequence")};
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const Json& e : value) {
        if (!e.is_string()) return ArgCause{invalid_type_cause(e, "a string")};
        texts.push_back(e.get<std::string>());
    }
    return texts;
}

}  // namespace parcora
