// The files that save_pdf wrote in this run of the host, by the path texts it
// answered with. Opening a file or folder and attaching a file to a mail admit
// only these: the page opens and attaches the files it has just written.
// Safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace parcora {

void note_written_file(const std::string& path);

// Is the path text one that save_pdf answered with in this run?
bool is_written_file(std::string_view path);

// Is it the folder of a written file, as the page derives it: the written path
// cut before its last "\" when it holds one, else before its last "/"; with or
// without that separator at its end, and "/" for a file directly under the root?
bool is_written_file_folder(std::string_view path);

}  // namespace parcora
