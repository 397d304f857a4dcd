// Reading the page's call messages, with byte lists on their fast path, and
// writing byte lists and other values back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <variant>

#include "call_args.h"
#include "call_message.h"

using namespace parcora;

namespace {

// A refused text is recorded as a failure, yet an empty CallMessage comes back, so the calling
// test runs on instead of throwing from std::get.
CallMessage read_ok(const std::string& text) {
    auto r = read_call_message(text);
    if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << *e << " for " << text;
    return std::holds_alternative<CallMessage>(r) ? std::get<CallMessage>(r) : CallMessage{};
}

TEST(CallMessage, ReadsNameAndRecord) {
    CallMessage m = read_ok(R"({"cmd":"save_pdf","args":{"path":"a\"\\b\u00e4\n","bytes":[0, 7 ,255],"n":{"k":[1]}}})");
    EXPECT_EQ(m.cmd, "save_pdf");
    EXPECT_EQ(m.args["path"], "a\"\\b\xC3\xA4\n");
    ASSERT_TRUE(m.args["bytes"].is_binary()) << "a byte list directly in the record is one byte run";
    auto bytes = read_byte_list_arg(m.args["bytes"]);
    EXPECT_EQ(std::get<Bytes>(bytes), (Bytes{0, 7, 255}));
    EXPECT_TRUE(m.args["n"]["k"].is_array()) << "deeper lists stay general";
    // The expected order is not alphabetical, so a record that sorted its keys would give bytes,
    // n, path and fail.
    std::vector<std::string> keys;
    for (auto& [k, v] : m.args.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "bytes", "n"})) << "key order is kept";
}

// One unfit element keeps the whole list a general array, and the byte-list reader then names that
// element as the cause. 1e2 is refused although its value is whole and in range, because it is
// written as a floating point number.
TEST(CallMessage, ListsThatAreNoByteRunStayGeneral) {
    struct Case {
        const char* list;
        const char* expected_cause;  // what the byte-list reader then says
    } cases[] = {
        {"[256]", "invalid value: integer `256`, expected u8"},
        {"[-1]", "invalid value: integer `-1`, expected u8"},
        {"[1.5]", "invalid type: floating point `1.5`, expected u8"},
        {"[1e2]", "invalid type: floating point `100.0`, expected u8"},
        {"[1,\"2\"]", "invalid type: string \"2\", expected u8"},
        {"[null]", "invalid type: null, expected u8"},
    };
    for (auto& c : cases) {
        CallMessage m = read_ok(std::string(R"({"cmd":"x","args":{"bytes":)") + c.list + "}}");
        EXPECT_TRUE(m.args["bytes"].is_array()) << c.list;
        auto r = read_byte_list_arg(m.args["bytes"]);
        // This has to be fatal, as std::get below throws when the reader gave bytes instead of a
        // cause.
        ASSERT_TRUE(std::holds_alternative<ArgCause>(r)) << c.list;
        EXPECT_EQ(std::get<ArgCause>(r).text, c.expected_cause) << c.list;
    }
    // Only the bytes read are checked for an empty list, not whether the record holds it as a byte
    // run or an array.
    CallMessage empty = read_ok(R"({"cmd":"x","args":{"bytes":[]}})");
    EXPECT_EQ(std::get<Bytes>(read_byte_list_arg(empty.args["bytes"])), Bytes{});
}

// The cases cover text that is no record, a missing, non-string or empty command, a message cut
// short or followed by more text, a byte list closed by the wrong bracket, an unknown escape and
// runaway nesting. Only the refusal is checked, not its wording.
TEST(CallMessage, RefusesWhatIsNoCall) {
    for (std::string text : std::vector<std::string>{"", "[]", "{\"args\":{}}", "{\"cmd\":5}", "{\"cmd\":\"\"}", "{\"cmd\":\"x\"", "{\"cmd\":\"x\"} x",
                             "{\"cmd\":\"x\",\"args\":{\"b\":[1,2}}", "{\"cmd\":\"x\",\"args\":{\"s\":\"\\q\"}}",
                             std::string(1000, '[')}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(read_call_message(text))) << text;
    }
}

