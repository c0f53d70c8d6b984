// The torso, the shadow under it, and the arms and legs that hang on it.
#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/geometry.hpp"
#include "common/transition_slots.hpp"
#include "creature/rig/character.hpp"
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

double character::calcShadowSc(std::optional<double> charSc, const std::optional<Props>& torsoID) const {
    const DisplayObject* image = shadow_.image.get();
    if (image == nullptr || image->width() <= 0) return 1;
    const double sc = charSc.value_or(char_ ? char_->yScale() : 1);
    std::optional<Props> id = torsoID;
    if (!id && curParts_.torso) id = curParts_.torso->id;
    const bool baby = id && !id->empty() && (*id)[0] == "T0";
    const double minWidth = baby ? 240 : shadow_.minWidth;
    const DisplayObject* torso = curParts_.torso ? curParts_.torso->obj.get() : nullptr;
    const double torsoW = torso != nullptr ? torso->width() : 0;
    return std::max(minWidth, torsoW) / image->width() * sc;
}

void character::bounceShadow(double charSc) {
    DisplayObject* image = shadow_.image.get();
    if (image == nullptr) return;
    const double w = calcShadowSc(charSc);
    const platform::Ref<DisplayObject> ref(image);
    s_.animators.gradualAlpha(
        {.obj = image,
         .v1 = 0.7,
         .dur = 200,
         .del = 350,
         .func =
             [this, ref] {
                 s_.animators.gradualAlpha(
                     {.obj = ref, .v1 = 1, .dur = 300, .del = 100, .transIndex = common::alphaTransIndex});
             },
         .transIndex = common::alphaTransIndex});
    s_.animators.scaleObj(
        {.obj = image,
         .xSc = w / 1.2,
         .dur = 300,
         .del = 350,
         .func =
             [this, ref, w] {
                 s_.animators.scaleObj(
                     {.obj = ref, .xSc = w, .dur = 300, .ease = Ease::outCirc, .transIndex = common::scTransIndex});
             },
         .transIndex = common::scTransIndex});
}

