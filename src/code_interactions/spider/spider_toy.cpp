#include "code_interactions/spider/spider_toy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/app.hpp"
#include "code_interactions/sheet_sprite.hpp"
#include "common/animators.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/group.hpp"
#include "platform/display/line.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace code_interactions::spider {
namespace {

using platform::Ease;

constexpr const char* musicDir = "game/mySounds/misc_music/";

constexpr double swayDeg = 2;
constexpr double swayQuarterMs = 600;
constexpr double wildQuarterMs = 200;
constexpr int pushEndFr = 26;
constexpr int afterPushMouthOffset = 38;
// The elastic ease covers its whole change in its first 7.5 % of the time.
constexpr double straightFallSpeed = SpiderToy::descentSpeed / 0.075;

// The three mouths of a push, drawn evenly.
creature::MouthCues pushMouth(platform::Random& random) {
    const long kind = random.between(1, 3);
    if (kind < 3) {
        const std::string seq = kind == 1 ? "rand_quatro1_seq" : "rand_quatro2_seq";
        return {{1, {.expr = "smile_laugh", .seq = seq, .voice = "funny" + std::to_string(random.between(1, 14))}},
                {11, {.expr = "sad_cry", .seq = seq}}};
    }
    return {{1, {.expr = "sad_cry", .seq = "scaredPart1_seq"}},
            {8, {.voice = creature::getScaredVoice(&random, false)}},
            {17, {.expr = "sad_cry", .seq = "scaredPart2_seq"}}};
}

}  // namespace

platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    return createNamedSprite(stage, parent, dir, "spider",
                             {{.name = "movingDown", .ms = 10 * 1000.0 / 20, .loops = 1},
                              {.name = "idle", .ms = 12 * 1000.0 / 12, .loops = 0},
                              {.name = "movingUpIdle", .ms = 8 * 1000.0 / 16, .loops = 0},
                              {.name = "touched", .ms = 10 * 1000.0 / 20, .loops = 1}});
}

SpiderToy::~SpiderToy() {
    life_.end();
}

platform::Group* SpiderToy::group() const {
    return group_.get();
}
platform::Sprite* SpiderToy::spider() const {
    return spider_.get();
}
platform::Rect* SpiderToy::touchArea() const {
    return square_.get();
}
bool SpiderToy::onLeft() const {
    const platform::Group* g = group_.get();
    return g != nullptr && g->xScale() < 0;
}

// The sides of the design's width, not of a wide screen's, so that the spider comes down beside a
// creature standing in the middle however wide the screen.
double SpiderToy::leftSide() const {
    const common::ScreenMetrics& sc = app_.screen();
    return std::max(sc.leftEdge, sc.halfW - sc.fullW / 2);
}
double SpiderToy::rightSide() const {
    const common::ScreenMetrics& sc = app_.screen();
    return std::min(sc.rightEdge, sc.halfW + sc.fullW / 2);
}

double SpiderToy::threadLength() const {
    return app_.screen().screenH * 1.3;
}
double SpiderToy::eyesY() const {
    return p_.getCurPartPos ? p_.getCurPartPos({.id = "eyes"}, false).y : -600;
}
double SpiderToy::hangY() const {
    return eyesY() - threadLength() + dropBelowEyes;
}

long SpiderToy::pick(long lo, long hi) {
    return app_.engine().random().between(lo, hi);
}

creature::Animations* SpiderToy::anim() const {
    return p_.getAnimations ? p_.getAnimations() : nullptr;
}

common::SoundsTable* SpiderToy::sounds() const {
    platform::Group* front = p_.front.get();
    return front == nullptr ? nullptr : front->attached<common::OwnedResources>().soundsTable.get();
}

void SpiderToy::play(const std::string& id) {
    if (common::SoundsTable* t = sounds()) app_.sounds().playSound({.soundsTable = t, .id = id});
}

void SpiderToy::playSequence(const char* name) {
    if (platform::Sprite* s = spider_.get()) {
        s->setSequence(name);
        s->play();
    }
}

