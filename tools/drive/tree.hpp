#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace drive {

// Whether the object is drawn: it and every ancestor visible, with some alpha left.
bool shown(const platform::DisplayObject& object);

// The objects under the root, back to front, with bounds, rotation, whether shown, and where they
// have them the image file (without the size suffix), the text and the name.
nlohmann::json describeTree(platform::Stage& stage);

// Shown objects that listen to touches or taps, back to front.
std::vector<platform::DisplayObject*> touchables(platform::Stage& stage);

}  // namespace drive
