// What the page may open with the system's default program: mail, telephone
// and web links, the files that save_pdf wrote in this run of the host, and the
// folders that hold them. Nothing else opens.
#pragma once

#include <string>
#include <string_view>

namespace parcora {

// The link pattern, as the refusal names it.
inline constexpr std::string_view kOpenLinkPattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

// Does the target match the link pattern?
bool matches_open_link_pattern(std::string_view target);

// Is the target a link, a written file, or the folder of a written file (the
// written path cut before its last "\" or "/", with or without that separator)?
bool open_target_admitted(std::string_view target);

// The refusal of a target that open_target_admitted refuses.
std::string open_refusal_text();

}  // namespace parcora
