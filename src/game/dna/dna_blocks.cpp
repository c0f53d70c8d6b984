/*
 * Turns finger drags and random shuffles of a page's block pairs into a new letter code for that
 * page. A drag runs through pairTouch, pairMoved and pairReleased; slot numbers change at once
 * while the pictures slide after them, so a code can be read from the positions before the slides
 * end. Both ways of changing a code meet in applyDnaCode, which stores it, tells the scene if the
 * page is current, and locks the page. A new drag needs both the pair's isTouchable flag and an
 * unlocked page.
 */
#include "game/dna/dna_blocks.hpp"

#include <algorithm>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/listeners.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/creature_store.hpp"
#include "game/dna/dna_help.hpp"
#include "game/dna/dna_strip.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/events.hpp"
#include "platform/system/random.hpp"

namespace game::dna {

namespace {
constexpr double pairSlideMs = 150;
}

// ---- the block drag ----

void DnaBlocks::makePairDraggable(BlockPair& pair) {
    if (!pair.group) return;
    platform::Stage& stage = c_.s.engine.stage();
    // One touch area over both blocks of the pair.
    auto* hit = stage.create<platform::Rect>(nullptr, c_.geo.w, c_.geo.lowerY() + c_.geo.h / 2);
    pair.group->insert(0, *hit);
    hit->setAnchor(0.5, 0);
    hit->setPosition(0, 0);
    hit->setAlpha(0);
    // At alpha 0 the area is not drawn, so hit testing is asked for explicitly to keep it
    // receiving touches.
    hit->setHitTestable(true);
    pair.hit = hit;
    auto& hooks = hit->attached<common::DragHooks>();
    // Starting a drag holds back the hints, notes the slot for the comparison at release and shuts
    // the page's other pairs, which also releases one held by a second finger.
    hooks.touchBegan = [this, &pair](platform::DisplayObject&, platform::Point) {
        help_.action(false);
        pair.dragged = true;
        pair.positionOnStartTouch = pair.position;
        setPairsTouchable(pair.bpIndex, false, pair.id);
        strip_.cancelTurn();
    };
    hooks.touchMoved = [this, &pair](platform::DisplayObject&) { pairMoved(pair); };
    // pairReleased clears the flag before it stops the touch, so an end event for a pair already
    // released does nothing here.
    hooks.touchEnd = [this, &pair](platform::DisplayObject&, std::optional<bool>) {
        if (pair.dragged) pairReleased(pair);
    };
    hit->attached<common::ListenerObject>().touch = [this, &pair](const platform::TouchEvent& e) {
        return pairTouch(pair, e);
    };
    c_.s.listeners.addTouchListener(hit);
}

// Switching on is refused while the strip moves or another page is current, so a late slide
// callback can't wake a page that was left. Switching off also ends a drag in progress, unless it
// is the pair with exceptId.
void DnaBlocks::setPairsTouchable(int bpIndex, bool on, std::optional<int> exceptId) {
    PageState& page = strip_.page(bpIndex);
    if (on) {
        if (strip_.moving() || !strip_.isCurrent(bpIndex)) return;
        for (auto& pair : page.dnaUnits) pair->isTouchable = true;
        return;
    }
    for (auto& pair : page.dnaUnits) {
        if (exceptId && pair->id == *exceptId) continue;
        pair->isTouchable = false;
        if (pair->dragged) pairReleased(*pair);
    }
}

// A refused began leaves dragged false, so the second check then drops the later phases of that
// same touch.
bool DnaBlocks::pairTouch(BlockPair& pair, const platform::TouchEvent& event) {
    const PageState& page = strip_.page(pair.bpIndex);
    if (event.phase == platform::TouchPhase::began &&
        (!pair.isTouchable || locked(pair.bpIndex) || help_.hint() == HintKind::mutate))
        return true;  // swallowed
    if (event.phase != platform::TouchPhase::began && !pair.dragged) return true;
    const std::size_t n = page.dnaCode.size();
    c_.s.touch.onTouchDragSimple(
        event, {.obj = pair.group.get(),
                .touchGr = page.codeGroup.get(),
                .touchParams = {
                    .axis = common::DragAxis::x, .xMin = c_.geo.slotX(1), .xMax = c_.geo.slotX(static_cast<int>(n))}});
    return true;
}

// The slot number is set before the slide starts, for the lower block too, so it tells where the
// pair is going and not where its picture is now.
void DnaBlocks::movePairTo(BlockPair& pair, int slot, double ms, std::function<void()> done) {
    pair.position = slot;
    if (pair.lower != nullptr) pair.lower->position = slot;
    c_.s.animators.moveXY({.obj = pair.group,
                           .x = c_.geo.slotX(slot),
                           .dur = ms,
                           .func = std::move(done),
                           .transIndex = common::Slot::move});
}

void DnaBlocks::pairMoved(BlockPair& pair) {
    PageState& page = strip_.page(pair.bpIndex);
    const std::size_t n = page.dnaCode.size();
    const int p = pair.position;
    const int q = nearestSlot(c_.geo, pair.group->x(), n);
    if (q == p) return;
    // With the held pair going from slot 2 to slot 4, the pairs in 3 and 4 slide to 2 and 3.
    const std::vector<int> moves = insertionMoves(n, p, q);
    std::vector<BlockPair*> bySlot(n);
    // Positions must be a permutation of 1 to n, so that each cell gets one pair. The table is
    // filled before movePairTo starts changing them.
    for (auto& other : page.dnaUnits) bySlot[other->position - 1] = other.get();
    for (std::size_t k = 1; k <= n; ++k) {
        BlockPair* other = bySlot[k - 1];
        if (other == &pair || moves[k - 1] == static_cast<int>(k)) continue;
        movePairTo(*other, moves[k - 1], pairSlideMs);
    }
    // The held pair gets its number without a slide, since the finger sets its x until the
    // release.
    pair.position = q;
    if (pair.lower != nullptr) pair.lower->position = q;
}

void DnaBlocks::pairReleased(BlockPair& pair) {
    pair.dragged = false;
    c_.s.touch.forceStopTouch(pair.hit.get());  // a release forced from outside lets the finger go
    help_.action(true);
    pair.isTouchable = false;
    const int bpIndex = pair.bpIndex;
    // After a changed code the pairs wake in 150 ms, but the page lock lasts at least 250 ms, so
    // pairTouch still refuses a new drag in between.
    movePairTo(pair, pair.position, pairSlideMs, [this, bpIndex] { setPairsTouchable(bpIndex, true); });
    // A pair brought back to its starting slot stores nothing and sets no lock.
    if (pair.position != pair.positionOnStartTouch) commitDnaCode(bpIndex, CodeCause::mutate);
}

// ---- codes ----

void DnaBlocks::commitDnaCode(int bpIndex, CodeCause from) {
    PageState& page = strip_.page(bpIndex);
    if (from == CodeCause::mutate) help_.mutatedByHand(bpIndex);
    // The 'A's are filler: the pairs stand in slots 1 to n, so each letter is overwritten below.
    DnaCode code(page.dnaCode.size(), 'A');
    for (auto& pair : page.dnaUnits) code[pair->position - 1] = pair->dnaName;
    applyDnaCode(code, bpIndex, from);
}

void DnaBlocks::applyDnaCode(const DnaCode& code, int bpIndex, CodeCause from) {
    PageState& page = strip_.page(bpIndex);
    page.dnaCode = code;
    const Props props = creature::dna::getPropertiesFromDna({.bodyPart = page.part, .dnaCode = code});
    const int index = creature::dna::getDnaIndexFromCode(page.part, code).value_or(0);
    c_.s.store.setProperties(creature::PartChange{.bodyPart = page.part, .props = props, .dnaIndex = index});
    if (strip_.isCurrent(bpIndex) && c_.p.propertiesChanged) c_.p.propertiesChanged(props);

    Lock& lock = locks_[bpIndex - 1];
    // Without this an earlier timer could end the new lock too soon.
    lock.timer.cancel();
    lock.on = true;
    // A drag holds and resumes the hints itself, in touchBegan and pairReleased; for the other
    // causes it is done here, for as long as the lock lasts.
    const bool quiet = from != CodeCause::mutate;
    if (quiet) help_.action(false);
    lock.timer = c_.s.engine.timers().start(
        c_.life.token(), {.delay = lockTime(page.part), .onTick = [this, bpIndex, quiet](const platform::TimerEvent&) {
                              locks_[bpIndex - 1].on = false;
                              if (quiet) help_.action(true);
                          }});
}

// Answers false, with the code unchanged, for an unknown part, an unsolved page, a hint on show, a
// refused page change, a held pair or a locked page. The strip may already have turned to the page
// when one of the last two refuses.
bool DnaBlocks::randMutate(const std::string& bpName) {
    const auto part = creature::dna::partFromName(bpName);
    if (!part || !strip_.current() || c_.destroyed) return false;
    const int index = static_cast<int>(*part) + 1;
    PageState& page = strip_.page(index);
    if (!page.isPuzzleComplete || help_.hint() != HintKind::none) return false;
    if (!strip_.isCurrent(index) && !strip_.changePage(index, PageCause::randMutate)) return false;
    const bool anyDragged =
        std::any_of(page.dnaUnits.begin(), page.dnaUnits.end(), [](const auto& pair) { return pair->dragged; });
    if (anyDragged || locked(index)) return false;
    setPairsTouchable(index, false);

    const DnaCode code = creature::dna::getNewRandomDnaCode(page.part, page.dnaCode, c_.s.engine.random());
    std::string letters;
    std::vector<int> slots;
    for (auto& pair : page.dnaUnits) {
        letters += pair->dnaName;
        slots.push_back(pair->position);
    }
    // Letters and slots are both listed in id order, which rearrangement relies on; its answer is
    // indexed the same way.
    const std::vector<int> target = rearrangement(letters, slots, code);
    bool first = true;
    for (std::size_t id = 0; id < page.dnaUnits.size(); ++id) {
        std::function<void()> done;
        // The slides share one length, so a single callback is enough to wake the page.
        if (first) done = [this, index] { setPairsTouchable(index, true); };
        first = false;
        movePairTo(*page.dnaUnits[id], target[id], pairSlideMs, std::move(done));
    }
    applyDnaCode(code, index, CodeCause::none);
    return true;
}

// The timer callbacks use this object, so none may be left to fire after the visit.
void DnaBlocks::stop() {
    for (auto& lock : locks_) lock.timer.cancel();
}

}  // namespace game::dna
