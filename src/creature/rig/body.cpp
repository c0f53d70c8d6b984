/*
 * Swaps a creature's torso, arms and legs for the staged ones, then places and stacks them. The
 * switch methods compare the live entries in kit_.cur with the staged ones in kit_.next, reuse or
 * build display objects, animate the change, write the result into kit_.cur and clear the staged
 * ids. Placement reads the sockets and leg positions kept on the live torso, so that torso must be
 * stored before limbs are placed. The stack methods then set the child order, using oldArms_,
 * which the last limb switch filled with the arms that are on their way out.
 */
#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/geometry.hpp"
#include "common/transition_slots.hpp"
#include "creature/rig/body.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;
using platform::Group;

namespace {

// How long old legs hold after the new ones spring out.
constexpr double kLegsOverlapMs = 100;

}  // namespace

// A new graphic builds a whole new torso group and cross-fades it with the old one; a new colour
// alone tints the torso that is there. Both can happen in one call, and the graphic goes first so
// that the colour step finds the new image. The staged entry must exist, since its id is cleared
// at the end.
void Body::switchTorso() {
    const characters::TorsoCatalogue& cat = *kit_.modules.torso;
    const std::optional<Props> staged = kit_.next.torso ? kit_.next.torso->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    const Changes changes = partChanges(cat, kit_.cur.torso ? kit_.cur.torso->id : std::nullopt, staged);
    if (!kit_.cur.torso) kit_.cur.torso.emplace();
    // Taken before the entry is pointed at the new group; after that, this pointer is how the
    // outgoing torso is reached for its fade.
    auto* old = dynamic_cast<Group*>(kit_.cur.torso->obj.get());
    Group* fresh = nullptr;
    if (changes.graphic) {
        const std::optional<characters::TorsoElement> element = cat.getElement(type);
        if (!element) return;
        // Stays true until the new torso has faded in, 60 + 200 = 260 ms after the tween is
        // started, or is cleared further down in this call when there is no old torso to fade
        // from.
        kit_.charState().onSwitching = true;
        fresh = kit_.make<Group>();
        fresh->setName("torso");
        kit_.prepare(*fresh, BodyPart::torso);
        fresh->setY(element->y);
        kit_.cur.torso->obj = fresh;
        // The element is kept on the torso itself: updateArmHoles, placeArms and placeLegs read
        // sockets and leg positions from here and not from the catalogue, so they match the torso
        // now in kit_.cur.
        auto& parts = fresh->attached<TorsoParts>();
        parts.element = *element;
        auto* image = kit_.s.engine.stage().create<platform::Image>(fresh, std::filesystem::path(element->photo),
                                                                    element->w, element->h);
        kit_.s.slots.initTransitions(*image);
        if (element->pngColor) image->attached<characters::PngColor>().name = *element->pngColor;
        parts.image = image;
        for (auto& hole : parts.holes) {
            auto* circle = kit_.s.engine.stage().create<platform::Image>(
                fresh, std::filesystem::path(characters::torsoCirclePhoto), characters::torsoCircleSize,
                characters::torsoCircleSize);
            kit_.s.slots.initTransitions(*circle);
            // Holes start out invisible; updateArmHoles shows the ones whose slot holds an arm
            // that is not a wing.
            circle->setAlpha(0);
            hole = circle;
        }
        // Measure with the new neck height.
        Group& headNeck = *kit_.headNeckGr;
        // A head move still running would overwrite the height set here for the measurement. With
        // an old torso the former height is put back afterwards and tweened to the new one;
        // without one the new height simply stays.
        kit_.s.slots.cancelTrans(&headNeck, common::Slot::move);
        const double headNeckY = headNeck.y();
        headNeck.setY(element->headNeckPos.y);
        const bool rescaled = framing_.fit({.key = FitFor::torso, .newObj = fresh, .oldObj = old});
        // Filled in only when the fit did not rescale the creature; otherwise it stays empty and
        // both branches below leave the shadow's width alone.
        std::optional<double> shadowSc;
        if (!rescaled) shadowSc = framing_.calcShadowSc(std::nullopt, staged);
        // The limits of this torso replace those of the last one: a torso without them frees the body.
        auto& limits = kit_.bodyGr->attached<PoseLimits>();
        limits.maxY = element->maxBodyGrY;
        // Kept as a magnitude, because the limit works both ways: -30 in the catalogue becomes 30
        // and allows -30..30. An absent limit stays absent, which differs from a limit of 0.
        limits.maxRot = element->maxBodyGrRot ? std::optional(std::abs(*element->maxBodyGrRot)) : std::nullopt;

        if (old != nullptr) {
            // The outgoing torso lives on while it fades, so it must stop answering taps and
            // touches now.
            old->setTapListener({});
            old->setTouchListener({});
            headNeck.setY(headNeckY);
            kit_.s.animators.moveXY({.obj = &headNeck,
                                     .y = element->headNeckPos.y,
                                     .dur = 350,
                                     .ease = Ease::outSine,
                                     .transIndex = common::Slot::move});
            auto& oldParts = old->attached<TorsoParts>();
            DisplayObject* oldImage = oldParts.image.get();
            // The old torso is stretched towards the size of the new one while it fades. From 200
            // to 300 wide gives rx = 1.5. A missing image or a zero width gives 1, which avoids
            // the division and leaves that axis unstretched.
            const double rx = oldImage != nullptr && oldImage->width() > 0 ? element->w / oldImage->width() : 1;
            const double ry = oldImage != nullptr && oldImage->height() > 0 ? element->h / oldImage->height() : 1;
            // The outgoing image takes on the new colour as well, so the two torsos do not differ
            // in colour during the cross-fade.
            kit_.tint(oldImage, colorType, true);
            const std::string oldPng = oldImage != nullptr && oldImage->findAttached<characters::PngColor>()
                                           ? oldImage->findAttached<characters::PngColor>()->name
                                           : colorType;
            for (auto& hole : oldParts.holes) kit_.tint(hole.get(), oldPng, true);
            kit_.s.animators.moveXY(
                {.obj = old, .y = element->y, .dur = 200, .ease = Ease::inSine, .transIndex = common::Slot::move});
            kit_.s.animators.scaleObj({.obj = old,
                                       .xSc = rx,
                                       .ySc = ry,
                                       .dur = 200,
                                       .ease = Ease::inSine,
                                       .transIndex = common::Slot::scale});
            kit_.fadeAway(*old, 100, 80);
            // Hidden and resized only now, because the fit above had to be given the new torso at
            // its full size. The starting scale comes from the same size ratios, and the tween
            // below brings it to 1.
            fresh->setAlpha(0);
            fresh->setScale(common::twoDistMatch(rx, 0.5, 1.6, 0.7, 1.3, true),
                            common::twoDistMatch(ry, 0.5, 1.6, 0.8, 1.2, true));
            kit_.s.animators.scaleObj({.obj = fresh,
                                       .sc = 1,
                                       .dur = 200,
                                       .del = 60,
                                       .ease = Ease::inSine,
                                       .transIndex = common::Slot::scale});
            kit_.s.animators.gradualAlpha({.obj = fresh,
                                           .v1 = 1,
                                           .dur = 200,
                                           .del = 60,
                                           .func =
                                               [this] {
                                                   // This runs when the fade ends, by which time the
                                                   // creature may have been taken down, hence the test
                                                   // of the root before its state is written.
                                                   if (kit_.root) kit_.charState().onSwitching = false;
                                               },
                                           .transIndex = common::Slot::alpha});
            if (shadowSc && framing_.shadow().image)
                kit_.s.animators.scaleObj({.obj = framing_.shadow().image,
                                           .xSc = *shadowSc,
                                           .dur = 200,
                                           .del = 60,
                                           .ease = Ease::inSine,
                                           .transIndex = common::Slot::scale});
        } else {
            kit_.charState().onSwitching = false;
            if (shadowSc && framing_.shadow().image) {
                // A shadow tween still running from an earlier change would replace the width set
                // on the next line.
                kit_.s.slots.cancelTrans(framing_.shadow().image.get(), common::Slot::scale);
                framing_.shadow().image->setXScale(*shadowSc);
            }
        }
        // The sockets and leg positions belong to the new torso, so both kinds of limb are placed
        // again even when no limb changed. The argument hurries the arm holes, not the arms: those
        // that are visible still glide over.
        placeArms(true);
        placeLegs();
    }
    if (changes.color) {
        auto* torso = dynamic_cast<Group*>(kit_.cur.torso->obj.get());
        if (torso != nullptr) {
            auto& parts = torso->attached<TorsoParts>();
            DisplayObject* image = parts.image.get();
            // A torso that stayed is tinted gradually; one built in this call is still fading in
            // and gets its colour at once.
            kit_.tint(image, colorType, !changes.graphic);
            const auto* png = image != nullptr ? image->findAttached<characters::PngColor>() : nullptr;
            // The holes follow the colour name attached to the torso image when it has one, and
            // the torso's own colour type when it has none.
            for (auto& hole : parts.holes) kit_.tint(hole.get(), png != nullptr ? png->name : colorType, true);
        }
    }
    // Recorded last, because the comparison at the top needs the former id. Clearing the staged id
    // marks the change as done.
    kit_.cur.torso->id = staged;
    kit_.next.torso->id.reset();
}

