// The nine database commands, called directly against a fresh library.db.
#include <chrono>
#include <fstream>
#include <string>

#include "store/db_commands.h"
#include "store/library_db.h"
#include "store_test_env.h"

using namespace parcora;

namespace {

// Both optional fields stay empty, so a location made here stores NULL for address and created_at.
// A test that checks those two builds its LibraryLocation by hand.
LibraryLocation location(std::string id, std::string name) { return {std::move(id), std::move(name), {}, {}}; }

// Fixed at 25 wide and 50 long, with no data and no time. location_id has to name a stored
// location, or saving the range fails on the foreign key.
LibraryRange range(std::string id, std::string location_id, std::string name) {
    return {std::move(id), std::move(location_id), std::move(name), 25, 50, std::nullopt, std::nullopt};
}

// Turns either outcome into text, so one EXPECT_EQ covers both. A call that succeeds against
// expectation shows up as "(succeeded)" in the mismatch, and error() is not asked of a result that
// has none.
template <class T>
std::string failure(const Result<T>& r) {
    return r.ok() ? "(succeeded)" : r.error().text();
}

// The values of one key across a listed array, joined by ','.
std::string column(const Result<Json>& list, const char* key) {
    // A failed list becomes text as well, so the mismatch in the calling test shows the engine's
    // message.
    if (!list.ok()) return "(failed: " + list.error().text() + ")";
    std::string out;
    for (const auto& row : list.value()) {
        if (!out.empty()) out += ",";
        // A JSON null is written as the word null, which keeps its place visible: times "0" and
        // null give "0,null". Other values have to be strings, because get<std::string> throws on
        // a number.
        out += row[key].is_null() ? "null" : row[key].get<std::string>();
    }
    return out;
}

}  // namespace

using StoreCommands = StoreEnv;

TEST_F(StoreCommands, MatchSaveListLoad) {
    // Nothing has opened the database yet. The list has to make the file and its tables itself and
    // answer with an empty array, not an error.
    EXPECT_EQ(match_list().value(), Json::array());
    // Whole seconds taken before and after the two saves bracket the stored time. The casts cut
    // fractions off, so both bounds are inclusive and a run within one second still passes.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(match_save("m1", "Erster", "{\"a\":1}").ok());
    ASSERT_TRUE(match_save("m1", "Zweiter", "{\"a\":2}").ok());
    const auto after = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();

    auto list = match_list();
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.value().size(), 1u);  // the second save replaced the first
    EXPECT_EQ(list.value()[0]["id"], "m1");
    EXPECT_EQ(list.value()[0]["name"], "Zweiter");
    const std::string stamp = list.value()[0]["updatedAt"].get<std::string>();
    // Digits alone are checked before std::stoll, which would also take a sign, leading blanks or
    // trailing text.
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
    EXPECT_GE(std::stoll(stamp), before);
    EXPECT_LE(std::stoll(stamp), after);
    EXPECT_EQ(match_load("m1").value(), "{\"a\":2}");
    // An unknown id is an error with the engine's wording, not an empty string, so a caller can
    // tell it from a match whose data is empty.
    EXPECT_EQ(failure(match_load("nope")), "SQLite error: Query returned no rows");
}

TEST_F(StoreCommands, MatchListSortsTheTimeAsTextNewestFirstAndNullLast) {
    // Opening once makes the tables that the raw inserts need. The rows go in by raw SQL because
    // match_save sets the time itself, and this test needs chosen times and a NULL.
    ASSERT_TRUE(open_library_db().ok());
    raw_exec("INSERT INTO matches VALUES ('null', 'n', '{}', NULL);"
             "INSERT INTO matches VALUES ('zero', 'n', '{}', '0');"
             "INSERT INTO matches VALUES ('old', 'n', '{}', '1700000000');"
             "INSERT INTO matches VALUES ('new', 'n', '{}', '1800000000');"
             "INSERT INTO matches VALUES ('short', 'n', '{}', '999');");
    auto list = match_list();
    // The column is text, so it is compared character by character: "999" beats "1800000000"
    // because '9' is above '1', although the number is smaller. SQLite ranks NULL below all text,
    // which puts it last in a descending order.
    EXPECT_EQ(column(list, "id"), "short,new,old,zero,null");
    EXPECT_EQ(column(list, "updatedAt"), "999,1800000000,1700000000,0,null");
}

