/*
 * Draws a picture from a sheet frame, from a texture decoded late or from a plain texture. The
 * constructor settles which one, and render() checks for them in that order. The display size is
 * kept apart from the texture, so stretching an image only changes its box.
 */
#include "platform/display/image.hpp"

#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

Image::Image(Stage& stage, const std::filesystem::path& file, double width, double height)
    : DisplayObject(Kind::image, stage), file_(file.string()), width_(width), height_(height) {
    texture_ = stage.textures().load(stage.textures().withSuffix(file, stage.imageSuffix()));
}

Image::Image(Stage& stage, const std::filesystem::path& file)
    : DisplayObject(Kind::image, stage), file_(file.string()) {
    texture_ = stage.textures().load(file);
    // Without a texture the natural size is unknown and stays 0 by 0.
    if (texture_) width_ = texture_->width, height_ = texture_->height;
}

Image::Image(Stage& stage, TextureRef texture, double width, double height)
    : DisplayObject(Kind::image, stage), texture_(std::move(texture)), width_(width), height_(height) {}

Image::Image(Stage& stage, std::unique_ptr<LateTexture> late, double width, double height)
    : DisplayObject(Kind::image, stage), late_(std::move(late)), width_(width), height_(height) {}

Image::Image(Stage& stage, std::shared_ptr<const ImageSheet> sheet, int frame)
    : DisplayObject(Kind::image, stage), sheet_(std::move(sheet)), frame_(frame) {
    // A frame outside the sheet leaves the texture unset and the size 0, though frame_ keeps the
    // number asked for.
    if (const SheetFrame* f = sheet_ ? sheet_->frame(frame_) : nullptr) {
        texture_ = sheet_->texture();
        width_ = f->boxWidth();
        height_ = f->boxHeight();
    }
}

Bounds Image::localBounds() const {
    // This is the box of the trimmed pixels, so it can be smaller than width() by height().
    if (sheet_) return sheet_->place(frame_, anchorX(), anchorY(), width_, height_).trimmed;
    const double x0 = -anchorX() * width_, y0 = -anchorY() * height_;
    return {x0, y0, x0 + width_, y0 + height_};
}

void Image::render(RenderContext& context) const {
    if (sheet_) {
        const FramePlacement p = sheet_->place(frame_, anchorX(), anchorY(), width_, height_);
        context.quad(texture_, p.trimmed, p.uv, fill());
        return;
    }
    if (late_) {
        // get() may have to decode the picture, so it is called only when the box shows.
        if (context.shows(localBounds())) context.quad(late_->get(), localBounds(), {0, 0, 1, 1}, fill());
        return;
    }
    context.quad(texture_, localBounds(), {0, 0, 1, 1}, fill());
}

}  // namespace platform
