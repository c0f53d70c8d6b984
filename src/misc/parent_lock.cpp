/*
 * Builds a modal gate from display objects, asks for one of six shuffled numbers and passes a
 * single bool to the caller. show() creates the objects, draws the target and hooks up the
 * circles; after that, touches drive everything. A full hold, a finished shake and an exit have
 * each set result_ by the time they meet in close(), which fades the gate, removes it and reports.
 * pressing_, exiting_ and closing_ keep these routes apart, and clearState() resets them between
 * gates. The caller's group may take the gate away at any time, so the delayed steps look at
 * group_ again before they act.
 */
#include "misc/parent_lock.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/app.hpp"
#include "common/folders.hpp"
#include "platform/input/input.hpp"
#include "platform/system/random.hpp"
#include "platform/system/wall_clock.hpp"

namespace misc {
namespace {

using platform::TouchPhase;

const std::string lockDir = std::string(common::miscDir) + "parentLock/";

// Sides of the square pictures, in units of the gate's group.
constexpr double boardSide = 1245;
constexpr double exitSide = 95;
constexpr double circleSide = 165;
constexpr double numberSide = 90;

}  // namespace

ParentLock::ParentLock(app::App& app) : app_(app) {}

// Takes a gate that still stands off the screen without calling returnFunc_. When the group has
// already gone with its parent, nothing is left to remove.
ParentLock::~ParentLock() {
    if (platform::Group* g = group_.get()) app_.cleanup().cleanUpDisplayObjects(g);
}

// The group's Ref is the one sign of an open gate: it is empty once close() has cleaned up, and
// also when the caller's group went away with the gate inside.
bool ParentLock::isOpen() const {
    return group_.get() != nullptr;
}

// Empty before the first show(), as order_ has no ids yet. clearState() leaves order_ alone, so
// after a gate has closed this still gives its numbers.
std::vector<int> ParentLock::shownNumbers() const {
    if (order_.size() < shownCount) return {};
    return {order_.begin(), order_.begin() + shownCount};
}

bool ParentLock::show(ParentLockParams params) {
    platform::Engine& engine = app_.engine();
    engine.random().reseed(static_cast<std::uint64_t>(engine.wallClock().seconds()));
    if (isOpen()) return false;
    // A gate whose objects went with its scene leaves only its state behind.
    clearState();

    build(params.groupToInsert);
    // Stored only after clearState(), which would empty it again.
    returnFunc_ = std::move(params.returnFunc);
    platform::Group* g = group_.get();
    g->setVisible(true);
    g->setAlpha(0);
    app_.animators().gradualAlpha({.obj = g, .v1 = 1, .dur = 140, .transIndex = common::Slot::alpha});

    // Shuffle by random keys.
    std::vector<std::pair<double, int>> keyed;
    // Each id gets a random key and the ids are then put in key order: keys 0.7, 0.2 and 0.5 for
    // ids 1, 2 and 3 give 2, 3, 1. Equal keys keep the ids in rising order.
    for (int id = 1; id <= numberCount; ++id) keyed.emplace_back(engine.random().uniform(), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    order_.clear();
    for (const auto& [key, id] : keyed) order_.push_back(id);

    // The draw counts from 1, places count from 0. It picks among the shown places and not among
    // all nine ids, so the target is on the board in every gate: with order_ starting 4, 9, 2 a
    // draw of 2 means place 1 and number 9.
    correctPlace_ = static_cast<int>(engine.random().between(1, shownCount)) - 1;
    target_ = order_[static_cast<std::size_t>(correctPlace_)];

    // instructionId() reads target_, so the text can be fetched only after the draw. For target 9
    // the id is "press 9".
    const common::StringRecord record = app_.language().getString(instructionId());
    platform::Text* text = instruction_.get();
    // custom1 corrects the base size for this one string: 61 and -6 make 55.
    text->setFontSize(61 + record.number("custom1"));
    text->setText(record.text);
    text->setVisible(true);

    // Ids start at 1 but numbers_ at 0: an order_[0] of 4 puts numbers_[3] at places[0]. The three
    // ids beyond the sixth place stay hidden, as build() left them.
    for (int i = 0; i < shownCount; ++i) {
        platform::Image* number = numbers_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)] - 1)].get();
        number->setPosition(places[i].x, places[i].y);
        number->setVisible(true);
        platform::Image* circle = circles_[static_cast<std::size_t>(i)].get();
        // The listener carries the place and not the id, because circleTouch() compares it with
        // correctPlace_.
        circle->attached<common::ListenerObject>().touch = [this, i](const platform::TouchEvent& e) {
            return circleTouch(i, e);
        };
        app_.listeners().addTouchListener(circle);
    }
    return true;
}

