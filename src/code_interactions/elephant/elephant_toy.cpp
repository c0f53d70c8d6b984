/*
 * Runs the elephant's visit as a chain of states: it slides in, waits for a tap, runs, leaves and
 * ends. While it waits, checkFrame counts, asks for a look now and then, and backs the elephant
 * out when nobody taps. A tap starts two clocks side by side: events hung on the creature clip's
 * frames drive sounds, faces, turns and sprites, while checkFrame's own count walks the position
 * tables. Both ways out meet in leave, whose timer calls destroy.
 */
#include "code_interactions/elephant/elephant_toy.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "code_interactions/elephant/elephant_sheets.hpp"
#include "common/animators.hpp"
#include "common/listeners.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace code_interactions::elephant {
namespace {

using platform::Ease;

constexpr const char* gameDir = "game/";
constexpr const char* musicDir = "game/mySounds/misc_music/";
constexpr double shadowW = 735, shadowH = 110;
constexpr double swingDeg = 1.5;
constexpr double swingQuarterMs = 300;
// squeezeMs serves both the squeeze and the way back, unsqueezeMs only the last settling, so the
// whole crash effect takes 150 + 150 + 100 = 400 ms.
constexpr double squeezeMs = 150, unsqueezeMs = 100;
constexpr double chickenShadowY = 300;
constexpr double chickenAboveFeet = 70;

// The puppet's slots: it moves and squeezes in the standard ones and holds the trunk's swing.
constexpr common::Slot swingSlot = common::Slot::custom1;

// Where the waiting counter makes the creature look at the elephant again.
bool looksAgainAt(int count) {
    return count == 60 || count == 130 || count == 200 || count == 260;
}

}  // namespace

ElephantToy::~ElephantToy() {
    // Ending the life makes its tokens test false, so run events and completions that still hold
    // one stop before they reach this object.
    life_.end();
}

platform::Group* ElephantToy::puppet() const {
    return puppet_.get();
}
platform::Group* ElephantToy::chicken() const {
    return chicken_.get();
}
platform::Sprite* ElephantToy::trunk() const {
    return trunk_.get();
}
platform::Sprite* ElephantToy::chickenSprite() const {
    return chickenSprite_.get();
}
platform::Image* ElephantToy::body() const {
    return body_.get();
}
bool ElephantToy::happyFace() const {
    const platform::Image* s = smile_.get();
    return s != nullptr && s->visible();
}

void ElephantToy::play(const std::string& id) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id, .stopCurrent = true});
}

// ---- Entering: the elephant pushes in from the right ---------------------------------------------

void ElephantToy::begin() {
    tables_ = runTables();
    platform::Group* front = host().front();
    if (front == nullptr) return;
    buildPuppet();
    buildChicken();

    loadSounds(*front,
               {{.id = "elephant_running_elephant", .fileName = "elephant_running_elephant.mp3"},
                {.id = "elephant_scream", .fileName = "elephant_scream.mp3"},
                {.id = "music", .fileName = "music_elephant.mp3", .dir = musicDir}},
               info().soundDir);

    platform::Group* puppet = puppet_.get();
    // The puppet was placed at row 1's x plus offRight. It comes to rest 100 beyond that row's x,
    // and the first counted run frame then puts it on the row itself. The table must hold a row 1
    // for at(1).
    s_.animators.moveXY({.obj = puppet,
                         .x = tables_.elephant.at(1).x + 100,
                         .dur = moveMs,
                         .del = enterDelayMs,
                         .ease = Ease::outQuad,
                         .func = [this] { entered(); },
                         .transIndex = common::Slot::moveX});
    // The swing turns the trunk's own group but is kept in a slot of the puppet, one parent up;
    // that is why the run's first event cancels it through the puppet.
    s_.animators.swingLoop(std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = trunkGroup_.get(),
                                                                                           .v1 = -swingDeg,
                                                                                           .v2 = swingDeg,
                                                                                           .dur = swingQuarterMs,
                                                                                           .transIndex = swingSlot,
                                                                                           .parentLvl = 1,
                                                                                           .center = 0}));
    look(true);
}

