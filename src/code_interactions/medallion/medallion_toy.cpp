#include "code_interactions/medallion/medallion_toy.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/app.hpp"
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

creature::Animations* MedallionToy::anim() const {
    return p_.getAnimations ? p_.getAnimations() : nullptr;
}

long MedallionToy::pick(long from, long to) {
    return app_.engine().random().between(from, to);
}

common::SoundsTable* MedallionToy::sounds() const {
    platform::Group* front = p_.front.get();
    return front == nullptr ? nullptr : front->attached<common::OwnedResources>().soundsTable.get();
}

void MedallionToy::play(const std::string& id, int loops) {
    if (common::SoundsTable* t = sounds()) app_.sounds().playSound({.soundsTable = t, .id = id, .loops = loops});
}

void MedallionToy::stop(const std::string& id, double fadeMs) {
    if (common::SoundsTable* t = sounds()) {
        common::StopSoundParams s{.soundsTable = t, .id = id};
        if (fadeMs > 0) s.fadeOut = fadeMs;
        app_.sounds().stopSound(s);
    }
}

double MedallionToy::eyesY() const {
    if (!p_.getCurPartPos) return 0;
    return p_.getCurPartPos({.id = "eyes"}, false).y;
}

bool MedallionToy::sleeping() const {
    creature::Animations* a = anim();
    const creature::CurAnim* cur = a != nullptr ? a->getCurAnim() : nullptr;
    return cur != nullptr && (cur->id == "sleep" || cur->id == "snore");
}

void MedallionToy::playSequence(const std::string& name) {
    platform::Sprite* s = medallion_.get();
    if (s == nullptr) return;
    sequence_ = name;
    s->setSequence(name);
    s->play();
}

void MedallionToy::start(const game::interParams& params) {
    p_ = params;
    started_ = true;
    idleLimit_ = medallionIdleLimit(p_.idleFramesLong);
    platform::Group* front = p_.front.get();
    // Without its layer the toy has nothing to show: it ends at once rather than hold the scene.
    if (front == nullptr) return destroy();
    const common::ScreenMetrics& sc = app_.screen();
    side_ = forcedSide == 1 || forcedSide == 2 ? forcedSide : static_cast<int>(pick(1, 2));
    places_ = armPlaces(side_, sc.leftEdge, sc.rightEdge, sc.halfW);
    build();

    auto& owned = front->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    app_.sounds().loadSounds(*owned.soundsTable,
                             {{.id = "medallion_down_up", .fileName = "medallion_down_up.mp3"},
                              {.id = "medallion_tik_tok", .fileName = "medallion_tik_tok.wav"},
                              {.id = "hand_in_out", .fileName = "hand_in_out.mp3"},
                              {.id = "music", .fileName = "music_medallion.mp3", .dir = std::string(musicDir)}},
                             p_.soundDir);

    lookAtTheArm();
    if (p_.setFollowData)
        p_.setFollowData(creature::FollowRequest{.obj = platform::Ref<platform::DisplayObject>(arm_.get()),
                                                 .lookDur = 40,
                                                 .pauseDur = 40,
                                                 .skipHead = true});
    play("hand_in_out");
    app_.animators().moveXY({.obj = arm_.get(),
                             .x = places_.waiting,
                             .spd = armSpeed,
                             .ease = Ease::outQuad,
                             .func =
                                 [this] {
                                     platform::Group* g = arm_.get();
                                     if (g == nullptr || ending_ || tapped_) return;
                                     g->attached<common::ListenerObject>().touch =
                                         [this](const platform::TouchEvent& e) { return armTouch(e); };
                                     app_.listeners().addTouchListener(g);
                                     touchable_ = true;
                                 },
                             .transIndex = common::moveXTransIndex});
    if (p_.setOtherMusicPlays) p_.setOtherMusicPlays(true);
    play("music", -1);
}

