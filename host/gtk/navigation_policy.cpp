/*
 * Sorts an address by its prefix into load, save, hand over or refuse, and builds page addresses.
 * The host's own origin is tested first, then blob:, whose inner address must have that origin,
 * then data: and the system's schemes.
 */
#include "gtk/navigation_policy.h"

#include <string>

namespace parcora {
namespace {

// Only text is folded, and only in ASCII, so prefix must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool is_page_origin(std::string_view uri) {
    if (!starts_with_nocase(uri, page_origin)) return false;
    std::string_view rest = uri.substr(page_origin.size());
    return rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#';
}

Navigation classify_navigation(std::string_view uri) {
    if (is_page_origin(uri)) return Navigation::Page;
    if (starts_with_nocase(uri, "blob:")) return is_page_origin(uri.substr(5)) ? Navigation::Download : Navigation::Refuse;
    if (starts_with_nocase(uri, "data:")) return Navigation::Download;
    // A bare "tel:" names no target and is refused.
    for (std::string_view scheme : {"mailto:", "tel:", "http://", "https://"})
        if (starts_with_nocase(uri, scheme) && uri.size() > scheme.size()) return Navigation::SystemHandler;
    return Navigation::Refuse;
}

std::string page_address(std::string_view path) {
    return std::string(page_origin) + "/" + std::string(path);
}

}  // namespace parcora