void ElephantToy::buildPuppet() {
    platform::Stage& stage = s_.engine.stage();
    const std::string& dir = info().dir;
    auto* g = stage.create<platform::Group>(host().front());
    s_.slots.initTransitions(*g);
    puppet_ = g;

    auto* shadow = stage.create<platform::Image>(g, std::string(gameDir) + "shadow.png", shadowW, shadowH);
    shadow->setScale(1.4, 1.1);
    shadow->setPosition(122, -70);
    auto leg = [&](const char* type, double x) {
        platform::Image* img = createFrames(stage, g, dir, type);
        img->setAnchor(0.5, 0.1);
        img->setPosition(x, -382);
        return img;
    };
    farLegs_ = {leg("farlegs", -128), leg("farlegs", 310)};
    platform::Image* body = createFrames(stage, g, dir, "body");
    body->setPosition(0, -610);
    body_ = body;
    auto piece = [&](const char* type, double x, double y, bool shown) {
        platform::Image* img = createFrames(stage, g, dir, type);
        img->setPosition(x, y);
        img->setVisible(shown);
        return img;
    };
    // Both pairs of eyes sit on the same spot and exactly one is shown at a time; setFace swaps
    // them, so their positions must stay equal.
    angryEyes_ = piece("angry_eyes", -540, -966, true);
    cuteEyes_ = piece("cute_eyes", -540, -966, false);
    smile_ = piece("smile", -436, -825, false);

    // The trunk hangs from the head; its picture reaches on into the head wherever it is placed.
    auto* trunkGroup = stage.create<platform::Group>(g);
    s_.slots.initTransitions(*trunkGroup);
    platform::Sprite* trunk = createTrunkSprite(stage, trunkGroup, dir);
    trunk->setSequence("init");
    const double w = trunk->width() * std::abs(trunk->xScale());
    const double h = trunk->height() * std::abs(trunk->yScale());
    trunk->setPosition(-w / 2 - 170, h / 2 + 20);
    // Half the trunk's height is taken off here and added in the sprite's own position, so the
    // sprite's y within the puppet is -610 - 25 + 20 = -615 whatever its height; only the point it
    // swings about moves with h.
    trunkGroup->setPosition(-617, body->y() - h / 2 - 25);
    trunkGroup_ = trunkGroup;
    trunk_ = trunk;
    frontLegs_ = {leg("frontlegs", -12), leg("frontlegs", 434)};

    g->setScale(scaleFix);
    g->setPosition(tables_.elephant.at(1).x + offRight, info().feetDistFromBot);
    // The handler is attached here, but entered registers the puppet for touches, so taps on the
    // way in do nothing. Only the began phase acts, while every phase is reported as taken.
    g->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::began) tap();
        return true;
    };
}

void ElephantToy::buildChicken() {
    platform::Stage& stage = s_.engine.stage();
    auto* g = stage.create<platform::Group>(host().front());
    auto* shadow = stage.create<platform::Image>(g, std::string(gameDir) + "shadow.png", shadowW, shadowH);
    shadow->setScale(0.5, 0.7);
    shadow->setY(chickenShadowY);
    platform::Sprite* sprite = createChickenSprite(stage, g, info().dir);
    sprite->setSequence("run_part1");
    sprite->setScale(sprite->xScale() * 2, sprite->yScale() * 2);
    // The group reaches from the hen's head down to the bottom of its shadow.
    const double halfH = sprite->height() * std::abs(sprite->yScale()) / 2;
    // The shadow's bottom lies at 300 + 110 * 0.7 / 2 = 338.5 below the centre. With a halfH of
    // 200 it is the lower edge, and the height is 338.5 + 200 = 538.5; a hen with a halfH above
    // 338.5 sets both edges itself.
    const double height = std::max(halfH, shadow->y() + shadowH * shadow->yScale() / 2) + halfH;
    g->setPosition(tables_.chicken.at(1), info().feetDistFromBot - height / 2 - chickenAboveFeet);
    chicken_ = g;
    chickenSprite_ = sprite;
}

// ---- Waiting for a tap, the creature looking at the elephant now and then -------------------------

void ElephantToy::entered() {
    if (state_ != State::entering) return;
    state_ = State::waiting;
    s_.listeners.addTouchListener(puppet_.get());
}

