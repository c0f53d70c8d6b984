/*
 * Turns a stage into pixels and pixels into image files, with no window needed. renderStage sets
 * the viewport's size and asks the stage's own painter for a capture in premultiplied RGBA. The
 * PNG path divides the alpha back out, while the JPEG paths lay the picture on white. File writers
 * work on a temporary neighbour that takes the real name only after a full write.
 */
#include "platform/render/offscreen.hpp"

#include <stb_image_write.h>

#include <cstdio>
#include <system_error>

#include "platform/render/egl_context.hpp"
#include "platform/render/gl_painter.hpp"

namespace platform {

namespace {

class OffscreenPainter : public Painter {
  public:
    OffscreenPainter() : painter_(renderer_, [this] { context_.makeCurrent(); }) {}
    // Another painter's context may be current: the renderer frees its textures in its own.
    ~OffscreenPainter() override { context_.makeCurrent(); }
    TextureRef captureScreen(Stage& stage) override { return painter_.captureScreen(stage); }
    TextureRef captureObject(Stage& stage, const DisplayObject& object) override {
        return painter_.captureObject(stage, object);
    }

  private:
    // The context comes first: the renderer needs it current while it is made and destroyed.
    EglContext context_;
    Renderer renderer_;
    // Holds a reference to renderer_, so it is declared after it and destroyed before it.
    GlPainter painter_;
};

// Image files hold straight colour.
std::vector<std::uint8_t> unpremultiplied(const Texture& texture) {
    std::vector<std::uint8_t> out = texture.pixels;
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        // Alpha 0 would divide by zero, and at 255 the colour is already straight.
        if (a == 0 || a == 255) continue;
        // Colour 64 at alpha 128 becomes 64 * 255 / 128 = 127, rounded down. The cap catches a
        // colour above its alpha: 130 at 128 would give 258, which does not fit a byte.
        for (std::size_t k = 0; k < 3; ++k)
            out[i + k] = static_cast<std::uint8_t>(std::min(255u, out[i + k] * 255u / a));
    }
    return out;
}

bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& file, bool written) {
    std::error_code error;
    // The rename puts the new file in place of an old one, so a failed write leaves the old file
    // as it was.
    if (written) std::filesystem::rename(temporary, file, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// For out/shot.png this gives out/.shot.png.writing. Staying in the same folder keeps the rename
// within one file system, where it needs no copy.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    // Appended bit by bit: g++ 12 at -O3 warns falsely on a chain of string additions.
    std::string name = ".";
    name += file.filename().string();
    name += ".writing";
    return file.parent_path() / name;
}

}  // namespace

std::unique_ptr<Painter> makeOffscreenPainter() {
    return std::make_unique<OffscreenPainter>();
}

Texture renderStage(Stage& stage, int width, int height) {
    // The stage keeps this size afterwards. The result can be smaller than asked, since
    // captureScreen crops away the bars beside the screen.
    stage.viewport().pixelWidth = width;
    stage.viewport().pixelHeight = height;
    const TextureRef shot = stage.painter().captureScreen(stage);
    // A failed capture becomes an empty texture of width 0, which renderStageToPng and the writers
    // turn down.
    return shot ? *shot : Texture{};
}

bool renderStageToPng(Stage& stage, int width, int height, const std::filesystem::path& file) {
    const Texture shot = renderStage(stage, width, height);
    return shot.width > 0 && writePng(shot, file);
}

bool writePng(const Texture& texture, const std::filesystem::path& file) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    const auto pixels = unpremultiplied(texture);
    const auto temporary = temporaryBeside(file);
    const bool written =
        stbi_write_png(temporary.c_str(), texture.width, texture.height, 4, pixels.data(), texture.width * 4) != 0;
    return replaceWith(temporary, file, written);
}

namespace {

// JPEG has no alpha: what is transparent shows white.
std::vector<std::uint8_t> rgbOnWhite(const Texture& texture) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(texture.width) * texture.height * 3);
    for (std::size_t i = 0, j = 0; i + 3 < texture.pixels.size(); i += 4, j += 3) {
        const unsigned a = texture.pixels[i + 3];
        // The colour is already multiplied by alpha, so only white's share is added: 64 at alpha
        // 128 becomes 64 + 127 = 191. The sum stays within a byte as long as no colour exceeds its
        // alpha.
        for (std::size_t k = 0; k < 3; ++k) rgb[j + k] = static_cast<std::uint8_t>(texture.pixels[i + k] + (255 - a));
    }
    return rgb;
}

}  // namespace

bool writeJpeg(const Texture& texture, const std::filesystem::path& file, int quality) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    const auto rgb = rgbOnWhite(texture);
    const auto temporary = temporaryBeside(file);
    const bool written = stbi_write_jpg(temporary.c_str(), texture.width, texture.height, 3, rgb.data(), quality) != 0;
    return replaceWith(temporary, file, written);
}

std::string encodeJpeg(const Texture& texture, int quality) {
    if (texture.width <= 0 || texture.height <= 0) return {};
    const auto rgb = rgbOnWhite(texture);
    std::string out;
    // The library hands over the file in pieces, so each call appends. It takes a plain function
    // pointer, so the lambda captures nothing and gets the string through context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // On failure the pieces gathered so far are dropped, so a caller never gets half a file.
    if (stbi_write_jpg_to_func(append, &out, texture.width, texture.height, 3, rgb.data(), quality) == 0) return {};
    return out;
}

}  // namespace platform
