// What the host checks of a path before it uses it.
#pragma once

#include <string>

namespace parcora {

// Does the path name an existing folder (following links)?
bool is_folder(const std::string& path);

}  // namespace parcora
