#include "path_checks.h"

#include <sys/stat.h>

namespace parcora {

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace parcora
