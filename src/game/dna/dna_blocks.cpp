#include <algorithm>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/listeners.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/creature_store.hpp"
#include "game/dna/dna_editor.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/events.hpp"
#include "platform/system/random.hpp"

namespace game::dna {

namespace {
constexpr double pairSlideMs = 150;
}

// ---- the block drag ----

void DnaEditor::makePairDraggable(BlockPair& pair) {
    if (!pair.group) return;
    platform::Stage& stage = s_.engine.stage();
    // One touch area over both blocks of the pair.
    auto* hit = stage.create<platform::Rect>(nullptr, geo_.w, geo_.lowerY() + geo_.h / 2);
    pair.group->insert(0, *hit);
    hit->setAnchor(0.5, 0);
    hit->setPosition(0, 0);
    hit->setAlpha(0);
    hit->setHitTestable(true);
    pair.hit = hit;
    auto& hooks = hit->attached<common::DragHooks>();
    hooks.touchBegan = [this, &pair](platform::DisplayObject&, platform::Point) {
        helpAction(false);
        pair.dragged = true;
        draggedPair_ = &pair;
        pair.positionOnStartTouch = pair.position;
        setPairsTouchable(pair.bpIndex, false, pair.id);
        autoScroll_.cancel();
    };
    hooks.touchMoved = [this, &pair](platform::DisplayObject&) { pairMoved(pair); };
    hooks.touchEnd = [this, &pair](platform::DisplayObject&, std::optional<bool>) {
        if (pair.dragged) pairReleased(pair);
    };
    hit->attached<common::ListenerObject>().touch = [this, &pair](const platform::TouchEvent& e) {
        return pairTouch(pair, e);
    };
    s_.listeners.addTouchListener(hit);
}

bool DnaEditor::pairTouch(BlockPair& pair, const platform::TouchEvent& event) {
    const PageState& page = pages_[pair.bpIndex - 1];
    if (event.phase == platform::TouchPhase::began &&
        (!pair.isTouchable || page.mutationInProgress || hint_ == HintKind::mutate))
        return true;  // swallowed
    if (event.phase != platform::TouchPhase::began && !pair.dragged) return true;
    const std::size_t n = page.dnaCode.size();
    s_.touch.onTouchDragSimple(
        event,
        {.obj = pair.group.get(),
         .touchGr = page.codeGroup.get(),
         .touchParams = {.axis = common::DragAxis::x, .xMin = geo_.slotX(1), .xMax = geo_.slotX(static_cast<int>(n))}});
    return true;
}

void DnaEditor::movePairTo(BlockPair& pair, int slot, double ms, std::function<void()> done) {
    pair.position = slot;
    if (pair.lower != nullptr) pair.lower->position = slot;
    s_.animators.moveXY({.obj = pair.group,
                         .x = geo_.slotX(slot),
                         .dur = ms,
                         .func = std::move(done),
                         .transIndex = common::moveTransIndex});
}

void DnaEditor::pairMoved(BlockPair& pair) {
    PageState& page = pages_[pair.bpIndex - 1];
    const std::size_t n = page.dnaCode.size();
    const int p = pair.position;
    const int q = nearestSlot(geo_, pair.group->x(), n);
    if (q == p) return;
    const std::vector<int> moves = insertionMoves(n, p, q);
    std::vector<BlockPair*> bySlot(n);
    for (auto& other : page.dnaUnits) bySlot[other->position - 1] = other.get();
    for (std::size_t k = 1; k <= n; ++k) {
        BlockPair* other = bySlot[k - 1];
        if (other == &pair || moves[k - 1] == static_cast<int>(k)) continue;
        movePairTo(*other, moves[k - 1], pairSlideMs);
    }
    pair.position = q;
    if (pair.lower != nullptr) pair.lower->position = q;
}

void DnaEditor::pairReleased(BlockPair& pair) {
    pair.dragged = false;
    s_.touch.forceStopTouch(pair.hit.get());  // a release forced from outside lets the finger go
    if (draggedPair_ == &pair) draggedPair_ = nullptr;
    helpAction(true);
    pair.isTouchable = false;
    const int bpIndex = pair.bpIndex;
    movePairTo(pair, pair.position, pairSlideMs, [this, bpIndex] { setPairsTouchable(bpIndex, true); });
    if (pair.position != pair.positionOnStartTouch) commitDnaCode(bpIndex, CodeCause::mutate);
}

// ---- codes ----

void DnaEditor::commitDnaCode(int bpIndex, CodeCause from) {
    PageState& page = pages_[bpIndex - 1];
    if (from == CodeCause::mutate && p_.isHelpEnabled && page.helpTimers[0].running()) {
        cancelHelpTimer(bpIndex, 0);
        mutateHints_ = 3;
        if (solved_ < pageCount && bpIndex < pageCount) startHelpTimer(bpIndex, 1);
    }
    DnaCode code(page.dnaCode.size(), 'A');
    for (auto& pair : page.dnaUnits) code[pair->position - 1] = pair->dnaName;
    applyDnaCode(code, bpIndex, from);
}

void DnaEditor::applyDnaCode(const DnaCode& code, int bpIndex, CodeCause from) {
    PageState& page = pages_[bpIndex - 1];
    page.dnaCode = code;
    const Props props = creature::dna::getPropertiesFromDna({.bodyPart = page.part, .dnaCode = code});
    const int index = creature::dna::getDnaIndexFromCode(page.part, code).value_or(0);
    s_.store.setProperties(creature::PartChange{.bodyPart = page.part, .props = props, .dnaIndex = index});
    if (current_ && *current_ == bpIndex && p_.propertiesChanged) p_.propertiesChanged(props);

    page.lockTimer.cancel();
    page.mutationInProgress = true;
    const bool quiet = from != CodeCause::mutate;
    if (quiet) helpAction(false);
    page.lockTimer = s_.engine.timers().start(
        life_.token(), {.delay = page.delay, .onTick = [this, bpIndex, quiet](const platform::TimerEvent&) {
                            pages_[bpIndex - 1].mutationInProgress = false;
                            if (quiet) helpAction(true);
                        }});
}

bool DnaEditor::randMutate(const std::string& bpName) {
    const auto part = creature::dna::partFromName(bpName);
    if (!part || !current_ || destroyed_) return false;
    const int index = static_cast<int>(*part) + 1;
    PageState& page = pages_[index - 1];
    if (!page.isPuzzleComplete || hint_ != HintKind::none) return false;
    if (index != *current_ && !changePage(index, PageCause::randMutate)) return false;
    const bool anyDragged =
        std::any_of(page.dnaUnits.begin(), page.dnaUnits.end(), [](const auto& pair) { return pair->dragged; });
    if (anyDragged || page.mutationInProgress) return false;
    setPairsTouchable(index, false);

    const DnaCode code = creature::dna::getNewRandomDnaCode(page.part, page.dnaCode, s_.engine.random());
    std::string letters;
    std::vector<int> slots;
    for (auto& pair : page.dnaUnits) {
        letters += pair->dnaName;
        slots.push_back(pair->position);
    }
    const std::vector<int> target = rearrangement(letters, slots, code);
    bool first = true;
    for (std::size_t id = 0; id < page.dnaUnits.size(); ++id) {
        std::function<void()> done;
        if (first) done = [this, index] { setPairsTouchable(index, true); };
        first = false;
        movePairTo(*page.dnaUnits[id], target[id], pairSlideMs, std::move(done));
    }
    applyDnaCode(code, index, CodeCause::none);
    return true;
}

}  // namespace game::dna
