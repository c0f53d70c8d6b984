#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/sounds.hpp"
#include "platform/display/rect.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/timers.hpp"

namespace platform {
class Engine;
class NativeUi;
class Stage;
}  // namespace platform

namespace common {

class Log;
struct ScreenMetrics;

// What a video view tells its object.
struct VideoEvent {
    std::string phase;
};

// A display object as its own listener: the handlers, and whether each is registered. The
// platform calls whatever handler the object holds when the event comes, so a handler can be
// replaced while it stays registered.
struct ListenerObject : platform::Attachment {
    platform::TouchListener touch;  // true stops the event from reaching objects below
    platform::TapListener tap;      // likewise
    platform::CollisionListener collision;
    std::function<void(const VideoEvent&)> video;
    bool hasTL = false;
    bool hasTapL = false;
    bool hasCL = false;
    bool hasVidL = false;
};

// A joint an object owns, of whatever kind: removing it is all cleanup needs.
class OwnedJoint {
  public:
    template <typename Joint>
    OwnedJoint(Joint joint)  // NOLINT(google-explicit-constructor)
        : remove_([joint] { joint.remove(); }) {}
    void remove() const {
        if (remove_) remove_();
    }

  private:
    std::function<void()> remove_;
};

// What an object owns besides its listeners, transition slots and drag state; cleanup releases it.
struct OwnedResources : platform::Attachment {
    std::optional<OwnedJoint> myJoint;
    std::optional<std::vector<OwnedJoint>> myJoints;
    std::optional<platform::TimerHandle> myTimer;
    std::vector<platform::TimerHandle> myTimers;  // an empty handle is a hole
    std::unique_ptr<SoundsTable> soundsTable;
    std::map<std::string, std::unique_ptr<SoundsTable>> soundsTableMult;
    bool spriteListener = false;  // a listener is set on the sprite's events
};

struct DummyTouchButParams {
    std::optional<double> x, y, w, h;
    std::optional<double> anchorX, anchorY;
    std::optional<double> alpha;
};

struct ButtonParams {
    double x = 0;
    double y = 0;
    double w = 100;
    double h = 100;
    double anchorX = 0;    // the rectangle starts at x
    double anchorY = 0.5;  // centred on y
    double alpha = 0;
    std::string link;  // opened in the browser when set
    std::function<void()> tapAction;
    std::function<bool(platform::Rect&)> actionCondition;
};

enum class DummyKind { both, touch, tap };

// Registers and unregisters an object's listeners exactly once, and makes the input blockers
// and the invisible tap button.
class Listeners {
  public:
    Listeners(platform::Engine& engine, const Log& log, const ScreenMetrics& screen);

    void addTouchListener(platform::DisplayObject* object) const;
    void addTapListener(platform::DisplayObject* object) const;
    void addCollisionListener(platform::DisplayObject* object) const;
    void addVideoListener(platform::DisplayObject* object) const;
    // Without `keepHandlers` the handlers go too (for touch: the drag hooks as well).
    void removeTouchListener(platform::DisplayObject* object, bool keepHandlers = false) const;
    void removeTapListener(platform::DisplayObject* object, bool keepHandlers = false) const;
    void removeCollisionListener(platform::DisplayObject* object, bool keepHandlers = false) const;
    void removeVideoListener(platform::DisplayObject* object, bool keepHandlers = false) const;
    void removeTouchTapListener(platform::DisplayObject* object, bool keepHandlers = false) const;

    // Hands a video view's event to its object while the object is registered for it.
    static void videoEvent(platform::DisplayObject& object, const VideoEvent& event);
    // Hooks a body the object got after its collision listener was registered.
    void bodyRebuilt(platform::DisplayObject& object) const;

    // Handlers that take the event and do nothing else.
    void addDummyTouchTap(platform::DisplayObject& object, DummyKind kind = DummyKind::both) const;
    // A new rectangle on the stage, invisible but hit-testable, that swallows every touch and
    // tap over its area; the screen by default.
    platform::Rect* createDummyTouchBut(const DummyTouchButParams& params = {}) const;
    // An invisible tap button that opens its link or runs its action; the tap goes on below.
    platform::Rect* createButton(ButtonParams params) const;

  private:
    platform::Engine& engine_;
    const Log& log_;
    const ScreenMetrics& screen_;
};

}  // namespace common
