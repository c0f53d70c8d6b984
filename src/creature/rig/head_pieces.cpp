#include "creature/rig/head_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/animators.hpp"
#include "common/log.hpp"
#include "common/transition_slots.hpp"
#include "platform/engine.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;

// ---- Nose ----

void HeadPieces::switchNose(const Changes& changes, bool faceChangeGraphic) {
    const characters::NoseCatalogue& cat = *kit_.modules.nose;
    if (!kit_.cur.nose) kit_.cur.nose.emplace();
    const std::optional<Props> staged = kit_.next.nose ? kit_.next.nose->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    DisplayObject* nose = kit_.cur.nose->obj.get();
    if (changes.graphic) {
        DisplayObject* old = nose;
        nose = nullptr;
        kit_.cur.nose->obj.reset();
        if (!type.empty()) {
            if (auto el = cat.getElement(type)) {
                auto* img = kit_.makeImage(*el);
                img->setName("nose");
                img->setAlpha(0);
                kit_.s.slots.initTransitions(*img);
                if (const characters::FaceElement* face = kit_.faceElement())
                    img->setPosition(face->nosePos.x.value_or(0), face->nosePos.y);
                img->attached<PieceInfo>().atBack = el->atBack;
                kit_.cur.nose->obj = img;
                nose = img;
            }
        }
        if (old != nullptr) {
            kit_.s.slots.cancelAllTrans(old);
            const int r = kit_.randInt(0, 120), t = kit_.randInt(150, faceChangeGraphic ? 300 : 450);
            kit_.fadeAway(*old, t, 1.1 * r);
            kit_.s.animators.scaleObj({.obj = old,
                                       .sc = 0.1,
                                       .dur = static_cast<double>(t),
                                       .del = static_cast<double>(r),
                                       .ease = Ease::inCirc,
                                       .transIndex = common::Slot::scale});
            if (faceChangeGraphic)
                kit_.s.animators.moveXY({.obj = old,
                                         .y = std::min(old->y() + 50, -100.0),
                                         .dur = static_cast<double>(t),
                                         .del = static_cast<double>(r),
                                         .ease = Ease::inCirc,
                                         .transIndex = common::Slot::move});
            oldNoses_.emplace_back(old);
        }
        if (nose != nullptr && (kit_.buildMode || !faceChangeGraphic))
            adjustNose({.offsetDel = old != nullptr ? 200.0 : 0.0});
    } else if (nose != nullptr && !kit_.buildMode && faceChangeGraphic) {
        adjustNose({.posTable = std::vector<characters::PosEntry>{{nose->x(), nose->y() + 100, std::nullopt, 0.1}},
                    .hide = true});
    }
    if (changes.color && nose != nullptr) kit_.tint(nose, colorType, !changes.graphic);
    kit_.cur.nose->id = staged;
    kit_.next.nose->id.reset();
}

