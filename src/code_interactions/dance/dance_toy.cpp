#include "code_interactions/dance/dance_toy.hpp"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/app.hpp"
#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/emitter.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace code_interactions::dance {
namespace {

using platform::Ease;

constexpr const char* gameDir = "game/";
constexpr const char* effectFile = "im_seeing_stars.json";
constexpr double shadowAboveBottom = 350;
constexpr double fadeMs = 300;
constexpr double ballMoveMs = 600;
constexpr double ballInset = 110;
constexpr int flamencoBreakFrame = 615;

platform::CollisionFilter propsFilter() {
    return {.category = static_cast<std::uint16_t>(common::filterProps.categoryBits),
            .mask = static_cast<std::uint16_t>(common::filterProps.maskBits)};
}

// The gramophone's body: base, horn and the middle that joins them, about the group's centre.
const std::vector<std::vector<double>> gramophoneShapes{
    {-149, 346, -133, 185, 196, 143, 258, 185, 275, 346},
    {37, -136, -277, 54, -197, -184, -22, -350, 43, -343},
    {183, 48, 196, 143, -133, 185, -253, 112, -277, 54, 37, -136},
};

void setSensor(platform::Engine& engine, platform::DisplayObject* obj, bool on) {
    if (obj == nullptr) return;
    if (platform::Body* b = engine.physics().bodyOf(*obj)) b->setSensor(on);
    obj->attached<common::PhysicsFields>().sensor = on;
}

}  // namespace

std::vector<int> danceDrawList(const std::optional<std::string>& lastDance) {
    std::vector<int> list;
    for (std::size_t i = 0; i < dances.size(); ++i) {
        const int n = lastDance && *lastDance != dances[i].clip ? 3 : 1;
        for (int k = 0; k < n; ++k) list.push_back(static_cast<int>(i));
    }
    return list;
}

platform::Sprite* createDiscoBall(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + "discoBall.json", suffix))
            .value_or(platform::SheetDescription{});
    const int count = std::max<int>(1, static_cast<int>(description.frameIndex.size()));
    auto sheet = platform::ImageSheet::load(textures, textures.withSuffix(dir + "discoBall.png", suffix),
                                            std::move(description));
    std::vector<platform::SpriteSequence> sequences{
        {.name = "flash", .start = 1, .count = count, .time = count * 50.0, .loopCount = 0}};  // 50 ms a phase
    auto* sprite = stage.create<platform::Sprite>(parent, std::move(sheet), std::move(sequences));
    if (suffix == "-x05") sprite->setScale(2);
    return sprite;
}

DanceToy::~DanceToy() {
    life_.end();
}

platform::Group* DanceToy::player() const {
    return player_.get();
}
platform::Group* DanceToy::ball() const {
    return ball_.get();
}
platform::Emitter* DanceToy::emitter() const {
    return emitter_.get();
}

creature::Animations* DanceToy::anim() const {
    return p_.getAnimations ? p_.getAnimations() : nullptr;
}

long DanceToy::pick(long n) {
    return app_.engine().random().between(1, n);
}

common::SoundsTable* DanceToy::sounds() const {
    platform::Group* back = p_.back.get();
    return back == nullptr ? nullptr : back->attached<common::OwnedResources>().soundsTable.get();
}

void DanceToy::play(const std::string& id, bool stopFirst) {
    if (common::SoundsTable* t = sounds())
        app_.sounds().playSound({.soundsTable = t, .id = id, .stopCurrent = stopFirst});
}

bool DanceToy::dragged() const {
    const platform::Group* g = player_.get();
    const auto* hooks = g != nullptr ? g->findAttached<common::DragHooks>() : nullptr;
    return hooks != nullptr && hooks->isFocus;
}

int DanceToy::idleLimit() const {
    if (!danced_) return p_.idleFramesLong;
    return finished_ ? p_.idleFramesShort : idleFramesStopped;
}

