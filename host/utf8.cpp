/*
 * Decodes one UTF-8 sequence at a time and repairs whole texts by stepping on by the length each
 * decode reports.
 */
#include "utf8.h"

namespace parcora {

// The first byte is read unchecked, so i must be below s.size().
Utf8Char utf8_char_at(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return {c, 1};
    std::size_t len;
    // These bounds hold for the second byte only: E0 and F0 raise the lower one against overlong
    // forms, F4 lowers the upper one to end at U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return {-1, 1};
    long cp = c & (0x7F >> len);
    std::size_t k = 1;
    for (; k < len && i + k < s.size(); ++k) {
        const unsigned char b = byte(i + k);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
        cp = (cp << 6) | (b & 0x3F);
    }
    // E2 82 followed by "A" stops at k = 2 and gives {-1, 2}, so "A" is read next.
    return {k == len ? cp : -1, k};
}

std::string lossy_utf8(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const Utf8Char ch = utf8_char_at(raw, i);
        if (ch.code_point >= 0) out.append(raw, i, ch.length);
        else out += "\xEF\xBF\xBD";
        i += ch.length;
    }
    return out;
}

}  // namespace parcora
