/*
 * Runs the play scene's toys one at a time: it counts idle frames up to a random target, draws a
 * toy by weight, starts it on the host and restores the host when the toy ends. `checkFrame`
 * drives this, stepping the recorded toy or else advancing the countdown that `intersCanStart`
 * arms. `start` and `interEnded` keep `module_`, which owns the toy, in step with `cur_`, which
 * points at it. A finished toy moves to `retired_` and is freed from the frame event, since the
 * end may come from the toy's own code.
 */
#include "game/interactions.hpp"

#include <algorithm>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/log.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/display/group.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"
#include "platform/time/transitions.hpp"

namespace game {
namespace {

std::optional<std::size_t> indexOf(const std::string& id) {
    for (std::size_t i = 0; i < interNames.size(); ++i)
        if (id == interNames[i]) return i;
    return std::nullopt;
}

}  // namespace

Interactions::Interactions(InteractionServices services, ToyRegistry registry)
    : s_(services), registry_(std::move(registry)) {
    // Freed toys go at the start of the next frame, never inside their own call.
    s_.engine.frameEvents().add(life_.token(), [this](double) { retired_.clear(); });
    // A counter at the limit means ready, so a fresh dispatcher can draw any toy.
    counters_.fill(coolDownLimit);
}

Interactions::~Interactions() = default;

// Leaves `target_` empty, so no toy starts by countdown until `intersCanStart` arms one. The
// cool-down counters are not touched here; `init` refills them itself.
void Interactions::reset() {
    gameExiting = false;
    cur_.reset();
    idleCount_ = 0;
    target_.reset();
    lastDanceId_.reset();
}

void Interactions::init(interInitParams params) {
    if (module_) retired_.push_back(std::move(module_));
    reset();
    p_ = std::move(params);
    counters_.fill(coolDownLimit);
}

std::optional<std::string> Interactions::getCurInterId() const {
    if (!cur_) return std::nullopt;
    return cur_->id;
}

void Interactions::hideInterForExit() {
    if (!cur_) return;
    if (p_.host == nullptr) return;
    for (platform::Group* layer : {p_.host->front(), p_.host->back()}) {
        if (layer == nullptr) continue;
        // Only the layers fade and the toy stays recorded. `interEnded` puts their alpha back to
        // 1.
        s_.animators.gradualAlpha({.obj = platform::Ref<platform::DisplayObject>(layer),
                                   .v1 = 0,
                                   .dur = 200,
                                   .transIndex = common::Slot::alpha});
    }
}

void Interactions::newCountdown() {
    idleCount_ = 0;
    // With toys disabled the target stays empty, as `reset` left it, and the countdown starts
    // nothing.
    if (p_.enableInteractions) target_ = static_cast<int>(s_.engine.random().between(startDelayMin, startDelayMax));
}

void Interactions::intersCanStart() {
    newCountdown();
}

void Interactions::checkFrame() {
    if (cur_) {
        if (cur_->hasCheckFrame()) cur_->module->checkFrame();
        return;
    }
    // Reached only with no toy recorded, so a toy's running time does not count as idle. The test
    // below is for equality, so a countdown makes one attempt; the count then runs past the target
    // until `newCountdown` zeroes it.
    ++idleCount_;
    if (target_ && idleCount_ == *target_) start("random");
}

std::string Interactions::pick() {
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < interNames.size(); ++i) {
        if (counters_[i] < coolDownLimit) continue;
        // A ready toy goes in once per unit of weight. With all nine ready the pool has 13
        // entries, 3 of them food, so food comes up 3 times in 13.
        for (int w = 0; w < interWeights[i]; ++w) pool.push_back(i);
    }
    // At most four toys rest at a time, so the pool always holds one.
    const std::size_t drawn =
        pool[static_cast<std::size_t>(s_.engine.random().between(1, static_cast<long>(pool.size()))) - 1];
    // Food makes every toy ready again, itself included, so it can come twice running. Another toy
    // drops to 0 and is ready after four more draws, its counter going 1, 2, 3, 4, or sooner if
    // food is drawn.
    if (std::string(interNames[drawn]) == "food") {
        counters_.fill(coolDownLimit);
    } else {
        for (std::size_t i = 0; i < counters_.size(); ++i) {
            if (i == drawn)
                counters_[i] = 0;
            else if (counters_[i] < coolDownLimit)
                ++counters_[i];
        }
    }
    return interNames[drawn];
}

