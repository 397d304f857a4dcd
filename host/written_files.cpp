/*
 * Keeps two process-wide sets of path texts under one mutex: noting a file fills both, and the
 * queries look for an exact match without touching the disk.
 */
#include "written_files.h"

#include <mutex>
#include <set>

namespace parcora {
namespace {

std::mutex mutex;
// The transparent std::less<> lets find take a string_view without building a string.
std::set<std::string, std::less<>> files;
std::set<std::string, std::less<>> folders;

}  // namespace

void note_written_file(const std::string& path) {
    char sep = path.find('\\') != std::string::npos ? '\\' : '/';
    auto cut = path.rfind(sep);
    std::lock_guard lock(mutex);
    files.insert(path);
    if (cut == std::string::npos) return;  // a bare name has no folder to open
    if (cut == 0) {
        folders.insert(std::string(1, sep));
        return;
    }
    std::string folder = path.substr(0, cut);
    folders.insert(folder);
    // For "//a" the folder is already "/", so no second form is added.
    if (folder.back() != sep) folders.insert(folder + sep);
}

bool is_written_file(std::string_view path) {
    std::lock_guard lock(mutex);
    return files.find(path) != files.end();
}

bool is_written_file_folder(std::string_view path) {
    std::lock_guard lock(mutex);
    return folders.find(path) != folders.end();
}

}  // namespace parcora
