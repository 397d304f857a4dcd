/*
 * Writes a JSON value as compact text by walking it recursively. Objects and arrays are laid out
 * here rather than dumped whole, so that floats at any depth reach append_float; other values go
 * through the library's dump.
 */
#include "json.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace parcora {
namespace {

// Plain decimals for everyday magnitudes, exponent form for the very large and
// very small, as the JSON writer lays them out.
void append_float(double value, std::string& out) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16);
    char buffer[64];
    // Without a precision argument to_chars gives the shortest digits that read back exactly: 0.1
    // stays 0.1, and 1e16 becomes 1e+16.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific)
                         .ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out += text;
    // Marks whole numbers as floats: 25 becomes 25.0, while 1e+16 already has its exponent.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void append_json(const Json& value, std::string& out) {
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            append_json(member, out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first) out += ',';
            first = false;
            append_json(element, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::number_float: append_float(value.get<double>(), out); break;
    default: out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

std::string json_text(const Json& value) {
    std::string out;
    append_json(value, out);
    return out;
}

}  // namespace parcora