void character::switchTorso() {
    const characters::TorsoCatalogue& cat = *modules_.torso;
    const std::optional<Props> staged = nextParts_.torso ? nextParts_.torso->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    const Changes changes = getPartChanges("torso", type, colorType);
    if (!curParts_.torso) curParts_.torso.emplace();
    auto* old = dynamic_cast<Group*>(curParts_.torso->obj.get());
    Group* fresh = nullptr;
    if (changes.graphic) {
        const std::optional<characters::TorsoElement> element = cat.getElement(type);
        if (!element) return;
        charState().onSwitching = true;
        fresh = make<Group>();
        fresh->setName("torso");
        prepare(*fresh, "torso");
        fresh->setY(element->y);
        curParts_.torso->obj = fresh;
        auto& parts = fresh->attached<TorsoParts>();
        parts.element = *element;
        auto* image = s_.engine.stage().create<platform::Image>(fresh, std::filesystem::path(element->photo),
                                                                element->w, element->h);
        s_.slots.initTransitions(*image);
        if (element->pngColor) image->attached<characters::PngColor>().name = *element->pngColor;
        parts.image = image;
        for (auto& hole : parts.holes) {
            auto* circle =
                s_.engine.stage().create<platform::Image>(fresh, std::filesystem::path(characters::torsoCirclePhoto),
                                                          characters::torsoCircleSize, characters::torsoCircleSize);
            s_.slots.initTransitions(*circle);
            circle->setAlpha(0);
            hole = circle;
        }
        // Measure with the new neck height.
        Group& headNeck = *headNeckGr_;
        s_.slots.cancelTrans(&headNeck, common::moveTransIndex);
        const double headNeckY = headNeck.y();
        headNeck.setY(element->headNeckPos.y);
        const bool rescaled = fitCharToScreen({.key = "torso", .newObj = fresh, .oldObj = old});
        std::optional<double> shadowSc;
        if (!rescaled) shadowSc = calcShadowSc(std::nullopt, staged);
        // The limits of this torso replace those of the last one: a torso without them frees the body.
        auto& limits = bodyGr_->attached<PoseLimits>();
        limits.maxY = element->maxBodyGrY;
        limits.maxRot = element->maxBodyGrRot ? std::optional(std::abs(*element->maxBodyGrRot)) : std::nullopt;

        if (old != nullptr) {
            old->setTapListener({});
            old->setTouchListener({});
            headNeck.setY(headNeckY);
            s_.animators.moveXY({.obj = &headNeck,
                                 .y = element->headNeckPos.y,
                                 .dur = 350,
                                 .ease = Ease::outSine,
                                 .transIndex = common::moveTransIndex});
            auto& oldParts = old->attached<TorsoParts>();
            DisplayObject* oldImage = oldParts.image.get();
            const double rx = oldImage != nullptr && oldImage->width() > 0 ? element->w / oldImage->width() : 1;
            const double ry = oldImage != nullptr && oldImage->height() > 0 ? element->h / oldImage->height() : 1;
            tint(oldImage, colorType, true);
            const std::string oldPng = oldImage != nullptr && oldImage->findAttached<characters::PngColor>()
                                           ? oldImage->findAttached<characters::PngColor>()->name
                                           : colorType;
            for (auto& hole : oldParts.holes) tint(hole.get(), oldPng, true);
            s_.animators.moveXY(
                {.obj = old, .y = element->y, .dur = 200, .ease = Ease::inSine, .transIndex = common::moveTransIndex});
            s_.animators.scaleObj({.obj = old,
                                   .xSc = rx,
                                   .ySc = ry,
                                   .dur = 200,
                                   .ease = Ease::inSine,
                                   .transIndex = common::scTransIndex});
            s_.animators.gradualAlpha({.obj = old,
                                       .v1 = 0,
                                       .dur = 100,
                                       .del = 80,
                                       .func =
                                           [this, ref = platform::Ref<DisplayObject>(old)] {
                                               if (DisplayObject* o = ref.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                           },
                                       .transIndex = common::alphaTransIndex});
            fresh->setAlpha(0);
            fresh->setScale(common::twoDistMatch(rx, 0.5, 1.6, 0.7, 1.3, true),
                            common::twoDistMatch(ry, 0.5, 1.6, 0.8, 1.2, true));
            s_.animators.scaleObj({.obj = fresh,
                                   .sc = 1,
                                   .dur = 200,
                                   .del = 60,
                                   .ease = Ease::inSine,
                                   .transIndex = common::scTransIndex});
            s_.animators.gradualAlpha({.obj = fresh,
                                       .v1 = 1,
                                       .dur = 200,
                                       .del = 60,
                                       .func =
                                           [this] {
                                               if (char_) charState().onSwitching = false;
                                           },
                                       .transIndex = common::alphaTransIndex});
            if (shadowSc && shadow_.image)
                s_.animators.scaleObj({.obj = shadow_.image,
                                       .xSc = *shadowSc,
                                       .dur = 200,
                                       .del = 60,
                                       .ease = Ease::inSine,
                                       .transIndex = common::scTransIndex});
        } else {
            charState().onSwitching = false;
            if (shadowSc && shadow_.image) {
                s_.slots.cancelTrans(shadow_.image.get(), common::scTransIndex);
                shadow_.image->setXScale(*shadowSc);
            }
        }
        placeArms(true);
        placeLegs();
    }
    if (changes.color) {
        auto* torso = dynamic_cast<Group*>(curParts_.torso->obj.get());
        if (torso != nullptr) {
            auto& parts = torso->attached<TorsoParts>();
            DisplayObject* image = parts.image.get();
            tint(image, colorType, !changes.graphic);
            const auto* png = image != nullptr ? image->findAttached<characters::PngColor>() : nullptr;
            for (auto& hole : parts.holes) tint(hole.get(), png != nullptr ? png->name : colorType, true);
        }
    }
    curParts_.torso->id = staged;
    nextParts_.torso->id.reset();
}

void character::updateArmHoles(bool instant) {
    Group* torso = curParts_.torso ? dynamic_cast<Group*>(curParts_.torso->obj.get()) : nullptr;
    if (torso == nullptr || !curParts_.arms) return;
    auto& parts = torso->attached<TorsoParts>();
    const double dur = instant ? 1 : 200, base = instant ? 0 : 150;
    const bool twoPairs = static_cast<bool>(curParts_.arms->slots[2].obj);
    const std::vector<platform::Point>& sockets = parts.element.sockets(twoPairs);
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* hole = parts.holes[i].get();
        if (hole == nullptr) continue;
        DisplayObject* arm = curParts_.arms->slots[i].obj.get();
        const PieceInfo* info = arm != nullptr ? arm->findAttached<PieceInfo>() : nullptr;
        double alpha = 0, sc = 0.2, del = instant ? 0 : 3.5 * base;
        if (arm != nullptr && info != nullptr && !info->isWing) {
            alpha = 1, sc = std::min(info->holeSc, 1.15), del = base;
            if (hole->alpha() < 0.05) hole->setScale(0.1);
        }
        s_.animators.gradualAlpha({.obj = hole,
                                   .v1 = alpha,
                                   .dur = dur,
                                   .del = del,
                                   .ease = Ease::outExpo,
                                   .transIndex = common::alphaTransIndex});
        s_.animators.scaleObj(
            {.obj = hole, .sc = sc, .dur = dur, .del = del, .ease = Ease::outExpo, .transIndex = common::scTransIndex});
        if (i < sockets.size()) {
            const double x = sockets[i].x, y = sockets[i].y - torso->y();
            if (hole->x() == 0) {
                hole->setPosition(x, y);
            } else {
                s_.animators.moveXY(
                    {.obj = hole, .x = x, .y = y, .dur = dur, .del = base, .transIndex = common::moveTransIndex});
            }
        }
    }
}

