/*
 * Exercises rows of swipeable pages, as a plain row and as a carousel, together with their arrows,
 * dots and page sound. Finger moves and gotoPage() both end in a change of currIndex and in a new
 * x for the whole row, which is what the tests read. Pages lie 1000 units apart, so page n of a
 * plain row rests at x = -(n - 1) * 1000. Where a change is not instant, frames must be stepped
 * before the position can be checked.
 */
#include <string>
#include <vector>

#include "common/pages.hpp"
#include "helpers_fixture.hpp"
#include "platform/audio/audio.hpp"

namespace {

using common::GotoPageParams;
using common::ScrollablePage;

class PagesTest : public testing_support::HelpersTest {
  protected:
    common::Pages pages{*engine, touch, slots, animators, sounds, screen, log};

    ScrollablePage* page(common::ScrollablePageParams params) {
        // The listener has to be registered here, since creating the page only stores its touch
        // handler. With no number given, gotoPage() goes to page 1, so tests start from a settled
        // position.
        auto* p = pages.createScrollablePage(std::move(params));
        listeners.addTouchListener(p);
        p->gotoPage({.instant = true});
        return p;
    }
    // A finger drag along y = 500 from x, `steps` steps of `step` units, then lifted.
    void drag(double x, int steps, double step) {
        down(x, 500);
        // One frame per step, so the step size is also the finger's speed at release, on which the
        // threshold depends.
        for (int i = 1; i <= steps; ++i) move(x + i * step, 500);
        up(x + steps * step, 500);
    }
};

TEST_F(PagesTest, AReleaseTurnsThePageOnlyPastTheThresholdWhichASlowReleaseRaises) {
    auto* p = page({.totalPages = 3});
    drag(800, 10, -25);  // 250 units, last step 25: past 200
    frames(40);
    EXPECT_EQ(p->currIndex, 2);
    EXPECT_DOUBLE_EQ(p->x(), -1000);

    drag(800, 25, -10);  // 250 units, last step 10: short of 300
    frames(40);
    EXPECT_EQ(p->currIndex, 2);
    EXPECT_DOUBLE_EQ(p->x(), -1000);

    // 320 units clear even the raised threshold of 300, so the speed does not matter here.
    drag(200, 16, 20);  // 320 units to the right: back a page
    frames(40);
    EXPECT_EQ(p->currIndex, 1);
}

TEST_F(PagesTest, APlainRowStopsAtItsEndsAndClampsThePageAskedFor) {
    auto* p = page({.totalPages = 3, .extraMovePage = 100});
    down(200, 500);
    // The finger travels 500 units, but the row is held at 0 + 100 and springs back to 0 on
    // release.
    for (int i = 1; i <= 10; ++i) move(200 + i * 50, 500);
    EXPECT_DOUBLE_EQ(p->x(), 100);  // first page's x plus the extra
    up(700, 500);
    frames(40);
    EXPECT_EQ(p->currIndex, 1);
    EXPECT_DOUBLE_EQ(p->x(), 0);

    p->gotoPage({.num = 9, .instant = true});
    EXPECT_EQ(p->currIndex, 3);
    EXPECT_DOUBLE_EQ(p->x(), -2000);
    p->gotoPage();
    frames(40);
    EXPECT_EQ(p->currIndex, 1);
}

TEST_F(PagesTest, ADragPastTheLongestDistanceEndsByItselfAndTurnsThePage) {
    auto* p = page({.totalPages = 3, .maxDragDist = 150});
    down(800, 500);
    int step = 0;
    // The page lets go of the touch itself while the finger is still down; the bound of 30 keeps
    // the loop finite if it does not. After 16 moves the page has travelled 160 units, over the
    // limit of 150, and the 17th event ends the drag.
    while (p->isPageTouched && step < 30)
        move(800 - ++step * 10, 500);  // slow steps: the threshold is 140 all the same
    EXPECT_EQ(step, 17);               // the event after the page passed 150 units
    EXPECT_EQ(p->currIndex, 2);        // the stop snapped at once
    EXPECT_FALSE(p->attached<common::DragHooks>().isFocus);
    // The finger lifts after the drag has already ended, and this must not turn another page.
    up(600, 500);
    frames(40);
    EXPECT_EQ(p->currIndex, 2);
}

TEST_F(PagesTest, TheCurrentPageGlidesBackQuicklyAndChangesWithin60MsPlayOneSound) {
    writeTone("page.wav", 500);
    int plays = 0;
    engine->audio().setPlayObserver([&](const std::string&) { ++plays; });
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "page", .fileName = "page.wav"}}, "");
    auto* p = page({.totalPages = 4, .refToSoundsTable = &table, .soundID = [] { return std::string("page"); }});

    p->setX(-3);
    bool arrived = false;
    p->gotoPage({.num = 1, .onComplete = [&] { arrived = true; }});
    frames(1);
    EXPECT_EQ(plays, 0);  // the same page: no sound
    frames(1);
    EXPECT_TRUE(arrived);  // within 5 units: 20 ms

    frames(3);
    // Pages 2 and 3 are asked for within the same frame and share one sound. The two frames that
    // follow take about 67 ms, so page 4 is outside the window and plays again.
    p->gotoPage({.num = 2});
    p->gotoPage({.num = 3});
    EXPECT_EQ(plays, 1);
    frames(2);
    p->gotoPage({.num = 4});
    EXPECT_EQ(plays, 2);
    p->gotoPage({.num = 3, .mute = true});
    EXPECT_EQ(plays, 2);
}