void DanceToy::start(const game::interParams& params) {
    p_ = params;
    started_ = true;
    const std::vector<int> list = danceDrawList(p_.lastDanceId);
    danceIndex_ = static_cast<std::size_t>(list[static_cast<std::size_t>(pick(static_cast<long>(list.size())) - 1)]);
    if (only_ && *only_ < dances.size()) danceIndex_ = *only_;
    if (p_.setLastDanceId) p_.setLastDanceId(dance().clip);

    platform::Group* back = p_.back.get();
    if (back == nullptr) return;
    if (disco())
        buildBall();
    else
        buildPlayer();

    std::vector<common::SoundDef> defs{{.id = "music", .fileName = dance().music}};
    const std::string clip = dance().clip;
    if (clip == "danceBallet") {
        for (const char* id : {"dance_gramophone_click", "dance_gramophone_fall", "dance_gramophone_click_solo"})
            defs.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
    } else if (!disco()) {
        for (const char* id : {"dance_stereo_click", "dance_stereo_fall"})
            defs.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
        if (clip == "danceFlamenco") defs.push_back({.id = "break", .fileName = "elephant_break1.mp3"});
    } else {
        defs.push_back({.id = "hand_in_out", .fileName = "hand_in_out.mp3"});
    }
    auto& owned = back->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    app_.sounds().loadSounds(*owned.soundsTable, defs, p_.soundDir);

    if (disco()) {
        play("hand_in_out");
        app_.animators().moveXY({.obj = ball_.get(),
                                 .y = finalY_,
                                 .dur = ballMoveMs,
                                 .ease = Ease::outSine,
                                 .func =
                                     [this] {
                                         platform::Sprite* b = ballSprite_.get();
                                         if (b == nullptr || leaving_) return;
                                         app_.listeners().addTouchListener(b);
                                     },
                                 .transIndex = common::moveTransIndex});
    }
}

void DanceToy::buildPlayer() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& sc = app_.screen();
    platform::Group* back = p_.back.get();
    const DanceInfo& d = dance();
    const bool gramophone = std::string(d.style) == "gramophone";

    auto* shadow = stage.create<platform::Image>(back, std::string(gameDir) + "shadow.png", 735, 66);
    shadow->setPosition(sc.halfW + d.xFromHalf, p_.feetDistFromBot - shadowAboveBottom);
    shadow->setAlpha(0);
    shadow->setScale(1.05, 1);
    app_.slots().initTransitions(*shadow);
    shadow_ = shadow;
    if (p_.moveBotBorder) p_.moveBotBorder(-shadowAboveBottom, false);

    auto* group = stage.create<platform::Group>(back);
    auto* image = stage.create<platform::Image>(group, p_.dir + d.image, d.w, d.h);
    app_.slots().initTransitions(*group);
    app_.slots().initTransitions(*image);
    player_ = group;
    playerImage_ = image;
    const double hw = d.w / 2, hh = d.h / 2;
    common::PhBodyParams body{.obj = group,
                              .density = 1,
                              .friction = 0.5,
                              .bounce = 0.5,
                              .linDamp = 1,
                              .angDamp = 0.1,
                              .fixRot = false,
                              .fixRotTouched = false,
                              .mfilter = propsFilter()};
    if (gramophone)
        body.bodyData = common::BodyData{.shapes = gramophoneShapes};
    else
        body.bodyShape =
            std::vector<double>{-hw + 12, -hh + 10, hw - 12, -hh + 10, hw - 12, hh - 12, -hw + 12, hh - 12};
    app_.touch().addPhBody(body);
    setSensor(app_.engine(), group, true);
    const double top = p_.feetDistFromBot - sc.screenH;
    group->setPosition(sc.halfW + d.xFromHalf, top - hh - 20);

    group->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return playerTouch(e); };
    group->attached<common::ListenerObject>().collision = [this](const platform::CollisionEvent& e) { playerHit(e); };
    watchFall();
}

// The player falls as a sensor through everything until it is well into the screen, however tall
// the screen, and only then lands on the raised floor.
void DanceToy::watchFall() {
    fallWatch_ = app_.engine().timers().start(
        life_.token(), {.delay = fallWatchMs, .iterations = 0, .onTick = [this](const platform::TimerEvent&) {
                            platform::Group* g = player_.get();
                            if (g == nullptr || leaving_) {
                                fallWatch_.cancel();
                                return;
                            }
                            if (g->localToContent({0, 0}).y <= landBelowY) return;
                            fallWatch_.cancel();
                            land();
                        }});
}

void DanceToy::land() {
    platform::Group* g = player_.get();
    if (g == nullptr) return;
    landed_ = true;
    setSensor(app_.engine(), g, false);
    app_.listeners().addTouchListener(g);
    app_.listeners().addCollisionListener(g);
    creature::Animations* a = anim();
    if (a == nullptr) return;
    const bool first = pick(2) == 1;
    const bool funny = pick(4) == 1;
    a->initAnim(first ? "idle2" : "idle3",
                {.endFr = first ? 118 : 155, .flexEyes = true, .mouth = [funny](const creature::ClipMouthParams& ctx) {
                     return creature::createMouthExpr(ctx, {.type = funny ? "funny" : "look"});
                 }});
}

