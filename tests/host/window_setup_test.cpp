// The set-up step: prepares library.db and reports the app-data folder; a
// failure is written to the error output and never stops the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "gtk/host_setup.h"

namespace parcora {
namespace {

namespace fs = std::filesystem;

// Sets or, given nullopt, unsets an environment variable for one scope and puts the former state
// back at the end, including the state of not being set. In the tests below it is a local of the
// test body, so the restore happens before TearDown removes the folder.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string first, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class WindowSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs and tests apart; removing the folder first
        // clears leftovers from an earlier process with the same id.
        root_ = fs::temp_directory_path() /
                ("parcora-setup-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    struct Output {
        std::string out, err;
    };
    // Both streams are captured apart, so a test can tell a reported error from the folder line.
    Output run_setup() {
        std::ostringstream out, err;
        host_setup(out, err);
        return {out.str(), err.str()};
    }

    fs::path root_;
};

TEST_F(WindowSetupTest, NormalStartReportsTheFolderAndCreatesTheDatabase) {
    EnvVar xdg("XDG_DATA_HOME", root_.string());
    Output o = run_setup();
    EXPECT_EQ(o.out, "Parcora AppData: " + (root_ / "Parcora").string() + "\n");
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(fs::is_regular_file(root_ / "Parcora" / "library.db"));
    // A second start finds everything in place and says the same.
    Output again = run_setup();
    EXPECT_EQ(again.out, o.out);
    EXPECT_EQ(again.err, "");
}

// A relative XDG_DATA_HOME does not count, and with HOME unset as well there is nothing to fall
// back on.
TEST_F(WindowSetupTest, NoDataHomeKnownWritesTheErrorAndNoFolderLine) {
    EnvVar xdg("XDG_DATA_HOME", "relative/path");
    EnvVar home("HOME", std::nullopt);
    Output o = run_setup();
    EXPECT_EQ(o.err, "Library-DB init failed: App data directory not found\n");
    EXPECT_EQ(o.out, "");
}

// The folder itself can be made here, so its line still appears beside the error. Only the prefix
// is compared, since the rest is SQLite's wording.
TEST_F(WindowSetupTest, UnopenableDatabaseIsReportedAndTheFolderStillNamed) {
    EnvVar xdg("XDG_DATA_HOME", root_.string());
    fs::create_directories(root_ / "Parcora" / "library.db");  // a folder where the file belongs
    Output o = run_setup();
    EXPECT_EQ(o.err.rfind("Library-DB init failed: SQLite error: ", 0), 0u) << o.err;
    EXPECT_EQ(o.err.back(), '\n');
    EXPECT_EQ(o.out, "Parcora AppData: " + (root_ / "Parcora").string() + "\n");
}

// A regular file stands where a parent folder is needed, so creating the folder fails and, unlike
// with a bad database, no folder line is written.
TEST_F(WindowSetupTest, UncreatableFolderIsAnIoError) {
    std::ofstream(root_ / "data") << "a file where the data folder belongs";
    EnvVar xdg("XDG_DATA_HOME", (root_ / "data").string());
    Output o = run_setup();
    EXPECT_EQ(o.err.rfind("Library-DB init failed: IO error: ", 0), 0u) << o.err;
    EXPECT_EQ(o.out, "");
}

// E9 starts a three-byte sequence, but the next byte is the slash before "Parcora", so it alone
// becomes EF BF BD.
TEST_F(WindowSetupTest, FolderPathThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const fs::path odd = root_ / "caf\xE9";
    fs::create_directories(odd);
    EnvVar xdg("XDG_DATA_HOME", odd.string());
    Output o = run_setup();
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "Parcora AppData: " + root_.string() + "/caf\xEF\xBF\xBD/Parcora\n");
}

// A sequence cut short becomes one replacement as a whole: E2 82 before "x" gives one. Bytes that
// cannot continue a sequence are replaced singly: after ED only 80 to 9F may follow, so ED A0 80
// gives three.
TEST(WindowPathTextTest, KeepsValidUtf8AndReplacesEachInvalidByte) {
    struct Case {
        const char* raw;
        const char* text;
    };
    // The split literals matter: in "\xFFb" the letter b would be read as another hex digit.
    const Case cases[] = {
        {"/home/j\xC3\xBCrgen", "/home/j\xC3\xBCrgen"},
        {"/a\xFF" "b", "/a\xEF\xBF\xBD" "b"},
        {"/\xC3", "/\xEF\xBF\xBD"},                                   // cut sequence at the end
        {"/\xED\xA0\x80", "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not text
        {"/\xF0\x9F\x8E\xAF", "/\xF0\x9F\x8E\xAF"},                   // four-byte sequence
        {"/\xC0\xAF", "/\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong form
        {"/\xE2\x82x", "/\xEF\xBF\xBDx"},                           // a cut character is one replacement
        {"/\xF0\x9F\x8E", "/\xEF\xBF\xBD"},                          // cut four-byte sequence at the end
        {"/\xE2\xFF", "/\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a bad byte after a start is its own
    };
    for (const Case& c : cases) EXPECT_EQ(path_text(fs::path(c.raw)), c.text) << c.raw;
}

}  // namespace
}  // namespace parcora
