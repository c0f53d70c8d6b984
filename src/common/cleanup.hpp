#pragma once

#include <functional>

#include "platform/display/object.hpp"

namespace platform {
class Physics;
}

namespace common {

class Listeners;
class Log;
class SlotKeeper;
class Sounds;

enum class TimerKind { both, myTimer, myTimers };

// Releases what display objects own (listeners, body and joints, touch limits, transition
// slots, timers, sound sets, the sprite listener) and removes them, depth-first over a tree.
// The video listener is left to the video view, which removes its own.
class Cleanup {
  public:
    Cleanup(const Listeners& listeners, const SlotKeeper& slots, Sounds& sounds, platform::Physics& physics,
            const Log& log);

    // The object's own resources, then the object; its children go with it unreleased. Nothing
    // for an absent or removed object.
    void cleanUpDisplaySingleObject(platform::DisplayObject* object) const;
    // The object's descendants first to last, each sub-tree before the next sibling, then the
    // object itself; with `keepGroup` the object stays, only its transitions cancelled.
    void cleanUpDisplayObjects(platform::DisplayObject* object, bool keepGroup = false) const;
    void cleanTimers(platform::DisplayObject& object, TimerKind which = TimerKind::both) const;
    void cleanJoints(platform::DisplayObject& object) const;

    // Run by `destroyCommon` before it stops the world; empty unless someone sets it.
    std::function<void()> clearCommon;
    // Set by whoever starts the physics world.
    bool physicsActive = false;
    // At exit: `clearCommon`, then the physics world stops when it was marked active.
    void destroyCommon();

  private:
    const Listeners& listeners_;
    const SlotKeeper& slots_;
    Sounds& sounds_;
    platform::Physics& physics_;
    const Log& log_;
};

}  // namespace common
