/*
 * Keeps the animations running on a display object in a table attached to that object, keyed by
 * slot. Storing resolves the object that owns the slot, which may be an ancestor, cancels what the
 * slot held and then writes the new animation. The owner needs its table from `initTransitions`
 * first: without one, storing and cancelling only log a message, while `transActive` answers
 * false.
 */
#include "common/transition_slots.hpp"

#include <string>

#include "common/log.hpp"
#include "platform/display/group.hpp"

namespace common {

void SlotKeeper::initTransitions(platform::DisplayObject& object) const {
    object.attached<TransitionSlots>().slots.clear();
}

platform::DisplayObject* SlotKeeper::objToStoreTrans(platform::DisplayObject* object,
                                                     std::optional<int> parentLvl) const {
    if (object == nullptr) {
        log_.out("objToStoreTrans: Object is nil");
        return nullptr;
    }
    if (!object->alive()) {
        log_.out("objToStoreTrans: Object is removed");
        return nullptr;
    }
    if (!parentLvl) return object;
    const int levels = (*parentLvl >= 1 && *parentLvl <= 5) ? *parentLvl : 6;
    platform::DisplayObject* owner = object;
    // The walk also stops at the top of the tree, so a chain that is too short gives null without
    // a message.
    for (int i = 0; i < levels && owner != nullptr; ++i) owner = owner->parent();
    return owner;
}

void SlotKeeper::cancelValue(const SlotValue& value) const {
    if (const auto* handle = std::get_if<platform::TransitionHandle>(&value)) handle->cancel();
    if (const auto* tween = std::get_if<Tween>(&value)) tweens_.cancel(*tween);
}

void SlotKeeper::cancelTrans(platform::DisplayObject* object, Slot transIndex, std::optional<int> parentLvl) const {
    if (object == nullptr) {
        log_.out("cancelTrans: obj is nil");
        return;
    }
    if (!object->alive()) {
        log_.out("cancelTrans: called on removed object");
        return;
    }
    platform::DisplayObject* owner = parentLvl ? objToStoreTrans(object, parentLvl) : object;
    if (owner == nullptr) return;
    auto* slots = owner->findAttached<TransitionSlots>();
    if (slots == nullptr) {
        log_.out("cancelTrans: object has no transitions table");
        return;
    }
    auto it = slots->slots.find(transIndex);
    if (it == slots->slots.end()) return;
    // The value is copied out and the slot emptied before the cancel, so if cancelling leads back
    // into this table, the slot already reads as free and no iterator into the map is still in
    // use.
    const SlotValue value = it->second;
    slots->slots.erase(it);
    cancelValue(value);
}

void SlotKeeper::cancelAllTrans(platform::DisplayObject* object) const {
    if (object == nullptr) {
        log_.out("cancelAllTrans: obj is nil");
        return;
    }
    if (!object->alive()) {
        log_.out("cancelAllTrans: called on removed object");
        return;
    }
    auto* slots = object->findAttached<TransitionSlots>();
    if (slots == nullptr) {
        log_.out("cancelAllTrans: object has no transitions table /", object->name());
        return;
    }
    // The whole map is taken out first, so the loop runs over a local copy that nothing else can
    // change. The `clear` is needed because a moved-from map has no guaranteed content.
    auto taken = std::move(slots->slots);
    slots->slots.clear();
    for (const auto& [index, value] : taken) cancelValue(value);
}

bool SlotKeeper::transActive(platform::DisplayObject* object, Slot transIndex, std::optional<int> parentLvl) const {
    platform::DisplayObject* owner = objToStoreTrans(object, parentLvl);
    if (owner == nullptr) return false;
    const auto* slots = owner->findAttached<TransitionSlots>();
    return slots != nullptr && slots->slots.contains(transIndex);
}

void SlotKeeper::store(const char* animator, platform::DisplayObject& object, std::optional<Slot> transIndex,
                       std::optional<int> parentLvl, SlotValue value, bool withName) const {
    const std::string name = withName ? object.name() : std::string();
    if (!transIndex) {
        log_.out(std::string(animator) + ": transIndex is nil. Transition will not be stored!", name);
        return;
    }
    platform::DisplayObject* owner = objToStoreTrans(&object, parentLvl);
    if (owner == nullptr) {
        log_.out("cancelTrans: obj is nil");
        return;
    }
    // `owner` is already the resolved ancestor, so no level is passed on; with `parentLvl` given
    // again the search would climb a second time. The table is looked up only after this cancel,
    // which removes the old entry itself.
    cancelTrans(owner, *transIndex);
    auto* slots = owner->findAttached<TransitionSlots>();
    if (slots == nullptr) {
        log_.out(std::string(animator) + ": Object has no transitions table. Transition will not be stored!!!", name);
        return;
    }
    slots->slots.insert_or_assign(*transIndex, std::move(value));
}

}  // namespace common
