#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/creature_store.hpp"
#include "game/dna/dna_editor.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"
#include "platform/time/transitions.hpp"

namespace game::dna {

namespace {

constexpr double bandH = 108;
constexpr double bandBottom = 54;
constexpr double hiddenDrop = 75;

const char* const stripSounds[] = {"block_attaches_on_menu",
                                   "block_falls1",
                                   "block_falls2",
                                   "block_falls3",
                                   "block_falls4",
                                   "block_touch",
                                   "dna_unfolds",
                                   "menu_pos1",
                                   "menu_pos2",
                                   "menu_pos3",
                                   "menu_pos4",
                                   "menu_pos5",
                                   "menu_pos6"};

}  // namespace

BlockPair* PageState::pairInSlot(int slot) const {
    for (const auto& pair : dnaUnits)
        if (pair->position == slot) return pair.get();
    return nullptr;
}

DnaEditor::DnaEditor(DnaEditServices services, DnaEditInitParams params, platform::Group* parent)
    : s_(services), p_(std::move(params)) {
    geo_ = BlockGeometry::forSizeClass(s_.screen.sizeClass());
    dnaY_ = s_.screen.topEdge + geo_.offset;
    W_ = geo_.codeWidth();
    pitch_ = geo_.pitch();
    // Drag limits in the strip's own x: 150 units of over-scroll beyond either end page.
    xMin_ = -5 * pitch_ - 150;
    xMax_ = 150;

    const bool testSkipsPuzzles = p_.skipPuzzles && p_.isInTestMode;
    for (int i = 1; i <= pageCount; ++i) {
        PageState& page = pages_[i - 1];
        page.part = creature::dna::validParts[i - 1];
        int index = s_.store.getProperties(page.part).dnaIndex;
        if (index == 0 && testSkipsPuzzles) {
            // The page opens solved: its code is stored, so that the creature is built with its part.
            index = 1;
            page.dnaCode = creature::dna::getDnaCodeFromIndex(page.part, index);
            s_.store.setProperties(creature::PartChange{
                .bodyPart = page.part,
                .props = creature::dna::getPropertiesFromDna({.bodyPart = page.part, .dnaCode = page.dnaCode}),
                .dnaIndex = index});
        }
        page.isPuzzleComplete = index != 0;
        // An unsolved part draws a code of its own, kept unsaved until the puzzle is solved.
        if (index == 0) index = creature::dna::getRandomDnaIndex(page.part, s_.engine.random());
        page.dnaCode = creature::dna::getDnaCodeFromIndex(page.part, index);
    }

    root_ = s_.engine.stage().create<platform::Group>(parent);
    root_->setName("dnaRoot");
    buildStrip();

    // Help counters: a creature that already knows two parts is spared the first demonstrations.
    mutateHints_ = scrollHints_ = solved_ >= 2 ? 3 : 0;

    if (p_.skipSpiralAnim && p_.isInTestMode) {
        introSkipped_ = true;
        for (auto& page : pages_) page.page->setVisible(true);
        openFirstPage();
    }

    sounds_ = std::make_unique<common::SoundsTable>();
    std::vector<common::SoundDef> defs;
    for (const char* id : stripSounds) defs.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
    s_.sounds.loadSounds(*sounds_, defs, common::navSndDir);
}

DnaEditor::~DnaEditor() {
    destroy();
    if (sounds_) s_.sounds.unloadSounds(*sounds_);
    // What still shows answers touches and collisions through this editor: it goes with it.
    for (auto& page : pages_)
        for (auto& block : page.physicsUnits)
            if (block->loose() && block->group) block->group->removeSelf();
    if (root_) root_->removeSelf();
}

double DnaEditor::now() const {
    return s_.engine.now();
}

void DnaEditor::play(const std::string& id) {
    if (sounds_) s_.sounds.playSound({.soundsTable = sounds_.get(), .id = id, .stopCurrent = true});
}

double DnaEditor::getDnaH(bool withExtra) const {
    return geo_.dnaHeight() + (withExtra ? hiddenDrop : 0);
}

// ---- building ----

void DnaEditor::buildStrip() {
    platform::Stage& stage = s_.engine.stage();
    strip_ = stage.create<platform::Group>(root_.get());
    strip_->setName("dnaAll");
    strip_->setPosition(0, dnaY_);
    s_.slots.initTransitions(*strip_);

    touchRect_ = stage.create<platform::Rect>(strip_.get(), 100, 0.52 * getDnaH());
    touchRect_->setAnchor(0, 0);
    touchRect_->setPosition(s_.screen.leftEdge, s_.screen.topEdge - dnaY_);
    touchRect_->setAlpha(0);
    touchRect_->setHitTestable(true);

    for (int i = 1; i <= pageCount; ++i) {
        const double columnH = geo_.lowerY() + geo_.h / 2;
        auto* rect = stage.create<platform::Rect>(strip_.get(), W_, columnH);
        rect->setAnchor(0.5, 0);
        rect->setPosition(pitch_ * (i - 1) + s_.screen.halfW, bandBottom);
        rect->setAlpha(0);
        rect->setHitTestable(true);
        excludeRects_.emplace_back(rect);
    }

    buildSpiral();
    for (int i = 1; i <= pageCount; ++i) buildPage(i);
    const double lastRight = pitch_ * 5 + s_.screen.halfW + W_ / 2 + 450 + 408;
    touchRect_->setSize(lastRight - s_.screen.leftEdge, 0.52 * getDnaH());

    auto& hooks = touchRect_->attached<common::DragHooks>();
    hooks.excludeRects = excludeRects_;
    hooks.touchBegan = [this](platform::DisplayObject&, platform::Point at) {
        hideHint();
        touchStartX_ = at.x;
        stripStartX_ = strip_->x();
        scrollBeganTime_ = now();
        stripDragged_ = true;
        lastStep_ = 0;
        helpAction(false);
        s_.slots.cancelTrans(strip_.get(), common::moveXTransIndex);
    };
    hooks.touchMoved = [this](platform::DisplayObject& target) {
        lastStep_ = std::abs(target.attached<common::DragHooks>().dragMoveX.value_or(0));
    };
    hooks.touchEnd = [this](platform::DisplayObject&, std::optional<bool>) {
        stripDragged_ = false;
        helpAction(true);
        if (!stripTouchable_) return;
        const double touchX = touchStartX_;
        releaseDecision_.cancel();
        releaseDecision_ = s_.engine.timers().start(
            life_.token(),
            {.delay = 1, .onTick = [this, touchX](const platform::TimerEvent&) { decideRelease(touchX, lastStep_); }});
    };
    touchRect_->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        return stripTouch(e);
    };
    s_.listeners.addTouchListener(touchRect_.get());

