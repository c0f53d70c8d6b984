#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillomer::bake {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// Premultiplied RGBA, 8 bits a channel, rows top to bottom. Premultiplied so that halving and trimming never bring
// out the colour of transparent pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    bool operator==(const Image&) const = default;
};

// n / 2 for even n, (n + 1) / 2 for odd n: the one rounding rule of every half-size number.
constexpr int halfUp(int n) {
    return (n + 1) / 2;
}

// The smallest rectangle that holds every pixel with some opacity; none for a fully transparent image.
std::optional<PixelRect> opaqueBounds(const Image& image);

Image crop(const Image& image, const PixelRect& rect);
void blit(Image& target, const Image& source, int x, int y);

// Each side halved and rounded up; every target pixel is the mean of the (up to four) source pixels it covers, so a
// layout at even positions keeps its pictures apart.
Image halve(const Image& image);

// Straight-alpha PNG. The same image always gives the same bytes.
std::vector<std::uint8_t> encodePng(const Image& image);
// JPEG has no alpha: transparent parts come out black.
std::vector<std::uint8_t> encodeJpeg(const Image& image);

}  // namespace quillomer::bake
