#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "game/dna/dna_editor.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"

namespace game::dna {

namespace {

constexpr platform::CollisionFilter filterDna{.category = 16, .mask = 24};
constexpr platform::CollisionFilter bordersForDna{.category = 8, .mask = 16};
constexpr double borderThickness = 135;
constexpr double fadeMs = 220;
constexpr int tintSlot = common::colorTransIndex;

}  // namespace

BodyPart DnaEditor::stagePart() const {
    return s_.screen.topEdge <= -339 ? BodyPart::legs : BodyPart::head;
}

char DnaEditor::pieceLetter(const LowerBlock& piece) const {
    return piece.letter;
}

bool DnaEditor::pieceDragged(const LowerBlock& piece) const {
    if (!piece.group) return false;
    const auto* hooks = piece.group->findAttached<common::DragHooks>();
    return hooks != nullptr && hooks->isFocus;
}

// ---- building ----

void DnaEditor::buildBorders() {
    platform::Stage& stage = s_.engine.stage();
    const common::ScreenMetrics& m = s_.screen;
    struct Border {
        const char* name;
        double w, h, x, y;
    };
    const Border borders[] = {
        {"topBorder", m.screenW, borderThickness, m.halfW, m.topEdge - borderThickness / 2},
        {"botBorder", m.screenW, borderThickness, m.halfW, m.botEdge - p_.defaultBottomBarH + borderThickness / 2},
        {"rightBorder", borderThickness, m.screenH, m.rightEdge + borderThickness / 2, m.halfH},
        {"leftBorder", borderThickness, m.screenH, m.leftEdge - borderThickness / 2, m.halfH},
    };
    for (const Border& b : borders) {
        auto* rect = stage.create<platform::Rect>(root_.get(), b.w, b.h);
        rect->setName(b.name);
        rect->setPosition(b.x, b.y);
        rect->setFill({0, 1, 0});
        rect->setAlpha(0);
        s_.touch.addPhBody(
            {.obj = rect, .density = 4, .friction = 1, .bounce = 0.3, .mfilter = bordersForDna, .isStatic = true});
        if (auto* body = s_.engine.physics().bodyOf(*rect)) body->setAwake(true);
    }
}

void DnaEditor::choosePieces(int bpIndex, std::vector<bool>& isPiece) {
    PageState& page = pages_[bpIndex - 1];
    const int n = static_cast<int>(isPiece.size());
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) order[k] = k + 1;
    platform::Random& random = s_.engine.random();
    for (int k = n - 1; k > 0; --k) std::swap(order[k], order[random.between(0, k)]);
    page.firstPieceNumToFall = order[0];
    int most = 3;
    if (bpIndex == 5) {
        if (fallenPieces_ >= 12) {
            most = 1;
        } else if (fallenPieces_ >= 9) {
            most = 2;
        }
    } else if (bpIndex == 6 && fallenPieces_ >= 13) {
        most = 1;
    }
    const int count = static_cast<int>(random.between(1, most));
    for (int k = 0; k < count; ++k) isPiece[order[k] - 1] = true;
    fallenPieces_ += count;
}

