/*
 * Turns touch events into dragging, drop-region tracking and press feedback. The physics drag
 * pulls a body by a touch joint, while the plain drag sets positions directly; both keep their
 * state and the caller's callbacks in the `DragHooks` attached to the touched object. `isFocus`
 * there marks a running drag: the began phase sets it, the moved phase needs it, and release or
 * `forceStopTouch` clears it, so later end events do nothing. Region numbers count from 1, with 0
 * for outside, and `checkObjValidPos` stores the latest in `validPos`. `addPhBody` builds the
 * bodies and remembers their settings for rebuilding.
 */
#include "common/touch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/animators.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"

namespace common {

using platform::DisplayObject;
using platform::Point;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// Pairs up a flat x, y list and scales it: {0,0, 10,0, 10,5} with scales 2 and 1 gives (0,0),
// (20,0), (20,5). A trailing unpaired number is dropped.
std::vector<Point> polygonOf(const std::vector<double>& flat, double sx, double sy) {
    std::vector<Point> points;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) points.push_back({flat[i] * sx, flat[i + 1] * sy});
    return points;
}

void stopBody(platform::Body* body) {
    if (body == nullptr) return;
    body->setLinearVelocity({});
    body->setAngularVelocity(0);
}

// Leaves `tempJoint` empty, which is how the rest of the code tells that no joint exists. Calling
// it without a joint does nothing.
void dropJoint(DragHooks& hooks) {
    if (!hooks.tempJoint) return;
    hooks.tempJoint->remove();
    hooks.tempJoint.reset();
}

}  // namespace

Touch::Touch(platform::Engine& engine, const Listeners& listeners, const SlotKeeper& slots, const Animators& animators,
             const ScreenMetrics& screen, const Log& log)
    : engine_(engine), listeners_(listeners), slots_(slots), animators_(animators), screen_(screen), log_(log) {}

// ---- bodies ----

