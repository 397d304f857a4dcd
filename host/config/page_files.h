// The page's files, carried inside the executable as Brotli streams. The table
// is generated at build time from dist/ by parcora-embed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace parcora {

struct PageFile {
    std::string_view path;          // "/index.html", "/fonts/…"
    std::string_view content_type;  // "text/html; charset=utf-8", …
    const std::uint8_t* brotli;     // compressed content
    std::size_t brotli_size;
    std::size_t size;               // size after decoding
};

std::span<const PageFile> page_files();

// Begins decoding every file on a thread of its own. The host calls it first
// thing: the files are decoded long before the page asks for them, and the
// main thread, which answers the page's requests one after another, does not
// decode a face or a script while the next request waits.
void begin_decoding_page_files();

// The decoded content of the file at path, or nothing when the table has no
// such file (or its stream does not decode). The text lives as long as the
// program. Waits for the decoding, and begins it when nothing has.
std::optional<std::string_view> read_page_file(std::string_view path, std::string_view* content_type = nullptr);

}  // namespace parcora
