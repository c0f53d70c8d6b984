#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/stage.hpp"
#include "platform/display/texture.hpp"

namespace platform {

// A painter with its own windowless GL context; none of the game's drawing needs a display.
// Throws std::runtime_error when no context can be made.
std::unique_ptr<Painter> makeOffscreenPainter();

// Draws the stage at a pixel size (the viewport is set to it) into a PNG file. For the driver's
// pictures and for tests.
bool renderStageToPng(Stage& stage, int width, int height, const std::filesystem::path& file);
// The same picture as pixels, top-down premultiplied RGBA.
Texture renderStage(Stage& stage, int width, int height);

// Image files out of textures; written to a temporary name, then renamed.
bool writePng(const Texture& texture, const std::filesystem::path& file);
bool writeJpeg(const Texture& texture, const std::filesystem::path& file, int quality);
// The same JPEG (on white) as bytes, for a caller that writes it itself; empty on failure.
std::string encodeJpeg(const Texture& texture, int quality);

}  // namespace platform
