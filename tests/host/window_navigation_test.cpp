// Where a navigation of the window's web view may go.
#include <gtest/gtest.h>

#include "gtk/navigation_policy.h"

namespace parcora {
namespace {

TEST(WindowNavigationTest, OnlyThePageOriginShowsInTheView) {
    struct Case {
        const char* uri;
        Navigation expected;
    };
    const Case cases[] = {
        {"parcora://app/index.html", Navigation::Page},
        {"parcora://app/index.html#designer", Navigation::Page},
        {"PARCORA://APP/index.html", Navigation::Page},
        {"parcora://app", Navigation::Page},
        {"parcora://app.example/index.html", Navigation::Refuse},
        {"parcora://other/index.html", Navigation::Refuse},
        {"blob:parcora://app/5c1e-77", Navigation::Download},
        {"blob:https://example.com/5c1e-77", Navigation::Refuse},
        {"data:application/json;base64,e30=", Navigation::Download},
        {"mailto:sanktion@example.org?subject=x", Navigation::SystemHandler},
        {"tel:+4930123", Navigation::SystemHandler},
        {"https://www.bdsnet.de/", Navigation::SystemHandler},
        {"http://example.com", Navigation::SystemHandler},
        {"mailto:", Navigation::Refuse},
        // A file dropped on the window arrives as a file address: it must never replace the page.
        {"file:///home/user/match.parcora.json", Navigation::Refuse},
        {"about:blank", Navigation::Refuse},
        {"javascript:alert(1)", Navigation::Refuse},
        {"ftp://example.com/x", Navigation::Refuse},
        {"", Navigation::Refuse},
    };
    for (const Case& c : cases) EXPECT_EQ(classify_navigation(c.uri), c.expected) << c.uri;
}

// Ties the function that builds the page's address to the one that checks it, so a changed origin
// cannot pass in one alone.
TEST(WindowNavigationTest, PageAddressIsOnTheFixedOrigin) {
    EXPECT_EQ(page_address("index.html"), "parcora://app/index.html");
    EXPECT_TRUE(is_page_origin(page_address("index.html")));
}

}  // namespace
}  // namespace parcora