void Touch::addPhBody(const PhBodyParams& p) const {
    // The first call for an object stores its settings with defaults filled in. A call on an
    // object that already has a body changes just the values passed, then builds a new body from
    // the stored fields.
    if (p.obj == nullptr) return;
    DisplayObject& object = *p.obj;
    platform::Physics& physics = engine_.physics();
    auto& f = object.attached<PhysicsFields>();
    platform::Body* old = physics.bodyOf(object);

    double linDamp = 1, angDamp = 0.1;
    bool active = true;
    Point linearVelocity;
    double angularVelocity = 0;
    if (old == nullptr) {
        linDamp = p.linDamp.value_or(1);
        angDamp = p.angDamp.value_or(0.1);
        f.sensor = p.isSensor.value_or(false) || p.sensor.value_or(false);
        f.fixRot = p.fixRot.value_or(true);
        f.fixRotTouched = p.fixRotTouched.value_or(true);
        f.mfilter = p.mfilter;
        f.bodyData = p.bodyData;
        f.bodyShape = p.bodyShape;
        f.bodyRadius = p.bodyRadius;
        if (p.bodyData) {
            // Values inside `bodyData` take precedence over the call's own density, friction and
            // bounce, which serve as fallbacks before the defaults.
            f.density = p.bodyData->density.value_or(p.density.value_or(0.9));
            f.friction = p.bodyData->friction.value_or(p.friction.value_or(1));
            f.bounce = p.bodyData->bounce.value_or(p.bounce.value_or(0.3));
            f.physicsScX = p.scale.value_or(p.xScale.value_or(1));
            f.physicsScY = p.scale.value_or(p.yScale.value_or(1));
        } else {
            f.density = p.density.value_or(0.9);
            f.friction = p.friction.value_or(1);
            f.bounce = p.bounce.value_or(0.3);
        }
    } else {
        // Motion, activity and damping live in the old body, not in `PhysicsFields`, so they must
        // be read before `removeBody` and carried over.
        active = old->active();
        linearVelocity = old->linearVelocity();
        angularVelocity = old->angularVelocity();
        if (p.mfilter) f.mfilter = p.mfilter;
        if (p.bodyData) f.bodyData = p.bodyData;
        if (p.bodyShape) f.bodyShape = p.bodyShape;
        if (p.bodyRadius) f.bodyRadius = p.bodyRadius;
        if (p.density) f.density = *p.density;
        if (p.friction) f.friction = *p.friction;
        if (p.bounce) f.bounce = *p.bounce;
        // A common scale overrides both axis scales; without it one axis can change while the
        // other keeps its stored value.
        if (p.scale) {
            f.physicsScX = f.physicsScY = *p.scale;
        } else {
            if (p.xScale) f.physicsScX = *p.xScale;
            if (p.yScale) f.physicsScY = *p.yScale;
        }
        linDamp = p.linDamp.value_or(old->linearDamping());
        angDamp = p.angDamp.value_or(old->angularDamping());
        if (p.fixRot) f.fixRot = *p.fixRot;
        if (p.fixRotTouched) f.fixRotTouched = *p.fixRotTouched;
        if (p.isSensor)
            f.sensor = *p.isSensor;
        else if (p.sensor)
            f.sensor = *p.sensor;
        physics.removeBody(object);
    }

    platform::ShapeDef material;
    material.density = f.density;
    material.friction = f.friction;
    material.bounce = f.bounce;
    if (f.mfilter) material.filter = *f.mfilter;
    platform::BodyDef def;
    // The type comes from this call alone and is not stored, so rebuilding a static body needs
    // `isStatic` passed again.
    def.type = p.isStatic ? platform::BodyType::fixed : platform::BodyType::dynamic;
    // The first stored shape source wins: `bodyData`, then `bodyShape`, then `bodyRadius`. The
    // stored scales apply to `bodyData` polygons and to neither of the others.
    if (f.bodyData) {
        for (const auto& flat : f.bodyData->shapes) {
            auto shape = material;
            shape.polygon = polygonOf(flat, f.physicsScX, f.physicsScY);
            def.shapes.push_back(std::move(shape));
        }
    } else if (f.bodyShape) {
        auto shape = material;
        shape.polygon = polygonOf(*f.bodyShape, 1, 1);
        def.shapes.push_back(std::move(shape));
    } else if (f.bodyRadius) {
        auto shape = material;
        shape.radius = *f.bodyRadius;
        def.shapes.push_back(std::move(shape));
    } else {
        // With no shape source, the shape carries just the material and leaves its geometry to the
        // platform.
        def.shapes.push_back(material);
    }
    def.fixedRotation = f.fixRot;
    def.linearDamping = linDamp;
    def.angularDamping = angDamp;
    def.sensor = f.sensor;
    def.active = active;
    platform::Body* body = physics.addBody(object, def);
    if (body == nullptr) return;
    // `old` has been removed by now and serves only as a flag; it must not be dereferenced here.
    if (old != nullptr) {
        body->setLinearVelocity(linearVelocity);
        body->setAngularVelocity(angularVelocity);
    }
    // Reached after a first build as well as a rebuild, and skipped when the platform returns no
    // body.
    listeners_.bodyRebuilt(object);
}

// ---- regions ----

std::vector<ValidRegion>& Touch::addValidRegion(std::vector<ValidRegion>& vTable, const ValidRegionParams& params) {
    // Order matters: where regions overlap, `checkObjValidPos` reports the one added first.
    // Rotation limits are not set here.
    vTable.push_back({
        .x1 = params.x1,
        .y1 = params.y1,
        .x2 = params.x2,
        .y2 = params.y2,
        .relativeGr = params.relativeGr,
        .sticks = params.sticks,
        .valPosID = params.valPosID,
        .forceRelease = params.forceRelease,
    });
    return vTable;
}

// Tests where the object is, not where the finger is, and overwrites `validPos`. Callers that need
// the previous region must read it beforehand.
int Touch::checkObjValidPos(DisplayObject& object) const {
    auto& hooks = object.attached<DragHooks>();
    int found = 0;
    if (hooks.valRegs) {
        const auto& regions = *hooks.valRegs;
        for (std::size_t i = 0; i < regions.size() && found == 0; ++i) {
            const ValidRegion& r = regions[i];
            Point p{object.x(), object.y()};
            if (const DisplayObject* relative = r.relativeGr.get()) {
                // Region edges are measured from the reference object's `anchorToRef` point, so
                // they follow that object when it moves.
                p = XYLocalToGroup(object, *relative);
                p.x -= anchorToRef(*relative, Axis::x);
                p.y -= anchorToRef(*relative, Axis::y);
            } else {
                // After logging, the test goes on with the object's own coordinates.
                log_.out("Error: In checkObjValidPos relativeGr is a nil object!");
            }
            // Edges count as inside. The rotation limits apply only if `minRot` is set: a `maxRot`
            // alone has no effect, and a `minRot` alone has no upper limit.
            bool inside = p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
            if (inside && r.minRot) {
                const double rot = object.rotation();
                inside = rot >= *r.minRot && rot <= r.maxRot.value_or(std::numeric_limits<double>::infinity());
            }
            if (inside) found = static_cast<int>(i) + 1;
        }
    }
    hooks.validPos = found;
    return found;
}

