/*
 * Makes, tints, stacks and removes the display objects a creature is built from, and works out
 * which changes a switch has to show. A new object starts on the stage's root, gets its transition
 * slots in `prepare` and enters a group through `placeBy` or `putRun`. The exits run through
 * `fadeAway`, whose completion from `removal` does the cleanup.
 */
#include "creature/rig/rig_kit.hpp"

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/transition_slots.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Group;

Changes partChanges(const characters::PartCatalogue& cat, const std::optional<Props>& liveId,
                    const std::optional<Props>& staged) {
    Changes c{.scale = false};
    // A new type keeps both flags set, even when the colour type is the same; the same type in
    // another colour gives only `color`.
    if (!liveId || cat.getType(liveId) != cat.getType(staged)) return c;
    c.graphic = false;
    if (cat.getColorType(liveId) == cat.getColorType(staged)) c.color = false;
    return c;
}

RigKit::RigKit(RigServices services) : s(services), tinter(s.slots, s.animators, s.log) {}

CharState& RigKit::charState() const {
    return root->attached<CharState>();
}

int RigKit::randInt(int from, int to) const {
    return static_cast<int>(s.engine.random().between(from, to));
}

bool RigKit::puzzleComplete(BodyPart part) const {
    return params.getPuzzleComplete && params.getPuzzleComplete(dna::partName(part));
}

// Null without a face, once its object is gone, or when it carries no `FaceInfo`. The pointer
// leads into the attachment, so don't keep it past the face object.
characters::FaceElement* RigKit::faceElement() const {
    DisplayObject* face = cur.face ? cur.face->obj.get() : nullptr;
    auto* info = face != nullptr ? face->findAttached<FaceInfo>() : nullptr;
    return info != nullptr ? &info->element : nullptr;
}

platform::Stage& RigKit::stage() const {
    return s.engine.stage();
}

platform::Image* RigKit::makeImage(const characters::ImageLayer& layer) {
    auto* image = make<platform::Image>(std::filesystem::path(layer.photo), layer.w, layer.h);
    image->setAnchor(layer.pivotX(), layer.pivotY());
    return image;
}

void RigKit::prepare(DisplayObject& obj, std::optional<BodyPart> mutatePart, bool hideInDark) const {
    s.slots.initTransitions(obj);
    // `charState` goes through the root, so the root is tested first.
    if (hideInDark && root && !charState().isInLight) obj.setVisible(false);
    // Only a part whose puzzle is solved when it is made answers taps; a tap on any other goes on to
    // the part behind it.
    if (mutatePart && params.addMutateListener && puzzleComplete(*mutatePart))
        params.addMutateListener(obj, dna::partName(*mutatePart));
}

void RigKit::tint(DisplayObject* obj, const std::string& colorType, bool anim, double dur, double del) const {
    if (obj == nullptr || !obj->alive()) return;
    tinter.setColor({.obj = obj,
                     .colorType = colorType,
                     .anim = anim,
                     .dur = dur,
                     .del = del > 0 ? std::optional(del) : std::nullopt});
}

// The `Ref` turns null if the object goes before the completion runs; the captured kit must still
// be there by then.
std::function<void()> RigKit::removal(DisplayObject& obj) const {
    return [this, ref = platform::Ref<DisplayObject>(&obj)] {
        if (DisplayObject* o = ref.get()) s.cleanup.cleanUpDisplayObjects(o);
    };
}

void RigKit::fadeAway(DisplayObject& obj, double dur, double del) const {
    s.animators.gradualAlpha(
        {.obj = &obj, .v1 = 0, .dur = dur, .del = del, .func = removal(obj), .transIndex = common::Slot::alpha});
}

void RigKit::shrinkAway(DisplayObject& obj, double toSc, double del, double dur, platform::Ease ease, double fadeDel,
                        double fadeDur) const {
    obj.setTapListener({});
    obj.setTouchListener({});
    // The sign is carried over to the target: an x scale of -0.8 shrunk to 0.1 ends at -0.1,
    // without turning over on the way.
    const double flip = obj.xScale() < 0 ? -1 : 1;
    s.animators.scaleObj({.obj = &obj,
                          .xSc = toSc * flip,
                          .ySc = toSc,
                          .dur = dur,
                          .del = del,
                          .ease = ease,
                          .transIndex = common::Slot::scale});
    // Only the fade cleans up, so the object goes at `fadeDel + fadeDur`, even if the scaling is
    // still running.
    fadeAway(obj, fadeDur, fadeDel);
}

void placeBy(Group& group, DisplayObject& obj, const DisplayObject& ref, bool above) {
    if (ref.parent() != &group || &obj == &ref) return;
    group.insert(obj);  // out of the way first, so the reference's index is final
    const std::size_t at = group.indexOf(ref);
    // From A, obj, ref (bottom first) the insert above gives A, ref, obj; taking ref's index then
    // pushes ref up again, one past it leaves obj on top.
    group.insert(above ? at + 1 : at, obj);
}

// Runs backwards, so the first slot ends nearest the reference: a, b, c give c, b, a, ref below it
// and ref, a, b, c above it. Without a reference a ends on top.
void putRun(Group& group, std::span<characters::PartSlot> slots, DisplayObject* ref, bool above) {
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        DisplayObject* obj = it->obj.get();
        if (obj == nullptr) continue;
        if (ref == nullptr) {
            group.insert(*obj);
            continue;
        }
        placeBy(group, *obj, *ref, above);
    }
}

}  // namespace creature