TEST_F(StoreCommands, LocationsAndRangesSortByNameByteForByte) {
    for (const char* name : {"b", "ä", "B", "a", "Z"})
        ASSERT_TRUE(library_upsert_location(location(std::string("id-") + name, name)).ok());
    // Order follows the UTF-8 bytes, not the alphabet: B is 42, Z is 5A, a is 61, b is 62 and ä
    // starts with C3 (hex). Capitals therefore come first and umlauts last. The names are stored
    // in another order, so insertion order can't pass.
    EXPECT_EQ(column(library_list_locations(), "name"), "B,Z,a,b,ä");
    for (const char* name : {"bahn", "Bahn", "Ölbahn"})
        ASSERT_TRUE(library_upsert_range(range(std::string("r-") + name, "id-a", name)).ok());
    // The three ranges all hang on "id-a", the location named "a" stored above. 'B' sorts before
    // 'b', and the Ö, starting with byte C3, sorts after both.
    EXPECT_EQ(column(library_list_ranges(), "name"), "Bahn,bahn,Ölbahn");
}

TEST_F(StoreCommands, RecordsComeBackInTheirJsonForm) {
    LibraryLocation loc{"a", "Stand", "Weg 1", "2024-05-01"};
    ASSERT_TRUE(library_upsert_location(loc).ok());
    LibraryRange r{"r", "a", "Bahn", 25, 12.5, "{\"x\":1}", "2024-05-02"};
    ASSERT_TRUE(library_upsert_range(r).ok());
    // Comparing the dumped text pins the key order as well as the values.
    EXPECT_EQ(library_list_locations().value().dump(),
              R"([{"id":"a","name":"Stand","address":"Weg 1","created_at":"2024-05-01"}])");
    // A width of 25 comes back as 25.0, since the column holds a REAL. The data field is a string
    // that happens to contain JSON, so its quotes are escaped and it isn't nested as an object.
    EXPECT_EQ(library_list_ranges().value().dump(),
              R"([{"id":"r","location_id":"a","name":"Bahn","wide":25.0,"long":12.5,"data":"{\"x\":1}","created_at":"2024-05-02"}])");
    // Replacing keeps no old value: a none stores NULL.
    ASSERT_TRUE(library_upsert_location(location("a", "Stand")).ok());
    // Address and creation time were both set before. A save that merged empty fields into the old
    // row would still show "Weg 1" here.
    EXPECT_EQ(library_list_locations().value().dump(),
              R"([{"id":"a","name":"Stand","address":null,"created_at":null}])");
}

TEST_F(StoreCommands, ReplacingAFacilityKeepsItsRanges) {
    ASSERT_TRUE(library_upsert_location(location("a", "Alt")).ok());
    ASSERT_TRUE(library_upsert_range(range("r1", "a", "Bahn 1")).ok());
    ASSERT_TRUE(library_upsert_range(range("r2", "a", "Bahn 2")).ok());
    // Two ranges point at "a" while it is replaced. The foreign key has to hold once the statement
    // ends, and neither range may be dropped on the way.
    auto replaced = library_upsert_location(location("a", "Neu"));
    ASSERT_TRUE(replaced.ok()) << replaced.error().text();
    EXPECT_EQ(column(library_list_locations(), "name"), "Neu");
    EXPECT_EQ(column(library_list_ranges(), "id"), "r1,r2");
    // A range moved to another facility is replaced in place as well.
    ASSERT_TRUE(library_upsert_location(location("b", "Andere")).ok());
    ASSERT_TRUE(library_upsert_range(range("r1", "b", "Bahn 1")).ok());
    // Ranges are listed by name, so "Bahn 1" (r1, now under b) comes before "Bahn 2" (r2, still
    // under a). The result "b,a" shows that only r1 moved and that no second copy was left behind.
    EXPECT_EQ(column(library_list_ranges(), "location_id"), "b,a");
}

