#include "platform/input/hit_list.hpp"

#include "platform/display/group.hpp"

namespace platform {
namespace {

bool shutOff(const DisplayObject& object) {
    return (!object.visible() || object.alpha() <= 0) && !object.hitTestable();
}

// Appends what is hit under `object`; true when anything was.
bool collect(DisplayObject& object, Point content, std::vector<Ref<DisplayObject>>& out) {
    if (shutOff(object)) return false;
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
