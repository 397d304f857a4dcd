/*
 * Builds errors from a kind and a detail, then renders them: text() puts the prefix of the kind
 * before the detail, and json() encodes that text for the page.
 */
#include "app_error.h"

#include <cstring>

#include "json.h"

namespace parcora {

std::string os_error_description(int err) {
    char buf[256];
    // GNU strerror_r returns the message, which may or may not live in buf.
    const char* msg = strerror_r(err, buf, sizeof buf);
    // The message is copied into a string here, before buf goes out of scope, because msg may
    // point into it.
    return std::string(msg) + " (os error " + std::to_string(err) + ")";
}

AppError AppError::io_errno(int err) { return AppError(Kind::Io, os_error_description(err)); }
AppError AppError::io(std::string description) { return AppError(Kind::Io, std::move(description)); }
AppError AppError::sqlite(std::string description) { return AppError(Kind::Sqlite, std::move(description)); }
// The detail stays empty because text() supplies the whole sentence for this kind; description()
// is then empty too.
AppError AppError::app_data_dir_not_found() { return AppError(Kind::AppDataDirNotFound, {}); }
AppError AppError::message(std::string text) { return AppError(Kind::Message, std::move(text)); }

std::string AppError::text() const {
    switch (kind_) {
    case Kind::Io: return "IO error: " + detail_;
    case Kind::Sqlite: return "SQLite error: " + detail_;
    case Kind::AppDataDirNotFound: return "App data directory not found";
    case Kind::Message: return detail_;
    }
    return detail_;
}

std::string AppError::json() const {
    return json_text(text());
}

}  // namespace parcora