void ElephantToy::look(bool first) {
    ++looks_;
    // 1 is the first part of an idle clip, 2 the rest of it, 3 the smelling clip. The opening look
    // draws only from the first two.
    const long half = first ? (chance(2) ? 2 : 1) : pick(1, 3);
    creature::AnimOptions o{.flexEyes = true};
    std::string clip;
    if (half == 3) {
        clip = "smell_right";
    } else if (half == 2) {
        const bool idle2 = chance(2);
        // idle2 is cut at frame 118 and idle3 at 155: this branch plays from the cut on, the next
        // one up to it, so both must use the same numbers.
        const int from = idle2 ? 118 : 155;
        const bool lookCue = chance(2);
        clip = idle2 ? "idle2" : "idle3";
        o.startFr = from;
        // Captured by copy, because the options are moved to the host and the callback may run
        // after this function's locals are gone.
        o.mouth = [idle2, lookCue, from](const creature::ClipMouthParams& ctx) {
            if (lookCue) return creature::createMouthExpr(ctx, {.type = "look", .frameOffset = from});
            if (idle2) return creature::openMouthCue(ctx, {.closeAfter = true, .frameOffset = from});
            return creature::createMouthExpr(ctx, {.type = "funny", .frameOffset = from});
        };
    } else {
        const bool idle2 = chance(2);
        const bool lookCue = chance(3);
        clip = idle2 ? "idle2" : "idle3";
        o.endFr = idle2 ? 118 : 155;
        o.mouth = [lookCue](const creature::ClipMouthParams& ctx) {
            if (lookCue) return creature::createMouthExpr(ctx, {.type = "look"});
            return creature::openMouthCue(ctx, {.closeAfter = true});
        };
    }
    host().initAnim(clip, std::move(o));
    host().setFollowData(creature::FollowRequest{
        .obj = puppet_.get(), .lookDur = 50, .pauseDur = 10, .skipHead = true, .skipLids = true});
}

void ElephantToy::checkFrame() {
    if (state_ == State::ended) return;
    // Once a tap has set the count, this path takes over for good, also while leaving, so the
    // table rows are not cut off by a change of state.
    if (runCount_) return runFrame();
    if (state_ != State::waiting) return;
    // Only calls made while waiting count. With a limit of 100, calls 1 to 100 raise the counter
    // and call 101 leaves; looks planned beyond the limit never happen.
    if (waitCount_ < info().idleFramesLong) {
        ++waitCount_;
        if (looksAgainAt(waitCount_)) look(false);
        return;
    }
    leave(false);
}

// ---- Running: a tap sets the elephant off; the clip's frames drive its story ---------------------

void ElephantToy::tap() {
    if (state_ != State::waiting) return;
    host().setFollowData(std::nullopt);
    const platform::LifeToken alive = life_.token();
    host().initAnim("elephantRun", {.stopsAll = true,
                                    .flexMouth = true,
                                    .animOnCompleteCust =
                                        [this, alive](const creature::ClipCompletion&) {
                                            // The token is tested first: state_ is read through
                                            // this, which may be gone if the token is dead.
                                            if (!alive || state_ == State::ended) return;
                                            host().initAnim("smileLaugh");
                                        },
                                    .onCompleteIsFromInter = true});
    const creature::CurAnim* cur = host().getCurAnim();
    // Read right after initAnim, so that it is the run clip's own end. If another clip is current
    // the end counts as 0, and runFrame leaves after leaveAfterClip frames alone.
    clipEnd_ = cur != nullptr && cur->id == "elephantRun" ? cur->endFr : 0;
    hangRunEvents(alive);
    s_.listeners.removeTouchListener(puppet_.get(), true);
    runCount_ = 0;
    state_ = State::running;
}

