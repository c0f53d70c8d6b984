/*
 * Measures an object's subtree by carrying each leaf's corners straight into the outer frame,
 * which avoids the slack of boxing rotated boxes again at each level.
 */
#include "platform/display/extent.hpp"

#include "platform/display/group.hpp"

namespace platform {

Bounds mapBox(const Bounds& box, const Affine& map) {
    Bounds out;
    if (box.empty()) return out;
    out.add(map.apply({box.xMin, box.yMin}));
    out.add(map.apply({box.xMax, box.yMin}));
    out.add(map.apply({box.xMin, box.yMax}));
    out.add(map.apply({box.xMax, box.yMax}));
    return out;
}

Bounds extentIn(const DisplayObject& object, const Affine& toFrame) {
    if (object.kind() != DisplayObject::Kind::group) return mapBox(object.localBounds(), toFrame);
    const auto& group = static_cast<const Group&>(object);
    Bounds out;
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
        const DisplayObject& child = group.child(i);
        // The child's own map applies first, then the map of the groups around it.
        out.add(extentIn(child, child.localMap().then(toFrame)));
    }
    return out;
}

}  // namespace platform
