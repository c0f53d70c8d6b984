#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr.hpp"
#include "svg.hpp"

namespace quillomer::bake {

enum class Ease { linear, inSine, outSine, inOutSine, inQuad, outQuad, inOutQuad, outBack, inBack };

std::optional<Ease> easeByName(std::string_view name);
// Maps 0..1 onto 0..1 (the back eases overshoot on the way).
double applyEase(Ease ease, double t);

// A frame name from the sheet's pattern: {index0} and {index1} are the 0- and 1-based position, {index0:04} the same
// with leading zeros to four digits.
std::string frameNameFromPattern(std::string_view pattern, int index0);

// One frame of a sheet, ready to render: its name and the SVG text that draws it.
struct SheetFrame {
    std::string name;
    std::string file;  // the template or frame file the text came from, for messages
    std::string svg;
    SvgSize canvas;                       // the size it is drawn at: the sheet's canvas unless the entry gives its own
    std::optional<SvgSize> reportedSize;  // the untrimmed size the description gives, when the art may overhang it
};

struct SheetSource {
    SvgSize canvas;
    std::vector<SheetFrame> frames;
    std::vector<std::string> inputs;  // the other files the sheet read: a change to one of them re-bakes it
};

// Reads a NAME.sheet.json with its template and frame files, expands the tweens and fills the template for every
// frame. Every frame's SVG is checked and has the canvas for its viewBox.
SheetSource loadSheetSource(const std::string& path);
// The same for a source whose top level may also hold `extraKeys`, which its caller reads (a video's frame rate).
SheetSource loadFrameSource(const std::string& path, const std::vector<std::string>& extraKeys);

}  // namespace quillomer::bake
