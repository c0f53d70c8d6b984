#include "creature/rig/head.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/geometry.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/sprite.hpp"
#include "platform/engine.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;
using platform::Group;

// Where the mouth goes on the face (by default the live one), and how fast.
struct MouthPlaceParams {
    double scRatio = 1;
    double yOffset = 0;
    double dur = 200;
    double del = 0;
    platform::DisplayObject* face = nullptr;
};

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

// The five pieces of a head row.
enum class HeadPiece { face, neck, nose, ears, hair };

// The piece's slice of a head row, as the catalogue names it.
std::string_view sliceName(HeadPiece piece) {
    constexpr std::array<std::string_view, 5> names{"face", "neck", "nose", "ears", "hair"};
    return names[static_cast<std::size_t>(piece)];
}

std::optional<Props> idIn(const PartTables& t, HeadPiece piece) {
    auto id = [](const auto& entry) { return entry ? entry->id : std::nullopt; };
    switch (piece) {
        case HeadPiece::face:
            return id(t.face);
        case HeadPiece::neck:
            return id(t.neck);
        case HeadPiece::nose:
            return id(t.nose);
        case HeadPiece::ears:
            return id(t.ears);
        case HeadPiece::hair:
            return id(t.hair);
    }
    return std::nullopt;
}

const characters::PartCatalogue& catalogueOf(const PartModules& m, HeadPiece piece) {
    switch (piece) {
        case HeadPiece::face:
            return *m.face;
        case HeadPiece::neck:
            return *m.neck;
        case HeadPiece::nose:
            return *m.nose;
        case HeadPiece::ears:
            return *m.ears;
        case HeadPiece::hair:
            break;
    }
    return *m.hair;
}

}  // namespace

// ---- Face ----

void Head::switchFace(const Changes& changes) {
    const characters::FaceCatalogue& cat = *kit_.modules.face;
    if (!kit_.cur.face) kit_.cur.face.emplace();
    const std::optional<Props> staged = kit_.next.face ? kit_.next.face->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    auto* old = dynamic_cast<platform::Image*>(kit_.cur.face->obj.get());
    platform::Image* fresh = nullptr;
    if (changes.graphic) {
        const std::optional<characters::FaceElement> element = cat.getElement(type);
        if (!element) return;
        if (kit_.params.setVoiceType) kit_.params.setVoiceType(voiceOf(element->size));
        fresh = kit_.make<platform::Image>(std::filesystem::path(element->photo), element->w, element->h);
        fresh->setName("face");
        fresh->setAnchor(0.5, element->anchorY);
        kit_.prepare(*fresh, BodyPart::head);
        kit_.cur.face->obj = fresh;
        fresh->attached<FaceInfo>().element = *element;
        if (element->pngColor) fresh->attached<characters::PngColor>().name = *element->pngColor;
        eyes_.setMeasurePos(true);
        framing_.fit({.key = FitFor::face, .newObj = fresh, .oldObj = old});
        eyes_.setMeasurePos(false);
        // This face's limits replace those of the last one: a face without them frees the head.
        kit_.headGr->attached<PoseLimits>().maxRot =
            element->maxHeadRot ? std::optional(std::abs(*element->maxHeadRot)) : std::nullopt;
        kit_.headNeckGr->attached<PoseLimits>().maxRot =
            element->maxNeckRot ? std::optional(std::abs(*element->maxNeckRot)) : std::nullopt;
        if (old != nullptr && !kit_.buildMode) {
            faceMorph(*old, *fresh);
        } else if (old != nullptr) {
            // A second face in build mode simply replaces the first.
            kit_.s.cleanup.cleanUpDisplayObjects(old);
        }
    }
    if (changes.color) {
        DisplayObject* face = kit_.cur.face->obj.get();
        if (changes.graphic) {
            kit_.tint(face, colorType, false);
        } else if (pngOf(face) == nullptr) {
            kit_.tint(face, colorType, true);
            eyes_.recolourForFace(colorType);
        }
    }
    kit_.next.face->id.reset();
    kit_.cur.face->id = staged;
    const std::string* png = pngOf(kit_.cur.face->obj.get());
    kit_.cur.face->colorType = png != nullptr ? *png : colorType;
}