// ---- Limbs ----

platform::Group* character::buildLimb(bool arms, int slot, const std::string& type) {
    auto& stage = s_.engine.stage();
    auto* limb = make<Group>();
    limb->setName(std::string(arms ? "arm" : "leg") + std::to_string(slot));
    limb->setAlpha(0);
    prepare(*limb, arms ? "arms" : "legs");
    auto& info = limb->attached<PieceInfo>();
    auto& parts = limb->attached<LimbParts>();
    info.type = type;
    const bool flip = (arms ? modules_.arms->isFlip(slot) : modules_.legs->isFlip(slot));
    info.flip = flip ? -1 : 1;
    auto image = [&](Group* parent, const characters::LimbSegment& seg,
                     const std::optional<std::string>& png) -> DisplayObject* {
        auto* img = stage.create<platform::Image>(parent, std::filesystem::path(seg.photo), seg.w, seg.h);
        img->setAnchor(seg.pivotX(), seg.pivotY());
        s_.slots.initTransitions(*img);
        if (png) img->attached<characters::PngColor>().name = *png;
        return img;
    };
    auto segmentGroup = [&](const characters::LimbSegment& seg, const char* name) {
        auto* g = stage.create<Group>(limb);
        g->setName(name);
        g->setPosition(seg.x, seg.y);
        s_.slots.initTransitions(*g);
        return g;
    };
    if (arms) {
        const std::optional<characters::ArmElement> el = modules_.arms->getElement(type);
        if (el) {
            if (el->bot) {
                Group* botGr = segmentGroup(*el->bot, "botGr");
                parts.botGr = botGr;
                if (el->hand) {
                    auto* handGr = stage.create<Group>(botGr);
                    handGr->setName("handGr");
                    handGr->setPosition(el->hand->x, el->hand->y);
                    s_.slots.initTransitions(*handGr);
                    characters::LimbSegment hand = *el->hand;
                    hand.x = hand.y = 0;
                    parts.hand = image(handGr, hand, std::nullopt);
                    parts.handGr = handGr;
                    if (el->hand->maxRot) handGr->attached<PieceInfo>().maxRot = std::abs(*el->hand->maxRot);
                }
                parts.bot = image(botGr, *el->bot, el->botPngColor);
                if (el->bot->maxRot) parts.bot->attached<PieceInfo>().maxRot = std::abs(*el->bot->maxRot);
            }
            parts.top = image(limb, el->top, el->topPngColor);
            info.holeSc = el->holeSc;
            info.isWing = el->isWing;
        }
    } else {
        const std::optional<characters::LegElement> el = modules_.legs->getElement(type);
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
            info.legY = el->y;
            info.bodyGrOutY = el->bodyGrOutY;
            info.xOffset = el->xOffset.value_or(0);
            if (el->maxRot) info.maxRot = std::abs(*el->maxRot);
            limb->setY(el->y);
            if (slot == 1) parts.tuning = characters::LegTuning::of(el);
        }
    }
    limb->setXScale(info.flip);
    // A limb made while a clip runs joins its pose at once.
    if (params_.heldRotation) {
        const std::string_view part = arms ? "arms" : "legs";
        if (auto r = params_.heldRotation(part, slot, "whole")) limb->setRotation(*r);
        if (auto r = params_.heldRotation(part, slot, "botGr"); r && parts.botGr) parts.botGr->setRotation(*r);
        if (arms) {
            if (auto r = params_.heldRotation(part, slot, "handGr"); r && parts.handGr) parts.handGr->setRotation(*r);
        } else if (auto r = params_.heldRotation(part, slot, "foot"); r && parts.foot) {
            parts.foot->setRotation(*r);
        }
    }
    return limb;
}

