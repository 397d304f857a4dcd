// Reading library records from command arguments and writing them back as JSON.
#include <gtest/gtest.h>

#include <limits>

#include "store/library_records.h"

using namespace parcora;

namespace {

// The readers return either the record or a string with the cause. "(read)" equals none of the
// expected causes, so an argument that is accepted by mistake fails the comparison.
template <class R>
std::string cause_of(const std::variant<R, std::string>& read) {
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "(read)";
}

}  // namespace

TEST(StoreRecords, LocationObjectWithOnlyRequiredFields) {
    auto read = read_library_location_arg(Json::parse(R"({"id":"a","name":"N"})"));
    // The assertion has to come before std::get, which throws if the variant holds the cause
    // instead.
    ASSERT_TRUE(std::holds_alternative<LibraryLocation>(read)) << cause_of(read);
    const auto& loc = std::get<LibraryLocation>(read);
    EXPECT_EQ(loc.id, "a");
    EXPECT_EQ(loc.name, "N");
    EXPECT_FALSE(loc.address);
    EXPECT_FALSE(loc.created_at);
    // Empty optionals are written as null and not left out, so the reader of the JSON finds the
    // same four keys each time.
    EXPECT_EQ(to_json(loc).dump(), R"({"id":"a","name":"N","address":null,"created_at":null})");
}

TEST(StoreRecords, UnknownKeysAreSkippedWhateverTheyHold) {
    // The page's own camel-case key is not the host's field.
    auto read = read_library_location_arg(
        Json::parse(R"({"createdAt":"2024","id":"a","extra":[1,{"x":null}],"name":"N","address":"Weg 1"})"));
    ASSERT_TRUE(std::holds_alternative<LibraryLocation>(read)) << cause_of(read);
    const auto& loc = std::get<LibraryLocation>(read);
    // createdAt is not created_at, so it is passed over like "extra" and the field stays empty.
    // The address after the nested value is still read, which shows that the skipping takes in the
    // entire value.
    EXPECT_FALSE(loc.created_at);
    EXPECT_EQ(loc.address, "Weg 1");
}

TEST(StoreRecords, ArrayFormReadsLikeTheObject) {
    // Positions follow the field order id, name, address, created_at. An optional that isn't
    // wanted has to be given as null, as a shorter array is refused.
    auto loc = read_library_location_arg(Json::parse(R"(["a","N",null,"2024-01-01"])"));
    ASSERT_TRUE(std::holds_alternative<LibraryLocation>(loc)) << cause_of(loc);
    EXPECT_EQ(to_json(std::get<LibraryLocation>(loc)).dump(),
              R"({"id":"a","name":"N","address":null,"created_at":"2024-01-01"})");

    // Seven positions: id, location_id, name, wide, long, data, created_at. The integer 25 becomes
    // a float and is written back as 25.0.
    auto range = read_library_range_arg(Json::parse(R"(["r","a","Bahn 1",25,50.5,"{}",null])"));
    ASSERT_TRUE(std::holds_alternative<LibraryRange>(range)) << cause_of(range);
    EXPECT_EQ(to_json(std::get<LibraryRange>(range)).dump(),
              R"({"id":"r","location_id":"a","name":"Bahn 1","wide":25.0,"long":50.5,"data":"{}","created_at":null})");
}

