/*
 * Turns unsolved pages into a puzzle: some lower blocks come loose as physics bodies, and the
 * child drags each into a free slot that takes its letter. choosePieces() picks them, equipPiece()
 * gives them a body and drag hooks, and breakPage() frees their slots and sets them falling. Once
 * the pages are broken, registerSlotRegions() lists where each piece fits, and a drop in such a
 * region leads through pieceDropped() and placePiece() to completePage(). The pairs' isTaken flags
 * tie this together: they decide which regions exist, whether a drop counts and when a page is
 * solved.
 */
#include "game/dna/dna_puzzle.hpp"

#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "game/dna/dna_blocks.hpp"
#include "game/dna/dna_help.hpp"
#include "game/dna/dna_strip.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/events.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"

namespace game::dna {

namespace {

// The mask 24 is 16 + 8, so pieces collide with each other and with the borders, while a border,
// with mask 16, meets only pieces.
constexpr platform::CollisionFilter filterDna{.category = 16, .mask = 24};
constexpr platform::CollisionFilter bordersForDna{.category = 8, .mask = 16};
constexpr double borderThickness = 135;
constexpr double fadeMs = 220;
constexpr common::Slot tintSlot = common::Slot::color;

}  // namespace

BodyPart DnaPuzzle::stagePart() const {
    // completePage() moves the stage only when the solved page shows this body part.
    return c_.s.screen.topEdge <= -339 ? BodyPart::legs : BodyPart::head;
}

bool DnaPuzzle::pieceDragged(const LowerBlock& piece) const {
    if (!piece.group) return false;
    // Looks the hooks up without creating them; a block that was never equipped counts as not
    // dragged.
    const auto* hooks = piece.group->findAttached<common::DragHooks>();
    return hooks != nullptr && hooks->isFocus;
}

// ---- building ----

void DnaPuzzle::build(platform::Group* root) {
    // The button needs both settings and is otherwise never created.
    if (c_.p.autoPlaceDnaButton && c_.p.isInTestMode) buildButton(root);
    buildBorders(root);
}

void DnaPuzzle::buildButton(platform::Group* root) {
    platform::Stage& stage = c_.s.engine.stage();
    autoPlace_ = stage.create<platform::Group>(root);
    auto* button = stage.create<platform::RoundedRect>(autoPlace_.get(), 200, 200, 10);
    button->setFill({0.8, 0, 0.4});
    button->setPosition(c_.s.screen.rightEdge - 100, c_.s.screen.topEdge + 300 + 100);
    button->setHitTestable(true);
    button->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        // Only the start of a touch places pieces, so one press works once however long it lasts.
        if (e.phase == platform::TouchPhase::began) autoPlace();
        return true;
    };
    c_.s.listeners.addTouchListener(button);
}

void DnaPuzzle::buildBorders(platform::Group* root) {
    platform::Stage& stage = c_.s.engine.stage();
    const common::ScreenMetrics& m = c_.s.screen;
    struct Border {
        const char* name;
        double w, h, x, y;
    };
    // Each border lies outside the play area with its inner face on the edge. With topEdge 0 the
    // top one is centred at -67.5 and spans -135 to 0. The bottom one is raised by the bar's
    // height, so pieces come to rest above the bar.
    const Border borders[] = {
        {"topBorder", m.screenW, borderThickness, m.halfW, m.topEdge - borderThickness / 2},
        {"botBorder", m.screenW, borderThickness, m.halfW, m.botEdge - c_.p.defaultBottomBarH + borderThickness / 2},
        {"rightBorder", borderThickness, m.screenH, m.rightEdge + borderThickness / 2, m.halfH},
        {"leftBorder", borderThickness, m.screenH, m.leftEdge - borderThickness / 2, m.halfH},
    };
    for (const Border& b : borders) {
        auto* rect = stage.create<platform::Rect>(root, b.w, b.h);
        rect->setName(b.name);
        rect->setPosition(b.x, b.y);
        rect->setFill({0, 1, 0});
        // Invisible, but the body still stops the pieces.
        rect->setAlpha(0);
        c_.s.touch.addPhBody(
            {.obj = rect, .density = 4, .friction = 1, .bounce = 0.3, .mfilter = bordersForDna, .isStatic = true});
        if (auto* body = c_.s.engine.physics().bodyOf(*rect)) body->setAwake(true);
    }
}

