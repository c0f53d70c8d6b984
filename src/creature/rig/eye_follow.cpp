/*
 * Makes the eyes, and with them the head, follow an object. set() accepts or refuses a request and
 * stores it as the current follow, and frame() advances it by one clip frame, switching between
 * looking and pausing. Every fifth frame outside a pause, eyesFollow passes the target to each eye
 * present, where eyeFollow turns the offset into iris, lid and head movement. The end of a follow
 * is left in justEnded_ for the owner to read and clear.
 */
#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/geometry.hpp"
#include "common/transition_slots.hpp"
#include "creature/rig/eye_follow.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace creature {

using platform::DisplayObject;

namespace {

// The look box reaches this far from the eye each way; the iris swings fully at its corner.
constexpr double kLookBox = 150;
// The diagonal of the look box, about 212, the distance from which the iris no longer swings
// further.
const double kFullSwing = std::sqrt(2 * kLookBox * kLookBox);
constexpr double kHeadLimit = 15;
constexpr double kGlideMs = 100;
// Looks and phase changes are handled only on frame counts that are multiples of this.
constexpr int kLookEvery = 5;

// Rounds up to a multiple of five: 48 gives 50, and 50 stays 50. frame() compares durations for
// equality on every fifth count only, so a duration of 48 would never be met.
int upToFive(int n) {
    return (n + kLookEvery - 1) / kLookEvery * kLookEvery;
}

bool liveObject(DisplayObject& obj) {
    return obj.alive() && obj.parent() != nullptr;
}

}  // namespace

DisplayObject* EyeFollow::target() const {
    return follow_ ? follow_->obj.get() : nullptr;
}

DisplayObject* EyeFollow::pick(const FollowRequest& r) {
    if (!r.objTable) return nullptr;
    std::vector<DisplayObject*> candidates;
    for (const auto& ref : *r.objTable) {
        DisplayObject* o = ref.get();
        if (o == nullptr) continue;
        // A validator given by the request replaces the liveness test altogether, so it has to
        // reject dead objects itself.
        if (r.validateObj ? r.validateObj(*o) : liveObject(*o)) candidates.push_back(o);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(kit_.randInt(0, static_cast<int>(candidates.size()) - 1))];
}

void EyeFollow::stop() {
    // Set only if something was being followed; reset() drops a follow without leaving this mark.
    justEnded_ = follow_.has_value();
    follow_.reset();
}

void EyeFollow::reset() {
    follow_.reset();
    justEnded_ = false;
}

// Varies each round around the original durations, not the last ones, so the values don't drift. A
// look of 80 is drawn from 48 to 136 and ends up between 50 and 140.
void EyeFollow::randomizeDurs() {
    if (!follow_ || !follow_->timed()) return;
    FollowState& f = *follow_;
    f.lookDur = upToFive(kit_.randInt(static_cast<int>(f.lookDurOrig * 0.6), static_cast<int>(f.lookDurOrig * 1.7)));
    f.pauseDur = upToFive(kit_.randInt(static_cast<int>(f.pauseDurOrig * 0.8), static_cast<int>(f.pauseDurOrig * 1.4)));
}

void EyeFollow::set(std::optional<FollowRequest> request) {
    if (!request) {
        stop();
        return;
    }
    const FollowRequest& r = *request;
    const bool names = static_cast<bool>(r.obj) || r.objTable.has_value();
    // A request bound to checkId is ignored if its object is another one.
    if (r.obj && r.checkId && !(r.obj == *r.checkId)) return;
    if (names && r.whenFree && follow_) return;
    DisplayObject* target = r.objTable ? pick(r) : r.obj.get();
    // An object picked from a table has been validated already, so only a single object is tested
    // here.
    if (target != nullptr && (r.objTable || liveObject(*target))) {
        FollowState f{.request = r, .obj = target};
        if (r.lookDur) {
            // A look below 1 falls back to 80 and a missing or negative pause to 40; a pause of 0
            // is kept.
            f.lookDurOrig = *r.lookDur >= 1 ? *r.lookDur : 80;
            f.pauseDurOrig = r.pauseDur && *r.pauseDur >= 0 ? *r.pauseDur : 40;
        }
        follow_ = std::move(f);
        randomizeDurs();
        return;
    }
    // No usable target ends the current follow, but with checkId only if that very object is being
    // followed.
    if (!r.checkId || (follow_ && follow_->obj == *r.checkId)) stop();
}

