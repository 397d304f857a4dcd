#include "store/library_db.h"

#include <cstdlib>
#include <system_error>

#include "user_folders.h"

namespace parcora {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Run at every opening. The engine keeps each table's text from "CREATE TABLE"
// on, with this indentation, so the text is kept exactly as it is.
constexpr const char* kSchema = R"(
        CREATE TABLE IF NOT EXISTS locations (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            address TEXT,
            created_at TEXT
        );
        CREATE TABLE IF NOT EXISTS ranges (
            id TEXT PRIMARY KEY,
            location_id TEXT NOT NULL,
            name TEXT NOT NULL,
            wide REAL NOT NULL,
            long REAL NOT NULL,
            data TEXT,
            created_at TEXT,
            FOREIGN KEY (location_id) REFERENCES locations(id)
        );
        CREATE TABLE IF NOT EXISTS stage_templates (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            discipline TEXT NOT NULL,
            target_count INTEGER NOT NULL,
            stage TEXT NOT NULL,
            created_at TEXT
        );
        CREATE TABLE IF NOT EXISTS matches (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            data TEXT NOT NULL,
            updated_at TEXT
        );
        )";

std::optional<std::filesystem::path> data_home() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg);
    if (auto home = home_folder()) return std::filesystem::path(*home) / ".local" / "share";
    return std::nullopt;
}

}  // namespace

Result<std::filesystem::path> app_data_folder() {
    auto base = data_home();
    if (!base) return AppError::app_data_dir_not_found();
    auto folder = *base / "Parcora";
    std::error_code ec;
    // Anything already there, a file included, counts as present and is left alone;
    // opening the database then reports what is wrong with it.
    if (std::filesystem::exists(folder, ec) && !ec) return folder;
    ec.clear();
    std::filesystem::create_directories(folder, ec);
    if (ec) return AppError::io_errno(ec.value());
    return folder;
}

Result<sqlite::Connection> open_library_db() {
    auto folder = app_data_folder();
    if (!folder) return folder.error();
    auto conn = sqlite::Connection::open((folder.value() / "library.db").string(), kBusyTimeoutMs);
    if (!conn) return conn.error();
    auto schema = conn.value().exec_batch(kSchema);
    if (!schema) return schema.error();
    return std::move(conn.value());
}

}  // namespace parcora
