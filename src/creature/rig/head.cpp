// The head: the face and its morph, the neck, the nose, the ears and the hair.
#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/geometry.hpp"
#include "common/log.hpp"
#include "common/transition_slots.hpp"
#include "creature/rig/character.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;

namespace {

// Where the eyes gather on the shrinking old face, by count, for eyes behind it and the others.
characters::EyePosTable gatherTable(bool behind) {
    using characters::PosEntry;
    characters::EyePosTable t;
    auto list = [](std::initializer_list<PosEntry> entries, double sc) {
        return characters::EyePosList{std::vector<PosEntry>(entries), sc};
    };
    if (behind) {
        t.at(1) = list({{0, -70}}, 0.5);
        t.at(2) = list({{-40, -10, -16}, {40, -10, 16}}, 0.45);
        t.at(3) = list({{-40, -50, -16}, {0, -100}, {40, -50, 16}}, 0.4);
        t.at(4) = list({{-50, -40, -16}, {-30, -80, -8}, {30, -80, 8}, {50, -40, 16}}, 0.35);
        t.at(5) = list({{-60, -40, -16}, {-50, -90, -10}, {0, -120}, {50, -90, 10}, {60, -40, 16}}, 0.3);
        t.at(6) =
            list({{-60, -60, -20}, {-50, -90, -12}, {-25, -100, -5}, {25, -100, 5}, {50, -90, 12}, {60, -60, 20}}, 0.3);
    } else {
        t.at(1) = list({{0, -130}}, 0.6);
        t.at(2) = list({{-40, -130}, {40, -130}}, 0.55);
        t.at(3) = list({{-50, -150}, {0, -200}, {50, -150}}, 0.5);
        t.at(4) = list({{-70, -100}, {-30, -140}, {30, -140}, {70, -100}}, 0.4);
        t.at(5) = list({{-70, -100}, {-50, -150}, {0, -180}, {50, -150}, {70, -100}}, 0.4);
        t.at(6) = list({{-70, -100}, {-50, -150}, {-20, -180}, {20, -180}, {50, -150}, {70, -100}}, 0.35);
    }
    return t;
}

std::string voiceOf(std::string_view size) {
    if (size == "small") return "3";
    if (size == "medium") return "1";
    return "2";
}

const std::string* pngOf(const DisplayObject* obj) {
    const auto* png = obj != nullptr ? obj->findAttached<characters::PngColor>() : nullptr;
    return png != nullptr ? &png->name : nullptr;
}

}  // namespace

// ---- Face ----

void character::switchFace(const Changes& changes) {
    const characters::FaceCatalogue& cat = *modules_.face;
    if (!curParts_.face) curParts_.face.emplace();
    const std::optional<Props> staged = nextParts_.face ? nextParts_.face->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    auto* old = dynamic_cast<platform::Image*>(curParts_.face->obj.get());
    platform::Image* fresh = nullptr;
    if (changes.graphic) {
        const std::optional<characters::FaceElement> element = cat.getElement(type);
        if (!element) return;
        if (params_.setVoiceType) params_.setVoiceType(voiceOf(element->size));
        fresh = make<platform::Image>(std::filesystem::path(element->photo), element->w, element->h);
        fresh->setName("face");
        fresh->setAnchor(0.5, element->anchorY);
        prepare(*fresh, "head");
        curParts_.face->obj = fresh;
        fresh->attached<FaceInfo>().element = *element;
        if (element->pngColor) fresh->attached<characters::PngColor>().name = *element->pngColor;
        fitCharToScreen({.key = "face", .newObj = fresh, .oldObj = old});
        // This face's limits replace those of the last one: a face without them frees the head.
        headGr_->attached<PoseLimits>().maxRot =
            element->maxHeadRot ? std::optional(std::abs(*element->maxHeadRot)) : std::nullopt;
        headNeckGr_->attached<PoseLimits>().maxRot =
            element->maxNeckRot ? std::optional(std::abs(*element->maxNeckRot)) : std::nullopt;
        if (old != nullptr && !buildMode_) {
            faceMorph(*old, *fresh);
        } else if (old != nullptr) {
            // A second face in build mode simply replaces the first.
            s_.cleanup.cleanUpDisplayObjects(old);
        }
    }
    if (changes.color) {
        DisplayObject* face = curParts_.face->obj.get();
        if (changes.graphic) {
            tint(face, colorType, false);
        } else if (pngOf(face) == nullptr) {
            tint(face, colorType, true);
            recolourEyesForFace(colorType);
        }
    }
    nextParts_.face->id.reset();
    curParts_.face->id = staged;
    const std::string* png = pngOf(curParts_.face->obj.get());
    curParts_.face->colorType = png != nullptr ? *png : colorType;
}

