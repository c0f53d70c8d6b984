#pragma once

#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/core/ref.hpp"

namespace platform {

class DisplayObject;
class Group;

// The objects under a content point, front to back: each hit object, then those behind it, and
// every group after the last of its hit children. Hidden or alpha-0 objects count only when
// flagged hit-testable; such a group that is not flagged shuts off its whole subtree, and so does
// a mask where it hides (outside its bitmap, or on black). The root
// comes last whatever was hit, so it hears every touch that nothing else took.
std::vector<Ref<DisplayObject>> hitList(Group& root, Point content);

// The object and its ancestors up to the root, in that order.
std::vector<Ref<DisplayObject>> withAncestors(DisplayObject& object);

}  // namespace platform
