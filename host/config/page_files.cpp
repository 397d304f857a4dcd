#include "page_files.h"

#include <brotli/decode.h>

namespace parcora {

std::optional<std::string> read_page_file(std::string_view path, std::string_view* content_type) {
    for (const PageFile& f : page_files()) {
        if (f.path != path) continue;
        std::string out(f.size, '\0');
        std::size_t decoded = out.size();
        auto rc = BrotliDecoderDecompress(f.brotli_size, f.brotli, &decoded,
                                          reinterpret_cast<std::uint8_t*>(out.data()));
        if (rc != BROTLI_DECODER_RESULT_SUCCESS || decoded != f.size) return std::nullopt;
        if (content_type) *content_type = f.content_type;
        return out;
    }
    return std::nullopt;
}

}  // namespace parcora
