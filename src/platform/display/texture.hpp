#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// How a texture's pixels are kept: premultiplied RGBA, or one byte of coverage that stands for white premultiplied
// by it (texts, tinted when drawn), a quarter of the memory.
enum class PixelFormat { rgba, coverage };

// Decoded pixels, row by row.
struct Texture {
    std::string key;  // what it was loaded from (a path, or a generated name)
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    PixelFormat format = PixelFormat::rgba;
    // Drawn smaller than its size, it is sampled from mipmaps; a picture made at the size it is drawn at needs none.
    bool mipmaps = true;
    // Set by the renderer when it has uploaded the pixels; 0 until then.
    mutable unsigned glName = 0;
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace platform
