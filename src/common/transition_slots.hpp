#pragma once

#include <map>
#include <optional>
#include <variant>

#include "common/improved_trans.hpp"
#include "common/slot.hpp"
#include "platform/display/object.hpp"
#include "platform/time/transitions.hpp"

namespace common {

class Log;

// One running animation in a slot: a platform transition or a tween.
using SlotValue = std::variant<platform::TransitionHandle, Tween>;

// An object's numbered transition slots: a new animation of one kind replaces the old one of
// that kind, a finished animation leaves its slot empty, and cleanup cancels what still runs.
struct TransitionSlots : platform::Attachment {
    std::map<Slot, SlotValue> slots;
};

// Slot bookkeeping, shared by the animators and by everyone who stores a tween in a slot.
class SlotKeeper {
  public:
    SlotKeeper(const Log& log, TweenEngine& tweens) : log_(log), tweens_(tweens) {}

    // Gives the object a new, empty slot table; what ran in the old one is not stopped.
    void initTransitions(platform::DisplayObject& object) const;
    // The object itself, or with `parentLvl` 1 to 5 the ancestor that many levels up, any other
    // value the sixth; none when the chain of parents ends below that level.
    platform::DisplayObject* objToStoreTrans(platform::DisplayObject* object, std::optional<int> parentLvl) const;
    void cancelTrans(platform::DisplayObject* object, Slot transIndex, std::optional<int> parentLvl = {}) const;
    void cancelAllTrans(platform::DisplayObject* object) const;
    [[nodiscard]] bool transActive(platform::DisplayObject* object, Slot transIndex,
                                   std::optional<int> parentLvl = {}) const;
    // The storing rule: cancels what the slot held and puts the new animation there; reports
    // and leaves it unstored when there is no slot number or no slot table.
    void store(const char* animator, platform::DisplayObject& object, std::optional<Slot> transIndex,
               std::optional<int> parentLvl, SlotValue value, bool withName = true) const;

  private:
    void cancelValue(const SlotValue& value) const;

    const Log& log_;
    TweenEngine& tweens_;
};

}  // namespace common