void DnaEditor::equipPiece(LowerBlock& block) {
    platform::Group& group = *block.group;
    s_.slots.initTransitions(group);
    block.letter = pages_[block.bpIndex - 1].dnaCode[block.id - 1];
    const bool large = s_.screen.sizeClass() == "large";
    const double left = large ? 4 : 5, right = large ? 4 : 5, bottom = large ? 5 : 6;
    double top = large ? 12 : 16;
    if (block.letter == 'C') top += large ? 10 : 12;  // its lower picture has a notch at the top
    const double x1 = -geo_.w / 2 + left, x2 = geo_.w / 2 - right;
    const double y1 = -geo_.h / 2 + top, y2 = geo_.h / 2 - bottom;
    s_.touch.addPhBody({.obj = &group,
                        .bodyShape = std::vector<double>{x1, y1, x2, y1, x2, y2, x1, y2},
                        .density = 1,
                        .friction = 0.5,
                        .bounce = 0.5,
                        .linDamp = 1,
                        .angDamp = 0.1,
                        .fixRot = false,
                        .fixRotTouched = true,
                        .mfilter = filterDna});
    if (auto* body = s_.engine.physics().bodyOf(group)) body->setActive(false);

    auto& hooks = group.attached<common::DragHooks>();
    hooks.valRegs.emplace();
    hooks.touchBegan = [this, &block](platform::DisplayObject&, platform::Point) {
        if (block.colored && block.image) {
            s_.animators.gradualColor(
                {.obj = block.image, .color = std::vector<double>{1, 1, 1}, .dur = 100, .transIndex = tintSlot});
            block.colored = false;
        }
        play("block_touch");
        if (movingPhUnit_ == &block) movingPhUnit_ = nullptr;
        hideHint();
    };
    hooks.enterValidArea = [this, &block](platform::DisplayObject&) { pieceEntered(block); };
    hooks.touchEnd = [this, &block](platform::DisplayObject&, std::optional<bool>) { pieceDropped(block); };
    auto handler = [this, &block](const platform::TouchEvent& e) { return pieceTouch(block, e); };
    group.attached<common::ListenerObject>().touch = handler;
    block.hitRect->attached<common::ListenerObject>().touch = handler;
    group.attached<common::ListenerObject>().collision = [this, &block](const platform::CollisionEvent& e) {
        if (e.phase == platform::CollisionEvent::Phase::began) pieceCollided(block, e.selfVelocity);
    };
}

bool DnaEditor::pieceTouch(LowerBlock& piece, const platform::TouchEvent& event) {
    if (!piece.loose() || !piece.group) return false;
    if (event.phase == platform::TouchPhase::began && !piece.isTouchable) return false;
    platform::TouchEvent forGroup = event;
    forGroup.target = piece.group.get();
    return s_.touch.onTouchDrag(forGroup, {.touchGr = p_.phPartsGlobalGr.get()});
}

// ---- breaking ----

void DnaEditor::breakPage(int bpIndex) {
    PageState& page = pages_[bpIndex - 1];
    if (page.isPuzzleBroken || page.isPuzzleComplete) return;
    page.isPuzzleBroken = true;
    if (!dnaVisible_) setPiecesTouchable(bpIndex, false, false, true, false, true);
    platform::Group* target = p_.phPartsGlobalGr.get();
    const common::ScreenMetrics& m = s_.screen;
    for (auto& block : page.physicsUnits) {
        if (!block->isPiece || block->placed) continue;
        BlockPair& pair = *page.dnaUnits[block->id - 1];
        pair.isTaken = false;
        pair.lower = nullptr;
        block->position.reset();
        if (target != nullptr) common::reorderGroup({.group = target, .objToInsert = block->group.get()}, s_.log);
        if (!current_ || *current_ != bpIndex) {
            block->group->setPosition(static_cast<double>(s_.engine.random().between(
                                          static_cast<long>(m.leftEdge + 120), static_cast<long>(m.rightEdge - 120))),
                                      dnaY_);
            if (geo_.largeImages) {
                block->group->setScale(0.06, 0.22);
            } else {
                block->group->setScale(0.1, 0.32);
            }
            s_.animators.scaleObj(
                {.obj = block->group, .sc = 1, .dur = 400, .del = 200, .transIndex = common::scTransIndex});
        }
        releasePiece(*block);
    }
}

void DnaEditor::releasePiece(LowerBlock& piece) {
    if (auto* body = s_.engine.physics().bodyOf(*piece.group)) {
        body->setActive(true);
        body->setAwake(true);
    }
    s_.listeners.addCollisionListener(piece.group.get());
    s_.listeners.addTouchListener(piece.group.get());
    s_.listeners.addTouchListener(piece.hitRect.get());
    const PageState& page = pages_[piece.bpIndex - 1];
    if (page.firstPieceNumToFall && *page.firstPieceNumToFall == piece.id && dnaVisible_)
        setPiecesTouchable(piece.bpIndex, true, true);
}

