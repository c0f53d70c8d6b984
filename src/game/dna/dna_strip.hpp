#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/dna/dna_context.hpp"
#include "platform/time/timers.hpp"

namespace platform {
struct TouchEvent;
}

namespace game::dna {

class DnaBlocks;
class DnaPuzzle;
class HelpHand;

// The strip: one page of block pairs per part, side by side, scrolled by the finger and turned by
// the editor. It owns the pages, knows which one is open, and runs what a page's arrival brings.
class DnaStrip {
  public:
    // Each page takes its code: a solved part its stored one, an unsolved part one drawn for the visit.
    DnaStrip(DnaContext& c, DnaBlocks& blocks, DnaPuzzle& puzzle, HelpHand& help);

    void build(platform::Group* root);
    void buildPages();
    // The strip answers the finger from here on.
    void listen();
    void showPages();
    void openFirstPage();
    bool changePage(std::optional<int> bpIndex, PageCause from);
    // After a solved page the next one comes by itself.
    void turnLater();
    void cancelTurn();
    void setTouchable(bool on);
    void toggleVisible(bool show);
    void stopTouch();
    void stopTimers();

    [[nodiscard]] PageState& page(int index) { return pages_.at(index - 1); }
    [[nodiscard]] const PageState& page(int index) const { return pages_.at(index - 1); }
    [[nodiscard]] std::optional<int> current() const { return current_; }
    [[nodiscard]] bool isCurrent(int index) const { return current_ && *current_ == index; }
    [[nodiscard]] bool moving() const { return moving_; }
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] bool touchable() const { return touchable_; }
    [[nodiscard]] bool dragged() const { return dragged_; }
    [[nodiscard]] platform::Group* group() const { return strip_.get(); }
    [[nodiscard]] int firstUnsolvedPage() const;
    // The pieces still loose, of every page in page order.
    [[nodiscard]] std::vector<LowerBlock*> loosePieces() const;
    // Where a slot's lower block rests, in content units.
    [[nodiscard]] platform::Point slotRestPoint(int bpIndex, int slot) const;

  private:
    // A page arrival whose slide may be replaced before it ends; it runs at the first slide end.
    struct Arrival {
        bool creation = false;
        bool selectPart = false;
    };

    void buildPage(int index);
    void slide(PageCause from);
    void arrive();
    bool touch(const platform::TouchEvent& event);
    void decideRelease(double touchX, double lastStep);
    [[nodiscard]] bool allUnsolvedBroken() const;

    DnaContext& c_;
    DnaBlocks& blocks_;
    DnaPuzzle& puzzle_;
    HelpHand& help_;
    std::array<PageState, pageCount> pages_;
    std::optional<int> current_;
    bool moving_ = false;
    bool visible_ = true;
    bool touchable_ = false;
    std::optional<Arrival> pendingArrival_;
    platform::Ref<platform::Group> strip_;
    platform::Ref<platform::Rect> touchRect_;
    std::vector<platform::Ref<platform::DisplayObject>> excludeRects_;
    platform::TimerHandle autoScroll_, releaseDecision_;

    // The finger's drag.
    bool dragged_ = false;
    double touchStartX_ = 0, stripStartX_ = 0, scrollBeganTime_ = 0;
    double lastStep_ = 0;
};

}  // namespace game::dna
