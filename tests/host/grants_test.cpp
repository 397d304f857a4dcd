// The grant table of window "main" and the admission check.
#include <gtest/gtest.h>

#include "config/grants.h"

using namespace parcora;

namespace {

// Reads the table from grant_table() and puts calls to admit_call(), which decides by command
// name, caller and table whether a call goes through. The first test fixes the shape of the table,
// and the admission test runs against that same table, so its verdicts rest on that shape. The
// glob test covers the pattern matching on its own.
TEST(Grants, TheTableHoldsThePluginCommandsOfTheWindow) {
    const GrantTable& t = grant_table();
    // The addends come to 104, so a plugin command added or dropped must change one of them.
    EXPECT_EQ(t.grants.size(), 8u + 3 + 4 + 8 + 5 + 22 + 8 + 1 + 1 + 12 + 4 + 28);
    for (const auto& [name, grants] : t.grants) {
        EXPECT_TRUE(name.starts_with("plugin:")) << name;
        // Stops here on an empty list, because the next lines index grants[0].
        ASSERT_EQ(grants.size(), 1u) << name;
        EXPECT_EQ(grants[0].origin, CommandGrant::Origin::Local);
        EXPECT_EQ(grants[0].window_patterns, std::vector<std::string>{"main"});
        EXPECT_TRUE(grants[0].webview_patterns.empty());
        EXPECT_FALSE(grants[0].scope);
    }
    EXPECT_TRUE(t.refused.empty());
    // This flag is why the admission test lets even "no_such_host_command" through for a local
    // caller.
    EXPECT_FALSE(t.host_commands_need_grants);
    ASSERT_EQ(t.global_scopes.size(), 1u);
    EXPECT_TRUE(t.global_scopes.at("fs").allow.empty());
    EXPECT_TRUE(t.global_scopes.at("fs").deny.empty());
}

TEST(Grants, AdmissionByNameWindowAndOrigin) {
    // The defaults of Caller must describe the local page in "main", or the admitted plugin cases
    // below would fail.
    const Caller main_page{};
    Caller other_window{"settings", "settings", true, ""};
    Caller remote_page{"main", "main", false, "https://example.com/"};
    struct Case {
        const char* command;
        // Holds a reference, so the callers above have to outlive the table.
        const Caller& caller;
        bool admitted;
    } cases[] = {
        {"plugin:dialog|save", main_page, true},
        {"plugin:dialog|open", main_page, true},
        {"plugin:shell|open", main_page, true},
        {"plugin:window|title", main_page, true},
        {"plugin:fs|write_text_file", main_page, true},
        {"plugin:window|set_title", main_page, false},
        {"plugin:fs|write_file", main_page, false},
        {"plugin:shell|execute", main_page, false},
        {"plugin:dialog|Save", main_page, false},
        {"plugin:dialog|save", other_window, false},
        {"plugin:dialog|save", remote_page, false},
        {"save_pdf", main_page, true},
        {"temp_dir", main_page, true},
        {"no_such_host_command", main_page, true},
        {"save_pdf", remote_page, false},
        {"temp_dir", other_window, true},
    };
    for (auto& c : cases) EXPECT_EQ(admit_call(grant_table(), c.command, c.caller).admitted, c.admitted) << c.command;
    auto admitted = admit_call(grant_table(), "plugin:dialog|save", main_page);
    ASSERT_EQ(admitted.grants.size(), 1u) << "the plugin receives the grants that held";
    EXPECT_EQ(not_allowed_text("plugin:window|set_title"), "Command plugin:window|set_title not allowed by ACL");
}

TEST(Grants, GlobPatterns) {
    EXPECT_TRUE(glob_matches("main", "main"));
    EXPECT_FALSE(glob_matches("main", "main2"));
    EXPECT_FALSE(glob_matches("main", "mai"));
    EXPECT_TRUE(glob_matches("m*", "main"));
    // The first star takes "m" and the second takes "i".
    EXPECT_TRUE(glob_matches("*a*n", "main"));
    // Each question mark takes exactly one character, so "m?n" fits three letters and not the four
    // of "main".
    EXPECT_TRUE(glob_matches("m??n", "main"));
    EXPECT_FALSE(glob_matches("m?n", "main"));
    EXPECT_TRUE(glob_matches("*", ""));
}

}  // namespace
