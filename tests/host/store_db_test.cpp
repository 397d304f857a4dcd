// Where library.db lives, how it is opened and the tables every opening makes.
#include <string>
#include <vector>

#include "store/db_commands.h"
#include "store/library_db.h"
#include "store_test_env.h"

using namespace parcora;

namespace {

// Every row of a one-statement query, its columns joined by '|'.
std::vector<std::string> rows_of(sqlite::Connection& conn, const std::string& sql) {
    auto stmt = conn.prepare(sql);
    // EXPECT records a failure but doesn't leave the function, hence the separate return below
    // before the statement is used.
    EXPECT_TRUE(stmt.ok()) << (stmt.ok() ? "" : stmt.error().text());
    std::vector<std::string> rows;
    if (!stmt) return rows;
    for (;;) {
        auto step = stmt.value().step();
        // An error while stepping ends the loop like Done does, so a caller comparing the result
        // sees the rows read up to then.
        if (!step.ok() || step.value() == sqlite::Statement::Step::Done) break;
        std::string row;
        for (int i = 0; i < stmt.value().column_count(); ++i) {
            std::optional<std::string> text;
            double number = 0;
            // Text is tried first, and NULL counts as read with an empty optional. Numbers come
            // second and lose their fraction, which is fine for the counts and settings asked for
            // here. The row ('m', 'old') gives "m|old" and a count of 4 gives "4".
            if (i) row += "|";
            if (stmt.value().read_text_or_null(i, text))
                row += text ? *text : "NULL";
            else if (stmt.value().read_number(i, number))
                row += std::to_string(static_cast<long long>(number));
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

using StoreDb = StoreEnv;

TEST_F(StoreDb, FirstOpeningMakesFolderFileAndFourEmptyTables) {
    auto conn = open_library_db();
    ASSERT_TRUE(conn.ok()) << conn.error().text();
    EXPECT_TRUE(std::filesystem::is_regular_file(db_path()));
    // Rowid order is the order of creation. A TEXT primary key isn't the rowid, so SQLite adds an
    // automatic index for each table and lists it right after the table.
    EXPECT_EQ(rows_of(conn.value(), "SELECT type, name, tbl_name FROM sqlite_master ORDER BY rowid"),
              (std::vector<std::string>{
                  "table|locations|locations", "index|sqlite_autoindex_locations_1|locations",
                  "table|ranges|ranges", "index|sqlite_autoindex_ranges_1|ranges",
                  "table|stage_templates|stage_templates", "index|sqlite_autoindex_stage_templates_1|stage_templates",
                  "table|matches|matches", "index|sqlite_autoindex_matches_1|matches"}));
    // The engine keeps the creating text from "CREATE TABLE" on, with its indentation.
    EXPECT_EQ(rows_of(conn.value(), "SELECT sql FROM sqlite_master WHERE name = 'ranges'"),
              (std::vector<std::string>{"CREATE TABLE ranges (\n"
                                        "            id TEXT PRIMARY KEY,\n"
                                        "            location_id TEXT NOT NULL,\n"
                                        "            name TEXT NOT NULL,\n"
                                        "            wide REAL NOT NULL,\n"
                                        "            long REAL NOT NULL,\n"
                                        "            data TEXT,\n"
                                        "            created_at TEXT,\n"
                                        "            FOREIGN KEY (location_id) REFERENCES locations(id)\n"
                                        "        )"}));
    // Foreign keys and the busy timeout belong to the connection and aren't kept in the file, so
    // each opening has to set them again.
    EXPECT_EQ(rows_of(conn.value(), "PRAGMA foreign_keys"), std::vector<std::string>{"1"});
    EXPECT_EQ(rows_of(conn.value(), "PRAGMA busy_timeout"), std::vector<std::string>{"5000"});
    // The file carries no schema version: the value stays at SQLite's default of 0.
    EXPECT_EQ(rows_of(conn.value(), "PRAGMA user_version"), std::vector<std::string>{"0"});
    for (const char* table : {"locations", "ranges", "stage_templates", "matches"})
        EXPECT_EQ(rows_of(conn.value(), std::string("SELECT count(*) FROM ") + table), std::vector<std::string>{"0"});
}

TEST_F(StoreDb, ReopeningKeepsRowsAndTablesOfAnotherShape) {
    // No opening has made the folder yet, and SQLite creates a file but not the directories above
    // it.
    std::filesystem::create_directories(db_path().parent_path());
    raw_exec("CREATE TABLE matches (id TEXT PRIMARY KEY, title TEXT);"
             "INSERT INTO matches VALUES ('m', 'old');");
    // Repeated openings have to accept tables that already exist. The matches table made above has
    // a title column and no name, and has to be left in that shape.
    ASSERT_TRUE(open_library_db().ok());
    ASSERT_TRUE(open_library_db().ok());
    auto conn = open_library_db();
    ASSERT_TRUE(conn.ok());
    EXPECT_EQ(rows_of(conn.value(), "SELECT * FROM matches"), std::vector<std::string>{"m|old"});
    // The old matches table counts as one of the four; the opening added the other three.
    EXPECT_EQ(rows_of(conn.value(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"4"});
    // The commands that need the missing columns fail with the engine's message.
    EXPECT_EQ(match_save("m", "N", "{}").error().text(), "SQLite error: table matches has no column named name");
    EXPECT_EQ(match_list().error().text(), "SQLite error: no such column: name");
}

TEST_F(StoreDb, DataHomeComesFromXdgOrHome) {
    // A relative XDG_DATA_HOME is ignored in favour of HOME.
    setenv("XDG_DATA_HOME", "relative/place", 1);
    setenv("HOME", dir_.c_str(), 1);
    // This call creates the folder as well as naming it, which the directory check below relies
    // on.
    auto folder = app_data_folder();
    ASSERT_TRUE(folder.ok()) << folder.error().text();
    EXPECT_EQ(folder.value(), dir_ / ".local" / "share" / "Parcora");
    EXPECT_TRUE(std::filesystem::is_directory(folder.value()));

    // With neither variable set there is no place to fall back on, and opening the database passes
    // the same message on unchanged.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(app_data_folder().error().text(), "App data directory not found");
    EXPECT_EQ(open_library_db().error().text(), "App data directory not found");
}

TEST_F(StoreDb, FolderThatCannotBeMadeIsAnIoError) {
    // A path below a regular file can't be created. Linux reports that as error 20, and the text
    // comes from making the folder, before SQLite is involved.
    write_text_file(dir_ / "plain-file", "x");
    setenv("XDG_DATA_HOME", (dir_ / "plain-file" / "data").c_str(), 1);
    EXPECT_EQ(open_library_db().error().text(), "IO error: Not a directory (os error 20)");
}

TEST_F(StoreDb, FileWhereTheFolderShouldBeIsLeftAloneAndFailsTheOpening) {
    write_text_file(data_home() / "Parcora", "not a folder");
    // Unlike the case above, the name "Parcora" is already taken, by a file. Finding the folder
    // still succeeds, and the failure comes from SQLite when it tries to open library.db beneath
    // it.
    auto folder = app_data_folder();
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(open_library_db().error().text(), "SQLite error: unable to open database file");
    EXPECT_EQ(read_text_file(data_home() / "Parcora"), "not a folder");
}

TEST_F(StoreDb, FileThatIsNoDatabaseIsRefused) {
    // The content is long enough to hold a database header but doesn't start with one. SQLite
    // looks at the header when it first reads the file, so the error appears once the opening runs
    // a statement.
    write_text_file(db_path(), std::string(4096, 'x'));
    EXPECT_EQ(open_library_db().error().text(), "SQLite error: file is not a database");
}

TEST_F(StoreDb, DataHomeWithUriCharactersIsAPlainPath) {
    // Read as a URI, the path would end at the question mark, mode=ro would forbid writing and %20
    // would become a space. Saving a match and finding the file under the literal name rules all
    // of that out.
    const auto home = dir_ / "a?mode=ro#x %20;";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ASSERT_TRUE(match_save("m", "n", "{}").ok());
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "Parcora" / "library.db"));
    EXPECT_EQ(match_load("m").value(), "{}");
}
