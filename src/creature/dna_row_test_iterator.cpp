/*
 * Steps through property rows and hands each to the panel's callbacks while printing it. startTest
 * borrows the panel's record and drives the steps from a frame listener, or leaves them to calls
 * of stepManual. The first step after a reset shows the start rows of all parts; later ones move
 * the current part's position, or go on to a neighbouring part when its rows run out. With no part
 * left, the panel is told through testEnded. The borrowed pointer doubles as the running flag, so
 * stepping works only between startTest and stopTest.
 */
#include "creature/dna_row_test_iterator.hpp"

#include <algorithm>
#include <ostream>

#include "common/log.hpp"
#include "platform/time/transitions.hpp"

namespace creature::dna {

namespace {

constexpr const char* rule = "---------------";

std::string banner(const char* words) {
    const std::string bar(29, '=');
    return bar + " " + words + " " + bar;
}

}  // namespace

PropsTestIterator::PropsTestIterator(platform::FrameEvents& frames, const common::Log& log, std::ostream& rows)
    : frames_(frames), log_(log), rows_(rows) {}

PropsTestIterator::~PropsTestIterator() {
    // The listener captures this object, so it must not outlive it.
    if (frameListener_) frames_.remove(*frameListener_);
}

int PropsTestIterator::rowsOf(std::size_t i) {
    return getPropertiesLength(validParts[i]);
}

std::optional<std::size_t> PropsTestIterator::currentPart() const {
    if (allType_) return place_;
    if (place_ < loop_.size()) return loop_[place_];
    return std::nullopt;
}

void PropsTestIterator::reset() {
    loop_.clear();
    headerPending_ = true;
    log_.out("");
    log_.out(banner("Data reset"));
    log_.out("");
}

void PropsTestIterator::startTest(PropsTestParams& params) {
    // Starting again while an automatic test runs would otherwise leave two listeners, each
    // stepping.
    if (frameListener_) frames_.remove(*frameListener_);
    frameListener_.reset();
    params_ = &params;
    allType_ = params.allChosen;
    for (auto& p : params.bodyParts) p.currPos = p.startPos;
    // Built only for a fresh test; after a plain stop the old loop and place carry on. In a test
    // of every part the single 0 just marks the loop as built, since the place itself names the
    // part.
    if (headerPending_ && loop_.empty()) {
        if (allType_) {
            loop_.push_back(0);
        } else {
            // Part 0 with order 2 and part 5 with order 1 give the loop {5, 0}. Equal orders keep
            // part order, and a part without an order is left out.
            for (int order = 1; order <= 3; ++order)
                for (std::size_t i = 0; i < params.bodyParts.size(); ++i)
                    if (params.bodyParts[i].loopOrder == order) loop_.push_back(i);
        }
        place_ = 0;
    }
    if (params.mode == PropsTestMode::automatic) {
        frameCount_ = 0;
        const int speed = std::max(1, params.loopSpeed);
        // The count is tested before it is raised, so the first frame steps at once: a speed of 3
        // steps on frames 1, 4 and 7.
        frameListener_ = frames_.add(life_.token(), [this, speed](double) {
            if (frameCount_ == 0) stepManual(StepDirection::next);
            if (++frameCount_ >= speed) frameCount_ = 0;
        });
    } else {
        stepManual();
    }
}

void PropsTestIterator::stepManual(std::optional<StepDirection> direction) {
    if (!running()) return;
    // The step that shows the start rows ignores its direction, so no position moves before they
    // have been seen.
    if (headerPending_) {
        applyStartRows();
        return;
    }
    if (direction == StepDirection::next) stepForward();
    if (direction == StepDirection::previous) stepBack();
    const bool manualWithout = params_ && params_->mode == PropsTestMode::manual && !direction;
    // Running is checked again because a step may have ended the test, and stopTest then clears
    // the record that showRow reads.
    if (const auto current = currentPart(); running() && !manualWithout && current) showRow(*current);
}

void PropsTestIterator::applyStartRows() {
    log_.out("");
    log_.out(banner("Test initiated"));
    log_.out("");
    log_.out(std::string("Testing mode: ") + (params_->mode == PropsTestMode::automatic ? "AUTO" : "MANUAL"));
    log_.out(std::string("Testing type: ") + (allType_ ? "all" : "selected"));
    log_.out("");
    log_.out("Initial setup: ");
    log_.out(rule);
    for (std::size_t i = 0; i < validParts.size(); ++i) {
        if (params_->setBodyPart) params_->setBodyPart(validParts[i]);
        showRow(i);
    }
    // The loop above leaves the last part selected in the panel; this selects the part about to be
    // stepped.
    if (const auto current = currentPart(); current && params_->setBodyPart) params_->setBodyPart(validParts[*current]);
    headerPending_ = false;
    log_.out("");
    log_.out("Main loop: ");
    log_.out(rule);
}

// In a test of every part, the place is the part itself and the parts follow in build order.
bool PropsTestIterator::moveToPart(int towards) {
    const std::size_t count = allType_ ? validParts.size() : loop_.size();
    // The place is made signed so that a backward search can pass below 0 and end.
    for (auto q = static_cast<long>(place_) + towards; q >= 0 && q < static_cast<long>(count); q += towards) {
        const std::size_t i = allType_ ? static_cast<std::size_t>(q) : loop_[static_cast<std::size_t>(q)];
        const int pos = part(i).currPos;
        if (towards > 0 ? pos < rowsOf(i) : pos > 0) {
            place_ = static_cast<std::size_t>(q);
            // The position moves along with the change of part, so the step shows a new row: a
            // part waiting at 0 is entered at row 1, and one left at row 5 is re-entered backwards
            // at row 4.
            part(i).currPos += towards;
            if (params_->setBodyPart) params_->setBodyPart(validParts[i]);
            return true;
        }
    }
    return false;
}

void PropsTestIterator::stepForward() {
    const auto current = currentPart();
    if (!current) return endTest();
    const std::size_t i = *current;
    // Positions run from 0 to the row count inclusive, so the last row is still reached.
    if (part(i).currPos < rowsOf(i)) {
        ++part(i).currPos;
    } else if (!moveToPart(1)) {
        endTest();
    }
}

void PropsTestIterator::stepBack() {
    const auto current = currentPart();
    if (!current) return endTest();
    const std::size_t i = *current;
    if (part(i).currPos > 0) {
        --part(i).currPos;
    } else if (!moveToPart(-1)) {
        endTest();
    }
}

void PropsTestIterator::endTest() {
    // The panel answers with stopTest; copied first, since that forgets the record.
    if (auto ended = params_->testEnded) ended();
}

void PropsTestIterator::showRow(std::size_t i) {
    const BodyPart bodyPart = validParts[i];
    const int pos = part(i).currPos;
    const Props& row = getPropertiesFromIndex(bodyPart, pos);
    if (params_->switchPart) params_->switchPart(row);
    rows_ << "Part: " << partName(bodyPart) << ", index: " << pos << ", props: [";
    for (std::size_t f = 0; f < row.size(); ++f) rows_ << (f ? ", " : "") << row[f];
    rows_ << "]\n";
}

void PropsTestIterator::stopTest() {
    if (frameListener_) frames_.remove(*frameListener_);
    frameListener_.reset();
    // startTest copies these back into currPos, so a part stopped at row 7 resumes from row 7.
    // This must happen before the pointer is cleared.
    if (params_)
        for (auto& p : params_->bodyParts) p.startPos = p.currPos;
    params_ = nullptr;
    log_.out("");
    log_.out(banner("Test stopped"));
    log_.out("");
}

}  // namespace creature::dna
