#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/slot.hpp"
#include "platform/core/geometry.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"
#include "platform/physics/physics.hpp"

namespace common {

// One box of a dragged object's region list. The box is measured from the anchor point of
// `relativeGr` in its local frame, edges included.
struct ValidRegion {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    platform::Ref<platform::DisplayObject> relativeGr;
    bool sticks = true;            // a release inside places the object; false: it only passes
    std::optional<int> valPosID;   // regions of one id count as one for the hooks
    bool forceRelease = false;     // entering while moving drops the object at once
    std::optional<double> minRot;  // with both: the object's rotation must lie between them
    std::optional<double> maxRot;
    // The owner's own marks on the region (a page number, an item id); the drag ignores them.
    int ownerIndex = 0;
    std::string ownerId;
};

// A point of the object, in its local units, pulled under the finger; an absent coordinate
// follows the touch.
struct GrabPoint {
    std::optional<double> x, y;
    double mouseX = 0, mouseY = 0;  // the last touch point
};

// The optional hooks, limits, options and state of a dragged object, set by its owner and by
// the drags. Indices into `valRegs` count from 1; 0 is no region.
struct DragHooks : platform::Attachment {
    // Physics drag only: a result of exactly false refuses the touch; none lets it through.
    std::function<std::optional<bool>()> touchBeganCondition;
    std::function<void(platform::DisplayObject&, platform::Point event)> touchBegan;
    std::function<void(platform::DisplayObject&)> touchMoved;
    // The second argument comes only from a release of the physics drag: true when the object
    // had never been released into a sticking region before.
    std::function<void(platform::DisplayObject&, std::optional<bool> firstPlacement)> touchEnd;
    std::function<void(platform::DisplayObject&)> enterValidArea;
    std::function<void(platform::DisplayObject&, int regionLeft)> exitValidArea;

    // Touch limits: a touch must fall on one of the include objects, and not strictly inside
    // one of the exclude rectangles.
    std::optional<std::vector<platform::Ref<platform::DisplayObject>>> includeRects;
    std::optional<std::vector<platform::Ref<platform::DisplayObject>>> excludeRects;
    std::optional<std::vector<ValidRegion>> valRegs;

    // Options of the physics drag.
    std::optional<double> customGrabRot;  // degrees added to the upright grab angle
    std::string customGrabRotType;        // "square": snap the grab angle to quarter turns
    std::optional<GrabPoint> grabPoint;
    bool disableTouchRotAndGrab = false;
    std::optional<double> touchJointMaxForce;
    std::optional<Slot> stickTransIndex;  // slot of a transition that a grab cancels
    bool keepPhysicsValPos = false;       // a placed object keeps its body active
    double touchOffsetX = 0, touchOffsetY = 0;

    // State written by the drags.
    bool isFocus = false;
    int validPos = 0;
    bool inValReg = false;
    bool corrPos = false;
    bool beenPlacedOnce = false;
    std::optional<platform::TouchJoint> tempJoint;
    std::optional<double> tempJointInitX, tempJointInitY;
    double parentsOffsetXForDrag = 0, parentsOffsetYForDrag = 0;
    double jointOffsetX = 0, jointOffsetY = 0;
    double grabX = 0, grabY = 0;
    std::optional<double> dragMoveX, dragMoveY;
    bool touchFeedbackOn = false;
    std::optional<int> focusFinger;  // the finger the stage focus was set for
};

}  // namespace common
