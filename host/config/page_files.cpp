/*
 * Decodes the embedded page files on one background thread and serves them by path. Whichever of
 * begin_decoding_page_files and read_page_file runs first starts the work through decoded_files,
 * and a read waits until the whole table is done.
 */
#include "page_files.h"

#include <brotli/decode.h>

#include <future>
#include <string>
#include <vector>

namespace parcora {
namespace {

using DecodedFiles = std::vector<std::optional<std::string>>;

std::optional<std::string> decode(const PageFile& f) {
    std::string out(f.size, '\0');
    std::size_t decoded = out.size();
    auto rc = BrotliDecoderDecompress(f.brotli_size, f.brotli, &decoded,
                                      reinterpret_cast<std::uint8_t*>(out.data()));
    // A stream that ends early still reports success, so the length is compared too.
    if (rc != BROTLI_DECODER_RESULT_SUCCESS || decoded != f.size) return std::nullopt;
    return out;
}

// Every file, decoded once on a thread of its own and kept for the program's lifetime.
const std::shared_future<DecodedFiles>& decoded_files() {
    static const std::shared_future<DecodedFiles> files = std::async(std::launch::async, [] {
        DecodedFiles all;
        // A failed file keeps its empty slot, so index i here stays index i in page_files().
        for (const PageFile& f : page_files()) all.push_back(decode(f));
        return all;
    }).share();
    return files;
}

}  // namespace

void begin_decoding_page_files() { decoded_files(); }

std::optional<std::string_view> read_page_file(std::string_view path, std::string_view* content_type) {
    const auto files = page_files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].path != path) continue;
        const auto& content = decoded_files().get()[i];
        if (!content) return std::nullopt;
        if (content_type) *content_type = files[i].content_type;
        // The view points into the static vector, which is not changed after decoding.
        return std::string_view(*content);
    }
    return std::nullopt;
}

}  // namespace parcora
