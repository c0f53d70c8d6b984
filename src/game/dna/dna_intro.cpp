/*
 * Runs the opening animation as a chain in which each step starts the next from its own end
 * callback. The sprite's ended events carry it through the turns and the opening, with state_
 * telling which sequence has just finished; after that, animator callbacks take over. unfold()
 * stores the resting places of the start page's pieces in homes_ before it squeezes them, and
 * growPage() and spreadConnectors() read them back, so this order must hold. build() has to come
 * before start(), which does nothing without a sprite.
 */
#include "game/dna/dna_intro.hpp"

#include "common/animators.hpp"
#include "common/screen_metrics.hpp"
#include "common/transition_slots.hpp"
#include "game/dna/dna_puzzle.hpp"
#include "game/dna/dna_strip.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"

namespace game::dna {

namespace {

constexpr const char* spiralImage = "game/dna_blocks/dnaSpiral.png";
constexpr const char* spiralDescription = "game/dna_blocks/dnaSpiral.json";
// The spiral turns twice and opens: 8 frames a turn, 16 to open, 1.7 s in all.
constexpr int turnFrames = 8;
constexpr int openFrames = 16;
constexpr double turnMs = 500;
constexpr double openMs = 700;

}  // namespace

void SpiralIntro::build() {
    platform::Stage& stage = c_.s.engine.stage();
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    // A description that cannot be read becomes an empty one, so building goes on without it.
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(spiralDescription, suffix))
            .value_or(platform::SheetDescription{});
    auto sheet = platform::ImageSheet::load(textures, textures.withSuffix(spiralImage, suffix), std::move(description));
    // Frames 1 to 8 are the turn and 9 to 24 the opening. Each sequence plays once, because
    // spriteEvent() moves on only when one ends; an endless loop would hold the intro there.
    std::vector<platform::SpriteSequence> sequences{
        {.name = "dnaLoop0_seq", .start = 1, .count = turnFrames, .time = turnMs, .loopCount = 1},
        {.name = "dnaLoop1_seq", .start = 1, .count = turnFrames, .time = turnMs, .loopCount = 1},
        {.name = "dnaOpen_seq", .start = turnFrames + 1, .count = openFrames, .time = openMs, .loopCount = 1},
    };
    auto* sprite = stage.create<platform::Sprite>(strip_.group(), std::move(sheet), std::move(sequences));
    sprite->setName("dnaSpiral");
    // The spiral lies in the strip's group, one pitch further right for each page before the start
    // page: startAt 3 puts it two pitches past halfW.
    sprite->setPosition(c_.s.screen.halfW + c_.pitch * (c_.p.startAt - 1), 0);
    sprite->setAlpha(0);
    // A sheet baked at half size is drawn at its full content size.
    if (suffix == "-x05") sprite->setScale(2);
    c_.s.slots.initTransitions(*sprite);
    spiral_ = sprite;
}

PageState& SpiralIntro::startPage() {
    return strip_.page(c_.p.startAt);
}

// ---- the spiral ----

void SpiralIntro::start() {
    // Without a sprite, or once the visit is destroyed, the chain never begins.
    if (!spiral_ || c_.destroyed) return;
    state_ = State::fadingIn;
    laterUnsolved_.clear();
    // The first unsolved page is left out of the list, so it stays whole while the later ones
    // break. With pages 2, 4 and 5 unsolved, the list is 4, 5. A result of 0 means there is none,
    // and the list stays empty.
    const int first = strip_.firstUnsolvedPage();
    if (first != 0)
        for (int i = first + 1; i <= pageCount; ++i)
            if (!strip_.page(i).isPuzzleComplete) laterUnsolved_.push_back(i);
    spiral_->setSequence("dnaLoop0_seq");
    c_.s.animators.gradualAlpha({.obj = spiral_,
                                 .v1 = 1,
                                 .dur = 500,
                                 .del = 200,
                                 .func = [this] { pause(); },
                                 .transIndex = common::Slot::alpha});
}

void SpiralIntro::pause() {
    state_ = State::pausing;
    c_.s.engine.timers().start(c_.life.token(),
                               {.delay = 300, .onTick = [this](const platform::TimerEvent&) { turn(); }});
}

