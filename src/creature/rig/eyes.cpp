/*
 * Builds eyes as groups of tintable layers, and colours, positions and removes them on the
 * creature's head. switchEyes() drives the main path: it moves the staged row into the live one,
 * keeps or builds an eye for each slot, tints them, lets the framing measure the creature with the
 * eyes at their table positions, then has place() bring them in while remove() shrinks the old
 * ones away. An eye's alpha is shared state: build() leaves it at 0, which the other steps read as
 * an eye not yet shown. The onSwitching flag covers the time until the eyes have settled.
 */
#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/transition_slots.hpp"
#include "creature/rig/eyes.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;
using platform::Group;

namespace {

// Alpha that divides eyes still to be shown from visible ones. A built eye starts at 0, so it
// falls below this until place() shows it.
constexpr double kNewEyeAlpha = 0.05;

// Moves the two lid masks in mirror image: a top value of -75 puts the bottom mask at 75. A lid
// that is gone or has no mask is passed over.
void setLids(DisplayObject& eye, double topMaskY) {
    auto& parts = eye.attached<EyeParts>();
    if (DisplayObject* lid = parts.lidT.get())
        if (platform::Mask* m = lid->maskOrNull()) m->y = topMaskY;
    if (DisplayObject* lid = parts.lidB.get())
        if (platform::Mask* m = lid->maskOrNull()) m->y = -topMaskY;
}

}  // namespace

// Two eye categories count as behind whatever the face says; otherwise the face's own flag
// decides, and without a face the answer is false. The result depends on the live category, so
// switchEyes() asks only after it has updated that field.
bool Eyes::behindFace() const {
    if (kit_.cur.eyes && kit_.cur.eyes->category) {
        const std::string& c = *kit_.cur.eyes->category;
        if (c == "plokami" || c == "frog") return true;
    }
    const characters::FaceElement* face = kit_.faceElement();
    return face != nullptr && face->circleEyesAtBack;
}

// Assembles one eye from its element: a back group with the back and lash, and a main group with
// white, iris and both lids. The parts are recorded in EyeParts, through which the other methods
// reach them. The eye is not placed on the face here; setMeasurePos() puts it in the head group
// and place() gives it its position.
platform::Group* Eyes::build(const characters::EyeElement& el) {
    auto& stage = kit_.s.engine.stage();
    auto* eye = kit_.make<Group>();
    eye->setName("eye");
    eye->setAlpha(0);
    kit_.prepare(*eye, BodyPart::eyes, false);
    auto& parts = eye->attached<EyeParts>();
    auto* mainGr = stage.create<Group>(nullptr);
    mainGr->setPosition(el.mainX_L, el.mainY);
    kit_.s.slots.initTransitions(*mainGr);
    auto* backGr = stage.create<Group>(nullptr);
    // While the creature is not in the light, the back group starts hidden, and the lash with it,
    // since the lash is a child of that group.
    if (kit_.root && !kit_.charState().isInLight) backGr->setVisible(false);
    auto layer = [&](Group* into, const characters::ImageLayer& l, double grow, const std::optional<std::string>& png) {
        auto* img = stage.create<platform::Image>(into, std::filesystem::path(l.photo), l.w * grow, l.h * grow);
        img->setAnchor(l.pivotX(), l.pivotY());
        kit_.s.slots.initTransitions(*img);
        // A layer marked with PngColor carries its colour in the image itself, and tint() leaves
        // such a layer alone.
        if (png) img->attached<characters::PngColor>().name = *png;
        return img;
    };
    parts.back = layer(backGr, el.back, 1, el.backPngColor);
    parts.white = layer(mainGr, el.white, 1, el.whitePngColor);
    parts.iris = layer(mainGr, el.iris, 1, el.irisPngColor);
    const bool half = stage.imageSuffix() == "-x05";
    const platform::TextureRef mask =
        stage.textures().load(characters::EyesCatalogue::getMaskDir() + (half ? "mask-x05.jpg" : "mask.jpg"));
    // The half-size mask is scaled by twice as much so that it covers the same area as the full
    // one.
    const double factor = half ? 2 : 1;
    // Both lids are copies of the white, 3% larger so that they cover its edge. The bottom one has
    // its mask flipped through a negative y scale and shifted the other way: -75 for the top, 75
    // for the bottom.
    for (int flipY : {1, -1}) {
        characters::ImageLayer lidLayer = el.white;
        auto* lid = layer(mainGr, lidLayer, 1.03, el.lidsPngColor);
        lid->setMask(platform::Mask{
            .texture = mask, .y = -75.0 * flipY, .xScale = el.maskSc * factor, .yScale = el.maskSc * factor * flipY});
        (flipY == 1 ? parts.lidT : parts.lidB) = lid;
    }
    if (el.lash) {
        auto* lash = layer(backGr, *el.lash, 1, el.lashPngColor);
        lash->setPosition(el.lash->x, el.lash->y);
        lash->setRotation(el.lash->rot);
        parts.lash = lash;
    }
    // The branches differ only in the order of the inserts, which sets how the two groups are
    // stacked.
    if (el.backIsFront) {
        eye->insert(*mainGr), eye->insert(*backGr);
    } else {
        eye->insert(*backGr), eye->insert(*mainGr);
    }
    parts.mainGr = mainGr;
    parts.backGr = backGr;
    rebuilt_ = true;
    return eye;
}

