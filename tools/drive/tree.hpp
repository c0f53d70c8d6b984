#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace drive {

// Thousandths are plenty for a reader and keep answers free of floating-point noise.
double rounded(double value);

// Whether the object is drawn: it and every ancestor visible, with some alpha left.
bool shown(const platform::DisplayObject& object);

// The objects under the root, back to front, with bounds, their local place, scale, rotation and
// alpha, whether shown, and where they have them the fill colour, the image file and sheet (without
// the size suffix), the sheet's frame, a sprite's sequence, the text and the name.
nlohmann::json describeTree(platform::Stage& stage);

// Shown objects that listen to touches or taps, back to front.
std::vector<platform::DisplayObject*> touchables(platform::Stage& stage);

}  // namespace drive