// stop() may have dropped the sprite during the pause, hence the check. Breaking starts together
// with the first turn: its first page breaks after 700 ms, which falls in the second turn, as a
// turn takes 500 ms.
void SpiralIntro::turn() {
    if (!spiral_) return;
    state_ = State::turning;
    spiral_->setListener([this](const platform::SpriteEvent& e) { spriteEvent(e); });
    spiral_->play();
    c_.play("dna_unfolds");
    puzzle_.breakInTurn(laterUnsolved_);
}

void SpiralIntro::spriteEvent(const platform::SpriteEvent& event) {
    // Other phases are ignored; only the end of a sequence advances the intro. One listener serves
    // all three sequences, so state_ must be set before each play().
    if (event.phase != platform::SpritePhase::ended || !spiral_) return;
    switch (state_) {
        case State::turning:
            turnAgain();
            break;
        case State::turningAgain:
            open();
            break;
        case State::opening:
            unfold();
            break;
        default:
            break;
    }
}

void SpiralIntro::turnAgain() {
    state_ = State::turningAgain;
    spiral_->setSequence("dnaLoop1_seq");
    spiral_->play();
}

void SpiralIntro::open() {
    state_ = State::opening;
    spiral_->setSequence("dnaOpen_seq");
    spiral_->play();
}

// ---- the page out of it ----

void SpiralIntro::unfold() {
    state_ = State::unfolding;
    PageState& page = startPage();
    page.page->setVisible(true);
    // The homes are read before anything is moved or scaled, since the later steps animate back to
    // them. A missing extra gets 0, which is never used because slideOut() skips null.
    homes_.left = page.leftConnector->x();
    homes_.right = page.rightConnector->x();
    homes_.leftExtra = page.leftExtra ? page.leftExtra->x() : 0;
    homes_.rightExtra = page.rightExtra ? page.rightExtra->x() : 0;
    for (auto* c : {page.leftConnector.get(), page.rightConnector.get(), page.leftExtra.get(), page.rightExtra.get()})
        if (c != nullptr) c->setAlpha(0);
    homes_.symbolSx = page.symbol->xScale();
    homes_.symbolSy = page.symbol->yScale();
    homes_.symbolY = page.symbol->y();
    page.symbol->setAlpha(0);
    page.symbol->setScale(0.42, 0.21);
    platform::Group& code = *page.codeGroup;
    homes_.codeY = code.y();
    code.setAlpha(0);
    code.setScale(0.19, 0.758);
    // A one-unit nudge that spreadConnectors() takes back when the group starts to grow.
    code.setY(homes_.codeY + 1);
    c_.s.animators.gradualAlpha({.obj = page.codeGroup, .v1 = 1, .dur = 500, .transIndex = common::Slot::alpha});

    const std::string size = c_.s.screen.sizeClass();
    // The pairs start flattened and raised by amounts that depend on the screen's size class.
    const double squeezeY = size == "small" ? 0.249 : size == "medium" ? 0.29 : 0.31;
    const double squeezedY = size == "small" ? -54 : size == "medium" ? -53 : -52;
    bool first = true;
    for (auto& pair : page.dnaUnits) {
        platform::Ref<platform::Group> g = pair->group;
        // The resting height is taken before the pair is moved, and its callback carries it to
        // landPair().
        const double homeY = g->y();
        g->setAlpha(0);
        g->setScale(0.28, squeezeY);
        g->setY(squeezedY);
        // The first pair to land sets the page growing.
        const bool leads = first;
        // All pairs fade in over the same time, so only one of them may call growPage(); otherwise
        // the growth, and finish() after it, would be started once for each pair.
        first = false;
        c_.s.animators.gradualAlpha({.obj = g,
                                     .v1 = 1,
                                     .dur = 450,
                                     .del = 300,
                                     .func =
                                         [this, g, homeY, leads] {
                                             landPair(g, homeY);
                                             if (leads) growPage();
                                         },
                                     .transIndex = common::Slot::alpha});
    }
}

