#include "rig_fixture.hpp"

namespace {

using testing_support::RigTest;

constexpr std::size_t kHead = 1, kEyes = 2;

// The developer's fast speed, and the normal one it must leave alone: each case checks that a
// switch has ended by a frame at which it is still under way at normal speed.
class RigSpeedTest : public RigTest, public ::testing::WithParamInterface<bool> {
  protected:
    bool fast() const { return GetParam(); }
    void build(const Rows& rows) { RigTest::build(rows, {.testCharacters = fast()}); }
    static Rows withEars(Rows rows, const char* scale) {
        rows[kHead][6] = "T1";
        rows[kHead][8] = scale;
        return rows;
    }
};

TEST_P(RigSpeedTest, FaceMorphEndsInHalfASecond) {
    build(rowsAt(1));
    ASSERT_TRUE(change(kHead, rowsAt(2)[kHead]));
    frames(15);
    const auto* face = rig.curParts().face->obj.get();
    EXPECT_EQ(countNamed(*rig.headGr(), "morphCircle") == 0, fast());
    EXPECT_EQ(countNamed(*rig.headGr(), "face") == 1, fast());
    EXPECT_EQ(!rig.charState().onSwitching, fast());
    // The new face settles without the elastic's overshoot.
    if (fast()) {
        EXPECT_DOUBLE_EQ(face->xScale(), 1);
    }
    settle();
    EXPECT_EQ(countNamed(*rig.headGr(), "face"), 1);
    EXPECT_NEAR(face->xScale(), 1, 1e-6);
}

TEST_P(RigSpeedTest, HeadGlidesOntoANewNeckInAFifthOfTheTime) {
    Rows rows = rowsAt(1);
    build(rows);
    rows[kHead][2] = rows[kHead][2] == "T2" ? "T7" : "T2";
    const double target = rows[kHead][2] == "T2" ? -160 : -70;
    ASSERT_TRUE(change(kHead, rows[kHead]));
    frames(4);  // 133 ms: the old neck has gone after at most 92 ms, against 180 at normal speed
    EXPECT_EQ(countNamed(*rig.headNeckGr(), "neck") == 1, fast());
    frames(2);  // 200 ms: the fast glide takes 160, the normal one 800
    EXPECT_EQ(std::abs(rig.headGr()->y() - target) < 1e-6, fast());
}

TEST_P(RigSpeedTest, EarsAndNewEyesTakeTheirPlaceAtOnce) {
    build(withEars(rowsAt(1), "1"));
    const auto* ear = rig.curParts().ears->slots[0].obj.get();
    ASSERT_NE(ear, nullptr);
    ASSERT_TRUE(change(kHead, withEars(rowsAt(1), "1.5")[kHead]));
    ASSERT_TRUE(change(kEyes, {"T1", "BLUE", "3"}));
    frames(3);  // 100 ms: 50 ms without a delay, against a delay and 400 ms
    EXPECT_EQ(std::abs(ear->yScale() - 1.5) < 1e-6, fast());
    const auto* eye = rig.curParts().eyes->slots[2].obj.get();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->alpha() == 1 && !rig.charState().onSwitching, fast());
    settle();
    EXPECT_NEAR(ear->yScale(), 1.5, 1e-6);
    EXPECT_FALSE(rig.charState().onSwitching);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RigSpeedTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "fast" : "normal"; });

}  // namespace