// The message itself is depth 0, its record 1 and the value under "a" depth 2;
// a value deeper than 256 is refused where it starts. The message around the
// value is 23 characters, so the offsets below count from there.
TEST(CallMessage, DepthLimitAroundTheLimit) {
    // The n-th nested list or record sits at depth n + 1, so the 256th is the first one too deep.
    // A value inside the innermost one counts as a level too, which is why 255 levels pass when
    // empty and fail around a 1.
    struct Case {
        const char* shape;  // "array" or "object"
        int levels;         // lists or records nested under "a"
        const char* innermost;
        long refused_at;  // offset of the refusal, or -1 when the message is read
    };
    // Each list adds one character, so the refused value starts at 23 + 255 = 278; each record
    // adds the five of {"k": and gives 23 + 255 * 5 = 1298. Deeper nesting keeps the same offset,
    // since reading stops at the first value beyond the limit.
    const Case cases[] = {
        {"array", 254, "", -1},     {"array", 255, "", -1},     {"array", 256, "", 278},   {"array", 257, "", 278},
        {"array", 254, "1", -1},    {"array", 255, "1", 278},   {"array", 1000, "", 278},
        {"object", 254, "", -1},    {"object", 255, "", -1},    {"object", 256, "", 1298}, {"object", 257, "", 1298},
        {"object", 254, "\"k\":1", -1}, {"object", 255, "\"k\":1", 1298},
    };
    for (const Case& c : cases) {
        const bool array = std::string_view(c.shape) == "array";
        const std::string open = array ? "[" : "{\"k\":", close = array ? "]" : "}";
        std::string value;
        // Counting starts at 1 because the innermost level is added on its own below, with its
        // content.
        for (int i = 1; i < c.levels; ++i) value += open;
        value += (array ? "[" : "{") + std::string(c.innermost) + close;
        for (int i = 1; i < c.levels; ++i) value += close;
        const std::string text = "{\"cmd\":\"c\",\"args\":{\"a\":" + value + "}}";
        const std::string label = std::string(c.shape) + " x" + std::to_string(c.levels) + " around '" + c.innermost + "'";
        auto r = read_call_message(text);
        if (c.refused_at < 0) {
            EXPECT_TRUE(std::holds_alternative<CallMessage>(r)) << label;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(r)) << label;
            EXPECT_EQ(std::get<std::string>(r),
                      "malformed call message at offset " + std::to_string(c.refused_at) + ": nested too deeply")
                << label;
        }
    }
}

// Arguments that are absent, null or a list do not make the call fail; the command name still
// counts and the record is empty.
TEST(CallMessage, MissingOrOddArgumentsAreTheEmptyRecord) {
    EXPECT_EQ(read_ok(R"({"cmd":"temp_dir"})").args, Json::object());
    EXPECT_EQ(read_ok(R"({"cmd":"temp_dir","args":null})").args, Json::object());
    EXPECT_EQ(read_ok(R"({"cmd":"temp_dir","args":[1,2]})").args, Json::object());
}

// All 256 values are written once, so numbers of one, two and three digits are covered, and both
// ends of the range.
TEST(CallMessage, ByteListRoundTrip) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    std::string text = byte_list_json(all);
    // The general JSON writer, given the same values as ints, sets the expected text, so the byte
    // writer must match it to the character, separators included.
    EXPECT_EQ(text, Json(std::vector<int>(all.begin(), all.end())).dump());
    // read_call_args takes the record alone, without the message and command name around it.
    auto args = read_call_args("{\"bytes\":" + text + "}");
    EXPECT_EQ(std::get<Bytes>(read_byte_list_arg(std::get<Json>(args)["bytes"])), all);
    EXPECT_EQ(byte_list_json({}), "[]");
}

// Whole values must keep their ".0" and negative zero its sign, so a float still reads as a float.
// Infinity has no JSON number and becomes null.
TEST(CallMessage, JsonTextWritesEachFloatInItsShortestForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {25, "25.0"},
        {-3, "-3.0"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {50.5, "50.5"},
        {1.0 / 3, "0.3333333333333333"},
        // The JSON writer's own digits give 40.996107511927534 and 148.13706412847841 here.
        {40.99610751192753, "40.99610751192753"},
        {148.1370641284784, "148.1370641284784"},
        {0.0001, "0.0001"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1.5e-7, "1.5e-07"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json_text(Json(c.value)), c.text) << c.text;
        // Checks the table itself: each expected text must read back as the very same double, so a
        // short form that lost digits would show. "null" is no number, for which strtod gives 0.
        // Since -0.0 equals 0.0 here, only the text comparison above guards the sign.
        EXPECT_EQ(std::strtod(c.text, nullptr), std::isfinite(c.value) ? c.value : 0) << c.text;
    }
    // Everything else is written as the JSON writer writes it, key order kept.
    const Json list = Json::parse(R"([{"z":1,"a":[true,null,-2,"ä\"\n"],"m":{}}, []])");
    // The list holds no float, so both writers must agree exactly.
    EXPECT_EQ(json_text(list), list.dump());
    // The byte FF occurs in no valid UTF-8, so it must come out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(json_text(Json(std::string("A\xff"))), "\"A\xef\xbf\xbd\"");
}

}  // namespace