// Shuffles the block numbers and takes the first few. fallenPieces_ runs on across calls, so the
// limits for pages 5 and 6 rely on the earlier pages having been chosen before them.
void DnaPuzzle::choosePieces(int bpIndex, std::vector<bool>& isPiece) {
    PageState& page = strip_.page(bpIndex);
    const int n = static_cast<int>(isPiece.size());
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) order[k] = k + 1;
    platform::Random& random = c_.s.engine.random();
    // A swap from the end down gives every order the same chance, and no number can come up twice.
    for (int k = n - 1; k > 0; --k) std::swap(order[k], order[random.between(0, k)]);
    // At least one piece is taken from the front of the order, so this number is always one of the
    // chosen. releasePiece() waits for it to make the page's pieces touchable.
    page.firstPieceNumToFall = order[0];
    int most = 3;
    if (bpIndex == 5) {
        // The last pages give fewer pieces when many have fallen already. With 12 so far, page 5
        // adds one, and page 6 then finds 13 and also adds one.
        if (fallenPieces_ >= 12) {
            most = 1;
        } else if (fallenPieces_ >= 9) {
            most = 2;
        }
    } else if (bpIndex == 6 && fallenPieces_ >= 13) {
        most = 1;
    }
    const int count = static_cast<int>(random.between(1, most));
    // Block numbers start at 1, the flags at 0.
    for (int k = 0; k < count; ++k) isPiece[order[k] - 1] = true;
    fallenPieces_ += count;
}

// The hooks and listeners set here keep a reference to the block, so it must stay at the same
// address for as long as its group can be touched or can collide.
void DnaPuzzle::equipPiece(LowerBlock& block) {
    platform::Group& group = *block.group;
    c_.s.slots.initTransitions(group);
    block.letter = strip_.page(block.bpIndex).dnaCode[block.id - 1];
    const bool large = c_.s.screen.sizeClass() == "large";
    const double left = large ? 4 : 5, right = large ? 4 : 5, bottom = large ? 5 : 6;
    // The body is smaller than the picture by these margins. For a C on a screen that is not
    // large, the top margin is 16 + 12 = 28, so the body begins 28 below the picture's upper edge.
    double top = large ? 12 : 16;
    if (block.letter == 'C') top += large ? 10 : 12;  // its lower picture has a notch at the top
    const double x1 = -c_.geo.w / 2 + left, x2 = c_.geo.w / 2 - right;
    const double y1 = -c_.geo.h / 2 + top, y2 = c_.geo.h / 2 - bottom;
    c_.s.touch.addPhBody({.obj = &group,
                          .bodyShape = std::vector<double>{x1, y1, x2, y1, x2, y2, x1, y2},
                          .density = 1,
                          .friction = 0.5,
                          .bounce = 0.5,
                          .linDamp = 1,
                          .angDamp = 0.1,
                          .fixRot = false,
                          .fixRotTouched = true,
                          .mfilter = filterDna});
    // The body sleeps until releasePiece(); an active one would fall out of a page that is not
    // broken yet.
    if (auto* body = c_.s.engine.physics().bodyOf(group)) body->setActive(false);

    auto& hooks = group.attached<common::DragHooks>();
    // An empty list means the piece fits nowhere yet; registerSlotRegions() fills it.
    hooks.valRegs.emplace();
    hooks.touchBegan = [this, &block](platform::DisplayObject&, platform::Point) {
        // A piece caught in the middle of a shake flash is brought back to white at once, on the
        // same slot as the flash.
        if (block.colored && block.image) {
            c_.s.animators.gradualColor(
                {.obj = block.image, .color = std::vector<double>{1, 1, 1}, .dur = 100, .transIndex = tintSlot});
            block.colored = false;
        }
        c_.play("block_touch");
        help_.forget(block);
        help_.hideHint();
    };
    hooks.enterValidArea = [this, &block](platform::DisplayObject&) { pieceEntered(block); };
    hooks.touchEnd = [this, &block](platform::DisplayObject&, std::optional<bool>) { pieceDropped(block); };
    // The group and its hit rectangle share one handler, and pieceTouch() directs both to the
    // group.
    auto handler = [this, &block](const platform::TouchEvent& e) { return pieceTouch(block, e); };
    group.attached<common::ListenerObject>().touch = handler;
    block.hitRect->attached<common::ListenerObject>().touch = handler;
    group.attached<common::ListenerObject>().collision = [this, &block](const platform::CollisionEvent& e) {
        if (e.phase == platform::CollisionEvent::Phase::began) pieceCollided(block, e.selfVelocity);
    };
}

