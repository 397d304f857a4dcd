// Reading the page's argument records of the file dialogs and of opening a
// path, before the window layer shows or opens anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "plugin_args.h"

using namespace parcora;
namespace fs = std::filesystem;

namespace {

// Checks how JSON arguments for the save and open dialogs and for opening a path become typed
// requests or a refusal text. Both readers return a variant that holds one or the other, and the
// two helpers each unpack one side of the dialog result so that the tables can compare plain
// values. The tests go from refused options through accepted ones to the splitting of the default
// path, and end with NUL bytes, the open target and the file name patterns.
std::string refusal_of(const std::variant<DialogRequest, std::string>& read) {
    // The placeholder makes options that were wrongly accepted show up as a text mismatch, where
    // std::get would throw.
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "(read)";
}

DialogRequest request_of(const Json& args, bool save) {
    auto read = read_dialog_request(args, save);
    // Records the failure with the refusal and the arguments, then lets the caller go on with a
    // default request, so one bad case does not end a table.
    if (auto* refusal = std::get_if<std::string>(&read)) ADD_FAILURE() << *refusal << " for " << args.dump();
    return std::holds_alternative<DialogRequest>(read) ? std::get<DialogRequest>(read) : DialogRequest{};
}

TEST(PluginArgs, DialogOptionsThatCannotBeReadAreRefused) {
    // The save flag also picks the command named in the refusal. An absent key, a wrong type and a
    // missing field of a filter each have their own wording. In the last case both title and
    // filters are wrong, and only the title, which is read first, is reported.
    struct Case {
        const char* name;
        bool save;
        Json args;
        const char* refusal;
    } cases[] = {
        {"no options", true, Json::object(),
         "invalid args `options` for command `save`: command save missing required key options"},
        {"options no record", false, {{"options", "x"}},
         "invalid args `options` for command `open`: invalid type: string \"x\", expected struct DialogOptions"},
        {"title no text", true, {{"options", {{"title", 5}}}},
         "invalid args `options` for command `save`: invalid type: integer `5`, expected a string"},
        {"default path no text", false, {{"options", {{"defaultPath", true}}}},
         "invalid args `options` for command `open`: invalid type: boolean `true`, expected a string"},
        {"filters no list", true, {{"options", {{"filters", "pdf"}}}},
         "invalid args `options` for command `save`: invalid type: string \"pdf\", expected a sequence"},
        {"filter no record", true, {{"options", {{"filters", {5}}}}},
         "invalid args `options` for command `save`: invalid type: integer `5`, expected struct DialogFilter"},
        {"filter without name", true, {{"options", {{"filters", {{{"extensions", {"pdf"}}}}}}}},
         "invalid args `options` for command `save`: missing field `name`"},
        {"filter without extensions", true, {{"options", {{"filters", {{{"name", "PDF"}}}}}}},
         "invalid args `options` for command `save`: missing field `extensions`"},
        {"extension no text", true, {{"options", {{"filters", {{{"name", "PDF"}, {"extensions", {1}}}}}}}},
         "invalid args `options` for command `save`: invalid type: integer `1`, expected a string"},
        {"directory no flag", false, {{"options", {{"directory", "yes"}}}},
         "invalid args `options` for command `open`: invalid type: string \"yes\", expected a boolean"},
        {"multiple no flag", false, {{"options", {{"multiple", 1}}}},
         "invalid args `options` for command `open`: invalid type: integer `1`, expected a boolean"},
        {"the first bad field is named", true, {{"options", {{"title", 5}, {"filters", "pdf"}}}},
         "invalid args `options` for command `save`: invalid type: integer `5`, expected a string"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal_of(read_dialog_request(c.args, c.save)), c.refusal) << c.name;
}

TEST(PluginArgs, DialogOptionsBecomeTheRequest) {
    // The directory option is a string here, which the open dialog refuses as no boolean. The save
    // dialog does not read it, so the request still succeeds.
    DialogRequest save = request_of(
        {{"options",
          {{"title", "PDF speichern unter…"},
           {"filters", {{{"name", "PDF"}, {"extensions", {"pdf", "PDF"}}}, {{"name", "Alle"}, {"extensions", {"*"}}}}},
           {"directory", "ignored by the save dialog"}}}},
        true);
    EXPECT_EQ(save.kind, DialogRequest::Kind::Save);
    EXPECT_EQ(save.title, "PDF speichern unter…");
    // Stops the test if the count is wrong, since the next lines index both filters.
    ASSERT_EQ(save.filters.size(), 2u);
    EXPECT_EQ(save.filters[0].name, "PDF");
    // Extensions keep their order and letter case, and "pdf" and "PDF" are not merged.
    EXPECT_EQ(save.filters[0].extensions, (std::vector<std::string>{"pdf", "PDF"}));
    EXPECT_EQ(save.filters[1].extensions, (std::vector<std::string>{"*"}));
    EXPECT_FALSE(save.multiple);

    // A null title counts as not given, so it is not refused the way a number is.
    DialogRequest folder = request_of({{"options", {{"directory", true}, {"multiple", false}, {"title", nullptr}}}}, false);
    EXPECT_EQ(folder.kind, DialogRequest::Kind::OpenFolder);
    EXPECT_EQ(folder.title, "") << "no title: the dialog's own";
    // Without the directory option the open dialog picks files, and multiple is carried over as
    // given.
    DialogRequest files = request_of({{"options", {{"multiple", true}}}}, false);
    EXPECT_EQ(files.kind, DialogRequest::Kind::OpenFile);
    EXPECT_TRUE(files.multiple);
}

TEST(PluginArgs, DefaultPathGivesTheStartFolderAndTheProposedName) {
    // The reader tells a folder from a file by looking at the disk, so these cases need a folder
    // that exists on any machine. Its path is taken whole as the start folder, not split into
    // parent and name.
    const std::string existing = fs::temp_directory_path().string();
    struct Case {
        const char* name;
        bool save;
        // Kept as JSON so that the table can also hold null, which acts like an empty text.
        Json default_path;
        // An empty optional means the dialog gets no preset. "/home/u/Downloads/Stage 1.pdf"
        // splits at its last separator into folder and name, and "/a.pdf" keeps "/" as its folder.
        // "/not/there/" does not exist, but its final separator marks it as a folder, and it keeps
        // that separator.
        std::optional<std::string> folder;
        // Only the save cases expect a name; for the open dialog the file part of the path is
        // dropped.
        std::optional<std::string> file_name;
    } cases[] = {
        {"save: a full path", true, "/home/u/Downloads/Stage 1.pdf", "/home/u/Downloads", "Stage 1.pdf"},
        {"save: a bare name", true, "match.json", std::nullopt, "match.json"},
        {"save: a file under the root", true, "/a.pdf", "/", "a.pdf"},
        {"save: an existing folder", true, existing, existing, std::nullopt},
        {"save: a folder by its separator", true, "/not/there/", "/not/there/", std::nullopt},
        {"open: a file path gives its folder", false, "/home/u/Downloads/a.json", "/home/u/Downloads", std::nullopt},
        {"open: a bare name gives nothing", false, "a.json", std::nullopt, std::nullopt},
        {"open: an existing folder", false, existing, existing, std::nullopt},
        {"empty", true, "", std::nullopt, std::nullopt},
        {"null", true, nullptr, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        DialogRequest r = request_of({{"options", {{"defaultPath", c.default_path}}}}, c.save);
        EXPECT_EQ(r.folder, c.folder) << c.name;
        EXPECT_EQ(r.file_name, c.file_name) << c.name;
    }
}

TEST(PluginArgs, APathWithANulIsRefused) {
    // The system would see only the part before the NUL: an existing folder here.
    const std::string cut = fs::temp_directory_path().string() + std::string(1, '\0') + "/x.pdf";
    const std::string refusal = "IO error: file name contained an unexpected NUL byte";
    // Both dialogs and the open target must give this same refusal, so that no reader passes on a
    // shortened path.
    EXPECT_EQ(refusal_of(read_dialog_request({{"options", {{"defaultPath", cut}}}}, true)), refusal);
    EXPECT_EQ(refusal_of(read_dialog_request({{"options", {{"defaultPath", cut}}}}, false)), refusal);
    auto target = read_open_target({{"path", cut}});
    // Must hold before std::get below, which throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<std::string>(target));
    EXPECT_EQ(std::get<std::string>(target), refusal);
}

TEST(PluginArgs, OpenTarget) {
    // Keys other than the path are ignored and do not cause a refusal.
    auto read = read_open_target({{"path", "/out/a.pdf"}, {"with", "ignored"}});
    ASSERT_TRUE(std::holds_alternative<OpenTarget>(read));
    EXPECT_EQ(std::get<OpenTarget>(read).path, "/out/a.pdf");
    EXPECT_EQ(std::get<std::string>(read_open_target(Json::object())),
              "invalid args `path` for command `open`: command open missing required key path");
    // A path of the wrong type gets a different text from a missing one, although both name the
    // same argument.
    EXPECT_EQ(std::get<std::string>(read_open_target({{"path", 5}})),
              "invalid args `path` for command `open`: invalid type: integer `5`, expected a string");
}

TEST(PluginArgs, ExtensionGlobMatchesEveryLetterCase) {
    // Each letter becomes a class of its lower and upper case, while digits and dots stay, so
    // "mp4" gives "*.[mM][pP]4". Pattern characters are put in brackets to stand for themselves:
    // "[" becomes "[[]" and "]" becomes "[]]". A lone star or an empty extension gives "*" with no
    // dot, which also matches names without an extension.
    struct Case {
        const char* extension;
        const char* glob;
    } cases[] = {
        {"pdf", "*.[pP][dD][fF]"}, {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"}, {"mp4", "*.[mM][pP]4"},
        {"*", "*"},                {"", "*"},                             {"a*?[]", "*.[aA][*][?][[][]]"},
    };
    for (const auto& c : cases) EXPECT_EQ(extension_glob(c.extension), c.glob) << c.extension;
}

}  // namespace
