#include "dispatcher.h"

#include <array>
#include <cerrno>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "call_args.h"
#include "call_message.h"
#include "file_commands.h"
#include "mail_command.h"
#include "store/db_commands.h"
#include "store/library_records.h"

namespace parcora {
namespace {

// Reads the argument under key with reader, or answers the call with the
// invalid-argument text and gives nothing; the body then does not run.
template <class Reader>
auto take(CommandCall& call, const char* key, Reader reader) -> std::optional<
    std::decay_t<decltype(std::get<0>(reader(std::declval<Json&>())))>> {
    using T = std::decay_t<decltype(std::get<0>(reader(std::declval<Json&>())))>;
    auto refuse = [&](const std::string& cause) -> std::optional<T> {
        call.answer(false, json_text(invalid_args_text(key, call.name, cause)));
        return std::nullopt;
    };
    if (call.raw_body)
        return refuse("command " + call.name + " expected a value for key " + key +
                      " but the IPC call used a bytes payload");
    auto found = call.args.is_object() ? call.args.find(key) : call.args.end();
    if (!call.args.is_object() || found == call.args.end()) {
        if constexpr (std::is_same_v<T, std::optional<std::string>>) return T{};
        return refuse(missing_key_cause(call.name, key));
    }
    auto read = reader(*found);
    if (auto* cause = std::get_if<1>(&read)) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*cause)>, ArgCause>) return refuse(cause->text);
        else return refuse(*cause);
    }
    return std::move(std::get<0>(read));
}

// Each argument is read once, so a text (a whole match, for match_save) moves
// out of the record instead of being copied.
auto text = [](Json& v) -> ArgRead<std::string> {
    if (v.is_string()) return std::move(v.get_ref<std::string&>());
    return read_text_arg(v);
};
auto optional_text = [](Json& v) { return read_optional_text_arg(v); };
auto byte_list = [](Json& v) { return read_byte_list_arg(v); };
// The call-message reader turns a list of small integers into a byte run; the
// other readers see it as the list it was.
Json& as_plain_json(Json& v) {
    if (v.is_binary()) {
        Json list = Json::array();
        for (auto b : v.get_binary()) list.push_back(static_cast<unsigned>(b));
        v = std::move(list);
    }
    return v;
}

auto text_list = [](Json& v) { return read_text_list_arg(as_plain_json(v)); };

auto location = [](Json& v) { return read_library_location_arg(as_plain_json(v)); };
auto range = [](Json& v) { return read_library_range_arg(as_plain_json(v)); };

// The JSON forms of the command values.
std::string value_json(const std::string& s) { return json_text(s); }
std::string value_json(const Unit&) { return "null"; }
std::string value_json(const Json& j) { return json_text(j); }
std::string value_json(const Bytes& b) { return byte_list_json(b); }

template <class T>
void answer_with(CommandCall& call, const Result<T>& result) {
    if (result) call.answer(true, value_json(result.value()));
    else call.answer(false, result.error().json());
}

// A body that runs out of memory (a huge file) answers with an Io error instead
// of ending the program; the page keeps its data and can try again.
template <class Run>
void answer_failures(const AnswerFn& answer, Run run) {
    try {
        run();
    } catch (const std::bad_alloc&) {
        answer(false, AppError::io_errno(ENOMEM).json());
    } catch (const std::exception& e) {
        answer(false, AppError::message(e.what()).json());
    }
}

void read_and_open_mail(CommandCall& call) {
    auto to = take(call, "to", text);
    if (!to) return;
    auto cc = take(call, "cc", optional_text);
    if (!cc) return;
    auto subject = take(call, "subject", text);
    if (!subject) return;
    auto body = take(call, "body", text);
    if (!body) return;
    auto attachments = take(call, "attachments", text_list);
    if (!attachments) return;
    MailRequest mail{std::move(*to), cc->value_or(""), std::move(*subject), std::move(*body),
                     std::move(*attachments)};
    answer_with(call, open_mail_with_attachments(mail));
}

void run_open_mail(CommandCall call) {
    AnswerFn answer = call.answer;
    answer_failures(answer, [&] { read_and_open_mail(call); });
}

using Arm = void (*)(CommandCall&);

struct Command {
    std::string_view name;
    Arm run;
};

const std::array<Command, 15> kCommands{{
    {"save_pdf",
     [](CommandCall& c) {
         auto path = take(c, "path", text);
         if (!path) return;
         auto bytes = take(c, "bytes", byte_list);
         if (!bytes) return;
         answer_with(c, save_pdf(*path, *bytes));
     }},
    {"read_file_bytes",
     [](CommandCall& c) {
         auto path = take(c, "path", text);
         if (path) answer_with(c, read_file_bytes(*path));
     }},
    {"downloads_dir", [](CommandCall& c) { answer_with(c, downloads_dir()); }},
    {"temp_dir", [](CommandCall& c) { answer_with(c, Result<std::string>(temp_dir())); }},
    {"app_version", [](CommandCall& c) { answer_with(c, Result<std::string>(app_version())); }},
    {"open_mail_with_attachments",
     [](CommandCall& c) {
         // The mail program may take as long as the user's mail client needs
         // to start: the call moves to a worker thread of its own, and the
         // main thread goes on answering other calls.
         AnswerFn answer = c.answer;
         try {
             std::thread(run_open_mail, std::move(c)).detach();
         } catch (const std::system_error& e) {
             answer(false, AppError::message("Mail-Open failed: " + os_error_description(e.code().value())).json());
         }
     }},
    {"match_save",
     [](CommandCall& c) {
         auto id = take(c, "id", text);
         if (!id) return;
         auto name = take(c, "name", text);
         if (!name) return;
         auto data = take(c, "data", text);
         if (!data) return;
         answer_with(c, match_save(*id, *name, *data));
     }},
    {"match_list", [](CommandCall& c) { answer_with(c, match_list()); }},
    {"match_load",
     [](CommandCall& c) {
         auto id = take(c, "id", text);
         if (id) answer_with(c, match_load(*id));
     }},
    {"library_list_locations", [](CommandCall& c) { answer_with(c, library_list_locations()); }},
    {"library_upsert_location",
     [](CommandCall& c) {
         auto loc = take(c, "loc", location);
         if (loc) answer_with(c, library_upsert_location(*loc));
     }},
    {"library_delete_location",
     [](CommandCall& c) {
         auto id = take(c, "id", text);
         if (id) answer_with(c, library_delete_location(*id));
     }},
    {"library_list_ranges", [](CommandCall& c) { answer_with(c, library_list_ranges()); }},
    {"library_upsert_range",
     [](CommandCall& c) {
         auto r = take(c, "r", range);
         if (r) answer_with(c, library_upsert_range(*r));
     }},
    {"library_delete_range",
     [](CommandCall& c) {
         auto id = take(c, "id", text);
         if (id) answer_with(c, library_delete_range(*id));
     }},
}};

}  // namespace

bool dispatch(CommandCall& call) {
    for (const Command& command : kCommands) {
        if (command.name == call.name) {
            AnswerFn answer = call.answer;
            answer_failures(answer, [&] { command.run(call); });
            return true;
        }
    }
    return false;
}

std::string not_found_text(std::string_view name) { return "Command " + std::string(name) + " not found"; }

}  // namespace parcora