bool DnaPuzzle::pieceTouch(LowerBlock& piece, const platform::TouchEvent& event) {
    if (!piece.loose() || !piece.group) return false;
    // Only a new touch is refused. The later phases still pass, so a drag under way when the piece
    // is switched off can end properly.
    if (event.phase == platform::TouchPhase::began && !piece.isTouchable) return false;
    // The touch may have come from the hit rectangle, but it is the group that has to move, so a
    // copy of the event names the group as its target.
    platform::TouchEvent forGroup = event;
    forGroup.target = piece.group.get();
    return c_.s.touch.onTouchDrag(forGroup, {.touchGr = c_.p.phPartsGlobalGr.get()});
}

// ---- breaking ----

void DnaPuzzle::breakInTurn(std::vector<int> pages) {
    // The list and the index outlive this call, since the timers work through them one page at a
    // time.
    inTurn_ = std::move(pages);
    nextInTurn_ = 0;
    if (inTurn_.empty()) return;
    breakTimer_ = c_.s.engine.timers().start(
        c_.life.token(), {.delay = 700, .onTick = [this](const platform::TimerEvent&) { breakFirstInTurn(); }});
}

void DnaPuzzle::breakFirstInTurn() {
    breakPage(inTurn_[nextInTurn_++]);
    // After the last page there is nothing to repeat, so no timer is asked for zero rounds. With
    // four pages, the first breaks at 700 ms and the other three at 850, 1000 and 1150 ms.
    if (nextInTurn_ >= inTurn_.size()) return;
    breakTimer_ = c_.s.engine.timers().start(c_.life.token(),
                                             {.delay = 150,
                                              .iterations = static_cast<int>(inTurn_.size() - nextInTurn_),
                                              .onTick = [this](const platform::TimerEvent&) { breakNextInTurn(); }});
}

void DnaPuzzle::breakNextInTurn() {
    if (nextInTurn_ < inTurn_.size()) breakPage(inTurn_[nextInTurn_++]);
}

void DnaPuzzle::breakRemainingPages() {
    bool anyBroke = false;
    for (int i = 1; i <= pageCount; ++i) {
        PageState& page = strip_.page(i);
        if (!page.isPuzzleComplete && !page.isPuzzleBroken) {
            // This loop breaks whatever pages the timer still had waiting, so the timer is no
            // longer needed.
            breakTimer_.cancel();
            breakPage(i);
            anyBroke = true;
        } else if (page.isPuzzleBroken || page.isPuzzleComplete) {
            // A solved page may still own a loose piece that went unused.
            setPiecesTouchable(i, true, true, false, true, page.isPuzzleComplete);
        }
    }
    // The regions wait until the whole loop is done: breakPage() is what marks slots as free, and
    // a slot still taken would get no region.
    if (anyBroke) registerSlotRegions();
}

void DnaPuzzle::breakPage(int bpIndex) {
    PageState& page = strip_.page(bpIndex);
    // Breaking twice would free slots again and add the listeners a second time, so a broken or
    // solved page is left as it is.
    if (page.isPuzzleBroken || page.isPuzzleComplete) return;
    page.isPuzzleBroken = true;
    // While the strip is hidden, the pieces vanish at once and cannot be touched; a later
    // setPiecesTouchable() fades them in.
    if (!strip_.visible()) setPiecesTouchable(bpIndex, false, false, true, false, true);
    platform::Group* target = c_.p.phPartsGlobalGr.get();
    const common::ScreenMetrics& m = c_.s.screen;
    for (auto& block : page.physicsUnits) {
        if (!block->isPiece || block->placed) continue;
        BlockPair& pair = *page.dnaUnits[block->id - 1];
        // The slot must be empty in both directions, the pair without its lower block and the
        // block without a position, before another piece can go in.
        pair.isTaken = false;
        pair.lower = nullptr;
        block->position.reset();
        if (target != nullptr) common::reorderGroup({.group = target, .objToInsert = block->group.get()}, c_.s.log);
        // On the current page a piece falls from where it sits. On any other page it starts at
        // strip height, at a random x at least 120 from the side edges, and grows from a small
        // scale to full size.
        if (!strip_.isCurrent(bpIndex)) {
            block->group->setPosition(static_cast<double>(c_.s.engine.random().between(
                                          static_cast<long>(m.leftEdge + 120), static_cast<long>(m.rightEdge - 120))),
                                      c_.dnaY);
            if (c_.geo.largeImages) {
                block->group->setScale(0.06, 0.22);
            } else {
                block->group->setScale(0.1, 0.32);
            }
            c_.s.animators.scaleObj(
                {.obj = block->group, .sc = 1, .dur = 400, .del = 200, .transIndex = common::Slot::scale});
        }
        releasePiece(*block);
    }
}