void DnaEditor::registerSlotRegions() {
    const double pw = 1.5 * geo_.w, ph = 1.35 * geo_.h, yL = geo_.lowerY();
    for (auto& page : pages_) {
        for (auto& piece : page.physicsUnits) {
            if (!piece->loose() || !piece->group) continue;
            auto& hooks = piece->group->attached<common::DragHooks>();
            hooks.valRegs.emplace();
            for (int j = 1; j <= pageCount; ++j) {
                const PageState& slotPage = pages_[j - 1];
                if (slotPage.isPuzzleComplete) continue;
                for (std::size_t slot = 1; slot <= slotPage.dnaUnits.size(); ++slot) {
                    const BlockPair* pair = slotPage.pairInSlot(static_cast<int>(slot));
                    if (pair == nullptr || pair->isTaken || pair->dnaName != piece->letter) continue;
                    auto& regions = common::Touch::addValidRegion(*hooks.valRegs, {.x1 = -0.875 * pw,
                                                                                   .y1 = yL - 1.5 * ph,
                                                                                   .x2 = 0.875 * pw,
                                                                                   .y2 = yL + 0.6 * ph,
                                                                                   .relativeGr = pair->group.get(),
                                                                                   .sticks = true});
                    regions.back().ownerIndex = j;
                    regions.back().ownerId = std::to_string(pair->id);
                }
            }
        }
    }
}

// ---- pieces on and off ----

void DnaEditor::setPiecesTouchable(int bpIndex, bool on, bool visibility, bool instant, bool fromChangePage,
                                   bool ignorePuzzleState, std::optional<int> excludeId) {
    PageState& page = pages_[bpIndex - 1];
    if (!page.isPuzzleBroken && !ignorePuzzleState) return;
    if (!on) {
        for (auto& piece : page.physicsUnits) {
            if (!piece->loose() || (excludeId && piece->id == *excludeId)) continue;
            piece->isTouchable = false;
            if (pieceDragged(*piece)) dropPiece(*piece);
            if (!visibility && piece->group) {
                if (instant) {
                    s_.slots.cancelTrans(piece->group.get(), common::alphaTransIndex);
                    piece->group->setAlpha(0);
                } else {
                    s_.animators.gradualAlpha(
                        {.obj = piece->group, .v1 = 0, .dur = fadeMs, .transIndex = common::alphaTransIndex});
                }
            }
        }
        return;
    }
    if (moving_ || !dnaVisible_ || (page.isPuzzleComplete && !ignorePuzzleState)) return;
    bool fadedIn = false;
    for (auto& piece : page.physicsUnits) {
        if (!piece->loose() || !piece->group) continue;
        piece->isTouchable = true;
        if (visibility && piece->group->alpha() != 1) {
            s_.animators.gradualAlpha(
                {.obj = piece->group, .v1 = 1, .dur = fadeMs, .transIndex = common::alphaTransIndex});
            fadedIn = true;
        }
    }
    if (visibility && fromChangePage && fadedIn) shakePieces();
}

void DnaEditor::dropPiece(LowerBlock& piece) {
    s_.touch.forceStopTouch(piece.group.get(), false);
    if (auto* body = s_.engine.physics().bodyOf(*piece.group)) {
        body->setActive(true);
        body->setLinearVelocity({});
    }
}

void DnaEditor::shakePieces() {
    if (!current_ || !pages_[*current_ - 1].isPuzzleBroken) return;
    if (now() - lastShake_ <= 600) return;
    lastShake_ = now();
    platform::Random& random = s_.engine.random();
    const bool large = s_.screen.sizeClass() == "large";
    for (auto& page : pages_) {
        for (auto& piece : page.physicsUnits) {
            if (!piece->loose() || !piece->group || pieceDragged(*piece)) continue;
            if (s_.touch.checkObjValidPos(*piece->group) != 0) continue;
            platform::Body* body = s_.engine.physics().bodyOf(*piece->group);
            if (body == nullptr || !body->active()) continue;
            body->setLinearVelocity({});
            body->setAngularVelocity(0);
            const double fx =
                large ? static_cast<double>(random.between(-1, 1)) : static_cast<double>(random.between(-3, 3));
            const double fy =
                large ? static_cast<double>(random.between(0, 10)) * 0.1 : static_cast<double>(random.between(2, 5));
            body->applyForce({fx, fy}, {0, 0});
            piece->colored = true;
            LowerBlock* raw = piece.get();
            s_.animators.gradualColor({.obj = piece->image,
                                       .color = std::vector<double>{0.5, 0.5, 0.5},
                                       .dur = 100,
                                       .func =
                                           [this, raw] {
                                               s_.animators.gradualColor({.obj = raw->image,
                                                                          .color = std::vector<double>{1, 1, 1},
                                                                          .dur = 100,
                                                                          .func = [raw] { raw->colored = false; },
                                                                          .transIndex = tintSlot});
                                           },
                                       .transIndex = tintSlot});
        }
    }
}

