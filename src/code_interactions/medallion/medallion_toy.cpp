#include "code_interactions/medallion/medallion_toy.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "common/animators.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace code_interactions::medallion {
namespace {

using platform::Ease;

constexpr const char* musicDir = "game/mySounds/misc_music/";

constexpr double sleeveW = 677, sleeveH = 83;
constexpr double handW = 292, handH = 127;
constexpr double sleeveGap = 124;  // the sleeve ends this far left of the hand's centre
constexpr double handY = -4;
constexpr double medallionY = 266;  // its string starts at the hand's fingertips

// The frames of the medallion sheet, as its description lays them out.
constexpr int restFrame = 1;
constexpr int unwindStart = 2, unwindCount = 17;
constexpr int swingStart = 19, swingCount = 20;
constexpr int windStart = 39, windCount = 16;

}  // namespace

platform::Sprite* createMedallionSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + "medallion.json", suffix))
            .value_or(platform::SheetDescription{});
    auto sheet = platform::ImageSheet::load(textures, textures.withSuffix(dir + "medallion.png", suffix),
                                            std::move(description));
    std::vector<platform::SpriteSequence> sequences{
        {.name = "rest", .start = restFrame, .count = 1},
        {.name = "unwind", .start = unwindStart, .count = unwindCount, .time = 900, .loopCount = 1},
        {.name = "swing", .start = swingStart, .count = swingCount, .time = 1600, .loopCount = 0},
        {.name = "wind", .start = windStart, .count = windCount, .time = 800, .loopCount = 1},
    };
    auto* sprite = stage.create<platform::Sprite>(parent, std::move(sheet), std::move(sequences));
    if (suffix == "-x05") sprite->setScale(2);
    return sprite;
}

ArmPlaces armPlaces(int side, double leftEdge, double rightEdge, double halfW) {
    // Before the eyes the medallion hangs in the middle of the content, where the creature stands,
    // however wide the screen; the arm waits and hides by the screen's own edges.
    if (side == 2) return {rightEdge + halfW + 100, rightEdge + 400, 2 * halfW};
    return {leftEdge - halfW - 100, leftEdge - 400, 0};
}

double sleeveWidth(int side, double leftEdge, double rightEdge, double halfW) {
    // Long enough to reach past the screen's edge when the hand is before the eyes.
    constexpr double drawn = 677, past = 40;
    const double needed = side == 2 ? rightEdge - halfW - 90 - 124 + past : halfW - 96 - 124 - leftEdge + past;
    return std::max(drawn, needed);
}

int medallionIdleLimit(int idleFramesLong) {
    // In tenths, so that the product is exact before it is rounded up.
    return (idleFramesLong * 8 + 9) / 10;
}

MedallionToy::~MedallionToy() {
    life_.end();
}

platform::Group* MedallionToy::arm() const {
    return arm_.get();
}
platform::Sprite* MedallionToy::medallion() const {
    return medallion_.get();
}
platform::Image* MedallionToy::sleeve() const {
    return sleeve_.get();
}
platform::Image* MedallionToy::hand() const {
    return hand_.get();
}
platform::Rect* MedallionToy::hitArea() const {
    return hit_.get();
}

void MedallionToy::play(const std::string& id, int loops) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id, .loops = loops});
}

void MedallionToy::stop(const std::string& id, double fadeMs) {
    if (common::SoundsTable* t = sounds()) {
        common::StopSoundParams s{.soundsTable = t, .id = id};
        if (fadeMs > 0) s.fadeOut = fadeMs;
        s_.sounds.stopSound(s);
    }
}

double MedallionToy::eyesY() const {
    return host().getCurPartPos({.id = "eyes"}, false).y;
}

bool MedallionToy::sleeping() const {
    const creature::CurAnim* cur = host().getCurAnim();
    return cur != nullptr && (cur->id == "sleep" || cur->id == "snore");
}

void MedallionToy::playSequence(const std::string& name) {
    platform::Sprite* s = medallion_.get();
    if (s == nullptr) return;
    sequence_ = name;
    s->setSequence(name);
    s->play();
}