    // The help hand rides on top of the strip.
    helpHand_ = stage.create<platform::Image>(strip_.get(), std::string(common::gameDir) + "help_hand.png", 180, 250);
    helpHand_->setName("helpHand");
    helpHand_->setAnchor(0.4, 0);
    helpHand_->setAlpha(0);
    s_.slots.initTransitions(*helpHand_);

    if (p_.autoPlaceDnaButton && p_.isInTestMode) {
        autoPlace_ = stage.create<platform::Group>(root_.get());
        auto* button = stage.create<platform::RoundedRect>(autoPlace_.get(), 200, 200, 10);
        button->setFill({0.8, 0, 0.4});
        button->setPosition(s_.screen.rightEdge - 100, s_.screen.topEdge + 300 + 100);
        button->setHitTestable(true);
        button->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::began) autoPlace();
            return true;
        };
        s_.listeners.addTouchListener(button);
    }
    buildBorders();
}

void DnaEditor::buildPage(int index) {
    platform::Stage& stage = s_.engine.stage();
    PageState& page = pages_[index - 1];
    const double halfW = s_.screen.halfW;
    page.page = stage.create<platform::Group>(strip_.get());
    page.page->setName("page" + std::to_string(index));
    page.page->setPosition(pitch_ * (index - 1), 0);
    page.page->setVisible(false);
    page.codeGroup = stage.create<platform::Group>(page.page.get());
    page.codeGroup->setPosition(halfW, 0);
    page.delay = lockTime(page.part);
    if (index == p_.startAt) {
        s_.slots.initTransitions(*page.page);
        s_.slots.initTransitions(*page.codeGroup);
    }

    const std::string dir = std::string(common::gameDir) + "dna_blocks/";
    auto* band = stage.create<platform::Rect>(page.codeGroup.get(), W_, bandH);
    band->setFill({0.4, 0.8, 0.6});
    page.band = band;
    page.symbol = stage.create<platform::Image>(
        page.codeGroup.get(), dir + "symbol_" + std::string(creature::dna::partName(page.part)) + ".png", 90, 90);

    auto connector = [&](const char* file, double w, double rightEdge) {
        auto* image = stage.create<platform::Image>(page.page.get(), dir + file, w, 116);
        image->setAnchor(1, 0.5);
        image->setPosition(rightEdge, 0);
        return image;
    };
    const double bandLeft = halfW - W_ / 2, bandRight = halfW + W_ / 2;
    page.leftConnector = connector("dna_leftPart.png", 408, bandLeft);
    page.rightConnector = connector("dna_rightPart.png", 450, bandRight + 450);
    if (index == 1 || index == p_.startAt) page.leftExtra = connector("dna_rightPart.png", 450, bandLeft - 408);
    if (index == pageCount || index == p_.startAt)
        page.rightExtra = connector("dna_leftPart.png", 408, bandRight + 450 + 408);

    const std::size_t n = page.dnaCode.size();
    std::vector<bool> isPiece(n, false);
    if (!page.isPuzzleComplete) choosePieces(index, isPiece);

    for (std::size_t k = 1; k <= n; ++k) {
        const char letter = page.dnaCode[k - 1];
        const auto [upperName, lowerName] = letterImages(letter, geo_.largeImages);
        auto pair = std::make_unique<BlockPair>();
        pair->bpIndex = index;
        pair->id = pair->position = static_cast<int>(k);
        pair->dnaName = letter;
        pair->group = stage.create<platform::Group>(page.codeGroup.get());
        pair->group->setName("pair" + std::to_string(k));
        pair->group->setPosition(geo_.slotX(static_cast<int>(k)), bandBottom);
        s_.slots.initTransitions(*pair->group);
        pair->upper = stage.create<platform::Image>(pair->group.get(), dir + upperName + ".png", geo_.w, geo_.h);
        pair->upper->setPosition(0, geo_.upperY());
        pair->upper->setRotation(180);

        auto block = std::make_unique<LowerBlock>();
        block->id = static_cast<int>(k);
        block->bpIndex = index;
        block->group = stage.create<platform::Group>(pair->group.get());
        block->group->setPosition(0, geo_.lowerY());
        if (isPiece[k - 1]) {
            block->isPiece = true;
            auto* hit = stage.create<platform::Rect>(block->group.get(), 1.5 * geo_.w, 1.35 * geo_.h);
            hit->setAlpha(0);
            hit->setHitTestable(true);
            block->hitRect = hit;
        } else {
            block->position = static_cast<int>(k);
        }
        block->image = stage.create<platform::Image>(block->group.get(), dir + lowerName + ".png", geo_.w, geo_.h);
        pair->lower = block.get();
        if (block->isPiece) equipPiece(*block);
        page.dnaUnits.push_back(std::move(pair));
        page.physicsUnits.push_back(std::move(block));
        page.dnaUnitsX.push_back(geo_.slotX(static_cast<int>(k)));
    }
    if (page.isPuzzleComplete) completePage(index, false);
}