void Head::faceMorph(platform::Image& old, platform::Image& fresh) {
    const double k = kit_.params.testCharacters ? 0.1 : 1;
    old.setTapListener({});
    old.setTouchListener({});
    fresh.setAlpha(0);
    const bool hasEyes = kit_.cur.eyes && kit_.cur.eyes->total.value_or(0) > 0;
    if (hasEyes) {
        kit_.charState().onSwitching = true;
        eyes_.place({.posTable = gatherTable(eyes_.behindFace()), .offsetDel = 200, .offsetDur = 200});
    }
    adjustMouth({.scRatio = 0.6, .yOffset = 30, .dur = 200, .del = 200, .face = &old});

    const characters::FaceElement& oldEl = old.attached<FaceInfo>().element;
    const characters::FaceElement& newEl = fresh.attached<FaceInfo>().element;
    const double W = std::min(400.0, fresh.width() * 0.93 * newEl.botRatioX.value_or(1));
    const double H = std::min(400.0, fresh.height() * 0.93 * newEl.botRatioY.value_or(1));
    const double D = std::clamp(
        std::min(old.width() * oldEl.botRatioX.value_or(1), old.height() * oldEl.botRatioY.value_or(1)), 130.0, 180.0);

    auto* circle = kit_.make<platform::Circle>(D / 2);
    circle->setName("morphCircle");
    circle->attached<MorphCircle>();
    kit_.prepare(*circle, std::nullopt);
    circle->setAnchor(0.5, 0.98);
    circle->setAlpha(0);
    if (old.parent() != nullptr) old.parent()->insert(old.parent()->indexOf(old), *circle);
    const std::string* oldPng = pngOf(&old);
    const std::string startColor = oldPng != nullptr ? *oldPng : kit_.modules.face->getColorType(kit_.cur.face->id);
    kit_.tint(circle, startColor, false);
    const std::optional<Props> staged = kit_.next.face ? kit_.next.face->id : std::nullopt;
    const std::string* newPng = pngOf(&fresh);
    const std::string endColor = newPng != nullptr ? *newPng : kit_.modules.face->getColorType(staged);

    const double sx = 0.8 * D / old.width(), sy = 0.8 * D / old.height();
    circle->setY(circle->y() + common::twoDistMatch(sy, 0.1, 0.35, 0, 20, true));
    const platform::Ref<DisplayObject> circleRef(circle);
    kit_.s.animators.scaleObj({.obj = circle,
                               .xSc = W / D,
                               .ySc = H / D,
                               .dur = 600 * k,
                               .del = 200 + 50 * k,
                               .ease = Ease::inQuint,
                               .start =
                                   [this, circleRef] {
                                       kit_.s.animators.gradualAlpha(
                                           {.obj = circleRef, .v1 = 1, .dur = 200, .transIndex = common::Slot::alpha});
                                   },
                               .transIndex = common::Slot::scale});
    const double m = std::max(std::abs(sx - old.xScale()), std::abs(sy - old.yScale()));
    const double B = common::twoDistMatch(m, 0.4, 0.7, 1.15 * 600 * k, 2 * 600 * k);
    const double S = 0.42 * B;
    const platform::Ref<platform::Image> freshRef(&fresh);
    kit_.s.animators.scaleObj({.obj = &old,
                               .xSc = sx,
                               .ySc = sy,
                               .dur = S,
                               .del = 200,
                               .ease = Ease::inOutCirc,
                               .func =
                                   [this, oldRef = platform::Ref<DisplayObject>(&old), endColor] {
                                       if (DisplayObject* o = oldRef.get()) kit_.s.cleanup.cleanUpDisplayObjects(o);
                                       faceMorphEnd(endColor);
                                   },
                               .transIndex = common::Slot::scale});
    // The circle takes the new colour, then the new face springs out of it.
    const double Tc = 200 + 0.9 * S;
    auto settle = std::make_shared<double>(0);
    kit_.tinter.setColor({.obj = circle,
                          .colorType = endColor,
                          .anim = true,
                          .dur = 200 * k,
                          .del = Tc,
                          .func = [this, circleRef, settle] {
                              const double fade = *settle > 0 ? *settle / 10 : 50;
                              kit_.s.animators.gradualAlpha({.obj = circleRef,
                                                             .v1 = 0,
                                                             .dur = fade,
                                                             .func =
                                                                 [this, circleRef] {
                                                                     if (DisplayObject* c = circleRef.get())
                                                                         kit_.s.cleanup.cleanUpDisplayObjects(c);
                                                                 },
                                                             .transIndex = common::Slot::alpha});
                          }});
    kit_.s.animators.scaleObj(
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
                 const Ease settleEase = kit_.params.testCharacters ? Ease::outCirc : Ease::outElastic;
                 kit_.s.animators.scaleObj(
                     {.obj = f, .sc = 1, .dur = T, .ease = settleEase, .transIndex = common::Slot::scale});
             },
         .transIndex = common::Slot::scale});
    oldFace_ = {circleRef, platform::Ref<DisplayObject>(&old)};
}

