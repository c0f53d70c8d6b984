#pragma once

#include <string>
#include <vector>

#include "image.hpp"

namespace quillomer::bake {

// Where one frame's trimmed pixels lie in the sheet (x, y, width, height) and on its untrimmed canvas (sourceX,
// sourceY inside sourceWidth x sourceHeight). In pixels of the sheet's own image.
struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;

    bool operator==(const FrameRect&) const = default;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<FrameRect> frames;  // in frame order; frame k of the description is frames[k - 1]
};

struct PackedSheet {
    SheetLayout layout;
    Image image;
};

// Packing rules, in full-size pixels.
inline constexpr int kSheetMargin = 4;  // between rectangles and from every edge; the first stands at (4, 4)
inline constexpr int kMinSheetSide = 256;
inline constexpr int kMaxSheetSide = 2048;

// Trims each frame to its opaque pixels, gives frames whose trimmed pictures are identical one rectangle, and packs
// the rest into the smallest power-of-two sheet. Every rectangle starts at even coordinates, so that the halved sheet
// holds each halved rectangle whole. All frames have the same size; `names` only serve messages. Throws BakeError on
// an empty frame or on frames that no sheet up to the largest holds.
PackedSheet packSheet(const std::vector<Image>& frames, const std::vector<std::string>& names);

// The half-size layout: every number halved and rounded up, the sheet exactly half.
SheetLayout halveLayout(const SheetLayout& layout);

// The description file: frames (1-based order), sheetContentWidth, sheetContentHeight, frameIndex (name -> position).
std::string describeSheet(const SheetLayout& layout, const std::vector<std::string>& names);

}  // namespace quillomer::bake