void EyeFollow::frame() {
    if (!follow_) return;
    FollowState& f = *follow_;
    f.justPaused = false;
    if (f.frame % kLookEvery == 0) {
        if (f.timed() && f.paused && f.frame == f.pauseDur) {
            // The number of looks is checked at the end of a pause, so the last look is still
            // followed by its pause.
            if (f.request.lookTimes && f.lookCount == *f.request.lookTimes) {
                stop();
                return;
            }
            if (f.request.objTable) f.obj = pick(f.request);
            if (!f.obj) {
                stop();
                return;
            }
            // The increment at the end of this call turns -1 into 0, so the new phase starts at
            // zero. The eyes look again within the same call.
            f.frame = -1, f.paused = false, ++f.lookCount;
            randomizeDurs();
        } else if (f.timed() && !f.paused && f.frame == f.lookDur) {
            f.frame = -1, f.paused = true, f.justPaused = true;
        }
        if (!f.paused) eyesFollow(f.obj.get(), f.request.skipLids, f.request.skipHead);
    }
    if (follow_) {
        ++follow_->frame;
        // Keeps the counter of a long follow bounded; it restarts at 1, so the next look comes at
        // 5.
        if (follow_->frame > 10000) follow_->frame = 1;
    }
}

void EyeFollow::eyesFollow(DisplayObject* target, bool skipLids, bool skipHead) {
    if (kit_.params.getCurAnim) {
        const std::optional<RunningClip> clip = kit_.params.getCurAnim();
        // A running clip that does not allow flexible eyes keeps control of them; the follow's
        // counter goes on meanwhile.
        if (clip && !clip->flexEyes) return;
    }
    if (!kit_.cur.eyes) return;
    for (int n = 1; n <= 6; ++n)
        if (kit_.cur.eyes->slots[static_cast<std::size_t>(n - 1)].obj) eyeFollow(n, target, skipLids, skipHead);
}

void EyeFollow::eyeFollow(int slot, DisplayObject* target, bool skipLids, bool skipHead) {
    DisplayObject* eye = kit_.cur.eyes->slots[static_cast<std::size_t>(slot - 1)].obj.get();
    auto& parts = eye->attached<EyeParts>();
    DisplayObject* iris = parts.iris.get();
    platform::Group* main = parts.mainGr.get();
    if (iris == nullptr || main == nullptr) return;
    // Only the first eye turns the head, so several eyes don't compete for its rotation.
    const bool turnHead = slot == 1 && !skipHead;
    // Without a live target the offset stays zero, which brings the iris and the head back to the
    // middle.
    double dx = 0, dy = 0;
    if (target != nullptr && target->alive() && target->parent() != nullptr) {
        const platform::Point at = target->parent()->localToContent({target->x(), target->y()});
        const platform::Point rest = main->localToContent({0, 0});
        dx = at.x - rest.x, dy = at.y - rest.y;
    }
    double d = std::hypot(dx, dy);
    // Avoids dividing zero by zero when the target sits exactly on the eye.
    if (d == 0) d = 0.01;
    const characters::EyesEntry& e = *kit_.cur.eyes;
    const double s = std::min(1.0, d / kFullSwing);
    // The smaller of the two limits keeps the swing inside a circle. For an offset of 30, 40 and
    // limits of 10, the distance is 50, s about 0.236 and r about 2.36, which moves the iris by
    // about 1.41, 1.89.
    const double r = s * std::min(e.irisMaxX.value_or(0), e.irisMaxY.value_or(0));
    const double tx = r * dx / d;
    double ty = r * dy / d;
    const double open = e.maskOpenY.value_or(0), close = e.maskCloseY.value_or(0);
    const double topY = common::twoDistMatch(dy, -kLookBox, kLookBox, open, close);
    const double botY = common::twoDistMatch(dy, -kLookBox, kLookBox, -close, -open);
    // With the lids left alone, the lower lid's present mask holds back a large positive y of the
    // iris: a sum of 11, halfway between 8 and 14, gives 0.35 of r.
    if (skipLids && ty > r * 0.2) {
        const platform::Mask* m =
            parts.lidB ? parts.lidB->mask().has_value() ? &*parts.lidB->mask() : nullptr : nullptr;
        if (m != nullptr && m->y + close < 14) ty = common::twoDistMatch(m->y + close, 8, 14, r * 0.2, r * 0.5);
    }
    if (turnHead && kit_.headGr) {
        // The pose can narrow the 15 degree limit but not widen it. With the full limit, dx / d of
        // 0.6 turns the head by 9.
        const double maxRot = kit_.headGr->attached<PoseLimits>().maxRot.value_or(kHeadLimit);
        const double limit = std::min(kHeadLimit, maxRot);
        kit_.s.animators.rotateObj({.obj = kit_.headGr,
                                    .v1 = common::twoDistMatch(dx / d, -1, 1, -limit, limit),
                                    .dur = kGlideMs,
                                    .transIndex = common::Slot::rotation});
    }
    kit_.s.animators.moveXY({.obj = iris, .x = tx, .y = ty, .dur = kGlideMs, .transIndex = common::Slot::move});
    // The lid masks jump to their new place, while the iris glides there.
    if (!skipLids) {
        if (DisplayObject* lid = parts.lidT.get())
            if (platform::Mask* m = lid->maskOrNull()) m->y = topY;
        if (DisplayObject* lid = parts.lidB.get())
            if (platform::Mask* m = lid->maskOrNull()) m->y = botY;
    }
}

}  // namespace creature