void Interactions::start(const std::string& asked) {
    if (gameExiting) return;
    // A forced toy id replaces "random" as well, so no draw is made and the counters stand still.
    const std::string name = p_.forceInteraction.value_or(asked);
    if (name == "random") {
        start(pick());
        return;
    }
    // The scene registers every toy of the list, so a toy of the list always has its maker.
    const auto made = registry_.find(name);
    if (!indexOf(name) || made == registry_.end()) {
        s_.log.out("Error! In interactions, inter with id '" + name + "' was not found!");
        return;
    }
    if (cur_ || p_.host == nullptr) return;
    p_.host->setFollowData(std::nullopt);
    info_ = ToyInfo{
        .id = name,
        .dir = *getInteractionDir(name),
        .feetDistFromBot = p_.feetDistFromBot,
        .defaultBottomBarH = p_.defaultBottomBarH,
        .isInTestMode = p_.isInTestMode,
        .lastDanceId = name == "dance" ? lastDanceId_ : std::nullopt,
    };
    module_ = made->second();
    InteractionModule* module = module_.get();
    // `cur_` is still empty during this call. If the toy ends in it, `interEnded` moves the object
    // to `retired_`, which keeps it alive, so the raw pointer can be compared below.
    module->start(*p_.host);
    // A toy that ended inside its own start is not recorded.
    if (module_.get() == module) cur_ = curInter{.module = module, .id = name};
}

void Interactions::interEnded() {
    ToyHost* host = p_.host;
    if (host == nullptr) return;
    if (creature::CurAnim* cur = p_.animations != nullptr ? p_.animations->getCurAnim() : nullptr) {
        cur->customEvents.clear();
        // A completion handler that did not come from a toy stays on the clip.
        if (cur->onCompleteIsFromInter) cur->animOnCompleteCust = {};
    }
    host->overrideDefMouth(false);
    host->changeBackColor("default");
    host->toggleCharVisible(true);
    host->setOtherMusicPlays(false);
    host->toggleShadowVisible(true);
    for (platform::Group* layer : {host->back(), host->front()}) {
        if (layer == nullptr) continue;
        s_.cleanup.cleanUpDisplayObjects(layer, true);
        s_.cleanup.cleanTimers(*layer);
        auto& owned = layer->attached<common::OwnedResources>();
        if (owned.soundsTable) {
            s_.sounds.unloadSounds(*owned.soundsTable);
            owned.soundsTable.reset();
        }
        layer->setAlpha(1);
    }
    // The toy's own `destroy` may still be on the call stack, so the object must outlive this
    // call.
    if (module_) retired_.push_back(std::move(module_));
    cur_.reset();
    host->setFollowData(std::nullopt);
    newCountdown();
    host->moveBotBorder(std::nullopt, false);
}

void Interactions::destroy() {
    if (cur_ && module_) {
        module_->destroy();
        if (cur_) interEnded();  // a toy whose destroy forgot its last step
    }
    if (module_) retired_.push_back(std::move(module_));
    // Must follow `interEnded`, whose `newCountdown` would otherwise leave a target armed.
    reset();
}

// The height is the shadow's y minus the object's y, as y grows downwards. Heights are clamped to
// 0 to 1400 and widths to 300 to 600, so an object 200 wide counts as 300. The height and width
// factors multiply into one scale.
void shadowFollow(const ShadowFollowParams& p) {
    if (p.shadow == nullptr || p.obj == nullptr) return;
    p.shadow->setX(p.obj->x() + p.offsetX);
    const double h = std::clamp(p.shadow->y() - p.obj->y(), 0.0, 1400.0);
    p.shadow->setAlpha(common::twoDistMatch(h, 0, 1400, 1, 0));
    double sc = common::twoDistMatch(h, 0, 1400, p.maxSc, p.minSc);
    const platform::Bounds b = p.obj->contentBounds();
    const double w = std::clamp(b.xMax - b.xMin, 300.0, 600.0);
    sc *= common::twoDistMatch(w, 300, 600, 0.5, 1);
    p.shadow->setScale(sc, sc);
}

// "food" gives "interactions/food/". An id outside `interNames` gives an empty result, so `start`
// dereferences it only after checking the list.
std::optional<std::string> getInteractionDir(const std::string& id) {
    if (!indexOf(id)) return std::nullopt;
    return "interactions/" + id + "/";
}

}  // namespace game