void HeadPieces::adjustNose(const PiecePlaceParams& p) {
    DisplayObject* nose = kit_.cur.nose ? kit_.cur.nose->obj.get() : nullptr;
    if (nose == nullptr) return;
    characters::PosEntry at;
    if (p.posTable && !p.posTable->empty()) {
        at = p.posTable->front();
    } else if (const characters::FaceElement* face = kit_.faceElement()) {
        at = face->nosePos;
    } else {
        kit_.s.log.out("ERROR! in adjustNose posTable is wrong!");
        return;
    }
    const double x = at.x.value_or(0), y = at.y, sc = at.sc.value_or(1);
    kit_.s.slots.cancelAllTrans(nose);
    if (nose->alpha() < 0.05) {
        nose->setPosition(x, y);
        if (kit_.buildMode) {
            nose->setScale(sc), nose->setAlpha(1);
            return;
        }
        nose->setScale(nose->xScale() * 0.2, nose->yScale() * 0.2);
        const double del = kit_.randInt(static_cast<int>(p.offsetDel), static_cast<int>(p.offsetDel) + 250);
        kit_.s.animators.scaleObj({.obj = nose,
                                   .sc = sc,
                                   .dur = 400,
                                   .del = del,
                                   .ease = Ease::outBounce,
                                   .transIndex = common::Slot::scale});
        kit_.s.animators.moveXY({.obj = nose,
                                 .x = x,
                                 .y = y,
                                 .dur = 400,
                                 .del = del,
                                 .ease = Ease::outBounce,
                                 .transIndex = common::Slot::move});
        kit_.s.animators.gradualAlpha({.obj = nose, .v1 = 1, .dur = 80, .del = del, .transIndex = common::Slot::alpha});
        return;
    }
    const double del = kit_.randInt(static_cast<int>(p.offsetDel), static_cast<int>(p.offsetDel) + 150);
    kit_.s.animators.moveXY(
        {.obj = nose, .y = y, .dur = 400, .del = del, .ease = Ease::inCirc, .transIndex = common::Slot::move});
    kit_.s.animators.scaleObj(
        {.obj = nose, .sc = sc, .dur = 400, .del = del, .ease = Ease::inCirc, .transIndex = common::Slot::scale});
    if (p.hide)
        kit_.s.animators.gradualAlpha(
            {.obj = nose, .v1 = 0, .dur = 80, .del = del + 240, .transIndex = common::Slot::alpha});
}

// ---- Ears and hair ----

void HeadPieces::placePiece(DisplayObject& piece, double x, double y, double rot, double sc, bool turn,
                            double offsetDel, bool hide) {
    const double flip = piece.attached<PieceInfo>().flip;
    const bool fast = kit_.params.testCharacters;
    kit_.s.slots.cancelAllTrans(&piece);
    auto scaleAndTurn = [&](double dur, double del, Ease ease) {
        kit_.s.animators.scaleObj({.obj = &piece,
                                   .xSc = sc * flip,
                                   .ySc = sc,
                                   .dur = dur,
                                   .del = del,
                                   .ease = ease,
                                   .transIndex = common::Slot::scale});
        if (turn)
            kit_.s.animators.rotateObj(
                {.obj = &piece, .v1 = rot, .dur = dur, .del = del, .ease = ease, .transIndex = common::Slot::rotation});
    };
    if (piece.alpha() < 0.05) {
        piece.setPosition(x, y);
        if (kit_.buildMode) {
            piece.setScale(sc * flip, sc);
            if (turn) piece.setRotation(rot);
            piece.setAlpha(1);
            return;
        }
        piece.setScale(piece.xScale() * 0.2, piece.yScale() * 0.2);
        const double del = fast ? 0 : kit_.randInt(static_cast<int>(offsetDel), static_cast<int>(offsetDel) + 250);
        const double dur = fast ? 50 : 600;
        scaleAndTurn(dur, del, Ease::outBounce);
        kit_.s.animators.gradualAlpha(
            {.obj = &piece, .v1 = 1, .dur = 80, .del = del, .transIndex = common::Slot::alpha});
        return;
    }
    const double del = fast ? 0 : kit_.randInt(static_cast<int>(offsetDel), static_cast<int>(offsetDel) + 150);
    const double dur = fast ? 50 : 400;
    kit_.s.animators.moveXY({.obj = &piece,
                             .x = x,
                             .y = y,
                             .dur = dur,
                             .del = del,
                             .ease = Ease::inCirc,
                             .transIndex = common::Slot::move});
    scaleAndTurn(dur, del, Ease::inCirc);
    if (hide)
        kit_.s.animators.gradualAlpha(
            {.obj = &piece, .v1 = 0, .dur = 80, .del = del + 0.6 * dur, .transIndex = common::Slot::alpha});
}

