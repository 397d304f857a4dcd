/*
 * Runs the commands on stored matches, locations and ranges. write() and list() hold the shared
 * steps: each takes the SQL and a callback that binds the parameters or turns one row into JSON.
 * match_save, match_load and library_delete_location handle the connection themselves, because
 * they need the time, a single row or two statements. In every path the statement is declared
 * after its connection and so is finalized before it closes. Bound texts are borrowed, not copied,
 * so they must live until the statement has run.
 */
#include "store/db_commands.h"

#include <chrono>
#include <functional>

#include "store/library_db.h"

namespace parcora {

namespace {

using sqlite::Statement;

// Opens a connection, prepares one statement, binds its parameters and runs it.
// The connection closes on return, whatever the outcome.
Result<Unit> write(std::string_view sql, const std::function<void(Statement&)>& bind) {
    auto conn = open_library_db();
    if (!conn) return conn.error();
    auto stmt = conn.value().prepare(sql);
    if (!stmt) return stmt.error();
    // bind gives no result: a failed binding is kept in the statement and comes back from run().
    bind(stmt.value());
    return stmt.value().run();
}

// Reads every row of a query into a JSON array. A row whose columns hold values
// of the wrong type (`read_row` gives nothing) is left out; a failure of the
// engine while stepping fails the whole list rather than answering a part of it.
Result<Json> list(std::string_view sql, const std::function<std::optional<Json>(const Statement&)>& read_row) {
    auto conn = open_library_db();
    if (!conn) return conn.error();
    auto stmt = conn.value().prepare(sql);
    if (!stmt) return stmt.error();
    // Stays an empty array when the table has no rows, so the caller gets [] and not null.
    Json rows = Json::array();
    for (;;) {
        auto step = stmt.value().step();
        if (!step) return step.error();
        if (step.value() == Statement::Step::Done) return rows;
        if (auto row = read_row(stmt.value())) rows.push_back(std::move(*row));
    }
}

// Whole seconds since 1970 in decimal digits; a clock before 1970 gives "0".
std::string seconds_since_epoch() {
    const auto secs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(secs < 0 ? 0 : secs);
}

}  // namespace

// Storing under an id that exists replaces the whole row, its time included.
Result<Unit> match_save(const std::string& id, const std::string& name, const std::string& data) {
    auto conn = open_library_db();
    if (!conn) return conn.error();
    // Taken once the connection is open, just before the statement runs.
    const std::string updated_at = seconds_since_epoch();
    auto stmt = conn.value().prepare("INSERT OR REPLACE INTO matches (id, name, data, updated_at) VALUES (?1, ?2, ?3, ?4)");
    if (!stmt) return stmt.error();
    stmt.value().bind_text(1, id);
    stmt.value().bind_text(2, name);
    stmt.value().bind_text(3, data);
    // updated_at is a named local declared before stmt, since the statement reads its bytes only
    // when run() steps.
    stmt.value().bind_text(4, updated_at);
    return stmt.value().run();
}

// Lists without the data column; match_load fetches that for one id. A row with a null time is
// kept, a row with a null id or name is left out.
Result<Json> match_list() {
    return list("SELECT id, name, updated_at FROM matches ORDER BY updated_at DESC",
                [](const Statement& row) -> std::optional<Json> {
                    MatchSummary m;
                    if (!row.read_text(0, m.id) || !row.read_text(1, m.name) || !row.read_text_or_null(2, m.updated_at))
                        return std::nullopt;
                    return to_json(m);
                });
}

// id is the primary key, so one step reaches the only possible row. Unlike a list, which skips a
// bad row, this fails when there is no row or when data is not text.
Result<std::string> match_load(const std::string& id) {
    auto conn = open_library_db();
    if (!conn) return conn.error();
    auto stmt = conn.value().prepare("SELECT data FROM matches WHERE id = ?1");
    if (!stmt) return stmt.error();
    stmt.value().bind_text(1, id);
    auto step = stmt.value().step();
    if (!step) return step.error();
    if (step.value() == Statement::Step::Done) return AppError::sqlite("Query returned no rows");
    std::string data;
    // A blob stored in data gives "Invalid column type Blob at index: 0, name: data".
    if (!stmt.value().read_text(0, data))
        return AppError::sqlite("Invalid column type " + stmt.value().stored_type_name(0) +
                                " at index: 0, name: " + stmt.value().column_name(0));
    return data;
}

// Columns are read by position, so the order in the SELECT and the indexes in the callback must
// change together.
Result<Json> library_list_locations() {
    return list("SELECT id, name, address, created_at FROM locations ORDER BY name",
                [](const Statement& row) -> std::optional<Json> {
                    LibraryLocation loc;
                    if (!row.read_text(0, loc.id) || !row.read_text(1, loc.name) ||
                        !row.read_text_or_null(2, loc.address) || !row.read_text_or_null(3, loc.created_at))
                        return std::nullopt;
                    return to_json(loc);
                });
}

// The row is replaced as a whole: an address that is none is stored as NULL and does not keep the
// old one. Ranges that point to the location stay, because the reference is checked at the end of
// the statement, when the id is there again.
Result<Unit> library_upsert_location(const LibraryLocation& loc) {
    return write("INSERT OR REPLACE INTO locations (id, name, address, created_at) VALUES (?1, ?2, ?3, ?4)",
                 [&](Statement& stmt) {
                     stmt.bind_text(1, loc.id);
                     stmt.bind_text(2, loc.name);
                     stmt.bind_optional_text(3, loc.address);
                     stmt.bind_optional_text(4, loc.created_at);
                 });
}

// An id that matches nothing deletes no rows and still succeeds.
Result<Unit> library_delete_location(const std::string& id) {
    auto conn = open_library_db();
    if (!conn) return conn.error();
    // The ranges go first: the reference from a range to its facility is enforced.
    for (const char* sql : {"DELETE FROM ranges WHERE location_id = ?1", "DELETE FROM locations WHERE id = ?1"}) {
        auto stmt = conn.value().prepare(sql);
        if (!stmt) return stmt.error();
        stmt.value().bind_text(1, id);
        auto done = stmt.value().run();
        if (!done) return done.error();
    }
    return Unit{};
}

Result<Json> library_list_ranges() {
    return list("SELECT id, location_id, name, wide, long, data, created_at FROM ranges ORDER BY name",
                [](const Statement& row) -> std::optional<Json> {
                    LibraryRange r;
                    if (!row.read_text(0, r.id) || !row.read_text(1, r.location_id) || !row.read_text(2, r.name) ||
                        !row.read_number(3, r.wide) || !row.read_number(4, r.long_) ||
                        !row.read_text_or_null(5, r.data) || !row.read_text_or_null(6, r.created_at))
                        return std::nullopt;
                    return to_json(r);
                });
}

// location_id must name a stored location, or the enforced reference makes run() fail. A NaN size
// is bound as NULL, which the NOT NULL columns refuse.
Result<Unit> library_upsert_range(const LibraryRange& r) {
    return write("INSERT OR REPLACE INTO ranges (id, location_id, name, wide, long, data, created_at)\n"
                 "         VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                 [&](Statement& stmt) {
                     stmt.bind_text(1, r.id);
                     stmt.bind_text(2, r.location_id);
                     stmt.bind_text(3, r.name);
                     stmt.bind_double(4, r.wide);
                     stmt.bind_double(5, r.long_);
                     stmt.bind_optional_text(6, r.data);
                     stmt.bind_optional_text(7, r.created_at);
                 });
}

Result<Unit> library_delete_range(const std::string& id) {
    return write("DELETE FROM ranges WHERE id = ?1", [&](Statement& stmt) { stmt.bind_text(1, id); });
}

}  // namespace parcora
