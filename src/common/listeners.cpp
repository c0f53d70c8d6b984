/*
 * Connects touch, tap, collision and video events to handlers stored in a `ListenerObject`
 * attached to the display object. The platform callbacks look the handler up at each event, so it
 * can be set or replaced before or after the listener is added. The flags there record which
 * listeners are on and keep a second add or remove from doing anything. Video has no platform
 * wiring here: `videoEvent` delivers it directly. The last methods build rectangles on top of
 * this.
 */
#include "common/listeners.hpp"

#include "common/drag_hooks.hpp"
#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "platform/engine.hpp"
#include "platform/system/native_ui.hpp"

namespace common {

namespace {

ListenerObject* listenerOf(const platform::DisplayObject& object) {
    return object.findAttached<ListenerObject>();
}

void wireCollision(platform::Physics& physics, platform::DisplayObject& object, bool on) {
    platform::Body* body = physics.bodyOf(object);
    // An object may have no body yet. `hasCL` stays set in that case, and `bodyRebuilt` does the
    // wiring later.
    if (body == nullptr) return;
    if (!on) {
        body->setCollisionListener({});
        return;
    }
    body->setCollisionListener([self = &object](const platform::CollisionEvent& event) {
        auto* l = listenerOf(*self);
        if (l != nullptr && l->hasCL && l->collision) l->collision(event);
    });
}

}  // namespace

Listeners::Listeners(platform::Engine& engine, const Log& log, const ScreenMetrics& screen)
    : engine_(engine), log_(log), screen_(screen) {}

void Listeners::addTouchListener(platform::DisplayObject* object) const {
    if (object == nullptr) return log_.out("addTouchListener has no obj");
    auto& l = object->attached<ListenerObject>();
    // A repeated add leaves the wiring alone; a new handler in `touch` takes effect without it.
    if (l.hasTL) return;
    l.hasTL = true;
    object->setTouchListener([self = object](const platform::TouchEvent& event) {
        // Looked up at event time rather than captured, so a cleared or missing handler simply
        // answers false.
        auto* l = listenerOf(*self);
        return l != nullptr && l->touch ? l->touch(event) : false;
    });
}

void Listeners::addTapListener(platform::DisplayObject* object) const {
    if (object == nullptr) return log_.out("addTapListener has no obj");
    auto& l = object->attached<ListenerObject>();
    if (l.hasTapL) return;
    l.hasTapL = true;
    object->setTapListener([self = object](const platform::TapEvent& event) {
        auto* l = listenerOf(*self);
        return l != nullptr && l->tap ? l->tap(event) : false;
    });
}

void Listeners::addCollisionListener(platform::DisplayObject* object) const {
    if (object == nullptr) return log_.out("addCollisionListener has no obj");
    auto& l = object->attached<ListenerObject>();
    if (l.hasCL) return;
    l.hasCL = true;
    wireCollision(engine_.physics(), *object, true);
}

void Listeners::addVideoListener(platform::DisplayObject* object) const {
    if (object == nullptr) return;
    object->attached<ListenerObject>().hasVidL = true;
}

// With `keepHandlers` just the platform listener goes, and a later add brings the same handlers
// back. Without it the touch handler and the drag hooks are emptied too. If the listener is not
// on, the call returns early and leaves stored handlers as they are, even without `keepHandlers`.
void Listeners::removeTouchListener(platform::DisplayObject* object, bool keepHandlers) const {
    if (object == nullptr) return log_.out("removeTouchListener has no obj");
    auto* l = listenerOf(*object);
    if (l == nullptr || !l->hasTL) return;
    l->hasTL = false;
    object->setTouchListener({});
    if (keepHandlers) return;
    l->touch = {};
    if (auto* hooks = object->findAttached<DragHooks>()) {
        hooks->touchEnd = {};
        hooks->touchBegan = {};
        hooks->touchBeganCondition = {};
        hooks->touchMoved = {};
    }
}

void Listeners::removeTapListener(platform::DisplayObject* object, bool keepHandlers) const {
    if (object == nullptr) return log_.out("removeTapListener has no obj");
    auto* l = listenerOf(*object);
    if (l == nullptr || !l->hasTapL) return;
    l->hasTapL = false;
    object->setTapListener({});
    if (!keepHandlers) l->tap = {};
}

void Listeners::removeCollisionListener(platform::DisplayObject* object, bool keepHandlers) const {
    if (object == nullptr) return log_.out("removeCollisionListener has no obj");
    auto* l = listenerOf(*object);
    if (l == nullptr || !l->hasCL) return;
    l->hasCL = false;
    wireCollision(engine_.physics(), *object, false);
    if (!keepHandlers) l->collision = {};
}

void Listeners::removeVideoListener(platform::DisplayObject* object, bool keepHandlers) const {
    if (object == nullptr) return;
    auto* l = listenerOf(*object);
    if (l == nullptr || !l->hasVidL) return;
    l->hasVidL = false;
    if (!keepHandlers) l->video = {};
}

void Listeners::removeTouchTapListener(platform::DisplayObject* object, bool keepHandlers) const {
    // Checked here as well so that a null object is logged once under this name, not twice by the
    // two calls below.
    if (object == nullptr) return log_.out("removeTouchTapListener has no obj");
    removeTouchListener(object, keepHandlers);
    removeTapListener(object, keepHandlers);
}

void Listeners::videoEvent(platform::DisplayObject& object, const VideoEvent& event) {
    auto* l = listenerOf(object);
    if (l != nullptr && l->hasVidL && l->video) l->video(event);
}

// The collision listener sits on the body, not the object, so a new body has to be wired again.
// `addCollisionListener` cannot do this, because it returns early while `hasCL` is set.
void Listeners::bodyRebuilt(platform::DisplayObject& object) const {
    auto* l = listenerOf(object);
    if (l != nullptr && l->hasCL) wireCollision(engine_.physics(), object, true);
}

// Overwrites any handler already stored, even when the listener is on and the add does nothing. A
// kind that is neither `tap` nor `touch` gets both handlers.
void Listeners::addDummyTouchTap(platform::DisplayObject& object, DummyKind kind) const {
    auto& l = object.attached<ListenerObject>();
    if (kind != DummyKind::tap) {
        l.touch = [](const platform::TouchEvent&) { return true; };
        addTouchListener(&object);
    }
    if (kind != DummyKind::touch) {
        l.tap = [](const platform::TapEvent&) { return true; };
        addTapListener(&object);
    }
}

// Without parameters this is an invisible rectangle of the screen's size centred on the screen,
// whose handlers answer true.
platform::Rect* Listeners::createDummyTouchBut(const DummyTouchButParams& params) const {
    auto* rect = engine_.stage().create<platform::Rect>(nullptr, params.w.value_or(screen_.screenW),
                                                        params.h.value_or(screen_.screenH));
    rect->setPosition(params.x.value_or(screen_.halfW), params.y.value_or(screen_.halfH));
    // `setAnchor` takes both axes, so the axis not given is passed its current value.
    if (params.anchorX) rect->setAnchor(*params.anchorX, rect->anchorY());
    if (params.anchorY) rect->setAnchor(rect->anchorX(), *params.anchorY);
    rect->setAlpha(params.alpha.value_or(0));
    // Requested explicitly because the alpha defaults to 0 and the rectangle must still receive
    // events.
    rect->setHitTestable(true);
    addDummyTouchTap(*rect);
    return rect;
}

// `params` is taken by value so that the link and the callbacks can be moved into the handler.
platform::Rect* Listeners::createButton(ButtonParams params) const {
    auto* rect = engine_.stage().create<platform::Rect>(nullptr, params.w, params.h);
    rect->setPosition(params.x, params.y);
    rect->setAnchor(params.anchorX, params.anchorY);
    rect->setFill({0.8, 0.8, 0.8, 1});
    rect->setAlpha(params.alpha);
    rect->setHitTestable(true);
    platform::NativeUi& ui = engine_.nativeUi();
    // The handler is stored on the rectangle it points to, and it holds the native UI by
    // reference, so that must outlive the button.
    rect->attached<ListenerObject>().tap = [rect, &ui, link = std::move(params.link),
                                            action = std::move(params.tapAction),
                                            condition = std::move(params.actionCondition)](const platform::TapEvent&) {
        // A condition that fails blocks the link as well as the action. When both are given the
        // link wins and the action is not called. Unlike the dummy handlers, this one answers
        // false on every path.
        if (condition && !condition(*rect)) return false;
        if (!link.empty())
            ui.openUrl(link);
        else if (action)
            action();
        return false;
    };
    addTapListener(rect);
    return rect;
}

}  // namespace common
