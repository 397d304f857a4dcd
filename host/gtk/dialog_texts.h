// The words of the host's own message boxes (the page's alert, confirm and
// prompt), in the page's interface language. No GTK here, so they can be
// tested without a window.
#pragma once

#include <string_view>

namespace parcora {

enum class InterfaceLanguage { German, English };

// The language the page reports: English only for exactly "en", as the page
// itself reads its stored choice; anything else is German, the page's default.
InterfaceLanguage interface_language(std::string_view reported);

// Button labels with their mnemonic ("_" before the key that presses them with Alt).
struct DialogButtons {
    std::string_view ok;
    std::string_view cancel;
};

DialogButtons dialog_buttons(InterfaceLanguage language);

}  // namespace parcora
