#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/transition_slots.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/input/events.hpp"
#include "platform/time/easing.hpp"

namespace platform {
class Engine;
}

namespace common {

class Animators;
class Log;
class Pages;
class SlotKeeper;
class Sounds;
class SoundsTable;
class Touch;
struct ScreenMetrics;

struct ScrollablePageParams {
    int totalPages = 2;  // pages, or a carousel's pieces
    double scrollStep = 1000;
    double firstPageX = 0;
    double touchAreaH = 2048;
    double extraMovePage = 0;  // how far a plain row may be pulled past its ends
    double scrollDur = 1000;
    platform::Ease ease = platform::Ease::outExpo;
    SoundsTable* refToSoundsTable = nullptr;
    std::function<std::optional<std::string>()> soundID;  // the page sound's id; none plays nothing
    bool blockTouchesBelow = false;
    std::optional<double> maxDragDist;  // a drag ends by itself past this
    double minDragDist = 200;
    bool isCarousel = false;
    std::function<void(class ScrollablePage&)> touchBeganCustom;
    std::optional<bool> allowFastTouch;  // true in a plain row, false in a carousel by default
    bool skipDummyArea = false;
    bool contentIsCentered = false;
};

struct GotoPageParams {
    std::optional<int> num;  // 1 by default
    bool mute = false;
    bool instant = false;
    std::optional<double> scrollDurNow;
    std::function<void()> onComplete;  // once the page has arrived
    std::optional<int> slideDir;       // written: 1 forwards, -1 backwards, none when unchanged
};

// An arrow that the page fades out at the row's ends.
struct PageArrow {
    platform::Ref<platform::DisplayObject> obj;  // with its own transition slots
    Slot alphaTransIndex = Slot::alpha;
    std::function<void()> reset;
};

// One piece of a carousel: it shows the page whose number it holds.
class CarouselPiece : public platform::Group {
  public:
    explicit CarouselPiece(platform::Stage& stage) : Group(stage) {}
    int page = 1;
    platform::Ref<platform::Rect> dummyArea;
};

struct CustomDotGraphic {
    std::string img;
    std::optional<double> size;
    std::optional<std::vector<double>> color;        // the dots' tint, 0..1 or 0..255
    std::optional<std::vector<double>> colorActive;  // the marker's
};

struct PageScrollDotsParams {
    std::optional<int> total;
    std::optional<std::vector<double>> color;  // 0..1 or 0..255
    bool dynamic = false;                      // built even for one page, then hidden
    double scRatio = 1;
    bool scaleOnLargeDevices = false;
    std::optional<double> dist;
    std::optional<CustomDotGraphic> customGraphic;
    double x = 0;
    double y = 0;
    std::string typeX;  // "center": the row is centred on x
    bool isCarousel = false;
};

// A row of dots with an active marker (always the last child) over the current one.
class PageScrollDots : public platform::Group {
  public:
    explicit PageScrollDots(platform::Stage& stage) : Group(stage) {}
    int total = 0;
    bool isCarousel = false;
    bool dynamic = false;
    // False for a row that was not built.
    [[nodiscard]] bool hasGoTo() const { return built_; }
    // Puts the marker on dot n; a carousel set wraps n, a plain set ignores n outside its row.
    void goTo(int n);

  private:
    friend class Pages;
    bool built_ = false;
};

// A row of pages, or a carousel of pieces that wrap around, paged by dragging. The caller
// registers it for touches (`addTouchListener`) and inserts it.
class ScrollablePage : public platform::Group {
  public:
    static constexpr common::Slot glideSlot = common::Slot::move;

    ScrollablePage(platform::Stage& stage, Pages& pages, ScrollablePageParams params);

    // Into the piece (in a carousel, with an index) or the page, under the touch area.
    void addContent(platform::DisplayObject& object, std::optional<int> pieceIndex = {});
    void gotoPage(GotoPageParams record = {});
    [[nodiscard]] int getCurrIndex(bool wrapped = false) const;
    [[nodiscard]] double getTargetX() const { return targetX; }
    [[nodiscard]] const std::vector<platform::Ref<CarouselPiece>>& getPieces() const { return pieces; }
    [[nodiscard]] CarouselPiece* getPiece(int n) const;
    [[nodiscard]] CarouselPiece* getCurrentPiece() const { return getPiece(currIndex); }
    void setPieceXFromPageNum(CarouselPiece& piece) const;

    // The drag's handlers; present only for more than one page.
    [[nodiscard]] bool hasTouchHandlers() const { return params_.totalPages > 1; }

    int totalPages = 2;
    bool isCarousel = false;
    int currIndex = 1;
    double targetX = 0;
    double startDragX = 0;
    bool isPageTouched = false;
    double dragMoveXcust = 0;
    double lastSoundTime = -10000;
    platform::Ref<platform::Rect> dummyArea;
    std::vector<platform::Ref<CarouselPiece>> pieces;
    platform::Ref<CarouselPiece> left, right;

    // Set by the caller afterwards.
    platform::Ref<PageScrollDots> dots;
    std::optional<PageArrow> arrowL, arrowR;
    std::function<void(ScrollablePage&, const GotoPageParams&)> customOnGoToPage;
    std::function<void(ScrollablePage&)> customOnTouchMove;

  private:
    bool touch(const platform::TouchEvent& event);
    void touchMoved();
    void touchEnd();
    void fadeArrows(int n);
    void playPageSound(const GotoPageParams& record, int n);
    void wrapPieces(int slideDir);
    [[nodiscard]] CarouselPiece* pieceHolding(int page) const;
    [[nodiscard]] double fastTouchFactor() const;
    platform::Rect* makeTouchArea(platform::Group& into, double width);

    Pages& pages_;
    ScrollablePageParams params_;
    bool allowFastTouch_ = true;
};

// Makes scrollable pages and their dots.
class Pages {
  public:
    Pages(platform::Engine& engine, Touch& touch, const SlotKeeper& slots, const Animators& animators, Sounds& sounds,
          const ScreenMetrics& screen, const Log& log);

    ScrollablePage* createScrollablePage(ScrollablePageParams params, platform::Group* parent = nullptr);
    PageScrollDots* createPageScrollDots(const PageScrollDotsParams& params, platform::Group* parent = nullptr);

  private:
    friend class ScrollablePage;
    platform::Engine& engine_;
    Touch& touch_;
    const SlotKeeper& slots_;
    const Animators& animators_;
    Sounds& sounds_;
    const ScreenMetrics& screen_;
    const Log& log_;
};

}  // namespace common
