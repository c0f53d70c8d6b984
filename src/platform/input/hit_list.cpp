#include "platform/input/hit_list.hpp"

#include "platform/display/group.hpp"
#include "platform/display/texture.hpp"

namespace platform {
namespace {

bool shutOff(const DisplayObject& object) {
    return (!object.visible() || object.alpha() <= 0) && !object.hitTestable();
}

// A mask hides what lies outside its bitmap and under its black pixels, and what is hidden takes
// no touch: an eye lid's mask must not catch the taps around the eye.
bool maskedOut(const DisplayObject& object, Point content) {
    const auto& mask = object.mask();
    if (!mask || !mask->texture) return false;
    const Texture& bitmap = *mask->texture;
    const Affine maskToLocal = Affine::compose(mask->x, mask->y, mask->rotation, mask->xScale, mask->yScale);
    const Point m = maskToLocal.inverse().apply(object.contentToLocal(content));
    const double px = m.x + bitmap.width / 2.0;
    const double py = m.y + bitmap.height / 2.0;
    if (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height) return true;
    const auto index =
        (static_cast<std::size_t>(py) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(px)) * 4;
    // Without pixels at hand the bitmap's box is all there is to go by.
    return index < bitmap.pixels.size() && bitmap.pixels[index] == 0;
}

// Appends what is hit under `object`; true when anything was.
bool collect(DisplayObject& object, Point content, std::vector<Ref<DisplayObject>>& out) {
    if (shutOff(object) || maskedOut(object, content)) return false;
    if (object.kind() != DisplayObject::Kind::group) {
        if (!object.hits(content)) return false;
        out.emplace_back(&object);
        return true;
    }
    auto& group = static_cast<Group&>(object);
    bool any = false;
    for (std::size_t i = group.numChildren(); i-- > 0;) any = collect(group.child(i), content, out) || any;
    if (any) out.emplace_back(&object);
    return any;
}

}  // namespace

std::vector<Ref<DisplayObject>> hitList(Group& root, Point content) {
    std::vector<Ref<DisplayObject>> out;
    if (!collect(root, content, out)) out.emplace_back(&root);
    return out;
}

std::vector<Ref<DisplayObject>> withAncestors(DisplayObject& object) {
    std::vector<Ref<DisplayObject>> out;
    for (DisplayObject* o = &object; o != nullptr; o = o->parent()) out.emplace_back(o);
    return out;
}

}  // namespace platform