void DanceToy::buildBall() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& sc = app_.screen();
    platform::Group* back = p_.back.get();
    const double top = p_.feetDistFromBot - sc.screenH;

    auto* dark = stage.create<platform::Rect>(back, sc.screenW, sc.screenH);
    dark->setAnchor(0, 0);
    dark->setPosition(sc.leftEdge, top);
    dark->setFill({0, 0, 0, 1});
    dark->setAlpha(0.65);
    dark->setVisible(false);
    dark_ = dark;

    auto* group = stage.create<platform::Group>(back);
    app_.slots().initTransitions(*group);
    auto* cord = stage.create<platform::Rect>(group, 8, cordH);
    cord->setAnchor(0.5, 0);
    cord->setFill({0.6, 0.6, 0.6, 1});
    platform::Sprite* sprite = createDiscoBall(stage, group, p_.dir);
    const double ballW = sprite->width() * std::abs(sprite->xScale());
    const double ballH = sprite->height() * std::abs(sprite->yScale());
    sprite->setSequence("flash");
    sprite->setPosition(0, cordH + ballH / 2 - 5);
    ballSprite_ = sprite;
    auto* emitter = stage.create<platform::Emitter>(group, std::filesystem::path(p_.dir + effectFile));
    emitter->setPosition(sprite->x(), sprite->y());
    emitter->setAlpha(0);
    app_.slots().initTransitions(*emitter);
    emitter_ = emitter;

    const bool left = pick(2) == 1;
    const double x = left ? sc.leftEdge + ballW / 2 + ballInset : sc.rightEdge - ballW / 2 - ballInset;
    finalY_ = top - cordH + cordLength;
    initY_ = top - (cordH + ballH) - 20;
    group->setPosition(x, initY_);
    ball_ = group;
    // Only the ball itself answers, not its cord.
    sprite->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::began && !leaving_) tap(false);
        return true;
    };
}

bool DanceToy::playerTouch(const platform::TouchEvent& e) {
    if (leaving_ || destroyed_ || !enabled_) return false;
    idleCount_ = 0;
    const bool taken = app_.touch().onTouchDrag(e, {.touchGr = p_.back.get(), .keepTransitions = true});
    if (e.phase == platform::TouchPhase::began) {
        touchStart_ = platform::Point{e.x, e.y};
    } else if (e.phase == platform::TouchPhase::ended || e.phase == platform::TouchPhase::cancelled) {
        const std::optional<platform::Point> from = std::exchange(touchStart_, std::nullopt);
        if (taken && from) {
            const double dist = std::floor(std::hypot(e.x - from->x, e.y - from->y));
            if (dist < tapMaxDist) tap(true);
        }
    }
    return taken;
}

void DanceToy::playerHit(const platform::CollisionEvent& e) {
    if (e.phase != platform::CollisionEvent::Phase::began || destroyed_) return;
    const double now = app_.engine().now();
    if (lastHitSound_ && now - *lastHitSound_ <= 500) return;
    if (std::abs(e.selfVelocity.x) <= 800 && std::abs(e.selfVelocity.y) <= 800) return;
    lastHitSound_ = now;
    play(std::string(dance().style) == "gramophone" ? "dance_gramophone_fall" : "dance_stereo_fall");
}

void DanceToy::tap(bool onPlayer) {
    if (leaving_ || destroyed_) return;
    const bool gramophone = std::string(dance().style) == "gramophone";
    if (playing_) {
        if (common::SoundsTable* t = sounds()) app_.sounds().stopSound({.soundsTable = t, .id = "music"});
        musicStopped();
        if (onPlayer) play(gramophone ? "dance_gramophone_click_solo" : "dance_stereo_click");
        return;
    }
    idleCount_ = 0;
    if (!onPlayer) return startMusic();
    enabled_ = false;
    play(gramophone ? "dance_gramophone_click" : "dance_stereo_click");
    app_.engine().timers().start(
        life_.token(), {.delay = clickToMusicMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) {
                            enabled_ = true;
                            if (!leaving_) startMusic();
                        }});
}

void DanceToy::startMusic() {
    common::SoundsTable* t = sounds();
    if (t == nullptr) return;
    const platform::LifeToken alive = life_.token();
    const std::shared_ptr<common::PlayResult> r =
        app_.sounds().playSound({.soundsTable = t,
                                 .id = "music",
                                 .stopCurrent = true,
                                 .onCompleteFunc = [this, alive](const platform::AudioCompletion& c) {
                                     if (!alive || !c.completed || leaving_ || !playing_) return;
                                     finished_ = true;
                                     musicStopped();
                                 }});
    if (r == nullptr || r->channel.value_or(0) == 0) return;
    if (p_.setOtherMusicPlays) p_.setOtherMusicPlays(true);
    playing_ = true;
    finished_ = false;
    danced_ = true;
    idleCount_ = 0;
    creature::Animations* a = anim();
    if (a != nullptr) a->initAnim(dance().clip);
    if (!disco()) {
        if (platform::Image* img = playerImage_.get()) {
            img->setRotation(-1);
            app_.animators().rotateLoop(std::make_shared<common::AnimatorParams>(
                common::AnimatorParams{.obj = img, .v1 = -1, .v2 = 1, .dur = 50, .transIndex = common::rotTransIndex}));
        }
        if (a != nullptr && std::string(dance().clip) == "danceFlamenco") {
            a->addCustomEvent(flamencoBreakFrame, [this, alive] {
                if (alive && !leaving_) play("break");
            });
        }
        return;
    }
    if (platform::Rect* dark = dark_.get()) dark->setVisible(true);
    if (p_.changeBackColor) p_.changeBackColor(std::string("darkGrey"));
    if (platform::Sprite* s = ballSprite_.get()) s->play();
    app_.animators().gradualAlpha(
        {.obj = emitter_.get(), .v1 = 1, .dur = fadeMs, .transIndex = common::alphaTransIndex});
}