void Touch::enterStep(DisplayObject& object, DragHooks& hooks, int index, TouchPhase phase) {
    hooks.inValReg = true;
    // A region with `forceRelease` ends the drag when the object is moved into it, but not when
    // the drag begins inside it. The release comes first, so `touchEnd` runs before
    // `enterValidArea`.
    if (phase == TouchPhase::moved && hooks.valRegs && (*hooks.valRegs)[index - 1].forceRelease)
        releaseStep(object, hooks);
    if (hooks.enterValidArea) hooks.enterValidArea(object);
}

void Touch::exitStep(DisplayObject& object, DragHooks& hooks, int index) {
    hooks.inValReg = false;
    if (hooks.exitValidArea) hooks.exitValidArea(object, index);
}

// ---- focus ----

void Touch::setFocus(DisplayObject& object, DragHooks& hooks, int finger) const {
    platform::Input& input = engine_.input();
    // An object follows one finger: taking a new one frees the old, provided the old finger's
    // focus still belongs to this object.
    if (hooks.focusFinger && *hooks.focusFinger != finger && input.focus(*hooks.focusFinger) == &object)
        input.setFocus(nullptr, *hooks.focusFinger);
    input.setFocus(&object, finger);
    hooks.focusFinger = finger;
}

void Touch::releaseFocus(DisplayObject& object, DragHooks& hooks) const {
    platform::Input& input = engine_.input();
    // The check keeps this from clearing a focus that another object has taken on the same finger
    // since.
    if (hooks.focusFinger && input.focus(*hooks.focusFinger) == &object) input.setFocus(nullptr, *hooks.focusFinger);
    hooks.focusFinger.reset();
}

// ---- the physics drag ----

bool Touch::refusedByArea(const DragHooks& hooks, const TouchEvent& event) const {
    // The lists are tested in separate calls because `touchableArea` ignores the exclude list when
    // it gets an include list. An empty exclude list refuses nothing, while an empty include list
    // refuses every touch.
    if (hooks.excludeRects && !touchableArea(event.x, event.y, nullptr, &*hooks.excludeRects)) return true;
    return hooks.includeRects && !touchableArea(event.x, event.y, &*hooks.includeRects, nullptr);
}

