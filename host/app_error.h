// The one error type of the host. Every failing operation answers with it, and
// the page receives its text as one JSON string.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace parcora {

class AppError {
public:
    enum class Kind { Io, Sqlite, AppDataDirNotFound, Message };

    // An operating-system error with its number: "<system message> (os error N)".
    static AppError io_errno(int err);
    // An input/output error the host raises itself, shown with its own description.
    static AppError io(std::string description);
    static AppError sqlite(std::string description);
    static AppError app_data_dir_not_found();
    static AppError message(std::string text);

    Kind kind() const { return kind_; }
    // The text the page receives, e.g. "IO error: No such file or directory (os error 2)".
    std::string text() const;
    // The text as one JSON string: the only form that leaves the host.
    std::string json() const;
    // The bare description an Io error holds (used where the text needs another prefix).
    const std::string& description() const { return detail_; }

private:
    AppError(Kind kind, std::string detail) : kind_(kind), detail_(std::move(detail)) {}
    Kind kind_;
    std::string detail_;
};

// The system's description of an error number, as an Io error shows it.
std::string os_error_description(int err);

// A command body's outcome: its value or its error.
template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(AppError err) : v_(std::move(err)) {}
    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(v_); }
    const T& value() const { return std::get<0>(v_); }
    const AppError& error() const { return std::get<1>(v_); }

private:
    std::variant<T, AppError> v_;
};

// The success value of a command that answers null.
struct Unit {};

}  // namespace parcora
