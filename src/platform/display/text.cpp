#include "platform/display/text.hpp"

#include <algorithm>

#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

namespace {
// Pixels to a unit below which a text no longer reads.
constexpr double minRasterScale = 0.05;
}  // namespace

Text::Text(Stage& stage, Options options) : DisplayObject(Kind::text, stage), options_(std::move(options)) {
    relayout();
}

void Text::relayout() {
    layout_ =
        layoutText(stage().fonts(), {options_.text, options_.font, options_.fontSize, options_.width, options_.align});
    texture_.reset();
}

void Text::setText(std::string text) {
    if (text == options_.text) return;
    options_.text = std::move(text);
    relayout();
}

void Text::setFontSize(double size) {
    options_.fontSize = size;
    relayout();
}

void Text::setFont(std::string font) {
    options_.font = std::move(font);
    relayout();
}

void Text::setAlign(TextAlign align) {
    options_.align = align;
    relayout();
}

double Text::height() const {
    return options_.height > 0 ? options_.height : layout_.height;
}

Bounds Text::localBounds() const {
    const double w = width(), h = height();
    const double x0 = -anchorX() * w, y0 = -anchorY() * h;
    return {x0, y0, x0 + w, y0 + h};
}

void Text::render(RenderContext& context) const {
    if (layout_.glyphs.empty()) return;
    const Bounds box = localBounds();
    const double m = textMargin(layout_);
    // A text off the picture is not rasterized until it comes into view.
    if (!context.shows({box.xMin - m, box.yMin - m, box.xMax + m + 1, box.yMin + layout_.height + m + 1})) return;
    // Rasterized at the size it is drawn at, up to one pixel to a content unit; drawn smaller it uses mipmaps, and
    // drawn clearly larger it is rasterized again.
    double wanted = std::clamp(std::max(context.pixelsPerUnit(), stage().viewport().scale()), minRasterScale, 1.0);
    // No side of the picture may pass what a texture can hold; a text too long for that at any size
    // that still reads is not drawn.
    const double longest = std::ceil(std::max(layout_.width, layout_.height)) + 2 * m;
    wanted = std::min(wanted, (TextureCache::maxSide - 1) / longest);
    if (wanted < minRasterScale) return;
    if (!texture_ || wanted > rasterScale_ * 1.1) {
        texture_ = stage().textures().adopt(rasterizeText(layout_, wanted));
        rasterScale_ = wanted;
    }
    const double s = rasterScale_;
    const double w = texture_->width / s, h = texture_->height / s;
    // A fixed height crops what lies below it.
    const double shownH = options_.height > 0 ? std::min(h, m + box.height()) : h;
    context.quad(texture_, {box.xMin - m, box.yMin - m, box.xMin - m + w, box.yMin - m + shownH}, {0, 0, 1, shownH / h},
                 fill());
}

}  // namespace platform