// The arm comes in from its side to wait beside the creature, which looks at it.
void MedallionToy::begin() {
    state_ = State::arriving;
    idleLimit_ = medallionIdleLimit(info().idleFramesLong);
    platform::Group* front = host().front();
    // Without its layer the toy has nothing to show: it ends at once rather than hold the scene.
    if (front == nullptr) return destroy();
    const common::ScreenMetrics& sc = s_.screen;
    side_ = forcedSide == 1 || forcedSide == 2 ? forcedSide : static_cast<int>(pick(1, 2));
    places_ = armPlaces(side_, sc.leftEdge, sc.rightEdge, sc.halfW);
    build();
    loadSounds(*front,
               {{.id = "medallion_down_up", .fileName = "medallion_down_up.mp3"},
                {.id = "medallion_tik_tok", .fileName = "medallion_tik_tok.wav"},
                {.id = "hand_in_out", .fileName = "hand_in_out.mp3"},
                {.id = "music", .fileName = "music_medallion.mp3", .dir = std::string(musicDir)}},
               info().soundDir);

    lookAtTheArm();
    host().setFollowData(creature::FollowRequest{
        .obj = platform::Ref<platform::DisplayObject>(arm_.get()), .lookDur = 40, .pauseDur = 40, .skipHead = true});
    play("hand_in_out");
    s_.animators.moveXY({.obj = arm_.get(),
                         .x = places_.waiting,
                         .spd = armSpeed,
                         .ease = Ease::outQuad,
                         .func = [this] { armArrived(); },
                         .transIndex = common::Slot::moveX});
    host().setOtherMusicPlays(true);
    play("music", -1);
}

void MedallionToy::build() {
    platform::Stage& stage = s_.engine.stage();
    const double halfW = s_.screen.halfW;
    auto* group = stage.create<platform::Group>(host().front());
    s_.slots.initTransitions(*group);
    const double handX = halfW - (side_ == 1 ? 96 : 90);
    const common::ScreenMetrics& sc = s_.screen;
    const double width = sleeveWidth(side_, sc.leftEdge, sc.rightEdge, halfW);
    const double sleeveLeft = handX - width - sleeveGap;

    // The whole arm and hand answer a touch.
    auto* hit = stage.create<platform::Rect>(group, width + sleeveW * 0.45, sleeveH * 3.5);
    hit->setAnchor(0, 0.5);
    hit->setPosition(sleeveLeft, 0);
    hit->setVisible(false);
    hit->setHitTestable(true);
    hit_ = hit;

    auto* sleeve = stage.create<platform::Image>(group, info().dir + "sleeve.png", width, sleeveH);
    sleeve->setAnchor(0, 0.5);
    sleeve->setPosition(sleeveLeft, 0);
    sleeve->setFill(sleeveTints[static_cast<std::size_t>(pick(1, 3)) - 1]);
    sleeve_ = sleeve;

    auto* hand = stage.create<platform::Image>(group, info().dir + "hand.png", handW, handH);
    hand->setPosition(handX, handY);
    hand->setFill(handTints[static_cast<std::size_t>(pick(1, 3)) - 1]);
    hand_ = hand;

    platform::Sprite* sprite = createMedallionSprite(stage, group, info().dir);
    sprite->setPosition(halfW, medallionY);
    sequence_ = "rest";
    medallion_ = sprite;
    if (side_ == 2) {
        group->setXScale(-1);
        sprite->setXScale(-sprite->xScale());
    }
    sprite->setListener([this, alive = life_.token()](const platform::SpriteEvent& e) {
        if (alive) medallionEvent(e);
    });
    sprite->attached<common::OwnedResources>().spriteListener = true;

    group->setPosition(places_.hidden, eyesY());
    arm_ = group;
}

void MedallionToy::lookAtTheArm() {
    const bool idle2 = pick(1, 2) == 1;
    const bool look = pick(1, 3) == 1;
    const int frame = idle2 ? 118 : 155;
    const int offset = side_ == 1 ? frame : 0;
    creature::AnimOptions o{.flexEyes = true, .mouth = [look, offset](const creature::ClipMouthParams& ctx) {
                                return creature::createMouthExpr(
                                    ctx, {.type = std::string(look ? "look" : "funny"), .frameOffset = offset});
                            }};
    if (side_ == 1)
        o.startFr = frame;
    else
        o.endFr = frame;
    host().initAnim(idle2 ? "idle2" : "idle3", std::move(o));
}

