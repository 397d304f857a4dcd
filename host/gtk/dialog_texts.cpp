/*
 * Compares the reported language in full and case-sensitively, so "EN" or "en-US" gets German and
 * with it "_Abbrechen".
 */
#include "gtk/dialog_texts.h"

namespace parcora {

InterfaceLanguage interface_language(std::string_view reported) {
    return reported == "en" ? InterfaceLanguage::English : InterfaceLanguage::German;
}

DialogButtons dialog_buttons(InterfaceLanguage language) {
    if (language == InterfaceLanguage::English) return {"_OK", "_Cancel"};
    return {"_OK", "_Abbrechen"};
}

}  // namespace parcora