void SpiderToy::followSpider(bool withPauses) {
    if (!p_.setFollowData || spider_.get() == nullptr) return;
    creature::FollowRequest r{
        .obj = platform::Ref<platform::DisplayObject>(spider_.get()), .skipHead = true, .skipLids = true};
    if (withPauses) r.lookDur = 40, r.pauseDur = 15;
    p_.setFollowData(r);
}

void SpiderToy::start(const game::interParams& params) {
    p_ = params;
    started_ = true;
    hangTime_ = static_cast<int>(std::lround(p_.idleFramesLong * 1.2 / 3));
    platform::Group* front = p_.front.get();
    if (front == nullptr) return;
    buildThread();
    auto& owned = front->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    app_.sounds().loadSounds(*owned.soundsTable,
                             {{.id = "spider_down", .fileName = "spider_down.mp3"},
                              {.id = "spider_up", .fileName = "spider_up.mp3"},
                              {.id = "spider_touch", .fileName = "spider_touch.mp3"},
                              {.id = "music", .fileName = "music_spider.mp3", .dir = std::string(musicDir)}},
                             p_.soundDir);
    descent(0);
    app_.listeners().addTouchListener(spider_.get());
    app_.listeners().addTouchListener(square_.get());
    app_.animators().swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = group_.get(),
                                                                        .v1 = -swayDeg,
                                                                        .v2 = swayDeg,
                                                                        .dur = swayQuarterMs,
                                                                        .transIndex = common::rotTransIndex,
                                                                        .center = 0}));
    if (p_.setOtherMusicPlays) p_.setOtherMusicPlays(true);
    if (common::SoundsTable* t = sounds()) app_.sounds().playSound({.soundsTable = t, .id = "music", .loops = -1});
}

void SpiderToy::buildThread() {
    platform::Stage& stage = app_.engine().stage();
    const double length = threadLength();
    auto* group = stage.create<platform::Group>(p_.front.get());
    app_.slots().initTransitions(*group);
    group_ = group;
    stage.create<platform::Line>(group, std::vector<platform::Point>{{0, 0}, {0, length}}, threadWidth,
                                 platform::Color{0, 0, 0, 1});
    platform::Sprite* sprite = createSprite(stage, group, p_.dir);
    sprite->setPosition(10, length);
    sprite->setListener([this](const platform::SpriteEvent& e) { spriteEvent(e); });
    spider_ = sprite;
    // A child's finger need not find the legs: the whole square around the spider answers as the
    // spider does.
    auto* square = stage.create<platform::Rect>(group, touchSquare, touchSquare);
    square->setPosition(sprite->x(), sprite->y());
    square->setVisible(false);
    square->setHitTestable(true);
    square_ = square;
    sprite->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return spiderTouch(e); };
    // Out of reach, the square lets the touch go on to the creature behind it.
    square->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        if (!touchable_ || touched_ || ending_) return false;
        return spiderTouch(e);
    };
}

void SpiderToy::descent(double delay) {
    platform::Group* g = group_.get();
    if (g == nullptr || ending_) return;
    touchable_ = true;
    const common::ScreenMetrics& sc = app_.screen();
    bool left = false;
    if (firstDescent_) {
        firstDescent_ = false;
        left = pick(1, 2) == 1;
        delay = 1;
    } else {
        left = !onLeft();
    }
    const auto x = static_cast<double>(
        left ? pick(static_cast<long>(leftSide() + sideNear), static_cast<long>(leftSide() + sideFar))
             : pick(static_cast<long>(rightSide() - sideFar), static_cast<long>(rightSide() - sideNear)));
    g->setXScale(left ? -1 : 1);
    const double screenTop = p_.feetDistFromBot - sc.screenH;
    topY_ = screenTop - threadLength() - dropBelowEyes;
    g->setPosition(x, topY_);
    arrived_ = false;
    // The bounce of the elastic ease grows with the distance: on a screen taller than the design's
    // the spider first falls the extra height straight, as fast as the bounce sets off, and
    // bounces over the design's distance only, so that it never dives below the floor.
    const double extra = std::max(0.0, sc.screenH - sc.fullH);
    auto bounce = [this] {
        app_.animators().moveXY({.obj = group_.get(),
                                 .y = hangY(),
                                 .spd = descentSpeed,
                                 .ease = Ease::outElastic,
                                 .func = [this] { arrived_ = true; },
                                 .transIndex = common::moveYTransIndex});
    };
    if (extra <= 0) {
        app_.animators().moveXY({.obj = g,
                                 .y = hangY(),
                                 .spd = descentSpeed,
                                 .del = delay,
                                 .ease = Ease::outElastic,
                                 .start = [this] { descentStarts(); },
                                 .func = [this] { arrived_ = true; },
                                 .transIndex = common::moveYTransIndex});
        return;
    }
    app_.animators().moveXY({.obj = g,
                             .y = topY_ + extra,
                             .spd = straightFallSpeed,
                             .del = delay,
                             .ease = Ease::linear,
                             .start = [this] { descentStarts(); },
                             .func = bounce,
                             .transIndex = common::moveYTransIndex});
}

