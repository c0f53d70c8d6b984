#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/dna/dna_context.hpp"
#include "platform/time/timers.hpp"

namespace game::dna {

class DnaPuzzle;
class DnaStrip;

// The help hand, while help is on: it shows how to swap two blocks of a solved page and how to
// scroll to the next page, a few times each at growing intervals while the child does neither,
// and carries a piece into its slot while a puzzle waits.
class HelpHand {
  public:
    HelpHand(DnaContext& c, DnaStrip& strip, DnaPuzzle& puzzle) : c_(c), strip_(strip), puzzle_(puzzle) {}

    // The hand on the strip; a creature that already knows two parts is spared the first demonstrations.
    void build();
    // The child's finger is on the strip (false) or has left it (true).
    void action(bool activate);
    bool showHint(HintKind kind, const std::string& side = "right", bool ignoreMoving = false);
    void hideHint();
    void pageLeft(int old, int target, PageCause from);
    void pageOpened(int bpIndex);
    void pageSolved(int bpIndex);
    void mutatedByHand(int bpIndex);
    void scrolledByHand();
    // A piece has gone into a slot: the child knows how, and the puzzle hint stops for the visit.
    void pieceDropped();
    // The hand no longer carries the piece.
    void forget(const LowerBlock& piece);
    void pauseTimers(int bpIndex, bool pause);
    void stop();

    [[nodiscard]] HintKind hint() const { return hint_; }
    [[nodiscard]] platform::Image* hand() const { return hand_.get(); }
    [[nodiscard]] int mutateHintCount() const { return mutateHints_; }
    [[nodiscard]] double lastScrollHintTime() const { return lastScrollTime_; }

  private:
    enum class Demo { mutate, scroll };
    // A page's demonstration timers, ticking once a second.
    struct PageTimers {
        std::array<platform::TimerHandle, 2> timers;
        std::array<int, 2> ticks{};
    };

    void startTimer(int bpIndex, Demo kind);
    void cancelTimer(int bpIndex, Demo kind);
    void tick(int bpIndex, Demo kind, int count);
    void armPuzzleHintLoop(double ms);
    bool showMutateHint();
    bool showScrollHint(const std::string& side, bool ignoreMoving);
    bool showPuzzleHint();

    DnaContext& c_;
    DnaStrip& strip_;
    DnaPuzzle& puzzle_;
    std::array<PageTimers, pageCount> pages_;
    platform::TimerHandle hintLoop_;
    platform::Ref<platform::Image> hand_;
    HintKind hint_ = HintKind::none;
    LowerBlock* carried_ = nullptr;
    bool hintsActive_ = true;
    std::optional<bool> pendingActivate_;
    bool pieceDropped_ = false;
    int mutateHints_ = 0, scrollHints_ = 0;
    int nextTick_ = 0, latestTick_ = 0;
    double lastScrollTime_ = -1e9;
};

}  // namespace game::dna