void Touch::grabTurn(DisplayObject& object, DragHooks& hooks, const TouchEvent& event) const {
    if (hooks.disableTouchRotAndGrab) return;
    auto& fields = object.attached<PhysicsFields>();
    platform::Body* body = engine_.physics().bodyOf(object);
    // Turning to a chosen angle needs the body's own rotation locked during the touch, so a custom
    // grab rotation overrides the stored setting.
    if (hooks.customGrabRot || !hooks.customGrabRotType.empty()) fields.fixRotTouched = true;
    if (body != nullptr) body->setFixedRotation(fields.fixRotTouched);
    if (hooks.stickTransIndex) slots_.cancelTrans(&object, *hooks.stickTransIndex);
    if (body != nullptr) body->setLinearVelocity({});
    if (!fields.fixRotTouched) return;

    double angle = 0;
    if (hooks.customGrabRotType == "square") {
        angle = getNeutralSquareRotation(object);
        // Kept in `customGrabRot` because the moved phase compares the object's rotation with it
        // before applying the joint offset.
        hooks.customGrabRot = angle;
    } else {
        if (!hooks.customGrabRot) hooks.customGrabRot = 0;
        angle = closestRot0(object.rotation()) + *hooks.customGrabRot;
    }

    // The joint holds the body where the finger landed. Shifting its target by the gap between
    // finger and grab point brings the grab point under the finger. With the finger at (300,400),
    // the grab point at (320,380) after the turn and no parent offset, the offset is (20,-20) and
    // the target (280,420).
    if (hooks.grabPoint && body != nullptr) {
        GrabPoint& grab = *hooks.grabPoint;
        grab.mouseX = event.x;
        grab.mouseY = event.y;
        const double rotation = object.rotation();
        // The object is put at its final angle just long enough to learn where the grab point will
        // lie, then turned back so that the animation below can do the turn.
        object.setRotation(angle);
        Point at = object.localToContent({grab.x.value_or(0), grab.y.value_or(0)});
        object.setRotation(rotation);
        // An axis without a grab coordinate gets offset 0, so the object keeps its grip there.
        if (!grab.x) at.x = event.x;
        if (!grab.y) at.y = event.y;
        hooks.jointOffsetX = at.x - event.x;
        hooks.jointOffsetY = at.y - event.y;
        // The world is the object's parent frame: the ancestors' offset comes off every point.
        const Point anchor{event.x - hooks.parentsOffsetXForDrag, event.y - hooks.parentsOffsetYForDrag};
        // The began phase has already made a joint; it is removed before this one takes its place.
        dropJoint(hooks);
        hooks.tempJoint = engine_.physics().addTouchJoint(object, anchor);
        Point target{anchor.x - hooks.jointOffsetX, anchor.y - hooks.jointOffsetY};
        // A single-axis drag keeps its fixed coordinate, whatever the grab offset says.
        if (hooks.tempJointInitY) target.y = *hooks.tempJointInitY;
        if (hooks.tempJointInitX) target.x = *hooks.tempJointInitX;
        hooks.tempJoint->setTarget(target);
    }

    slots_.cancelTrans(&object, common::Slot::rotation);
    // The animation may outlast the object, so the callback looks it up through a reference that
    // can turn null.
    const platform::Ref<DisplayObject> ref(&object);
    animators_.rotateObj({
        .obj = ref,
        .v1 = angle,
        .dur = 250,
        .ease = platform::Ease::linear,
        .func =
            [ref, angle] {
                // Writes the exact target angle. The moved phase tests the rotation with ==, so a
                // value merely close to the target would not match.
                if (auto* o = ref.get()) o->setRotation(angle);
            },
        .transIndex = common::Slot::rotation,
    });
}

void Touch::releaseStep(DisplayObject& object, DragHooks& hooks) {
    // Focus, flag and joint go before any callback runs, so a callback sees a finished drag and a
    // `forceStopTouch` from inside it returns at once.
    releaseFocus(object, hooks);
    hooks.isFocus = false;
    dropJoint(hooks);
    // Read before `beenPlacedOnce` is set below, so the release that first places the object still
    // reports true to `touchEnd`.
    const bool firstPlacement = !hooks.beenPlacedOnce;
    platform::Body* body = engine_.physics().bodyOf(object);
    if (hooks.valRegs) {
        // Saved before `checkObjValidPos` overwrites it; the exit step below may need the region
        // from the last move.
        const int old = hooks.validPos;
        const int index = checkObjValidPos(object);
        const auto& regions = *hooks.valRegs;
        const ValidRegion* region = index > 0 ? &regions[index - 1] : nullptr;
        // Only a region that sticks gives a correct placement; releasing in any other one counts
        // as outside.
        if (region == nullptr || !region->sticks) {
            hooks.corrPos = false;
        } else {
            hooks.beenPlacedOnce = true;
            hooks.corrPos = true;
            if (!hooks.keepPhysicsValPos && body != nullptr) {
                // A placed object is taken out of the simulation so that it stays put; the next
                // began phase activates it again. `keepPhysicsValPos` leaves the body running.
                body->setActive(false);
                stopBody(body);
            }
        }
        // Releasing in a region that does not stick also means leaving it. The second branch
        // covers an object that slipped out since the last move, and checks `old` against the list
        // size in case the list has become shorter.
        if (region != nullptr && !region->sticks) {
            exitStep(object, hooks, index);
        } else if (region == nullptr && old > 0 && old <= static_cast<int>(regions.size()) &&
                   !regions[old - 1].sticks && hooks.inValReg) {
            exitStep(object, hooks, old);
        }
    }
    // `grabTurn` may have changed this for the touch; here the resting setting returns.
    if (body != nullptr) body->setFixedRotation(object.attached<PhysicsFields>().fixRot);
    if (hooks.touchEnd) hooks.touchEnd(object, firstPlacement);
}

