#pragma once

#include <string>
#include <string_view>

#include "image.hpp"

namespace quillomer::bake {

// The picture's size in content units, which is its full-size size in pixels.
struct SvgSize {
    int width = 0;
    int height = 0;

    bool operator==(const SvgSize&) const = default;
};

// Fails on what the renderer would silently leave out, and on a root whose viewBox does not start at 0 0 or whose
// width and height differ from the viewBox size. `file` only names the source in messages and resolves its links.
SvgSize checkSvg(std::string_view text, const std::string& file);

enum class Scale { full, half };

// Renders a checked SVG: one pixel per unit at full size; at half size each side is halved and rounded up.
Image renderSvg(std::string_view text, const std::string& file, SvgSize size, Scale scale);

}  // namespace quillomer::bake
