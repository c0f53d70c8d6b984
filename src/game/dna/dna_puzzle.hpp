#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/dna/dna_context.hpp"
#include "platform/core/geometry.hpp"
#include "platform/time/timers.hpp"

namespace platform {
struct TouchEvent;
}

namespace game::dna {

class DnaBlocks;
class DnaStrip;
class HelpHand;

// The puzzle of unsolved pages: some lower blocks fall out of their pairs as pieces, bounce about
// the screen, and are carried back by the finger into a free slot of their letter on the open page.
// A page whose slots are all filled is solved: its blocks can be reordered from then on.
class DnaPuzzle {
  public:
    DnaPuzzle(DnaContext& c, DnaStrip& strip, DnaBlocks& blocks, HelpHand& help)
        : c_(c), strip_(strip), blocks_(blocks), help_(help) {}

    // The test button that puts the open page's pieces in place, and the screen's walls.
    void build(platform::Group* root);
    // Which of a page's blocks fall out (`isPiece` by slot - 1).
    void choosePieces(int bpIndex, std::vector<bool>& isPiece);
    void equipPiece(LowerBlock& block);
    void completePage(int bpIndex, bool fromTouch);
    // The intro breaks later pages one after another.
    void breakInTurn(std::vector<int> pages);
    // Every unsolved page not yet broken breaks now; pieces of the others come back.
    void breakRemainingPages();
    void setPiecesTouchable(int bpIndex, bool on, bool visibility, bool instant = false, bool fromChangePage = false,
                            bool ignorePuzzleState = false, std::optional<int> excludeId = {});
    void shakePieces();
    [[nodiscard]] bool pieceDragged(const LowerBlock& piece) const;
    // The part the stage settles on once it is solved: the legs on a tall screen, else the head.
    [[nodiscard]] BodyPart stagePart() const;
    void letGoOfPieces();
    void stop();

    [[nodiscard]] int solvedCount() const { return solved_; }
    [[nodiscard]] int fallenPieceCount() const { return fallenPieces_; }
    [[nodiscard]] platform::Group* autoPlaceButton() const { return autoPlace_.get(); }

  private:
    void buildButton(platform::Group* root);
    void buildBorders(platform::Group* root);
    void breakFirstInTurn();
    void breakNextInTurn();
    void breakPage(int bpIndex);
    void releasePiece(LowerBlock& piece);
    void registerSlotRegions();
    bool pieceTouch(LowerBlock& piece, const platform::TouchEvent& event);
    void pieceEntered(LowerBlock& piece);
    void pieceDropped(LowerBlock& piece);
    void placePiece(LowerBlock& piece, int slotPage, int slotId);
    void dropPiece(LowerBlock& piece);
    void pieceCollided(LowerBlock& piece, const platform::Point& velocity);
    void autoPlace();
    // Greys a picture for a moment and brings it back.
    void flash(const platform::Ref<platform::Image>& image, double grey, std::function<void()> done = {});

    DnaContext& c_;
    DnaStrip& strip_;
    DnaBlocks& blocks_;
    HelpHand& help_;
    int solved_ = 0;
    int fallenPieces_ = 0;
    double lastShake_ = -1e9;
    std::vector<int> inTurn_;
    std::size_t nextInTurn_ = 0;
    platform::TimerHandle breakTimer_;
    platform::Ref<platform::Group> autoPlace_;
};

}  // namespace game::dna