bool Touch::onTouchDrag(const TouchEvent& event, const DragParams& params) {
    DisplayObject* target = event.target;
    if (target == nullptr || !target->alive()) return false;
    DisplayObject& object = *target;
    auto& hooks = object.attached<DragHooks>();
    platform::Physics& physics = engine_.physics();

    switch (event.phase) {
        case TouchPhase::began: {
            if (refusedByArea(hooks, event)) return false;
            // A new touch can arrive while the drag is still marked as running. On the object it
            // takes over, so the old joint goes first; elsewhere it ends the drag and is refused.
            if (hooks.isFocus) {
                if (pointInObjBounds(event.x, event.y, object)) {
                    dropJoint(hooks);
                } else {
                    forceStopTouch(&object);
                    return false;
                }
            }
            if (hooks.touchBeganCondition) {
                // An empty answer counts as permission; only an explicit false refuses.
                const std::optional<bool> allowed = hooks.touchBeganCondition();
                if (allowed && !*allowed) return false;
            }
            if (hooks.touchBegan) hooks.touchBegan(object, {event.x, event.y});
            // The callback may have removed the object.
            if (!object.alive()) return false;
            setFocus(object, hooks, event.id);
            hooks.isFocus = true;
            platform::Body* body = physics.bodyOf(object);
            if (body != nullptr) body->setActive(true);
            if (!params.keepCorrPosOnTouch) hooks.corrPos = false;
            stopBody(body);
            if (params.keepTransitions) {
                // `keepTransitions` spares scaling, turning and the like, but movement must still
                // stop or it would fight the joint.
                for (Slot slot : {Slot::move, Slot::moveX, Slot::moveY}) slots_.cancelTrans(&object, slot);
            } else {
                slots_.cancelAllTrans(&object);
            }
            // Comes before `setParentsOffset`, because the reordering can change the object's
            // ancestors and the offset must fit the final ones.
            if (params.touchGr != nullptr) reorderGroup({.group = params.touchGr, .objToInsert = &object}, log_);
            setParentsOffset(object);
            const Point anchor{event.x - hooks.parentsOffsetXForDrag, event.y - hooks.parentsOffsetYForDrag};
            // Left from an earlier drag, these would pin an axis that this drag leaves free;
            // `grabTurn` reads them too.
            hooks.tempJointInitX.reset();
            hooks.tempJointInitY.reset();
            if (body != nullptr) {
                hooks.tempJoint = physics.addTouchJoint(object, anchor);
                // Dragging along x pins the target's y to the starting height plus `touchOffsetY`;
                // dragging along y does the same with x.
                if (params.axis == DragAxis::x) {
                    hooks.tempJointInitY = anchor.y + hooks.touchOffsetY;
                    hooks.tempJoint->setTarget({anchor.x, *hooks.tempJointInitY});
                } else if (params.axis == DragAxis::y) {
                    hooks.tempJointInitX = anchor.x + hooks.touchOffsetX;
                    hooks.tempJoint->setTarget({*hooks.tempJointInitX, anchor.y});
                }
            }
            grabTurn(object, hooks, event);
            // Set after `grabTurn`, which may have replaced the joint; settings given to the first
            // one would be lost.
            if (hooks.tempJoint) {
                if (hooks.touchJointMaxForce) hooks.tempJoint->setMaxForce(*hooks.touchJointMaxForce);
                if (params.dampingRatio) hooks.tempJoint->setDampingRatio(*params.dampingRatio);
            }
            if (hooks.valRegs) {
                if (checkObjValidPos(object) > 0)
                    enterStep(object, hooks, hooks.validPos, TouchPhase::began);
                else
                    hooks.inValReg = false;
            }
            return true;
        }
        case TouchPhase::moved: {
            if (!hooks.isFocus) return true;
            // Must be read before the next line, which updates `validPos`.
            const int oldIndex = hooks.validPos;
            const int newIndex = hooks.valRegs ? checkObjValidPos(object) : 0;
            if (hooks.tempJoint && physics.bodyOf(object) != nullptr) {
                Point target{event.x - hooks.parentsOffsetXForDrag, event.y - hooks.parentsOffsetYForDrag};
                if (hooks.grabPoint) {
                    hooks.grabPoint->mouseX = event.x;
                    hooks.grabPoint->mouseY = event.y;
                    // While the object is still turning, the joint follows the bare finger; the
                    // grab offset was worked out for the final angle and applies from there on.
                    if (object.rotation() == hooks.customGrabRot.value_or(0)) {
                        target.x -= hooks.jointOffsetX;
                        target.y -= hooks.jointOffsetY;
                    }
                }
                // Applied last, so that neither the finger nor the grab offset moves the pinned
                // axis.
                if (params.axis == DragAxis::x && hooks.tempJointInitY) target.y = *hooks.tempJointInitY;
                if (params.axis == DragAxis::y && hooks.tempJointInitX) target.x = *hooks.tempJointInitX;
                hooks.tempJoint->setTarget(target);
            }
            if (hooks.touchMoved) hooks.touchMoved(object);
            if (newIndex != oldIndex && object.alive() && hooks.valRegs) {
                const auto& regions = *hooks.valRegs;
                auto idOf = [&](int i) -> std::optional<int> {
                    return i > 0 && i <= static_cast<int>(regions.size()) ? regions[i - 1].valPosID : std::nullopt;
                };
                const auto oldId = idOf(oldIndex), newId = idOf(newIndex);
                // Regions sharing a `valPosID` act as one area: going from region 1 to region 2,
                // both with id 7, calls neither exit nor enter, though `validPos` becomes 2.
                // Regions without an id count as different.
                if (!(oldId && newId && *oldId == *newId)) {
                    if (oldIndex > 0) exitStep(object, hooks, oldIndex);
                    // The exit callback may have ended the drag, and then the new region is not
                    // entered.
                    if (newIndex > 0 && hooks.isFocus) enterStep(object, hooks, newIndex, TouchPhase::moved);
                }
            }
            return true;
        }
        case TouchPhase::ended:
        case TouchPhase::cancelled:
            // After a forced release the finger's real end still arrives; the flag keeps
            // `touchEnd` from running twice.
            if (hooks.isFocus) releaseStep(object, hooks);
            return true;
    }
    return true;
}

