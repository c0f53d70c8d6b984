#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/image_sheet.hpp"
#include "platform/display/late_texture.hpp"
#include "platform/display/object.hpp"

namespace platform {

// A picture: a file drawn at a given size or its natural one, a texture (captures), or one frame
// of a sheet. A file that cannot be loaded shows nothing but keeps its size.
class Image : public DisplayObject {
  public:
    // At a display size; the stage's image suffix is tried first.
    Image(Stage& stage, const std::filesystem::path& file, double width, double height);
    // At the natural size of the plain file.
    Image(Stage& stage, const std::filesystem::path& file);
    Image(Stage& stage, TextureRef texture, double width, double height);
    // A picture decoded when it is first drawn, unless it was decoded ahead.
    Image(Stage& stage, std::unique_ptr<LateTexture> late, double width, double height);
    // Frame k (1-based) of a sheet, at the frame's untrimmed size.
    Image(Stage& stage, std::shared_ptr<const ImageSheet> sheet, int frame);

    // The file as asked for, without the size suffix; empty for textures.
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const TextureRef& texture() const { return texture_; }
    // The picture decoded when needed, for an image made with one.
    [[nodiscard]] LateTexture* late() const { return late_.get(); }
    // The sheet and frame of an image cut from one; null and 0 for any other.
    [[nodiscard]] const ImageSheet* sheet() const { return sheet_.get(); }
    [[nodiscard]] int frame() const { return frame_; }

    [[nodiscard]] double width() const override { return width_; }
    [[nodiscard]] double height() const override { return height_; }
    void setSize(double width, double height) override { width_ = width, height_ = height; }
    [[nodiscard]] Bounds localBounds() const override;
    void render(RenderContext& context) const override;

  private:
    std::string file_;
    TextureRef texture_;
    std::unique_ptr<LateTexture> late_;
    std::shared_ptr<const ImageSheet> sheet_;
    int frame_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace platform
