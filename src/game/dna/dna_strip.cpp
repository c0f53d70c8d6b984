/*
 * Lays out the DNA pages side by side in one strip and scrolls that strip to the page the player
 * picks. The constructor settles each page's code, and build, buildPages and listen then run in
 * that order, as each uses objects made by the one before. Page changes pass through changePage,
 * which decides whether the move is allowed and records what is owed on arrival; slide moves the
 * strip, and arrive pays the debt when it stops. A finger drags the strip directly, and
 * decideRelease turns the finished gesture back into a changePage call. The open page, the pending
 * arrival and the touchable flag are the state these steps share.
 */
#include "game/dna/dna_strip.hpp"

#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/creature_store.hpp"
#include "game/dna/dna_blocks.hpp"
#include "game/dna/dna_help.hpp"
#include "game/dna/dna_puzzle.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/events.hpp"
#include "platform/system/random.hpp"
#include "platform/time/transitions.hpp"

namespace game::dna {

namespace {

constexpr double bandH = 108;
// Half of bandH: the band is centred on y 0 of its group, so 54 is its lower edge, where the block
// pairs hang.
constexpr double bandBottom = 54;

}  // namespace

// The references to blocks, puzzle and help are only stored here, not called, as puzzle and strip
// hold references to each other.
DnaStrip::DnaStrip(DnaContext& c, DnaBlocks& blocks, DnaPuzzle& puzzle, HelpHand& help)
    : c_(c), blocks_(blocks), puzzle_(puzzle), help_(help) {
    const bool testSkipsPuzzles = c_.p.skipPuzzles && c_.p.isInTestMode;
    for (int i = 1; i <= pageCount; ++i) {
        PageState& page = pages_[i - 1];
        page.part = creature::dna::validParts[i - 1];
        // A stored index of 0 means that the part's puzzle is unsolved.
        int index = c_.s.store.getProperties(page.part).dnaIndex;
        if (index == 0 && testSkipsPuzzles) {
            // The page opens solved: its code is stored, so that the creature is built with its part.
            index = 1;
            page.dnaCode = creature::dna::getDnaCodeFromIndex(page.part, index);
            c_.s.store.setProperties(creature::PartChange{
                .bodyPart = page.part,
                .props = creature::dna::getPropertiesFromDna({.bodyPart = page.part, .dnaCode = page.dnaCode}),
                .dnaIndex = index});
        }
        // Must be read before the next step replaces a 0 with a random index, or each page would
        // count as solved.
        page.isPuzzleComplete = index != 0;
        // An unsolved part draws a code of its own, kept unsaved until the puzzle is solved.
        if (index == 0) index = creature::dna::getRandomDnaIndex(page.part, c_.s.engine.random());
        page.dnaCode = creature::dna::getDnaCodeFromIndex(page.part, index);
    }
}

// ---- building ----

void DnaStrip::build(platform::Group* root) {
    platform::Stage& stage = c_.s.engine.stage();
    strip_ = stage.create<platform::Group>(root);
    strip_->setName("dnaAll");
    strip_->setPosition(0, c_.dnaY);
    c_.s.slots.initTransitions(*strip_);

    // The width of 100 holds only until listen() stretches the area over the whole strip.
    touchRect_ = stage.create<platform::Rect>(strip_.get(), 100, 0.52 * c_.dnaH());
    touchRect_->setAnchor(0, 0);
    // Subtracting dnaY cancels the strip's own offset, so the area starts at the top of the
    // screen.
    touchRect_->setPosition(c_.s.screen.leftEdge, c_.s.screen.topEdge - c_.dnaY);
    touchRect_->setAlpha(0);
    // Needed as well as the alpha of 0, so that the invisible area can still be hit by touches.
    touchRect_->setHitTestable(true);

    // The page columns are kept out of the strip's own touch: their blocks take it.
    for (int i = 1; i <= pageCount; ++i) {
        // Measured from bandBottom, a lower block is centred at lowerY, so adding half its height
        // ends the column at the block's lower edge.
        const double columnH = c_.geo.lowerY() + c_.geo.h / 2;
        auto* rect = stage.create<platform::Rect>(strip_.get(), c_.W, columnH);
        rect->setAnchor(0.5, 0);
        rect->setPosition(c_.pitch * (i - 1) + c_.s.screen.halfW, bandBottom);
        rect->setAlpha(0);
        rect->setHitTestable(true);
        excludeRects_.emplace_back(rect);
    }
}

void DnaStrip::buildPages() {
    for (int i = 1; i <= pageCount; ++i) buildPage(i);
}

// Builds one page, counted from 1, in the strip made by build(). It stays hidden until
// showPages(). The page owns its pairs and its lower blocks in two separate lists, and each pair
// holds a plain pointer to its block.
void DnaStrip::buildPage(int index) {
    platform::Stage& stage = c_.s.engine.stage();
    PageState& page = pages_[index - 1];
    const double halfW = c_.s.screen.halfW;
    const double W = c_.W;
    page.page = stage.create<platform::Group>(strip_.get());
    page.page->setName("page" + std::to_string(index));
    page.page->setPosition(c_.pitch * (index - 1), 0);
    page.page->setVisible(false);
    page.codeGroup = stage.create<platform::Group>(page.page.get());
    page.codeGroup->setPosition(halfW, 0);
    if (index == c_.p.startAt) {
        c_.s.slots.initTransitions(*page.page);
        c_.s.slots.initTransitions(*page.codeGroup);
    }

    const std::string dir = std::string(common::gameDir) + "dna_blocks/";
    auto* band = stage.create<platform::Rect>(page.codeGroup.get(), W, bandH);
    band->setFill({0.4, 0.8, 0.6});
    page.symbol = stage.create<platform::Image>(
        page.codeGroup.get(), dir + "symbol_" + std::string(creature::dna::partName(page.part)) + ".png", 90, 90);

    // Places a picture by its right edge, level with the middle of the band.
    auto connector = [&](const char* file, double w, double rightEdge) {
        auto* image = stage.create<platform::Image>(page.page.get(), dir + file, w, 116);
        image->setAnchor(1, 0.5);
        image->setPosition(rightEdge, 0);
        return image;
    };
    const double bandLeft = halfW - W / 2, bandRight = halfW + W / 2;
    // The left picture ends where the band begins. The right one is 450 wide, so a right edge at
    // bandRight + 450 makes it begin where the band ends.
    page.leftConnector = connector("dna_leftPart.png", 408, bandLeft);
    page.rightConnector = connector("dna_rightPart.png", 450, bandRight + 450);
    // The first page has no neighbour to continue the strand on its left, so it carries a further
    // picture beyond its own 408 wide one. The last page does the same on its right, and the
    // starting page gets both.
    if (index == 1 || index == c_.p.startAt) page.leftExtra = connector("dna_rightPart.png", 450, bandLeft - 408);
    if (index == pageCount || index == c_.p.startAt)
        page.rightExtra = connector("dna_leftPart.png", 408, bandRight + 450 + 408);

    const BlockGeometry& geo = c_.geo;
    const std::size_t n = page.dnaCode.size();
    // Stays all false on a solved page, so none of its blocks becomes a piece.
    std::vector<bool> isPiece(n, false);
    if (!page.isPuzzleComplete) puzzle_.choosePieces(index, isPiece);

    // Slots count from 1 while the code string and isPiece count from 0, hence k - 1.
    for (std::size_t k = 1; k <= n; ++k) {
        const char letter = page.dnaCode[k - 1];
        const auto [upperName, lowerName] = letterImages(letter, geo.largeImages);
        auto pair = std::make_unique<BlockPair>();
        pair->bpIndex = index;
        pair->id = pair->position = static_cast<int>(k);
        pair->dnaName = letter;
        pair->group = stage.create<platform::Group>(page.codeGroup.get());
        pair->group->setName("pair" + std::to_string(k));
        pair->group->setPosition(geo.slotX(static_cast<int>(k)), bandBottom);
        c_.s.slots.initTransitions(*pair->group);
        pair->upper = stage.create<platform::Image>(pair->group.get(), dir + upperName + ".png", geo.w, geo.h);
        pair->upper->setPosition(0, geo.upperY());
        pair->upper->setRotation(180);

        auto block = std::make_unique<LowerBlock>();
        block->id = static_cast<int>(k);
        block->bpIndex = index;
        block->group = stage.create<platform::Group>(pair->group.get());
        block->group->setPosition(0, geo.lowerY());
        if (isPiece[k - 1]) {
            block->isPiece = true;
            // Larger than the picture so that a piece is easier to catch: a block of 100 by 100
            // gets an area of 150 by 135.
            auto* hit = stage.create<platform::Rect>(block->group.get(), 1.5 * geo.w, 1.35 * geo.h);
            hit->setAlpha(0);
            hit->setHitTestable(true);
            block->hitRect = hit;
        } else {
            // Only a block that stays in its pair is given a slot here.
            block->position = static_cast<int>(k);
        }
        block->image = stage.create<platform::Image>(block->group.get(), dir + lowerName + ".png", geo.w, geo.h);
        pair->lower = block.get();
        // Runs once the hit area and picture exist. Moving the owning pointers into the page
        // afterwards leaves the block's address unchanged, so pair->lower stays valid.
        if (block->isPiece) puzzle_.equipPiece(*block);
        page.dnaUnits.push_back(std::move(pair));
        page.physicsUnits.push_back(std::move(block));
    }
    // Comes after the loop so that the page's pairs and blocks are all in place.
    if (page.isPuzzleComplete) puzzle_.completePage(index, false);
}

void DnaStrip::listen() {
    const common::ScreenMetrics& m = c_.s.screen;
    // Right end of the outermost connector in the strip's coordinates: the offset of page 6, half
    // the screen, half the band, then the two connector widths. The area begins at leftEdge, so
    // that is subtracted for the width.
    const double lastRight = c_.pitch * 5 + m.halfW + c_.W / 2 + 450 + 408;
    touchRect_->setSize(lastRight - m.leftEdge, 0.52 * c_.dnaH());

    auto& hooks = touchRect_->attached<common::DragHooks>();
    hooks.excludeRects = excludeRects_;
    hooks.touchBegan = [this](platform::DisplayObject&, platform::Point at) {
        help_.hideHint();
        touchStartX_ = at.x;
        stripStartX_ = strip_->x();
        scrollBeganTime_ = c_.now();
        dragged_ = true;
        lastStep_ = 0;
        help_.action(false);
        // Stops a running slide so that it does not pull against the finger. Its arrival stays
        // pending until a later slide ends.
        c_.s.slots.cancelTrans(strip_.get(), common::Slot::moveX);
    };
    hooks.touchMoved = [this](platform::DisplayObject& target) {
        // Keeps the size of the latest horizontal step, without its direction, as a measure of
        // speed at release.
        lastStep_ = std::abs(target.attached<common::DragHooks>().dragMoveX.value_or(0));
    };
    hooks.touchEnd = [this](platform::DisplayObject&, std::optional<bool>) {
        dragged_ = false;
        help_.action(true);
        if (!touchable_) return;
        // Copied into the timer's callback, whereas lastStep_ is read when the timer fires.
        const double touchX = touchStartX_;
        releaseDecision_.cancel();
        releaseDecision_ = c_.s.engine.timers().start(
            c_.life.token(),
            {.delay = 1, .onTick = [this, touchX](const platform::TimerEvent&) { decideRelease(touchX, lastStep_); }});
    };
    touchRect_->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return touch(e); };
    c_.s.listeners.addTouchListener(touchRect_.get());
}