void HeadPieces::adjustEars(const PiecePlaceParams& p) {
    if (!kit_.cur.ears) return;
    characters::PosEntry at;
    if (p.posTable && !p.posTable->empty()) {
        at = p.posTable->front();
    } else if (const characters::FaceElement* face = kit_.faceElement()) {
        at = face->earPos;
    } else {
        kit_.s.log.out("ERROR! in adjustEars posTable is wrong!");
        return;
    }
    for (auto& slot : kit_.cur.ears->slots) {
        DisplayObject* ear = slot.obj.get();
        if (ear == nullptr) break;
        const double flip = ear->attached<PieceInfo>().flip;
        placePiece(*ear, at.x.value_or(0) * flip, at.y, 0, p.sc, false, p.offsetDel, p.hide);
    }
}

void HeadPieces::removeOldPieces(const std::vector<DisplayObject*>& olds, bool faceChangeGraphic, bool slide) {
    for (DisplayObject* old : olds) {
        old->setTapListener({});
        kit_.s.slots.cancelAllTrans(old);
        const double flip = old->attached<PieceInfo>().flip;
        const double r = kit_.randInt(0, 120), t = kit_.randInt(150, faceChangeGraphic ? 300 : 450);
        kit_.s.animators.scaleObj({.obj = old,
                                   .xSc = 0.1 * flip,
                                   .ySc = 0.1,
                                   .dur = t,
                                   .del = r,
                                   .ease = Ease::inCirc,
                                   .func = kit_.removal(*old),
                                   .transIndex = common::Slot::scale});
        if (!slide) continue;
        if (!faceChangeGraphic) {
            kit_.s.animators.moveXY({.obj = old,
                                     .x = old->x() + 30 * flip,
                                     .dur = t,
                                     .del = r,
                                     .ease = Ease::inCirc,
                                     .transIndex = common::Slot::move});
        } else {
            const double m = old->x() * flip;
            kit_.s.animators.moveXY({.obj = old,
                                     .x = flip * std::max(m, std::min(m + 60, -50.0)),
                                     .y = std::min(old->y() + 50, -80.0),
                                     .dur = t,
                                     .del = r,
                                     .ease = Ease::inCirc,
                                     .transIndex = common::Slot::move});
        }
    }
}

void HeadPieces::switchEars(const Changes& changes, bool faceChangeGraphic) {
    const characters::EarsCatalogue& cat = *kit_.modules.ears;
    if (!kit_.cur.ears) kit_.cur.ears.emplace();
    const std::optional<Props> staged = kit_.next.ears ? kit_.next.ears->id : std::nullopt;
    const double sc = kit_.next.ears && kit_.next.ears->sc ? *kit_.next.ears->sc : 1;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    if (changes.graphic) {
        std::vector<DisplayObject*> olds;
        const std::optional<characters::EarElement> el = type.empty() ? std::nullopt : cat.getElement(type);
        for (int i = 0; i < 2; ++i) {
            characters::PartSlot& slot = kit_.cur.ears->slots[static_cast<std::size_t>(i)];
            if (DisplayObject* o = slot.obj.get()) olds.push_back(o);
            slot.obj.reset();
            if (!el) continue;
            auto* ear = kit_.makeImage(*el);
            ear->setName("ear" + std::to_string(i + 1));
            ear->setAlpha(0);
            kit_.prepare(*ear, BodyPart::head);
            ear->attached<PieceInfo>().flip = cat.isFlip(i + 1) ? -1 : 1;
            if (kit_.params.heldRotation)
                if (auto r = kit_.params.heldRotation("ears", i + 1, "")) ear->setRotation(*r);
            slot.obj = ear;
        }
        if (!olds.empty()) removeOldPieces(olds, faceChangeGraphic, true);
        if (kit_.buildMode || !faceChangeGraphic) adjustEars({.sc = sc, .offsetDel = olds.empty() ? 0.0 : 500.0});
    } else if (!kit_.buildMode) {
        if (faceChangeGraphic) {
            adjustEars({.posTable = std::vector<characters::PosEntry>{{-20, -80}}, .sc = 0.1, .hide = true});
        } else if (changes.scale) {
            adjustEars({.sc = sc});
        }
    }
    if (changes.color)
        for (auto& slot : kit_.cur.ears->slots) kit_.tint(slot.obj.get(), colorType, !changes.graphic);
    kit_.cur.ears->id = staged;
    kit_.cur.ears->sc = sc;
    kit_.next.ears->id.reset();
    kit_.next.ears->sc.reset();
}