TEST_F(StoreCommands, RangeOfAnUnknownFacilityIsRefused) {
    EXPECT_EQ(failure(library_upsert_range(range("r", "x", "Bahn"))),
              "SQLite error: FOREIGN KEY constraint failed");
    // The refused range left no row behind.
    EXPECT_EQ(library_list_ranges().value(), Json::array());
    // Nor can a facility with ranges go without them.
    ASSERT_TRUE(library_upsert_location(location("a", "Stand")).ok());
    ASSERT_TRUE(library_upsert_range(range("r", "a", "Bahn")).ok());
    // library_delete_location removes the ranges too, so a bare DELETE has to go through a
    // connection of its own. It comes from open_library_db because SQLite enforces foreign keys
    // per connection and that function turns them on.
    auto conn = open_library_db();
    ASSERT_TRUE(conn.ok());
    auto stmt = conn.value().prepare("DELETE FROM locations WHERE id = 'a'");
    ASSERT_TRUE(stmt.ok());
    // The statement prepares without trouble; the constraint is checked when it runs.
    EXPECT_EQ(failure(stmt.value().run()), "SQLite error: FOREIGN KEY constraint failed");
}

TEST_F(StoreCommands, DeletingAFacilityTakesItsRangesOnly) {
    ASSERT_TRUE(library_upsert_location(location("a", "A")).ok());
    ASSERT_TRUE(library_upsert_location(location("b", "B")).ok());
    ASSERT_TRUE(library_upsert_range(range("r1", "a", "1")).ok());
    ASSERT_TRUE(library_upsert_range(range("r2", "a", "2")).ok());
    ASSERT_TRUE(library_upsert_range(range("r3", "b", "3")).ok());
    // The foreign key in the ranges table has no cascade, so the command itself has to remove r1
    // and r2 along with facility a. Deleting the location alone would be refused, as the test
    // above shows.
    ASSERT_TRUE(library_delete_location("a").ok());
    EXPECT_EQ(column(library_list_locations(), "id"), "b");
    // r3 belongs to facility b and has to survive, so the ranges must be picked by location_id.
    EXPECT_EQ(column(library_list_ranges(), "id"), "r3");
    ASSERT_TRUE(library_delete_range("r3").ok());
    EXPECT_EQ(library_list_ranges().value(), Json::array());
    // Ids that name nothing delete nothing and still succeed.
    EXPECT_TRUE(library_delete_location("a").ok());
    EXPECT_TRUE(library_delete_range("nothing").ok());
}

TEST_F(StoreCommands, RowsOfTheWrongTypeAreLeftOut) {
    // The raw range rows below refer to "a", so it has to exist. The well-formed rows show that a
    // bad neighbour doesn't make the entire list fail.
    ASSERT_TRUE(library_upsert_location(location("a", "Stand")).ok());
    ASSERT_TRUE(library_upsert_range(range("good", "a", "Gut")).ok());
    ASSERT_TRUE(match_save("good", "Gut", "{}").ok());
    // Another program's rows. Column affinity turns numbers in TEXT columns into
    // text and numeric text in REAL columns into numbers, so the wrong types that
    // can be stored are blobs, NULLs and non-numeric text in a REAL column.
    raw_exec("INSERT INTO ranges VALUES ('text-wide', 'a', 'x', 'breit', 1, NULL, NULL);"
             "INSERT INTO ranges VALUES ('blob-long', 'a', 'x', 1, x'00', NULL, NULL);"
             "INSERT INTO ranges VALUES ('blob-name', 'a', x'41', 1, 1, NULL, NULL);"
             "INSERT INTO ranges VALUES ('blob-data', 'a', 'x', 1, 1, x'41', NULL);"
             "INSERT INTO ranges VALUES ('numeric-text', 'a', 'y', '2.5', 3, NULL, NULL);"
             "INSERT INTO locations VALUES ('blob-name', x'41', NULL, NULL);"
             "INSERT INTO locations VALUES ('blob-address', 'x', x'41', NULL);"
             "INSERT INTO locations VALUES (NULL, 'x', NULL, NULL);"
             "INSERT INTO matches VALUES (x'41', 'x', '{}', '1');"
             "INSERT INTO matches VALUES ('blob-time', 'x', '{}', x'31');"
             "INSERT INTO matches VALUES ('blob-data', 'x', x'7b7d', '2');");
    // The text '2.5' was stored as the number 2.5, so its row is well formed and stays. Names
    // "Gut" and "y" give the order; the other four raw ranges drop out.
    EXPECT_EQ(column(library_list_ranges(), "id"), "good,numeric-text");
    EXPECT_EQ(library_list_ranges().value()[1]["wide"].dump(), "2.5");
    // A blob in the name or in the optional address drops the row, and so does the NULL id, which
    // SQLite accepts in a TEXT primary key.
    EXPECT_EQ(column(library_list_locations(), "id"), "a");
    // The blob id and the blob time drop their rows. 'blob-data' has time '2', which as text sorts
    // above the current seconds stored for 'good', as those start with 1.
    EXPECT_EQ(column(match_list(), "id"), "blob-data,good");  // data is not read by the list
    // Loading one match has no row to skip to, so a wrong type is an error here. The blob's bytes
    // spell {}, yet they are not taken as text.
    EXPECT_EQ(failure(match_load("blob-data")), "SQLite error: Invalid column type Blob at index: 0, name: data");
}