void DnaStrip::showPages() {
    for (auto& page : pages_) page.page->setVisible(true);
}

// ---- pages ----

int DnaStrip::firstUnsolvedPage() const {
    // Returns 0 when each page is solved, which is free to use because pages count from 1.
    for (int i = 1; i <= pageCount; ++i)
        if (!pages_[i - 1].isPuzzleComplete) return i;
    return 0;
}

// The returned pointers do not own the pieces; the pages do.
std::vector<LowerBlock*> DnaStrip::loosePieces() const {
    std::vector<LowerBlock*> loose;
    for (const auto& page : pages_)
        for (const auto& piece : page.physicsUnits)
            if (piece->loose() && piece->group) loose.push_back(piece.get());
    return loose;
}

// Solved pages count as done, so this also holds when nothing is left to solve. touch() refuses
// new drags until it does.
bool DnaStrip::allUnsolvedBroken() const {
    return std::all_of(pages_.begin(), pages_.end(),
                       [](const PageState& p) { return p.isPuzzleComplete || p.isPuzzleBroken; });
}

void DnaStrip::openFirstPage() {
    const int first = firstUnsolvedPage();
    changePage(first != 0 ? first : c_.p.startAt, PageCause::creation);
}

// Returns true only if another page was opened. A refused target, such as 0 or a page to the right
// of an unsolved one, still slides the strip back to the open page. From unsolved page 2, page 3
// is refused and shakes the pieces, while page 1 is accepted. The same page is accepted too: it
// returns false but slides and arrives again.
bool DnaStrip::changePage(std::optional<int> bpIndex, PageCause from) {
    if (!bpIndex || c_.destroyed) return false;
    autoScroll_.cancel();
    const int target = *bpIndex;
    if (target > 1) help_.hideHint();
    bool accepted = target >= 1 && target <= pageCount;
    if (accepted && current_ && *current_ != target) {
        if (pages_[*current_ - 1].isPuzzleComplete) {
            blocks_.setPairsTouchable(*current_, false);
        } else if (target > *current_) {
            accepted = false;  // an unsolved page is left only to the left
            puzzle_.shakePieces();
        }
    }
    if (!accepted) {
        slide(from);
        return false;
    }
    const std::optional<int> old = current_;
    const bool changed = !old || *old != target;
    // Told before current_ is overwritten, while the old page is still the open one.
    if (old && changed) help_.pageLeft(*old, target, from);
    moving_ = true;
    current_ = target;
    bool selectLater = false;
    if (changed) {
        // Has to follow the assignment of current_, since setTouchable() stays off without an open
        // page.
        setTouchable(true);
        if (from == PageCause::touch || from == PageCause::autoScroll) c_.play("menu_pos" + std::to_string(target));
        if (from == PageCause::creation && c_.introSkipped) {
            // The intro was skipped: the creature is built after this, so its part is chosen on arrival.
            selectLater = true;
        } else if (!(from == PageCause::creation && target == c_.p.startAt) && c_.p.setBodyPart) {
            c_.p.setBodyPart(pages_[target - 1].part);
        }
        help_.pageOpened(target);
    }
    // Merges with an arrival whose slide was cut short, so its flags are not lost. If a touch
    // replaces the creation slide, creation stays true and arrive() still handles it.
    Arrival arrival = pendingArrival_.value_or(Arrival{});
    arrival.creation = arrival.creation || from == PageCause::creation;
    arrival.selectPart = arrival.selectPart || selectLater;
    pendingArrival_ = arrival;
    slide(from);
    return changed;
}