void SpiderToy::descentStarts() {
    if (ending_) return;
    ++descentsStarted_;
    play("spider_down");
    followSpider(false);
    fright();
    myTimer_.cancel();
    myTimer_ = app_.engine().timers().start(
        life_.token(), {.delay = eyesFollowMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) {
                            if (p_.setFollowData) p_.setFollowData(std::nullopt);
                        }});
    playSequence("movingDown");
    hangOver_ = false;
}

void SpiderToy::fright() {
    creature::Animations* a = anim();
    if (a == nullptr) return;
    const bool cry = pick(1, 4) == 1;
    const platform::LifeToken alive = life_.token();
    a->initAnim(cry ? "sadCry" : "scared", {.stopsAll = true,
                                            .endFr = cry ? 75 : 50,
                                            .flexEyes = true,
                                            .animOnCompleteCust =
                                                [this, alive](const creature::ClipCompletion&) {
                                                    if (!alive) return;
                                                    myTimer_.cancel();
                                                    followSpider(true);
                                                    if (creature::Animations* b = anim())
                                                        b->initAnim(pick(1, 3) == 1 ? "idleSad" : "scaredLoop",
                                                                    {.flexEyes = true, .loops = 3});
                                                },
                                            .onCompleteIsFromInter = true});
}

bool SpiderToy::spiderTouch(const platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::began || !touchable_ || touched_ || ending_) return true;
    play("spider_touch");
    touched_ = true;
    arrived_ = false;
    hangOver_ = false;
    app_.listeners().removeTouchListener(spider_.get());
    app_.listeners().removeTouchListener(square_.get());
    return true;
}

void SpiderToy::spriteEvent(const platform::SpriteEvent& e) {
    if (destroyed_) return;
    if (e.sequence == "movingDown" && e.phase == platform::SpritePhase::ended) {
        playSequence("idle");
        return;
    }
    if (e.sequence == "idle" || e.sequence == "movingDown") {
        if (hangOver_) {
            if (e.sequence == "idle" && e.phase == platform::SpritePhase::loop) {
                playSequence("movingUpIdle");
                climb();
            }
        } else if (touched_) {
            pushAway();
        }
        return;
    }
    if (e.sequence == "touched" && e.phase == platform::SpritePhase::ended) {
        if (platform::Sprite* s = spider_.get()) s->setListener(nullptr);
        climb();
    }
}