// Shows, hides, sizes and moves the four holes to match the arms now in the live slots. Without a
// torso group or an arms entry it does nothing, so it can be called while the creature is only
// partly put together.
void Body::updateArmHoles(bool instant) {
    Group* torso = kit_.cur.torso ? dynamic_cast<Group*>(kit_.cur.torso->obj.get()) : nullptr;
    if (torso == nullptr || !kit_.cur.arms) return;
    auto& parts = torso->attached<TorsoParts>();
    // Even an instant update goes through the animators, with 1 ms and no delay, so it takes over
    // the slots that a slower update may still be using.
    const double dur = instant ? 1 : 200, base = instant ? 0 : 150;
    // An arm in the third slot is what makes two pairs, and the torso has a separate list of
    // sockets for that case.
    const bool twoPairs = static_cast<bool>(kit_.cur.arms->slots[2].obj);
    const std::vector<platform::Point>& sockets = parts.element.sockets(twoPairs);
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* hole = parts.holes[i].get();
        if (hole == nullptr) continue;
        DisplayObject* arm = kit_.cur.arms->slots[i].obj.get();
        const PieceInfo* info = arm != nullptr ? arm->findAttached<PieceInfo>() : nullptr;
        // The values for an empty slot or a wing: the hole closes, but only after 3.5 * 150 = 525
        // ms, which leaves the outgoing arm time to shrink first. A hole that opens waits just 150
        // ms.
        double alpha = 0, sc = 0.2, del = instant ? 0 : 3.5 * base;
        if (arm != nullptr && info != nullptr && !info->isWing) {
            // The scale is capped: a limb asking for 1.4 gets 1.15, one asking for 0.9 keeps 0.9.
            alpha = 1, sc = std::min(info->holeSc, 1.15), del = base;
            // A hole that is still invisible grows from almost nothing; one already showing goes
            // on from its present size.
            if (hole->alpha() < 0.05) hole->setScale(0.1);
        }
        kit_.s.animators.gradualAlpha({.obj = hole,
                                       .v1 = alpha,
                                       .dur = dur,
                                       .del = del,
                                       .ease = Ease::outExpo,
                                       .transIndex = common::Slot::alpha});
        kit_.s.animators.scaleObj(
            {.obj = hole, .sc = sc, .dur = dur, .del = del, .ease = Ease::outExpo, .transIndex = common::Slot::scale});
        if (i < sockets.size()) {
            // Sockets are measured in the body group, where the arms sit, while a hole is a child
            // of the torso, so the torso's own y is taken off. A socket at y -40 on a torso at y
            // -100 puts the hole at 60.
            const double x = sockets[i].x, y = sockets[i].y - torso->y();
            // An x of exactly 0 is read as not placed yet: such a hole is put at its socket
            // directly instead of sliding there from the torso's middle.
            if (hole->x() == 0) {
                hole->setPosition(x, y);
            } else {
                kit_.s.animators.moveXY(
                    {.obj = hole, .x = x, .y = y, .dur = dur, .del = base, .transIndex = common::Slot::move});
            }
        }
    }
}

