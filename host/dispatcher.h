// The host's one entry point for its own commands: picks a command by its exact
// name, reads its arguments by key, runs its body and sends one answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "json.h"

namespace parcora {

// Delivers the one answer of a call: ok with the JSON text of the value, or not
// ok with the JSON text of the error string. Callable from any thread, once.
using AnswerFn = std::function<void(bool ok, std::string json_text)>;

struct CommandCall {
    std::string name;
    Json args = Json::object();  // the record of named arguments
    bool raw_body = false;       // the call carried a raw byte body instead of a record
    AnswerFn answer;
};

// Handles one call. Returns false, leaving the call unanswered, when the name is
// not a command of the host; the caller then answers with not_found_text.
bool dispatch(CommandCall& call);

// "Command {} not found"
std::string not_found_text(std::string_view name);

}  // namespace parcora