// Creates all objects under one group, with the circles and numbers hidden until circleTouch() and
// show() reveal them. The group sits at the centre of the content area, so the positions of its
// children count from there.
void ParentLock::build(platform::Group* parent) {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    auto* g = stage.create<platform::Group>(parent);
    g->setName("parentLock");
    g->setPosition(s.halfW, s.halfH);
    myX_ = s.halfW;
    app_.slots().initTransitions(*g);
    group_ = g;

    // The extra 20 leaves 10 units beyond each edge. The curtain moves with the group, and shake()
    // shifts that by 7, so no uncovered strip appears at the side.
    auto* curtain = stage.create<platform::Rect>(g, s.screenW + 20, s.screenH + 20);
    curtain->setName("parentLock_curtain");
    curtain->setFill({0, 0, 0, 1});
    curtain->setAlpha(0.7);
    curtain->setHitTestable(true);
    // The gate and its parent share the centre of the content area; the curtain covers the visible screen.
    curtain->setPosition(s.leftEdge + s.screenW / 2 - s.halfW, s.topEdge + s.screenH / 2 - s.halfH);

    auto* board = stage.create<platform::Image>(g, lockDir + "parentLock_back.png", boardSide, boardSide);
    board->setName("parentLock_back");
    board_ = board;

    const common::StringRecord title = app_.language().getString("grown-up");
    auto* titleText =
        stage.create<platform::Text>(g, platform::Text::Options{.text = title.text,
                                                                .font = "Arial",
                                                                .fontSize = 73.0 + title.number("custom1"),
                                                                .width = 1140,
                                                                .align = platform::TextAlign::center});
    titleText->setFill({0, 0, 0, 1});
    titleText->setPosition(0, -345);
    titleText->setName("parentLock_title");

    auto* instruction = stage.create<platform::Text>(
        g,
        platform::Text::Options{.font = "Arial", .fontSize = 61, .width = 1060, .align = platform::TextAlign::center});
    instruction->setFill({0, 0, 0, 1});
    instruction->setPosition(0, -155);
    instruction->setVisible(false);
    instruction->setName("parentLock_instruction");
    instruction_ = instruction;

    auto* exitButton = stage.create<platform::Group>(g);
    exitButton->setName("parentLock_exit");
    exitButton->setPosition(480, -500);
    stage.create<platform::Image>(exitButton, lockDir + "parentLock_exit.png", exitSide, exitSide);
    // An unseen square of 209 units around the 95 unit picture, so that the small button is easy
    // to hit.
    auto* exitArea = stage.create<platform::Rect>(exitButton, exitSide * 2.2, exitSide * 2.2);
    exitArea->setVisible(false);
    exitArea->setHitTestable(true);
    app_.slots().initTransitions(*exitButton);
    app_.touch().addTouchFeedback({.obj = exitButton, .sc = 1.3, .disableTouchesBelow = true});
    exitButton->attached<common::ListenerObject>().tap = [this](const platform::TapEvent&) {
        onExitTouched();
        return true;
    };
    app_.listeners().addTapListener(exitButton);

    circles_.clear();
    for (int i = 0; i < shownCount; ++i) {
        auto* circle =
            stage.create<platform::Image>(g, lockDir + "parentLock_circle_select.png", circleSide, circleSide);
        circle->setName("parentLock_circle_" + std::to_string(i + 1));
        circle->setScale(1.02);
        circle->setPosition(places[i].x, places[i].y);
        circle->setVisible(false);
        // The circle must receive the very press that makes it visible, so it takes hits while
        // hidden.
        circle->setHitTestable(true);
        app_.slots().initTransitions(*circle);
        circles_.emplace_back(circle);
    }
    numbers_.clear();
    for (int id = 1; id <= numberCount; ++id) {
        auto* number = stage.create<platform::Image>(g, lockDir + "parentLock_" + std::to_string(id) + ".png",
                                                     numberSide, numberSide);
        number->setName("parentLock_number_" + std::to_string(id));
        number->setVisible(false);
        numbers_.emplace_back(number);
    }

    auto& curtainListener = curtain->attached<common::ListenerObject>();
    curtainListener.touch = [this](const platform::TouchEvent& e) { return curtainTouch(e); };
    // The curtain answers taps as handled and does nothing with them; closing is decided in
    // curtainTouch() from the touch.
    curtainListener.tap = [](const platform::TapEvent&) { return true; };
    app_.listeners().addTouchListener(curtain);
    app_.listeners().addTapListener(curtain);
}

