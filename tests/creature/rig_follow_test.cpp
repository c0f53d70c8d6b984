/*
 * Drives the rig's gaze with stage rectangles as targets and checks which requests win, how long a
 * look and its pause last, and how far iris, lids and head turn. A test hands the rig a request,
 * then steps the follow by hand, each step followed by one engine frame. State is read back from
 * the rig and from the first eye's parts. The running clip is shared between a test and the rig
 * through a callback, so a test can put one in place after the rig is built.
 */
#include <cmath>

#include "platform/display/rect.hpp"
#include "rig_fixture.hpp"

namespace {

using creature::FollowRequest;
using testing_support::RigTest;

class FollowTest : public RigTest {
  protected:
    void SetUp() override {
        // The lambda reads the member at call time, so a clip assigned later in a test is the one
        // the rig sees.
        build(rowsAt(1), {.getCurAnim = [this] { return clip; }});
        groups.charGroup->setX(768);
        frames(1);
        // The part has to be selected before the switch, which acts on the selected part. Settling
        // then ends the morph, so the eye's rest point holds still for the tests that measure from
        // it.
        rig.setGlobalPart("eyes");
        rig.switchPart({"T1", "BLUE", "1"});
        settle();
    }
    // A target at an offset from the first eye's iris rest point, in content units.
    platform::Rect* targetAt(double dx, double dy) {
        auto& parts = eye().attached<creature::EyeParts>();
        // Taken from the eye's pose at this moment: a head turned or moved afterwards leaves the
        // target where it was.
        const platform::Point rest = parts.mainGr->localToContent({0, 0});
        return rect(rest.x + dx, rest.y + dy);
    }
    platform::DisplayObject& eye() { return *rig.curParts().eyes->slots[0].obj; }
    // The follow steps as the pose player drives it, one applied frame at a time.
    void follow(int n) {
        for (int i = 0; i < n; ++i) {
            rig.followFrame();
            frames(1);
        }
    }
    std::optional<creature::RunningClip> clip;
};

TEST_F(FollowTest, RequestsAreIgnoredStoppedOrTaken) {
    auto* a = rect(100, 100);
    auto* b = rect(200, 100);
    // Nothing is followed yet, so a request conditional on b is dropped, although it brings a
    // target of its own.
    rig.setFollowData(FollowRequest{.obj = a, .checkId = platform::Ref<platform::DisplayObject>(b)});
    EXPECT_EQ(rig.getFollowObj(), nullptr);
    rig.setFollowData(FollowRequest{.obj = b});
    ASSERT_EQ(rig.getFollowObj(), b);
    // With whenFree set, the request gives way to the follow already running.
    rig.setFollowData(FollowRequest{.obj = a, .whenFree = true});
    EXPECT_EQ(rig.getFollowObj(), b);
    // A request for nothing with another object's id leaves the follow alone; with the watched one's it stops it.
    rig.setFollowData(FollowRequest{.checkId = platform::Ref<platform::DisplayObject>(a)});
    EXPECT_EQ(rig.getFollowObj(), b);
    rig.setFollowData(FollowRequest{.checkId = platform::Ref<platform::DisplayObject>(b)});
    EXPECT_EQ(rig.getFollowObj(), nullptr);
    EXPECT_TRUE(rig.followJustEnded());
    rig.setFollowData(FollowRequest{.obj = a});
    rig.setFollowData(std::nullopt);
    EXPECT_EQ(rig.getFollowObj(), nullptr);
    // A removed object is no target.
    a->removeSelf();
    // b is followed first, so that the null below shows the list request ended a live follow.
    rig.setFollowData(FollowRequest{.obj = b});
    rig.setFollowData(FollowRequest{.objTable = std::vector<platform::Ref<platform::DisplayObject>>{a}});
    EXPECT_EQ(rig.getFollowObj(), nullptr);
}

TEST_F(FollowTest, TimedLooksAndPausesInMultiplesOfFive) {
    auto* a = rect(100, 100);
    // The checks give ranges, not exact values, so the same request is sampled 20 times.
    for (int run = 0; run < 20; ++run) {
        rig.setFollowData(FollowRequest{.obj = a, .lookDur = 80, .pauseDur = 40});
        const creature::FollowState& f = *rig.followState();
        EXPECT_EQ(f.lookDur % 5, 0);
        EXPECT_GE(f.lookDur, 50);
        EXPECT_LE(f.lookDur, 140);
        EXPECT_GE(f.pauseDur, 35);
        EXPECT_LE(f.pauseDur, 60);
    }
    rig.setFollowData(FollowRequest{.obj = a, .lookDur = -3.0, .lookTimes = 1});
    // Copied as numbers, because the steps below run the follow to its end.
    const int look = rig.followState()->lookDur, pause = rig.followState()->pauseDur;
    EXPECT_GE(look, 50);  // a duration below 1 falls back to 80
    // Durations count follow steps. With a look of 80 and a pause of 40, step 81 is paused, the
    // target is still held at step 120, and step 121 ends the follow because only one look was
    // asked for.
    follow(look + 1);
    EXPECT_TRUE(rig.followState()->paused);
    follow(pause);
    EXPECT_NE(rig.getFollowObj(), nullptr);
    follow(1);
    EXPECT_EQ(rig.getFollowObj(), nullptr);
    EXPECT_TRUE(rig.followJustEnded());
}

TEST_F(FollowTest, IrisLidsAndHeadTurnTowardsTheTarget) {
    const auto& eyes = *rig.curParts().eyes;
    const double swing = std::min(*eyes.irisMaxX, *eyes.irisMaxY);
    auto& parts = eye().attached<creature::EyeParts>();
    const double limit = std::min(15.0, rig.headGr()->attached<creature::PoseLimits>().maxRot.value_or(15));

    struct Case {
        double dx, dy, irisX, irisY, head;
    };
    // Iris travel grows with distance and is capped at 212.13: 106 gives about half the swing, 300
    // the whole. The head is at its limit in both sideways cases. The upward case must stay last,
    // since the lid checks after the loop read what it leaves behind.
    for (const Case& c :
         {Case{300, 0, swing, 0, limit}, Case{106, 0, swing * 106 / 212.13, 0, limit}, Case{0, -300, 0, -swing, 0}}) {
        rig.setFollowData(std::nullopt);
        frames(5);
        // The eye sits in the head group, so the head must be upright again before the next target
        // is measured from it.
        rig.headGr()->setRotation(0);
        auto* target = targetAt(c.dx, c.dy);
        rig.setFollowData(FollowRequest{.obj = target});
        follow(5);  // one look-at and its glide
        EXPECT_NEAR(parts.iris->x(), c.irisX, 0.5) << c.dx << "," << c.dy;
        EXPECT_NEAR(parts.iris->y(), c.irisY, 0.5) << c.dx << "," << c.dy;
        EXPECT_NEAR(rig.headGr()->rotation(), c.head, 0.5) << c.dx << "," << c.dy;
        target->removeSelf();
    }
    // Straight up: the top lid fully open, the bottom one raised.
    EXPECT_NEAR(parts.lidT->mask()->y, *eyes.maskOpenY, 1e-9);
    EXPECT_NEAR(parts.lidB->mask()->y, -*eyes.maskCloseY, 1e-9);
}

TEST_F(FollowTest, AClipWithoutFlexEyesKeepsTheEyes) {
    clip = creature::RunningClip{.id = "idle1", .flexEyes = false};
    auto& parts = eye().attached<creature::EyeParts>();
    const double x = parts.iris->x();
    rig.setFollowData(FollowRequest{.obj = targetAt(300, 0), .lookDur = 10});
    follow(30);
    // Compared exactly: the same offset gives a full swing when no clip runs, but here the iris
    // may not move at all, while the follow itself stays alive.
    EXPECT_EQ(parts.iris->x(), x);
    EXPECT_TRUE(rig.followState().has_value());
}

}  // namespace
