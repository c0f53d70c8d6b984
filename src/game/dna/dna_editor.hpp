#pragma once

#include <optional>
#include <string>

#include "game/dna/dna_blocks.hpp"
#include "game/dna/dna_context.hpp"
#include "game/dna/dna_help.hpp"
#include "game/dna/dna_intro.hpp"
#include "game/dna/dna_puzzle.hpp"
#include "game/dna/dna_strip.hpp"

namespace game::dna {

// The DNA strip of the play scene: one page of block pairs per part, scrolled by the finger;
// the blocks of a solved page are reordered to mutate its part, the pieces of an unsolved page are
// put back to solve it. One editor lives for one visit of the play scene; it builds its parts in
// turn and answers what the scene asks of them.
class DnaEditor {
  public:
    DnaEditor(DnaEditServices services, DnaEditInitParams params, platform::Group* parent);
    ~DnaEditor();
    DnaEditor(const DnaEditor&) = delete;
    DnaEditor& operator=(const DnaEditor&) = delete;

    [[nodiscard]] platform::Group* root() const { return root_.get(); }
    [[nodiscard]] double getDnaH(bool withExtra = false) const { return c_.dnaH(withExtra); }
    [[nodiscard]] double getDnaY() const { return c_.dnaY; }
    void showHideForSnapshot(bool visible);
    void hideBeforeExit() { showHideForSnapshot(false); }
    void toggleDnaVisible(bool show) { strip_.toggleVisible(show); }
    bool randMutate(const std::string& bpName) { return blocks_.randMutate(bpName); }
    [[nodiscard]] bool getPuzzleComplete(const std::string& part) const;
    [[nodiscard]] bool getPuzzleComplete() const;
    void startSpiralAnim() { intro_.start(); }
    void adjustStageYOnStart();
    void destroy();

    bool changePage(std::optional<int> bpIndex, PageCause from) { return strip_.changePage(bpIndex, from); }

    // What tests and the play scene may read.
    [[nodiscard]] const PageState& page(int index) const { return strip_.page(index); }
    [[nodiscard]] std::optional<int> currentPage() const { return strip_.current(); }
    [[nodiscard]] int solvedCount() const { return puzzle_.solvedCount(); }
    [[nodiscard]] int fallenPieceCount() const { return puzzle_.fallenPieceCount(); }
    [[nodiscard]] bool moving() const { return strip_.moving(); }
    [[nodiscard]] bool dnaVisible() const { return strip_.visible(); }
    [[nodiscard]] platform::Group* strip() const { return strip_.group(); }
    [[nodiscard]] const BlockGeometry& geometry() const { return c_.geo; }
    [[nodiscard]] double xMin() const { return c_.xMin; }
    [[nodiscard]] double xMax() const { return c_.xMax; }
    [[nodiscard]] HintKind hintStatus() const { return help_.hint(); }
    [[nodiscard]] platform::Image* helpHand() const { return help_.hand(); }
    [[nodiscard]] int mutateHintCount() const { return help_.mutateHintCount(); }
    [[nodiscard]] SpiralIntro::State introState() const { return intro_.state(); }
    // Where a slot's lower block rests, in content units.
    [[nodiscard]] platform::Point slotRestPoint(int bpIndex, int slot) const {
        return strip_.slotRestPoint(bpIndex, slot);
    }
    [[nodiscard]] platform::Group* autoPlaceButton() const { return puzzle_.autoPlaceButton(); }

  private:
    DnaContext c_;
    DnaStrip strip_;
    DnaBlocks blocks_;
    DnaPuzzle puzzle_;
    HelpHand help_;
    SpiralIntro intro_;
    platform::Ref<platform::Group> root_;
};

}  // namespace game::dna