void DanceToy::musicStopped() {
    playing_ = false;
    if (p_.setOtherMusicPlays) p_.setOtherMusicPlays(false);
    if (!disco()) {
        app_.animators().rotateObj(
            {.obj = playerImage_.get(), .v1 = 0, .dur = 50, .transIndex = common::rotTransIndex});
    } else {
        if (p_.changeBackColor) p_.changeBackColor(std::nullopt);
        if (platform::Rect* dark = dark_.get()) dark->setVisible(false);
        if (platform::Sprite* s = ballSprite_.get()) s->pause();
        app_.animators().gradualAlpha(
            {.obj = emitter_.get(), .v1 = 0, .dur = fadeMs, .transIndex = common::alphaTransIndex});
    }
    if (!finished_) react();
}

void DanceToy::react() {
    creature::Animations* a = anim();
    platform::Group* ch = p_.getChar ? p_.getChar() : nullptr;
    if (a == nullptr) return;
    const double halfW = app_.screen().halfW;
    const double x = ch != nullptr ? ch->x() : halfW;
    if (std::abs(x - halfW) < 50) {
        static constexpr std::array<const char*, 4> clips{"idleSmile", "smileLaugh", "smileLaugh", "pushDown"};
        a->initAnim(clips[static_cast<std::size_t>(pick(4) - 1)], {.stopsAll = true, .skipTransition = false});
        return;
    }
    a->initAnim(x < halfW ? "walkToCenterFromLeft" : "walkToCenterFromRight",
                {.stopsAll = true, .startAtClosestX = true, .skipTransition = false});
}

void DanceToy::checkFrame() {
    if (!started_ || leaving_ || destroyed_) return;
    if (++frameCount_ > p_.resetCountAt) frameCount_ = 1;
    if (frameCount_ % 2 == 0 && player_.get() != nullptr && shadow_.get() != nullptr && p_.shadowFollow) {
        p_.shadowFollow({.shadow = shadow_.get(),
                         .obj = player_.get(),
                         .minSc = 0.4,
                         .maxSc = 1.05,
                         .offsetX = std::string(dance().style) == "gramophone" ? 50.0 : 0.0});
    }
    creature::Animations* a = anim();
    const creature::CurAnim* cur = a != nullptr ? a->getCurAnim() : nullptr;
    const bool dancing = cur != nullptr && cur->id == dance().clip;
    if (dancing || dragged()) return;
    ++idleCount_;
    // The limit falls to the short one when the tune ends; a counter already past it leaves now.
    if (idleCount_ >= idleLimit()) leave();
}

void DanceToy::leave() {
    if (leaving_) return;
    leaving_ = true;
    if (platform::Group* g = player_.get()) {
        app_.animators().gradualAlpha(
            {.obj = shadow_.get(), .v1 = 0, .dur = fadeMs, .transIndex = common::alphaTransIndex});
        app_.listeners().removeTouchListener(g);
        app_.animators().gradualAlpha({.obj = g, .v1 = 0, .dur = fadeMs, .func = [this] { destroy(); }});
        return;
    }
    if (platform::Group* b = ball_.get()) {
        play("hand_in_out");
        app_.listeners().removeTouchListener(ballSprite_.get());
        app_.animators().moveXY({.obj = b,
                                 .y = initY_,
                                 .dur = ballMoveMs,
                                 .ease = Ease::outSine,
                                 .func = [this] { destroy(); },
                                 .transIndex = common::moveTransIndex});
        return;
    }
    destroy();
}

void DanceToy::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    leaving_ = true;
    fallWatch_.cancel();
    if (platform::Emitter* e = emitter_.get()) {
        app_.slots().cancelAllTrans(e);
        e->stop();
        e->removeSelf();
    }
    life_.end();
    player_ = nullptr;
    playerImage_ = nullptr;
    shadow_ = nullptr;
    ball_ = nullptr;
    ballSprite_ = nullptr;
    emitter_ = nullptr;
    dark_ = nullptr;
    if (p_.interEnded) p_.interEnded();
}

}  // namespace code_interactions::dance