void character::tintLimb(bool arms, DisplayObject& obj, const std::string& colorType) {
    if (!obj.alive()) return;
    const bool anim = obj.alpha() > 0.5;
    // The limb's colour, then its hand's or foot's; a missing one is the whole colour type.
    const std::vector<std::string> pieces = common::extractSubstrings(colorType, "+");
    const std::string limbC = !pieces.empty() ? pieces[0] : colorType;
    const std::string endC = pieces.size() > 1 ? pieces[1] : colorType;
    auto& parts = obj.attached<LimbParts>();
    tint(parts.top.get(), limbC, anim);
    tint(parts.bot.get(), limbC, anim);
    tint(arms ? parts.hand.get() : parts.foot.get(), endC, anim);
}

void character::switchLimbs(bool arms) {
    characters::LimbsEntry& live = arms ? *curParts_.arms : *curParts_.legs;
    characters::LimbsEntry& staged = arms ? *nextParts_.arms : *nextParts_.legs;
    const characters::PartCatalogue& cat = arms ? static_cast<const characters::PartCatalogue&>(*modules_.arms)
                                                : static_cast<const characters::PartCatalogue&>(*modules_.legs);
    struct Old {
        std::string type, color;
        platform::Ref<DisplayObject> obj;
        bool taken = false;
    };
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
        if (n.type.empty()) continue;
        const std::size_t partner = (i + 2) % 4;
        if (n.type == olds[i].type && olds[i].obj) {
            n.obj = olds[i].obj, olds[i].taken = true, n.previous = olds[i].color;
        } else if (olds[partner].obj && !olds[partner].taken && n.type == olds[partner].type &&
                   news[partner].type != olds[partner].type) {
            n.obj = olds[partner].obj, olds[partner].taken = true, n.previous = olds[partner].color;
            // Changing pairs flips the limb to the side of its new slot.
            if (DisplayObject* o = n.obj.get()) {
                auto& info = o->attached<PieceInfo>();
                info.flip = cat.isFlip(static_cast<int>(i) + 1) ? -1 : 1;
                o->setXScale(std::abs(o->xScale()) * info.flip);
            }
        } else {
            Group* limb = buildLimb(arms, static_cast<int>(i) + 1, n.type);
            n.obj = limb;
            built = true;
            if (!buildMode_) {
                const double flip = limb->attached<PieceInfo>().flip;
                limb->setScale(0.4 * flip, 0.4);
                const int d = randInt(100, 400), dur = randInt(900, 1300);
                // New legs show from the start of their growth, so the body never stands on nothing
                // while the old legs shrink away; new arms appear a quarter into theirs.
                const double fadeDel = arms ? d + dur / 4.0 : d;
                s_.animators.gradualAlpha(
                    {.obj = limb, .v1 = 1, .dur = 140, .del = fadeDel, .transIndex = common::alphaTransIndex});
                s_.animators.scaleObj({.obj = limb,
                                       .xSc = flip,
                                       .ySc = 1,
                                       .dur = static_cast<double>(dur),
                                       .del = static_cast<double>(d),
                                       .ease = Ease::inOutElastic,
                                       .transIndex = common::scTransIndex});
                if (!arms) {
                    legGrew = true;
                    const double spring = d + dur / 2.0;
                    newLegsSpring = newLegsSpring ? std::min(*newLegsSpring, spring) : spring;
                }
            }
        }
    }
    extras_.arms = {};
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* o = olds[i].obj.get();
        if (o == nullptr || olds[i].taken) continue;
        if (arms) extras_.arms[i] = o;
        const int dur = randInt(700, 1000);
        double del = randInt(0, 200);
        // Old legs collapse only once the new ones have sprung out (100 ms after the middle of their
        // growth), so the body never hangs over nothing.
        if (newLegsSpring) del = std::max(del, *newLegsSpring + kLegsOverlapMs - dur / 2.0);
        shrinkAway(*o, 0.1, del, dur, Ease::inOutElastic, del + 0.6 * dur, 50);
    }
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
        if (news[i].previous != news[i].color) tintLimb(arms, *o, news[i].color);
        if (buildMode_) o->setAlpha(1);
    }
    if (!arms && built) {
        double liftY = 0;
        for (std::size_t i : {0U, 2U})
            if (DisplayObject* o = live.slots[i].obj.get()) {
                liftY = o->attached<PieceInfo>().bodyGrOutY;
                break;
            }
        Group& lift = *liftGr_;
        const double delay = !buildMode_ && liftY < lift.y() ? 700 : 0;
        const double before = lift.y();
        lift.setY(liftY);
        const bool rescaled = fitCharToScreen({.key = "legs", .del = delay});
        if (legGrew && !rescaled) bounceShadow(char_->yScale());
        s_.slots.cancelTrans(&lift, common::moveTransIndex);
        if (!buildMode_) {
            lift.setY(before);
            liftBody(delay, liftY);
        }
    }
}

