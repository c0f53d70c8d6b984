/*
 * Shows the child, with a moving hand, how to swap blocks, scroll the strip or put a piece back.
 * Mutate and scroll hints come from one-second timers kept per page, whose ticks are compared with
 * thresholds shared by the pages; puzzle hints come from a loop of their own. The timed hints pass
 * through showHint, where hint_ lets one run at a time, and a hint that runs to its end finishes
 * in hideHint, which frees the way for the next. The other parts report what the child does, and
 * that postpones, switches or ends the hints.
 */
#include "game/dna/dna_help.hpp"

#include <algorithm>

#include "common/animators.hpp"
#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "game/dna/dna_puzzle.hpp"
#include "game/dna/dna_strip.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"

namespace game::dna {

void HelpHand::build() {
    // The help hand rides on top of the strip.
    hand_ = c_.s.engine.stage().create<platform::Image>(strip_.group(), std::string(common::gameDir) + "help_hand.png",
                                                        180, 250);
    hand_->setName("helpHand");
    hand_->setAnchor(0.4, 0);
    hand_->setAlpha(0);
    c_.s.slots.initTransitions(*hand_);
    // A count of 3 means the gesture is known. With two or more pages solved no mutate hints are
    // timed, and scroll hints start at their slower pace.
    mutateHints_ = scrollHints_ = puzzle_.solvedCount() >= 2 ? 3 : 0;
}

// ---- what the child does ----

void HelpHand::action(bool activate) {
    if (c_.p.isHelpEnabled) pendingActivate_ = activate;
}

// A solved target gets a mutate timer until three such hints are counted, and after that a scroll
// timer, as long as it isn't the last page and some page is unsolved. A change made by a hint
// itself starts no scroll timer and leaves the old page's scroll timer running.
void HelpHand::pageLeft(int old, int target, PageCause from) {
    if (!c_.p.isHelpEnabled) return;
    const PageState& next = strip_.page(target);
    if (next.isPuzzleComplete && mutateHints_ < 3) {
        startTimer(target, Demo::mutate);
    } else if (puzzle_.solvedCount() < pageCount && target < pageCount && next.isPuzzleComplete && mutateHints_ == 3 &&
               from != PageCause::help) {
        startTimer(target, Demo::scroll);
    }
    cancelTimer(old, Demo::mutate);
    if (from != PageCause::help) cancelTimer(old, Demo::scroll);
}

// Once the child has dropped a piece, opening a page no longer arms the puzzle loop.
void HelpHand::pageOpened(int bpIndex) {
    if (!c_.p.isHelpEnabled || pieceDropped_) return;
    hintLoop_.cancel();
    if (!strip_.page(bpIndex).isPuzzleComplete) armPuzzleHintLoop(10000);
}

// Solving a page wakes the hints even if they were held back, then times whichever gesture comes
// next: mutating until it is known, scrolling afterwards.
void HelpHand::pageSolved(int bpIndex) {
    if (!c_.p.isHelpEnabled) return;
    cancelTimer(bpIndex, Demo::mutate);
    cancelTimer(bpIndex, Demo::scroll);
    hintsActive_ = true;
    if (mutateHints_ < 3) {
        startTimer(bpIndex, Demo::mutate);
    } else if (puzzle_.solvedCount() < pageCount && bpIndex < pageCount) {
        startTimer(bpIndex, Demo::scroll);
    }
}

// Counts just while this page's mutate timer runs. The child has then done the gesture unaided, so
// its count jumps to 3 and scrolling is next.
void HelpHand::mutatedByHand(int bpIndex) {
    if (!c_.p.isHelpEnabled || !pages_[bpIndex - 1].timers[static_cast<std::size_t>(Demo::mutate)].running()) return;
    cancelTimer(bpIndex, Demo::mutate);
    mutateHints_ = 3;
    if (puzzle_.solvedCount() < pageCount && bpIndex < pageCount) startTimer(bpIndex, Demo::scroll);
}

// Raises the count but never lowers it, since shown hints can take it beyond 3. From 3 on, scroll
// hints come at the slower pace.
void HelpHand::scrolledByHand() {
    if (scrollHints_ < 3) scrollHints_ = 3;
}

void HelpHand::pieceDropped() {
    pieceDropped_ = true;
    hintLoop_.cancel();
}

// After this hideHint leaves the piece's body and slide alone, and no pointer to it is kept.
void HelpHand::forget(const LowerBlock& piece) {
    if (carried_ == &piece) carried_ = nullptr;
}

// ---- page timers ----

void HelpHand::startTimer(int bpIndex, Demo kind) {
    if (!c_.p.isHelpEnabled) return;
    const auto k = static_cast<std::size_t>(kind);
    PageTimers& page = pages_[bpIndex - 1];
    hintsActive_ = true;
    if (kind == Demo::mutate) {
        nextTick_ = mutateHints_ == 0 ? 3 : 9;
        latestTick_ = mutateHints_ == 0 ? 6 : 14;
    } else {
        nextTick_ = scrollHints_ < 3 ? 5 : 12;
        latestTick_ = scrollHints_ < 3 ? 10 : 20;
    }
    page.timers[k].cancel();
    page.ticks[k] = 0;
    page.timers[k] = c_.s.engine.timers().start(
        c_.life.token(),
        {.delay = 1000, .iterations = 0, .onTick = [this, bpIndex, kind, k](const platform::TimerEvent&) {
             tick(bpIndex, kind, ++pages_[bpIndex - 1].ticks[k]);
         }});
}

void HelpHand::cancelTimer(int bpIndex, Demo kind) {
    pages_[bpIndex - 1].timers[static_cast<std::size_t>(kind)].cancel();
}

// Unlike cancelling, a pause keeps the tick count, so the wait goes on from where it stood.
void HelpHand::pauseTimers(int bpIndex, bool pause) {
    for (auto& timer : pages_[bpIndex - 1].timers) {
        if (pause) {
            timer.pause();
        } else {
            timer.resume();
        }
    }
}

// An action by the child pushes nextTick_ forward but not latestTick_, which caps the delay. For a
// first mutate hint, an action(true) taken up at tick 4 moves nextTick_ to 7, yet the hint is due
// at tick 6.
void HelpHand::tick(int bpIndex, Demo kind, int count) {
    if (pendingActivate_) {
        hintsActive_ = *pendingActivate_;
        if (*pendingActivate_ && count > 1) {
            if (kind == Demo::mutate) {
                nextTick_ = count + (mutateHints_ == 0 ? 3 : 9);
            } else {
                nextTick_ = count + (scrollHints_ < 3 ? 5 : 12);
            }
        }
        pendingActivate_.reset();
    }
    // While the hints are held back, not even the latest tick shows one.
    if (!hintsActive_ || (count < nextTick_ && count < latestTick_)) return;
    if (kind == Demo::mutate) {
        // A refused hint isn't counted and is tried again 9 ticks later. The third one shown ends
        // this timer and hands over to scrolling.
        if (showHint(HintKind::mutate)) ++mutateHints_;
        if (mutateHints_ >= 3) {
            cancelTimer(bpIndex, Demo::mutate);
            cancelTimer(bpIndex, Demo::scroll);
            if (puzzle_.solvedCount() < pageCount && bpIndex < pageCount) startTimer(bpIndex, Demo::scroll);
        } else {
            nextTick_ = count + 9;
            latestTick_ = std::max(count + 9, 14);
        }
        return;
    }
    // This timer goes on until it is cancelled. If the third hint shows at tick 15 the step grows
    // to 12, and the next is due at tick 27.
    if (showHint(HintKind::scroll)) ++scrollHints_;
    const int step = scrollHints_ < 3 ? 5 : 12;
    nextTick_ = count + step;
    latestTick_ = std::max(count + step, scrollHints_ < 3 ? 10 : 20);
}

void HelpHand::armPuzzleHintLoop(double ms) {
    hintLoop_.cancel();
    hintLoop_ =
        c_.s.engine.timers().start(c_.life.token(), {.delay = ms, .onTick = [this](const platform::TimerEvent&) {
                                                         // Each timer fires once and arms its successor: 10
                                                         // seconds after a hint that was shown, 2 seconds
                                                         // after a refusal, so a passing obstacle delays the
                                                         // hint just briefly.
                                                         const bool shown = showHint(HintKind::puzzle);
                                                         armPuzzleHintLoop(shown ? 10000 : 2000);
                                                     }});
}

// ---- hints ----

bool HelpHand::showHint(HintKind kind, const std::string& side, bool ignoreMoving) {
    // These conditions hold for each kind. The hints below rely on them when they use the hand and
    // the current page without checking again.
    if (!c_.p.isHelpEnabled || !strip_.visible() || hint_ != HintKind::none || !hand_ || !strip_.current())
        return false;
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

// Swaps two neighbouring pairs on screen and swaps them back. Slot numbers and the page's code
// stay untouched, so nothing is stored, and pairTouch refuses new drags meanwhile.
bool HelpHand::showMutateHint() {
    if (c_.p.getCurInter && c_.p.getCurInter()) return false;
    PageState& page = strip_.page(*strip_.current());
    if (!page.isPuzzleComplete) return false;
    platform::Group* strip = strip_.group();
    // A puzzle hint moves the hand into the pieces' group, so it is brought back to the strip
    // first.
    strip->insert(*hand_);
    const int n = static_cast<int>(page.dnaCode.size());
    int high = n;
    // Searches from the right for two unlike neighbours, since swapping equal letters would show
    // nothing. In the code "ABCC" slots 4 and 3 match, so high becomes 3 and slots 2 and 3 are
    // swapped. If no neighbours differ, the last two are used.
    for (int k = n; k >= 2; --k) {
        if (page.dnaCode[k - 1] != page.dnaCode[k - 2]) {
            high = k;
            break;
        }
    }
    BlockPair* r = page.pairInSlot(high);
    BlockPair* q = page.pairInSlot(high - 1);
    if (r == nullptr || q == nullptr || r->dragged || q->dragged || !r->isTouchable || !q->isTouchable) return false;
    // A pair still sliding shares the move slot with the hint, and the two moves would clash.
    if (c_.s.slots.transActive(r->group.get(), common::Slot::move) ||
        c_.s.slots.transActive(q->group.get(), common::Slot::move))
        return false;
    // Set after the last refusal, because a hint marked as running blocks the others until
    // hideHint clears it.
    hint_ = HintKind::mutate;
    c_.s.slots.cancelAllTrans(hand_.get());
    // The pair's x is given in its parent's coordinates, while the hand lives in the strip, so the
    // point goes through content units. The hand points a fifth of the group's height below the
    // group's y.
    auto handAt = [strip](const BlockPair& pair, double x) {
        const platform::Point p =
            pair.group->parent()->localToContent({x, pair.group->y() + 0.2 * pair.group->height()});
        return strip->contentToLocal(p);
    };
    const platform::Point start = handAt(*r, c_.geo.slotX(high));
    const platform::Point swapped = handAt(*r, c_.geo.slotX(high - 1));
    hand_->setPosition(start.x, start.y);
    c_.s.animators.gradualAlpha({.obj = hand_, .v1 = 1, .dur = 60, .transIndex = common::Slot::alpha});
    r->group->toFront();
    platform::Ref<platform::Group> rg = r->group, qg = q->group;
    const double rx = c_.geo.slotX(high), qx = c_.geo.slotX(high - 1);
    c_.s.animators.moveXY({.obj = qg, .x = rx, .dur = 400, .transIndex = common::Slot::move});
    c_.s.animators.moveXY({.obj = hand_, .x = swapped.x, .dur = 400, .transIndex = common::Slot::move});
    // Three moves of 400 ms start together and this one carries the callback. After a 300 ms rest
    // the way back takes another 400 ms, so hideHint is called about 1100 ms after the start.
    c_.s.animators.moveXY(
        {.obj = rg,
         .x = qx,
         .dur = 400,
         .func =
             [this, rg, qg, rx, qx, start] {
                 c_.s.animators.gradualAlpha(
                     {.obj = hand_, .v1 = 0, .dur = 80, .del = 300, .transIndex = common::Slot::alpha});
                 c_.s.animators.moveXY(
                     {.obj = hand_, .x = start.x, .dur = 400, .del = 300, .transIndex = common::Slot::move});
                 c_.s.animators.moveXY({.obj = qg, .x = qx, .dur = 400, .del = 300, .transIndex = common::Slot::move});
                 c_.s.animators.moveXY({.obj = rg,
                                        .x = rx,
                                        .dur = 400,
                                        .del = 300,
                                        .func = [this] { hideHint(); },
                                        .transIndex = common::Slot::move});
             },
         .transIndex = common::Slot::move});
    return true;
}

// Pulls the whole strip aside with the hand and lets it return to its page. It gives way to the
// finger, and to a moving strip unless ignoreMoving is set. A side other than "left" puts the hand
// on the right.
bool HelpHand::showScrollHint(const std::string& side, bool ignoreMoving) {
    if (strip_.dragged() || !strip_.touchable() || (strip_.moving() && !ignoreMoving)) return false;
    platform::Group* strip = strip_.group();
    strip->insert(*hand_);
    lastScrollTime_ = c_.now();
    hint_ = HintKind::scroll;
    // Pages stand one pitch apart inside the strip, so the current page's centre is found in the
    // strip's own x.
    const double bandCentre = c_.pitch * (*strip_.current() - 1) + c_.s.screen.halfW;
    double targetX = 0;
    if (side == "left") {
        hand_->setPosition(bandCentre - c_.W / 2 - 140, 0);
        // The pull is clamped to the drag limits: with page 1 resting at x = 0, a default pull of
        // 400 stops at 150.
        targetX = std::min(strip->x() + c_.geo.hintScroll, c_.xMax);
    } else {
        hand_->setPosition(bandCentre + c_.W / 2 + 140, 0);
        targetX = std::max(strip->x() - c_.geo.hintScroll, c_.xMin);
    }
    c_.s.slots.cancelAllTrans(hand_.get());
    c_.s.animators.gradualAlpha({.obj = hand_, .v1 = 1, .dur = 60, .transIndex = common::Slot::alpha});
    c_.s.animators.moveXY({.obj = strip,
                           .x = targetX,
                           .dur = 700,
                           .func =
                               [this] {
                                   // This fade from 1 to 1 changes nothing visible and serves as a
                                   // 300 ms hold before the strip goes back.
                                   c_.s.animators.gradualAlpha({.obj = hand_,
                                                                .v1 = 1,
                                                                .dur = 300,
                                                                .func =
                                                                    [this] {
                                                                        // The current page is read again, as a second has
                                                                        // passed since the hint began.
                                                                        if (strip_.current())
                                                                            strip_.changePage(*strip_.current(),
                                                                                              PageCause::help);
                                                                        hideHint();
                                                                    },
                                                                .transIndex = common::Slot::alpha});
                               },
                           .transIndex = common::Slot::moveX});
    return true;
}

// Carries a loose piece to an open slot as a demonstration. The piece isn't placed: at the end
// hideHint gives it back to physics.
bool HelpHand::showPuzzleHint() {
    if (strip_.moving() || strip_.dragged()) return false;
    const std::vector<LowerBlock*> loose = strip_.loosePieces();
    // A piece in the child's hand stops the hint as long as it is above y = 1000.
    for (LowerBlock* piece : loose)
        if (puzzle_.pieceDragged(*piece) && piece->group->y() < 1000) return false;
    const int current = *strip_.current();
    const PageState& cur = strip_.page(current);
    if (cur.isPuzzleComplete) return false;
    LowerBlock* chosen = nullptr;
    int slot = 0;
    // Takes the lowest open slot for which a free piece has the right letter. The match is by
    // letter alone, so it needn't be the piece that fell from that slot.
    for (std::size_t k = 1; k <= cur.dnaUnits.size() && chosen == nullptr; ++k) {
        const BlockPair* pair = cur.pairInSlot(static_cast<int>(k));
        if (pair == nullptr || pair->isTaken) continue;
        for (LowerBlock* piece : loose) {
            if (!puzzle_.pieceDragged(*piece) && piece->letter == pair->dnaName) {
                chosen = piece;
                slot = static_cast<int>(k);
                break;
            }
        }
    }
    platform::Group* pieces = c_.p.phPartsGlobalGr.get();
    if (chosen == nullptr || pieces == nullptr) return false;
    // Hand and piece must share a group, because both are sent to the same coordinates below.
    common::reorderGroup({.group = pieces, .objToInsert = hand_.get()}, c_.s.log);
    hint_ = HintKind::puzzle;
    hand_->setPosition(chosen->group->x(), chosen->group->y());
    // With an active body physics would move the piece against the animation; hideHint switches it
    // on again.
    if (auto* body = c_.s.engine.physics().bodyOf(*chosen->group)) body->setActive(false);
    carried_ = chosen;
    c_.s.animators.rotateObj({.obj = chosen->group, .v1 = 0, .dur = 100, .transIndex = common::Slot::rotation});
    // The rest point comes in content units and is turned into the pieces' own coordinates.
    const platform::Point rest = pieces->contentToLocal(strip_.slotRestPoint(current, slot));
    c_.s.animators.moveXY(
        {.obj = chosen->group, .x = rest.x, .y = rest.y, .dur = 1000, .transIndex = common::Slot::move});
    c_.s.animators.gradualAlpha({.obj = hand_, .v1 = 1, .dur = 60, .transIndex = common::Slot::alpha});
    c_.s.animators.moveXY({.obj = hand_,
                           .x = rest.x,
                           .y = rest.y,
                           .dur = 1000,
                           .func =
                               [this] {
                                   c_.s.animators.gradualAlpha({.obj = hand_,
                                                                .v1 = 0,
                                                                .dur = 300,
                                                                .del = 100,
                                                                .func = [this] { hideHint(); },
                                                                .transIndex = common::Slot::alpha});
                               },
                           .transIndex = common::Slot::move});
    return true;
}

// Ends a hint of any kind, finished or interrupted, and does nothing when none is running.
void HelpHand::hideHint() {
    if (hint_ == HintKind::none) return;
    // A piece put into a slot in the meantime is no longer loose, and its body is left as it is.
    if (carried_ != nullptr && carried_->loose() && carried_->group) {
        if (auto* body = c_.s.engine.physics().bodyOf(*carried_->group)) body->setActive(true);
        c_.s.slots.cancelTrans(carried_->group.get(), common::Slot::move);
    }
    carried_ = nullptr;
    if (hand_) {
        // Must come before the fade, which would otherwise be cancelled along with the older
        // transitions.
        c_.s.slots.cancelAllTrans(hand_.get());
        c_.s.animators.gradualAlpha({.obj = hand_, .v1 = 0, .dur = 100, .transIndex = common::Slot::alpha});
    }
    hint_ = HintKind::none;
}

// ---- the end of the visit ----

void HelpHand::stop() {
    for (auto& page : pages_)
        for (auto& timer : page.timers) timer.cancel();
    hintLoop_.cancel();
    if (hand_) hand_->removeSelf();
    hand_.reset();
}

}  // namespace game::dna