// Colours the layers for which the request holds a colour. An eye that is already visible changes
// gradually, while one still at alpha 0 takes its colour without animation. For a face change the
// result tells whether any layer was coloured; otherwise it is true for a live eye and false for a
// dead one.
bool Eyes::tint(DisplayObject& eye, const EyeTint& t) {
    if (!eye.alive()) return false;
    auto& parts = eye.attached<EyeParts>();
    const bool anim = eye.alpha() > kNewEyeAlpha;
    bool any = false;
    auto one = [&](DisplayObject* layer, const std::optional<std::string>& c) {
        if (!c || layer == nullptr || layer->findAttached<characters::PngColor>() != nullptr) return;
        kit_.tint(layer, *c, anim, 100);
        any = true;
    };
    one(parts.iris.get(), t.irisC);
    one(parts.lash.get(), t.lashC);
    one(parts.white.get(), t.whiteC);
    one(parts.back.get(), t.backC);
    one(parts.lidT.get(), t.lidC);
    one(parts.lidB.get(), t.lidC);
    return t.fromFaceChange ? any : true;
}

// Applies a new face colour to the back and lids, if their entries (3 and 4 in the colour row) say
// "face". The back takes the dark shade of the colour unless the eyes lie behind the face, where
// it takes the colour itself. switchEyes() follows the same rule.
void Eyes::recolourForFace(const std::string& faceColor) {
    if (!kit_.cur.eyes) return;
    const bool behind = behindFace();
    const std::vector<std::string> colors = kit_.cur.eyes->colorTypeTb.value_or(std::vector<std::string>{});
    const int total = kit_.cur.eyes->total.value_or(0);
    for (int i = 0; i < total; ++i) {
        DisplayObject* eye = kit_.cur.eyes->slots[static_cast<std::size_t>(i)].obj.get();
        if (eye == nullptr) continue;
        EyeTint t{.fromFaceChange = true};
        if (colors.size() > 3 && colors[3] == "face")
            t.backC = behind ? faceColor : characters::palette::getDarkColorType(faceColor);
        if (colors.size() > 4 && colors[4] == "face") t.lidC = faceColor;
        // The eyes of one row share their type and colour row, so when one has nothing to recolour
        // the loop ends instead of trying the rest.
        if (!tint(*eye, t)) break;
    }
}

