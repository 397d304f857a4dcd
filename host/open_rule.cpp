#include "open_rule.h"

#include <mutex>
#include <set>

namespace parcora {
namespace {

std::mutex written_mutex;
// Written files and the folders that hold them, as texts the page may send.
std::set<std::string, std::less<>> admitted_paths;

// Decodes the UTF-8 sequence at s[i]; gives its code point and advances i, or
// gives -1 for a broken sequence.
long next_code_point(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) return ++i, -1;
    long cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return ++i, -1;
        cp = (cp << 6) | (d & 0x3F);
    }
    i += extra + 1;
    return cp;
}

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

// The folder form the page derives from a written path: the text before the
// last "\" when the path holds one, else before the last "/".
std::string folder_of(const std::string& path) {
    char sep = path.find('\\') != std::string::npos ? '\\' : '/';
    auto cut = path.rfind(sep);
    if (cut == std::string::npos) return {};
    return cut == 0 ? std::string(1, sep) : path.substr(0, cut);  // a file directly under the root
}

}  // namespace

void note_written_file(const std::string& path) {
    std::lock_guard lock(written_mutex);
    admitted_paths.insert(path);
    std::string folder = folder_of(path);
    if (!folder.empty()) {
        admitted_paths.insert(folder);
        char sep = path.find('\\') != std::string::npos ? '\\' : '/';
        if (folder.back() != sep) admitted_paths.insert(folder + sep);
    }
}

bool matches_open_link_pattern(std::string_view target) {
    std::size_t i;
    if (target.starts_with("mailto:")) i = 7;
    else if (target.starts_with("tel:")) i = 4;
    else if (target.starts_with("http://")) i = 7;
    else if (target.starts_with("https://")) i = 8;
    else return false;
    // At least one word character, then at least one character other than a
    // line feed; the pattern is not anchored at the end.
    if (i >= target.size() || !is_word_char(next_code_point(target, i))) return false;
    return i < target.size() && target[i] != '\n';
}

bool open_target_admitted(std::string_view target) {
    if (matches_open_link_pattern(target)) return true;
    if (target.empty()) return false;
    std::lock_guard lock(written_mutex);
    return admitted_paths.find(target) != admitted_paths.end();
}

std::string open_refusal_text() {
    return "Scoped command argument at position 0 was found, but failed regex validation " +
           std::string(kOpenLinkPattern);
}

}  // namespace parcora