void DnaPuzzle::releasePiece(LowerBlock& piece) {
    if (auto* body = c_.s.engine.physics().bodyOf(*piece.group)) {
        body->setActive(true);
        body->setAwake(true);
    }
    c_.s.listeners.addCollisionListener(piece.group.get());
    c_.s.listeners.addTouchListener(piece.group.get());
    c_.s.listeners.addTouchListener(piece.hitRect.get());
    const PageState& page = strip_.page(piece.bpIndex);
    // The page's pieces become touchable together when its chosen first piece is released. While
    // the strip is moving, setPiecesTouchable() refuses the call.
    if (page.firstPieceNumToFall && *page.firstPieceNumToFall == piece.id && strip_.visible())
        setPiecesTouchable(piece.bpIndex, true, true);
}

// A piece fits every free slot of its letter on any unsolved page, not just the slot it fell from.
// Each call starts the lists afresh, so repeating it leaves no duplicates.
void DnaPuzzle::registerSlotRegions() {
    const double pw = 1.5 * c_.geo.w, ph = 1.35 * c_.geo.h, yL = c_.geo.lowerY();
    for (LowerBlock* piece : strip_.loosePieces()) {
        auto& hooks = piece->group->attached<common::DragHooks>();
        hooks.valRegs.emplace();
        for (int j = 1; j <= pageCount; ++j) {
            const PageState& slotPage = strip_.page(j);
            if (slotPage.isPuzzleComplete) continue;
            for (std::size_t slot = 1; slot <= slotPage.dnaUnits.size(); ++slot) {
                const BlockPair* pair = slotPage.pairInSlot(static_cast<int>(slot));
                if (pair == nullptr || pair->isTaken || pair->dnaName != piece->letter) continue;
                // The region is relative to the pair and reaches further up than down. For a block
                // of 100 by 100 it spans 131.25 to each side, 202.5 above lowerY() and 81 below
                // it.
                auto& regions = common::Touch::addValidRegion(*hooks.valRegs, {.x1 = -0.875 * pw,
                                                                               .y1 = yL - 1.5 * ph,
                                                                               .x2 = 0.875 * pw,
                                                                               .y2 = yL + 0.6 * ph,
                                                                               .relativeGr = pair->group.get(),
                                                                               .sticks = true});
                regions.back().ownerIndex = j;
                // The search goes by slot, but the region keeps the pair's id, because dnaUnits is
                // indexed by id and a pair's position can differ from it.
                regions.back().ownerId = std::to_string(pair->id);
            }
        }
    }
}

// ---- pieces on and off ----