void Head::faceMorphEnd(const std::string& endColor) {
    if (!kit_.root) return;
    if (kit_.cur.eyes && kit_.cur.eyes->total.value_or(0) > 0) {
        eyes_.place({.offsetDel = 60, .offsetDur = 100});
        eyes_.recolourForFace(endColor);
    }
    adjustMouth({.dur = 200});
    if (!kit_.buildMode) {
        pieces_.adjustEars({.sc = kit_.cur.ears ? kit_.cur.ears->sc.value_or(1) : 1});
        pieces_.adjustNose();
        pieces_.adjustHair();
    }
}

// ---- Neck ----

void Head::switchNeck(const Changes& changes) {
    const characters::NeckCatalogue& cat = *kit_.modules.neck;
    if (!kit_.cur.neck) kit_.cur.neck.emplace();
    const std::optional<Props> staged = kit_.next.neck ? kit_.next.neck->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    const double b = kit_.params.testCharacters ? 40 : 200;
    if (changes.graphic) {
        const std::optional<characters::NeckElement> el = cat.getElement(type);
        if (!el) return;
        DisplayObject* old = kit_.cur.neck->obj.get();
        auto* fresh = kit_.makeImage(*el);
        fresh->setName("neck");
        kit_.prepare(*fresh, BodyPart::head);
        kit_.cur.neck->obj = fresh;
        kit_.s.slots.cancelTrans(kit_.headGr.get(), common::Slot::move);
        auto& info = fresh->attached<NeckInfo>();
        info.headPosY = el->headPosY;
        info.wRatio = el->wRatio.value_or(1);
        if (el->pngColor) fresh->attached<characters::PngColor>().name = *el->pngColor;
        if (old == nullptr) {
            kit_.headGr->setY(el->headPosY);
        } else {
            old->setTapListener({});
            kit_.s.animators.moveXY({.obj = kit_.headGr,
                                     .y = el->headPosY,
                                     .dur = 4 * b,
                                     .ease = Ease::outExpo,
                                     .transIndex = common::Slot::move});
            const double xs = old->width() > 0 ? fresh->width() * info.wRatio / old->width() : 1;
            const double ys = old->height() > 0 ? fresh->height() / old->height() : 1;
            const double d0 = ys < 1 ? 0.7 * b : 0;
            kit_.tint(old, colorType, true, 250, d0);
            kit_.s.animators.scaleObj({.obj = old,
                                       .xSc = xs,
                                       .ySc = ys,
                                       .dur = b,
                                       .del = d0,
                                       .ease = Ease::inSine,
                                       .transIndex = common::Slot::scale});
            kit_.fadeAway(*old, 0.5 * b, d0 + 0.4 * b);
            fresh->setAlpha(0);
            kit_.s.animators.gradualAlpha(
                {.obj = fresh, .v1 = 1, .dur = b, .del = d0 + 0.3 * b, .transIndex = common::Slot::alpha});
        }
    }
    if (changes.color) kit_.tint(kit_.cur.neck->obj.get(), colorType, !changes.graphic);
    kit_.cur.neck->id = staged;
    kit_.next.neck->id.reset();
}

// ---- Mouth ----

