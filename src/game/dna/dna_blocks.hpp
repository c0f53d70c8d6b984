#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "game/dna/dna_context.hpp"
#include "platform/time/timers.hpp"

namespace platform {
struct TouchEvent;
}

namespace game::dna {

class DnaStrip;
class HelpHand;

// The block pairs of solved pages: dragged along their page to reorder the code, or shuffled by a
// random mutation; each new code is stored and the creature's part swapped, and the page stays
// locked for a moment after.
class DnaBlocks {
  public:
    DnaBlocks(DnaContext& c, DnaStrip& strip, HelpHand& help) : c_(c), strip_(strip), help_(help) {}

    void makePairDraggable(BlockPair& pair);
    void setPairsTouchable(int bpIndex, bool on, std::optional<int> exceptId = {});
    void commitDnaCode(int bpIndex, CodeCause from);
    bool randMutate(const std::string& bpName);
    void stop();

  private:
    // A page changed a moment ago takes no other change until its lock ends.
    struct Lock {
        bool on = false;
        platform::TimerHandle timer;
    };

    bool pairTouch(BlockPair& pair, const platform::TouchEvent& event);
    void pairMoved(BlockPair& pair);
    void pairReleased(BlockPair& pair);
    void movePairTo(BlockPair& pair, int slot, double ms, std::function<void()> done = {});
    void applyDnaCode(const DnaCode& code, int bpIndex, CodeCause from);
    [[nodiscard]] bool locked(int bpIndex) const { return locks_[bpIndex - 1].on; }

    DnaContext& c_;
    DnaStrip& strip_;
    HelpHand& help_;
    std::array<Lock, pageCount> locks_;
};

}  // namespace game::dna