void DnaEditor::pieceCollided(LowerBlock& piece, const platform::Point& velocity) {
    if (now() - piece.prevCollisionTime <= 500) return;
    if (std::abs(velocity.x) <= 800 && std::abs(velocity.y) <= 800) return;
    piece.prevCollisionTime = now();
    play("block_falls" + std::to_string(s_.engine.random().between(1, 4)));
}

// ---- dragging and dropping ----

void DnaEditor::pieceEntered(LowerBlock& piece) {
    auto& hooks = piece.group->attached<common::DragHooks>();
    if (!hooks.valRegs || hooks.validPos < 1 || hooks.validPos > static_cast<int>(hooks.valRegs->size())) return;
    const common::ValidRegion& region = (*hooks.valRegs)[hooks.validPos - 1];
    if (!current_ || region.ownerIndex != *current_) return;
    BlockPair& pair = *pages_[region.ownerIndex - 1].dnaUnits[std::stoi(region.ownerId) - 1];
    if (pair.isTaken) return;
    s_.animators.scaleObj({.obj = pair.group,
                           .xSc = 0.85,
                           .dur = 100,
                           .func =
                               [this, &pair] {
                                   s_.animators.scaleObj(
                                       {.obj = pair.group, .xSc = 1, .dur = 100, .transIndex = common::scTransIndex});
                               },
                           .transIndex = common::scTransIndex});
    for (platform::Image* image : {piece.image.get(), pair.upper.get()}) {
        if (image == nullptr) continue;
        platform::Ref<platform::Image> ref(image);
        s_.animators.gradualColor(
            {.obj = ref,
             .color = std::vector<double>{0.6, 0.6, 0.6},
             .dur = 100,
             .func =
                 [this, ref] {
                     s_.animators.gradualColor(
                         {.obj = ref, .color = std::vector<double>{1, 1, 1}, .dur = 100, .transIndex = tintSlot});
                 },
             .transIndex = tintSlot});
    }
}

void DnaEditor::pieceDropped(LowerBlock& piece) {
    auto& hooks = piece.group->attached<common::DragHooks>();
    const int index = hooks.validPos;
    if (!hooks.valRegs || index < 1 || index > static_cast<int>(hooks.valRegs->size())) return;
    const common::ValidRegion region = (*hooks.valRegs)[index - 1];
    platform::Body* body = s_.engine.physics().bodyOf(*piece.group);
    if (!current_ || region.ownerIndex != *current_) {
        if (body != nullptr) body->setActive(true);
        return;
    }
    play("block_attaches_on_menu");
    pieceDropped_ = true;
    hintLoop_.cancel();
    const int slotId = std::stoi(region.ownerId);
    if (pages_[region.ownerIndex - 1].dnaUnits[slotId - 1]->isTaken) {
        if (body != nullptr) body->setActive(true);
        return;
    }
    placePiece(piece, region.ownerIndex, slotId);
}

