#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/sounds.hpp"
#include "creature/dna_tables.hpp"
#include "game/dna/dna_geometry.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/sprite.hpp"
#include "platform/time/timers.hpp"

namespace platform {
class Engine;
struct TouchEvent;
}  // namespace platform

namespace common {
class Animators;
class Listeners;
class Log;
class SlotKeeper;
class Sounds;
class Touch;
struct ScreenMetrics;
}  // namespace common

namespace creature {
class CreatureStore;
}

namespace game::dna {

using creature::dna::BodyPart;
using creature::dna::DnaCode;
using creature::dna::Props;

inline constexpr int pageCount = 6;

// The shared helpers the editor works with; all outlive it.
struct DnaEditServices {
    platform::Engine& engine;
    const common::SlotKeeper& slots;
    const common::Animators& animators;
    const common::Listeners& listeners;
    common::Touch& touch;
    common::Sounds& sounds;
    const common::ScreenMetrics& screen;
    const common::Log& log;
    creature::CreatureStore& store;
};

struct StageMove {
    bool finalPos = true;
    bool anim = false;
};

// What the play scene hands the editor for one visit.
struct DnaEditInitParams {
    std::function<void(BodyPart)> setBodyPart;            // the rig's part selection
    std::function<void(const Props&)> propertiesChanged;  // the rig's part swap
    std::function<void()> intersCanStart;                 // toys may start
    std::function<bool()> getCurInter;                    // true while a toy runs
    platform::Ref<platform::Group> phPartsGlobalGr;       // loose pieces and the hand of a puzzle hint
    int startAt = 1;
    bool skipSpiralAnim = false;
    bool skipPuzzles = false;
    bool isInTestMode = false;
    bool autoPlaceDnaButton = false;
    std::function<void(StageMove)> moveStageY;
    bool isHelpEnabled = false;
    double defaultBottomBarH = 90;
    // With an offset: the floor rises by it and the bottom bar slides in; without: both return.
    std::function<void(std::optional<double> offset, bool showBar)> moveBotBorder;
};

enum class PageCause { creation, touch, autoScroll, help, randMutate, toggleDnaVisible };
enum class CodeCause { none, mutate, puzzleCompleted };
enum class HintKind { none, mutate, scroll, puzzle };

// A lower block: in its pair from the start, or a piece that fell out and must be put back.
struct LowerBlock {
    int id = 0;
    int bpIndex = 0;
    bool isPiece = false;
    char letter = 'A';  // of the pair it came from, fixed for its life
    bool isTouchable = false;
    // A piece is loose until it has been put into a slot; then it stays placed for the visit.
    bool placed = false;
    std::optional<int> position;  // the slot it stands in, while in a pair
    bool colored = false;
    double prevCollisionTime = -1e9;
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Rect> hitRect;
    [[nodiscard]] bool loose() const { return isPiece && !placed; }
};

// One letter of a page: the upper block and whatever lower block sits in it.
struct BlockPair {
    int bpIndex = 0;
    int id = 0;
    int position = 0;
    bool isTaken = true;
    bool isTouchable = false;
    char dnaName = 'A';
    std::optional<int> newPosition;
    int positionOnStartTouch = 0;
    bool dragged = false;
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Image> upper;
    platform::Ref<platform::Rect> hit;  // the touch area over both blocks, once the page is solved
    LowerBlock* lower = nullptr;        // the block standing in this pair, owned by some page
};

struct PageState {
    BodyPart part = BodyPart::torso;
    std::vector<std::unique_ptr<BlockPair>> dnaUnits;       // by id - 1
    std::vector<std::unique_ptr<LowerBlock>> physicsUnits;  // by id - 1
    DnaCode dnaCode;
    std::vector<double> dnaUnitsX;  // by slot - 1
    std::optional<int> firstPieceNumToFall;
    bool isPuzzleComplete = false;
    bool isPuzzleBroken = false;
    // Code group state.
    bool mutationInProgress = false;
    double delay = 0;
    platform::TimerHandle lockTimer;
    std::array<platform::TimerHandle, 2> helpTimers;  // mutate, scroll
    std::array<int, 2> helpTicks{};
    platform::Ref<platform::Group> page, codeGroup;
    platform::Ref<platform::DisplayObject> band, symbol, leftConnector, rightConnector, leftExtra, rightExtra;

