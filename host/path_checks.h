// What the host checks of a path from the page before it hands the path to
// the system.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "app_error.h"

namespace parcora {

// A path with a NUL in it would end early at the system and name another
// file or folder than the one asked for: it is refused with the Io error
// "file name contained an unexpected NUL byte" before anything is touched.
Result<Unit> check_no_nul(std::string_view path);

// Does the path name an existing folder (following links)?
bool is_folder(const std::string& path);

// Only a regular file is read or attached: a named pipe waits for a writer,
// and a device may never end. A folder gives the system's "Is a directory"
// error, anything else that is no regular file "not a regular file".
Result<Unit> check_regular_file(const struct stat& st);
// The same for the file a path names (following links), without opening it.
Result<Unit> check_regular_file(const std::string& path);

}  // namespace parcora
