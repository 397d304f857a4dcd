#include "gtk/host_setup.h"

#include "store/library_db.h"
#include "utf8.h"

namespace parcora {

std::string path_text(const std::filesystem::path& path) { return lossy_utf8(path.native()); }

void host_setup(std::ostream& out, std::ostream& err) {
    {
        // The connection closes at once: every database command opens its own.
        auto db = open_library_db();
        if (!db) err << "Library-DB init failed: " << db.error().text() << '\n' << std::flush;
    }
    if (auto folder = app_data_folder()) out << "Parcora AppData: " << path_text(folder.value()) << '\n' << std::flush;
}

}  // namespace parcora