TEST_F(StoreCommands, ValuesAreStoredVerbatimNeverAsSql) {
    // Spliced into a statement, this id would close the string and the value list and then drop
    // the table. It has to be stored as a plain value instead.
    const std::string id = "x'); DROP TABLE matches; --";
    const std::string name = "Robert \"Bobby\" '); DELETE FROM matches WHERE ('1'='1";
    const std::string data = std::string("{\"t\":\"?1 ?2 \\u0000\"}") + '\0' + "after the nul";
    ASSERT_TRUE(match_save(id, name, data).ok());
    ASSERT_TRUE(match_save("other", "O", "{}").ok());
    auto list = match_list();
    ASSERT_TRUE(list.ok());
    // Both matches are still there, so neither the DROP in the id nor the DELETE in the name ran.
    EXPECT_EQ(list.value().size(), 2u);
    EXPECT_EQ(match_load(id).value(), data);
    ASSERT_TRUE(library_upsert_location(location(id, name)).ok());
    EXPECT_EQ(library_list_locations().value()[0]["name"], name);
    // As SQL this condition would match each row. As a bound value it names no stored id, so the
    // call succeeds and deletes nothing.
    ASSERT_TRUE(library_delete_location("x' OR '1'='1").ok());
    EXPECT_EQ(library_list_locations().value().size(), 1u);
}

TEST_F(StoreCommands, EngineFailureWhileSteppingIsReportedNotAShortList) {
    ASSERT_TRUE(open_library_db().ok());
    // Each match's data spills into overflow pages; the list reads the time
    // behind it, so a damaged last page fails the query while it steps.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(match_save("m" + std::to_string(i), "n", std::string(20000, 'a' + i)).ok());
    // The size is taken after the saves, so that it covers the pages they added.
    const auto size = std::filesystem::file_size(db_path());
    {
        // Opening for both in and out keeps the content, where out alone would empty the file. The
        // block closes the stream, so the garbage has reached the file before match_list opens it.
        std::fstream f(db_path(), std::ios::in | std::ios::out | std::ios::binary);
        // With pages of 4096 bytes, the last one starts at size - 4096. Overwriting that page
        // alone leaves the header and the schema readable, so the opening still works and the
        // failure comes later.
        f.seekp(static_cast<std::streamoff>(size - 4096));
        const std::string garbage(4096, '\xff');
        f.write(garbage.data(), garbage.size());
    }
    // The error has to replace the list as a whole. Treating a failed step like the end of the
    // rows would hide matches from the caller.
    EXPECT_EQ(failure(match_list()), "SQLite error: database disk image is malformed");
}

