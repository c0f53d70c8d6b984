/*
 * Gives display objects their shared behaviour: moving, mapping between their own and content
 * units, reading and writing values by Prop, and leaving the tree. Maps and bounds are worked out
 * afresh from the parent chain when asked for, so there is no stored result to refresh after a
 * change. Removal goes in two steps: kill() ends the object for its observers, then its parent
 * gives it up and the stage buries it.
 */
#include "platform/display/object.hpp"

#include "platform/display/extent.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"

namespace platform {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double x) {
    x_ = x;
    if (body_ != nullptr) body_->objectMoved();
}

void DisplayObject::setY(double y) {
    y_ = y;
    if (body_ != nullptr) body_->objectMoved();
}

// Both coordinates are stored before the single call, so a linked body never sees one new and one
// old.
void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    if (body_ != nullptr) body_->objectMoved();
}

void DisplayObject::setRotation(double degrees) {
    rotation_ = degrees;
    if (body_ != nullptr) body_->objectMoved();
}

double DisplayObject::width() const {
    return localBounds().width();
}
double DisplayObject::height() const {
    return localBounds().height();
}
// A kind that can be resized overrides this; for the others, writing Prop::width or Prop::height
// changes nothing.
void DisplayObject::setSize(double, double) {}

Affine DisplayObject::localMap() const {
    return Affine::compose(x_, y_, rotation_, xScale_, yScale_);
}

Affine DisplayObject::localToContentMap() const {
    Affine map = localMap();
    // Own map first, then each parent's going outward: an origin at x 10 in a group at x 100
    // scaled by 2 lands at 120.
    for (const Group* p = parent_; p != nullptr; p = p->parent_) map = map.then(p->localMap());
    return map;
}

Point DisplayObject::localToContent(Point p) const {
    return localToContentMap().apply(p);
}
Point DisplayObject::contentToLocal(Point p) const {
    return localToContentMap().inverse().apply(p);
}

Bounds DisplayObject::contentBounds() const {
    return extentIn(*this, localToContentMap());
}

// Testing in local units follows the box as it is rotated, where content bounds would take in its
// empty corners.
bool DisplayObject::hits(Point content) const {
    return localBounds().contains(contentToLocal(content));
}

double DisplayObject::get(Prop p) const {
    // Without a mask, its values read as those of a mask neither moved, turned nor scaled.
    const Mask* m = mask_ ? &*mask_ : nullptr;
    switch (p) {
        case Prop::x:
            return x_;
        case Prop::y:
            return y_;
        case Prop::rotation:
            return rotation_;
        case Prop::xScale:
            return xScale_;
        case Prop::yScale:
            return yScale_;
        case Prop::alpha:
            return alpha_;
        case Prop::width:
            return width();
        case Prop::height:
            return height();
        case Prop::fillR:
            return fill_.r;
        case Prop::fillG:
            return fill_.g;
        case Prop::fillB:
            return fill_.b;
        case Prop::maskX:
            return m != nullptr ? m->x : 0;
        case Prop::maskY:
            return m != nullptr ? m->y : 0;
        case Prop::maskXScale:
            return m != nullptr ? m->xScale : 1;
        case Prop::maskYScale:
            return m != nullptr ? m->yScale : 1;
        case Prop::maskRotation:
            return m != nullptr ? m->rotation : 0;
    }
    return 0;
}

void DisplayObject::set(Prop p, double value) {
    // Null without a mask, and writes to mask values are then ignored rather than creating one.
    Mask* m = maskOrNull();
    switch (p) {
        case Prop::x:
            setX(value);
            return;
        case Prop::y:
            setY(value);
            return;
        case Prop::rotation:
            setRotation(value);
            return;
        case Prop::xScale:
            xScale_ = value;
            return;
        case Prop::yScale:
            yScale_ = value;
            return;
        case Prop::alpha:
            alpha_ = value;
            return;
        case Prop::width:
            // setSize takes both sides, so the other one is read back and passed along.
            setSize(value, height());
            return;
        case Prop::height:
            setSize(width(), value);
            return;
        case Prop::fillR:
            fill_.r = value;
            return;
        case Prop::fillG:
            fill_.g = value;
            return;
        case Prop::fillB:
            fill_.b = value;
            return;
        case Prop::maskX:
            if (m != nullptr) m->x = value;
            return;
        case Prop::maskY:
            if (m != nullptr) m->y = value;
            return;
        case Prop::maskXScale:
            if (m != nullptr) m->xScale = value;
            return;
        case Prop::maskYScale:
            if (m != nullptr) m->yScale = value;
            return;
        case Prop::maskRotation:
            if (m != nullptr) m->rotation = value;
            return;
    }
}

void DisplayObject::toFront() {
    // kill() leaves parent_ as it is, so alive() has to be tested too, or an object already ended
    // could be inserted again.
    if (parent_ != nullptr && alive()) parent_->insert(*this);
}

void DisplayObject::toBack() {
    if (parent_ != nullptr && alive()) parent_->insert(0, *this);
}

void DisplayObject::removeSelf() {
    if (!alive()) return;
    // Ended before it is detached, so observers find it dead while it leaves; the alive() test
    // above makes a second call do nothing.
    kill();
    if (parent_ != nullptr) stage_->bury(parent_->detach(*this));
}

void DisplayObject::kill() {
    if (body_ != nullptr) {
        BodyLink* body = body_;
        // Cleared before the call, so that objectRemoved() finds no link on the object and cannot
        // be reached twice through it.
        body_ = nullptr;
        body->objectRemoved();
    }
    touch_ = nullptr;
    tap_ = nullptr;
    lifetime_.end();
}

}  // namespace platform