// ---- Limbs ----

platform::Group* Body::buildLimb(bool arms, int slot, const std::string& type) {
    // Builds one arm or leg as nested groups: the limb holds the top image and botGr, and botGr
    // holds the lower image with the hand group or the foot. `slot` counts from 1. The limb is
    // returned with alpha 0, and showing, colouring and placing it is left to switchLimbs. A type
    // the catalogue does not know gives a group without images.
    auto& stage = kit_.s.engine.stage();
    auto* limb = kit_.make<Group>();
    limb->setName(std::string(arms ? "arm" : "leg") + std::to_string(slot));
    limb->setAlpha(0);
    kit_.prepare(*limb, arms ? BodyPart::arms : BodyPart::legs);
    auto& info = limb->attached<PieceInfo>();
    auto& parts = limb->attached<LimbParts>();
    info.type = type;
    const bool flip = (arms ? kit_.modules.arms->isFlip(slot) : kit_.modules.legs->isFlip(slot));
    info.flip = flip ? -1 : 1;
    // The anchor is the segment's pivot, so the image turns about its joint. No position is set
    // here: the surrounding group carries the offset, except for a foot, which has no group and is
    // positioned after this call.
    auto image = [&](Group* parent, const characters::LimbSegment& seg,
                     const std::optional<std::string>& png) -> DisplayObject* {
        auto* img = stage.create<platform::Image>(parent, std::filesystem::path(seg.photo), seg.w, seg.h);
        img->setAnchor(seg.pivotX(), seg.pivotY());
        kit_.s.slots.initTransitions(*img);
        if (png) img->attached<characters::PngColor>().name = *png;
        return img;
    };
    auto segmentGroup = [&](const characters::LimbSegment& seg, const char* name) {
        auto* g = stage.create<Group>(limb);
        g->setName(name);
        g->setPosition(seg.x, seg.y);
        kit_.s.slots.initTransitions(*g);
        return g;
    };
    if (arms) {
        const std::optional<characters::ArmElement> el = kit_.modules.arms->getElement(type);
        if (el) {
            if (el->bot) {
                Group* botGr = segmentGroup(*el->bot, "botGr");
                parts.botGr = botGr;
                if (el->hand) {
                    auto* handGr = stage.create<Group>(botGr);
                    handGr->setName("handGr");
                    handGr->setPosition(el->hand->x, el->hand->y);
                    kit_.s.slots.initTransitions(*handGr);
                    // The offset already went into handGr, so the copy handed to the image has it
                    // cleared.
                    characters::LimbSegment hand = *el->hand;
                    hand.x = hand.y = 0;
                    parts.hand = image(handGr, hand, std::nullopt);
                    parts.handGr = handGr;
                    if (el->hand->maxRot) handGr->attached<PieceInfo>().maxRot = std::abs(*el->hand->maxRot);
                }
                parts.bot = image(botGr, *el->bot, el->botPngColor);
                // The lower arm's turning limit is stored on its image, whereas the hand's is
                // stored on the hand's group.
                if (el->bot->maxRot) parts.bot->attached<PieceInfo>().maxRot = std::abs(*el->bot->maxRot);
            }
            parts.top = image(limb, el->top, el->topPngColor);
            info.holeSc = el->holeSc;
            info.isWing = el->isWing;
        }
    } else {
        const std::optional<characters::LegElement> el = kit_.modules.legs->getElement(type);
        if (el) {
            if (el->bot) {
                Group* botGr = segmentGroup(*el->bot, "botGr");
                parts.botGr = botGr;
                characters::LimbSegment bot = *el->bot;
                bot.x = bot.y = 0;
                parts.bot = image(botGr, bot, el->botPngColor);
                if (el->foot) {
                    characters::LimbSegment foot = *el->foot;
                    DisplayObject* f = image(botGr, foot, el->footPngColor);
                    f->setPosition(foot.x, foot.y);
                    if (foot.maxRot) f->attached<PieceInfo>().maxRot = std::abs(*foot.maxRot);
                    parts.foot = f;
                }
            }
            parts.top = image(limb, el->top, el->topPngColor);
            // Remembered for later steps: placeLegs reads legY and xOffset each time it runs, and
            // switchLimbs takes the body's height over these legs from bodyGrOutY.
            info.legY = el->y;
            info.bodyGrOutY = el->bodyGrOutY;
            info.xOffset = el->xOffset.value_or(0);
            if (el->maxRot) info.maxRot = std::abs(*el->maxRot);
            limb->setY(el->y);
            // The tuning is kept on the leg of the first slot alone, so a change of that leg's
            // type brings its own tuning along.
            if (slot == 1) parts.tuning = characters::LegTuning::of(el);
        }
    }
    // A limb on the flipped side is its catalogue image mirrored by a negative x scale. Later
    // scaling has to keep this sign, or the limb turns to the wrong side.
    limb->setXScale(info.flip);
    // A limb made while a clip runs joins its pose at once.
    if (kit_.params.heldRotation) {
        // Each joint is asked for separately. One without a held rotation keeps its angle, and the
        // joints that not every type has are tested before they are turned.
        const std::string_view part = dna::partName(arms ? BodyPart::arms : BodyPart::legs);
        if (auto r = kit_.params.heldRotation(part, slot, "whole")) limb->setRotation(*r);
        if (auto r = kit_.params.heldRotation(part, slot, "botGr"); r && parts.botGr) parts.botGr->setRotation(*r);
        if (arms) {
            if (auto r = kit_.params.heldRotation(part, slot, "handGr"); r && parts.handGr)
                parts.handGr->setRotation(*r);
        } else if (auto r = kit_.params.heldRotation(part, slot, "foot"); r && parts.foot) {
            parts.foot->setRotation(*r);
        }
    }
    return limb;
}

