#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/drag_hooks.hpp"
#include "platform/display/group.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/easing.hpp"

namespace platform {
class Engine;
}

namespace common {

class Animators;
class Listeners;
class Log;
class SlotKeeper;
struct ScreenMetrics;

// A compound body: one polygon per shape, each a flat list x1, y1, x2, y2 ... in the object's
// unscaled local units about its centre. Material given here beats the call's on a first build.
struct BodyData {
    std::vector<std::vector<double>> shapes;
    std::optional<double> density, friction, bounce;
};

// What `addPhBody` keeps on an object, so that a rebuild starts from it.
struct PhysicsFields : platform::Attachment {
    std::optional<BodyData> bodyData;
    // A flat polygon list; an empty list is the object's own bounding box.
    std::optional<std::vector<double>> bodyShape;
    std::optional<double> bodyRadius;
    double density = 0.9;
    double friction = 1;
    double bounce = 0.3;
    std::optional<platform::CollisionFilter> mfilter;
    double physicsScX = 1;
    double physicsScY = 1;
    bool fixRot = true;         // while free
    bool fixRotTouched = true;  // and the grab turn, while the physics drag holds it
    bool sensor = false;
};

struct PhBodyParams {
    platform::DisplayObject* obj = nullptr;
    std::optional<BodyData> bodyData;
    std::optional<std::vector<double>> bodyShape;  // empty: the bounding box
    std::optional<double> bodyRadius;
    std::optional<double> density, friction, bounce;
    std::optional<double> linDamp, angDamp;
    std::optional<bool> fixRot, fixRotTouched;
    std::optional<bool> isSensor, sensor;
    std::optional<double> scale, xScale, yScale;
    std::optional<platform::CollisionFilter> mfilter;
    bool isStatic = false;  // decided afresh on every call
};

struct ValidRegionParams {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    platform::DisplayObject* relativeGr = nullptr;
    bool sticks = true;
    std::optional<int> valPosID;
    bool forceRelease = false;
};

enum class DragAxis { both, x, y };

struct DragParams {
    platform::Group* touchGr = nullptr;  // the object is raised to the top of it
    bool keepTransitions = false;        // cancel only the move slots
    DragAxis axis = DragAxis::both;
    bool keepCorrPosOnTouch = false;
    std::optional<double> dampingRatio;
};

struct TouchLimits {
    DragAxis axis = DragAxis::both;
    std::optional<double> xMin, xMax, yMin, yMax;
};

struct SimpleDragParams {
    platform::DisplayObject* obj = nullptr;  // what moves; the event's target by default
    platform::Group* touchGr = nullptr;
    bool keepTransitions = false;
    bool noTransitions = false;
    bool allowTouchesBelow = false;  // no stage focus
    TouchLimits touchParams;
};

struct FeedbackParams {
    platform::DisplayObject* obj = nullptr;
    platform::DisplayObject* animObj = nullptr;  // what scales; `obj` by default
    const platform::TouchEvent* event = nullptr;
    std::optional<double> sc;
    std::optional<double> dur;
    std::optional<platform::Ease> ease;
    bool instant = false;
    std::function<void()> addCustomAction;
};

struct TouchFeedbackParams {
    platform::DisplayObject* obj = nullptr;
    platform::DisplayObject* animObj = nullptr;
    double sc = 1.3;
    double normalSc = 1;
    platform::Ease ease = platform::Ease::outElastic;
    double dur = 1000;
    std::optional<double> durEnd;  // `dur` by default
    bool instant = false;
    bool disableTouchesBelow = false;
    std::function<bool()> beganCondition;
    std::function<void()> addCustomPress;
    std::function<void()> addCustomRelease;
};

// Touch on display objects: physics bodies, the physics drag with its touch joint and regions,
// the plain drag, the forced stop, button feedback and the hit tests the drags use.
class Touch {
  public:
    Touch(platform::Engine& engine, const Listeners& listeners, const SlotKeeper& slots, const Animators& animators,
          const ScreenMetrics& screen, const Log& log);

    // Gives the object a body, or rebuilds the one it has from what is stored and what is passed.
    void addPhBody(const PhBodyParams& params) const;
    // Appends a region and returns the list.
    static std::vector<ValidRegion>& addValidRegion(std::vector<ValidRegion>& vTable, const ValidRegionParams& params);
    // The index of the first region holding the object, or 0; also kept in `validPos`.
    int checkObjValidPos(platform::DisplayObject& object) const;

    // The event's target must have a body and transition slots. True when the event was taken.
    bool onTouchDrag(const platform::TouchEvent& event, const DragParams& params = {});
    // False only for a touch refused at "began".
    bool onTouchDragSimple(const platform::TouchEvent& event, const SimpleDragParams& params = {});
    // Ends a drag in progress from outside.
    void forceStopTouch(platform::DisplayObject* object, bool callTouchEnd = false, bool keepVelocity = false);

    void touchFeedbackPress(const FeedbackParams& params) const { feedback(params, true); }
    void touchFeedbackRelease(const FeedbackParams& params) const { feedback(params, false); }
    // Makes the object a feedback button: it grows on touch-down and returns on touch-up.
    void addTouchFeedback(TouchFeedbackParams params) const;

    // Include objects by their content bounds, edges inside; exclude rectangles in their own
    // frame, edges outside.
    static bool touchableArea(double x, double y, const std::vector<platform::Ref<platform::DisplayObject>>* include,
                              const std::vector<platform::Ref<platform::DisplayObject>>* exclude);
    static bool pointInObjBounds(double x, double y, const platform::DisplayObject& object);
    // The summed positions of the object's ancestors below the stage.
    static void setParentsOffset(platform::DisplayObject& object);
    // True when the box lies wholly outside the visible screen.
    [[nodiscard]] bool objOutOfVisibleArea(const platform::Bounds& bounds) const;

  private:
    bool refusedByArea(const DragHooks& hooks, const platform::TouchEvent& event) const;
    void grabTurn(platform::DisplayObject& object, DragHooks& hooks, const platform::TouchEvent& event) const;
    void enterStep(platform::DisplayObject& object, DragHooks& hooks, int index, platform::TouchPhase phase);
    static void exitStep(platform::DisplayObject& object, DragHooks& hooks, int index);
    void releaseStep(platform::DisplayObject& object, DragHooks& hooks);
    void setFocus(platform::DisplayObject& object, DragHooks& hooks, int finger) const;
    void releaseFocus(platform::DisplayObject& object, DragHooks& hooks) const;
    void feedback(const FeedbackParams& params, bool press) const;

    platform::Engine& engine_;
    const Listeners& listeners_;
    const SlotKeeper& slots_;
    const Animators& animators_;
    const ScreenMetrics& screen_;
    const Log& log_;
};

}  // namespace common
