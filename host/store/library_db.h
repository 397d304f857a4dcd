// Where the host's own database lives and how a connection to it is opened.
#pragma once

#include <filesystem>

#include "app_error.h"
#include "store/sqlite.h"

namespace parcora {

// The per-user folder "Parcora" in the XDG data home ($XDG_DATA_HOME when it
// is absolute, else $HOME/.local/share), created with its parents when missing.
Result<std::filesystem::path> app_data_folder();

// A connection to "library.db" in that folder, its tables created when missing.
// The connection closes when the returned object goes.
Result<sqlite::Connection> open_library_db();

}  // namespace parcora
