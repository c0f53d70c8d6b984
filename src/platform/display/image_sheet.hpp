#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/texture.hpp"

namespace platform {

class TextureCache;

// One frame of a sheet, in the sheet's content units: where its trimmed pixels lie on the sheet
// (x, y, width, height) and where they sit on the untrimmed canvas (sourceX, sourceY inside
// sourceWidth x sourceHeight). A source size of 0 means the frame is not trimmed.
struct SheetFrame {
    double x = 0, y = 0, width = 0, height = 0;
    double sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;

    [[nodiscard]] double boxWidth() const { return sourceWidth > 0 ? sourceWidth : width; }
    [[nodiscard]] double boxHeight() const { return sourceHeight > 0 ? sourceHeight : height; }
};

struct SheetDescription {
    std::vector<SheetFrame> frames;  // frame k is frames[k - 1]
    double contentWidth = 0;         // the sheet's size in content units; the image may be smaller
    double contentHeight = 0;
    std::map<std::string, int> frameIndex;  // frame names to 1-based frames, where the file has them
};

// Reads a baked description: {"frames": [{x, y, width, height, sourceX, ...}], "sheetContentWidth",
// "sheetContentHeight", "frameIndex"}. None when the file is missing or malformed.
std::optional<SheetDescription> readSheetDescription(const std::filesystem::path& file);
// The description of a sheet named as its picture is, under the cache's assets; one that is missing or
// malformed is listed among the cache's missing files.
std::optional<SheetDescription> readSheetDescription(TextureCache& textures, const std::filesystem::path& file);

// Where a frame lands about an anchored untrimmed box, and which part of the texture it shows.
struct FramePlacement {
    Bounds box;      // the untrimmed box, anchors applied
    Bounds trimmed;  // the drawn pixels; may overhang the box
    Bounds uv;
};

// A texture cut into frames. Shared by every image and sprite made from it.
class ImageSheet {
  public:
    ImageSheet(TextureRef texture, SheetDescription description)
        : texture_(std::move(texture)), description_(std::move(description)) {}
    // The sheet of an image file and its description; the texture may be none (shows nothing).
    static std::shared_ptr<const ImageSheet> load(TextureCache& textures, const std::filesystem::path& image,
                                                  SheetDescription description);

    [[nodiscard]] const TextureRef& texture() const { return texture_; }
    [[nodiscard]] const SheetDescription& description() const { return description_; }
    // The picture the sheet was loaded from, as named; empty for one made of a texture.
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] int frameCount() const { return static_cast<int>(description_.frames.size()); }
    // Frame k, 1-based; null outside the sheet.
    [[nodiscard]] const SheetFrame* frame(int k) const;
    // The frame placed with anchors, at a display size scaling the untrimmed box (0: natural).
    [[nodiscard]] FramePlacement place(int k, double anchorX, double anchorY, double width = 0,
                                       double height = 0) const;

  private:
    TextureRef texture_;
    SheetDescription description_;
    std::string file_;
};

}  // namespace platform