TEST_F(StoreCommands, LockedFileFailsAfterTheBusyTimeout) {
    ASSERT_TRUE(library_upsert_location(location("a", "Stand")).ok());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps readers out too, so a plain list is enough to run into the
    // lock.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The steady clock isn't moved by changes to the system time, which could spoil the measured
    // wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failure(library_list_locations()), "SQLite error: database is locked");
    // It waited for the busy timeout (its length is checked where the file is
    // opened; a loaded machine may take any longer).
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone the same command works again, so the failed attempt left nothing
    // behind that blocks it.
    EXPECT_EQ(column(library_list_locations(), "id"), "a");
}

TEST_F(StoreCommands, EveryCommandNeedsTheAppDataFolder) {
    // Both variables have to go, since HOME alone is enough to find a folder.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const std::string expected = "App data directory not found";
    EXPECT_EQ(failure(match_save("m", "n", "{}")), expected);
    EXPECT_EQ(failure(match_list()), expected);
    EXPECT_EQ(failure(match_load("m")), expected);
    EXPECT_EQ(failure(library_list_locations()), expected);
    EXPECT_EQ(failure(library_upsert_location(location("a", "A"))), expected);
    EXPECT_EQ(failure(library_delete_location("a")), expected);
    EXPECT_EQ(failure(library_list_ranges()), expected);
    // Facility "a" was not stored, but the folder error comes first because no database is reached
    // to check the foreign key.
    EXPECT_EQ(failure(library_upsert_range(range("r", "a", "R"))), expected);
    EXPECT_EQ(failure(library_delete_range("r")), expected);
}

TEST_F(StoreCommands, DeletedFileIsMadeAgainByTheNextCommand) {
    ASSERT_TRUE(match_save("m", "n", "{}").ok());
    std::filesystem::remove(db_path());
    // A connection kept from the save would still read the removed file on Linux and list "m". The
    // empty array shows that the command opened the path anew.
    EXPECT_EQ(match_list().value(), Json::array());
    EXPECT_TRUE(std::filesystem::exists(db_path()));
}

// The whole path: arguments read by the dispatcher, the body, the JSON answer.
TEST_F(StoreCommands, ThroughTheDispatcher) {
    // One dispatcher call: status is 0 for an answer and 1 for an error, and out is the exact JSON
    // text printed in either case.
    struct Step {
        const char* name;
        const char* args;
        int status;
        const char* out;
    };
    // The steps share one database and depend on their order. Facility a has to be stored before
    // range r can refer to it, r2 is refused because x was not stored, and deleting a empties the
    // range list. The first step's createdAt is no known key, so created_at is listed as null.
    const Step steps[] = {
        {"library_upsert_location", R"({"loc":{"id":"a","name":"Stand","createdAt":"x"}})", 0, "null"},
        {"library_upsert_range", R"({"r":["r","a","Bahn",25,40.99610751192753,null,"2024"]})", 0, "null"},
        {"library_list_ranges", "{}", 0,
         R"([{"id":"r","location_id":"a","name":"Bahn","wide":25.0,"long":40.99610751192753,"data":null,"created_at":"2024"}])"},
        {"library_list_locations", R"({"unrelated":1})", 0,
         R"([{"id":"a","name":"Stand","address":null,"created_at":null}])"},
        {"library_upsert_range", R"({"r":{"id":"r2","location_id":"x","name":"B","wide":1,"long":1}})", 1,
         R"("SQLite error: FOREIGN KEY constraint failed")"},
        {"match_save", R"({"id":"m","name":"Cup \"A\"","data":"{\"stages\":[]}"})", 0, "null"},
        {"match_load", R"({"id":"m"})", 0, R"("{\"stages\":[]}")"},
        {"match_load", R"({"id":"none"})", 1, R"("SQLite error: Query returned no rows")"},
        {"library_delete_location", R"({"id":"a"})", 0, "null"},
        {"library_list_ranges", "{}", 0, "[]"},
    };
    for (const auto& s : steps) {
        const auto run = run_dispatch_tool({s.name, s.args});
        EXPECT_EQ(run.status, s.status) << s.name << " " << s.args << " -> " << run.out;
        EXPECT_EQ(run.out, s.out) << s.name << " " << s.args;
    }
    // match_list stands apart from the table because its updatedAt is the current time and has no
    // fixed text to compare with.
    const auto list = run_dispatch_tool({"match_list", "{}"});
    ASSERT_EQ(list.status, 0) << list.out;
    const Json listed = Json::parse(list.out);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "Cup \"A\"");
    EXPECT_TRUE(listed[0]["updatedAt"].is_string());
}

