/*
 * Takes display objects off the screen together with what hangs on them. The tree walk goes down
 * through filled groups and hands leaves, empty groups and finally the emptied group itself to the
 * single-object routine. That routine finds what to release through the DragHooks, TransitionSlots
 * and OwnedResources attachments and removes the object last, because the earlier steps still need
 * it alive. Timers and joints can also be released on their own.
 */
#include "common/cleanup.hpp"

#include "common/drag_hooks.hpp"
#include "common/listeners.hpp"
#include "common/log.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"
#include "platform/physics/physics.hpp"

namespace common {

Cleanup::Cleanup(const Listeners& listeners, const SlotKeeper& slots, Sounds& sounds, platform::Physics& physics,
                 const Log& log)
    : listeners_(listeners), slots_(slots), sounds_(sounds), physics_(physics), log_(log) {}

void Cleanup::cleanUpDisplaySingleObject(platform::DisplayObject* object) const {
    if (object == nullptr || !object->alive()) return;
    listeners_.removeTouchTapListener(object);
    listeners_.removeCollisionListener(object);

    auto* hooks = object->findAttached<DragHooks>();
    if (physics_.bodyOf(*object) != nullptr) {
        // Joints go before the body they hang on.
        if (hooks != nullptr && hooks->tempJoint) {
            hooks->tempJoint->remove();
            hooks->tempJoint.reset();
        }
        cleanJoints(*object);
        physics_.removeBody(*object);
    }
    if (hooks != nullptr) {
        if (hooks->includeRects)
            hooks->includeRects.reset();
        else
            hooks->excludeRects.reset();
    }
    if (object->findAttached<TransitionSlots>() != nullptr) slots_.cancelAllTrans(object);
    cleanTimers(*object);
    if (auto* owned = object->findAttached<OwnedResources>()) {
        if (owned->soundsTable) {
            sounds_.unloadSounds(*owned->soundsTable);
            owned->soundsTable.reset();
        }
        for (auto& [name, table] : owned->soundsTableMult)
            if (table) sounds_.unloadSounds(*table);
        owned->soundsTableMult.clear();
        if (owned->spriteListener) {
            if (auto* sprite = dynamic_cast<platform::Sprite*>(object)) sprite->setListener({});
            owned->spriteListener = false;
        }
    }
    object->removeSelf();
}

void Cleanup::cleanUpDisplayObjects(platform::DisplayObject* object, bool keepGroup) const {
    if (object == nullptr || !object->alive()) return log_.out("ERROR!! cleanUpDisplayObjects was called wil nil obj");
    if (auto* group = dynamic_cast<platform::Group*>(object)) {
        const std::size_t count = group->numChildren();
        // The child at index 0 is taken on every turn because a removal moves the next one to the
        // front: three children go in three turns, all from index 0. The count fixed beforehand
        // bounds the loop, and the second test ends it if the group empties early.
        for (std::size_t i = 0; i < count && group->numChildren() > 0; ++i) {
            platform::DisplayObject& child = group->child(0);
            auto* sub = dynamic_cast<platform::Group*>(&child);
            // The recursive call leaves keepGroup at false, so a nested group goes even when the
            // outermost one stays.
            if (sub != nullptr && sub->numChildren() > 0)
                cleanUpDisplayObjects(&child);
            else
                cleanUpDisplaySingleObject(&child);
        }
    }
    if (!keepGroup)
        cleanUpDisplaySingleObject(object);
    else if (object->findAttached<TransitionSlots>() != nullptr)
        slots_.cancelAllTrans(object);
}

void Cleanup::cleanTimers(platform::DisplayObject& object, TimerKind which) const {
    auto* owned = object.findAttached<OwnedResources>();
    if (owned == nullptr) return;
    // Each test excludes the other kind, so both passes the two of them, while myTimer stops here
    // and leaves the myTimers list running.
    if (which != TimerKind::myTimers && owned->myTimer) {
        owned->myTimer->cancel();
        owned->myTimer.reset();
    }
    if (which != TimerKind::myTimer) {
        for (const auto& timer : owned->myTimers) timer.cancel();
        owned->myTimers.clear();
    }
}

void Cleanup::cleanJoints(platform::DisplayObject& object) const {
    auto* owned = object.findAttached<OwnedResources>();
    if (owned == nullptr) return;
    if (owned->myJoint) {
        owned->myJoint->remove();
        owned->myJoint.reset();
    }
    if (owned->myJoints) {
        // Joints go in reverse order of the list, last added first.
        for (auto it = owned->myJoints->rbegin(); it != owned->myJoints->rend(); ++it) it->remove();
        owned->myJoints.reset();
    }
}

void Cleanup::destroyCommon() {
    // Runs first so that the callback still finds the physics world running. Clearing the flag
    // below keeps a second call from stopping the world again, though clearCommon would run again.
    if (clearCommon) clearCommon();
    if (physicsActive) {
        physics_.stop();
        physicsActive = false;
    }
}

}  // namespace common
