/*
 * Keeps an ordered list of children, owned through shared pointers, while each child points back
 * through parent_. insert() and detach() change both sides together, and moving a child takes it
 * out of its old group first. Drawing, measuring and killing walk the same list.
 */
#include "platform/display/group.hpp"

#include <algorithm>

#include "platform/display/extent.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

Group::~Group() {
    // A child can outlive the group if someone else shares it, so it must not keep a pointer to
    // it.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Group::insert(DisplayObject& child) {
    insert(children_.size() + 1, child);
}

void Group::insert(std::size_t index, DisplayObject& child) {
    if (!child.alive() || !alive() || &child == this) return;
    // A group cannot go inside its own subtree.
    for (const Group* p = this; p != nullptr; p = p->parent_) {
        if (p == &child) return;
    }
    std::shared_ptr<DisplayObject> owned;
    if (child.parent_ != nullptr) {
        // The returned pointer keeps the child alive while it is in neither list.
        owned = child.parent_->detach(child);
    } else {
        owned = child.shared_from_this();
    }
    // Clamped after detaching, since a child already in this group shortens the list: with three
    // children, index 3 becomes 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    child.parent_ = this;
}

std::size_t Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) return i;
    }
    return children_.size();
}

std::shared_ptr<DisplayObject> Group::detach(DisplayObject& child) {
    const std::size_t i = indexOf(child);
    if (i == children_.size()) return nullptr;
    std::shared_ptr<DisplayObject> owned = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    child.parent_ = nullptr;
    return owned;
}

Bounds Group::childrenBounds() const {
    Bounds out;
    for (const auto& child : children_) out.add(extentIn(*child, child->localMap()));
    return out;
}

double Group::width() const {
    return childrenBounds().width();
}
double Group::height() const {
    return childrenBounds().height();
}

void Group::render(RenderContext& context) const {
    for (const auto& child : children_) context.draw(*child);
}

void Group::kill() {
    DisplayObject::kill();
    for (auto& child : children_) {
        if (child->alive()) child->kill();
    }
}

}  // namespace platform