void DnaPuzzle::setPiecesTouchable(int bpIndex, bool on, bool visibility, bool instant, bool fromChangePage,
                                   bool ignorePuzzleState, std::optional<int> excludeId) {
    PageState& page = strip_.page(bpIndex);
    // Pieces of an unbroken page still sit in their pairs, so they are left alone unless the
    // caller insists.
    if (!page.isPuzzleBroken && !ignorePuzzleState) return;
    // Switching off works in any state of the strip, while switching on is refused below if the
    // strip is moving or hidden. With visibility true, the pieces stay in sight and only stop
    // reacting.
    if (!on) {
        for (auto& piece : page.physicsUnits) {
            if (!piece->loose() || (excludeId && piece->id == *excludeId)) continue;
            piece->isTouchable = false;
            // A piece in the child's hand is let go first, or it would go on following the finger.
            if (pieceDragged(*piece)) dropPiece(*piece);
            if (!visibility && piece->group) {
                if (instant) {
                    // A fade still running would overwrite the zero set next.
                    c_.s.slots.cancelTrans(piece->group.get(), common::Slot::alpha);
                    piece->group->setAlpha(0);
                } else {
                    c_.s.animators.gradualAlpha(
                        {.obj = piece->group, .v1 = 0, .dur = fadeMs, .transIndex = common::Slot::alpha});
                }
            }
        }
        return;
    }
    if (strip_.moving() || !strip_.visible() || (page.isPuzzleComplete && !ignorePuzzleState)) return;
    bool fadedIn = false;
    for (auto& piece : page.physicsUnits) {
        if (!piece->loose() || !piece->group) continue;
        piece->isTouchable = true;
        // Pieces already fully shown do not count as faded in, so a page change that reveals
        // nothing causes no shake.
        if (visibility && piece->group->alpha() != 1) {
            c_.s.animators.gradualAlpha(
                {.obj = piece->group, .v1 = 1, .dur = fadeMs, .transIndex = common::Slot::alpha});
            fadedIn = true;
        }
    }
    if (visibility && fromChangePage && fadedIn) shakePieces();
}

void DnaPuzzle::dropPiece(LowerBlock& piece) {
    c_.s.touch.forceStopTouch(piece.group.get(), false);
    if (auto* body = c_.s.engine.physics().bodyOf(*piece.group)) {
        body->setActive(true);
        // Clears the speed left from the drag, so that the piece falls instead of flying off.
        body->setLinearVelocity({});
    }
}

// Goes to grey in 100 ms and back to white in another 100, then calls done. Both halves use the
// tint slot, which the touch hook also uses for its return to white.
void DnaPuzzle::flash(const platform::Ref<platform::Image>& image, double grey, std::function<void()> done) {
    c_.s.animators.gradualColor({.obj = image,
                                 .color = std::vector<double>{grey, grey, grey},
                                 .dur = 100,
                                 .func =
                                     [this, image, done = std::move(done)] {
                                         c_.s.animators.gradualColor({.obj = image,
                                                                      .color = std::vector<double>{1, 1, 1},
                                                                      .dur = 100,
                                                                      .func = done,
                                                                      .transIndex = tintSlot});
                                     },
                                 .transIndex = tintSlot});
}

void DnaPuzzle::shakePieces() {
    if (!strip_.current() || !strip_.page(*strip_.current()).isPuzzleBroken) return;
    // Calls within 600 ms of the last shake are dropped, so quick page changes do not push the
    // pieces again and again.
    if (c_.now() - lastShake_ <= 600) return;
    lastShake_ = c_.now();
    platform::Random& random = c_.s.engine.random();
    const bool large = c_.s.screen.sizeClass() == "large";
    for (LowerBlock* piece : strip_.loosePieces()) {
        if (pieceDragged(*piece)) continue;
        // A piece that stands in one of its regions is not pushed out of it.
        if (c_.s.touch.checkObjValidPos(*piece->group) != 0) continue;
        platform::Body* body = c_.s.engine.physics().bodyOf(*piece->group);
        if (body == nullptr || !body->active()) continue;
        // The old motion is cleared first, so the push alone decides how the piece moves.
        body->setLinearVelocity({});
        body->setAngularVelocity(0);
        const double fx =
            large ? static_cast<double>(random.between(-1, 1)) : static_cast<double>(random.between(-3, 3));
        // Large screens use a weaker push in steps of a tenth: a draw of 7 gives 0.7, against
        // whole numbers from 2 to 5 elsewhere.
        const double fy =
            large ? static_cast<double>(random.between(0, 10)) * 0.1 : static_cast<double>(random.between(2, 5));
        body->applyForce({fx, fy}, {0, 0});
        // Marks the piece as tinted until the flash ends, so that a touch in between knows to
        // restore the colour.
        piece->colored = true;
        flash(piece->image, 0.5, [piece] { piece->colored = false; });
    }
}

