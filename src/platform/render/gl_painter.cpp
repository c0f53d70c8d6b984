#include "platform/render/gl_painter.hpp"

#include <cmath>

#include "platform/display/group.hpp"
#include "platform/render/framebuffer.hpp"

namespace platform {

namespace {
constexpr Color black{0, 0, 0, 1};
constexpr Color white{1, 1, 1, 1};

TextureRef picture(std::string key, int width, int height, std::vector<std::uint8_t> pixels) {
    auto texture = std::make_shared<Texture>();
    texture->key = std::move(key);
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(pixels);
    return texture;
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
    return picture("capture:screen", v.pixelWidth, v.pixelHeight, renderer_.readPixels(v.pixelWidth, v.pixelHeight));
}

TextureRef GlPainter::captureObject(Stage& stage, const DisplayObject& object) {
    const Bounds bounds = object.contentBounds();
    if (bounds.empty()) return nullptr;
    const double s = stage.viewport().scale();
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
