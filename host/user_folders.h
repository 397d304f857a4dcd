// Where the user's standard folders are, from the environment and the XDG
// user-dirs file. No folder is created or tested here.
#pragma once

#include <optional>
#include <string>

namespace parcora {

// $HOME when it is an absolute path.
std::optional<std::string> home_folder();

// The value of XDG_<name>_DIR in $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), with $HOME expanded; only absolute results count.
std::optional<std::string> xdg_user_folder(const std::string& name);

// Reads one XDG_<name>_DIR line of a user-dirs file's text.
std::optional<std::string> parse_user_dirs(const std::string& text, const std::string& name,
                                           const std::optional<std::string>& home);

}  // namespace parcora