void MedallionToy::build() {
    platform::Stage& stage = app_.engine().stage();
    const double halfW = app_.screen().halfW;
    auto* group = stage.create<platform::Group>(p_.front.get());
    app_.slots().initTransitions(*group);
    const double handX = halfW - (side_ == 1 ? 96 : 90);
    const common::ScreenMetrics& sc = app_.screen();
    const double width = sleeveWidth(side_, sc.leftEdge, sc.rightEdge, halfW);
    const double sleeveLeft = handX - width - sleeveGap;

    // The whole arm and hand answer a touch.
    auto* hit = stage.create<platform::Rect>(group, width + sleeveW * 0.45, sleeveH * 3.5);
    hit->setAnchor(0, 0.5);
    hit->setPosition(sleeveLeft, 0);
    hit->setVisible(false);
    hit->setHitTestable(true);
    hit_ = hit;

    auto* sleeve = stage.create<platform::Image>(group, p_.dir + "sleeve.png", width, sleeveH);
    sleeve->setAnchor(0, 0.5);
    sleeve->setPosition(sleeveLeft, 0);
    sleeve->setFill(sleeveTints[static_cast<std::size_t>(pick(1, 3)) - 1]);
    sleeve_ = sleeve;

    auto* hand = stage.create<platform::Image>(group, p_.dir + "hand.png", handW, handH);
    hand->setPosition(handX, handY);
    hand->setFill(handTints[static_cast<std::size_t>(pick(1, 3)) - 1]);
    hand_ = hand;

    platform::Sprite* sprite = createMedallionSprite(stage, group, p_.dir);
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
    creature::Animations* a = anim();
    if (a == nullptr) return;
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
    a->initAnim(idle2 ? "idle2" : "idle3", std::move(o));
}

bool MedallionToy::armTouch(const platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::began || ending_ || destroyed_) return true;
    if (p_.setFollowData)
        p_.setFollowData(
            creature::FollowRequest{.obj = platform::Ref<platform::DisplayObject>(arm_.get()), .skipHead = true});
    tapped_ = true;
    idleCount_ = -1;
    app_.animators().moveXY({.obj = arm_.get(),
                             .y = eyesY() - raise,
                             .dur = tapMoveMs,
                             .ease = Ease::outSine,
                             .transIndex = common::moveYTransIndex});
    app_.animators().moveXY({.obj = arm_.get(),
                             .x = places_.hypnosis,
                             .dur = tapMoveMs,
                             .ease = Ease::inSine,
                             .func =
                                 [this] {
                                     if (destroyed_) return;
                                     if (p_.setFollowData) p_.setFollowData(std::nullopt);
                                     hypnosis_ = true;
                                     touchable_ = false;
                                     if (platform::Group* g = arm_.get()) app_.listeners().removeTouchListener(g);
                                     playSequence("unwind");
                                     play("medallion_down_up");
                                     creature::Animations* a = anim();
                                     if (a == nullptr) return;
                                     const platform::LifeToken alive = life_.token();
                                     a->initAnim("sleep", {.animOnCompleteCust =
                                                               [this, alive](const creature::ClipCompletion&) {
                                                                   if (!alive) return;
                                                                   asleep_ = true;
                                                                   idleCount_ = 0;
                                                               },
                                                           .onCompleteIsFromInter = true});
                                 },
                             .transIndex = common::moveXTransIndex});
    return true;
}

void MedallionToy::medallionEvent(const platform::SpriteEvent& e) {
    if (destroyed_ || armLeaving_) return;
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

void MedallionToy::rock(double v1, double v2, double center, double quarterMs, int times) {
    app_.animators().swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = arm_.get(),
                                                                        .v1 = v1,
                                                                        .v2 = v2,
                                                                        .dur = quarterMs,
                                                                        .transIndex = common::rotTransIndex,
                                                                        .times = times,
                                                                        .center = center}));
}

void MedallionToy::windUp() {
    stop("medallion_tik_tok");
    play("medallion_down_up");
    playSequence("wind");
}

