// The compiled-in configuration, package information and window icon.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "config/app_config.h"
#include "config/page_files.h"
#include "config/window_icon.h"
#include "parcora_version.h"

namespace parcora {
namespace {

// Compares values built into the program with what they must agree with: literals, the version
// macros, the embedded page's text and the icon file in the source tree. The tests share no state
// and run in any order. The icon test does the real work, reading the ICO directory by hand and
// having ImageMagick decode the first image as an independent reference. This reader gives an
// empty string for a file it cannot open, so a caller checks the size before it indexes the
// result.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ConfigTest, MainWindowAsTheProgramShowsIt) {
    const WindowConfig& w = main_window();
    EXPECT_EQ(w.title, "Parcora");
    EXPECT_EQ(w.page, "index.html");
    EXPECT_EQ(w.width, 1400);
    EXPECT_EQ(w.height, 900);
    EXPECT_EQ(w.min_width, 1100);
    EXPECT_EQ(w.min_height, 700);
    EXPECT_TRUE(w.resizable && w.closable);
    // Joined with "or" under EXPECT_FALSE, so one flag that is set fails the line; the "and" lines
    // around it fail on one flag that is not set.
    EXPECT_FALSE(w.maximized || w.fullscreen || w.always_on_top);
    EXPECT_TRUE(w.visible && w.focused && w.decorations);
    EXPECT_EQ(w.theme, WindowTheme::Dark);
    EXPECT_EQ(app_config().windows.size(), 1u);
}

TEST(ConfigTest, IdentityAndPackageInformation) {
    const AppContext& ctx = app_context();
    EXPECT_EQ(ctx.config.product_name, "Parcora");
    EXPECT_EQ(ctx.config.version, PARCORA_VERSION);
    EXPECT_FALSE(ctx.config.identifier.empty());
    EXPECT_EQ(ctx.package.version,
              (SemanticVersion{PARCORA_VERSION_MAJOR, PARCORA_VERSION_MINOR, PARCORA_VERSION_PATCH, "", ""}));
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(ctx.page_api_scripts.size(), 1u);
    EXPECT_EQ(ctx.page_api_scripts[0], page_api_script());
    // The relay script has to name both page handlers, while the script offered to the page must
    // not mention messageHandlers. Renaming a handler constant without the relay text fails here.
    EXPECT_NE(bridge_relay_script().find("handlers." + std::string(page_call_handler)), std::string_view::npos);
    EXPECT_NE(bridge_relay_script().find("handlers." + std::string(page_language_handler)), std::string_view::npos);
    EXPECT_EQ(page_api_script().find("messageHandlers"), std::string_view::npos) << "only the relay reaches the handler";
    // Built once: the same record every time.
    EXPECT_EQ(&app_context(), &ctx);
}

// The page is built with the project version too: its first view shows it, and
// its script carries it (as the help view and the PDF footers show it).
TEST(ConfigTest, TheEmbeddedPageHasTheProgramsVersion) {
    const std::string version(app_config().version);
    const auto index = read_page_file("/index.html");
    ASSERT_TRUE(index);
    // The closing "<" pins the end of the number: without it, version 0.9.5 would also be found
    // inside 0.9.51. The quotes in the script check below do the same on both sides.
    EXPECT_NE(index->find("STANDALONE V" + version + "<"), std::string::npos);
    const auto script = read_page_file("/app.js");
    ASSERT_TRUE(script);
    EXPECT_NE(script->find("\"" + version + "\""), std::string::npos);
}

TEST(ConfigTest, SemanticVersionParsing) {
    struct Case {
        const char* text;
        bool ok;
        SemanticVersion v;
    };
    // A plus sign starts the build part, so the dash in "+meta-data" begins no pre-release.
    // Refused are a missing or fourth number, leading zeros (01, and -01 in a pre-release), and
    // empty identifiers as in "1.0.0-" and "a..b".
    const Case cases[] = {
        {"0.9.51", true, {0, 9, 51, "", ""}},
        {"1.0.0-rc.1+build.7", true, {1, 0, 0, "rc.1", "build.7"}},
        {"10.20.30+meta-data", true, {10, 20, 30, "", "meta-data"}},
        {"0.9", false, {}},
        {"0.9.51.2", false, {}},
        {"01.9.51", false, {}},
        {"0.9.x", false, {}},
        {"1.0.0-", false, {}},
        {"1.0.0-01", false, {}},
        {"1.0.0-a..b", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto v = parse_semantic_version(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // Tests v as well, so that a text wrongly refused is reported above and not dereferenced
        // here.
        if (c.ok && v) {
            EXPECT_EQ(*v, c.v) << c.text;
        }
    }
}

// The window icon must be exactly the first image of the program icon, decoded.
TEST(ConfigTest, WindowIconIsTheFirstImageOfTheProgramIcon) {
    const WindowIcon& icon = window_icon();
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    // 32 × 32 pixels at 4 bytes each make 4096.
    ASSERT_EQ(icon.pixels.size(), 4096u);

    const std::string ico = read_file(PARCORA_SOURCE_DIR "/icons/icon.ico");
    // A header of 6 bytes and six directory entries of 16 make 102 bytes; the reads below index
    // without a check of their own.
    ASSERT_GE(ico.size(), 6u + 6 * 16);
    // Little-endian reads. The cast to uint8_t comes first because a plain char of 0x80 or more
    // may be negative and would fill the upper bits.
    auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(ico[at])) | unsigned(std::uint8_t(ico[at + 1])) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u16(2), 1u);  // an icon, not a cursor
    ASSERT_EQ(u16(4), 6u);
    const unsigned sizes[] = {32, 16, 24, 48, 64, 256};
    for (unsigned i = 0; i < 6; ++i) {
        const std::size_t e = 6 + 16 * i;
        // The width is a single byte, so 256 does not fit and is stored as 0.
        const unsigned size = std::uint8_t(ico[e]) == 0 ? 256 : std::uint8_t(ico[e]);
        EXPECT_EQ(size, sizes[i]) << "image " << i;
        EXPECT_EQ(u16(e + 6), 32u) << "image " << i;
        EXPECT_EQ(ico.compare(u32(e + 12), 8, "\x89PNG\r\n\x1a\n"), 0) << "image " << i << " is a PNG";
    }
    // Decode the first image with ImageMagick and compare pixel for pixel.
    const std::string first = ico.substr(u32(6 + 12), u32(6 + 8));
    const std::string png_path = ::testing::TempDir() + "parcora-icon-first.png";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before convert opens it.
    std::ofstream(png_path, std::ios::binary) << first;
    FILE* p = popen(("convert '" + png_path + "' -depth 8 rgba:-").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string decoded;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) decoded.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    // Must hold before std::equal, which takes its length from decoded and would otherwise run
    // past the icon's pixels.
    ASSERT_EQ(decoded.size(), 4096u);
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), icon.pixels.begin(),
                           [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));
}

}  // namespace
}  // namespace parcora