TEST(StoreRecords, RefusedValuesNameTheirCause) {
    // range chooses the reader, true for a range and false for a location; what is shown if the
    // case fails.
    struct Case {
        const char* what;
        bool range;
        const char* json;
        const char* cause;
    };
    // Values are checked in the order they stand in the JSON, so a wrong type is reported before
    // an absent field: address true wins over the bad id and the absent name. Absent fields are
    // looked for afterwards in field order, so location_id is named before wide. Arrays work
    // alike: ["r",{},"N"] fails on its map before its length of 3 counts.
    const Case cases[] = {
        {"missing id", false, R"({"name":"N"})", "missing field `id`"},
        {"first missing in field order", true, R"({"name":"N","id":"r"})", "missing field `location_id`"},
        {"range without wide", true, R"({"id":"r","location_id":"a","name":"N","long":1})", "missing field `wide`"},
        {"wide as text", true, R"({"id":"r","location_id":"a","name":"N","wide":"25","long":1})",
         "invalid type: string \"25\", expected f64"},
        {"required text null", false, R"({"id":null,"name":"N"})", "invalid type: null, expected a string"},
        {"optional text number", false, R"({"id":"a","name":"N","address":5})",
         "invalid type: integer `5`, expected a string"},
        {"first bad member wins", false, R"({"address":true,"id":1})",
         "invalid type: boolean `true`, expected a string"},
        {"float name", true, R"({"id":"r","location_id":"a","name":1.5})",
         "invalid type: floating point `1.5`, expected a string"},
        {"short location array", false, R"(["a","N"])",
         "invalid length 2, expected struct LibraryLocation with 4 elements"},
        {"short range array", true, R"(["r","a","N"])",
         "invalid length 3, expected struct LibraryRange with 7 elements"},
        {"empty array", false, "[]", "invalid length 0, expected struct LibraryLocation with 4 elements"},
        {"long array", false, R"(["a","N",null,null,"x"])", "invalid length 5, expected fewer elements in array"},
        {"bad element before short end", true, R"(["r",{},"N"])", "invalid type: map, expected a string"},
        {"array element list", true, R"(["r","a","N",[1],1,null,null])", "invalid type: sequence, expected f64"},
        {"null", false, "null", "invalid type: null, expected struct LibraryLocation"},
        {"string", true, R"("r")", "invalid type: string \"r\", expected struct LibraryRange"},
        {"number", true, "7", "invalid type: integer `7`, expected struct LibraryRange"},
    };
    for (const auto& c : cases) {
        const Json value = Json::parse(c.json);
        const std::string cause =
            c.range ? cause_of(read_library_range_arg(value)) : cause_of(read_library_location_arg(value));
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST(StoreRecords, FloatsKeepTheirValueAndNonFiniteOnesBecomeNull) {
    LibraryRange r{"r", "a", "N", 25, 0.1, std::nullopt, std::nullopt};
    EXPECT_EQ(to_json(r)["wide"].dump(), "25.0");
    EXPECT_EQ(to_json(r)["long"].dump(), "0.1");
    // JSON has no way to write infinity or NaN, so both become null. Such a record can't be read
    // back, because wide and long refuse null.
    r.wide = std::numeric_limits<double>::infinity();
    r.long_ = std::nan("");
    EXPECT_TRUE(to_json(r)["wide"].is_null());
    EXPECT_TRUE(to_json(r)["long"].is_null());
    // An integer argument is read as the nearest float.
    auto read = read_library_range_arg(Json::parse(R"({"id":"r","location_id":"a","name":"N","wide":9007199254740993,"long":-3})"));
    ASSERT_TRUE(std::holds_alternative<LibraryRange>(read)) << cause_of(read);
    // 9007199254740993 is 2^53 + 1, which a double can't hold. It lies midway between two doubles
    // and rounds to the even one, 2^53. The argument is accepted with that loss.
    EXPECT_EQ(std::get<LibraryRange>(read).wide, 9007199254740992.0);
    EXPECT_EQ(std::get<LibraryRange>(read).long_, -3.0);
}

TEST(StoreRecords, MatchSummaryKeysAndNullTime) {
    // The summary uses the camel-case key updatedAt, while the library records write created_at,
    // so the two forms mustn't be unified. The time stays a string of digits and isn't turned into
    // a number.
    EXPECT_EQ(to_json(MatchSummary{"m", "Cup", "1700000000"}).dump(),
              R"({"id":"m","name":"Cup","updatedAt":"1700000000"})");
    EXPECT_EQ(to_json(MatchSummary{"m", "Cup", std::nullopt}).dump(), R"({"id":"m","name":"Cup","updatedAt":null})");
}