    [[nodiscard]] BlockPair* pairInSlot(int slot) const;
};

// The DNA strip of the play scene: one page of block pairs per part, scrolled by the finger;
// the blocks of a solved page are reordered to mutate its part, the pieces of an unsolved page are
// put back to solve it. One editor lives for one visit of the play scene.
class DnaEditor {
  public:
    DnaEditor(DnaEditServices services, DnaEditInitParams params, platform::Group* parent);
    ~DnaEditor();
    DnaEditor(const DnaEditor&) = delete;
    DnaEditor& operator=(const DnaEditor&) = delete;

    [[nodiscard]] platform::Group* root() const { return root_.get(); }
    [[nodiscard]] double getDnaH(bool withExtra = false) const;
    [[nodiscard]] double getDnaY() const { return dnaY_; }
    void showHideForSnapshot(bool visible);
    void hideBeforeExit();
    void toggleDnaVisible(bool show);
    bool randMutate(const std::string& bpName);
    [[nodiscard]] bool getPuzzleComplete(const std::string& part) const;
    [[nodiscard]] bool getPuzzleComplete() const;
    void startSpiralAnim();
    void adjustStageYOnStart();
    void destroy();

    bool changePage(std::optional<int> bpIndex, PageCause from);

    // What tests and the play scene may read.
    [[nodiscard]] const PageState& page(int index) const { return pages_.at(index - 1); }
    [[nodiscard]] std::optional<int> currentPage() const { return current_; }
    [[nodiscard]] int solvedCount() const { return solved_; }
    [[nodiscard]] int fallenPieceCount() const { return fallenPieces_; }
    [[nodiscard]] bool moving() const { return moving_; }
    [[nodiscard]] bool dnaVisible() const { return dnaVisible_; }
    [[nodiscard]] platform::Group* strip() const { return strip_.get(); }
    [[nodiscard]] const BlockGeometry& geometry() const { return geo_; }
    [[nodiscard]] double xMin() const { return xMin_; }
    [[nodiscard]] double xMax() const { return xMax_; }
    [[nodiscard]] HintKind hintStatus() const { return hint_; }
    [[nodiscard]] platform::Image* helpHand() const { return helpHand_.get(); }
    [[nodiscard]] int mutateHintCount() const { return mutateHints_; }
    [[nodiscard]] int scrollHintCount() const { return scrollHints_; }
    // Where a slot's lower block rests, in content units.
    [[nodiscard]] platform::Point slotRestPoint(int bpIndex, int slot) const;
    [[nodiscard]] platform::Group* autoPlaceButton() const { return autoPlace_.get(); }

  private:
    // Strip.
    void buildStrip();
    void buildPage(int index);
    void buildBorders();
    void openFirstPage();
    void slideStrip(PageCause from, bool accepted);
    void arrive();
    void setPairsTouchable(int bpIndex, bool on, std::optional<int> exceptId = {});
    void setStripTouchable(bool on);
    bool stripTouch(const platform::TouchEvent& event);
    void decideRelease(double touchX, double lastStep);
    [[nodiscard]] int firstUnsolvedPage() const;
    [[nodiscard]] bool allUnsolvedBroken() const;
    [[nodiscard]] double pageX(int index) const { return -pitch_ * (index - 1); }
    void play(const std::string& id);
    [[nodiscard]] double now() const;

    // Blocks.
    void makePairDraggable(BlockPair& pair);
    bool pairTouch(BlockPair& pair, const platform::TouchEvent& event);
    void pairMoved(BlockPair& pair);
    void pairReleased(BlockPair& pair);
    void movePairTo(BlockPair& pair, int slot, double ms, std::function<void()> done = {});
    void commitDnaCode(int bpIndex, CodeCause from);
    void applyDnaCode(const DnaCode& code, int bpIndex, CodeCause from);