void Body::tintLimb(bool arms, DisplayObject& obj, const std::string& colorType) {
    if (!obj.alive()) return;
    // A limb that is still hidden is coloured at once; a visible one changes gradually.
    const bool anim = obj.alpha() > 0.5;
    // The limb's colour, then its hand's or foot's; a missing one is the whole colour type.
    const std::vector<std::string> pieces = common::extractSubstrings(colorType, "+");
    // With "red+blue" the top and lower segments become red and the hand or foot blue. With plain
    // "red" there is no second piece, so both take the whole string.
    const std::string limbC = !pieces.empty() ? pieces[0] : colorType;
    const std::string endC = pieces.size() > 1 ? pieces[1] : colorType;
    auto& parts = obj.attached<LimbParts>();
    kit_.tint(parts.top.get(), limbC, anim);
    kit_.tint(parts.bot.get(), limbC, anim);
    kit_.tint(arms ? parts.hand.get() : parts.foot.get(), endC, anim);
}

// Matches the staged limbs with the live ones, slot by slot: keep the limb, take it over from the
// other pair, or build a new one. What nobody took shrinks away. Both the live and the staged
// entry of the chosen kind must exist.
void Body::switchLimbs(bool arms) {
    characters::LimbsEntry& live = arms ? *kit_.cur.arms : *kit_.cur.legs;
    characters::LimbsEntry& staged = arms ? *kit_.next.arms : *kit_.next.legs;
    const characters::PartCatalogue& cat = arms ? static_cast<const characters::PartCatalogue&>(*kit_.modules.arms)
                                                : static_cast<const characters::PartCatalogue&>(*kit_.modules.legs);
    // A snapshot of the live slots, needed because they are overwritten before the end. `taken`
    // marks a limb that goes on in some slot, which keeps it from being reused twice or shrunk
    // away.
    struct Old {
        std::string type, color;
        platform::Ref<DisplayObject> obj;
        bool taken = false;
    };
    // `previous` is the colour the limb already shows. Its starting value stands for a limb just
    // built, so that the comparison before tinting finds a difference and colours it.
    struct New {
        std::string type, color, previous = "NC";
        std::optional<Props> id;
        platform::Ref<DisplayObject> obj;
    };
    std::array<Old, 4> olds;
    std::array<New, 4> news;
    for (std::size_t i = 0; i < 4; ++i) {
        olds[i] = {cat.getType(live.slots[i].id), cat.getColorType(live.slots[i].id), live.slots[i].obj};
        news[i] = {cat.getType(staged.slots[i].id), cat.getColorType(staged.slots[i].id), "NC", staged.slots[i].id};
    }
    bool built = false, legGrew = false;
    // The moment the first new leg springs out: the middle of its elastic growth.
    std::optional<double> newLegsSpring;
    for (std::size_t i = 0; i < 4; ++i) {
        New& n = news[i];
        // An empty type leaves the slot bare, and a limb that was in it stays untaken unless the
        // other pair wants it.
        if (n.type.empty()) continue;
        // The same side in the other pair: 0 and 2 are partners, as are 1 and 3.
        const std::size_t partner = (i + 2) % 4;
        // The type alone decides; a limb whose colour changed is kept and tinted later. The second
        // case takes the partner's limb only if the partner slot is not keeping that type itself.
        // With type A live in slot 0, and staged in slot 2 but not in slot 0, the limb moves from
        // 0 to 2.
        if (n.type == olds[i].type && olds[i].obj) {
            n.obj = olds[i].obj, olds[i].taken = true, n.previous = olds[i].color;
        } else if (olds[partner].obj && !olds[partner].taken && n.type == olds[partner].type &&
                   news[partner].type != olds[partner].type) {
            n.obj = olds[partner].obj, olds[partner].taken = true, n.previous = olds[partner].color;
            // Changing pairs flips the limb to the side of its new slot.
            if (DisplayObject* o = n.obj.get()) {
                auto& info = o->attached<PieceInfo>();
                info.flip = cat.isFlip(static_cast<int>(i) + 1) ? -1 : 1;
                // The size is kept and just the sign replaced, so a limb caught in the middle of
                // its growth does not jump.
                o->setXScale(std::abs(o->xScale()) * info.flip);
            }
        } else {
            Group* limb = buildLimb(arms, static_cast<int>(i) + 1, n.type);
            n.obj = limb;
            built = true;
            if (!kit_.buildMode) {
                const double flip = limb->attached<PieceInfo>().flip;
                // The start size carries the mirror sign too; growing from 0.4 to -1 would turn
                // the limb inside out on the way.
                limb->setScale(0.4 * flip, 0.4);
                const int d = kit_.randInt(100, 400), dur = kit_.randInt(900, 1300);
                // New legs show from the start of their growth, so the body never stands on nothing
                // while the old legs shrink away; new arms appear a quarter into theirs.
                const double fadeDel = arms ? d + dur / 4.0 : d;
                kit_.s.animators.gradualAlpha(
                    {.obj = limb, .v1 = 1, .dur = 140, .del = fadeDel, .transIndex = common::Slot::alpha});
                kit_.s.animators.scaleObj({.obj = limb,
                                           .xSc = flip,
                                           .ySc = 1,
                                           .dur = static_cast<double>(dur),
                                           .del = static_cast<double>(d),
                                           .ease = Ease::inOutElastic,
                                           .transIndex = common::Slot::scale});
                if (!arms) {
                    legGrew = true;
                    // In the same example the leg springs out at 200 + 500 = 700 ms. The earliest
                    // such moment among the new legs is the one the old legs wait for.
                    const double spring = d + dur / 2.0;
                    newLegsSpring = newLegsSpring ? std::min(*newLegsSpring, spring) : spring;
                }
            }
        }
    }
    // Emptied on a leg switch as well, so stackArms has to run before the next limb switch if
    // outgoing arms are to keep their place in the stack.
    oldArms_ = {};
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* o = olds[i].obj.get();
        if (o == nullptr || olds[i].taken) continue;
        if (arms) oldArms_[i] = o;
        const int dur = kit_.randInt(700, 1000);
        double del = kit_.randInt(0, 200);
        // Old legs collapse only once the new ones have sprung out (100 ms after the middle of their
        // growth), so the body never hangs over nothing.
        if (newLegsSpring) del = std::max(del, *newLegsSpring + kLegsOverlapMs - dur / 2.0);
        kit_.shrinkAway(*o, 0.1, del, dur, Ease::inOutElastic, del + 0.6 * dur, 50);
    }
    // Written before the limbs are placed, because placeArms and placeLegs read the live slots.
    for (std::size_t i = 0; i < 4; ++i) {
        live.slots[i].id = news[i].id;
        live.slots[i].obj = news[i].obj;
        staged.slots[i].id.reset();
    }
    if (arms) {
        placeArms(false);
    } else {
        placeLegs();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* o = news[i].obj.get();
        if (o == nullptr) continue;
        // Tinting comes before the limb is shown and after it is placed: both steps take an alpha
        // under 0.5 to mean a hidden limb, which gets its colour and position without a tween.
        if (news[i].previous != news[i].color) tintLimb(arms, *o, news[i].color);
        if (kit_.buildMode) o->setAlpha(1);
    }
    // Only a newly built leg can change the height of the body here; legs that were merely
    // recoloured or moved to the other pair leave it as it is.
    if (!arms && built) {
        double liftY = 0;
        // The first leg found in slot 0 or 2 speaks for the whole set. With neither there, the
        // height is 0.
        for (std::size_t i : {0U, 2U})
            if (DisplayObject* o = live.slots[i].obj.get()) {
                liftY = o->attached<PieceInfo>().bodyGrOutY;
                break;
            }
        Group& lift = *kit_.liftGr;
        // Going from y -20 to -50 waits 700 ms, so that the new legs have time to grow; going the
        // other way starts at once.
        const double delay = !kit_.buildMode && liftY < lift.y() ? 700 : 0;
        const double before = lift.y();
        // Set to the final height for the fit to measure. Any move still running is then stopped,
        // and outside build mode the former height is restored so that liftBody can travel the
        // distance visibly.
        lift.setY(liftY);
        const bool rescaled = framing_.fit({.key = FitFor::legs, .del = delay});
        if (legGrew && !rescaled) framing_.bounceShadow(kit_.root->yScale());
        kit_.s.slots.cancelTrans(&lift, common::Slot::move);
        if (!kit_.buildMode) {
            lift.setY(before);
            liftBody(delay, liftY);
        }
    }
}