void DnaPuzzle::pieceCollided(LowerBlock& piece, const platform::Point& velocity) {
    if (c_.now() - piece.prevCollisionTime <= 500) return;
    // One axis must be faster than 800. A hit of 300 by 900 sounds, while 700 by 700 stays silent
    // although its total speed is about 990. The 500 ms gap above counts from the last hit that
    // sounded.
    if (std::abs(velocity.x) <= 800 && std::abs(velocity.y) <= 800) return;
    piece.prevCollisionTime = c_.now();
    c_.play("block_falls" + std::to_string(c_.s.engine.random().between(1, 4)));
}

// ---- dragging and dropping ----

void DnaPuzzle::pieceEntered(LowerBlock& piece) {
    auto& hooks = piece.group->attached<common::DragHooks>();
    // validPos counts from 1, and a value below that means the piece is in no region.
    if (!hooks.valRegs || hooks.validPos < 1 || hooks.validPos > static_cast<int>(hooks.valRegs->size())) return;
    const common::ValidRegion& region = (*hooks.valRegs)[hooks.validPos - 1];
    // Regions exist for all unsolved pages, but only a slot on the current page may answer.
    if (!strip_.isCurrent(region.ownerIndex)) return;
    BlockPair& pair = *strip_.page(region.ownerIndex).dnaUnits[std::stoi(region.ownerId) - 1];
    if (pair.isTaken) return;
    // The pair narrows to 0.85 and springs back, showing that the piece fits here before it is let
    // go.
    c_.s.animators.scaleObj({.obj = pair.group,
                             .xSc = 0.85,
                             .dur = 100,
                             .func =
                                 [this, &pair] {
                                     c_.s.animators.scaleObj(
                                         {.obj = pair.group, .xSc = 1, .dur = 100, .transIndex = common::Slot::scale});
                                 },
                             .transIndex = common::Slot::scale});
    for (platform::Image* image : {piece.image.get(), pair.upper.get()})
        if (image != nullptr) flash(platform::Ref<platform::Image>(image), 0.6);
}

void DnaPuzzle::pieceDropped(LowerBlock& piece) {
    auto& hooks = piece.group->attached<common::DragHooks>();
    const int index = hooks.validPos;
    // Dropped outside every region, the piece simply stays loose.
    if (!hooks.valRegs || index < 1 || index > static_cast<int>(hooks.valRegs->size())) return;
    const common::ValidRegion region = (*hooks.valRegs)[index - 1];
    platform::Body* body = c_.s.engine.physics().bodyOf(*piece.group);
    if (!strip_.isCurrent(region.ownerIndex)) {
        // The body is switched back on so that the piece can fall again instead of hanging in the
        // air.
        if (body != nullptr) body->setActive(true);
        return;
    }
    c_.play("block_attaches_on_menu");
    help_.pieceDropped();
    const int slotId = std::stoi(region.ownerId);
    if (strip_.page(region.ownerIndex).dnaUnits[slotId - 1]->isTaken) {
        if (body != nullptr) body->setActive(true);
        return;
    }
    placePiece(piece, region.ownerIndex, slotId);
}