    // Puzzle.
    void choosePieces(int bpIndex, std::vector<bool>& isPiece);
    void equipPiece(LowerBlock& block);
    void breakPage(int bpIndex);
    void releasePiece(LowerBlock& piece);
    void registerSlotRegions();
    void setPiecesTouchable(int bpIndex, bool on, bool visibility, bool instant = false, bool fromChangePage = false,
                            bool ignorePuzzleState = false, std::optional<int> excludeId = {});
    void shakePieces();
    void completePage(int bpIndex, bool fromTouch);
    bool pieceTouch(LowerBlock& piece, const platform::TouchEvent& event);
    void pieceEntered(LowerBlock& piece);
    void pieceDropped(LowerBlock& piece);
    void placePiece(LowerBlock& piece, int slotPage, int slotId);
    void dropPiece(LowerBlock& piece);
    void pieceCollided(LowerBlock& piece, const platform::Point& velocity);
    [[nodiscard]] char pieceLetter(const LowerBlock& piece) const;
    [[nodiscard]] bool pieceDragged(const LowerBlock& piece) const;
    void autoPlace();
    [[nodiscard]] BodyPart stagePart() const;

    // Help hand.
    void startHelpTimer(int bpIndex, int kind);
    void cancelHelpTimer(int bpIndex, int kind);
    void helpTick(int bpIndex, int kind, int tick);
    void helpAction(bool activate);
    bool showHint(HintKind kind, const std::string& side = "right", bool ignoreMoving = false);
    void hideHint();
    void armPuzzleHintLoop(double ms);
    void pauseHelpTimers(int bpIndex, bool pause);
    bool showMutateHint();
    bool showScrollHint(const std::string& side, bool ignoreMoving);
    bool showPuzzleHint();

    // Intro.
    void buildSpiral();
    void spiralEvent(const platform::SpriteEvent& event);
    void unfold();

    DnaEditServices s_;
    DnaEditInitParams p_;
    platform::Lifetime life_;
    BlockGeometry geo_;
    double dnaY_ = 0;
    double W_ = 0, pitch_ = 0, xMin_ = 0, xMax_ = 0;
    std::array<PageState, pageCount> pages_;
    std::optional<int> current_;
    int solved_ = 0;
    int fallenPieces_ = 0;
    double lastShake_ = -1e9;
    bool pieceDropped_ = false;
    bool moving_ = false;
    bool dnaVisible_ = true;
    bool stripTouchable_ = false;
    bool destroyed_ = false;
    // A page arrival whose slide may be replaced before it ends; it runs at the first slide end.
    struct Arrival {
        bool creation = false;
        bool selectPart = false;
    };
    std::optional<Arrival> pendingArrival_;
    bool introSkipped_ = false;
    bool unfolded_ = false;

    platform::Ref<platform::Group> root_, strip_;
    platform::Ref<platform::Rect> touchRect_;
    std::vector<platform::Ref<platform::DisplayObject>> excludeRects_;
    platform::Ref<platform::Sprite> spiral_;
    platform::Ref<platform::Group> autoPlace_;
    std::unique_ptr<common::SoundsTable> sounds_;
    platform::TimerHandle breakTimer_, hintLoop_, autoScroll_, releaseDecision_;
    std::vector<int> earlyBreak_;

    // Strip drag.
    bool stripDragged_ = false;
    double touchStartX_ = 0, stripStartX_ = 0, scrollBeganTime_ = 0, lastScrollTime_ = -1e9;
    double lastStep_ = 0;
    BlockPair* draggedPair_ = nullptr;

    // Help.
    platform::Ref<platform::Image> helpHand_;
    HintKind hint_ = HintKind::none;
    LowerBlock* movingPhUnit_ = nullptr;
    bool hintsActive_ = true;
    std::optional<bool> pendingActivate_;
    int mutateHints_ = 0, scrollHints_ = 0;
    int nextTick_ = 0, latestTick_ = 0;
};

}  // namespace game::dna