// The body rises or sinks onto new legs: fast away from the old height, slowing through the middle,
// and fast again into the new one.
void Body::liftBody(double delay, double liftY) {
    // From -20 to -50 the first half ends at -35 after 250 ms and its end starts the second half.
    // Both use the move slot, so a later move of the lift group takes over from whichever half is
    // running.
    Group* lift = kit_.liftGr.get();
    if (lift == nullptr) return;
    const double mid = (lift->y() + liftY) / 2;
    // The second half starts later from a callback, so it holds the group through a Ref and not
    // through the raw pointer.
    const platform::Ref<DisplayObject> ref(lift);
    kit_.s.animators.moveXY(
        {.obj = lift,
         .y = mid,
         .dur = 250,
         .del = delay,
         .ease = Ease::outCirc,
         .func =
             [this, ref, liftY] {
                 kit_.s.animators.moveXY(
                     {.obj = ref, .y = liftY, .dur = 250, .ease = Ease::inCirc, .transIndex = common::Slot::move});
             },
         .transIndex = common::Slot::move});
}

// Puts each arm at its torso socket. `instant` is passed on to the holes only; whether an arm
// jumps or glides depends on its own alpha.
void Body::placeArms(bool instant) {
    Group* torso = kit_.cur.torso ? dynamic_cast<Group*>(kit_.cur.torso->obj.get()) : nullptr;
    if (torso == nullptr || !kit_.cur.arms) return;
    const TorsoParts& parts = torso->attached<TorsoParts>();
    const bool twoPairs = static_cast<bool>(kit_.cur.arms->slots[2].obj);
    const std::vector<platform::Point>& sockets = parts.element.sockets(twoPairs);
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* arm = kit_.cur.arms->slots[i].obj.get();
        if (arm == nullptr || i >= sockets.size()) continue;
        const PieceInfo& info = arm->attached<PieceInfo>();
        double shift = 0;
        if (info.isWing) {
            const std::optional<double> off = i < 2 ? parts.element.wingTopOffsetX : parts.element.wingBotOffsetX;
            // The offset is mirrored for the odd indexes, so 10 moves the wings of a pair by +10
            // and -10. Ordinary arms sit exactly on the socket.
            shift = off.value_or(0) * (i % 2 == 1 ? -1 : 1);
        }
        const double x = sockets[i].x + shift, y = sockets[i].y;
        if (arm->alpha() < 0.5) {
            // A move still under way would otherwise pull the arm off the position set next.
            kit_.s.slots.cancelTrans(arm, common::Slot::move);
            arm->setPosition(x, y);
        } else {
            // Duration and delay are drawn anew for each arm, so the arms do not glide in
            // lockstep.
            kit_.s.animators.moveXY({.obj = arm,
                                     .x = x,
                                     .y = y,
                                     .dur = static_cast<double>(kit_.randInt(200, 300)),
                                     .del = static_cast<double>(kit_.randInt(0, 80)),
                                     .ease = Ease::outSine,
                                     .transIndex = common::Slot::move});
        }
    }
    // The holes come last and are updated on every placement, since they depend on which slots
    // hold an arm and on whether there are two pairs.
    updateArmHoles(instant);
}