// Ends a drag from code, without the region check: the object counts as not placed, and `touchEnd`
// gets no first-placement answer. Does nothing if no drag is running.
void Touch::forceStopTouch(DisplayObject* object, bool callTouchEnd, bool keepVelocity) {
    if (object == nullptr || !object->alive()) return;
    auto* hooks = object->findAttached<DragHooks>();
    if (hooks == nullptr || !hooks->isFocus) return;
    platform::Body* body = engine_.physics().bodyOf(*object);
    if (hooks->tempJoint) {
        dropJoint(*hooks);
        // A joint pull leaves speed in the body; it is cleared unless the caller wants the object
        // to fly on.
        if (body != nullptr && !keepVelocity) stopBody(body);
    }
    releaseFocus(*object, *hooks);
    hooks->isFocus = false;
    hooks->corrPos = false;
    if (callTouchEnd && hooks->touchEnd) hooks->touchEnd(*object, std::nullopt);
}

// ---- the plain drag ----

bool Touch::onTouchDragSimple(const TouchEvent& event, const SimpleDragParams& params) {
    DisplayObject* target = event.target;
    if (target == nullptr || !target->alive()) return true;
    // Hooks and focus belong to the touched object, while position, transitions and layering
    // belong to the mover, so a handle can drag something else.
    DisplayObject* mover = params.obj != nullptr ? params.obj : target;
    auto& hooks = target->attached<DragHooks>();
    const DragAxis axis = params.touchParams.axis;
    const bool freeX = axis != DragAxis::y, freeY = axis != DragAxis::x;

    switch (event.phase) {
        case TouchPhase::began:
            if (refusedByArea(hooks, event)) return false;
            if (hooks.touchBegan) hooks.touchBegan(*target, {event.x, event.y});
            if (!target->alive() || !mover->alive()) return true;
            // With `allowTouchesBelow` no focus is taken, and the end phase accordingly releases
            // none.
            if (!params.allowTouchesBelow) setFocus(*target, hooks, event.id);
            hooks.isFocus = true;
            if (!params.noTransitions) {
                if (params.keepTransitions) {
                    for (Slot slot : {Slot::move, Slot::moveX, Slot::moveY}) slots_.cancelTrans(mover, slot);
                } else {
                    slots_.cancelAllTrans(mover);
                }
            }
            if (params.touchGr != nullptr) reorderGroup({.group = params.touchGr, .objToInsert = mover}, log_);
            if (freeX) {
                // The distance from finger to object stays fixed through the drag and also absorbs
                // the parent's offset, so the limits are in the mover's own parent coordinates.
                hooks.grabX = event.x - mover->x();
                hooks.dragMoveX = 0;
            }
            if (freeY) {
                hooks.grabY = event.y - mover->y();
                hooks.dragMoveY = 0;
            }
            return true;
        case TouchPhase::moved: {
            if (!hooks.isFocus || !mover->alive()) return true;
            const TouchLimits& limits = params.touchParams;
            auto bounded = [](double v, std::optional<double> low, std::optional<double> high) {
                // The upper limit is applied last and wins if the two contradict each other.
                if (low) v = std::max(v, *low);
                if (high) v = std::min(v, *high);
                return v;
            };
            double x = mover->x(), y = mover->y();
            if (freeX) {
                // With the object at 420 and the finger down at 500, the grab distance is 80. A
                // finger at 530 asks for 450; an `xMax` of 440 gives 440, and `dragMoveX` becomes
                // 20, the step really made. It is computed before `setPosition` because it needs
                // the old position.
                x = bounded(event.x - hooks.grabX, limits.xMin, limits.xMax);
                hooks.dragMoveX = x - mover->x();
            }
            if (freeY) {
                y = bounded(event.y - hooks.grabY, limits.yMin, limits.yMax);
                hooks.dragMoveY = y - mover->y();
            }
            mover->setPosition(x, y);
            if (hooks.touchMoved) hooks.touchMoved(*target);
            return true;
        }
        case TouchPhase::ended:
        case TouchPhase::cancelled:
            if (!hooks.isFocus) return true;
            if (!params.allowTouchesBelow) releaseFocus(*target, hooks);
            hooks.isFocus = false;
            if (hooks.touchEnd) hooks.touchEnd(*target, std::nullopt);
            return true;
    }
    return true;
}

