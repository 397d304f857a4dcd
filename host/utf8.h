// Reading UTF-8 text as the host gets it from paths and from the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parcora {

struct Utf8Char {
    long code_point;     // -1 for a sequence that is not valid UTF-8
    std::size_t length;  // the bytes it takes, at least one
};

// The character at s[i]. An invalid sequence is its longest start that could
// still begin a valid one (at least one byte), so a cut character counts as
// one bad character, not several. Overlong forms and surrogates are invalid.
Utf8Char utf8_char_at(std::string_view s, std::size_t i);

// The text with each invalid sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view raw);

}  // namespace parcora