TEST_F(StoreCommands, BadRecordArgumentsOpenNothing) {
    // Each case breaks the record in a different way: an absent field, arrays that are too short
    // or too long, and a value of the wrong kind. The answer names the argument, the command and
    // the cause.
    const struct {
        const char* name;
        const char* args;
        const char* out;
    } cases[] = {
        {"library_upsert_range", R"({"r":{"id":"r","location_id":"a","name":"B","long":1}})",
         R"("invalid args `r` for command `library_upsert_range`: missing field `wide`")"},
        {"library_upsert_range", R"({"r":["r","a","B"]})",
         R"("invalid args `r` for command `library_upsert_range`: invalid length 3, expected struct LibraryRange with 7 elements")"},
        {"library_upsert_location", R"({"loc":["a","N",null,null,1]})",
         R"("invalid args `loc` for command `library_upsert_location`: invalid length 5, expected fewer elements in array")"},
        {"library_upsert_location", R"({"loc":"a"})",
         R"("invalid args `loc` for command `library_upsert_location`: invalid type: string \"a\", expected struct LibraryLocation")"},
    };
    for (const auto& c : cases) {
        const auto run = run_dispatch_tool({c.name, c.args});
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_EQ(run.out, c.out);
    }
    // No folder was made, so the arguments are read in full before the command touches the disk.
    EXPECT_FALSE(fs::exists(data_home() / "Parcora"));
}

TEST_F(StoreCommands, TextThatIsNotUtf8IsAnsweredWithReplacementCharacters) {
    ASSERT_TRUE(library_upsert_location(location("a", "ok")).ok());
    // The casts store the bytes unchanged as text. FF and FE can't occur in UTF-8, and C3 is a
    // lead byte with nothing behind it. Raw SQL puts them in as another program might.
    raw_exec("INSERT INTO locations VALUES ('b', CAST(x'41ff42' AS TEXT), NULL, NULL);"
             "INSERT INTO matches VALUES ('m', CAST(x'c3' AS TEXT), CAST(x'7bfe7d' AS TEXT), '1');");
    const auto list = run_dispatch_tool({"library_list_locations", "{}"});
    EXPECT_EQ(list.status, 0);
    // EF BF BD is the replacement character, one for the single bad byte, with A and B kept around
    // it. The literal is split before B because a hex escape would otherwise take the B as a
    // further digit. "A…" sorts before "ok", so b comes first.
    EXPECT_EQ(list.out, "[{\"id\":\"b\",\"name\":\"A\xef\xbf\xbd" "B\",\"address\":null,\"created_at\":null},"
                        "{\"id\":\"a\",\"name\":\"ok\",\"address\":null,\"created_at\":null}]");
    const auto matches = run_dispatch_tool({"match_list", "{}"});
    EXPECT_EQ(matches.status, 0);
    EXPECT_EQ(matches.out, "[{\"id\":\"m\",\"name\":\"\xef\xbf\xbd\",\"updatedAt\":\"1\"}]");
    const auto load = run_dispatch_tool({"match_load", R"({"id":"m"})"});
    EXPECT_EQ(load.status, 0);
    // Match data is treated like the names: 7B FE 7D comes back as a brace, the replacement
    // character and a brace, with status 0.
    EXPECT_EQ(load.out, "\"{\xef\xbf\xbd}\"");
}

TEST_F(StoreCommands, NoAppDataFolderThroughTheDispatcher) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const auto run = run_dispatch_tool({"match_list", "{}"});
    EXPECT_EQ(run.status, 1);
    // An error is printed as a JSON string, so the quotes belong to the expected output.
    EXPECT_EQ(run.out, "\"App data directory not found\"");
}
