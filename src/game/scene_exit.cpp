/*
 * Takes the player out of the play scene, with or without a save. onCustomExit lets one frame pass
 * behind an invisible blocker, then leaves at once, starts the save path or asks through the
 * popup. The save path only arms a counter; frame(), called from the scene's loop, waits for a
 * running part switch and then calls leaveScene. Both paths meet in leaveScene, which clears the
 * controls away, and end in vanish, whose fade callback hands control to the navigation. leaving_,
 * vanishing_, exitWait_ and blocker_ carry the progress between these calls.
 */
#include "game/scene_exit.hpp"

#include <iostream>

#include "app/back_icon.hpp"
#include "creature/card_picture.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/input.hpp"
#include "platform/time/timers.hpp"

namespace game {

using platform::Group;
using platform::Rect;

SceneExit::SceneExit(Parts parts) : p_(std::move(parts)) {}

// Answers true without doing anything when the icon is not usable, unless a device request finds
// the popup open. Past that point an open polaroid is removed whoever asked. Example: with a
// usable icon and a photo up, a device request removes the photo and returns true, while a request
// from elsewhere removes it and returns false.
std::optional<bool> SceneExit::backFunction(std::optional<app::BackRequest> request) {
    const bool fromDevice = request && request->fromDevice;
    app::BackIcon* icon = p_.app.navigation().getBackIcon();
    const bool iconActive = icon != nullptr && icon->enabled().value_or(false) && icon->visible();
    const bool popupOpen = p_.popup.isOpen();
    if (!iconActive && !(fromDevice && popupOpen)) return true;
    // Read before the removal, because removePolaroid clears the flag that isActive reports and
    // the test below still needs it.
    const bool photo = p_.snapshot.isActive();
    if (photo) p_.snapshot.removePolaroid();
    bool result = false;
    if (fromDevice && (photo || popupOpen)) {
        // A device request on the open popup counts as leaving without saving.
        if (popupOpen) discardAndExit();
        result = true;
    }
    // With an unusable icon the answer is true whatever happened above; false can only come out
    // while the icon is active.
    return iconActive ? result : true;
}

// Decides how to leave one frame later, from the store's state at that moment. The back icon is
// hidden and disabled first, so it cannot be used during the wait.
void SceneExit::onCustomExit() {
    if (leaving_) return;
    if (app::BackIcon* icon = p_.app.navigation().getBackIcon()) {
        icon->setVisible(false);
        icon->enable(false);
    }
    // A drag still held by a finger ends first, so that what it changes is part of the decision.
    p_.app.engine().input().cancelTouches();
    createInputBlocker();
    p_.app.engine().timers().start(p_.owner,
                                   {.delay = platform::frameMs, .onTick = [this](const platform::TimerEvent&) {
                                        if (!p_.app.store()->getIsSaveRequired()) {
                                            leaveScene(false);
                                        } else if (p_.app.settings().getAutoSaveEnabled()) {
                                            startSaveExit();
                                        } else {
                                            // The popup needs touches, so the blocker has to go
                                            // before it is shown. Clearing blocker_ as well lets
                                            // startSaveExit or leaveScene build a new one
                                            // afterwards.
                                            if (Rect* b = blocker_.get()) p_.app.cleanup().cleanUpDisplayObjects(b);
                                            blocker_ = {};
                                            p_.popup.show(
                                                p_.view, [this] { startSaveExit(); }, [this] { discardAndExit(); });
                                        }
                                    }});
}

// Does nothing while a blocker stands, so each step of the exit may call it without stacking
// rectangles. The default alpha of 0 keeps it invisible.
void SceneExit::createInputBlocker(double alpha) {
    if (blocker_.get() != nullptr) return;
    const common::ScreenMetrics& s = p_.app.screen();
    Rect* b = p_.app.listeners().createDummyTouchBut(
        {.x = s.leftEdge, .y = s.topEdge, .w = s.screenW, .h = s.screenH, .anchorX = 0, .anchorY = 0, .alpha = alpha});
    p_.view.insert(*b);
    b->setFill({0, 0, 0, 1});
    b->setName("input_blocker");
    blocker_ = b;
}

// Saves nothing itself: it arms exitWait_ and marks the exit, and the next frame() call takes
// over.
void SceneExit::startSaveExit() {
    if (p_.popup.isOpen()) p_.popup.close(true);
    createInputBlocker();
    // Zero is an armed counter, not an empty one: frame() tests whether the optional holds a
    // value.
    exitWait_ = 0;
    leaving_ = true;
    p_.anim.gameExiting = true;
    p_.inter.gameExiting = true;
}

bool SceneExit::frame() {
    if (!exitWait_) return leaving_;
    Group* ch = p_.rig.getChar();
    // Saving waits while a part is being switched, so that the creature is not stored halfway
    // through a morph, but only up to exitWaitLimit.
    const bool morphing = ch != nullptr && ch->attached<creature::CharState>().onSwitching;
    if (morphing) {
        if (*exitWait_ == 0) createInputBlocker();
        *exitWait_ += 1;
        if (*exitWait_ > exitWaitLimit) leaveScene(true);
    } else {
        leaveScene(true);
    }
    return true;
}

// The store is put back to its initial properties before leaving, and leaveScene(false) then skips
// the save.
void SceneExit::discardAndExit() {
    p_.app.store()->restoreInitialProperties();
    if (p_.popup.isOpen()) p_.popup.close(true);
    leaveScene(false);
}

void SceneExit::leaveScene(bool withSave) {
    vanishing_ = true;
    leaving_ = true;
    // Disarms the counter, so that later frame() calls do not enter leaveScene again.
    exitWait_.reset();
    createInputBlocker();
    p_.inter.gameExiting = true;
    // Running transitions on the creature and its shadow are dropped here, before resetPos and
    // vanish start new ones on the same objects.
    if (Group* ch = p_.rig.getChar()) p_.app.slots().cancelAllTrans(ch);
    if (Group* sh = p_.layout.shadow()) p_.app.slots().cancelAllTrans(sh);
    p_.editor.hideBeforeExit();
    if (platform::Image* cam = p_.cameraIcon.get())
        p_.app.animators().gradualAlpha({.obj = cam, .v1 = 0, .dur = 200, .transIndex = common::Slot::alpha});
    p_.arrow.hideForExit();
    p_.inter.hideInterForExit();
    p_.layout.hideBar();
    if (!withSave) {
        // The fade waits 200 and lasts 150, so it ends at 350 together with the shrinking.
        vanish(200, 150, 350);
        return;
    }
    // The light toy's dark is lifted before the picture is taken: the whole creature shows.
    if (p_.inter.getCurInterId() == std::optional<std::string>("light")) p_.inter.interEnded();
    // The save runs from the callback of resetPos, once the creature has been put back in
    // position.
    p_.rig.resetPos(true, [this] { saveAndVanish(); });
}

void SceneExit::saveAndVanish() {
    creature::CreatureStore& store = *p_.app.store();
    Group* ch = p_.rig.getChar();
    const bool embryonic = store.slot(store.getActiveCreatureID().value_or(1)).isEmbryonic;
    bool ok = true;
    // An embryonic creature gets only the data file written, without a picture. With no creature
    // at all nothing is saved, and ok stays true.
    if (ch != nullptr && embryonic) {
        ok = store.saveDataFile();
    } else if (ch != nullptr) {
        // The picture shows the creature at rest, whatever clip it was caught in.
        p_.settleForPicture();
        // A named local, so that the backdrop lives until saveCreature has returned; an unnamed
        // temporary would be gone before the call.
        const creature::PictureBackdrop backdrop(p_.app.engine().stage(), *ch);
        ok = store.saveCreature(std::nullopt, *ch);
    }
    // A failed save is recorded and logged but does not hold the player back: the exit goes on.
    if (!ok) {
        saveFailed_ = true;
        std::cerr << "quillomer: the creature could not be saved; its last saved state is kept\n";
    }
    vanish(100, 100, 200);
}

// Exactly one path reports the exit: directly when there is no creature to animate, otherwise from
// the end of its fade.
void SceneExit::vanish(double fadeDel, double fadeDur, double scaleDur) {
    Group* ch = p_.rig.getChar();
    if (ch == nullptr) {
        p_.app.navigation().onExitGameplay();
        return;
    }
    // Read before the scaling starts, since the shadow's target below depends on the creature's
    // scale at this moment.
    const double sc = ch->yScale();
    p_.app.animators().gradualAlpha({.obj = ch,
                                     .v1 = 0,
                                     .dur = fadeDur,
                                     .del = fadeDel,
                                     .func = [this] { p_.app.navigation().onExitGameplay(); },
                                     .transIndex = common::Slot::alpha});
    p_.app.animators().scaleObj({.obj = ch, .sc = 0.05, .dur = scaleDur, .transIndex = common::Slot::scale});
    if (Group* sh = p_.layout.shadow()) {
        // The creature shrinks by the factor 0.05 / sc, and the shadow takes that factor as its
        // target: at sc 0.5 it goes to 0.1. A shadow starting at scale 1 thus shrinks in
        // proportion. The test on sc avoids dividing by zero.
        p_.app.animators().scaleObj(
            {.obj = sh, .sc = sc > 0 ? 0.05 / sc : 0.05, .dur = scaleDur, .transIndex = common::Slot::scale});
        p_.app.animators().gradualAlpha({.obj = sh, .v1 = 0, .dur = scaleDur, .transIndex = common::Slot::alpha});
    }
}

}  // namespace game