// What happens at the run clip's frames: the trumpet, the music, the faces, the crashes, the turns
// and the hen's flight.
void ElephantToy::hangRunEvents(const platform::LifeToken& alive) {
    auto on = [this, alive](int frame, std::function<void()> action) {
        host().addCustomEvent(frame, [this, alive, action = std::move(action)] {
            if (alive && state_ != State::ended) action();
        });
    };
    on(1, [this] {
        s_.slots.cancelTrans(puppet_.get(), swingSlot);
        if (platform::Sprite* t = trunk_.get()) {
            trunkListens_ = true;
            t->setListener([this](const platform::SpriteEvent& e) { onSprite(e, true); });
            t->setSequence("loopTrunk");
            t->play();
        }
        play("elephant_scream");
    });
    on(30, [this] {
        host().setOtherMusicPlays(true);
        if (common::SoundsTable* t = sounds())
            s_.sounds.playSound({.soundsTable = t, .id = "music", .loops = -1, .stopCurrent = true});
    });
    on(49, [this] { setFace(true); });
    on(70, [this] { setFace(false); });
    on(71, [this] { squeeze(); });
    on(74, [this] { play("elephant_running_elephant"); });
    // The crash and hen sounds are fetched only here, one frame before the first of them is
    // played, so a visit without a tap does not load them; this event must stay ahead of frame
    // 105.
    on(104, [this] {
        if (common::SoundsTable* t = sounds())
            s_.sounds.loadSounds(*t,
                                 {{.id = "elephant_break1", .fileName = "elephant_break1.mp3"},
                                  {.id = "elephant_break2", .fileName = "elephant_break2.mp3"},
                                  {.id = "elephant_chicken", .fileName = "elephant_chicken.mp3"}},
                                 info().soundDir);
    });
    on(105, [this] { play("elephant_break1"); });
    on(158, [this] { play("elephant_running_elephant"); });
    on(159, [this] { turn(); });
    on(175, [this] { play("elephant_chicken"); });
    on(211, [this] {
        if (platform::Sprite* c = chickenSprite_.get()) {
            chickenListens_ = true;
            c->setListener([this](const platform::SpriteEvent& e) { onSprite(e, false); });
            c->setSequence("run_part1");
            c->play();
        }
    });
    on(250, [this] { play("elephant_running_elephant"); });
    on(260, [this] { turn(); });
    on(290, [this] { play("elephant_break2"); });
}

void ElephantToy::runFrame() {
    // Counts checkFrame calls since the tap; the events in hangRunEvents go by the clip's frames
    // instead, so the two agree only while the clip advances one frame per call.
    const int n = ++*runCount_;
    const int last = tables_.lastFrame();
    if (n <= last) {
        if (auto it = tables_.elephant.find(n); it != tables_.elephant.end()) {
            const ElephantRow& row = it->second;
            if (platform::Group* g = puppet_.get()) g->setX(row.x);
            for (const auto& legs : farLegs_)
                if (platform::Image* l = legs.get()) l->setRotation(row.rotB);
            for (const auto& legs : frontLegs_)
                if (platform::Image* l = legs.get()) l->setRotation(row.rotF);
            // Both are hidden here, inside the elephant's row, so the elephant's table must have a
            // row at the last frame for either to vanish.
            if (n == last) {
                if (platform::Group* g = puppet_.get()) g->setVisible(false);
                if (platform::Group* c = chicken_.get()) c->setVisible(false);
            }
        }
        if (auto it = tables_.chicken.find(n); it != tables_.chicken.end())
            if (platform::Group* c = chicken_.get()) c->setX(it->second);
    }
    // An exact match, so the departure is asked for once; with clipEnd_ at 300 it comes at count
    // 300 + leaveAfterClip, even if the tables ran out earlier.
    if (n == clipEnd_ + leaveAfterClip) leave(true);
}

void ElephantToy::onSprite(const platform::SpriteEvent& e, bool isTrunk) {
    if (e.phase != platform::SpritePhase::ended || state_ == State::ended) return;
    if (isTrunk) {
        platform::Sprite* t = trunk_.get();
        if (t == nullptr || e.sequence != "loopTrunk") return;
        trunkListens_ = false;
        t->setListener({});
        t->setSequence("init");
        return;
    }
    platform::Sprite* c = chickenSprite_.get();
    if (c == nullptr) return;
    if (e.sequence == "run_part1" || e.sequence == "run_part2") {
        // The parts are chained by hand, each end starting the next; the listener stays on until
        // part three ends.
        c->setSequence(e.sequence == "run_part1" ? "run_part2" : "run_part3");
        c->play();
    } else if (e.sequence == "run_part3") {
        chickenListens_ = false;
        c->setListener({});
    }
}