// Both accepted and refused moves end here. The moveX slot is the one that touchBegan and
// decideRelease cancel.
void DnaStrip::slide(PageCause from) {
    if (!current_ || !strip_) return;
    const double ms = from == PageCause::autoScroll || from == PageCause::help ? 700 : 400;
    c_.s.animators.moveXY({.obj = strip_,
                           .x = c_.pageX(*current_),
                           .dur = ms,
                           .ease = platform::Ease::outCirc,
                           .func =
                               [this] {
                                   moving_ = false;
                                   // A replaced slide leaves its arrival pending: it runs here.
                                   if (pendingArrival_) arrive();
                               },
                           .transIndex = common::Slot::moveX});
}

void DnaStrip::arrive() {
    // Copied and cleared before the callbacks run, so that an arrival recorded by a page change
    // from inside one of them is not wiped.
    const Arrival arrival = *pendingArrival_;
    pendingArrival_.reset();
    if (!current_) return;
    PageState& cur = pages_[*current_ - 1];
    if (arrival.selectPart && c_.p.setBodyPart) c_.p.setBodyPart(cur.part);
    if (arrival.creation && pages_[pageCount - 1].isPuzzleComplete && c_.p.intersCanStart) c_.p.intersCanStart();
    if (cur.isPuzzleComplete) blocks_.setPairsTouchable(*current_, true);
    // An ordinary visit to a solved page ends here. An unsolved page, or the first arrival after
    // creation, goes on to break the pages still whole.
    if (cur.isPuzzleComplete && !arrival.creation) return;
    puzzle_.breakRemainingPages();
}