void Body::placeLegs() {
    Group* torso = kit_.cur.torso ? dynamic_cast<Group*>(kit_.cur.torso->obj.get()) : nullptr;
    if (torso == nullptr || !kit_.cur.legs) return;
    const TorsoParts& parts = torso->attached<TorsoParts>();
    const bool twoPairs = static_cast<bool>(kit_.cur.legs->slots[2].obj);
    // The torso lists separate positions for one pair and for two; an index beyond the list leaves
    // that leg where it is.
    const std::vector<platform::Point>& at = twoPairs ? parts.element.legPos2Pairs : parts.element.legPos1Pair;
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* leg = kit_.cur.legs->slots[i].obj.get();
        if (leg == nullptr || i >= at.size()) continue;
        const PieceInfo& info = leg->attached<PieceInfo>();
        const double x = at[i].x + info.xOffset * (i % 2 == 1 ? -1 : 1);
        // The height belongs to the leg's type and is set at once, even for a visible leg; just
        // the sideways move is animated.
        leg->setY(info.legY);
        if (leg->alpha() < 0.5) {
            kit_.s.slots.cancelTrans(leg, common::Slot::move);
            leg->setX(x);
        } else {
            kit_.s.animators.moveXY({.obj = leg,
                                     .x = x,
                                     .dur = static_cast<double>(kit_.randInt(200, 350)),
                                     .del = static_cast<double>(kit_.randInt(0, 150)),
                                     .ease = Ease::outSine,
                                     .transIndex = common::Slot::move});
        }
    }
}

