/*
 * Pages content sideways, either as a plain row with ends or as a carousel whose outer pieces move
 * to the other side as it turns. Touch events pass through touch to the shared drag helper, whose
 * hooks come back as touchMoved and touchEnd; touchEnd picks a page number and hands it to
 * gotoPage, the place where currIndex changes. The whole group slides, so its x follows from the
 * page number and scrollStep. Glides share one transition slot, which is cancelled before a new
 * glide starts. The dots are a separate group that gotoPage tells the new number.
 */
#include "common/pages.hpp"

#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/image.hpp"
#include "platform/engine.hpp"

namespace common {

namespace {

// The page numbers of a new carousel's pieces: a few to the right of page 1, the rest to its left.
int firstPageOfPiece(int i, int count) {
    // The numbers form an unbroken run, and piece i holds a page equal to i modulo count, which
    // getPiece relies on. With 6 pieces the formula gives 1, 2, 3, -2, -1, 0. The table differs
    // from it for 3 and 5 pieces, where the extra piece goes to the right of page 1.
    static const std::vector<std::vector<int>> few{{1}, {1, 2}, {1, 2, 0}, {1, 2, -1, 0}, {1, 2, 3, -1, 0}};
    if (count <= 5) return few[count - 1][i - 1];
    return 2 * i <= count ? i : i - count;
}

}  // namespace

// ---- the page ----

ScrollablePage::ScrollablePage(platform::Stage& stage, Pages& pages, ScrollablePageParams params)
    : Group(stage), pages_(pages), params_(std::move(params)) {
    // At least one page exists from here on; the value is written back so that hasTouchHandlers,
    // which reads params_, agrees with totalPages.
    totalPages = std::max(1, params_.totalPages);
    params_.totalPages = totalPages;
    isCarousel = params_.isCarousel;
    allowFastTouch_ = params_.allowFastTouch.value_or(!isCarousel);

    if (isCarousel) {
        for (int i = 1; i <= totalPages; ++i) {
            auto* piece = stage.create<CarouselPiece>(this);
            piece->page = firstPageOfPiece(i, totalPages);
            setPieceXFromPageNum(*piece);
            pieces.emplace_back(piece);
        }
        auto byX = [](const platform::Ref<CarouselPiece>& a, const platform::Ref<CarouselPiece>& b) {
            return a->x() < b->x();
        };
        // wrapPieces moves the outermost pieces and keeps these two references current, so they
        // must start at the real ends.
        left = *std::min_element(pieces.begin(), pieces.end(), byX);
        right = *std::max_element(pieces.begin(), pieces.end(), byX);
    }
    if (!params_.skipDummyArea) {
        if (isCarousel) {
            // Each piece carries its own area, since pieces change places; a plain row gets one
            // area as wide as all its pages.
            for (auto& piece : pieces) piece->dummyArea = makeTouchArea(*piece, params_.scrollStep);
        } else {
            dummyArea = makeTouchArea(*this, totalPages * params_.scrollStep);
        }
    }
    pages_.slots_.initTransitions(*this);
    targetX = x();
    startDragX = x();

    // A single page gets no handlers, so it cannot be dragged even when it is registered for
    // touches.
    if (totalPages > 1) {
        attached<ListenerObject>().touch = [this](const platform::TouchEvent& event) { return touch(event); };
        auto& hooks = attached<DragHooks>();
        hooks.touchMoved = [this](platform::DisplayObject&) { touchMoved(); };
        hooks.touchEnd = [this](platform::DisplayObject&, std::optional<bool>) { touchEnd(); };
    }
}

platform::Rect* ScrollablePage::makeTouchArea(platform::Group& into, double width) {
    auto* area = stage().create<platform::Rect>(&into, width, params_.touchAreaH);
    area->setAnchor(0, 0);
    // Content centred on each page's origin reaches half a step to the left of it. With a step of
    // 1000 and height 2048 the area starts at -500, -1024.
    if (params_.contentIsCentered) area->setPosition(-params_.scrollStep / 2, -params_.touchAreaH / 2);
    area->setFill({1, 0, 0, 1});
    area->setAlpha(0);
    // At alpha 0 the area would otherwise not be hit, and the page would get touches only over its
    // content.
    area->setHitTestable(true);
    return area;
}

// An index outside the pieces falls through to the page group, where the object slides with the
// page but does not wrap. If the piece itself is gone, the object is not inserted anywhere.
void ScrollablePage::addContent(platform::DisplayObject& object, std::optional<int> pieceIndex) {
    if (isCarousel && pieceIndex && *pieceIndex >= 1 && *pieceIndex <= static_cast<int>(pieces.size())) {
        CarouselPiece* piece = pieces[*pieceIndex - 1].get();
        if (piece == nullptr) return;
        piece->insert(object);
        if (auto* area = piece->dummyArea.get()) area->toFront();
        return;
    }
    insert(object);
    if (auto* area = dummyArea.get()) area->toFront();
}

// A carousel's currIndex keeps counting past its pieces and may be zero or negative; the wrapped
// form is the piece's number, from 1 to totalPages.
int ScrollablePage::getCurrIndex(bool wrapped) const {
    return isCarousel && wrapped ? normalize(currIndex, totalPages) : currIndex;
}

CarouselPiece* ScrollablePage::getPiece(int n) const {
    if (pieces.empty()) return nullptr;
    return pieces[normalize(n, totalPages) - 1].get();
}

// Page 1 stands at 0 inside the group; with a step of 1000, page 3 stands at 2000 and page 0 at
// -1000.
void ScrollablePage::setPieceXFromPageNum(CarouselPiece& piece) const {
    piece.setX(params_.scrollStep * (piece.page - 1));
}

CarouselPiece* ScrollablePage::pieceHolding(int page) const {
    for (const auto& piece : pieces)
        if (piece && piece->page == page) return piece.get();
    return nullptr;
}

// The share of scrollStep that a glide may still have to cover when a new touch is accepted,
// derived from the glide's duration.
double ScrollablePage::fastTouchFactor() const {
    return twoDistMatch(inRange(params_.scrollDur, 400, 1500), 400, 1500, 0.2, 0.4, true);
}

bool ScrollablePage::touch(const platform::TouchEvent& event) {
    Touch& drag = pages_.touch_;
    if (event.phase == platform::TouchPhase::began) {
        // A touch that comes too early in a glide is refused here, and isPageTouched stays false,
        // so the rest of that touch is ignored too.
        if (!allowFastTouch_ && std::abs(x() - targetX) > params_.scrollStep * fastTouchFactor()) {
            isPageTouched = false;
            drag.forceStopTouch(this, true);
        } else {
            isPageTouched = true;
            startDragX = x();
            if (params_.touchBeganCustom) params_.touchBeganCustom(*this);
        }
    }
    if (isPageTouched) {
        // This looks at where the page stands before the current event is passed to the drag
        // helper.
        if (params_.maxDragDist && std::abs(x() - startDragX) > *params_.maxDragDist) {
            drag.forceStopTouch(this, true);
        } else {
            TouchLimits limits{.axis = DragAxis::x};
            if (!isCarousel) {
                // With 3 pages, a step of 1000, firstPageX 0 and extraMovePage 100, x may run from
                // -2100 to 100. A carousel has no ends and gets no limits.
                const double lastPageX = params_.firstPageX - (totalPages - 1) * params_.scrollStep;
                limits.xMin = lastPageX - params_.extraMovePage;
                limits.xMax = params_.firstPageX + params_.extraMovePage;
            }
            drag.onTouchDragSimple(event, {.obj = this, .touchParams = limits});
        }
    }
    return params_.blockTouchesBelow;
}

void ScrollablePage::touchMoved() {
    // Copied before the callback runs, so customOnTouchMove can read the current value from the
    // page.
    dragMoveXcust = attached<DragHooks>().dragMoveX.value_or(0);
    if (customOnTouchMove) customOnTouchMove(*this);
}

// Turns the distance dragged since the touch began into a step of at most one page. With the
// default minDragDist of 200, a quick drag to 250 left goes forward, while a slow one needs more
// than 300 and glides back to the current page.
void ScrollablePage::touchEnd() {
    isPageTouched = false;
    pages_.slots_.cancelTrans(this, glideSlot);
    dragMoveXcust = attached<DragHooks>().dragMoveX.value_or(0);
    double threshold = params_.minDragDist;
    if (std::abs(dragMoveXcust) < 20) threshold *= 1.5;  // a slow release needs a longer drag
    // Stays 10 below maxDragDist, so a drag that was stopped at its maximum still counts as long
    // enough to turn the page.
    if (params_.maxDragDist) threshold = std::min(threshold, *params_.maxDragDist - 10);
    const double d = x() - startDragX;
    int n = currIndex;
    if (std::abs(d) > threshold) n = d < 0 ? currIndex + 1 : currIndex - 1;
    gotoPage({.num = n});
}

void ScrollablePage::fadeArrows(int n) {
    // Both arrows must be set; with only one, neither is faded.
    if (!arrowL || !arrowR) return;
    auto fade = [this](PageArrow& arrow, bool hide) {
        platform::DisplayObject* obj = arrow.obj.get();
        if (obj == nullptr) return;
        // A fade still running from an earlier page change would compete with the new one for the
        // arrow's alpha.
        pages_.slots_.cancelTrans(obj, arrow.alphaTransIndex);
        pages_.animators_.gradualAlpha(
            {.obj = obj, .v1 = hide ? 0.0 : 1.0, .dur = 120, .transIndex = arrow.alphaTransIndex});
        if (hide && arrow.reset) arrow.reset();
    };
    fade(*arrowL, !isCarousel && n == 1);
    fade(*arrowR, !isCarousel && n == totalPages);
}

void ScrollablePage::playPageSound(const GotoPageParams& record, int n) {
    SoundsTable* table = params_.refToSoundsTable;
    if (table == nullptr) {
        if (auto* owned = findAttached<OwnedResources>()) table = owned->soundsTable.get();
    }
    const double now = pages_.engine_.now();
    // currIndex still holds the old page here, which is how a return to the same page stays
    // silent. The gap of 60 keeps quick page changes from piling up sounds. soundID is asked only
    // after these checks pass.
    if (record.mute || record.instant || currIndex == n || !params_.soundID || table == nullptr ||
        now - lastSoundTime <= 60)
        return;
    const std::optional<std::string> id = params_.soundID();
    if (!id) return;
    pages_.sounds_.playSound({.soundsTable = table, .id = *id, .stopCurrent = true});
    lastSoundTime = now;
}

// Moves one piece per call, matching a step of one page. With pages 0, 1, 2 and a step forward to
// 2, the piece at 0 becomes 3, leaving 1, 2, 3 with the current page in the middle.
void ScrollablePage::wrapPieces(int slideDir) {
    CarouselPiece* l = left.get();
    CarouselPiece* r = right.get();
    if (l == nullptr || r == nullptr) return;
    if (slideDir == 1) {
        const int oldLeftPage = l->page;
        l->page = r->page + 1;
        setPieceXFromPageNum(*l);
        right = l;
        // The run has no gaps, so the next number up is the new left end; with a single piece this
        // finds that same piece again.
        left = pieceHolding(oldLeftPage + 1);
    } else {
        const int oldRightPage = r->page;
        r->page = l->page - 1;
        setPieceXFromPageNum(*r);
        left = r;
        right = pieceHolding(oldRightPage - 1);
    }
}

void ScrollablePage::gotoPage(GotoPageParams record) {
    int n = record.num.value_or(1);
    // Clamped before anything else uses n, so arrows, dots, sound and target agree. A carousel
    // takes any number.
    if (!isCarousel) n = std::clamp(n, 1, totalPages);
    fadeArrows(n);
    pages_.touch_.forceStopTouch(this, false);
    pages_.slots_.cancelTrans(this, glideSlot);
    if (auto* d = dots.get(); d != nullptr && d->hasGoTo()) d->goTo(n);
    // Must come before currIndex is updated, as must the choice of slideDir below; both compare n
    // with the old page.
    playPageSound(record, n);

    record.slideDir = n > currIndex ? std::optional<int>(1) : n < currIndex ? std::optional<int>(-1) : std::nullopt;
    currIndex = n;
    if (isCarousel && record.slideDir) wrapPieces(*record.slideDir);

    if (isCarousel || totalPages > 1) {
        // The opposite of the page's place inside the group: page 3 with a step of 1000 and
        // firstPageX 0 puts the group at -2000.
        targetX = params_.firstPageX - (n - 1) * params_.scrollStep;
        if (record.instant) {
            setX(targetX);
            if (record.onComplete) record.onComplete();
        } else {
            // A page that is practically in place gets a very short glide, so onComplete need not
            // wait for the full duration.
            const double dur = std::abs(x() - targetX) <= 5 ? 20 : record.scrollDurNow.value_or(params_.scrollDur);
            pages_.animators_.moveXY({.obj = this,
                                      .x = targetX,
                                      .dur = dur,
                                      .ease = params_.ease,
                                      .func = record.onComplete,
                                      .transIndex = glideSlot});
        }
    } else if (record.onComplete) {
        record.onComplete();
    }
    // customOnGoToPage receives the record with slideDir filled in but without onComplete, so it
    // cannot run that a second time. For a glide it is called once the glide has been set up.
    record.onComplete = {};
    if (customOnGoToPage) customOnGoToPage(*this, record);
}

// ---- the dots ----

void PageScrollDots::goTo(int n) {
    if (!built_ || total < 1) return;
    if (isCarousel)
        n = normalize(n, total);
    else if (n < 1 || n > total)
        return;
    // Needs every dot plus the marker, since the marker is found as the last child and dot n as
    // child n - 1.
    if (numChildren() < static_cast<std::size_t>(total) + 1) return;
    child(numChildren() - 1).setX(child(n - 1).x());
}

Pages::Pages(platform::Engine& engine, Touch& touch, const SlotKeeper& slots, const Animators& animators,
             Sounds& sounds, const ScreenMetrics& screen, const Log& log)
    : engine_(engine),
      touch_(touch),
      slots_(slots),
      animators_(animators),
      sounds_(sounds),
      screen_(screen),
      log_(log) {}

ScrollablePage* Pages::createScrollablePage(ScrollablePageParams params, platform::Group* parent) {
    return engine_.stage().create<ScrollablePage>(parent, *this, std::move(params));
}

PageScrollDots* Pages::createPageScrollDots(const PageScrollDotsParams& params, platform::Group* parent) {
    platform::Stage& stage = engine_.stage();
    auto* dots = stage.create<PageScrollDots>(parent);
    dots->isCarousel = params.isCarousel;
    dots->dynamic = params.dynamic;
    // The caller still gets a valid, empty group; hasGoTo is false on it, so gotoPage passes it
    // by.
    if (!params.total || (*params.total <= 1 && !params.dynamic)) return dots;
    const int total = *params.total;
    dots->total = total;
    dots->built_ = true;
    if (params.dynamic && total == 1) dots->setVisible(false);

    const double s = params.scRatio * (params.scaleOnLargeDevices && screen_.pixelWidth > 1500 ? 0.8 : 1);
    // The default gap shrinks with the dots: a scale of 0.8 gives 44. A given dist is used
    // unscaled.
    const double spacing = params.dist.value_or(55 * s);

    // A value above 1 marks the colour as 0..255: any of the three for params.color, the first
    // alone for a custom graphic's colours. Fewer than three values give no tint.
    auto tint = [](const std::vector<double>& c, bool anyAbove) -> std::optional<platform::Color> {
        if (c.size() < 3) return std::nullopt;
        const bool from255 =
            anyAbove ? std::any_of(c.begin(), c.begin() + 3, [](double v) { return v > 1; }) : c[0] > 1;
        if (from255) return convertColorFrom255(c[0], c[1], c[2]);
        return platform::Color{c[0], c[1], c[2], 1};
    };
    std::optional<platform::Color> inactive, active;
    const CustomDotGraphic* custom = params.customGraphic ? &*params.customGraphic : nullptr;
    if (custom != nullptr) {
        if (custom->color) inactive = tint(*custom->color, false);
        if (custom->colorActive) active = tint(*custom->colorActive, false);
        if (!inactive && params.color) inactive = tint(*params.color, true);
    } else if (params.color) {
        inactive = tint(*params.color, true);
    }
    // The custom picture needs both a file and a size; otherwise the stock images are used, whose
    // marker is told apart by its file and shares the dots' tint.
    const bool ownPicture = custom != nullptr && !custom->img.empty() && custom->size;

    // The extra round makes the marker. Created last, it is the last child, as goTo expects, and
    // it starts over dot 1.
    for (int i = 1; i <= total + 1; ++i) {
        const bool marker = i == total + 1;
        platform::Image* dot = nullptr;
        if (ownPicture) {
            dot = stage.create<platform::Image>(dots, custom->img, *custom->size, *custom->size);
            if (marker && active)
                dot->setFill(*active);
            else if (inactive)
                dot->setFill(*inactive);
        } else {
            const std::string file = std::string(miscImgDir) + (marker ? "scroll_dot_full.png" : "scroll_dot.png");
            dot = stage.create<platform::Image>(dots, file, 36, 36);
            if (inactive) dot->setFill(*inactive);
        }
        dot->setX(dot->width() / 2 + (marker ? 0 : (i - 1) * spacing));
        dot->setScale(s);
        dot->setRotation(45);
    }
    // Measured only now, when all dots are in the group; they extend to the right from its origin,
    // so centring shifts it left by half the width.
    dots->setPosition(params.typeX == "center" ? params.x - dots->width() / 2 : params.x, params.y);
    return dots;
}

}  // namespace common
