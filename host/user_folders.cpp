/*
 * Looks up a user folder by building the config path from the environment, reading the whole
 * user-dirs.dirs text and scanning it line by line. The scan works on its arguments alone, so it
 * needs neither environment nor disk. Without a config folder or a readable file the answer is
 * nullopt.
 */
#include "user_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace parcora {
namespace {

std::optional<std::string> absolute_env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || v[0] != '/') return std::nullopt;
    return std::string(v);
}

}  // namespace

std::optional<std::string> home_folder() { return absolute_env("HOME"); }

std::optional<std::string> parse_user_dirs(const std::string& text, const std::string& name,
                                           const std::optional<std::string>& home) {
    const std::string key = "XDG_" + name + "_DIR";
    std::istringstream lines(text);
    std::string line;
    // A later line that fails a check below is skipped and leaves an earlier value standing.
    std::optional<std::string> found;
    while (std::getline(lines, line)) {
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line.compare(i, key.size(), key) != 0) continue;
        i = line.find_first_not_of(" \t", i + key.size());
        // This also turns away longer names: XDG_X_DIRS= matches the key XDG_X_DIR but stops here
        // at the S.
        if (i == std::string::npos || line[i] != '=') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line[i] != '"') continue;
        std::string value;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // The backslash is dropped and the next character taken as it is, so \" does not end
            // the value.
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value.push_back(line[i]);
        }
        if (value.starts_with("$HOME")) {
            if (!home) continue;
            std::string rest = value.substr(5);
            // "$HOME/Docs" leaves "/Docs" and passes; "$HOMER/Docs" leaves "R/Docs", which names
            // another variable.
            if (!rest.empty() && rest[0] != '/') continue;
            value = *home + rest;
        }
        if (value.empty() || value[0] != '/') continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        found = value;  // the last line that names the folder holds
    }
    return found;
}

std::optional<std::string> xdg_user_folder(const std::string& name) {
    auto home = home_folder();
    std::optional<std::string> config = absolute_env("XDG_CONFIG_HOME");
    if (!config && home) config = *home + "/.config";
    if (!config) return std::nullopt;
    std::ifstream in(*config + "/user-dirs.dirs");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse_user_dirs(text.str(), name, home);
}

}  // namespace parcora