// Turns one page to the right after 1.5 seconds; calling it again restarts the wait. The page is
// read when the timer fires, and on the last page changePage() refuses the move.
void DnaStrip::turnLater() {
    autoScroll_.cancel();
    autoScroll_ =
        c_.s.engine.timers().start(c_.life.token(), {.delay = 1500, .onTick = [this](const platform::TimerEvent&) {
                                                         if (current_) changePage(*current_ + 1, PageCause::autoScroll);
                                                     }});
}

void DnaStrip::cancelTurn() {
    autoScroll_.cancel();
}

// ---- the finger ----

void DnaStrip::setTouchable(bool on) {
    touchable_ = on && current_.has_value();
}

bool DnaStrip::touch(const platform::TouchEvent& event) {
    // Only the start of a touch is checked, so a drag already under way still gets its moves and
    // its end if the strip is locked meanwhile.
    if (event.phase == platform::TouchPhase::began && (!touchable_ || !allUnsolvedBroken())) return false;
    platform::DisplayObject* target = event.target;
    if (target == nullptr) return false;
    const bool taken = c_.s.touch.onTouchDragSimple(
        event, {.obj = strip_.get(),
                .noTransitions = true,
                .touchParams = {.axis = common::DragAxis::x, .xMin = c_.xMin, .xMax = c_.xMax}});
    return taken;
}

