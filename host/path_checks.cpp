/*
 * Guards the calls that take a C string path: check_no_nul looks at the text alone, while the
 * other checks ask the system through stat.
 */
#include "path_checks.h"

#include <cerrno>

namespace parcora {

Result<Unit> check_no_nul(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return AppError::io("file name contained an unexpected NUL byte");
    return Unit{};
}

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<Unit> check_regular_file(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return Unit{};
    // A stat that succeeds leaves no errno to report, so the folder case names EISDIR itself.
    if (S_ISDIR(st.st_mode)) return AppError::io_errno(EISDIR);
    return AppError::io("not a regular file");
}

Result<Unit> check_regular_file(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return AppError::io_errno(errno);
    return check_regular_file(st);
}

}  // namespace parcora
