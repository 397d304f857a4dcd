/*
 * Turns the JSON arguments of the dialog and shell-open commands into plain records, or into a
 * refusal text. For a dialog, the field readers share one cause string: each writes to it only
 * while it is empty, and read_dialog_request looks at it once after the last field. Only then is
 * the default path checked for a NUL and split into a start folder and a proposed name.
 * extension_glob stands apart and works on a single extension.
 */
#include "plugin_args.h"

#include <cctype>
#include <utility>

#include "call_args.h"
#include "path_checks.h"

namespace parcora {
namespace {

// Keeps the cause of the first field that cannot be read, in reading order.
void note_cause(std::string& cause, std::string text) {
    if (cause.empty()) cause = std::move(text);
}

// An optional field of the options record: absent or null is none.
std::optional<std::string> optional_field(const Json& options, const char* key, std::string& cause) {
    auto f = options.find(key);
    if (f == options.end() || f->is_null()) return std::nullopt;
    if (!f->is_string()) {
        note_cause(cause, invalid_type_cause(*f, "a string"));
        return std::nullopt;
    }
    return f->get<std::string>();
}

bool flag_field(const Json& options, const char* key, std::string& cause) {
    auto f = options.find(key);
    if (f == options.end() || f->is_null()) return false;
    if (!f->is_boolean()) {
        note_cause(cause, invalid_type_cause(*f, "a boolean"));
        return false;
    }
    return f->get<bool>();
}

std::vector<FileFilter> filters_field(const Json& options, std::string& cause) {
    std::vector<FileFilter> filters;
    auto f = options.find("filters");
    if (f == options.end() || f->is_null()) return filters;
    // Gives back an empty list, so filters read before the bad one are dropped too.
    auto refuse = [&](std::string text) {
        note_cause(cause, std::move(text));
        return std::vector<FileFilter>{};
    };
    if (!f->is_array()) return refuse(invalid_type_cause(*f, "a sequence"));
    for (const Json& item : *f) {
        if (!item.is_object()) return refuse(invalid_type_cause(item, "struct DialogFilter"));
        auto name = item.find("name");
        auto exts = item.find("extensions");
        if (name == item.end()) return refuse("missing field `name`");
        if (exts == item.end()) return refuse("missing field `extensions`");
        if (!name->is_string()) return refuse(invalid_type_cause(*name, "a string"));
        auto list = read_text_list_arg(*exts);
        if (auto* c = std::get_if<ArgCause>(&list)) return refuse(c->text);
        filters.push_back(FileFilter{name->get<std::string>(), std::move(std::get<0>(list))});
    }
    return filters;
}

}  // namespace

std::variant<DialogRequest, std::string> read_dialog_request(const Json& args, bool save) {
    const std::string command = save ? "save" : "open";
    auto options = args.find("options");
    if (options == args.end()) return invalid_args_text("options", command, missing_key_cause(command, "options"));
    if (!options->is_object())
        return invalid_args_text("options", command, invalid_type_cause(*options, "struct DialogOptions"));

    std::string cause;
    DialogRequest r;
    auto title = optional_field(*options, "title", cause);
    auto default_path = optional_field(*options, "defaultPath", cause);
    r.filters = filters_field(*options, cause);
    // The save dialog does not read these two fields, so a wrong type in them is no refusal there.
    bool directory = save ? false : flag_field(*options, "directory", cause);
    r.multiple = save ? false : flag_field(*options, "multiple", cause);
    if (!cause.empty()) return invalid_args_text("options", command, cause);
    if (default_path) {
        // The dialog would start in the folder the text names up to the NUL.
        if (auto checked = check_no_nul(*default_path); !checked) return checked.error().text();
    }

    r.kind = save ? DialogRequest::Kind::Save : directory ? DialogRequest::Kind::OpenFolder : DialogRequest::Kind::OpenFile;
    r.title = title.value_or("");
    // An empty path counts as none, which also keeps back() below off an empty string.
    if (default_path && !default_path->empty()) {
        const std::string& p = *default_path;
        auto cut = p.rfind('/');
        // The slash test also takes a folder that does not exist yet, such as "/tmp/new/".
        if (is_folder(p) || p.back() == '/') {
            r.folder = p;
        } else if (save) {
            // A full path proposes its folder and its name; a bare name only the name.
            if (cut != std::string::npos) r.folder = cut == 0 ? "/" : p.substr(0, cut);
            // Saving "/home/a.pdf" gives "/home" and "a.pdf"; "/a.pdf" has its cut at 0 and gives
            // "/" and "a.pdf"; "a.pdf" leaves the folder unset.
            r.file_name = cut == std::string::npos ? p : p.substr(cut + 1);
        } else if (cut != std::string::npos) {
            // The open dialog proposes no name, so "/home/a.pdf" gives only "/home", and a bare
            // name that is no folder gives nothing.
            r.folder = cut == 0 ? "/" : p.substr(0, cut);
        }
    }
    return r;
}

// Checks only the form of the argument: that the path is there, is a text and holds no NUL.
// Whether the target may open is a separate question, which open_target_admitted answers.
std::variant<OpenTarget, std::string> read_open_target(const Json& args) {
    auto path = args.find("path");
    if (path == args.end()) return invalid_args_text("path", "open", missing_key_cause("open", "path"));
    if (!path->is_string()) return invalid_args_text("path", "open", invalid_type_cause(*path, "a string"));
    std::string target = path->get<std::string>();
    // The system would open what the text names up to the NUL.
    if (auto checked = check_no_nul(target); !checked) return checked.error().text();
    return OpenTarget{std::move(target)};
}

// An empty extension gives "*", as "*" does. Letters become a pair in brackets and digits stay:
// "mp3" -> "*.[mM][pP]3".
std::string extension_glob(const std::string& extension) {
    if (extension == "*" || extension.empty()) return "*";
    std::string glob = "*.";
    // The bytes are taken as unsigned char because isalpha and the case functions are undefined
    // for negative values other than EOF.
    for (unsigned char c : extension) {
        if (std::isalpha(c)) {
            glob += '[';
            glob += static_cast<char>(std::tolower(c));
            glob += static_cast<char>(std::toupper(c));
            glob += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            // A bracketed wildcard matches only itself, so "a*" gives "*.[aA][*]".
            glob += '[';
            glob += static_cast<char>(c);
            glob += ']';
        } else {
            glob += static_cast<char>(c);
        }
    }
    return glob;
}

}  // namespace parcora
