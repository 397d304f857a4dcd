// The default window icon: the program icon's 32 × 32 image as raw pixels,
// carried in the executable so the window never reads an image file.
#pragma once

#include <cstdint>
#include <span>

namespace parcora {

struct WindowIcon {
    std::span<const std::uint8_t> pixels;  // width × height × 4 bytes: red, green, blue, alpha; rows from the top
    std::uint32_t width;
    std::uint32_t height;
};

const WindowIcon& window_icon();

}  // namespace parcora
