#include "creature/card_picture.hpp"

#include <algorithm>

#include "creature/pose_player.hpp"
#include "creature/still_pose.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/extent.hpp"
#include "platform/display/rect.hpp"

namespace creature {

namespace {
constexpr double margin = 0.09;                        // of the creature's longer side, on each side
constexpr platform::Color paper{0.86, 0.91, 0.92, 1};  // a pale sky that white and black parts both show on
constexpr platform::Color ground{0.70, 0.78, 0.80, 1};
}  // namespace

void settleForPicture(character& rig, const common::SlotKeeper& slots, const AnimClip& rest) {
    platform::Group* root = rig.getChar();
    if (root == nullptr) return;
    const double x = root->x(), y = root->y();
    PosePlayer(rig, slots).applyFrame(rest, {.frame = 1, .lookup = true, .eyeLookup = true});
    root->setPosition(x, y);
    holdStillPose(rig);
}

PictureBackdrop::PictureBackdrop(platform::Stage& stage, platform::Group& creature) {
    const platform::Bounds b = platform::extentIn(creature, {});
    if (b.empty()) return;
    const double side = std::max(b.width(), b.height()) * (1 + 2 * margin);
    auto* group = stage.create<platform::Group>(&creature);
    creature.insert(0, *group);
    group->setPosition((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    auto* back = stage.create<platform::Rect>(group, side, side);
    back->setFill(paper);
    // The shadow lies under the feet, at y 0 of the creature.
    auto* shadow = stage.create<platform::Circle>(group, b.width() * 0.42);
    shadow->setFill(ground);
    shadow->setPosition(0, -group->y());
    shadow->setYScale(0.14);
    group_ = group;
}

PictureBackdrop::~PictureBackdrop() {
    if (platform::Group* group = group_.get()) group->removeSelf();
}

}  // namespace creature