// In its place, the arm waits for a tap.
void MedallionToy::armArrived() {
    platform::Group* g = arm_.get();
    if (g == nullptr || ending_ || state_ != State::arriving) return;
    g->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return armTouch(e); };
    s_.listeners.addTouchListener(g);
    state_ = State::waiting;
}

void MedallionToy::checkFrame() {
    if (state_ == State::idle || state_ == State::done || ending_) return;
    // Leaving while the toy is not ending comes only after the wind-up before the eyes.
    const bool hypnotised = state_ == State::hypnosis || state_ == State::leaving;
    if (!countIdle()) return;
    if (state_ != State::leaving) keepBeforeTheEyes();
    if (hypnotised && !sleeping()) woken();
    if (++frameCount_ > frameWrap) frameCount_ = 1;
}

// Counts the idle frames while they run; at the limit the arm leaves, or once it has left the toy
// ends after the wait. False when this frame has nothing more to do.
bool MedallionToy::countIdle() {
    if (idleCount_ < 0) return true;
    const int limit = state_ == State::leaving ? limitAfterLeft : idleLimit_;
    if (idleCount_ < limit) {
        ++idleCount_;
        return true;
    }
    idleCount_ = -1;
    ending_ = true;
    if (state_ == State::leaving) {
        endAfter(sleepWaitMs);
        return false;
    }
    armLeaves();
    return true;
}

// The arm keeps to the eyes' height (raised once tapped) and, until the tap, rocks now and then.
void MedallionToy::keepBeforeTheEyes() {
    platform::Group* g = arm_.get();
    if (g == nullptr) return;
    const bool tapped = state_ == State::tapped || state_ == State::hypnosis;
    if (++followCount_ >= followEvery) {
        followCount_ = 0;
        const double target = tapped ? eyesY() - raise : eyesY();
        if (std::abs(g->y() - target) > followThreshold)
            s_.animators.moveXY(
                {.obj = g, .y = target, .spd = followSpeed, .ease = Ease::outQuad, .transIndex = common::Slot::moveY});
    }
    if (!tapped && (frameCount_ == 1 || frameCount_ % rockEvery == 0) &&
        !s_.slots.transActive(g, common::Slot::rotation)) {
        const long r = pick(1, 2);
        rock(static_cast<double>(-r), static_cast<double>(r), 0, r == 1 ? 200 : 400, static_cast<int>(pick(1, 2)));
    }
}

void MedallionToy::rock(double v1, double v2, double center, double quarterMs, int times) {
    s_.animators.swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = arm_.get(),
                                                                        .v1 = v1,
                                                                        .v2 = v2,
                                                                        .dur = quarterMs,
                                                                        .transIndex = common::Slot::rotation,
                                                                        .times = times,
                                                                        .center = center}));
}

// Tapped, the arm brings the medallion up before the creature's eyes.
bool MedallionToy::armTouch(const platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::began || ending_ || state_ == State::done) return true;
    host().setFollowData(
        creature::FollowRequest{.obj = platform::Ref<platform::DisplayObject>(arm_.get()), .skipHead = true});
    state_ = State::tapped;
    idleCount_ = -1;
    s_.animators.moveXY({.obj = arm_.get(),
                         .y = eyesY() - raise,
                         .dur = tapMoveMs,
                         .ease = Ease::outSine,
                         .transIndex = common::Slot::moveY});
    s_.animators.moveXY({.obj = arm_.get(),
                         .x = places_.hypnosis,
                         .dur = tapMoveMs,
                         .ease = Ease::inSine,
                         .func = [this] { beforeTheEyes(); },
                         .transIndex = common::Slot::moveX});
    return true;
}

// Before the eyes the medallion unwinds, and the creature starts to fall asleep.
void MedallionToy::beforeTheEyes() {
    if (state_ == State::done) return;
    host().setFollowData(std::nullopt);
    state_ = State::hypnosis;
    if (platform::Group* g = arm_.get()) s_.listeners.removeTouchListener(g);
    playSequence("unwind");
    play("medallion_down_up");
    const platform::LifeToken alive = life_.token();
    host().initAnim("sleep", {.animOnCompleteCust =
                                  [this, alive](const creature::ClipCompletion&) {
                                      if (alive) fellAsleep();
                                  },
                              .onCompleteIsFromInter = true});
}

