#include "platform/render/gl_painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/group.hpp"
#include "platform/render/framebuffer.hpp"

namespace platform {

namespace {
constexpr Color black{0, 0, 0, 1};
constexpr Color white{1, 1, 1, 1};
// A captured object has one pixel to a content unit, whatever the window's size: a saved picture is the same
// file from a small window and from a large one, and as sharp as the largest screen shows it.
constexpr double capturePixelsPerUnit = 1;

TextureRef picture(std::string key, int width, int height, std::vector<std::uint8_t> pixels) {
    auto texture = std::make_shared<Texture>();
    texture->key = std::move(key);
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(pixels);
    return texture;
}

// The rows and columns of a top-down RGBA picture that lie within a box of its pixels.
TextureRef cropped(std::string key, int width, int height, std::vector<std::uint8_t> pixels, const Bounds& box) {
    const auto at = [](double edge, int low, int high) {
        return std::clamp(static_cast<int>(std::lround(edge)), low, high);
    };
    const int x0 = at(box.xMin, 0, width - 1), x1 = at(box.xMax, x0 + 1, width);
    const int y0 = at(box.yMin, 0, height - 1), y1 = at(box.yMax, y0 + 1, height);
    const int w = x1 - x0, h = y1 - y0;
    if (w == width && h == height) return picture(std::move(key), width, height, std::move(pixels));
    const auto row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> out(row * h);
    for (int y = 0; y < h; ++y) {
        std::copy_n(&pixels[((static_cast<std::size_t>(y0 + y) * width) + x0) * 4], row, &out[y * row]);
    }
    return picture(std::move(key), w, h, std::move(out));
}

}  // namespace

TextureRef GlPainter::captureScreen(Stage& stage) {
    makeCurrent_();
    const Viewport& v = stage.viewport();
    Framebuffer target(v.pixelWidth, v.pixelHeight);
    if (!target.complete()) return nullptr;
    renderer_.begin(v.pixelWidth, v.pixelHeight, black);
    renderer_.drawStage(stage);
    renderer_.end();
    // The screen alone, without the bars beside it.
    return cropped("capture:screen", v.pixelWidth, v.pixelHeight, renderer_.readPixels(v.pixelWidth, v.pixelHeight),
                   v.screenPixels());
}

TextureRef GlPainter::captureObject(Stage& /*stage*/, const DisplayObject& object) {
    const Bounds bounds = object.contentBounds();
    if (bounds.empty()) return nullptr;
    const double s = capturePixelsPerUnit;
    const int width = std::max(1, static_cast<int>(std::ceil(bounds.width() * s)));
    const int height = std::max(1, static_cast<int>(std::ceil(bounds.height() * s)));
    makeCurrent_();
    Framebuffer target(width, height);
    if (!target.complete()) return nullptr;
    const Affine parentToContent = object.parent() != nullptr ? object.parent()->localToContentMap() : Affine{};
    const Affine contentToPixel{s, 0, 0, s, -bounds.xMin * s, -bounds.yMin * s};
    renderer_.begin(width, height, white);
    renderer_.drawObject(object, parentToContent.then(contentToPixel));
    renderer_.end();
    return picture("capture:object", width, height, renderer_.readPixels(width, height));
}

}  // namespace platform