// ---- feedback ----

void Touch::feedback(const FeedbackParams& params, bool press) const {
    DisplayObject* object = params.obj;
    DisplayObject* anim = params.animObj != nullptr ? params.animObj : object;
    if (object == nullptr || anim == nullptr || params.event == nullptr) return;
    // Objects that are dead or outside any group are skipped, which also skips the custom action.
    if (!object->alive() || !anim->alive() || object->parent() == nullptr || anim->parent() == nullptr) return;
    platform::Input& input = engine_.input();
    const int finger = params.event->id;
    // Focus on press brings the end of the touch back to this object even if the finger slides off
    // it.
    if (press)
        input.setFocus(object, finger);
    else if (input.focus(finger) == object)
        input.setFocus(nullptr, finger);
    const double sc = params.sc.value_or(press ? 1.3 : 1);
    if (params.instant) {
        // A scale animation still running would overwrite the instant value.
        if (anim->findAttached<TransitionSlots>() != nullptr) slots_.cancelTrans(anim, common::Slot::scale);
        anim->setScale(sc);
    } else {
        // Press and release share the scale slot, so a quick release takes over from the
        // unfinished press.
        animators_.scaleObj({
            .obj = anim,
            .sc = sc,
            .dur = params.dur.value_or(1000),
            .ease = params.ease.value_or(platform::Ease::outElastic),
            .transIndex = common::Slot::scale,
        });
    }
    // Runs right away, without waiting for the animation to end.
    if (params.addCustomAction) params.addCustomAction();
}