// Asleep, the creature is left to sleep: the medallion winds up at its next pass, and the idle
// frames count again.
void MedallionToy::fellAsleep() {
    asleep_ = true;
    idleCount_ = 0;
}

// The medallion unwinds, then swings ticking, the arm rocking once a pass, until the creature is
// asleep; then it winds up and the arm leaves.
void MedallionToy::medallionEvent(const platform::SpriteEvent& e) {
    if (state_ == State::done || state_ == State::leaving) return;
    if (e.sequence == "unwind" && e.phase == platform::SpritePhase::ended) {
        playSequence("swing");
        play("medallion_tik_tok", -1);
        if (!ending_) asleep_ = false;
        return;
    }
    if (e.sequence == "swing" && (e.phase == platform::SpritePhase::loop || e.phase == platform::SpritePhase::began)) {
        if (asleep_) {
            if (e.phase == platform::SpritePhase::loop) windUp();
            return;
        }
        rock(-1, 1, 2, 280, 1);
        return;
    }
    if (e.sequence == "wind" && e.phase == platform::SpritePhase::ended) armLeaves();
}

void MedallionToy::windUp() {
    stop("medallion_tik_tok");
    play("medallion_down_up");
    playSequence("wind");
}

void MedallionToy::armLeaves() {
    if (state_ == State::leaving || state_ == State::done) return;
    state_ = State::leaving;
    if (platform::Group* g = arm_.get()) s_.listeners.removeTouchListener(g);
    if (platform::Sprite* s = medallion_.get()) s->setListener(nullptr);
    s_.animators.moveXY({.obj = arm_.get(),
                         .x = places_.hidden,
                         .spd = armSpeed,
                         .ease = Ease::linear,
                         .func = [this] { armGone(); },
                         .transIndex = common::Slot::moveX});
}

// Out of sight, the arm ends a toy that is ending: after the wait over a sleeping creature, at
// once over an awake one.
void MedallionToy::armGone() {
    if (state_ == State::done) return;
    s_.slots.cancelTrans(arm_.get(), common::Slot::rotation);
    if (!ending_) return;
    if (sleeping())
        endAfter(sleepWaitMs);
    else
        end();
}

// Hypnotised, the creature is no longer asleep: the toy ends, once the arm has gone.
void MedallionToy::woken() {
    if (state_ == State::leaving) {
        end();
    } else {
        ending_ = true;
        asleep_ = true;
    }
}

// A touch on the sleeping creature wakes it, and the toy ends.
bool MedallionToy::interCharTouch() {
    if (state_ == State::done) return false;
    const creature::CurAnim* cur = host().getCurAnim();
    if (cur == nullptr || !((cur->id == "sleep" && cur->soft) || cur->id == "snore")) return false;
    host().initAnim("wakeUp", {.stopsAll = true});
    ending_ = true;
    if (state_ == State::leaving || sequence_ == "wind")
        end();
    else
        windUp();
    return true;
}

void MedallionToy::endAfter(double ms) {
    endTimer_.cancel();
    endTimer_ = s_.engine.timers().start(
        life_.token(), {.delay = ms, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { end(); }});
}

// The tune fades, long over a sleeping creature, and the toy ends with it.
void MedallionToy::end() {
    if (state_ == State::done) return;
    endTimer_.cancel();
    ending_ = true;
    const creature::CurAnim* cur = host().getCurAnim();
    const double fade = cur != nullptr && !sleeping() ? fadeAwakeMs : fadeAsleepMs;
    stop("music", fade);
    endTimer_ = s_.engine.timers().start(
        life_.token(), {.delay = fade, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { destroy(); }});
}

void MedallionToy::destroy() {
    if (state_ == State::done) return;
    state_ = State::done;
    host().setOtherMusicPlays(false);
    if (platform::Group* g = arm_.get()) s_.listeners.removeTouchListener(g);
    if (platform::Sprite* s = medallion_.get()) s->setListener(nullptr);
    endTimer_.cancel();
    life_.end();
    arm_ = nullptr;
    hit_ = nullptr;
    sleeve_ = nullptr;
    hand_ = nullptr;
    medallion_ = nullptr;
    host().interEnded();
}

}  // namespace code_interactions::medallion