// The drop runs from 50 to 350 ms and the scaling from 290 to 690 ms, so a pair begins to widen
// just before it lands.
void SpiralIntro::landPair(const platform::Ref<platform::Group>& pair, double homeY) {
    c_.s.animators.moveXY({.obj = pair,
                           .y = homeY,
                           .dur = 300,
                           .del = 50,
                           .ease = platform::Ease::outQuad,
                           .transIndex = common::Slot::move});
    c_.s.animators.scaleObj({.obj = pair,
                             .sc = 1,
                             .dur = 400,
                             .del = 290,
                             .ease = platform::Ease::outQuad,
                             .transIndex = common::Slot::scale});
}

void SpiralIntro::growPage() {
    state_ = State::growing;
    PageState& page = startPage();
    c_.s.animators.scaleObj({.obj = page.symbol,
                             .xSc = homes_.symbolSx,
                             .ySc = homes_.symbolSy,
                             .dur = 400,
                             .del = 290,
                             .ease = platform::Ease::outQuad,
                             .transIndex = common::Slot::scale});
    c_.s.animators.gradualAlpha(
        {.obj = page.symbol, .v1 = 1, .dur = 400, .del = 290, .transIndex = common::Slot::alpha});
    // The symbol is put at its height at once; it is still transparent, so the jump does not show.
    page.symbol->setY(homes_.symbolY);
    // This animation carries the rest of the intro: its start callback, after the 290 ms delay,
    // sends the connectors out, and its end callback finishes.
    c_.s.animators.scaleObj({.obj = page.codeGroup,
                             .sc = 1,
                             .dur = 400,
                             .del = 290,
                             .ease = platform::Ease::outQuad,
                             .start = [this] { spreadConnectors(); },
                             .func = [this] { finish(); },
                             .transIndex = common::Slot::scale});
}

// The spiral goes as the code group starts to grow, and the connectors slide out from its edges.
void SpiralIntro::spreadConnectors() {
    PageState& page = startPage();
    page.codeGroup->setY(homes_.codeY);
    if (spiral_) spiral_->removeSelf();
    spiral_.reset();
    const double W = c_.W, halfW = c_.s.screen.halfW;
    // Half the code group's width at its present scale. With W 1000, scale 0.19 and the group at
    // halfW, half is 95, so dxLeft is 405 and dxRight is -405: both sides start 405 inward and
    // slide out to their homes.
    const double half = W / 2 * page.codeGroup->xScale();
    const double dxLeft = (page.codeGroup->x() - half) - (halfW - W / 2);
    const double dxRight = (page.codeGroup->x() + half) - (halfW + W / 2);
    auto slideOut = [this](platform::DisplayObject* c, double home, double dx) {
        if (c == nullptr) return;
        c->setAlpha(1);
        c->setX(home + dx);
        c_.s.animators.moveXY(
            {.obj = c, .x = home, .dur = 400, .ease = platform::Ease::outQuad, .transIndex = common::Slot::moveX});
    };
    // The connectors get their transition slots here, before slideOut() starts the first move on
    // them.
    for (auto* c : {page.leftConnector.get(), page.rightConnector.get(), page.leftExtra.get(), page.rightExtra.get()})
        if (c != nullptr) c_.s.slots.initTransitions(*c);
    slideOut(page.leftConnector.get(), homes_.left, dxLeft);
    slideOut(page.leftExtra.get(), homes_.leftExtra, dxLeft);
    slideOut(page.rightConnector.get(), homes_.right, dxRight);
    slideOut(page.rightExtra.get(), homes_.rightExtra, dxRight);
}

void SpiralIntro::finish() {
    state_ = State::done;
    PageState& page = startPage();
    strip_.showPages();
    // An extra connector stays only at an outer end of the strip: the left one if the start page
    // is the first, the right one if it is the last.
    if (c_.p.startAt != 1 && page.leftExtra) page.leftExtra->removeSelf();
    if (c_.p.startAt != pageCount && page.rightExtra) page.rightExtra->removeSelf();
    strip_.openFirstPage();
}

void SpiralIntro::stop() {
    // With the reference gone, turn() and spriteEvent() return early, so a pause or sequence still
    // running leads no further.
    spiral_.reset();
}

}  // namespace game::dna