// ---- pages ----

int DnaEditor::firstUnsolvedPage() const {
    for (int i = 1; i <= pageCount; ++i)
        if (!pages_[i - 1].isPuzzleComplete) return i;
    return 0;
}

bool DnaEditor::allUnsolvedBroken() const {
    return std::all_of(pages_.begin(), pages_.end(),
                       [](const PageState& p) { return p.isPuzzleComplete || p.isPuzzleBroken; });
}

void DnaEditor::openFirstPage() {
    const int first = firstUnsolvedPage();
    changePage(first != 0 ? first : p_.startAt, PageCause::creation);
}

bool DnaEditor::changePage(std::optional<int> bpIndex, PageCause from) {
    if (!bpIndex || destroyed_) return false;
    autoScroll_.cancel();
    const int target = *bpIndex;
    if (target > 1) hideHint();
    bool accepted = target >= 1 && target <= pageCount;
    if (accepted && current_ && *current_ != target) {
        if (pages_[*current_ - 1].isPuzzleComplete) {
            setPairsTouchable(*current_, false);
        } else if (target > *current_) {
            accepted = false;  // an unsolved page is left only to the left
            shakePieces();
        }
    }
    if (accepted) {
        const std::optional<int> old = current_;
        const bool changed = !old || *old != target;
        if (p_.isHelpEnabled && old && changed) {
            const PageState& next = pages_[target - 1];
            if (next.isPuzzleComplete && mutateHints_ < 3) {
                startHelpTimer(target, 0);
            } else if (solved_ < pageCount && target < pageCount && next.isPuzzleComplete && mutateHints_ == 3 &&
                       from != PageCause::help) {
                startHelpTimer(target, 1);
            }
            cancelHelpTimer(*old, 0);
            if (from != PageCause::help) cancelHelpTimer(*old, 1);
        }
        moving_ = true;
        current_ = target;
        bool selectLater = false;
        if (changed) {
            setStripTouchable(true);
            if (from == PageCause::touch || from == PageCause::autoScroll) play("menu_pos" + std::to_string(target));
            if (from == PageCause::creation && introSkipped_) {
                // The intro was skipped: the creature is built after this, so its part is chosen on arrival.
                selectLater = true;
            } else if (!(from == PageCause::creation && target == p_.startAt) && p_.setBodyPart) {
                p_.setBodyPart(pages_[target - 1].part);
            }
            if (p_.isHelpEnabled && !pieceDropped_) {
                hintLoop_.cancel();
                if (!pages_[target - 1].isPuzzleComplete) armPuzzleHintLoop(10000);
            }
        }
        Arrival arrival = pendingArrival_.value_or(Arrival{});
        arrival.creation = arrival.creation || from == PageCause::creation;
        arrival.selectPart = arrival.selectPart || selectLater;
        pendingArrival_ = arrival;
        slideStrip(from, true);
        return changed;
    }
    slideStrip(from, false);
    return false;
}