// Works as a pair around a measurement: true stores y, rotation and y scale in EyeParts and
// applies the table's values, false writes the stored ones back. A false call without a true call
// before it would restore stale values. The x position is left alone because the fit reads only
// the height.
void Eyes::setMeasurePos(bool newPos) {
    if (!kit_.cur.eyes || kit_.cur.eyes->total.value_or(0) == 0) return;
    const characters::FaceElement* face = kit_.faceElement();
    if (face == nullptr) return;
    const int total = *kit_.cur.eyes->total;
    const characters::EyePosTable table = face->getEyePos(kit_.cur.eyes->category, kit_.s.log);
    const characters::EyePosList& list = table.at(total);
    for (int i = 0; i < total; ++i) {
        DisplayObject* eye = kit_.cur.eyes->slots[static_cast<std::size_t>(i)].obj.get();
        if (eye == nullptr) continue;
        auto& parts = eye->attached<EyeParts>();
        if (newPos) {
            // An eye that is just built enters the head here, which it must do before the fit for
            // its bounds to count. The false call does not take it out again.
            if (eye->parent() != kit_.headGr.get()) kit_.headGr->insert(*eye);
            parts.yBefore = eye->y(), parts.rotBefore = eye->rotation(), parts.scBefore = eye->yScale();
            // An eye beyond the end of the list stays where it is, but its values are stored all
            // the same, so the restoring call changes nothing for it.
            if (static_cast<std::size_t>(i) < list.entries.size()) {
                const characters::PosEntry& at = list.entries[static_cast<std::size_t>(i)];
                eye->setY(at.y);
                eye->setRotation(at.rot.value_or(0));
                eye->setYScale(at.sc.value_or(list.sc.value_or(1)));
            }
        } else {
            eye->setY(parts.yBefore), eye->setRotation(parts.rotBefore), eye->setYScale(parts.scBefore);
        }
    }
}

