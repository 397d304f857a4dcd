#include "gtk/host_setup.h"

#include "store/library_db.h"

namespace parcora {
namespace {

// Length of the UTF-8 sequence at s[i], and whether it is valid. An invalid one
// is its longest start that could still begin a valid sequence (at least one
// byte), so a cut character becomes one replacement character, not several.
struct Utf8Span {
    std::size_t len;
    bool valid;
};

Utf8Span utf8_sequence(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return {1, true};
    std::size_t len;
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
    } else return {1, false};
    std::size_t k = 1;
    for (; k < len && i + k < s.size(); ++k) {
        const unsigned char b = byte(i + k);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
    }
    return {k, k == len};
}

}  // namespace

std::string path_text(const std::filesystem::path& path) {
    const std::string& raw = path.native();
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const Utf8Span seq = utf8_sequence(raw, i);
        if (seq.valid) out.append(raw, i, seq.len);
        else out += "\xEF\xBF\xBD";
        i += seq.len;
    }
    return out;
}

void host_setup(std::ostream& out, std::ostream& err) {
    {
        // The connection closes at once: every database command opens its own.
        auto db = open_library_db();
        if (!db) err << "Library-DB init failed: " << db.error().text() << '\n' << std::flush;
    }
    if (auto folder = app_data_folder()) out << "Parcora AppData: " << path_text(folder.value()) << '\n' << std::flush;
}

}  // namespace parcora