// The body rises or sinks onto new legs: fast away from the old height, slowing through the middle,
// and fast again into the new one.
void character::liftBody(double delay, double liftY) {
    Group* lift = liftGr_.get();
    if (lift == nullptr) return;
    const double mid = (lift->y() + liftY) / 2;
    const platform::Ref<DisplayObject> ref(lift);
    s_.animators.moveXY(
        {.obj = lift,
         .y = mid,
         .dur = 250,
         .del = delay,
         .ease = Ease::outCirc,
         .func =
             [this, ref, liftY] {
                 s_.animators.moveXY(
                     {.obj = ref, .y = liftY, .dur = 250, .ease = Ease::inCirc, .transIndex = common::moveTransIndex});
             },
         .transIndex = common::moveTransIndex});
}

void character::placeArms(bool instant) {
    Group* torso = curParts_.torso ? dynamic_cast<Group*>(curParts_.torso->obj.get()) : nullptr;
    if (torso == nullptr || !curParts_.arms) return;
    const TorsoParts& parts = torso->attached<TorsoParts>();
    const bool twoPairs = static_cast<bool>(curParts_.arms->slots[2].obj);
    const std::vector<platform::Point>& sockets = parts.element.sockets(twoPairs);
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* arm = curParts_.arms->slots[i].obj.get();
        if (arm == nullptr || i >= sockets.size()) continue;
        const PieceInfo& info = arm->attached<PieceInfo>();
        double shift = 0;
        if (info.isWing) {
            const std::optional<double> off = i < 2 ? parts.element.wingTopOffsetX : parts.element.wingBotOffsetX;
            shift = off.value_or(0) * (i % 2 == 1 ? -1 : 1);
        }
        const double x = sockets[i].x + shift, y = sockets[i].y;
        if (arm->alpha() < 0.5) {
            s_.slots.cancelTrans(arm, common::moveTransIndex);
            arm->setPosition(x, y);
        } else {
            s_.animators.moveXY({.obj = arm,
                                 .x = x,
                                 .y = y,
                                 .dur = static_cast<double>(randInt(200, 300)),
                                 .del = static_cast<double>(randInt(0, 80)),
                                 .ease = Ease::outSine,
                                 .transIndex = common::moveTransIndex});
        }
    }
    updateArmHoles(instant);
}

void character::placeLegs() {
    Group* torso = curParts_.torso ? dynamic_cast<Group*>(curParts_.torso->obj.get()) : nullptr;
    if (torso == nullptr || !curParts_.legs) return;
    const TorsoParts& parts = torso->attached<TorsoParts>();
    const bool twoPairs = static_cast<bool>(curParts_.legs->slots[2].obj);
    const std::vector<platform::Point>& at = twoPairs ? parts.element.legPos2Pairs : parts.element.legPos1Pair;
    for (std::size_t i = 0; i < 4; ++i) {
        DisplayObject* leg = curParts_.legs->slots[i].obj.get();
        if (leg == nullptr || i >= at.size()) continue;
        const PieceInfo& info = leg->attached<PieceInfo>();
        const double x = at[i].x + info.xOffset * (i % 2 == 1 ? -1 : 1);
        leg->setY(info.legY);
        if (leg->alpha() < 0.5) {
            s_.slots.cancelTrans(leg, common::moveTransIndex);
            leg->setX(x);
        } else {
            s_.animators.moveXY({.obj = leg,
                                 .x = x,
                                 .dur = static_cast<double>(randInt(200, 350)),
                                 .del = static_cast<double>(randInt(0, 150)),
                                 .ease = Ease::outSine,
                                 .transIndex = common::moveTransIndex});
        }
    }
}

}  // namespace creature