// Sends the eyes to the positions of a table, either the caller's or the one the face gives for
// this eye category. Eyes not yet shown are set down at their place and grow there; visible ones
// glide over from where they are. With neither a table nor a face it does nothing.
void Eyes::place(const EyePlaceParams& p) {
    if (!kit_.cur.eyes || kit_.cur.eyes->total.value_or(0) == 0) return;
    const int total = *kit_.cur.eyes->total;
    characters::EyePosTable table;
    if (p.posTable) {
        table = *p.posTable;
    } else if (const characters::FaceElement* face = kit_.faceElement()) {
        table = face->getEyePos(kit_.cur.eyes->category, kit_.s.log);
    } else {
        return;
    }
    const characters::EyePosList& list = table.at(total);
    std::vector<DisplayObject*> eyes;
    for (int i = 0; i < total; ++i)
        if (DisplayObject* e = kit_.cur.eyes->slots[static_cast<std::size_t>(i)].obj.get()) eyes.push_back(e);
    // Entries are handed out from left to right by the eyes' current x, not by slot, so that eyes
    // do not cross on their way. Eyes in slot order at x 40, -40 and 0 take the third, first and
    // second entry. The stable sort keeps slot order for equal x.
    std::stable_sort(eyes.begin(), eyes.end(), [](DisplayObject* a, DisplayObject* b) { return a->x() < b->x(); });
    const bool behind = behindFace();
    // With old eyes leaving, the first new eye starts at 40 + 250 = 290, just when the 90 and 200
    // of the two scale steps in remove() are over. The caller's offsetDel is not used in that
    // case.
    const double offsetDel = p.fromEyeCreation && p.thereAreOlds ? 250 : p.offsetDel;
    for (std::size_t i = 0; i < eyes.size() && i < list.entries.size(); ++i) {
        DisplayObject& eye = *eyes[i];
        auto& parts = eye.attached<EyeParts>();
        const characters::PosEntry& at = list.entries[i];
        const auto n = static_cast<double>(i + 1);
        // The delay grows with n, so the eyes move one after the other: on a plain placement the
        // second eye starts at 60, or at 100 when the eyes lie behind the face.
        double del = 0, dur = 0;
        if (p.fromEyeCreation) {
            del = 40 * n + offsetDel, dur = 200 + p.offsetDur;
        } else if (p.posTable) {
            del = 5 * n + offsetDel, dur = 100 + p.offsetDur;
        } else {
            del = (behind ? 50 : 30) * n + offsetDel, dur = 100 + p.offsetDur;
        }
        if (kit_.params.testCharacters) del = 0, dur /= 4;
        const double x = at.x.value_or(0), y = at.y, rot = at.rot.value_or(0);
        const double sc = at.sc.value_or(list.sc.value_or(1));
        // Earlier transitions must stop first, or they would go on pulling the eye towards its old
        // place.
        kit_.s.slots.cancelAllTrans(&eye);
        if (!p.posTable) {
            // Sorts the eye into left (1), right (2) or centre (3), with centre reaching from -2
            // to 2. A right eye gets its back mirrored and its own main x, falling back to the
            // left value; a centre eye is treated like a left one. A caller's table skips this, so
            // the mirroring stays as the face's table last set it.
            const int dir = x < -2 ? 1 : x > 2 ? 2 : 3;
            if (dir != parts.dirType) {
                parts.dirType = dir;
                const double mainX = dir == 2 ? kit_.cur.eyes->mainX_R.value_or(kit_.cur.eyes->mainX_L.value_or(0))
                                              : kit_.cur.eyes->mainX_L.value_or(0);
                if (Group* back = parts.backGr.get()) back->setXScale(dir == 2 ? -1 : 1);
                if (Group* main = parts.mainGr.get()) main->setX(mainX);
            }
        }
        Group* main = parts.mainGr.get();
        // The last eye has the longest delay, so its scale transition is the one that ends the
        // switch. A placement from a caller's table leaves onSwitching untouched.
        const bool last = i + 1 == eyes.size() && !p.posTable;
        auto settled = [this] {
            if (kit_.root) kit_.charState().onSwitching = false;
        };
        if (eye.alpha() < kNewEyeAlpha) {
            eye.setPosition(x, y);
            eye.setRotation(rot);
            // The main group turns against the eye, so at a rot of 15 it stands at -15 and the
            // white, iris and lids stay upright while the back tilts.
            if (main != nullptr) main->setRotation(-rot);
            // In build mode the eye appears at full size at once; with no transition to call
            // settled, it has to be called directly.
            if (kit_.buildMode) {
                eye.setScale(sc);
                eye.setAlpha(1);
                if (last) settled();
                continue;
            }
            // The eye starts at a fifth of its size. Its fade begins a quarter into the growth:
            // with a delay of 40 and a duration of 200, at 90.
            eye.setScale(eye.xScale() * 0.2, eye.yScale() * 0.2);
            kit_.s.animators.gradualAlpha(
                {.obj = &eye, .v1 = 1, .dur = 80, .del = del + dur / 4, .transIndex = common::Slot::alpha});
            kit_.s.animators.scaleObj({.obj = &eye,
                                       .sc = sc,
                                       .dur = dur,
                                       .del = del,
                                       .ease = Ease::inOutCirc,
                                       .func = last ? std::function<void()>(settled) : std::function<void()>{},
                                       .transIndex = common::Slot::scale});
            continue;
        }
        kit_.s.animators.moveXY({.obj = &eye,
                                 .x = x,
                                 .y = y,
                                 .dur = dur,
                                 .del = del,
                                 .ease = Ease::outQuad,
                                 .transIndex = common::Slot::move});
        kit_.s.animators.scaleObj({.obj = &eye,
                                   .sc = sc,
                                   .dur = dur,
                                   .del = del,
                                   .ease = Ease::outQuad,
                                   .func = last ? std::function<void()>(settled) : std::function<void()>{},
                                   .transIndex = common::Slot::scale});
        kit_.s.animators.rotateObj(
            {.obj = &eye, .v1 = rot, .dur = dur, .del = del, .transIndex = common::Slot::rotation});
        if (main != nullptr)
            kit_.s.animators.rotateObj(
                {.obj = main, .v1 = -rot, .dur = dur, .del = del, .transIndex = common::Slot::rotation});
    }
}

// Lets each eye swell to 1.3 times its size, then shrink and fade, and cleans it up when the
// shrinking ends. The listeners go first so that a leaving eye no longer answers touches. The
// callbacks hold a Ref instead of the raw pointer because the eye may be gone by the time they
// run.
void Eyes::remove(const std::vector<DisplayObject*>& olds) {
    for (DisplayObject* eye : olds) {
        eye->setTapListener({});
        eye->setTouchListener({});
        const double sc = eye->yScale();
        const platform::Ref<DisplayObject> ref(eye);
        kit_.s.animators.scaleObj(
            {.obj = eye,
             .sc = sc * 1.3,
             .dur = 90,
             .func =
                 [this, ref] {
                     kit_.s.animators.scaleObj({.obj = ref,
                                                .sc = 0.05,
                                                .dur = 200,
                                                .ease = Ease::inCirc,
                                                .func =
                                                    [this, ref] {
                                                        if (DisplayObject* o = ref.get())
                                                            kit_.s.cleanup.cleanUpDisplayObjects(o);
                                                    },
                                                .transIndex = common::Slot::scale});
                     kit_.s.animators.gradualAlpha(
                         {.obj = ref, .v1 = 0, .dur = 100, .del = 150, .transIndex = common::Slot::alpha});
                 },
             .transIndex = common::Slot::scale});
    }
}