// Handles one finger on one circle and returns true on every path. The right circle takes the
// finger's focus and starts the hold; a wrong one starts the shake that ends the gate.
bool ParentLock::circleTouch(int place, const platform::TouchEvent& event) {
    platform::Image* circle = circles_[static_cast<std::size_t>(place)].get();
    platform::Group* g = group_.get();
    if (circle == nullptr || g == nullptr) return true;
    platform::Input& input = app_.engine().input();
    if (event.phase == TouchPhase::began) {
        // After a wrong press or a completed hold pressing_ stays set until clearState(), so no
        // second circle can count while the gate is on its way out.
        if (pressing_ || exiting_) return true;
        pressing_ = true;
        circle->setVisible(true);
        lastPressed_ = place;
        if (place == correctPlace_) {
            input.setFocus(circle, event.id);
            focusFinger_ = event.id;
            // Set at the start of the hold, not at its end: the timer only has to call close().
            // Lifting the finger early cancels that timer, and a wrong press or an exit sets the
            // result back to false.
            result_ = true;
            holdTimer_ = app_.engine().timers().start(
                g->token(), {.delay = holdMs, .onTick = [this](const platform::TimerEvent&) { close(); }});
            g->attached<common::OwnedResources>().myTimer = holdTimer_;
            app_.animators().scaleObj({.obj = circle,
                                       .sc = 1.7,
                                       .dur = 150,
                                       .ease = platform::Ease::outQuad,
                                       .transIndex = common::Slot::scale});
        } else {
            result_ = false;
            shake(1);
        }
    } else if ((event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) && focusFinger_ == event.id &&
               input.focus(event.id) == circle) {
        // Reached only by the finger that holds the focus, so lifting another finger does not
        // break the hold. A wrong press takes no focus, and its release changes nothing.
        // Afterwards the player may try again.
        input.setFocus(nullptr, event.id);
        focusFinger_ = -1;
        holdTimer_.cancel();
        pressing_ = false;
        // The gate can vanish within these 100 ms, so the callback holds a Ref and checks it.
        const platform::Ref<platform::Image> ref(circle);
        app_.animators().scaleObj({.obj = circle,
                                   .sc = 1,
                                   .dur = 100,
                                   .func =
                                       [ref] {
                                           if (platform::Image* c = ref.get()) c->setVisible(false);
                                       },
                                   .transIndex = common::Slot::scale});
    }
    return true;
}