void DnaEditor::slideStrip(PageCause from, bool) {
    if (!current_ || !strip_) return;
    const double ms = from == PageCause::autoScroll || from == PageCause::help ? 700 : 400;
    s_.animators.moveXY({.obj = strip_,
                         .x = pageX(*current_),
                         .dur = ms,
                         .ease = platform::Ease::outCirc,
                         .func =
                             [this] {
                                 moving_ = false;
                                 // A replaced slide leaves its arrival pending: it runs here.
                                 if (pendingArrival_) arrive();
                             },
                         .transIndex = common::moveXTransIndex});
}

void DnaEditor::arrive() {
    const Arrival arrival = *pendingArrival_;
    pendingArrival_.reset();
    if (!current_) return;
    PageState& cur = pages_[*current_ - 1];
    if (arrival.selectPart && p_.setBodyPart) p_.setBodyPart(cur.part);
    if (arrival.creation && pages_[pageCount - 1].isPuzzleComplete && p_.intersCanStart) p_.intersCanStart();
    if (cur.isPuzzleComplete) setPairsTouchable(*current_, true);
    if (cur.isPuzzleComplete && !arrival.creation) return;
    bool anyBroke = false;
    for (int i = 1; i <= pageCount; ++i) {
        PageState& page = pages_[i - 1];
        if (!page.isPuzzleComplete && !page.isPuzzleBroken) {
            breakTimer_.cancel();
            breakPage(i);
            anyBroke = true;
        } else if (page.isPuzzleBroken || page.isPuzzleComplete) {
            // A solved page may still own a loose piece that went unused.
            setPiecesTouchable(i, true, true, false, true, page.isPuzzleComplete);
        }
    }
    if (anyBroke) registerSlotRegions();
}

// ---- touchability ----

void DnaEditor::setPairsTouchable(int bpIndex, bool on, std::optional<int> exceptId) {
    PageState& page = pages_[bpIndex - 1];
    if (on) {
        if (moving_ || !current_ || *current_ != bpIndex) return;
        for (auto& pair : page.dnaUnits) pair->isTouchable = true;
        return;
    }
    for (auto& pair : page.dnaUnits) {
        if (exceptId && pair->id == *exceptId) continue;
        pair->isTouchable = false;
        if (pair->dragged) pairReleased(*pair);
    }
}

void DnaEditor::setStripTouchable(bool on) {
    stripTouchable_ = on && current_.has_value();
}

bool DnaEditor::stripTouch(const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::began && (!stripTouchable_ || !allUnsolvedBroken())) return false;
    platform::DisplayObject* target = event.target;
    if (target == nullptr) return false;
    const bool taken =
        s_.touch.onTouchDragSimple(event, {.obj = strip_.get(),
                                           .noTransitions = true,
                                           .touchParams = {.axis = common::DragAxis::x, .xMin = xMin_, .xMax = xMax_}});
    return taken;
}

