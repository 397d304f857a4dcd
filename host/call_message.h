// Reading and writing the JSON text that crosses the bridge. File contents
// travel as lists of byte values (about 3.7 MB of text per MiB); a general JSON
// reader builds one value per byte, so byte lists get a dedicated path both ways.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "json.h"

namespace parcora {

struct CallMessage {
    std::string cmd;
    Json args = Json::object();
};

// Reads the page's call message {"cmd": NAME, "args": RECORD}; an absent or null
// "args", or one that is no record, is the empty record. A list of byte values directly under a key of the
// record is read as one byte run (a JSON binary value), which the byte-list
// reader takes as it is. Gives the message, or why the text cannot be read.
std::variant<CallMessage, std::string> read_call_message(std::string_view text);

// Reads an argument record alone (JSON object text), the same way.
std::variant<Json, std::string> read_call_args(std::string_view text);

// The JSON form of a byte list: "[37,80,…]".
std::string byte_list_json(std::span<const std::uint8_t> bytes);

}  // namespace parcora