void ElephantToy::setFace(bool happy) {
    if (platform::Image* i = angryEyes_.get()) i->setVisible(!happy);
    if (platform::Image* i = cuteEyes_.get()) i->setVisible(happy);
    if (platform::Image* i = smile_.get()) i->setVisible(happy);
}

// The crash squeezes the elephant, and it springs back to its size.
void ElephantToy::squeeze() {
    platform::Group* g = puppet_.get();
    if (g == nullptr) return;
    s_.animators.scaleObj({.obj = g,
                           .xSc = 0.9 * scaleFix,
                           .dur = squeezeMs,
                           .func = [this] { unsqueeze(); },
                           .transIndex = common::Slot::scaleX});
}

void ElephantToy::unsqueeze() {
    s_.animators.scaleObj({.obj = puppet_.get(),
                           .xSc = scaleFix,
                           .dur = squeezeMs,
                           .func = [this] { settle(); },
                           .transIndex = common::Slot::scaleX});
}

void ElephantToy::settle() {
    s_.animators.scaleObj(
        {.obj = puppet_.get(), .sc = scaleFix, .dur = unsqueezeMs, .transIndex = common::Slot::scale});
}

void ElephantToy::turn() {
    // Mirroring flips whatever sign the scale has now, so the turn at frame 159 faces the elephant
    // the other way and the one at 260 turns it back. The crash effect must be over by then: it
    // drives the scale to plain scaleFix, which would undo a turn.
    if (platform::Group* g = puppet_.get()) g->setXScale(-g->xScale());
}

// ---- Leaving: backing out unused, or gone after the run --------------------------------------------

void ElephantToy::leave(bool afterRun) {
    // Compares by the order of the states: leaving and those declared after it refuse, so a new
    // state's place in the enum matters here.
    if (state_ >= State::leaving) return;
    state_ = State::leaving;
    platform::Group* g = puppet_.get();
    // Must come before the way out is started below, or it would cancel that move too.
    if (g != nullptr) s_.slots.cancelAllTrans(g);
    if (common::SoundsTable* t = sounds())
        s_.sounds.stopSound({.soundsTable = t, .id = "music", .fadeOut = musicFadeMs});
    auto destroyLater = [this] {
        s_.engine.timers().start(
            life_.token(),
            {.delay = destroyAfterMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { destroy(); }});
    };
    // After a run the delay starts at once; when backing out it is the move's completion that
    // starts it, so it counts from the end of the slide.
    if (afterRun || g == nullptr) return destroyLater();
    s_.listeners.removeTouchListener(g, true);
    waitCount_ = 0;
    s_.animators.moveXY({.obj = g,
                         .x = tables_.elephant.at(1).x + offRight,
                         .dur = moveMs,
                         .ease = Ease::outQuad,
                         .func = destroyLater,
                         .transIndex = common::Slot::moveX});
}

void ElephantToy::destroy() {
    if (state_ == State::ended) return;
    // Set before anything is torn down, so a second destroy or a sprite event set off by the steps
    // below returns at once.
    state_ = State::ended;
    host().setOtherMusicPlays(false);
    // The listeners capture this, so any still set must be cleared while the references can still
    // reach the sprites.
    if (platform::Sprite* t = trunk_.get(); t != nullptr && trunkListens_) t->setListener({});
    if (platform::Sprite* c = chickenSprite_.get(); c != nullptr && chickenListens_) c->setListener({});
    trunkListens_ = chickenListens_ = false;
    life_.end();
    puppet_ = nullptr;
    trunkGroup_ = nullptr;
    trunk_ = nullptr;
    body_ = nullptr;
    angryEyes_ = cuteEyes_ = smile_ = nullptr;
    farLegs_ = {};
    frontLegs_ = {};
    chicken_ = nullptr;
    chickenSprite_ = nullptr;
    tables_ = {};
    host().interEnded();
}

}  // namespace code_interactions::elephant