void DnaEditor::decideRelease(double touchX, double lastStep) {
    if (!stripTouchable_ || !current_) return;
    s_.slots.cancelTrans(strip_.get(), common::moveXTransIndex);
    const double halfW = s_.screen.halfW;
    const double elapsed = now() - scrollBeganTime_;
    const double moved = strip_->x() - stripStartX_;
    const int cur = *current_;
    int target = cur;
    bool wantHint = false;
    if (elapsed < 550 && std::abs(moved) < 20) {
        if (touchX < halfW - W_ / 2) {
            target = cur - 1;
        } else if (touchX > halfW + W_ / 2) {
            target = cur + 1;
        } else {
            const double centre = strip_->x() + pitch_ * (cur - 1) + halfW;
            wantHint = p_.isHelpEnabled && std::abs(centre - halfW) <= 20 && now() - lastScrollTime_ > 4000;
        }
    } else {
        const double threshold = lastStep < 20 ? 30 : 20;
        if (moved < -threshold) {
            target = cur + 1;
        } else if (moved > threshold) {
            target = cur - 1;
        }
    }
    const bool changed = changePage(target, PageCause::touch);
    if (changed && scrollHints_ < 3) scrollHints_ = 3;
    if (!changed && wantHint && (cur != 1 || pages_[0].isPuzzleComplete)) {
        std::string side;
        if (cur == pageCount || !pages_[cur - 1].isPuzzleComplete) {
            side = "left";
        } else if (cur == 1) {
            side = "right";
        } else {
            side = strip_->x() > stripStartX_ ? "left" : "right";
        }
        showHint(HintKind::scroll, side, true);
    }
}

// ---- showing and hiding ----

void DnaEditor::toggleDnaVisible(bool show) {
    if (current_) pauseHelpTimers(*current_, !show);
    double targetY = 0, targetAlpha = 0;
    if (show && !dnaVisible_) {
        dnaVisible_ = true;
        targetAlpha = 1;
        targetY = dnaY_;
        setStripTouchable(true);
        for (int i = 1; i <= pageCount; ++i) setPiecesTouchable(i, true, true, false, false, true);
    } else if (!show && dnaVisible_) {
        if (current_) changePage(*current_, PageCause::toggleDnaVisible);
        dnaVisible_ = false;
        targetAlpha = 0;
        targetY = dnaY_ + hiddenDrop;
        setStripTouchable(false);
        for (int i = 1; i <= pageCount; ++i) setPiecesTouchable(i, false, false, false, false, true);
    } else {
        return;
    }
    s_.animators.moveXY({.obj = strip_,
                         .y = targetY,
                         .dur = 300,
                         .ease = platform::Ease::outSine,
                         .transIndex = common::moveYTransIndex});
    s_.animators.gradualAlpha({.obj = strip_, .v1 = targetAlpha, .dur = 300, .transIndex = common::alphaTransIndex});
}

void DnaEditor::showHideForSnapshot(bool visible) {
    if (root_) root_->setVisible(visible);
    if (p_.phPartsGlobalGr) p_.phPartsGlobalGr->setVisible(visible);
}

void DnaEditor::hideBeforeExit() {
    showHideForSnapshot(false);
}

bool DnaEditor::getPuzzleComplete(const std::string& part) const {
    const auto which = creature::dna::partFromName(part);
    if (!which) return false;
    return pages_[static_cast<std::size_t>(*which)].isPuzzleComplete;
}

bool DnaEditor::getPuzzleComplete() const {
    return current_ && pages_[*current_ - 1].isPuzzleComplete;
}

platform::Point DnaEditor::slotRestPoint(int bpIndex, int slot) const {
    const PageState& page = pages_[bpIndex - 1];
    return page.codeGroup->localToContent({geo_.slotX(slot), bandBottom + geo_.lowerY()});
}

void DnaEditor::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    spiral_.reset();
    if (current_) {
        stripTouchable_ = false;
        if (touchRect_) s_.listeners.removeTouchListener(touchRect_.get());
        setPairsTouchable(*current_, false);
    }
    for (int i = 1; i <= pageCount; ++i) setPiecesTouchable(i, false, true, false, false, true);
    for (auto& page : pages_) {
        page.lockTimer.cancel();
        for (auto& t : page.helpTimers) t.cancel();
    }
    breakTimer_.cancel();
    hintLoop_.cancel();
    autoScroll_.cancel();
    releaseDecision_.cancel();
    if (helpHand_) helpHand_->removeSelf();
    helpHand_.reset();
    life_.end();
}

}  // namespace game::dna
