// The words of the host's own message boxes follow the page's language.
#include <gtest/gtest.h>

#include "gtk/dialog_texts.h"

namespace parcora {
namespace {

TEST(WindowDialogTextsTest, ButtonsSpeakThePagesLanguage) {
    struct Case {
        const char* reported;
        const char* cancel;
    };
    const Case cases[] = {
        {"de", "_Abbrechen"},
        {"en", "_Cancel"},
        // As the page reads its stored choice: English only for exactly "en".
        {"EN", "_Abbrechen"},
        {"en-GB", "_Abbrechen"},
        {"", "_Abbrechen"},
    };
    for (const Case& c : cases) {
        const DialogButtons buttons = dialog_buttons(interface_language(c.reported));
        EXPECT_EQ(buttons.cancel, c.cancel) << c.reported;
        EXPECT_EQ(buttons.ok, "_OK") << c.reported;
    }
}

}  // namespace
}  // namespace parcora
