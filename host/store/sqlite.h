// A thin owner of SQLite connections and statements. Every failure comes back as
// an AppError of kind Sqlite carrying the engine's own message; column reads
// check the stored type instead of letting the engine convert silently.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace parcora::sqlite {

class Statement;

class Connection {
public:
    // Opens `path` read-write, creating it when missing, with URI file names
    // accepted, no mutex of its own, foreign keys enforced from the first
    // statement and the given busy timeout.
    static Result<Connection> open(const std::string& path, int busy_timeout_ms);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Runs a batch of statements one after the other, stopping at the first failure.
    Result<Unit> exec_batch(const std::string& sql);
    Result<Statement> prepare(std::string_view sql);

    sqlite3* handle() const { return db_; }

private:
    explicit Connection(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    enum class Step { Row, Done };

    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as ?1 in the statement text. A binding the
    // engine refuses (a text beyond its size limit) is reported by the next step.
    // A bound text is not copied (a match is hundreds of kilobytes): it must stay
    // alive and unchanged until the statement is gone.
    void bind_text(int index, std::string_view text);
    void bind_double(int index, double value);
    void bind_null(int index);
    void bind_optional_text(int index, const std::optional<std::string>& text);

    Result<Step> step();
    // Runs a statement that gives no rows.
    Result<Unit> run();

    // Column reads, numbered from 0. Each gives false, leaving `out` alone, when
    // the stored value is not of the asked type.
    bool read_text(int column, std::string& out) const;                    // TEXT
    bool read_text_or_null(int column, std::optional<std::string>& out) const;  // TEXT or NULL
    bool read_number(int column, double& out) const;                       // REAL or INTEGER
    // The engine's name of the stored type of a column ("Integer", "Text", …).
    std::string stored_type_name(int column) const;
    std::string column_name(int column) const;
    int column_count() const;

private:
    friend class Connection;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    AppError engine_error() const;
    void note_bind(int rc);
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int bind_failure_ = 0;  // first refused binding's result code, 0 when none
};

}  // namespace parcora::sqlite