void Head::switchMouth() {
    const Props staged = kit_.next.mouth && kit_.next.mouth->id ? *kit_.next.mouth->id : Props{};
    const std::string type = staged.empty() ? "" : staged[0];
    if (!kit_.cur.mouth) kit_.cur.mouth.emplace();
    auto* old = dynamic_cast<Group*>(kit_.cur.mouth->obj.get());
    const bool rebuild = old == nullptr || old->attached<MouthInfo>().type != type;
    if (rebuild) {
        int startFrame = 1;
        if (old != nullptr) {
            if (auto* held = old->findAttached<characters::MouthGroupSprite>())
                if (platform::Sprite* sp = held->sprite.get()) startFrame = sp->frame();
            old->setTapListener({});
            kit_.s.animators.scaleObj(
                {.obj = old, .sc = 0.2, .dur = 200, .ease = Ease::inCirc, .transIndex = common::Slot::scale});
            kit_.fadeAway(*old, 100, 140);
        }
        kit_.cur.mouth->obj.reset();
        if (!type.empty()) {
            auto* mouth = kit_.make<Group>();
            mouth->setName("mouth");
            mouth->attached<MouthInfo>().type = type;
            kit_.prepare(*mouth, BodyPart::mouth);
            kit_.cur.mouth->obj = mouth;
            if (kit_.params.mouthChanged) kit_.params.mouthChanged(*mouth);
            if (platform::Sprite* sprite = kit_.modules.mouth->switchMouthSP({.id = staged, .fr = startFrame})) {
                mouth->insert(*sprite);
                mouth->attached<characters::MouthGroupSprite>().sprite = sprite;
            }
            mouth->setAlpha(0);
            adjustMouth({});
            if (!kit_.buildMode) {
                const double placed = mouth->xScale();
                mouth->setAlpha(0);
                mouth->setScale(placed * 0.2);
                kit_.s.animators.scaleObj({.obj = mouth,
                                           .sc = placed,
                                           .dur = 200,
                                           .del = old != nullptr ? 200.0 : 0.0,
                                           .ease = Ease::outCirc,
                                           .transIndex = common::Slot::scale});
                kit_.s.animators.gradualAlpha(
                    {.obj = mouth, .v1 = 1, .dur = 100, .del = 240, .transIndex = common::Slot::alpha});
            }
        }
    }
    kit_.next.mouth->id.reset();
    kit_.cur.mouth->id = staged;
}

void Head::adjustMouth(const MouthPlaceParams& p) {
    DisplayObject* mouth = kit_.cur.mouth ? kit_.cur.mouth->obj.get() : nullptr;
    DisplayObject* face = p.face != nullptr ? p.face : (kit_.cur.face ? kit_.cur.face->obj.get() : nullptr);
    if (mouth == nullptr || face == nullptr || !face->alive()) return;
    auto* info = face->findAttached<FaceInfo>();
    if (info == nullptr) return;
    const characters::PosEntry& at = info->element.mouthPos;
    const double x = at.x.value_or(0), y = at.y + p.yOffset, sc = at.sc.value_or(1) * p.scRatio;
    if (mouth->alpha() < 0.1) {
        kit_.s.slots.cancelTrans(mouth, common::Slot::move);
        kit_.s.slots.cancelTrans(mouth, common::Slot::scale);
        mouth->setPosition(x, y);
        mouth->setScale(sc);
    } else {
        kit_.s.animators.moveXY(
            {.obj = mouth, .x = x, .y = y, .dur = p.dur, .del = p.del, .transIndex = common::Slot::move});
        kit_.s.animators.scaleObj(
            {.obj = mouth, .sc = sc, .dur = p.dur, .del = p.del, .transIndex = common::Slot::scale});
    }
    mouth->setAlpha(1);
}

void Head::switchHead(const Props& row) {
    struct Sub {
        HeadPiece piece;
        bool equal = false;
        Changes changes;
    };
    std::array<Sub, 5> subs{
        {{HeadPiece::face}, {HeadPiece::neck}, {HeadPiece::nose}, {HeadPiece::ears}, {HeadPiece::hair}}};
    PartTables& cur = kit_.cur;
    PartTables& next = kit_.next;
    for (Sub& sub : subs) {
        const characters::PartCatalogue& cat = catalogueOf(kit_.modules, sub.piece);
        sub.equal = characters::getHeadSubId(row, sliceName(sub.piece)) == idIn(cur, sub.piece);
        cat.setId(next, row);
        if (sub.equal) {
            sub.changes = {false, false, false};
            continue;
        }
        sub.changes = partChanges(cat, idIn(cur, sub.piece), idIn(next, sub.piece));
        // The ears' scale changes unless they keep their graphic and both scales are given and equal.
        if (sub.piece == HeadPiece::ears)
            sub.changes.scale =
                sub.changes.graphic || !next.ears || !next.ears->sc || !cur.ears->sc || *next.ears->sc != *cur.ears->sc;
    }
    Sub& face = subs[0];
    Sub& neck = subs[1];
    // Measure the head on the new neck.
    std::optional<double> headY, neckYSc;
    DisplayObject* liveNeck = cur.neck ? cur.neck->obj.get() : nullptr;
    if (neck.changes.graphic) {
        if (auto el = kit_.modules.neck->getElement(kit_.modules.neck->getType(idIn(next, HeadPiece::neck)))) {
            headY = kit_.headGr->y();
            kit_.headGr->setY(el->headPosY);
        }
        if (liveNeck != nullptr) neckYSc = liveNeck->yScale(), liveNeck->setYScale(0.1);
    }
    if (face.equal && neck.changes.graphic) framing_.fit({});
    if (!face.equal) switchFace(face.changes);
    if (headY) kit_.headGr->setY(*headY);
    if (neckYSc && liveNeck->alive()) liveNeck->setYScale(*neckYSc);

    if (!neck.equal) switchNeck(neck.changes);
    const bool faceType = face.changes.graphic;
    if (!subs[2].equal || faceType) pieces_.switchNose(subs[2].changes, faceType);
    if (!subs[3].equal || faceType) pieces_.switchEars(subs[3].changes, faceType);
    if (!subs[4].equal || faceType) pieces_.switchHair(subs[4].changes, faceType);
}