TEST_F(PagesTest, ArrowsFadeOutAtTheEndsOfAPlainRowAndTheHookHearsTheDirection) {
    auto* p = page({.totalPages = 3});
    auto arrow = [this](int& resets) {
        auto* r = rect();
        slots.initTransitions(*r);
        return common::PageArrow{.obj = r, .alphaTransIndex = common::Slot::move, .reset = [&resets] { ++resets; }};
    };
    int resetsL = 0, resetsR = 0;
    // Arrows and hook are attached after page() has made its opening gotoPage() call, so that call
    // adds nothing to the counters or the directions.
    p->arrowL = arrow(resetsL);
    p->arrowR = arrow(resetsR);
    std::vector<std::optional<int>> directions;
    p->customOnGoToPage = [&](ScrollablePage&, const GotoPageParams& r) { directions.push_back(r.slideDir); };

    p->gotoPage({.num = 3});
    frames(5);
    EXPECT_DOUBLE_EQ(p->arrowL->obj->alpha(), 1);
    EXPECT_DOUBLE_EQ(p->arrowR->obj->alpha(), 0);
    EXPECT_EQ(resetsR, 1);
    p->gotoPage({.num = 1});
    p->gotoPage({.num = 1});
    frames(5);
    EXPECT_DOUBLE_EQ(p->arrowL->obj->alpha(), 0);
    EXPECT_DOUBLE_EQ(p->arrowR->obj->alpha(), 1);
    // Asking for page 1 while on page 1 still resets the arrow that fades, but has no direction to
    // report.
    EXPECT_EQ(resetsL, 2);
    EXPECT_EQ(directions, (std::vector<std::optional<int>>{1, -1, std::nullopt}));
}

TEST_F(PagesTest, ACarouselWrapsItsPiecesAroundTheIndex) {
    auto* five = page({.totalPages = 5, .isCarousel = true});
    five->gotoPage({.num = 0, .instant = true});
    // The raw index may leave the range, and passing true wraps it into 1 to 5. Pieces are looked
    // up by the wrapped number: 0 gives the fifth piece, and -1 wraps to 4, stored at index 3.
    EXPECT_EQ(five->getCurrIndex(true), 5);
    EXPECT_EQ(five->getCurrIndex(), 0);
    EXPECT_EQ(five->getCurrentPiece(), five->getPieces()[4].get());
    EXPECT_EQ(five->getPiece(-1), five->getPieces()[3].get());

    auto* two = page({.totalPages = 2, .isCarousel = true});
    auto& piece1 = *two->getPieces()[0];
    auto& piece2 = *two->getPieces()[1];
    two->gotoPage({.num = 2, .instant = true});
    // With two pages, one piece has to serve as neighbour on either side. At page 2 the first
    // piece moves ahead to slot 3, at x = 2000; at index 0 the second piece stands at x = -1000
    // and the row at 1000, which brings it to the front.
    EXPECT_EQ(piece1.page, 3);
    EXPECT_DOUBLE_EQ(piece1.x(), 2000);
    two->gotoPage({.num = 1, .instant = true});
    EXPECT_EQ(piece1.page, 1);
    EXPECT_DOUBLE_EQ(piece1.x(), 0);
    two->gotoPage({.num = 0, .instant = true});
    EXPECT_EQ(piece2.page, 0);
    EXPECT_DOUBLE_EQ(piece2.x(), -1000);
    EXPECT_DOUBLE_EQ(two->x(), 1000);
}

