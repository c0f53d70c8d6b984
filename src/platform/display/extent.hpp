#pragma once

#include "platform/core/geometry.hpp"

namespace platform {

class DisplayObject;

// The box, in some outer frame, of an object and its subtree, hidden parts included. `toFrame`
// maps the object's local frame into that outer frame.
Bounds extentIn(const DisplayObject& object, const Affine& toFrame);

// The four corners of a local box carried into another frame.
Bounds mapBox(const Bounds& box, const Affine& map);

}  // namespace platform