// Turns a loose piece into the lower block of a pair. The caller must have checked that the slot
// is free. The piece loses its listeners and its body before the animations start, so neither a
// touch nor physics can disturb its way into the slot.
void DnaPuzzle::placePiece(LowerBlock& piece, int slotPage, int slotId) {
    PageState& page = strip_.page(slotPage);
    BlockPair& pair = *page.dnaUnits[slotId - 1];
    platform::DisplayObject* group = piece.group.get();
    c_.s.listeners.removeCollisionListener(group);
    if (piece.hitRect) {
        c_.s.listeners.removeTouchListener(piece.hitRect.get());
        piece.hitRect->removeSelf();
    }
    piece.placed = true;
    piece.isTouchable = false;
    piece.position = pair.position;
    // Must be set before the check for a solved page below, which counts this slot too.
    pair.isTaken = true;
    pair.lower = &piece;
    help_.forget(piece);
    c_.s.engine.physics().removeBody(*group);
    c_.s.listeners.removeTouchListener(group);
    const bool solved =
        std::all_of(page.dnaUnits.begin(), page.dnaUnits.end(), [](const auto& p) { return p->isTaken; });
    if (solved) completePage(slotPage, true);

    // From here on, the piece's coordinates are relative to the pair, which is why the move below
    // ends at x 0 and lowerY().
    common::reorderGroup({.group = pair.group.get(), .objToInsert = group}, c_.s.log);
    // Brings the angle into the half turn on either side of zero, so the piece straightens the
    // short way: 725 becomes 5, 350 becomes -10 and -200 becomes 160.
    double rot = std::fmod(group->rotation(), 360.0);
    if (rot >= 180) rot -= 360;
    if (rot < -180) rot += 360;
    group->setRotation(rot);
    c_.s.animators.rotateObj(
        {.obj = piece.group, .v1 = 0, .dur = 80, .ease = platform::Ease::inQuad, .transIndex = common::Slot::rotation});
    c_.s.animators.moveXY({.obj = piece.group,
                           .x = 0,
                           .y = c_.geo.lowerY(),
                           .dur = 150,
                           .ease = platform::Ease::inQuad,
                           .transIndex = common::Slot::move});

    // The filled slot takes no other piece: its region leaves every loose piece, of whatever page.
    const std::string id = std::to_string(slotId);
    for (LowerBlock* loose : strip_.loosePieces()) {
        auto& regions = loose->group->attached<common::DragHooks>().valRegs;
        if (!regions) continue;
        // Both the page and the id must match, since ids start again at 1 on each page.
        std::erase_if(*regions,
                      [&](const common::ValidRegion& r) { return r.ownerIndex == slotPage && r.ownerId == id; });
    }
}

// ---- completing ----

void DnaPuzzle::completePage(int bpIndex, bool fromTouch) {
    PageState& page = strip_.page(bpIndex);
    page.isPuzzleComplete = true;
    page.isPuzzleBroken = false;
    ++solved_;
    for (auto& pair : page.dnaUnits) blocks_.makePairDraggable(*pair);
    // A page completed without a touch is only marked, counted and made draggable; the steps below
    // belong to a page the child has just finished.
    if (!fromTouch) return;
    if (page.part == stagePart() && c_.p.moveStageY) c_.p.moveStageY({.finalPos = true, .anim = true});
    blocks_.setPairsTouchable(bpIndex, true);
    blocks_.commitDnaCode(bpIndex, CodeCause::puzzleCompleted);
    // Once all pages are solved, there is no next puzzle to turn to.
    if (solved_ < pageCount) strip_.turnLater();
    help_.pageSolved(bpIndex);
    // These follow from solving the last page of the strip, not from solving all of them.
    if (bpIndex == pageCount) {
        if (c_.p.intersCanStart) c_.p.intersCanStart();
        if (c_.p.moveBotBorder) c_.p.moveBotBorder(std::nullopt, false);
    }
}

void DnaPuzzle::autoPlace() {
    const std::optional<int> current = strip_.current();
    if (!current || strip_.page(*current).isPuzzleComplete) return;
    const int cur = *current;
    for (auto& piece : strip_.page(cur).physicsUnits) {
        if (!piece->loose() || !piece->group) continue;
        auto& regions = piece->group->attached<common::DragHooks>().valRegs;
        if (!regions || regions->empty()) continue;
        const common::ValidRegion first = regions->front();
        // Regions are listed in page order, so a piece whose first match lies on an earlier
        // unsolved page is passed over, even if it also fits here.
        if (first.ownerIndex != cur) continue;
        const int slotId = std::stoi(first.ownerId);
        // A piece placed earlier in this loop may have filled the slot.
        if (strip_.page(cur).dnaUnits[slotId - 1]->isTaken) continue;
        if (pieceDragged(*piece)) dropPiece(*piece);
        c_.play("block_attaches_on_menu");
        help_.pieceDropped();
        placePiece(*piece, cur, slotId);
        // A solved page has no free slot left, so any remaining pieces stay loose.
        if (strip_.page(cur).isPuzzleComplete) break;
    }
}

// ---- the end of the visit ----

void DnaPuzzle::letGoOfPieces() {
    // Covers solved pages too, as they may still own an unused piece. Pieces in the hand are
    // dropped, and all stay visible.
    for (int i = 1; i <= pageCount; ++i) setPiecesTouchable(i, false, true, false, false, true);
}

void DnaPuzzle::stop() {
    // Pages still waiting to break in turn stay whole.
    breakTimer_.cancel();
}

}  // namespace game::dna