void MedallionToy::armLeaves() {
    if (armLeaving_ || destroyed_) return;
    armLeaving_ = true;
    touchable_ = false;
    if (platform::Group* g = arm_.get()) app_.listeners().removeTouchListener(g);
    if (platform::Sprite* s = medallion_.get()) s->setListener(nullptr);
    app_.animators().moveXY({.obj = arm_.get(),
                             .x = places_.hidden,
                             .spd = armSpeed,
                             .ease = Ease::linear,
                             .func =
                                 [this] {
                                     if (destroyed_) return;
                                     app_.slots().cancelTrans(arm_.get(), common::rotTransIndex);
                                     if (!ending_) return;
                                     if (sleeping())
                                         endAfter(sleepWaitMs);
                                     else
                                         end();
                                 },
                             .transIndex = common::moveXTransIndex});
}

void MedallionToy::endAfter(double ms) {
    endTimer_.cancel();
    endTimer_ = app_.engine().timers().start(
        life_.token(), {.delay = ms, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { end(); }});
}

void MedallionToy::end() {
    if (destroyed_) return;
    endTimer_.cancel();
    ending_ = true;
    creature::Animations* a = anim();
    const creature::CurAnim* cur = a != nullptr ? a->getCurAnim() : nullptr;
    const double fade = cur != nullptr && !sleeping() ? fadeAwakeMs : fadeAsleepMs;
    stop("music", fade);
    endTimer_ = app_.engine().timers().start(
        life_.token(), {.delay = fade, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { destroy(); }});
}

void MedallionToy::checkFrame() {
    if (!started_ || destroyed_ || ending_) return;
    if (idleCount_ >= 0) {
        const int limit = armLeaving_ ? limitAfterLeft : idleLimit_;
        if (idleCount_ < limit) {
            ++idleCount_;
        } else {
            idleCount_ = -1;
            ending_ = true;
            if (armLeaving_) {
                endAfter(sleepWaitMs);
                return;
            }
            armLeaves();
        }
    }
    platform::Group* g = arm_.get();
    if (!armLeaving_ && g != nullptr) {
        if (++followCount_ >= followEvery) {
            followCount_ = 0;
            const double target = tapped_ ? eyesY() - raise : eyesY();
            if (std::abs(g->y() - target) > followThreshold)
                app_.animators().moveXY({.obj = g,
                                         .y = target,
                                         .spd = followSpeed,
                                         .ease = Ease::outQuad,
                                         .transIndex = common::moveYTransIndex});
        }
        if (!tapped_ && (frameCount_ == 1 || frameCount_ % rockEvery == 0) &&
            !app_.slots().transActive(g, common::rotTransIndex)) {
            const long r = pick(1, 2);
            rock(static_cast<double>(-r), static_cast<double>(r), 0, r == 1 ? 200 : 400, static_cast<int>(pick(1, 2)));
        }
    }
    if (hypnosis_ && !sleeping()) {
        if (armLeaving_) {
            end();
        } else {
            ending_ = true;
            asleep_ = true;
        }
    }
    if (++frameCount_ > frameWrap) frameCount_ = 1;
}

bool MedallionToy::interCharTouch() {
    if (destroyed_) return false;
    creature::Animations* a = anim();
    const creature::CurAnim* cur = a != nullptr ? a->getCurAnim() : nullptr;
    if (cur == nullptr || !((cur->id == "sleep" && cur->soft) || cur->id == "snore")) return false;
    a->initAnim("wakeUp", {.stopsAll = true});
    ending_ = true;
    if (armLeaving_ || sequence_ == "wind")
        end();
    else
        windUp();
    return true;
}

void MedallionToy::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (p_.setOtherMusicPlays) p_.setOtherMusicPlays(false);
    if (platform::Group* g = arm_.get()) app_.listeners().removeTouchListener(g);
    if (platform::Sprite* s = medallion_.get()) s->setListener(nullptr);
    endTimer_.cancel();
    life_.end();
    arm_ = nullptr;
    hit_ = nullptr;
    sleeve_ = nullptr;
    hand_ = nullptr;
    medallion_ = nullptr;
    if (p_.interEnded) p_.interEnded();
}

}  // namespace code_interactions::medallion
