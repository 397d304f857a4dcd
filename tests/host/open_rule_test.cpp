// What shell-open may open: links by the pattern, written files and their folders.
#include <gtest/gtest.h>

#include "open_rule.h"
#include "written_files.h"

using namespace parcora;

namespace {

TEST(OpenRule, LinkPattern) {
    struct Case {
        const char* target;
        bool admitted;
    } cases[] = {
        {"mailto:a", false},          {"mailto:ab", true},       {"mailto:a@b.de", true},
        {"mailto:", false},           {"mailto:@x", false},      {"tel:+49", false},
        {"tel:0049", true},           {"https://a", false},      {"https://ab", true},
        {"http://x.y", true},         {"https://_x", true},      {"https://-x", false},
        {"ftp://host", false},        {"file:///etc/passwd", false}, {"HTTPS://ab", false},
        {"mailto:a\n", false},        {"mailto:a\nb", false},    {"mailto:ab\nc", true},
        {"mailto:\xC3\xA4x", true},   {" https://ab", false},    {"javascript:alert(1)", false},
        {"mailto:\xC1\x81x", false},  // an overlong "A" is no letter
    };
    for (auto& c : cases) {
        EXPECT_EQ(matches_open_link_pattern(c.target), c.admitted) << c.target;
        EXPECT_EQ(open_target_admitted(c.target), c.admitted) << c.target;
    }
    EXPECT_EQ(open_refusal_text(),
              "Scoped command argument at position 0 was found, but failed regex validation "
              "^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+");
}

TEST(OpenRule, WrittenFilesAndTheirFolders) {
    EXPECT_FALSE(open_target_admitted("/srv/open-rule/out/a.pdf"));
    note_written_file("/srv/open-rule/out/a.pdf");
    EXPECT_TRUE(open_target_admitted("/srv/open-rule/out/a.pdf"));
    EXPECT_TRUE(open_target_admitted("/srv/open-rule/out"));
    EXPECT_TRUE(open_target_admitted("/srv/open-rule/out/"));
    for (const char* refused : {"/srv/open-rule", "/srv/open-rule/out/b.pdf", "/srv/open-rule/out/a.pd",
                                "/srv/open-rule/out/../out/a.pdf", "/SRV/open-rule/out/a.pdf", "", "/"}) {
        EXPECT_FALSE(open_target_admitted(refused)) << refused;
    }
    // The page cuts a path that holds "\" at its last "\".
    note_written_file("C:\\Plans\\a.pdf");
    EXPECT_TRUE(open_target_admitted("C:\\Plans"));
    EXPECT_TRUE(open_target_admitted("C:\\Plans\\a.pdf"));
    // A file directly under the root: the page names its folder "/".
    note_written_file("/root-file.pdf");
    EXPECT_TRUE(open_target_admitted("/"));
    // A bare name has no folder to open.
    note_written_file("bare.pdf");
    EXPECT_TRUE(open_target_admitted("bare.pdf"));
    EXPECT_FALSE(open_target_admitted("."));
}

}  // namespace
