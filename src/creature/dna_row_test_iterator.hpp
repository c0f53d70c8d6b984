#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "creature/dna_tables.hpp"
#include "platform/core/lifetime.hpp"

namespace common {
class Log;
}
namespace platform {
class FrameEvents;
}

namespace creature::dna {

// One part's line in the test panel's options. Positions are row positions: 0 the default row,
// 1 to R the rows in table order.
struct PropsTestPart {
    bool isChosen = false;
    std::string text;
    int startPos = 0;
    int initPos = 0;
    std::optional<int> loopOrder;  // 1 to 3: its place in a test of the chosen parts
    int currPos = 0;               // kept by the iterator while a test runs
};

enum class PropsTestMode { automatic, manual };

// What the panel hands to startTest. The panel owns it for as long as the test runs: the iterator
// moves the parts' currPos, and on stop turns them into the next start positions.
struct PropsTestParams {
    bool allChosen = false;  // step every row of every part, in build order; else only the looped parts
    std::array<PropsTestPart, validParts.size()> bodyParts;
    std::function<void(BodyPart)> setBodyPart;
    std::function<void(const Props&)> switchPart;
    std::function<void()> testEnded;  // no rows left; the panel answers with stopTest
    PropsTestMode mode = PropsTestMode::automatic;
    int loopSpeed = 1;  // display frames between two automatic steps
};

enum class StepDirection { next, previous };

// A developer tool of test builds: steps the creature through the property rows, one row a step,
// and writes one line for every row shown. Row lines go to `rows` whatever the build's logging
// says; the banners go through the log.
class PropsTestIterator {
  public:
    PropsTestIterator(platform::FrameEvents& frames, const common::Log& log, std::ostream& rows);
    ~PropsTestIterator();
    PropsTestIterator(const PropsTestIterator&) = delete;
    PropsTestIterator& operator=(const PropsTestIterator&) = delete;

    // The next test starts afresh, with its header and the start rows of every part.
    void reset();
    void startTest(PropsTestParams& params);
    // Without a direction (a manual start) only the header and start rows are applied, once.
    void stepManual(std::optional<StepDirection> direction = std::nullopt);
    // Keeps every part's position as its next start; the loop and the current part stay.
    void stopTest();

    [[nodiscard]] bool running() const { return params_ != nullptr; }

  private:
    [[nodiscard]] PropsTestPart& part(std::size_t i) { return params_->bodyParts[i]; }
    [[nodiscard]] static int rowsOf(std::size_t i);
    // The part being stepped; none in a test whose loop holds no part.
    [[nodiscard]] std::optional<std::size_t> currentPart() const;
    void applyStartRows();
    void stepForward();
    void stepBack();
    // Moves to the nearest looped part in `towards` with rows left that way; false when none is.
    bool moveToPart(int towards);
    void showRow(std::size_t i);
    void endTest();

    platform::FrameEvents& frames_;
    const common::Log& log_;
    std::ostream& rows_;

    bool allType_ = false;
    std::vector<std::size_t> loop_;  // the parts stepped, in order
    std::size_t place_ = 0;          // current place in the loop (a test of every part: the part itself)
    bool headerPending_ = true;

    PropsTestParams* params_ = nullptr;
    std::optional<int> frameListener_;
    int frameCount_ = 0;
    platform::Lifetime life_;
};

}  // namespace creature::dna