void Touch::addTouchFeedback(TouchFeedbackParams params) const {
    DisplayObject* object = params.obj;
    DisplayObject* anim = params.animObj != nullptr ? params.animObj : object;
    if (object == nullptr || anim == nullptr) return;
    // The handler outlives this call, so it holds references that turn null with their objects.
    const platform::Ref<DisplayObject> objectRef(object), animRef(anim);
    // Takes the place of any earlier touch handler of the object. `params` is moved from here on,
    // so its pointers are read above.
    object->attached<ListenerObject>().touch = [this, objectRef, animRef,
                                                p = std::move(params)](const TouchEvent& event) {
        DisplayObject* o = objectRef.get();
        DisplayObject* a = animRef.get();
        if (o == nullptr || a == nullptr) return false;
        auto& hooks = o->attached<DragHooks>();
        if (event.phase == TouchPhase::began) {
            if (!p.beganCondition || p.beganCondition()) {
                touchFeedbackPress({.obj = o,
                                    .animObj = a,
                                    .event = &event,
                                    .sc = p.sc,
                                    .dur = p.dur,
                                    .ease = p.ease,
                                    .instant = p.instant,
                                    .addCustomAction = p.addCustomPress});
                // Set only for an accepted press, so a touch refused by `beganCondition` gets no
                // release animation either.
                hooks.touchFeedbackOn = true;
            }
        } else if ((event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) &&
                   hooks.touchFeedbackOn) {
            // Cleared first, so one press gets at most one release.
            hooks.touchFeedbackOn = false;
            touchFeedbackRelease({.obj = o,
                                  .animObj = a,
                                  .event = &event,
                                  .sc = p.normalSc,
                                  .dur = p.durEnd.value_or(p.dur),
                                  .ease = p.ease,
                                  .instant = p.instant,
                                  .addCustomAction = p.addCustomRelease});
        }
        return p.disableTouchesBelow;
    };
    listeners_.addTouchListener(object);
}

// ---- hit tests ----

bool Touch::touchableArea(double x, double y, const std::vector<platform::Ref<DisplayObject>>* include,
                          const std::vector<platform::Ref<DisplayObject>>* exclude) {
    // An include list decides alone: the point must lie in at least one living object, and
    // `exclude` is not looked at.
    if (include != nullptr) {
        return std::any_of(include->begin(), include->end(), [&](const auto& ref) {
            const DisplayObject* o = ref.get();
            return o != nullptr && pointInObjBounds(x, y, *o);
        });
    }
    if (exclude != nullptr) {
        for (const auto& ref : *exclude) {
            const DisplayObject* o = ref.get();
            if (o == nullptr) continue;
            // Tested in the object's local space, so a turned object excludes its own box and not
            // the larger upright box around it. The comparison is strict: with a box from 0 to 100
            // and width 100, a point at 100 is 50 from the centre and is not excluded.
            const Point local = o->contentToLocal({x, y});
            const platform::Bounds box = o->localBounds();
            const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
            if (std::abs(local.x - cx) < o->width() / 2 && std::abs(local.y - cy) < o->height() / 2) return false;
        }
    }
    return true;
}

bool Touch::pointInObjBounds(double x, double y, const DisplayObject& object) {
    // Uses the upright content box, so for a turned object the empty corners count as hits.
    return object.contentBounds().contains({x, y});
}

void Touch::setParentsOffset(DisplayObject& object) {
    auto& hooks = object.attached<DragHooks>();
    hooks.parentsOffsetXForDrag = 0;
    hooks.parentsOffsetYForDrag = 0;
    // Sums the ancestors' positions, leaving out the root, which has no parent. A parent at x 100
    // inside a group at x 30 gives 130, so a finger at 500 becomes 370 in the physics world. Scale
    // and rotation of the ancestors are not considered, and the sum is taken once per drag, so
    // groups that move meanwhile are not followed.
    for (const platform::Group* p = object.parent(); p != nullptr && p->parent() != nullptr; p = p->parent()) {
        hooks.parentsOffsetXForDrag += p->x();
        hooks.parentsOffsetYForDrag += p->y();
    }
}

bool Touch::objOutOfVisibleArea(const platform::Bounds& bounds) const {
    // The namespace is needed because this method's name hides the free function.
    return common::objOutOfVisibleArea(
        bounds,
        {.xMin = screen_.leftEdge, .yMin = screen_.topEdge, .xMax = screen_.rightEdge, .yMax = screen_.botEdge});
}

}  // namespace common