// Sets where the arms stand among the body's children. Wings are put in with the torso as
// reference and arms without one. The first limb of a pair decides for both, so a pair is expected
// to be all wings or all arms.
void Body::arrangeArms() {
    if (!kit_.cur.arms || !kit_.bodyGr) return;
    Group& body = *kit_.bodyGr;
    auto& slots = kit_.cur.arms->slots;
    DisplayObject* torso = kit_.cur.torso ? kit_.cur.torso->obj.get() : nullptr;
    auto isWing = [](DisplayObject* obj) {
        auto* info = obj != nullptr ? obj->findAttached<PieceInfo>() : nullptr;
        return info != nullptr && info->isWing;
    };
    const std::span<characters::PartSlot> lower(slots.data() + 2, 2), upper(slots.data(), 2);
    if (DisplayObject* arm3 = slots[2].obj.get()) {
        DisplayObject* old1 = oldArms_[0].get();
        if (isWing(arm3)) {
            // When the upper arms are going and the lower ones remain, the lower ones step into
            // the outgoing arms' places in the stack rather than being put in afresh.
            putRun(body, lower, torso, false);
        } else if (!slots[0].obj && old1 != nullptr && !isWing(old1)) {
            DisplayObject* old2 = oldArms_[1].get();
            // An old arm can serve as a reference only while it is still a child of the body;
            // otherwise the new one is simply inserted.
            if (old1->parent() == &body) {
                placeBy(body, *arm3, *old1, false);
            } else {
                body.insert(*arm3);
            }
            if (DisplayObject* arm4 = slots[3].obj.get()) {
                if (old2 != nullptr && old2->parent() == &body) {
                    placeBy(body, *arm4, *old2, false);
                } else {
                    body.insert(*arm4);
                }
            }
        } else {
            putRun(body, lower, nullptr, false);
        }
    }
    if (DisplayObject* arm1 = slots[0].obj.get()) putRun(body, upper, isWing(arm1) ? torso : nullptr, false);
}

