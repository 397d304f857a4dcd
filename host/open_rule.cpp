#include "open_rule.h"

#include "utf8.h"
#include "written_files.h"

namespace parcora {
namespace {

// A word character of the pattern: ASCII letters, digits and "_", and the
// letters of the Latin, Greek and Cyrillic blocks. Other scripts count as no
// word character, which refuses rather than admits.
bool is_word_char(long cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '_';
    if (cp == 0xAA || cp == 0xB5 || cp == 0xBA) return true;
    if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;
    if (cp >= 0x370 && cp <= 0x3FF) return cp != 0x375 && cp != 0x37E && cp != 0x384 && cp != 0x385 && cp != 0x387;
    return cp >= 0x400 && cp <= 0x481;
}

}  // namespace

bool matches_open_link_pattern(std::string_view target) {
    std::size_t i;
    if (target.starts_with("mailto:")) i = 7;
    else if (target.starts_with("tel:")) i = 4;
    else if (target.starts_with("http://")) i = 7;
    else if (target.starts_with("https://")) i = 8;
    else return false;
    // At least one word character, then at least one character other than a
    // line feed; the pattern is not anchored at the end.
    if (i >= target.size()) return false;
    const Utf8Char first = utf8_char_at(target, i);
    if (!is_word_char(first.code_point)) return false;
    i += first.length;
    return i < target.size() && target[i] != '\n';
}

bool open_target_admitted(std::string_view target) {
    if (matches_open_link_pattern(target)) return true;
    return is_written_file(target) || is_written_file_folder(target);
}

std::string open_refusal_text() {
    return "Scoped command argument at position 0 was found, but failed regex validation " +
           std::string(kOpenLinkPattern);
}

}  // namespace parcora