void Head::clearLeftovers() {
    oldFace_ = {};
    pieces_.clearLeftovers();
}

void Head::stack(BodyPart part) {
    Group* head = kit_.headGr.get();
    if (head == nullptr) return;
    DisplayObject* face = kit_.cur.face ? kit_.cur.face->obj.get() : nullptr;
    DisplayObject* mouth = kit_.cur.mouth ? kit_.cur.mouth->obj.get() : nullptr;
    DisplayObject* nose = kit_.cur.nose ? kit_.cur.nose->obj.get() : nullptr;
    const bool noseAtBack = nose != nullptr && nose->attached<PieceInfo>().atBack;
    const bool hairAbove =
        kit_.cur.hair && kit_.cur.hair->slots[0].obj && kit_.cur.hair->slots[0].obj->attached<PieceInfo>().aboveFace;
    const bool hasHair = kit_.cur.hair && kit_.cur.hair->slots[0].obj;
    const bool eyesBehind = eyes_.behindFace();
    auto eyeSlots = [&]() -> std::span<characters::PartSlot> {
        if (!kit_.cur.eyes) return {};
        return {kit_.cur.eyes->slots.data(), kit_.cur.eyes->slots.size()};
    };
    auto put = [&](Group& g, DisplayObject* obj) {
        if (obj != nullptr) g.insert(*obj);
    };
    if (part == BodyPart::head) {
        if (kit_.cur.ears) putRun(*head, kit_.cur.ears->slots, nullptr, false);
        if (hasHair && !hairAbove) putRun(*head, kit_.cur.hair->slots, nullptr, false);
        for (const auto& old : pieces_.oldHair()) put(*head, old.get());
        if (eyesBehind) putRun(*head, eyeSlots(), nullptr, false);
        put(*head, face);
        for (const auto& extra : oldFace_) put(*head, extra.get());
        if (hasHair && hairAbove) putRun(*head, kit_.cur.hair->slots, nullptr, false);
        for (const auto& old : pieces_.oldNoses())
            if (old && old->attached<PieceInfo>().atBack) put(*head, old.get());
        if (noseAtBack) put(*head, nose);
        if (!eyesBehind) putRun(*head, eyeSlots(), nullptr, false);
        put(*head, mouth);
        if (!noseAtBack) put(*head, nose);
        for (const auto& old : pieces_.oldNoses())
            if (old && !old->attached<PieceInfo>().atBack) put(*head, old.get());
        if (kit_.cur.neck) put(*kit_.headNeckGr, kit_.cur.neck->obj.get());
        kit_.headNeckGr->insert(*head);
    } else if (part == BodyPart::eyes) {
        DisplayObject* ref = nullptr;
        bool above = false;
        if (eyesBehind) {
            ref = face;
        } else if (mouth != nullptr) {
            ref = mouth;
        } else if (nose != nullptr) {
            ref = nose, above = noseAtBack;
        } else if (hasHair && hairAbove) {
            for (auto& slot : kit_.cur.hair->slots)
                if (slot.obj) ref = slot.obj.get();
            above = true;
        } else {
            ref = face, above = true;
        }
        if (ref != nullptr && ref->parent() == head) {
            putRun(*head, eyeSlots(), ref, above);
        } else {
            putRun(*head, eyeSlots(), nullptr, false);
        }
    } else if (part == BodyPart::mouth) {
        put(*head, mouth);
        if (!noseAtBack) put(*head, nose);
    }
}

}  // namespace creature
