// A page call as it crosses the bridge, and the JSON text that goes back.
#include <gtest/gtest.h>

#include <variant>

#include "gtk/page_call.h"

namespace parcora {
namespace {

// Key order shows in the written text: "path" was sent before "bytes" and must come back so, where
// a record sorted by key would put "bytes" first.
TEST(WindowPageCallTest, ReadsNameAndArgumentsKeepingKeyOrder) {
    auto parsed = parse_page_call(R"({"cmd":"save_pdf","args":{"path":"/tmp/a.pdf","bytes":[37,80]}})");
    ASSERT_TRUE(std::holds_alternative<PageCall>(parsed));
    const PageCall& call = std::get<PageCall>(parsed);
    EXPECT_EQ(call.name, "save_pdf");
    EXPECT_EQ(json_text(call.args), R"({"path":"/tmp/a.pdf","bytes":[37,80]})");
}

// Absent, null, array and string arguments all give the same empty record, and the call itself
// still parses.
TEST(WindowPageCallTest, MissingOrNonRecordArgumentsBecomeTheEmptyRecord) {
    for (const char* text : {R"({"cmd":"downloads_dir"})", R"({"cmd":"downloads_dir","args":null})",
                             R"({"cmd":"downloads_dir","args":[1,2]})", R"({"cmd":"downloads_dir","args":"x"})"}) {
        auto parsed = parse_page_call(text);
        ASSERT_TRUE(std::holds_alternative<PageCall>(parsed)) << text;
        EXPECT_EQ(std::get<PageCall>(parsed).args, Json::object()) << text;
    }
}

// The parse result holds either a call or an error text. A missing, non-string or empty "cmd"
// counts as an error, just like broken JSON.
TEST(WindowPageCallTest, MessagesThatAreNoCallAreRejectedWithAText) {
    for (const char* text : {"", "not json", "[]", R"({"args":{}})", R"({"cmd":7})", R"({"cmd":""})", "{\"cmd\":"}) {
        auto parsed = parse_page_call(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the text free.
        EXPECT_EQ(std::get<std::string>(parsed).rfind("invalid page call: ", 0), 0u) << text;
    }
}

// The lone byte FF comes out as EF BF BD, the UTF-8 form of U+FFFD, while valid umlauts pass
// unescaped.
TEST(WindowPageCallTest, AnswersAreValidJsonEvenForInvalidUtf8) {
    EXPECT_EQ(json_text(Json("IO error: bad \xff name")), "\"IO error: bad \xEF\xBF\xBD name\"");
    EXPECT_EQ(json_text(Json(nullptr)), "null");
    EXPECT_EQ(json_text(Json("Grüße")), "\"Grüße\"");
}

// The colon belongs to the prefix: "plugins" shares the first six letters and is no plugin
// command.
TEST(WindowPageCallTest, PluginCommandsAreRecognisedByTheirPrefix) {
    EXPECT_TRUE(is_plugin_command("plugin:dialog|save"));
    EXPECT_TRUE(is_plugin_command("plugin:window|set_title"));
    EXPECT_FALSE(is_plugin_command("save_pdf"));
    EXPECT_FALSE(is_plugin_command("plugins"));
}

}  // namespace
}  // namespace parcora
