// The argument records of the plugin commands the page calls ("plugin:dialog|save",
// "plugin:dialog|open", "plugin:shell|open"), read into plain values. The GTK
// layer shows the dialogs and opens the targets.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json.h"

namespace parcora {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;  // without the dot; "*" for any
};

struct DialogRequest {
    enum class Kind { Save, OpenFile, OpenFolder };
    Kind kind = Kind::Save;
    std::string title;                     // empty: the dialog's own title
    std::optional<std::string> folder;     // the folder the dialog starts in
    std::optional<std::string> file_name;  // the proposed name (save dialog)
    std::vector<FileFilter> filters;
    bool multiple = false;  // open dialog: several choices, answered as a list
};

// Reads {"options": {defaultPath, filters, title, directory, multiple}} of the
// save dialog (save = true) or the open dialog. Gives the request or the
// refusal text: the first field that cannot be read, or "IO error: …" for a
// defaultPath that holds a NUL.
std::variant<DialogRequest, std::string> read_dialog_request(const Json& args, bool save);

struct OpenTarget {
    std::string path;  // a link or a file or folder path
};

// Reads {"path": TEXT} of the shell-open command. Gives the target or the
// refusal text ("IO error: …" for a path that holds a NUL).
std::variant<OpenTarget, std::string> read_open_target(const Json& args);

// A glob that matches the extension in any letter case: "pdf" -> "*.[pP][dD][fF]".
std::string extension_glob(const std::string& extension);

}  // namespace parcora
