/*
 * Keeps the creature at a scale that fits the scene and its shadow in step with it. place() stores
 * the room and the shadow, which fit() then uses: it puts the body in a neutral pose, measures the
 * height, rescales if needed and restores the pose before returning. The shadow's width comes from
 * calcShadowSc(), which already includes the creature's scale, so whatever scales the creature
 * must also adjust the shadow.
 */
#include "creature/rig/framing.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "common/animators.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "platform/engine.hpp"

namespace creature {

using platform::DisplayObject;
using platform::Ease;
using platform::Group;

// The room is the screen height less the feet distance, the strip and a margin of 50: 768 with 60
// and 90 leaves 568. The scale cap is the screen's share of the full height, at most 1.2.
void Framing::place(const CharShadow& shadow, double feetDistFromBot, double dnaH) {
    shadow_ = shadow;
    charMaxH_ = kit_.s.screen.screenH - feetDistFromBot - dnaH - 50;
    charScCap_ = std::min(1.2, kit_.s.screen.screenH / kit_.s.screen.fullH);
}

// Without animation the creature is parked 1000 past the right edge with its shadow, and done is
// not called. With animation it moves to the middle at scale 0.35, and done follows shortly after
// the move, provided the root still exists.
void Framing::resetPos(bool animated, std::function<void()> done) {
    Group* root = kit_.root.get();
    if (root == nullptr) return;
    const RigServices& s = kit_.s;
    s.slots.cancelAllTrans(root);
    if (DisplayObject* g = shadow_.group.get()) s.slots.cancelAllTrans(g);
    if (!animated) {
        root->setPosition(s.screen.rightEdge + 1000, 0);
        if (DisplayObject* g = shadow_.group.get()) g->setX(root->x());
        return;
    }
    const double scAtCall = root->yScale();
    s.animators.moveXY({.obj = root,
                        .x = s.screen.halfW,
                        .y = 0,
                        .dur = 180,
                        .func =
                            [this, done = std::move(done)] {
                                if (!done || !kit_.root) return;
                                kit_.s.engine.timers().start(
                                    kit_.life->token(),
                                    {.delay = 2, .onTick = [done](const platform::TimerEvent&) { done(); }});
                            },
                        .transIndex = common::Slot::move});
    s.animators.scaleObj({.obj = root, .sc = 0.35, .dur = 180, .transIndex = common::Slot::scale});
    if (Group* g = shadow_.group.get()) {
        s.animators.moveXY({.obj = g, .x = s.screen.halfW, .dur = 180, .transIndex = common::Slot::move});
        // The shadow image already carries the creature's scale, so its group takes only the
        // ratio. From a creature scale of 0.7 the group goes to 0.5, which brings the shadow down
        // as far as the creature.
        s.animators.scaleObj({.obj = g, .sc = 0.35 / scAtCall, .dur = 180, .transIndex = common::Slot::scale});
    }
}

// Changes the pose only for the time of the measurement. All that is shrunk or straightened here
// must be put back at the end, whether or not the scale changes.
bool Framing::fit(const FitParams& p) {
    Group* root = kit_.root.get();
    Group* body = kit_.bodyGr.get();
    if (root == nullptr || body == nullptr) return false;
    const RigServices& s = kit_.s;
    const PartTables& cur = kit_.cur;
    // Measure the creature in its neutral pose, with only the new part counting.
    if (p.newObj != nullptr) {
        // A new face or torso must be in its group before the bounds are read, and it stays there
        // afterwards. Other keys insert nothing.
        Group* into = p.key == FitFor::face ? kit_.headGr.get() : p.key == FitFor::torso ? kit_.bodyGr.get() : nullptr;
        if (into != nullptr) into->insert(*p.newObj);
    }
    std::optional<std::pair<double, double>> oldSc;
    if (p.oldObj != nullptr && p.oldObj->alive()) {
        oldSc = {p.oldObj->xScale(), p.oldObj->yScale()};
        // At 0.02 the outgoing part adds next to nothing to the height.
        p.oldObj->setScale(0.02);
    }
    std::array<std::optional<std::pair<double, double>>, 4> armSc;
    if (cur.arms)
        for (std::size_t i = 0; i < 4; ++i)
            if (DisplayObject* arm = cur.arms->slots[i].obj.get()) {
                armSc[i] = {arm->xScale(), arm->yScale()};
                // Arms are shrunk so that a raised one does not make the creature count as taller.
                // The sign of the x scale is kept, so a mirrored arm stays mirrored.
                arm->setScale(0.1 * (arm->xScale() < 0 ? -1 : 1), 0.1);
            }
    Group& headNeck = *kit_.headNeckGr;
    Group& head = *kit_.headGr;
    const double bx = body->x(), by = body->y(), br = body->rotation();
    const double hnr = headNeck.rotation(), hr = head.rotation(), cr = root->rotation();
    body->setPosition(0, 0), body->setRotation(0);
    headNeck.setRotation(0), head.setRotation(0), root->setRotation(0);

    const double h = root->childrenBounds().height();
    double target = charScCap_;
    // With a cap of 1.2 and room for 600, a height of 400 gives 480 and keeps the cap, while 800
    // would give 960 and is brought down to 600 / 800 = 0.75.
    if (h * charScCap_ > charMaxH_ && h > 0) target = charMaxH_ / h;
    const double d = target - root->yScale();
    bool rescale = d != 0;
    // New eyes alter the height only slightly, so growth of up to 0.03 is ignored, while any
    // shrinking is carried out to stay within the room. From 0.75, a target of 0.77 is skipped and
    // 0.74 is applied.
    if (p.key == FitFor::eyes) rescale = d < 0 || d > 0.03;
    if (rescale) {
        DisplayObject* shadowImg = shadow_.image.get();
        if (p.instant) {
            // A scale transition still running would overwrite the value set here, so it is
            // cancelled first, for the shadow as well.
            s.slots.cancelTrans(root, common::Slot::scale);
            root->setScale(target);
            if (shadowImg != nullptr) {
                s.slots.cancelTrans(shadowImg, common::Slot::scale);
                shadowImg->setXScale(calcShadowSc(target));
            }
        } else {
            s.animators.scaleObj({.obj = root,
                                  .sc = target,
                                  .dur = 300,
                                  .del = p.del,
                                  .ease = Ease::outCirc,
                                  .transIndex = common::Slot::scale});
            if (p.key == FitFor::legs) {
                bounceShadow(target);
            } else if (shadowImg != nullptr) {
                s.animators.scaleObj({.obj = shadowImg,
                                      .xSc = calcShadowSc(target),
                                      .dur = 300,
                                      .del = p.del,
                                      .ease = Ease::outCirc,
                                      .transIndex = common::Slot::scale});
            }
        }
    }
    if (oldSc && p.oldObj->alive()) p.oldObj->setScale(oldSc->first, oldSc->second);
    if (cur.arms)
        for (std::size_t i = 0; i < 4; ++i)
            if (DisplayObject* arm = cur.arms->slots[i].obj.get(); arm != nullptr && armSc[i])
                arm->setScale(armSc[i]->first, armSc[i]->second);
    body->setPosition(bx, by), body->setRotation(br);
    headNeck.setRotation(hnr), head.setRotation(hr), root->setRotation(cr);
    return rescale;
}

// The shadow is as wide as the torso but not narrower than the minimum, which is 240 for torso
// "T0". For an image 1000 wide, a minimum of 650 and a scale of 0.5, a torso of 800 gives 0.4 and
// one of 500 gives 0.325. Without a usable image the result is 1.
double Framing::calcShadowSc(std::optional<double> charSc, const std::optional<Props>& torsoID) const {
    const DisplayObject* image = shadow_.image.get();
    if (image == nullptr || image->width() <= 0) return 1;
    const double sc = charSc.value_or(kit_.root ? kit_.root->yScale() : 1);
    std::optional<Props> id = torsoID;
    if (!id && kit_.cur.torso) id = kit_.cur.torso->id;
    const bool baby = id && !id->empty() && (*id)[0] == "T0";
    const double minWidth = baby ? 240 : shadow_.minWidth;
    const DisplayObject* torso = kit_.cur.torso ? kit_.cur.torso->obj.get() : nullptr;
    const double torsoW = torso != nullptr ? torso->width() : 0;
    return std::max(minWidth, torsoW) / image->width() * sc;
}

// Narrows and fades the shadow, then brings it back to the width for the given scale: a width
// scale of 0.6 dips to 0.5. Both ways back start at 650, as 350 + 300 for the width and 350 + 200
// + 100 for the alpha. The callbacks hold a Ref because the image may go in the meantime.
void Framing::bounceShadow(double charSc) {
    DisplayObject* image = shadow_.image.get();
    if (image == nullptr) return;
    const double w = calcShadowSc(charSc);
    const platform::Ref<DisplayObject> ref(image);
    const common::Animators& animators = kit_.s.animators;
    animators.gradualAlpha(
        {.obj = image,
         .v1 = 0.7,
         .dur = 200,
         .del = 350,
         .func =
             [&animators, ref] {
                 animators.gradualAlpha(
                     {.obj = ref, .v1 = 1, .dur = 300, .del = 100, .transIndex = common::Slot::alpha});
             },
         .transIndex = common::Slot::alpha});
    animators.scaleObj(
        {.obj = image,
         .xSc = w / 1.2,
         .dur = 300,
         .del = 350,
         .func =
             [&animators, ref, w] {
                 animators.scaleObj(
                     {.obj = ref, .xSc = w, .dur = 300, .ease = Ease::outCirc, .transIndex = common::Slot::scale});
             },
         .transIndex = common::Slot::scale});
}

// A solved torso puzzle restores the normal height. An unsolved one halves it in build mode, and
// outside build mode the height is left as it is.
void Framing::shadowHeightRule() {
    Group* g = shadow_.group.get();
    if (g == nullptr) return;
    const bool complete = kit_.puzzleComplete(BodyPart::torso);
    if (complete && g->yScale() != shadow_.normalYsc) {
        g->setYScale(shadow_.normalYsc);
    } else if (kit_.buildMode && !complete) {
        g->setYScale(shadow_.normalYsc * 0.5);
    }
}

}  // namespace creature