// Turns the staged row into the live one. Both rows and the eye catalogue must be present, as they
// are read without a check. The order matters: slots first, then the live fields, then colours and
// measuring, which read those fields.
void Eyes::switchEyes() {
    const characters::EyesCatalogue& cat = *kit_.modules.eyes;
    characters::EyesEntry& live = *kit_.cur.eyes;
    characters::EyesEntry& staged = *kit_.next.eyes;
    const std::string oldType = cat.getType(live.id), newType = cat.getType(staged.id);
    const int oldTotal = live.total.value_or(0), newTotal = staged.total.value_or(0);
    const std::vector<std::string> oldColors = live.colorTypeTb.value_or(std::vector<std::string>(5, ""));
    const std::vector<std::string> newColors = staged.colorTypeTb.value_or(characters::eyeColorTypes(std::nullopt));
    const std::optional<characters::EyeElement> el = cat.getElement(newType);
    // A type without an element ends the switch before anything has changed, so the staged row
    // stays as it was.
    if (!el) return;
    std::vector<DisplayObject*> outgoing;
    std::array<platform::Ref<DisplayObject>, 6> slots;
    if (oldTotal != 0 || newTotal != 0) {
        const bool sameType = oldType == newType;
        for (int i = 0; i < 6; ++i) {
            DisplayObject* o = live.slots[static_cast<std::size_t>(i)].obj.get();
            // An eye is reused only if the type stays and its slot is still in use. Going from 3
            // to 2 eyes of one type keeps slots 0 and 1 and sends slot 2 away; a new type replaces
            // them all.
            const bool keep = sameType && o != nullptr && i < newTotal;
            if (keep) {
                slots[static_cast<std::size_t>(i)] = o;
            } else {
                if (o != nullptr) outgoing.push_back(o);
                if (i < newTotal) slots[static_cast<std::size_t>(i)] = build(*el);
            }
        }
    }
    const bool geometryNew = oldType != newType || oldTotal == 0;
    live.id = staged.id;
    live.total = newTotal;
    live.colorTypeTb = newColors;
    for (std::size_t i = 0; i < 6; ++i) live.slots[i].obj = slots[i];
    // Clearing the staged row is possible here because the new colours and the element are copies
    // and do not refer to it.
    staged.id.reset(), staged.total.reset(), staged.colorTypeTb.reset();
    // Without eyes the geometry is cleared, so no old category or iris range lingers. A mere
    // change in number keeps it, since it depends on the type.
    if (newTotal == 0) {
        live.category.reset(), live.mainX_L.reset(), live.mainX_R.reset(), live.maskOpenY.reset(),
            live.maskCloseY.reset(), live.irisMinX.reset(), live.irisMaxX.reset(), live.irisMinY.reset(),
            live.irisMaxY.reset();
    } else if (geometryNew) {
        live.category = el->category;
        live.mainX_L = el->mainX_L;
        live.mainX_R = el->mainX_R;
        live.maskOpenY = el->maskOpenY;
        live.maskCloseY = el->maskCloseY;
        DisplayObject* eye1 = live.slots[0].obj.get();
        EyeParts* p1 = eye1 != nullptr ? eye1->findAttached<EyeParts>() : nullptr;
        if (p1 != nullptr && p1->white && p1->iris) {
            // The iris may travel until its edge meets that of the white. With scaled widths of
            // 100 and 40 its x runs from -30 to 30, before the element's offsets shift either end.
            // The first eye stands for all, as they share one element.
            const double ww = p1->white->width() * p1->white->xScale(), wh = p1->white->height() * p1->white->yScale();
            const double iw = p1->iris->width() * p1->iris->xScale(), ih = p1->iris->height() * p1->iris->yScale();
            live.irisMinX = -ww / 2 + iw / 2 + el->iris.minXOffset.value_or(0);
            live.irisMaxX = ww / 2 - iw / 2 + el->iris.maxXOffset.value_or(0);
            live.irisMinY = -wh / 2 + ih / 2 + el->iris.minYOffset.value_or(0);
            live.irisMaxY = wh / 2 - ih / 2 + el->iris.maxYOffset.value_or(0);
        }
    }
    const std::string faceColor = kit_.cur.face && kit_.cur.face->colorType ? *kit_.cur.face->colorType : "NC";
    const bool behind = behindFace();
    // An index past the end reads as an empty string, so colour rows of different length can be
    // compared.
    auto col = [](const std::vector<std::string>& c, std::size_t i) { return i < c.size() ? c[i] : std::string(); };
    for (int i = 0; i < newTotal; ++i) {
        DisplayObject* eye = live.slots[static_cast<std::size_t>(i)].obj.get();
        if (eye == nullptr) continue;
        setLids(*eye, live.maskOpenY.value_or(0));
        const bool isNew = eye->alpha() < kNewEyeAlpha;
        EyeTint t;
        // Colour order in the row: iris, lash, white, back, lid.
        auto plain = [&](std::size_t k) -> std::optional<std::string> {
            // A kept eye is tinted only where its colour differs from the old row, while a new one
            // needs every colour. Null leaves the layer as it is.
            if (isNew || col(newColors, k) != col(oldColors, k)) return col(newColors, k);
            return std::nullopt;
        };
        t.irisC = plain(0), t.lashC = plain(1), t.whiteC = plain(2);
        auto faceRule = [&](std::size_t k, bool shade) -> std::optional<std::string> {
            if (col(newColors, k) != "face") return plain(k);
            // A kept eye that already followed the face has its colour, so nothing is done.
            if (col(oldColors, k) == "face" && !isNew) return std::nullopt;
            return shade && !behind ? characters::palette::getDarkColorType(faceColor) : faceColor;
        };
        t.backC = faceRule(3, true);
        t.lidC = faceRule(4, false);
        tint(*eye, t);
    }
    std::vector<double> outY;
    // The leaving eyes are still in the head, so they are moved aside during the measurement to
    // keep their old height out of the fit. Their y is put back before remove() animates them.
    for (DisplayObject* o : outgoing) outY.push_back(o->y()), o->setY(100);
    setMeasurePos(true);
    framing_.fit({.key = FitFor::eyes});
    setMeasurePos(false);
    // The flag must be up before place() runs, because in build mode place() already clears it
    // before returning. With no eyes place() returns at once and clears nothing, so the next lines
    // do.
    kit_.charState().onSwitching = true;
    place({.fromEyeCreation = true, .thereAreOlds = !outgoing.empty()});
    if (newTotal == 0) kit_.charState().onSwitching = false;
    for (std::size_t i = 0; i < outgoing.size(); ++i) outgoing[i]->setY(outY[i]);
    remove(outgoing);
}

// Pulses the main groups and not the eyes themselves, so the scale that place() gives an eye is
// not disturbed. Each group ends at scale 1.
void Eyes::grow(const GrowEyesParams& p) {
    if (!kit_.cur.eyes) return;
    const int total = kit_.cur.eyes->total.value_or(0);
    for (int i = 0; i < total; ++i) {
        DisplayObject* eye = kit_.cur.eyes->slots[static_cast<std::size_t>(i)].obj.get();
        if (eye == nullptr) continue;
        Group* main = eye->attached<EyeParts>().mainGr.get();
        if (main == nullptr) continue;
        auto loop = std::make_shared<common::AnimatorParams>();
        loop->obj = main;
        loop->v1 = 1, loop->v2 = p.sc, loop->times = p.times, loop->dur = p.dur;
        loop->restoreToScaleX = 1, loop->restoreToScaleY = 1;
        loop->transIndex = common::Slot::scale;
        kit_.s.animators.scaleLoop(loop);
    }
}

}  // namespace creature