void Body::stackTorso() {
    if (kit_.cur.torso)
        if (DisplayObject* torso = kit_.cur.torso->obj.get()) kit_.bodyGr->insert(*torso);
    // The torso and the head go in before the arms are arranged, because wings are placed by the
    // torso.
    kit_.bodyGr->insert(*kit_.headNeckGr);
    arrangeArms();
}

void Body::stackLegs() {
    // Legs go into the root and not into the lift group, so raising or lowering the body leaves
    // them standing where they are.
    if (kit_.cur.legs) putRun(*kit_.root, kit_.cur.legs->slots, nullptr, false);
    kit_.root->insert(*kit_.liftGr);
}

void Body::stackArms() {
    // The current arms must have their places first, since the outgoing ones are then placed by
    // them.
    arrangeArms();
    if (!kit_.cur.arms) return;
    // An outgoing arm stays beside the arm that took its slot while it shrinks away.
    Group& body = *kit_.bodyGr;
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* old = oldArms_[i].get();
        DisplayObject* now = kit_.cur.arms->slots[i].obj.get();
        if (old == nullptr || now == nullptr || now->parent() != &body) continue;
        const bool oldWing = old->attached<PieceInfo>().isWing;
        const bool newWing = now->attached<PieceInfo>().isWing;
        // Arm for arm or wing for wing, the two share a place. An upper arm replaced by a wing is
        // inserted into the body again, because the wing's place is set by the torso. In the
        // remaining cases the old limb stays where it is.
        if (oldWing == newWing) {
            placeBy(body, *old, *now, false);
        } else if (newWing && i < 2) {
            body.insert(*old);
        }
    }
}

}  // namespace creature
