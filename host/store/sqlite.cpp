/*
 * Wraps the SQLite C API in two owning, movable types. A Connection opens and configures the
 * handle and prepares Statements; a Statement is bound, stepped and read, in that order, and
 * finalized when it goes. Binding returns nothing: the first failure is stored, and step() or
 * run() reports it without running the statement. Parameters count from 1, columns from 0.
 */
#include "store/sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace parcora::sqlite {

namespace {

// Reads the connection's latest error, so it must be called before another call on the same handle
// changes it. A null handle means that the open could not get memory.
AppError error_of(sqlite3* db) { return AppError::sqlite(db ? sqlite3_errmsg(db) : "out of memory"); }

}  // namespace

Result<Connection> Connection::open(const std::string& path, int busy_timeout_ms) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out the connection's own locking, so one connection must not be used by two
    // threads at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    Connection conn(db);  // closes the handle on every path below, the failed opening included
    if (rc != SQLITE_OK) return error_of(db);
    // Enforcement is switched on before any statement runs, so the very first one is checked.
    int fkeys_on = 0;
    // fkeys_on receives the setting that now holds, so an engine that accepts the call but leaves
    // enforcement off is refused too.
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, &fkeys_on) != SQLITE_OK || !fkeys_on)
        return error_of(db);
    if (sqlite3_busy_timeout(db, busy_timeout_ms) != SQLITE_OK) return error_of(db);
    return conn;
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Connection::~Connection() {
    if (db_) sqlite3_close_v2(db_);
}

Result<Unit> Connection::exec_batch(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return error_of(db_);
    return Unit{};
}

Result<Statement> Connection::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in NUL. Only the first statement in
    // the text is compiled.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return error_of(db_);
    }
    return Statement(db_, stmt);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), bind_failure_(other.bind_failure_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        bind_failure_ = other.bind_failure_;
    }
    return *this;
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::note_bind(int rc) {
    if (rc != SQLITE_OK && bind_failure_ == 0) bind_failure_ = rc;
}

void Statement::bind_text(int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX)) {
        note_bind(SQLITE_TOOBIG);
        return;
    }
    // SQLITE_STATIC makes no copy: the caller's text must stay alive and unchanged until the
    // statement has run.
    note_bind(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
}

void Statement::bind_double(int index, double value) { note_bind(sqlite3_bind_double(stmt_, index, value)); }

void Statement::bind_null(int index) { note_bind(sqlite3_bind_null(stmt_, index)); }

void Statement::bind_optional_text(int index, const std::optional<std::string>& text) {
    if (text)
        bind_text(index, *text);
    else
        bind_null(index);
}

AppError Statement::engine_error() const { return error_of(db_); }

Result<Statement::Step> Statement::step() {
    // The text comes from the stored code, as a later call may have replaced the connection's own
    // error, and a text refused for its length never reached the engine.
    if (bind_failure_ != 0) return AppError::sqlite(sqlite3_errstr(bind_failure_));
    switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW: return Step::Row;
    case SQLITE_DONE: return Step::Done;
    default: return engine_error();
    }
}

// One step is enough for statements that return no rows, such as the plain INSERT and DELETE; a
// row would be dropped.
Result<Unit> Statement::run() {
    auto stepped = step();
    if (!stepped) return stepped.error();
    return Unit{};
}

bool Statement::read_text(int column, std::string& out) const {
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return false;
    // Text first, then its size: sqlite3_column_bytes counts the bytes of the form last asked for.
    // The copy is needed because the pointer does not outlast the next step.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    out.assign(bytes ? bytes : "", static_cast<size_t>(size));
    return true;
}

bool Statement::read_text_or_null(int column, std::optional<std::string>& out) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) {
        out.reset();
        return true;
    }
    std::string text;
    if (!read_text(column, text)) return false;
    out = std::move(text);
    return true;
}

// NULL is refused, not read as 0, which sqlite3_column_double would give.
bool Statement::read_number(int column, double& out) const {
    const int type = sqlite3_column_type(stmt_, column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    out = sqlite3_column_double(stmt_, column);
    return true;
}

std::string Statement::stored_type_name(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    case SQLITE_BLOB: return "Blob";
    default: return "Null";
    }
}

std::string Statement::column_name(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

}  // namespace parcora::sqlite
