#include <algorithm>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/geometry.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "game/dna/dna_editor.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"

namespace game::dna {

namespace {

constexpr int mutateTimer = 0;
constexpr int scrollTimer = 1;

}  // namespace

// ---- page timers ----

void DnaEditor::startHelpTimer(int bpIndex, int kind) {
    if (!p_.isHelpEnabled) return;
    PageState& page = pages_[bpIndex - 1];
    hintsActive_ = true;
    if (kind == mutateTimer) {
        nextTick_ = mutateHints_ == 0 ? 3 : 9;
        latestTick_ = mutateHints_ == 0 ? 6 : 14;
    } else {
        nextTick_ = scrollHints_ < 3 ? 5 : 12;
        latestTick_ = scrollHints_ < 3 ? 10 : 20;
    }
    page.helpTimers[kind].cancel();
    page.helpTicks[kind] = 0;
    page.helpTimers[kind] = s_.engine.timers().start(
        life_.token(), {.delay = 1000, .iterations = 0, .onTick = [this, bpIndex, kind](const platform::TimerEvent&) {
                            const int tick = ++pages_[bpIndex - 1].helpTicks[kind];
                            helpTick(bpIndex, kind, tick);
                        }});
}

void DnaEditor::cancelHelpTimer(int bpIndex, int kind) {
    pages_[bpIndex - 1].helpTimers[kind].cancel();
}

void DnaEditor::pauseHelpTimers(int bpIndex, bool pause) {
    for (auto& timer : pages_[bpIndex - 1].helpTimers) {
        if (pause) {
            timer.pause();
        } else {
            timer.resume();
        }
    }
}

void DnaEditor::helpAction(bool activate) {
    if (p_.isHelpEnabled) pendingActivate_ = activate;
}

void DnaEditor::helpTick(int bpIndex, int kind, int tick) {
    if (pendingActivate_) {
        hintsActive_ = *pendingActivate_;
        if (*pendingActivate_ && tick > 1) {
            if (kind == mutateTimer) {
                nextTick_ = tick + (mutateHints_ == 0 ? 3 : 9);
            } else {
                nextTick_ = tick + (scrollHints_ < 3 ? 5 : 12);
            }
        }
        pendingActivate_.reset();
    }
    if (!hintsActive_ || (tick < nextTick_ && tick < latestTick_)) return;
    if (kind == mutateTimer) {
        if (showHint(HintKind::mutate)) ++mutateHints_;
        if (mutateHints_ >= 3) {
            cancelHelpTimer(bpIndex, mutateTimer);
            cancelHelpTimer(bpIndex, scrollTimer);
            if (solved_ < pageCount && bpIndex < pageCount) startHelpTimer(bpIndex, scrollTimer);
        } else {
            nextTick_ = tick + 9;
            latestTick_ = std::max(tick + 9, 14);
        }
        return;
    }
    if (showHint(HintKind::scroll)) ++scrollHints_;
    const int step = scrollHints_ < 3 ? 5 : 12;
    nextTick_ = tick + step;
    latestTick_ = std::max(tick + step, scrollHints_ < 3 ? 10 : 20);
}

void DnaEditor::armPuzzleHintLoop(double ms) {
    hintLoop_.cancel();
    hintLoop_ = s_.engine.timers().start(life_.token(), {.delay = ms, .onTick = [this](const platform::TimerEvent&) {
                                                             const bool shown = showHint(HintKind::puzzle);
                                                             armPuzzleHintLoop(shown ? 10000 : 2000);
                                                         }});
}

// ---- hints ----

bool DnaEditor::showHint(HintKind kind, const std::string& side, bool ignoreMoving) {
    if (!p_.isHelpEnabled || !dnaVisible_ || hint_ != HintKind::none || !helpHand_ || !current_) return false;
    switch (kind) {
        case HintKind::mutate:
            return showMutateHint();
        case HintKind::scroll:
            return showScrollHint(side, ignoreMoving);
        case HintKind::puzzle:
            return showPuzzleHint();
        case HintKind::none:
            break;
    }
    return false;
}

bool DnaEditor::showMutateHint() {
    if (p_.getCurInter && p_.getCurInter()) return false;
    PageState& page = pages_[*current_ - 1];
    if (!page.isPuzzleComplete) return false;
    strip_->insert(*helpHand_);
    const int n = static_cast<int>(page.dnaCode.size());
    int high = n;
    for (int k = n; k >= 2; --k) {
        if (page.dnaCode[k - 1] != page.dnaCode[k - 2]) {
            high = k;
            break;
        }
    }
    BlockPair* r = page.pairInSlot(high);
    BlockPair* q = page.pairInSlot(high - 1);
    if (r == nullptr || q == nullptr || r->dragged || q->dragged || !r->isTouchable || !q->isTouchable) return false;
    if (s_.slots.transActive(r->group.get(), common::moveTransIndex) ||
        s_.slots.transActive(q->group.get(), common::moveTransIndex))
        return false;
    hint_ = HintKind::mutate;
    s_.slots.cancelAllTrans(helpHand_.get());
    auto handAt = [this](const BlockPair& pair, double x) {
        const platform::Point p =
            pair.group->parent()->localToContent({x, pair.group->y() + 0.2 * pair.group->height()});
        return strip_->contentToLocal(p);
    };
    const platform::Point start = handAt(*r, geo_.slotX(high));
    const platform::Point swapped = handAt(*r, geo_.slotX(high - 1));
    helpHand_->setPosition(start.x, start.y);
    s_.animators.gradualAlpha({.obj = helpHand_, .v1 = 1, .dur = 60, .transIndex = common::alphaTransIndex});
    r->group->toFront();
    platform::Ref<platform::Group> rg = r->group, qg = q->group;
    const double rx = geo_.slotX(high), qx = geo_.slotX(high - 1);
    s_.animators.moveXY({.obj = qg, .x = rx, .dur = 400, .transIndex = common::moveTransIndex});
    s_.animators.moveXY({.obj = helpHand_, .x = swapped.x, .dur = 400, .transIndex = common::moveTransIndex});
    s_.animators.moveXY(
        {.obj = rg,
         .x = qx,
         .dur = 400,
         .func =
             [this, rg, qg, rx, qx, start] {
                 s_.animators.gradualAlpha(
                     {.obj = helpHand_, .v1 = 0, .dur = 80, .del = 300, .transIndex = common::alphaTransIndex});
                 s_.animators.moveXY(
                     {.obj = helpHand_, .x = start.x, .dur = 400, .del = 300, .transIndex = common::moveTransIndex});
                 s_.animators.moveXY(
                     {.obj = qg, .x = qx, .dur = 400, .del = 300, .transIndex = common::moveTransIndex});
                 s_.animators.moveXY({.obj = rg,
                                      .x = rx,
                                      .dur = 400,
                                      .del = 300,
                                      .func = [this] { hideHint(); },
                                      .transIndex = common::moveTransIndex});
             },
         .transIndex = common::moveTransIndex});
    return true;
}

bool DnaEditor::showScrollHint(const std::string& side, bool ignoreMoving) {
    if (stripDragged_ || !stripTouchable_ || (moving_ && !ignoreMoving)) return false;
    strip_->insert(*helpHand_);
    lastScrollTime_ = now();
    hint_ = HintKind::scroll;
    const double bandCentre = pitch_ * (*current_ - 1) + s_.screen.halfW;
    double targetX = 0;
    if (side == "left") {
        helpHand_->setPosition(bandCentre - W_ / 2 - 140, 0);
        targetX = std::min(strip_->x() + geo_.hintScroll, xMax_);
    } else {
        helpHand_->setPosition(bandCentre + W_ / 2 + 140, 0);
        targetX = std::max(strip_->x() - geo_.hintScroll, xMin_);
    }
    s_.slots.cancelAllTrans(helpHand_.get());
    s_.animators.gradualAlpha({.obj = helpHand_, .v1 = 1, .dur = 60, .transIndex = common::alphaTransIndex});
    s_.animators.moveXY({.obj = strip_,
                         .x = targetX,
                         .dur = 700,
                         .func =
                             [this] {
                                 s_.animators.gradualAlpha({.obj = helpHand_,
                                                            .v1 = 1,
                                                            .dur = 300,
                                                            .func =
                                                                [this] {
                                                                    if (current_)
                                                                        changePage(*current_, PageCause::help);
                                                                    hideHint();
                                                                },
                                                            .transIndex = common::alphaTransIndex});
                             },
                         .transIndex = common::moveXTransIndex});
    return true;
}

bool DnaEditor::showPuzzleHint() {
    if (moving_ || stripDragged_) return false;
    platform::Physics& physics = s_.engine.physics();
    for (auto& page : pages_)
        for (auto& piece : page.physicsUnits)
            if (piece->loose() && pieceDragged(*piece) && piece->group->y() < 1000) return false;
    PageState& cur = pages_[*current_ - 1];
    if (cur.isPuzzleComplete) return false;
    LowerBlock* chosen = nullptr;
    int slot = 0;
    for (std::size_t k = 1; k <= cur.dnaUnits.size() && chosen == nullptr; ++k) {
        const BlockPair* pair = cur.pairInSlot(static_cast<int>(k));
        if (pair == nullptr || pair->isTaken) continue;
        for (auto& page : pages_) {
            for (auto& piece : page.physicsUnits) {
                if (piece->loose() && !pieceDragged(*piece) && piece->letter == pair->dnaName) {
                    chosen = piece.get();
                    slot = static_cast<int>(k);
                    break;
                }
            }
            if (chosen != nullptr) break;
        }
    }
    if (chosen == nullptr || !p_.phPartsGlobalGr) return false;
    common::reorderGroup({.group = p_.phPartsGlobalGr.get(), .objToInsert = helpHand_.get()}, s_.log);
    hint_ = HintKind::puzzle;
    helpHand_->setPosition(chosen->group->x(), chosen->group->y());
    if (auto* body = physics.bodyOf(*chosen->group)) body->setActive(false);
    movingPhUnit_ = chosen;
    s_.animators.rotateObj({.obj = chosen->group, .v1 = 0, .dur = 100, .transIndex = common::rotTransIndex});
    const platform::Point rest = p_.phPartsGlobalGr->contentToLocal(slotRestPoint(*current_, slot));
    s_.animators.moveXY(
        {.obj = chosen->group, .x = rest.x, .y = rest.y, .dur = 1000, .transIndex = common::moveTransIndex});
    s_.animators.gradualAlpha({.obj = helpHand_, .v1 = 1, .dur = 60, .transIndex = common::alphaTransIndex});
    s_.animators.moveXY({.obj = helpHand_,
                         .x = rest.x,
                         .y = rest.y,
                         .dur = 1000,
                         .func =
                             [this] {
                                 s_.animators.gradualAlpha({.obj = helpHand_,
                                                            .v1 = 0,
                                                            .dur = 300,
                                                            .del = 100,
                                                            .func = [this] { hideHint(); },
                                                            .transIndex = common::alphaTransIndex});
                             },
                         .transIndex = common::moveTransIndex});
    return true;
}

void DnaEditor::hideHint() {
    if (hint_ == HintKind::none) return;
    if (movingPhUnit_ != nullptr && movingPhUnit_->loose() && movingPhUnit_->group) {
        if (auto* body = s_.engine.physics().bodyOf(*movingPhUnit_->group)) body->setActive(true);
        s_.slots.cancelTrans(movingPhUnit_->group.get(), common::moveTransIndex);
    }
    movingPhUnit_ = nullptr;
    if (helpHand_) {
        s_.slots.cancelAllTrans(helpHand_.get());
        s_.animators.gradualAlpha({.obj = helpHand_, .v1 = 0, .dur = 100, .transIndex = common::alphaTransIndex});
    }
    hint_ = HintKind::none;
}

}  // namespace game::dna
