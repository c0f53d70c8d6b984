#include "creature/still_pose.hpp"

#include <string>

#include "creature/rig/rig_pieces.hpp"
#include "rig_fixture.hpp"

namespace {

using testing_support::RigTest;

constexpr std::size_t kTorso = 0, kArms = 5;

class StillPoseTest : public RigTest {
  protected:
    // A creature of the given torso and arm rows, built, settled and posed.
    void pose(const creature::Props& torso, const creature::Props& arms) {
        Rows rows = rowsAt(2);
        rows[kTorso] = torso;
        rows[kArms] = arms;
        build(rows);
        settle();
        creature::holdStillPose(rig);
    }
    [[nodiscard]] const platform::DisplayObject* arm(std::size_t slot) const {
        return rig.curParts().arms->slots[slot].obj.get();
    }
    [[nodiscard]] platform::Bounds torsoBounds() const {
        return rig.curParts().torso->obj->findAttached<creature::TorsoParts>()->image->contentBounds();
    }
};

// Every arm that is long enough reaches past the side of a narrow torso, each to its own side, so
// that no still picture shows it as a stripe down the body.
TEST_F(StillPoseTest, EveryArmReachesPastItsSideOfTheTorso) {
    for (const char* type : {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12", "T13", "T14",
                             "T18", "T19", "T20"}) {
        SCOPED_TRACE(type);
        pose({"T9", "YELLOW"}, {type, "RED", "", ""});
        const platform::Bounds torso = torsoBounds();
        EXPECT_LT(arm(0)->contentBounds().xMin, torso.xMin);
        EXPECT_GT(arm(1)->contentBounds().xMax, torso.xMax);
        rig.destroy();
        stageGr->removeSelf();
        frames(2);
    }
}

// The left and right arms turn outwards and bend differently; a lower pair hangs closer to the body;
// wings keep the pose they stand in behind the torso.
TEST_F(StillPoseTest, PairsTurnOutwardsAndWingsStayFolded) {
    pose({"T5", "RED"}, {"T15", "CYAN", "T1", "RED"});
    EXPECT_EQ(arm(0)->rotation(), 0);
    EXPECT_EQ(arm(1)->rotation(), 0);
    EXPECT_GT(arm(2)->rotation(), 0);
    EXPECT_LT(arm(3)->rotation(), 0);
    EXPECT_NE(arm(2)->rotation(), -arm(3)->rotation());

    rig.destroy();
    stageGr->removeSelf();
    frames(2);
    pose({"T5", "RED"}, {"T1", "RED", "T1", "RED"});
    EXPECT_GT(arm(0)->rotation(), arm(2)->rotation());
    EXPECT_LT(arm(1)->rotation(), arm(3)->rotation());
    const auto* left = arm(0)->findAttached<creature::LimbParts>();
    const auto* right = arm(1)->findAttached<creature::LimbParts>();
    EXPECT_NE(left->botGr->rotation(), right->botGr->rotation());
}

}  // namespace