void HeadPieces::adjustHair(const PiecePlaceParams& p) {
    if (!kit_.cur.hair) return;
    const int total = kit_.cur.hair->total.value_or(0);
    std::vector<characters::PosEntry> pos;
    if (p.posTable) {
        pos = *p.posTable;
    } else if (const characters::FaceElement* face = kit_.faceElement()) {
        const std::string type = kit_.modules.hair ? kit_.modules.hair->getType(kit_.cur.hair->id) : "";
        pos = face->getHairPos({.type = type, .total = total}, kit_.s.log);
    } else {
        if (total > 0) kit_.s.log.out("ERROR! in adjustHair posTable is wrong!");
        return;
    }
    if (static_cast<int>(pos.size()) < total) {
        kit_.s.log.out("ERROR: In adjustHair posTable has less elements than hair" + std::to_string(pos.size()) + "<" +
                       std::to_string(total));
        pos.resize(static_cast<std::size_t>(total), characters::PosEntry{-300, 0});
    }
    for (int i = 0; i < total; ++i) {
        DisplayObject* piece = kit_.cur.hair->slots[static_cast<std::size_t>(i)].obj.get();
        if (piece == nullptr) continue;
        const characters::PosEntry& at = pos[static_cast<std::size_t>(i)];
        placePiece(*piece, at.x.value_or(0), at.y, at.rot.value_or(0), p.sc, true, p.offsetDel, p.hide);
    }
}

void HeadPieces::switchHair(const Changes& changes, bool faceChangeGraphic) {
    const characters::HairCatalogue& cat = *kit_.modules.hair;
    if (!kit_.cur.hair) kit_.cur.hair.emplace();
    const std::optional<Props> staged = kit_.next.hair ? kit_.next.hair->id : std::nullopt;
    const std::string type = cat.getType(staged), colorType = cat.getColorType(staged);
    const std::optional<characters::HairElement> el = type.empty() ? std::nullopt : cat.getElement(type);
    const int total = el ? static_cast<int>(el->flips.size()) : 0;
    kit_.cur.hair->id = staged;
    kit_.cur.hair->total = total;
    kit_.next.hair->id.reset();
    if (changes.graphic) {
        std::vector<DisplayObject*> olds;
        for (int i = 0; i < 6; ++i) {
            characters::PartSlot& slot = kit_.cur.hair->slots[static_cast<std::size_t>(i)];
            if (DisplayObject* o = slot.obj.get()) olds.push_back(o);
            slot.obj.reset();
            if (!el || i >= total) continue;
            auto* piece = kit_.makeImage(*el);
            piece->setName("hair" + std::to_string(i + 1));
            piece->setY(-400);
            piece->setAlpha(0);
            kit_.prepare(*piece, BodyPart::head);
            if (el->pngColor) piece->attached<characters::PngColor>().name = *el->pngColor;
            auto& info = piece->attached<PieceInfo>();
            info.aboveFace = el->aboveFace.value_or(false);
            info.flip = el->flips[static_cast<std::size_t>(i)];
            slot.obj = piece;
        }
        if (!olds.empty()) removeOldPieces(olds, faceChangeGraphic, false);
        for (DisplayObject* o : olds) oldHair_.emplace_back(o);
        if (kit_.buildMode || !faceChangeGraphic) adjustHair({.offsetDel = olds.empty() ? 0.0 : 500.0});
    } else if (!kit_.buildMode && faceChangeGraphic) {
        adjustHair({.posTable = std::vector<characters::PosEntry>(6, characters::PosEntry{0, -80}), .hide = true});
    }
    if (changes.color)
        for (int i = 0; i < total; ++i)
            kit_.tint(kit_.cur.hair->slots[static_cast<std::size_t>(i)].obj.get(), colorType, !changes.graphic);
}

}  // namespace creature