void character::faceMorph(platform::Image& old, platform::Image& fresh) {
    const double k = params_.testCharacters ? 0.1 : 1;
    old.setTapListener({});
    old.setTouchListener({});
    fresh.setAlpha(0);
    const bool hasEyes = curParts_.eyes && curParts_.eyes->total.value_or(0) > 0;
    if (hasEyes) {
        charState().onSwitching = true;
        placeEyes({.posTable = gatherTable(areEyesBehindFace()), .offsetDel = 200, .offsetDur = 200});
    }
    adjustMouth({.scRatio = 0.6, .yOffset = 30, .dur = 200, .del = 200, .face = &old});

    const characters::FaceElement& oldEl = old.attached<FaceInfo>().element;
    const characters::FaceElement& newEl = fresh.attached<FaceInfo>().element;
    const double W = std::min(400.0, fresh.width() * 0.93 * newEl.botRatioX.value_or(1));
    const double H = std::min(400.0, fresh.height() * 0.93 * newEl.botRatioY.value_or(1));
    const double D = std::clamp(
        std::min(old.width() * oldEl.botRatioX.value_or(1), old.height() * oldEl.botRatioY.value_or(1)), 130.0, 180.0);

    auto* circle = make<platform::Circle>(D / 2);
    circle->setName("morphCircle");
    circle->attached<MorphCircle>();
    prepare(*circle, "");
    circle->setAnchor(0.5, 0.98);
    circle->setAlpha(0);
    if (old.parent() != nullptr) old.parent()->insert(old.parent()->indexOf(old), *circle);
    const std::string* oldPng = pngOf(&old);
    const std::string startColor = oldPng != nullptr ? *oldPng : modules_.face->getColorType(curParts_.face->id);
    tint(circle, startColor, false);
    const std::optional<Props> staged = nextParts_.face ? nextParts_.face->id : std::nullopt;
    const std::string* newPng = pngOf(&fresh);
    const std::string endColor = newPng != nullptr ? *newPng : modules_.face->getColorType(staged);

    const double sx = 0.8 * D / old.width(), sy = 0.8 * D / old.height();
    circle->setY(circle->y() + common::twoDistMatch(sy, 0.1, 0.35, 0, 20, true));
    const platform::Ref<DisplayObject> circleRef(circle);
    s_.animators.scaleObj({.obj = circle,
                           .xSc = W / D,
                           .ySc = H / D,
                           .dur = 600 * k,
                           .del = 200 + 50 * k,
                           .ease = Ease::inQuint,
                           .start =
                               [this, circleRef] {
                                   s_.animators.gradualAlpha(
                                       {.obj = circleRef, .v1 = 1, .dur = 200, .transIndex = common::alphaTransIndex});
                               },
                           .transIndex = common::scTransIndex});
    const double m = std::max(std::abs(sx - old.xScale()), std::abs(sy - old.yScale()));
    const double B = common::twoDistMatch(m, 0.4, 0.7, 1.15 * 600 * k, 2 * 600 * k);
    const double S = 0.42 * B;
    const platform::Ref<platform::Image> freshRef(&fresh);
    s_.animators.scaleObj({.obj = &old,
                           .xSc = sx,
                           .ySc = sy,
                           .dur = S,
                           .del = 200,
                           .ease = Ease::inOutCirc,
                           .func =
                               [this, oldRef = platform::Ref<DisplayObject>(&old), freshRef, endColor] {
                                   if (DisplayObject* o = oldRef.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                   faceMorphEnd(freshRef.get(), endColor);
                               },
                           .transIndex = common::scTransIndex});
    // The circle takes the new colour, then the new face springs out of it.
    const double Tc = 200 + 0.9 * S;
    auto settle = std::make_shared<double>(0);
    tinter_.setColor({.obj = circle,
                      .colorType = endColor,
                      .anim = true,
                      .dur = 200 * k,
                      .del = Tc,
                      .func = [this, circleRef, settle] {
                          const double fade = *settle > 0 ? *settle / 10 : 50;
                          s_.animators.gradualAlpha({.obj = circleRef,
                                                     .v1 = 0,
                                                     .dur = fade,
                                                     .func =
                                                         [this, circleRef] {
                                                             if (DisplayObject* c = circleRef.get())
                                                                 s_.cleanup.cleanUpDisplayObjects(c);
                                                         },
                                                     .transIndex = common::alphaTransIndex});
                      }});
    s_.animators.scaleObj(
        {.obj = &fresh,
         .sc = fresh.xScale(),
         .dur = 0,
         .del = Tc + 0.85 * 200 * k,
         .start =
             [this, freshRef, circleRef, D, settle, k] {
                 platform::Image* f = freshRef.get();
                 DisplayObject* c = circleRef.get();
                 if (f == nullptr) return;
                 const double cx = c != nullptr ? c->xScale() : 1, cy = c != nullptr ? c->yScale() : 1;
                 f->setScale(0.95 * D * cx / f->width(), 0.95 * D * cy / f->height());
                 const double c0 = std::max(std::abs(1 - f->xScale()), std::abs(1 - f->yScale()));
                 const double T = common::twoDistMatch(c0, 0, 0.6, 500 * k, 1000 * k);
                 *settle = T;
                 f->setAlpha(1);
                 const Ease settleEase = params_.testCharacters ? Ease::outCirc : Ease::outElastic;
                 s_.animators.scaleObj(
                     {.obj = f, .sc = 1, .dur = T, .ease = settleEase, .transIndex = common::scTransIndex});
             },
         .transIndex = common::scTransIndex});
    extras_.face = {circleRef, platform::Ref<DisplayObject>(&old)};
}

void character::recolourEyesForFace(const std::string& faceColor) {
    if (!curParts_.eyes) return;
    const bool behind = areEyesBehindFace();
    const std::vector<std::string> colors = curParts_.eyes->colorTypeTb.value_or(std::vector<std::string>{});
    const int total = curParts_.eyes->total.value_or(0);
    for (int i = 0; i < total; ++i) {
        DisplayObject* eye = curParts_.eyes->slots[static_cast<std::size_t>(i)].obj.get();
        if (eye == nullptr) continue;
        EyeTint t{.fromFaceChange = true};
        if (colors.size() > 3 && colors[3] == "face")
            t.backC = behind ? faceColor : characters::palette::getDarkColorType(faceColor);
        if (colors.size() > 4 && colors[4] == "face") t.lidC = faceColor;
        if (!tintEye(*eye, t)) break;
    }
}

void character::faceMorphEnd(platform::Image* newFace, const std::string& endColor) {
    if (!char_) return;
    if (curParts_.eyes && curParts_.eyes->total.value_or(0) > 0) {
        placeEyes({.offsetDel = 60, .offsetDur = 100});
        recolourEyesForFace(endColor);
    }
    (void)newFace;
    adjustMouth({.dur = 200});
    if (!buildMode_) {
        adjustEars({.sc = curParts_.ears ? curParts_.ears->sc.value_or(1) : 1});
        adjustNose();
        adjustHair();
    }
}

// ---- Neck ----

void character::switchNeck(const Changes& changes) {
    const characters::NeckCatalogue& cat = *modules_.neck;
    if (!curParts_.neck) curParts_.neck.emplace();
    const std::optional<Props> staged = nextParts_.neck ? nextParts_.neck->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    const double b = params_.testCharacters ? 40 : 200;
    if (changes.graphic) {
        const std::optional<characters::NeckElement> el = cat.getElement(type);
        if (!el) return;
        DisplayObject* old = curParts_.neck->obj.get();
        auto* fresh = makeImage(*el);
        fresh->setName("neck");
        prepare(*fresh, "head");
        curParts_.neck->obj = fresh;
        s_.slots.cancelTrans(headGr_.get(), common::moveTransIndex);
        auto& info = fresh->attached<NeckInfo>();
        info.headPosY = el->headPosY;
        info.wRatio = el->wRatio.value_or(1);
        if (el->pngColor) fresh->attached<characters::PngColor>().name = *el->pngColor;
        if (old == nullptr) {
            headGr_->setY(el->headPosY);
        } else {
            old->setTapListener({});
            s_.animators.moveXY({.obj = headGr_,
                                 .y = el->headPosY,
                                 .dur = 4 * b,
                                 .ease = Ease::outExpo,
                                 .transIndex = common::moveTransIndex});
            const double xs = old->width() > 0 ? fresh->width() * info.wRatio / old->width() : 1;
            const double ys = old->height() > 0 ? fresh->height() / old->height() : 1;
            const double d0 = ys < 1 ? 0.7 * b : 0;
            tint(old, colorType, true, 250, d0);
            s_.animators.scaleObj({.obj = old,
                                   .xSc = xs,
                                   .ySc = ys,
                                   .dur = b,
                                   .del = d0,
                                   .ease = Ease::inSine,
                                   .transIndex = common::scTransIndex});
            s_.animators.gradualAlpha({.obj = old,
                                       .v1 = 0,
                                       .dur = 0.5 * b,
                                       .del = d0 + 0.4 * b,
                                       .func =
                                           [this, ref = platform::Ref<DisplayObject>(old)] {
                                               if (DisplayObject* o = ref.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                           },
                                       .transIndex = common::alphaTransIndex});
            fresh->setAlpha(0);
            s_.animators.gradualAlpha(
                {.obj = fresh, .v1 = 1, .dur = b, .del = d0 + 0.3 * b, .transIndex = common::alphaTransIndex});
        }
    }
    if (changes.color) tint(curParts_.neck->obj.get(), colorType, !changes.graphic);
    curParts_.neck->id = staged;
    nextParts_.neck->id.reset();
}

// ---- Nose ----

void character::switchNose(const Changes& changes, bool faceChangeGraphic) {
    const characters::NoseCatalogue& cat = *modules_.nose;
    if (!curParts_.nose) curParts_.nose.emplace();
    const std::optional<Props> staged = nextParts_.nose ? nextParts_.nose->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    DisplayObject* nose = curParts_.nose->obj.get();
    if (changes.graphic) {
        DisplayObject* old = nose;
        nose = nullptr;
        curParts_.nose->obj.reset();
        if (!type.empty()) {
            if (auto el = cat.getElement(type)) {
                auto* img = makeImage(*el);
                img->setName("nose");
                img->setAlpha(0);
                s_.slots.initTransitions(*img);
                if (const characters::FaceElement* face = faceElement())
                    img->setPosition(face->nosePos.x.value_or(0), face->nosePos.y);
                img->attached<PieceInfo>().atBack = el->atBack;
                curParts_.nose->obj = img;
                nose = img;
            }
        }
        if (old != nullptr) {
            s_.slots.cancelAllTrans(old);
            const int r = randInt(0, 120), t = randInt(150, faceChangeGraphic ? 300 : 450);
            s_.animators.gradualAlpha({.obj = old,
                                       .v1 = 0,
                                       .dur = static_cast<double>(t),
                                       .del = 1.1 * r,
                                       .func =
                                           [this, ref = platform::Ref<DisplayObject>(old)] {
                                               if (DisplayObject* o = ref.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                           },
                                       .transIndex = common::alphaTransIndex});
            s_.animators.scaleObj({.obj = old,
                                   .sc = 0.1,
                                   .dur = static_cast<double>(t),
                                   .del = static_cast<double>(r),
                                   .ease = Ease::inCirc,
                                   .transIndex = common::scTransIndex});
            if (faceChangeGraphic)
                s_.animators.moveXY({.obj = old,
                                     .y = std::min(old->y() + 50, -100.0),
                                     .dur = static_cast<double>(t),
                                     .del = static_cast<double>(r),
                                     .ease = Ease::inCirc,
                                     .transIndex = common::moveTransIndex});
            extras_.nose.emplace_back(old);
        }
        if (nose != nullptr && (buildMode_ || !faceChangeGraphic))
            adjustNose({.offsetDel = old != nullptr ? 200.0 : 0.0});
    } else if (nose != nullptr && !buildMode_ && faceChangeGraphic) {
        adjustNose({.posTable = std::vector<characters::PosEntry>{{nose->x(), nose->y() + 100, std::nullopt, 0.1}},
                    .hide = true});
    }
    if (changes.color && nose != nullptr) tint(nose, colorType, !changes.graphic);
    curParts_.nose->id = staged;
    nextParts_.nose->id.reset();
}

void character::adjustNose(const PiecePlaceParams& p) {
    DisplayObject* nose = curParts_.nose ? curParts_.nose->obj.get() : nullptr;
    if (nose == nullptr) return;
    characters::PosEntry at;
    if (p.posTable && !p.posTable->empty()) {
        at = p.posTable->front();
    } else if (const characters::FaceElement* face = faceElement()) {
        at = face->nosePos;
    } else {
        s_.log.out("ERROR! in adjustNose posTable is wrong!");
        return;
    }
    const double x = at.x.value_or(0), y = at.y, sc = at.sc.value_or(1);
    s_.slots.cancelAllTrans(nose);
    if (nose->alpha() < 0.05) {
        nose->setPosition(x, y);
        if (buildMode_) {
            nose->setScale(sc), nose->setAlpha(1);
            return;
        }
        nose->setScale(nose->xScale() * 0.2, nose->yScale() * 0.2);
        const double del = randInt(static_cast<int>(p.offsetDel), static_cast<int>(p.offsetDel) + 250);
        s_.animators.scaleObj({.obj = nose,
                               .sc = sc,
                               .dur = 400,
                               .del = del,
                               .ease = Ease::outBounce,
                               .transIndex = common::scTransIndex});
        s_.animators.moveXY({.obj = nose,
                             .x = x,
                             .y = y,
                             .dur = 400,
                             .del = del,
                             .ease = Ease::outBounce,
                             .transIndex = common::moveTransIndex});
        s_.animators.gradualAlpha({.obj = nose, .v1 = 1, .dur = 80, .del = del, .transIndex = common::alphaTransIndex});
        return;
    }
    const double del = randInt(static_cast<int>(p.offsetDel), static_cast<int>(p.offsetDel) + 150);
    s_.animators.moveXY(
        {.obj = nose, .y = y, .dur = 400, .del = del, .ease = Ease::inCirc, .transIndex = common::moveTransIndex});
    s_.animators.scaleObj(
        {.obj = nose, .sc = sc, .dur = 400, .del = del, .ease = Ease::inCirc, .transIndex = common::scTransIndex});
    if (p.hide)
        s_.animators.gradualAlpha(
            {.obj = nose, .v1 = 0, .dur = 80, .del = del + 240, .transIndex = common::alphaTransIndex});
}

// ---- Ears and hair ----

void character::placePiece(DisplayObject& piece, double x, double y, double rot, double sc, bool turn, double offsetDel,
                           bool hide) {
    const double flip = piece.attached<PieceInfo>().flip;
    const bool fast = params_.testCharacters;
    s_.slots.cancelAllTrans(&piece);
    if (piece.alpha() < 0.05) {
        piece.setPosition(x, y);
        if (buildMode_) {
            piece.setScale(sc * flip, sc);
            if (turn) piece.setRotation(rot);
            piece.setAlpha(1);
            return;
        }
        piece.setScale(piece.xScale() * 0.2, piece.yScale() * 0.2);
        const double del = fast ? 0 : randInt(static_cast<int>(offsetDel), static_cast<int>(offsetDel) + 250);
        const double dur = fast ? 50 : 600;
        s_.animators.scaleObj({.obj = &piece,
                               .xSc = sc * flip,
                               .ySc = sc,
                               .dur = dur,
                               .del = del,
                               .ease = Ease::outBounce,
                               .transIndex = common::scTransIndex});
        if (turn)
            s_.animators.rotateObj({.obj = &piece,
                                    .v1 = rot,
                                    .dur = dur,
                                    .del = del,
                                    .ease = Ease::outBounce,
                                    .transIndex = common::rotTransIndex});
        s_.animators.gradualAlpha(
            {.obj = &piece, .v1 = 1, .dur = 80, .del = del, .transIndex = common::alphaTransIndex});
        return;
    }
    const double del = fast ? 0 : randInt(static_cast<int>(offsetDel), static_cast<int>(offsetDel) + 150);
    const double dur = fast ? 50 : 400;
    s_.animators.moveXY({.obj = &piece,
                         .x = x,
                         .y = y,
                         .dur = dur,
                         .del = del,
                         .ease = Ease::inCirc,
                         .transIndex = common::moveTransIndex});
    s_.animators.scaleObj({.obj = &piece,
                           .xSc = sc * flip,
                           .ySc = sc,
                           .dur = dur,
                           .del = del,
                           .ease = Ease::inCirc,
                           .transIndex = common::scTransIndex});
    if (turn)
        s_.animators.rotateObj({.obj = &piece,
                                .v1 = rot,
                                .dur = dur,
                                .del = del,
                                .ease = Ease::inCirc,
                                .transIndex = common::rotTransIndex});
    if (hide)
        s_.animators.gradualAlpha(
            {.obj = &piece, .v1 = 0, .dur = 80, .del = del + 0.6 * dur, .transIndex = common::alphaTransIndex});
}

void character::adjustEars(const PiecePlaceParams& p) {
    if (!curParts_.ears) return;
    characters::PosEntry at;
    if (p.posTable && !p.posTable->empty()) {
        at = p.posTable->front();
    } else if (const characters::FaceElement* face = faceElement()) {
        at = face->earPos;
    } else {
        s_.log.out("ERROR! in adjustEars posTable is wrong!");
        return;
    }
    for (auto& slot : curParts_.ears->slots) {
        DisplayObject* ear = slot.obj.get();
        if (ear == nullptr) break;
        const double flip = ear->attached<PieceInfo>().flip;
        placePiece(*ear, at.x.value_or(0) * flip, at.y, 0, p.sc, false, p.offsetDel, p.hide);
    }
}

void character::removeOldPieces(const std::vector<DisplayObject*>& olds, bool faceChangeGraphic, bool slide) {
    for (DisplayObject* old : olds) {
        old->setTapListener({});
        s_.slots.cancelAllTrans(old);
        const double flip = old->attached<PieceInfo>().flip;
        const double r = randInt(0, 120), t = randInt(150, faceChangeGraphic ? 300 : 450);
        s_.animators.scaleObj({.obj = old,
                               .xSc = 0.1 * flip,
                               .ySc = 0.1,
                               .dur = t,
                               .del = r,
                               .ease = Ease::inCirc,
                               .func =
                                   [this, ref = platform::Ref<DisplayObject>(old)] {
                                       if (DisplayObject* o = ref.get()) s_.cleanup.cleanUpDisplayObjects(o);
                                   },
                               .transIndex = common::scTransIndex});
        if (!slide) continue;
        if (!faceChangeGraphic) {
            s_.animators.moveXY({.obj = old,
                                 .x = old->x() + 30 * flip,
                                 .dur = t,
                                 .del = r,
                                 .ease = Ease::inCirc,
                                 .transIndex = common::moveTransIndex});
        } else {
            const double m = old->x() * flip;
            s_.animators.moveXY({.obj = old,
                                 .x = flip * std::max(m, std::min(m + 60, -50.0)),
                                 .y = std::min(old->y() + 50, -80.0),
                                 .dur = t,
                                 .del = r,
                                 .ease = Ease::inCirc,
                                 .transIndex = common::moveTransIndex});
        }
    }
}

void character::removeOldEars(const std::vector<DisplayObject*>& olds, bool faceChangeGraphic) {
    removeOldPieces(olds, faceChangeGraphic, true);
}

void character::switchEars(const Changes& changes, bool faceChangeGraphic) {
    const characters::EarsCatalogue& cat = *modules_.ears;
    if (!curParts_.ears) curParts_.ears.emplace();
    const std::optional<Props> staged = nextParts_.ears ? nextParts_.ears->id : std::nullopt;
    const double sc = nextParts_.ears && nextParts_.ears->sc ? *nextParts_.ears->sc : 1;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    if (changes.graphic) {
        std::vector<DisplayObject*> olds;
        const std::optional<characters::EarElement> el = type.empty() ? std::nullopt : cat.getElement(type);
        for (int i = 0; i < 2; ++i) {
            characters::PartSlot& slot = curParts_.ears->slots[static_cast<std::size_t>(i)];
            if (DisplayObject* o = slot.obj.get()) olds.push_back(o);
            slot.obj.reset();
            if (!el) continue;
            auto* ear = makeImage(*el);
            ear->setName("ear" + std::to_string(i + 1));
            ear->setAlpha(0);
            prepare(*ear, "head");
            ear->attached<PieceInfo>().flip = cat.isFlip(i + 1) ? -1 : 1;
            if (params_.heldRotation)
                if (auto r = params_.heldRotation("ears", i + 1, "")) ear->setRotation(*r);
            slot.obj = ear;
        }
        if (!olds.empty()) removeOldEars(olds, faceChangeGraphic);
        if (buildMode_ || !faceChangeGraphic) adjustEars({.sc = sc, .offsetDel = olds.empty() ? 0.0 : 500.0});
    } else if (!buildMode_) {
        if (faceChangeGraphic) {
            adjustEars({.posTable = std::vector<characters::PosEntry>{{-20, -80}}, .sc = 0.1, .hide = true});
        } else if (changes.scale) {
            adjustEars({.sc = sc});
        }
    }
    if (changes.color)
        for (auto& slot : curParts_.ears->slots) tint(slot.obj.get(), colorType, !changes.graphic);
    curParts_.ears->id = staged;
    curParts_.ears->sc = sc;
    nextParts_.ears->id.reset();
    nextParts_.ears->sc.reset();
}

void character::adjustHair(const PiecePlaceParams& p) {
    if (!curParts_.hair) return;
    const int total = curParts_.hair->total.value_or(0);
    std::vector<characters::PosEntry> pos;
    if (p.posTable) {
        pos = *p.posTable;
    } else if (const characters::FaceElement* face = faceElement()) {
        const std::string type = modules_.hair ? modules_.hair->getType(curParts_.hair->id) : "";
        pos = face->getHairPos({.type = type, .total = total}, s_.log);
    } else {
        if (total > 0) s_.log.out("ERROR! in adjustHair posTable is wrong!");
        return;
    }
    if (static_cast<int>(pos.size()) < total) {
        s_.log.out("ERROR: In adjustHair posTable has less elements than hair" + std::to_string(pos.size()) + "<" +
                   std::to_string(total));
        pos.resize(static_cast<std::size_t>(total), characters::PosEntry{-300, 0});
    }
    for (int i = 0; i < total; ++i) {
        DisplayObject* piece = curParts_.hair->slots[static_cast<std::size_t>(i)].obj.get();
        if (piece == nullptr) continue;
        const characters::PosEntry& at = pos[static_cast<std::size_t>(i)];
        placePiece(*piece, at.x.value_or(0), at.y, at.rot.value_or(0), p.sc, true, p.offsetDel, p.hide);
    }
}

void character::switchHair(const Changes& changes, bool faceChangeGraphic) {
    const characters::HairCatalogue& cat = *modules_.hair;
    if (!curParts_.hair) curParts_.hair.emplace();
    const std::optional<Props> staged = nextParts_.hair ? nextParts_.hair->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    const std::optional<characters::HairElement> el = type.empty() ? std::nullopt : cat.getElement(type);
    const int total = el ? static_cast<int>(el->flips.size()) : 0;
    curParts_.hair->id = staged;
    curParts_.hair->total = total;
    nextParts_.hair->id.reset();
    if (changes.graphic) {
        std::vector<DisplayObject*> olds;
        for (int i = 0; i < 6; ++i) {
            characters::PartSlot& slot = curParts_.hair->slots[static_cast<std::size_t>(i)];
            if (DisplayObject* o = slot.obj.get()) olds.push_back(o);
            slot.obj.reset();
            if (!el || i >= total) continue;
            auto* piece = makeImage(*el);
            piece->setName("hair" + std::to_string(i + 1));
            piece->setY(-400);
            piece->setAlpha(0);
            prepare(*piece, "head");
            if (el->pngColor) piece->attached<characters::PngColor>().name = *el->pngColor;
            auto& info = piece->attached<PieceInfo>();
            info.aboveFace = el->aboveFace.value_or(false);
            info.flip = el->flips[static_cast<std::size_t>(i)];
            slot.obj = piece;
        }
        if (!olds.empty()) removeOldPieces(olds, faceChangeGraphic, false);
        for (DisplayObject* o : olds) extras_.hair.emplace_back(o);
        if (buildMode_ || !faceChangeGraphic) adjustHair({.offsetDel = olds.empty() ? 0.0 : 500.0});
    } else if (!buildMode_ && faceChangeGraphic) {
        adjustHair({.posTable = std::vector<characters::PosEntry>(6, characters::PosEntry{0, -80}), .hide = true});
    }
    if (changes.color)
        for (int i = 0; i < total; ++i)
            tint(curParts_.hair->slots[static_cast<std::size_t>(i)].obj.get(), colorType, !changes.graphic);
}

}  // namespace creature