// Swings the group to myX_ + 7 on odd legs and myX_ - 7 on even ones, each leg starting the next.
// Both targets are absolute, so the swings do not add up.
void ParentLock::shake(int leg) {
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    // Six legs of 30 ms take about 180 ms; the seventh call closes the gate.
    if (leg > 6) return close();
    app_.animators().moveXY({.obj = g,
                             .x = leg % 2 == 1 ? myX_ + 7 : myX_ - 7,
                             .dur = 30,
                             .func = [this, leg] { shake(leg + 1); },
                             .transIndex = common::Slot::moveX});
}

bool ParentLock::curtainTouch(const platform::TouchEvent& event) {
    platform::Image* board = board_.get();
    if (event.phase != TouchPhase::began || board == nullptr) return true;
    const platform::Bounds b = board->contentBounds();
    // The comparisons are strict: with xMin at 100 and the margin of 80, a touch at x = 20 keeps
    // the gate and one at 19 closes it.
    if (event.x < b.xMin - outsideMargin || event.x > b.xMax + outsideMargin || event.y < b.yMin - outsideMargin ||
        event.y > b.yMax + outsideMargin)
        onExitTouched();
    return true;
}

void ParentLock::onExitTouched() {
    if (exiting_ || !isOpen()) return;
    exiting_ = true;
    result_ = false;
    close();
}

// Several routes can end here, such as the hold timer and the exit button; closing_ lets only the
// first one start the fade.
void ParentLock::close() {
    platform::Group* g = group_.get();
    if (g == nullptr || closing_) return;
    closing_ = true;
    holdTimer_.cancel();
    platform::Input& input = app_.engine().input();
    // The index tests come first because lastPressed_ is -1 until a circle is pressed. Focus is
    // given back only if that circle still has it.
    if (lastPressed_ >= 0 && focusFinger_ >= 0 &&
        input.focus(focusFinger_) == circles_[static_cast<std::size_t>(lastPressed_)].get())
        input.setFocus(nullptr, focusFinger_);
    app_.animators().gradualAlpha({.obj = g,
                                   .v1 = 0,
                                   .dur = 120,
                                   .func =
                                       [this] {
                                           platform::Group* gate = group_.get();
                                           if (gate == nullptr) return;
                                           // The gate is already transparent. This second
                                           // animation is there for its start callback, which
                                           // tears the gate down after a further 40 ms.
                                           app_.animators().gradualAlpha(
                                               {.obj = gate,
                                                .v1 = 0,
                                                .dur = 1,
                                                .del = 40,
                                                .start =
                                                    [this] {
                                                        // Callback and result are moved to locals because
                                                        // clearState() wipes both. The report comes last,
                                                        // when isOpen() is already false, so the caller can
                                                        // open a new gate from inside it.
                                                        auto report = std::move(returnFunc_);
                                                        const bool result = result_;
                                                        returnFunc_ = nullptr;
                                                        if (platform::Group* old = group_.get())
                                                            app_.cleanup().cleanUpDisplayObjects(old);
                                                        clearState();
                                                        if (report)
                                                            report(result);
                                                        else
                                                            app_.log().out("Lock screen has no function to call!");
                                                    },
                                                .transIndex = common::Slot::alpha});
                                       },
                                   .transIndex = common::Slot::alpha});
}

// Forgets the references and flags but removes no display object, so a standing gate has to be
// cleaned up first. order_, target_ and myX_ keep their values until the next show().
void ParentLock::clearState() {
    group_ = {};
    board_ = {};
    instruction_ = {};
    circles_.clear();
    numbers_.clear();
    returnFunc_ = nullptr;
    result_ = false;
    pressing_ = false;
    exiting_ = false;
    closing_ = false;
    lastPressed_ = -1;
    focusFinger_ = -1;
    correctPlace_ = -1;
    holdTimer_ = {};
}

}  // namespace misc
