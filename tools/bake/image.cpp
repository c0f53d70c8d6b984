/*
 * Works on premultiplied RGBA images in memory: finds their visible part, cuts, pastes and halves
 * them, and encodes them as PNG or JPEG. The pixel operations keep the colours premultiplied, and
 * encodePng alone divides the alpha out again, into a separate buffer. Encoded bytes are collected
 * in a vector through a callback, so nothing here touches the disk.
 */
#include "image.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <algorithm>

namespace quillomer::bake {

namespace {

constexpr int kJpegQuality = 92;

// The encoder may hand over its output in several pieces, so each one is appended to the vector
// passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<PixelRect> opaqueBounds(const Image& image) {
    // The bounds start inside out, so the first visible pixel sets all four and right stays -1 if
    // there is none. They are inclusive, hence the + 1 below: columns 3 to 5 are 3 wide.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixel(x, y)[3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

// Does not clip: the rectangle must lie within the image.
Image crop(const Image& image, const PixelRect& rect) {
    Image out(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        std::copy_n(image.pixel(rect.x, rect.y + y), static_cast<std::size_t>(rect.width) * 4, out.pixel(0, y));
    }
    return out;
}

// Replaces the target's pixels, alpha included, without blending. The source must fit at the given
// position, as nothing is clipped.
void blit(Image& target, const Image& source, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        std::copy_n(source.pixel(0, row), static_cast<std::size_t>(source.width) * 4, target.pixel(x, y + row));
    }
}

Image halve(const Image& image) {
    Image out(halfUp(image.width), halfUp(image.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Pixels past an odd edge count as transparent, as if the image were one pixel wider.
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = x * 2 + dx, sy = y * 2 + dy;
                    if (sx >= image.width || sy >= image.height) continue;
                    const std::uint8_t* p = image.pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            std::uint8_t* q = out.pixel(x, y);
            // Adding 2 rounds to nearest. The divisor stays 4 at an odd edge, so two opaque pixels
            // there give alpha (510 + 2) / 4 = 128. Treating all channels alike keeps each colour
            // at or below its alpha.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + 2) / 4);
        }
    }
    return out;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> straight(image.rgba.size());
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const int a = image.rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Undoes the premultiplication, rounded to nearest: colour 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 is split off to avoid dividing by zero, and the
            // minimum guards the byte against a colour above its alpha.
            straight[i + c] =
                a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (image.rgba[i + c] * 255 + a / 2) / a));
        }
        straight[i + 3] = static_cast<std::uint8_t>(a);
    }
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, straight.data(), image.width * 4);
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const Image& image) {
    // Premultiplied colour is the picture laid over black.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    // The end of the range is exclusive, so it stops before the alpha byte. White at alpha 128 is
    // stored as 128 and comes out mid grey.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i + 3]);
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(), kJpegQuality);
    return out;
}

}  // namespace quillomer::bake
