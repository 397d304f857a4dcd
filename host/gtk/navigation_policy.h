// Where a navigation of the web view may go. Only the host's own origin shows in
// the window; links to mail, telephone and the web go to the system's handler;
// everything else (a dropped file, a local path, another scheme) never replaces
// the page. No GTK here, so the rules can be tested without a window.
#pragma once

#include <string_view>

namespace parcora {

// The scheme and origin the page is served from; storage belongs to this origin,
// so it must never change between releases.
inline constexpr std::string_view page_scheme = "parcora";
inline constexpr std::string_view page_origin = "parcora://app";

enum class Navigation {
    Page,           // the host's own origin: load in the view
    Download,       // blob: and data: addresses the page creates; never shown, only saved
    SystemHandler,  // mailto:, tel:, http:, https:
    Refuse,
};

Navigation classify_navigation(std::string_view uri);

// Whether the address belongs to the host's own origin.
bool is_page_origin(std::string_view uri);

// The address of the page file at path ("index.html" → "parcora://app/index.html").
std::string page_address(std::string_view path);

}  // namespace parcora
