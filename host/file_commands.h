// The host's file and folder commands: write and read whole files, name the
// Downloads and temporary folders, and a fixed version text.
#pragma once

#include <string>

#include "app_error.h"
#include "call_args.h"

namespace parcora {

// Writes bytes to path (creating missing parent folders) and answers with the
// path unchanged. The bytes go to a temporary file beside the target, which is
// then renamed over it, so a failed write never leaves a half-written target
// or destroys an existing file. A symbolic link is written through to what it
// points to, created when missing; the link stays. Notes the path as a written
// file. A path with a NUL is refused before any folder is made.
Result<std::string> save_pdf(const std::string& path, const Bytes& bytes);

// The whole content of a regular file. A path with a NUL, a named pipe or a
// device is refused without waiting on it.
Result<Bytes> read_file_bytes(const std::string& path);

// The XDG user folder DOWNLOAD, else $HOME/Downloads; created when missing.
Result<std::string> downloads_dir();

// $TMPDIR, else /tmp, always with a trailing "/". Neither created nor tested.
std::string temp_dir();

// The fixed text "0.8.0".
std::string app_version();

// Creates a folder with every missing folder above it; existing folders are fine.
Result<Unit> create_folders(const std::string& folder);

}  // namespace parcora