// Chooses the page after a release. Under 550 ms and 20 units of travel it is a tap: beside the
// band it turns towards that side, on the band it may ask for a hint. Anything else is a drag.
void DnaStrip::decideRelease(double touchX, double lastStep) {
    if (!touchable_ || !current_) return;
    c_.s.slots.cancelTrans(strip_.get(), common::Slot::moveX);
    const double halfW = c_.s.screen.halfW;
    const double elapsed = c_.now() - scrollBeganTime_;
    const double moved = strip_->x() - stripStartX_;
    const int cur = *current_;
    int target = cur;
    bool wantHint = false;
    if (elapsed < 550 && std::abs(moved) < 20) {
        if (touchX < halfW - c_.W / 2) {
            target = cur - 1;
        } else if (touchX > halfW + c_.W / 2) {
            target = cur + 1;
        } else {
            // Screen position of the open page's centre. The hint is wanted only if the page rests
            // within 20 units of the middle and the last scroll hint is over 4 seconds old.
            const double centre = strip_->x() + c_.pitch * (cur - 1) + halfW;
            wantHint =
                c_.p.isHelpEnabled && std::abs(centre - halfW) <= 20 && c_.now() - help_.lastScrollHintTime() > 4000;
        }
    } else {
        // A quick last step lowers the distance needed. Moving 25 units left with a last step of 5
        // keeps the page, but with a last step of 25 it opens the next one.
        const double threshold = lastStep < 20 ? 30 : 20;
        if (moved < -threshold) {
            target = cur + 1;
        } else if (moved > threshold) {
            target = cur - 1;
        }
    }
    // Called even if the target is the open page, because its slide brings the strip back from
    // where the finger left it.
    const bool changed = changePage(target, PageCause::touch);
    if (changed) help_.scrolledByHand();
    if (!changed && wantHint && (cur != 1 || pages_[0].isPuzzleComplete)) {
        std::string side;
        // The last page and an unsolved page can only be left to the left, so the hint points
        // there. Page 1 points right, and other pages follow the way the strip was moved.
        if (cur == pageCount || !pages_[cur - 1].isPuzzleComplete) {
            side = "left";
        } else if (cur == 1) {
            side = "right";
        } else {
            side = strip_->x() > stripStartX_ ? "left" : "right";
        }
        help_.showHint(HintKind::scroll, side, true);
    }
}

// ---- showing and hiding ----

void DnaStrip::toggleVisible(bool show) {
    // Runs on each call with an open page, even if the visibility does not change and the rest is
    // skipped.
    if (current_) help_.pauseTimers(*current_, !show);
    double targetY = 0, targetAlpha = 0;
    if (show && !visible_) {
        visible_ = true;
        targetAlpha = 1;
        targetY = c_.dnaY;
        setTouchable(true);
        for (int i = 1; i <= pageCount; ++i) puzzle_.setPiecesTouchable(i, true, true, false, false, true);
    } else if (!show && visible_) {
        // Reopening the same page cancels a waiting automatic turn and slides a half-dragged strip
        // back into line while it fades.
        if (current_) changePage(*current_, PageCause::toggleDnaVisible);
        visible_ = false;
        targetAlpha = 0;
        targetY = c_.dnaY + hiddenDrop;
        setTouchable(false);
        for (int i = 1; i <= pageCount; ++i) puzzle_.setPiecesTouchable(i, false, false, false, false, true);
    } else {
        return;
    }
    // Height, alpha and the sideways slide use separate slots, so they can run together without
    // replacing one another.
    c_.s.animators.moveXY(
        {.obj = strip_, .y = targetY, .dur = 300, .ease = platform::Ease::outSine, .transIndex = common::Slot::moveY});
    c_.s.animators.gradualAlpha({.obj = strip_, .v1 = targetAlpha, .dur = 300, .transIndex = common::Slot::alpha});
}

// Adds the pair's offset in the band and the block's offset in the pair: with lowerY at 100, the
// local y is 154. The result goes through the page's group, so it depends on where the strip is at
// the time of the call and must be asked for again after a scroll.
platform::Point DnaStrip::slotRestPoint(int bpIndex, int slot) const {
    const PageState& page = pages_[bpIndex - 1];
    return page.codeGroup->localToContent({c_.geo.slotX(slot), bandBottom + c_.geo.lowerY()});
}

void DnaStrip::stopTouch() {
    if (!current_) return;
    // Also makes a release decision that is still waiting return without turning the page.
    touchable_ = false;
    if (touchRect_) c_.s.listeners.removeTouchListener(touchRect_.get());
    blocks_.setPairsTouchable(*current_, false);
}

// Stops the two timers only; a slide in progress runs on.
void DnaStrip::stopTimers() {
    autoScroll_.cancel();
    releaseDecision_.cancel();
}

}  // namespace game::dna