void SpiderToy::pushAway() {
    playSequence("touched");
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    const bool leftOfCentre = g->x() < app_.screen().halfW;
    if (creature::Animations* a = anim()) {
        if (leftOfCentre && pick(1, 4) == 1) {
            a->initAnim("smileLaugh", {.stopsAll = true, .flexEyes = true});
        } else {
            const bool hard = pick(1, 2) == 1;
            const std::string clip = std::string(onLeft() ? "moveRight" : "moveLeft") + (hard ? "Hard" : "Soft");
            const platform::LifeToken alive = life_.token();
            a->initAnim(
                clip,
                {.stopsAll = true,
                 .endFr = pushEndFr,
                 .flexEyes = true,
                 .mouth = [&random =
                               app_.engine().random()](const creature::ClipMouthParams&) { return pushMouth(random); },
                 .animOnCompleteCust =
                     [this, alive, clip](const creature::ClipCompletion&) {
                         creature::Animations* b = alive ? anim() : nullptr;
                         if (b == nullptr) return;
                         if (clip == "moveRightHard" || clip == "moveLeftHard") {
                             const bool angry = pick(1, 2) == 1;
                             b->initAnim(
                                 clip == "moveRightHard" ? "walkToCenterFromRight" : "walkToCenterFromLeft",
                                 {.startAtClosestX = true, .mouth = [angry](const creature::ClipMouthParams& ctx) {
                                      return creature::createMouthExpr(ctx, {.type = angry ? "angry" : "dislike",
                                                                             .frameOffset = afterPushMouthOffset});
                                  }});
                             return;
                         }
                         static constexpr std::array<const char*, 3> moods{"idleSad", "angry", "scaredLoop"};
                         b->initAnim(moods[static_cast<std::size_t>(pick(1, 3) - 1)], {.loops = 3});
                     },
                 .onCompleteIsFromInter = true,
                 .skipOnCompleteDefault = true});
        }
    }
    app_.animators().swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = g,
                                                                        .v1 = leftOfCentre ? -12.0 : 12.0,
                                                                        .v2 = leftOfCentre ? 2.0 : -2.0,
                                                                        .dur = wildQuarterMs,
                                                                        .transIndex = common::rotTransIndex,
                                                                        .center = 0}));
    followSpider(false);
}

void SpiderToy::climb() {
    play("spider_up");
    touchable_ = false;
    followSpider(false);
    if (!touched_) {
        static constexpr std::array<const char*, 5> moods{"", "idleSad", "idleSad", "angry", "angryScream"};
        const std::string mood = moods[static_cast<std::size_t>(pick(1, 5) - 1)];
        if (creature::Animations* a = anim(); a != nullptr && !mood.empty())
            a->initAnim(mood, {.stopsAll = true, .flexEyes = true, .loops = 3});
    }
    arrived_ = false;
    app_.animators().moveXY({.obj = group_.get(),
                             .y = topY_,
                             .spd = touched_ ? fleeSpeed : climbSpeed,
                             .ease = Ease::outQuad,
                             .func =
                                 [this] {
                                     if (p_.setFollowData) p_.setFollowData(std::nullopt);
                                     if (touched_) return end();
                                     ++descents_;
                                     if (descents_ < maxDescents)
                                         descent(pauseMs);
                                     else
                                         end();
                                 },
                             .transIndex = common::moveYTransIndex});
}

void SpiderToy::end() {
    if (ending_) return;
    ending_ = true;
    touchable_ = false;
    if (common::SoundsTable* t = sounds()) app_.sounds().stopSound({.soundsTable = t, .id = "music", .fadeOut = endMs});
    platform::Group* g = group_.get();
    if (g == nullptr) return destroy();
    app_.animators().gradualAlpha({.obj = g,
                                   .v1 = 1,
                                   .dur = 5,
                                   .del = endMs,
                                   .start =
                                       [this] {
                                           app_.slots().cancelTrans(group_.get(), common::alphaTransIndex);
                                           destroy();
                                       },
                                   .transIndex = common::alphaTransIndex});
}

void SpiderToy::checkFrame() {
    if (!started_ || destroyed_) return;
    if (!touched_ && !hangOver_) {
        if (hangCount_ < hangTime_) {
            ++hangCount_;
        } else {
            hangCount_ = 0;
            hangOver_ = true;
        }
    }
    if (!arrived_) return;
    if (followCount_ < followEvery - 1) {
        ++followCount_;
        return;
    }
    followCount_ = 0;
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    const double target = hangY();
    if (std::abs(g->y() - target) <= followThreshold) return;
    app_.animators().moveXY(
        {.obj = g, .y = target, .spd = followSpeed, .ease = Ease::linear, .transIndex = common::moveYTransIndex});
}

void SpiderToy::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    ending_ = true;
    if (p_.setOtherMusicPlays) p_.setOtherMusicPlays(false);
    if (platform::Sprite* s = spider_.get()) s->setListener(nullptr);
    myTimer_.cancel();
    life_.end();
    spider_ = nullptr;
    square_ = nullptr;
    group_ = nullptr;
    if (p_.interEnded) p_.interEnded();
}

}  // namespace code_interactions::spider