TEST_F(PagesTest, ACarouselRefusesATouchWhileFarFromItsTargetAndStillConsumesIt) {
    int below = 0;
    engine->stage().root().setTouchListener([&](const platform::TouchEvent&) { return ++below, false; });
    auto* p = page({.totalPages = 3, .scrollDur = 1500, .blockTouchesBelow = true, .isCarousel = true});
    p->gotoPage({.num = 2});
    // One frame into a 1500 ms scroll the row is still far from page 2, so the press is refused.
    // The 60 frames later on take two seconds, and the settled row accepts a press again.
    frames(1);
    down(500, 500);
    EXPECT_FALSE(p->isPageTouched);
    EXPECT_EQ(below, 0);
    up(500, 500);
    frames(60);
    down(500, 500);
    EXPECT_TRUE(p->isPageTouched);
}

TEST_F(PagesTest, ARowOfOnePageHasNoDragAndOnlyCompletes) {
    // Made without page(), which would register a listener and move the row first.
    auto* p = pages.createScrollablePage({.totalPages = 1});
    EXPECT_FALSE(p->hasTouchHandlers());
    EXPECT_FALSE(p->attached<common::ListenerObject>().touch);
    int done = 0;
    p->setX(40);
    p->gotoPage({.num = 1, .onComplete = [&] { ++done; }});
    // Completion is reported inside the call, before any frame has passed, and x stays where it
    // was set.
    EXPECT_EQ(done, 1);
    frames(10);
    EXPECT_DOUBLE_EQ(p->x(), 40);
}

TEST_F(PagesTest, DotsFollowThePageAndWrapOnlyInACarouselSet) {
    // The marker for the current page is the last child, after one dot per page, so four pages
    // give five children.
    auto markerX = [](common::PageScrollDots& d) { return d.child(d.numChildren() - 1).x(); };
    auto* ring = pages.createPageScrollDots({.total = 4, .isCarousel = true});
    auto* row = pages.createPageScrollDots({.total = 4});
    ASSERT_EQ(ring->numChildren(), 5U);
    ring->goTo(5);
    EXPECT_DOUBLE_EQ(markerX(*ring), ring->child(0).x());
    ring->goTo(0);
    EXPECT_DOUBLE_EQ(markerX(*ring), ring->child(3).x());
    row->goTo(3);
    // Out of range for a plain row, as is the 0 after it: both are ignored and the marker stays on
    // the third dot. The ring above wraps 5 to 1 and 0 to 4.
    row->goTo(5);
    row->goTo(0);
    EXPECT_DOUBLE_EQ(markerX(*row), row->child(2).x());
    EXPECT_DOUBLE_EQ(row->child(1).x() - row->child(0).x(), 55);
    EXPECT_DOUBLE_EQ(row->child(0).rotation(), 45);

    auto* p = page({.totalPages = 4});
    p->dots = row;
    p->gotoPage({.num = 2, .instant = true});
    EXPECT_DOUBLE_EQ(markerX(*row), row->child(1).x());

    auto* single = pages.createPageScrollDots({.total = 1});
    EXPECT_EQ(single->numChildren(), 0U);
    EXPECT_FALSE(single->hasGoTo());
    // A dynamic set is built even for one page, a dot and its marker, but stays hidden.
    auto* dynamic = pages.createPageScrollDots({.total = 1, .dynamic = true});
    EXPECT_EQ(dynamic->numChildren(), 2U);
    EXPECT_FALSE(dynamic->visible());
}

TEST_F(PagesTest, OwnDotColoursAreTakenAsFractionsOrConvertedFrom255) {
    auto* dots = pages.createPageScrollDots(
        {.total = 2,
         .customGraphic = common::CustomDotGraphic{.img = "dot.png",
                                                   .size = 20,
                                                   .color = std::vector<double>{0.5, 0.5, 0.5},
                                                   .colorActive = std::vector<double>{79, 212, 76}}});
    EXPECT_EQ(dots->child(0).fill(), (platform::Color{0.5, 0.5, 0.5, 1}));
    const platform::Color active = dots->child(2).fill();
    // 79 / 255 = 0.3098, rounded up to three decimals. The halves above are within 0 to 1 and stay
    // as given.
    EXPECT_DOUBLE_EQ(active.r, 0.31);
    EXPECT_DOUBLE_EQ(active.g, 0.832);
    EXPECT_DOUBLE_EQ(active.b, 0.299);
    EXPECT_DOUBLE_EQ(dots->child(0).width(), 20);
}

}  // namespace