void DnaEditor::placePiece(LowerBlock& piece, int slotPage, int slotId) {
    PageState& page = pages_[slotPage - 1];
    BlockPair& pair = *page.dnaUnits[slotId - 1];
    platform::DisplayObject* group = piece.group.get();
    s_.listeners.removeCollisionListener(group);
    if (piece.hitRect) {
        s_.listeners.removeTouchListener(piece.hitRect.get());
        piece.hitRect->removeSelf();
    }
    piece.placed = true;
    piece.isTouchable = false;
    piece.position = pair.position;
    pair.isTaken = true;
    pair.lower = &piece;
    if (movingPhUnit_ == &piece) movingPhUnit_ = nullptr;
    s_.engine.physics().removeBody(*group);
    s_.listeners.removeTouchListener(group);
    const bool solved =
        std::all_of(page.dnaUnits.begin(), page.dnaUnits.end(), [](const auto& p) { return p->isTaken; });
    if (solved) completePage(slotPage, true);

    common::reorderGroup({.group = pair.group.get(), .objToInsert = group}, s_.log);
    double rot = std::fmod(group->rotation(), 360.0);
    if (rot >= 180) rot -= 360;
    if (rot < -180) rot += 360;
    group->setRotation(rot);
    s_.animators.rotateObj(
        {.obj = piece.group, .v1 = 0, .dur = 80, .ease = platform::Ease::inQuad, .transIndex = common::rotTransIndex});
    s_.animators.moveXY({.obj = piece.group,
                         .x = 0,
                         .y = geo_.lowerY(),
                         .dur = 150,
                         .ease = platform::Ease::inQuad,
                         .transIndex = common::moveTransIndex});

    // The filled slot takes no other piece: its region leaves every loose piece, of whatever page.
    const std::string id = std::to_string(slotId);
    for (auto& other : pages_) {
        for (auto& loose : other.physicsUnits) {
            if (!loose->loose() || !loose->group) continue;
            auto& regions = loose->group->attached<common::DragHooks>().valRegs;
            if (!regions) continue;
            std::erase_if(*regions,
                          [&](const common::ValidRegion& r) { return r.ownerIndex == slotPage && r.ownerId == id; });
        }
    }
}

// ---- completing ----

void DnaEditor::completePage(int bpIndex, bool fromTouch) {
    PageState& page = pages_[bpIndex - 1];
    page.isPuzzleComplete = true;
    page.isPuzzleBroken = false;
    ++solved_;
    for (auto& pair : page.dnaUnits) makePairDraggable(*pair);
    if (!fromTouch) return;
    if (page.part == stagePart() && p_.moveStageY) p_.moveStageY({.finalPos = true, .anim = true});
    setPairsTouchable(bpIndex, true);
    commitDnaCode(bpIndex, CodeCause::puzzleCompleted);
    if (solved_ < pageCount) {
        autoScroll_.cancel();
        autoScroll_ =
            s_.engine.timers().start(life_.token(), {.delay = 1500, .onTick = [this](const platform::TimerEvent&) {
                                                         if (current_) changePage(*current_ + 1, PageCause::autoScroll);
                                                     }});
    }
    if (p_.isHelpEnabled) {
        cancelHelpTimer(bpIndex, 0);
        cancelHelpTimer(bpIndex, 1);
        hintsActive_ = true;
        if (mutateHints_ < 3) {
            startHelpTimer(bpIndex, 0);
        } else if (solved_ < pageCount && bpIndex < pageCount) {
            startHelpTimer(bpIndex, 1);
        }
    }
    if (bpIndex == pageCount) {
        if (p_.intersCanStart) p_.intersCanStart();
        if (p_.moveBotBorder) p_.moveBotBorder(std::nullopt, false);
    }
}

void DnaEditor::autoPlace() {
    if (!current_ || pages_[*current_ - 1].isPuzzleComplete) return;
    const int cur = *current_;
    for (auto& piece : pages_[cur - 1].physicsUnits) {
        if (!piece->loose() || !piece->group) continue;
        auto& regions = piece->group->attached<common::DragHooks>().valRegs;
        if (!regions || regions->empty()) continue;
        const common::ValidRegion first = regions->front();
        if (first.ownerIndex != cur) continue;
        const int slotId = std::stoi(first.ownerId);
        if (pages_[cur - 1].dnaUnits[slotId - 1]->isTaken) continue;
        if (pieceDragged(*piece)) dropPiece(*piece);
        play("block_attaches_on_menu");
        pieceDropped_ = true;
        hintLoop_.cancel();
        placePiece(*piece, cur, slotId);
        if (pages_[cur - 1].isPuzzleComplete) break;
    }
}

}  // namespace game::dna
