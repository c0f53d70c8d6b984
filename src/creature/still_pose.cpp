#include "creature/still_pose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "creature/rig/rig_pieces.hpp"

namespace creature {

namespace {

constexpr double minOut = 22, maxOut = 70;  // degrees the upper arm turns out from hanging
constexpr double clearance = 40;            // how far past the torso's side the hand reaches

struct ArmPose {
    double outScale, elbow, wrist;  // of the upper arm's turn; elbow and wrist in degrees, outwards positive
};
// Slots 1 to 4: the left arm lifts its forearm, the right one lets it hang; the lower pair hangs lower.
constexpr ArmPose poses[4] = {{1.0, 18, 10}, {0.9, -14, -6}, {0.75, 10, 6}, {0.7, -8, -4}};

}  // namespace

void holdStillPose(character& rig) {
    const auto& arms = rig.curParts().arms;
    const auto& torso = rig.curParts().torso;
    if (!arms || !torso || !torso->obj) return;
    const auto* torsoParts = torso->obj->findAttached<TorsoParts>();
    if (torsoParts == nullptr) return;
    const double halfW = torsoParts->element.w / 2;
    for (std::size_t s = 0; s < 4; ++s) {
        platform::DisplayObject* arm = arms->slots[s].obj.get();
        if (arm == nullptr) continue;
        const auto* info = arm->findAttached<PieceInfo>();
        if (info == nullptr || info->isWing) continue;
        const ArmPose& pose = poses[s];
        // The turn at which the arm's length reaches past the torso's side.
        const double length = std::max(1.0, arm->height());
        const double reach = (halfW - std::abs(arm->x()) + clearance) / length;
        const double out = std::clamp(std::asin(std::clamp(reach, 0.0, 1.0)) * 180 / std::numbers::pi, minOut, maxOut);
        // A positive turn swings a hanging arm to the left; the mirrored side turns the other way, while its
        // inner joints, inside the mirror, bend outwards with the same sign.
        arm->setRotation(out * pose.outScale * (s % 2 == 0 ? 1 : -1));
        if (const auto* parts = arm->findAttached<LimbParts>()) {
            if (platform::Group* bot = parts->botGr.get()) bot->setRotation(pose.elbow);
            if (platform::Group* hand = parts->handGr.get()) hand->setRotation(pose.wrist);
        }
    }
}

}  // namespace creature
