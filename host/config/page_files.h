// The page's files, carried inside the executable as Brotli streams. The table
// is generated at build time from dist/ by parcora-embed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// The decoded content of the file at path, or nothing when the table has no such file.
std::optional<std::string> read_page_file(std::string_view path, std::string_view* content_type = nullptr);

}  // namespace parcora
