/*
 * Drives a props test iterator frame by frame or arrow by arrow and checks which rows it hands
 * out. The fixture plays the panel: the iterator selects a part, passes a row, and the callbacks
 * turn that pair into text such as "torso 2" in `applied`. Automatic tests advance through
 * `frames`, manual ones through `stepManual`. Start, stop and reset share `params`, which carries
 * the reached positions from one start to the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/log.hpp"
#include "creature/dna_row_test_iterator.hpp"
#include "platform/time/transitions.hpp"

namespace creature::dna {
namespace {

// The panel's side: the record, what reached the rig, and the answer to the end of the rows.
struct IteratorTest : ::testing::Test {
    platform::FrameEvents frames;
    std::ostringstream logged;
    std::ostringstream rowLines;
    common::Log log{true, logged};
    // Must stay below `frames`, `log` and `rowLines`: members are built in declaration order, and
    // the iterator is given all three.
    PropsTestIterator iterator{frames, log, rowLines};
    PropsTestParams params;
    std::vector<std::string> applied;  // part name and row position, as the rig saw them
    BodyPart selected = BodyPart::torso;
    int ended = 0;

    IteratorTest() {
        params.setBodyPart = [this](BodyPart p) { selected = p; };
        params.switchPart = [this](const Props& row) {
            // The callback receives a row without its position, so the position is found by
            // comparison. The search begins at 0, the default row, and relies on `selected` having
            // been set first.
            for (int pos = 0; pos <= getPropertiesLength(selected); ++pos)
                if (getPropertiesFromIndex(selected, pos) == row) {
                    applied.push_back(std::string(partName(selected)) + " " + std::to_string(pos));
                    return;
                }
            applied.push_back("unknown row");
        };
        // Stopping here is what lets a loop on `running()` finish after the last row.
        params.testEnded = [this] {
            ++ended;
            iterator.stopTest();
        };
        iterator.reset();
    }
    PropsTestPart& part(BodyPart p) { return params.bodyParts[static_cast<std::size_t>(p)]; }
    void frame(int n = 1) {
        // The same 0 goes in each time, so the stepping seen here comes from the number of
        // dispatches.
        for (int i = 0; i < n; ++i) frames.dispatch(0);
    }
    std::string last() const { return applied.empty() ? "" : applied.back(); }
};

TEST_F(IteratorTest, AnAutomaticTestStepsEveryLoopSpeedFrames) {
    params.allChosen = true;
    params.loopSpeed = 5;
    iterator.startTest(params);
    frame();  // the header and every part's start row
    EXPECT_EQ(applied.size(), 6u);
    EXPECT_EQ(selected, BodyPart::torso);
    // With a loop speed of 5, frame 1 applies the start rows, frame 6 gives torso 1 and frame 11
    // torso 2.
    for (int f = 2; f <= 11; ++f) frame();
    // Frames 6 and 11 step.
    EXPECT_EQ(applied.size(), 8u);
    EXPECT_EQ(last(), "torso 2");
    EXPECT_NE(logged.str().find("Testing mode: AUTO"), std::string::npos);
    EXPECT_NE(rowLines.str().find("Part: torso, index: 2, props: [" + torsoRows[1][0] + ", " + torsoRows[1][1] + "]\n"),
              std::string::npos);
}

TEST_F(IteratorTest, EveryRowOfEveryPartAndThenTheEnd) {
    params.allChosen = true;
    params.mode = PropsTestMode::manual;
    part(BodyPart::torso).startPos = getPropertiesLength(BodyPart::torso);
    iterator.startTest(params);
    ASSERT_EQ(applied.size(), 6u);
    iterator.stepManual(StepDirection::next);
    EXPECT_EQ(last(), "head 1") << "a part at its last row moves on";
    while (iterator.running()) iterator.stepManual(StepDirection::next);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(last(), "arms " + std::to_string(getPropertiesLength(BodyPart::arms)));
    int total = 0;
    for (const BodyPart p : validParts) total += getPropertiesLength(p);
    // The six start rows come first, then one row per step. The torso adds none because it began
    // at its last row, and the ending step applies nothing.
    EXPECT_EQ(applied.size(), 6u + static_cast<std::size_t>(total - getPropertiesLength(BodyPart::torso)));
}

TEST_F(IteratorTest, PreviousOnTheFirstPartAtItsDefaultRowEnds) {
    params.allChosen = true;
    params.mode = PropsTestMode::manual;
    iterator.startTest(params);
    iterator.stepManual(StepDirection::previous);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(applied.size(), 6u) << "the ending step applies no row";
}

TEST_F(IteratorTest, ChosenPartsInTheirLoopOrder) {
    params.mode = PropsTestMode::manual;
    part(BodyPart::arms).loopOrder = 1;
    part(BodyPart::eyes).loopOrder = 2;
    // Starting one row before the end lets two steps cross into the next part: with N arm rows,
    // N-1, N, eyes 1.
    part(BodyPart::arms).startPos = getPropertiesLength(BodyPart::arms) - 1;
    iterator.startTest(params);
    EXPECT_EQ(selected, BodyPart::arms);
    iterator.stepManual(StepDirection::next);
    iterator.stepManual(StepDirection::next);
    EXPECT_EQ(last(), "eyes 1");
    // Going back from eyes 1 leads to the last arm row, then the one before it; the default row of
    // the eyes is not visited.
    iterator.stepManual(StepDirection::previous);
    iterator.stepManual(StepDirection::previous);
    EXPECT_EQ(last(), "arms " + std::to_string(getPropertiesLength(BodyPart::arms) - 1));
}

TEST_F(IteratorTest, ALoopWithoutPartsEndsAtItsFirstStep) {
    params.mode = PropsTestMode::manual;
    iterator.startTest(params);
    iterator.stepManual(StepDirection::next);
    EXPECT_EQ(ended, 1);
}

TEST_F(IteratorTest, StopAndStartCarriesOnWithoutAHeader) {
    params.allChosen = true;
    params.mode = PropsTestMode::manual;
    iterator.startTest(params);
    iterator.stepManual(StepDirection::next);
    iterator.stepManual(StepDirection::next);
    iterator.stopTest();
    // Stopping writes the reached position into the caller's `params`: two steps from row 0 leave
    // 2.
    EXPECT_EQ(part(BodyPart::torso).startPos, 2);

    const std::string header = "Test initiated";
    // Emptied so that the header of the first start cannot be mistaken for one from the second.
    logged.str("");
    applied.clear();
    iterator.startTest(params);
    EXPECT_TRUE(applied.empty()) << "a manual start after a stop waits for an arrow";
    iterator.stepManual(StepDirection::next);
    EXPECT_EQ(applied, std::vector<std::string>{"torso 3"});
    EXPECT_EQ(logged.str().find(header), std::string::npos);

    iterator.stopTest();
    // After a reset a start counts as new: it prints the header and applies all six start rows,
    // the torso at the 3 stored by the last stop.
    iterator.reset();
    applied.clear();
    iterator.startTest(params);
    EXPECT_EQ(applied.size(), 6u);
    EXPECT_EQ(applied.front(), "torso 3");
    EXPECT_NE(logged.str().find(header), std::string::npos);
}

}  // namespace
}  // namespace creature::dna
