// The set-up step that runs once the window is open: it prepares the host
// database and reports where the host keeps its data. It never stops the start.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace parcora {

// Creates or opens library.db, applies its schema and closes it again. Writes
// "Library-DB init failed: …" to err when that fails, and "Parcora AppData: …"
// to out when the app-data folder is known.
void host_setup(std::ostream& out, std::ostream& err);

// A path as UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace parcora
