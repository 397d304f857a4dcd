// The page file table: every file of the built page, served byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "config/page_files.h"

namespace parcora {
namespace {

namespace fs = std::filesystem;
const fs::path dist = fs::path(PARCORA_SOURCE_DIR) / "dist";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PageFilesTest, IndexIsServedAsHtmlIdenticalToTheBuiltPage) {
    std::string_view type;
    auto page = read_page_file("/index.html", &type);
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(*page == read_file(dist / "index.html")) << "dist/index.html changed after the host was built";
    EXPECT_EQ(type.substr(0, 9), "text/html");
    // Decoded once and kept: every request gets the same bytes at the same
    // place, which a response hands out without a copy.
    EXPECT_EQ(read_page_file("/index.html")->data(), page->data());
}

TEST(PageFilesTest, EveryBuiltFileIsInTheTableAndNothingElse) {
    std::set<std::string> built;
    for (const auto& e : fs::recursive_directory_iterator(dist))
        if (e.is_regular_file()) built.insert("/" + fs::relative(e.path(), dist).generic_string());
    std::set<std::string> table;
    for (const PageFile& f : page_files()) {
        table.insert(std::string(f.path));
        auto content = read_page_file(f.path);
        ASSERT_TRUE(content.has_value()) << f.path;
        EXPECT_EQ(content->size(), f.size) << f.path;
        EXPECT_LT(f.brotli_size, f.size + 64) << f.path;
        EXPECT_TRUE(*content == read_file(dist / std::string(f.path.substr(1))))
            << f.path << " differs from dist/ (was the page rebuilt after the host?)";
    }
    EXPECT_EQ(table, built);
}

TEST(PageFilesTest, UnknownPathsAreNotFound) {
    for (const char* path : {"index.html", "/", "", "/INDEX.HTML", "/index.html/", "/../index.html", "/nope.js"})
        EXPECT_FALSE(read_page_file(path).has_value()) << path;
}

}  // namespace
}  // namespace parcora
