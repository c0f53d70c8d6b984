/*
 * Stages one dance: a music player prop drops onto a raised floor, or a disco ball comes down on
 * its cord, and a tap starts or stops the tune while the creature plays the matching clip. begin()
 * draws the dance and builds the prop; land() or ballDown() then opens it to touch. From there
 * taps, the end of the tune and the idle count in checkFrame() move state_ along until leave() and
 * destroy(). The code compares states by order, so leaving and ended must stay after the states in
 * which the toy can be used. Callbacks that may come late check state_ or a token from life_.
 */
#include "code_interactions/dance/dance_toy.hpp"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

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
// Used both to place the shadow and to raise the floor, so the two stay level with each other.
constexpr double shadowAboveBottom = 350;
constexpr double fadeMs = 300;
constexpr double ballMoveMs = 600;
constexpr double ballInset = 110;
// Frame of the flamenco clip at which startMusic() has the "break" sound played.
constexpr int flamencoBreakFrame = 615;

// The shared filter bits are cast to the 16-bit fields of the physics filter, so a bit above the
// low sixteen would be lost.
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

// Sets the flag on the live body and in the object's stored physics fields, so the two agree. The
// stored flag is set even when the object has no body yet; a null object is ignored.
void setSensor(platform::Engine& engine, platform::DisplayObject* obj, bool on) {
    if (obj == nullptr) return;
    if (platform::Body* b = engine.physics().bodyOf(*obj)) b->setSensor(on);
    obj->attached<common::PhysicsFields>().sensor = on;
}

}  // namespace

// Weights the draw by repeating indices: the last dance gets one entry and the others three. With
// four dances, one of them last, the list has 3 + 3 + 3 + 1 = 10 entries, so a repeat comes up one
// time in ten. With no last dance each gets one entry, an even draw.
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
    // A description that cannot be read becomes an empty one, so the ball is still built.
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + "discoBall.json", suffix))
            .value_or(platform::SheetDescription{});
    // Must be read before the description is moved into the sheet below. The minimum of 1 keeps
    // the sequence from having no frames and no duration.
    const int count = std::max<int>(1, static_cast<int>(description.frameIndex.size()));
    auto sheet = platform::ImageSheet::load(textures, textures.withSuffix(dir + "discoBall.png", suffix),
                                            std::move(description));
    // The time covers the whole loop: 12 frames would give 12 * 50 = 600 ms.
    std::vector<platform::SpriteSequence> sequences{
        {.name = "flash", .start = 1, .count = count, .time = count * 50.0, .loopCount = 0}};  // 50 ms a phase
    auto* sprite = stage.create<platform::Sprite>(parent, std::move(sheet), std::move(sequences));
    // The "-x05" sheet is shown at double scale, so whoever measures the sprite must multiply its
    // size by its scale, as buildBall() does.
    if (suffix == "-x05") sprite->setScale(2);
    return sprite;
}

DanceToy::~DanceToy() {
    // The tune's completion callback and the flamenco frame event hold tokens from life_ and test
    // them before they touch the toy.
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

void DanceToy::play(const std::string& id, bool stopFirst) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id, .stopCurrent = stopFirst});
}

// True only for a held player. The ball has no drag hooks to look at here, because player_ is
// empty in a disco dance.
bool DanceToy::dragged() const {
    const platform::Group* g = player_.get();
    const auto* hooks = g != nullptr ? g->findAttached<common::DragHooks>() : nullptr;
    return hooks != nullptr && hooks->isFocus;
}

bool DanceToy::gramophone() const {
    return std::string(dance().style) == "gramophone";
}

// The number of idle frames allowed depends on the state: the short limit once the tune has played
// out, a separate one while dancing or after a tap stopped it, and the long one otherwise,
// including while the prop is still arriving.
int DanceToy::idleLimit() const {
    switch (state_) {
        case State::finished:
            return info().idleFramesShort;
        case State::dancing:
        case State::stopped:
            return idleFramesStopped;
        default:
            return info().idleFramesLong;
    }
}

// ---- Arriving: the dance is drawn, and its player falls in or its ball comes down --------------

void DanceToy::begin() {
    const std::vector<int> list = danceDrawList(info().lastDanceId);
    // pick() is asked for 1 to the list's size, hence the minus 1 for the index.
    danceIndex_ = static_cast<std::size_t>(list[static_cast<std::size_t>(pick(1, static_cast<long>(list.size())) - 1)]);
    // A fixed choice overrides the draw, but only when it is a valid index; otherwise the drawn
    // dance stands.
    if (only_ && *only_ < dances.size()) danceIndex_ = *only_;
    host().setLastDanceId(dance().clip);

    platform::Group* back = host().back();
    // With nothing to build on, no prop exists. The idle count still runs, and leave() then goes
    // straight to destroy().
    if (back == nullptr) return;
    if (disco())
        buildBall();
    else
        buildPlayer();
    loadSounds(*back, soundDefs(), info().soundDir);
    // Comes after loadSounds() because lowering the ball plays a sound at once.
    if (disco()) lowerBall();
}

// The player sounds are chosen here by clip name, but play() is given ids chosen by gramophone(),
// which looks at the style. A dance whose style is "gramophone" therefore needs the gramophone set
// here, or its clicks and falls have no matching id.
std::vector<common::SoundDef> DanceToy::soundDefs() const {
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
    return defs;
}

// Builds the shadow, raises the floor, then makes the player as a group with a physics body and an
// image inside it. The group is what falls, is dragged and fades; the image alone sways to the
// music, so the swaying does not turn the body.
void DanceToy::buildPlayer() {
    platform::Stage& stage = s_.engine.stage();
    const common::ScreenMetrics& sc = s_.screen;
    platform::Group* back = host().back();
    const DanceInfo& d = dance();

    auto* shadow = stage.create<platform::Image>(back, std::string(gameDir) + "shadow.png", 735, 66);
    shadow->setPosition(sc.halfW + d.xFromHalf, info().feetDistFromBot - shadowAboveBottom);
    shadow->setAlpha(0);
    shadow->setScale(1.05, 1);
    s_.slots.initTransitions(*shadow);
    shadow_ = shadow;
    host().moveBotBorder(-shadowAboveBottom, false);

    auto* group = stage.create<platform::Group>(back);
    auto* image = stage.create<platform::Image>(group, info().dir + d.image, d.w, d.h);
    s_.slots.initTransitions(*group);
    s_.slots.initTransitions(*image);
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
    // The gramophone uses its three outlines; other players use a box drawn in by 12 at the sides
    // and bottom and 10 at the top. A 400 by 300 player gets x from -188 to 188 and y from -140 to
    // 138.
    if (gramophone())
        body.bodyData = common::BodyData{.shapes = gramophoneShapes};
    else
        body.bodyShape =
            std::vector<double>{-hw + 12, -hh + 10, hw - 12, -hh + 10, hw - 12, hh - 12, -hw + 12, hh - 12};
    s_.touch.addPhBody(body);
    // Has to follow addPhBody(), since setSensor() looks up the body to switch it. land() turns
    // the sensor off again.
    setSensor(s_.engine, group, true);
    // Screen top in the back group's coordinates. With the feet 100 from the bottom of a 1000 high
    // screen it is -900, and a 300 high player starts at -900 - 150 - 20 = -1070, its lower edge
    // 20 above the screen.
    const double top = info().feetDistFromBot - sc.screenH;
    group->setPosition(sc.halfW + d.xFromHalf, top - hh - 20);

    // The handlers are only stored here; land() registers them, so the falling player does not yet
    // answer.
    group->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return playerTouch(e); };
    group->attached<common::ListenerObject>().collision = [this](const platform::CollisionEvent& e) { playerHit(e); };
    watchFall();
}

// Builds a hidden dark sheet over the screen and a group holding cord, ball and star effect, with
// the group's origin at the top of the cord. Moving the group thus moves all three together.
void DanceToy::buildBall() {
    platform::Stage& stage = s_.engine.stage();
    const common::ScreenMetrics& sc = s_.screen;
    platform::Group* back = host().back();
    const double top = info().feetDistFromBot - sc.screenH;

    auto* dark = stage.create<platform::Rect>(back, sc.screenW, sc.screenH);
    dark->setAnchor(0, 0);
    dark->setPosition(sc.leftEdge, top);
    dark->setFill({0, 0, 0, 1});
    dark->setAlpha(0.65);
    dark->setVisible(false);
    dark_ = dark;

    auto* group = stage.create<platform::Group>(back);
    s_.slots.initTransitions(*group);
    auto* cord = stage.create<platform::Rect>(group, 8, cordH);
    cord->setAnchor(0.5, 0);
    cord->setFill({0.6, 0.6, 0.6, 1});
    platform::Sprite* sprite = createDiscoBall(stage, group, info().dir);
    // Measured with the scale, since createDiscoBall() may have doubled it.
    const double ballW = sprite->width() * std::abs(sprite->xScale());
    const double ballH = sprite->height() * std::abs(sprite->yScale());
    sprite->setSequence("flash");
    // The ball's top edge lands 5 above the end of the cord, so no gap shows between them.
    sprite->setPosition(0, cordH + ballH / 2 - 5);
    ballSprite_ = sprite;
    auto* emitter = stage.create<platform::Emitter>(group, std::filesystem::path(info().dir + effectFile));
    emitter->setPosition(sprite->x(), sprite->y());
    emitter->setAlpha(0);
    s_.slots.initTransitions(*emitter);
    emitter_ = emitter;

    const bool left = pick(1, 2) == 1;
    // Keeps the ball's outer edge ballInset away from the screen edge: with the left edge at 0 and
    // a ball 200 wide, its centre is at 0 + 100 + 110 = 210.
    const double x = left ? sc.leftEdge + ballW / 2 + ballInset : sc.rightEdge - ballW / 2 - ballInset;
    // At rest, cordLength of the cord hangs below the screen top and the remainder is above it.
    // The start position puts the whole group, ball included, above the screen, and leave()
    // returns it there.
    finalY_ = top - cordH + cordLength;
    initY_ = top - (cordH + ballH) - 20;
    group->setPosition(x, initY_);
    ball_ = group;
    // Only the ball itself answers, not its cord.
    sprite->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        // Acts on the press itself, as the ball cannot be dragged. The other phases are still
        // taken, so true is returned for them too.
        if (e.phase == platform::TouchPhase::began && state_ < State::leaving) tap(false);
        return true;
    };
}

// The player falls as a sensor through everything until it is well into the screen, however tall
// the screen, and only then lands on the raised floor.
void DanceToy::watchFall() {
    fallWatch_ = s_.engine.timers().start(
        life_.token(), {.delay = fallWatchMs, .iterations = 0, .onTick = [this](const platform::TimerEvent&) {
                            platform::Group* g = player_.get();
                            if (g == nullptr || state_ >= State::leaving) {
                                fallWatch_.cancel();
                                return;
                            }
                            // Measured in content coordinates rather than the back group's, so the
                            // test does not depend on where that group lies.
                            if (g->localToContent({0, 0}).y <= landBelowY) return;
                            // Cancelled before landing, so that land() runs once.
                            fallWatch_.cancel();
                            land();
                        }});
}

void DanceToy::lowerBall() {
    play("hand_in_out");
    s_.animators.moveXY({.obj = ball_.get(),
                         .y = finalY_,
                         .dur = ballMoveMs,
                         .ease = Ease::outSine,
                         .func = [this] { ballDown(); },
                         .transIndex = common::Slot::move});
}

// ---- Waiting for a tap -------------------------------------------------------------------------

void DanceToy::land() {
    // Turns the falling sensor into a solid body that can rest on the raised floor, then opens it
    // to touches and collisions.
    platform::Group* g = player_.get();
    if (g == nullptr) return;
    state_ = State::waiting;
    setSensor(s_.engine, g, false);
    s_.listeners.addTouchListener(g);
    s_.listeners.addCollisionListener(g);
    const bool first = pick(1, 2) == 1;
    const bool funny = pick(1, 4) == 1;
    // Each idle clip is paired with its own end frame, 118 for "idle2" and 155 for "idle3"; change
    // them together. The mouth is "funny" one time in four, drawn once here and captured by value
    // for the callback.
    host().initAnim(
        first ? "idle2" : "idle3",
        {.endFr = first ? 118 : 155, .flexEyes = true, .mouth = [funny](const creature::ClipMouthParams& ctx) {
             return creature::createMouthExpr(ctx, {.type = funny ? "funny" : "look"});
         }});
}

void DanceToy::ballDown() {
    platform::Sprite* b = ballSprite_.get();
    // The toy may have begun to leave while the ball was still coming down; it must not go back to
    // waiting then.
    if (b == nullptr || state_ >= State::leaving) return;
    state_ = State::waiting;
    s_.listeners.addTouchListener(b);
}

bool DanceToy::playerTouch(const platform::TouchEvent& e) {
    // Refused during the short wait between click and tune, so a second tap cannot start the music
    // twice.
    if (state_ >= State::leaving || clicking_) return false;
    idleCount_ = 0;
    // One gesture serves as both drag and tap: the drag handler sees each phase first, and the
    // release is judged a tap by the distance from where the press began.
    const bool taken = s_.touch.onTouchDrag(e, {.touchGr = host().back(), .keepTransitions = true});
    if (e.phase == platform::TouchPhase::began) {
        touchStart_ = platform::Point{e.x, e.y};
    } else if (e.phase == platform::TouchPhase::ended || e.phase == platform::TouchPhase::cancelled) {
        // Taken and cleared together, so a release without a press of its own cannot count as a
        // tap.
        const std::optional<platform::Point> from = std::exchange(touchStart_, std::nullopt);
        if (taken && from) {
            // Straight distance from press to release, rounded down: 3 across and 4 down gives 5.
            // It must be strictly below tapMaxDist, and the path between does not matter, so a
            // drag that returns to its start is a tap.
            const double dist = std::floor(std::hypot(e.x - from->x, e.y - from->y));
            if (dist < tapMaxDist) tap(true);
        }
    }
    return taken;
}

void DanceToy::playerHit(const platform::CollisionEvent& e) {
    if (e.phase != platform::CollisionEvent::Phase::began || state_ == State::ended) return;
    const double now = s_.engine.now();
    // Hits within 500 of the last sounded one stay silent, which keeps a bouncing player from
    // rattling.
    if (lastHitSound_ && now - *lastHitSound_ <= 500) return;
    // Each axis is tested alone, not the overall speed: 900 straight down sounds, but 700 on both
    // axes does not. Soft hits return before the time is stored, so they do not hold back the next
    // hard one.
    if (std::abs(e.selfVelocity.x) <= 800 && std::abs(e.selfVelocity.y) <= 800) return;
    lastHitSound_ = now;
    play(gramophone() ? "dance_gramophone_fall" : "dance_stereo_fall");
}

// A tap on the playing tune stops it; on the player it clicks, and the tune follows the click.
void DanceToy::tap(bool onPlayer) {
    if (state_ >= State::leaving) return;
    if (state_ == State::dancing) {
        // The state is set by musicStopped() here, as the completion callback acts only on a tune
        // that played to its end.
        if (common::SoundsTable* t = sounds()) s_.sounds.stopSound({.soundsTable = t, .id = "music"});
        musicStopped(State::stopped);
        if (onPlayer) play(gramophone() ? "dance_gramophone_click_solo" : "dance_stereo_click");
        return;
    }
    idleCount_ = 0;
    // The ball has no click, so its tune starts at once.
    if (!onPlayer) return startMusic();
    clicking_ = true;
    play(gramophone() ? "dance_gramophone_click" : "dance_stereo_click");
    s_.engine.timers().start(life_.token(),
                             {.delay = clickToMusicMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) {
                                  clicking_ = false;
                                  // Checked again because the toy may have started to leave during
                                  // the wait.
                                  if (state_ < State::leaving) startMusic();
                              }});
}

// ---- Dancing -------------------------------------------------------------------------------------

void DanceToy::startMusic() {
    common::SoundsTable* t = sounds();
    if (t == nullptr) return;
    // Copied into the callbacks below, which may run after the toy has ended.
    const platform::LifeToken alive = life_.token();
    const std::shared_ptr<common::PlayResult> r =
        s_.sounds.playSound({.soundsTable = t,
                             .id = "music",
                             .stopCurrent = true,
                             .onCompleteFunc = [this, alive](const platform::AudioCompletion& c) {
                                 if (alive && c.completed && state_ == State::dancing) musicStopped(State::finished);
                             }});
    // If the tune did not get a channel, the state stays as it was and the creature does not
    // dance, so another tap can try again.
    if (r == nullptr || r->channel.value_or(0) == 0) return;
    host().setOtherMusicPlays(true);
    state_ = State::dancing;
    idleCount_ = 0;
    host().initAnim(dance().clip);
    if (!disco()) {
        if (platform::Image* img = playerImage_.get()) {
            // Starts at the loop's own first value, so the sway begins without a jump.
            img->setRotation(-1);
            s_.animators.rotateLoop(std::make_shared<common::AnimatorParams>(common::AnimatorParams{
                .obj = img, .v1 = -1, .v2 = 1, .dur = 50, .transIndex = common::Slot::rotation}));
        }
        if (std::string(dance().clip) == "danceFlamenco") {
            host().addCustomEvent(flamencoBreakFrame, [this, alive] {
                if (alive && state_ < State::leaving) play("break");
            });
        }
        return;
    }
    if (platform::Rect* dark = dark_.get()) dark->setVisible(true);
    host().changeBackColor(std::string("darkGrey"));
    if (platform::Sprite* s = ballSprite_.get()) s->play();
    s_.animators.gradualAlpha({.obj = emitter_.get(), .v1 = 1, .dur = fadeMs, .transIndex = common::Slot::alpha});
}

// The tune has stopped: `finished` when it played to its end, `stopped` when a tap stopped it (the
// creature then reacts).
void DanceToy::musicStopped(State next) {
    // Set before the rest, so later callbacks already see that the dance is over.
    state_ = next;
    host().setOtherMusicPlays(false);
    if (!disco()) {
        // Uses the rotation slot of the sway started in startMusic() and brings the image back
        // upright.
        s_.animators.rotateObj({.obj = playerImage_.get(), .v1 = 0, .dur = 50, .transIndex = common::Slot::rotation});
    } else {
        host().changeBackColor(std::nullopt);
        if (platform::Rect* dark = dark_.get()) dark->setVisible(false);
        if (platform::Sprite* s = ballSprite_.get()) s->pause();
        s_.animators.gradualAlpha({.obj = emitter_.get(), .v1 = 0, .dur = fadeMs, .transIndex = common::Slot::alpha});
    }
    if (next == State::stopped) react();
}

void DanceToy::react() {
    platform::Group* ch = host().getChar();
    const double halfW = s_.screen.halfW;
    // Without a character the middle is assumed, which leads to the standing clips below.
    const double x = ch != nullptr ? ch->x() : halfW;
    if (std::abs(x - halfW) < 50) {
        // "smileLaugh" is listed twice, so it comes up half the time and the other two a quarter
        // each.
        static constexpr std::array<const char*, 4> clips{"idleSmile", "smileLaugh", "smileLaugh", "pushDown"};
        host().initAnim(clips[static_cast<std::size_t>(pick(1, 4) - 1)], {.stopsAll = true, .skipTransition = false});
        return;
    }
    // With halfW at 400, a creature at 340 is 60 away and walks in from the left; at 360 it is 40
    // away and reacts where it stands.
    host().initAnim(x < halfW ? "walkToCenterFromLeft" : "walkToCenterFromRight",
                    {.stopsAll = true, .startAtClosestX = true, .skipTransition = false});
}

// Every frame until it leaves: the shadow under the player, and the idle count while the creature
// does not dance and the player is not held.
void DanceToy::checkFrame() {
    if (state_ >= State::leaving) return;
    // Runs from 1 to resetCountAt and starts over, so it does not grow without end. The shadow is
    // updated on even counts only.
    if (++frameCount_ > info().resetCountAt) frameCount_ = 1;
    if (frameCount_ % 2 == 0 && player_.get() != nullptr && shadow_.get() != nullptr) {
        game::shadowFollow({.shadow = shadow_.get(),
                            .obj = player_.get(),
                            .minSc = 0.4,
                            .maxSc = 1.05,
                            .offsetX = gramophone() ? 50.0 : 0.0});
    }
    const creature::CurAnim* cur = host().getCurAnim();
    // Judged by the clip the creature is playing, not by state_: if another clip takes over while
    // the tune plays, the idle count goes on.
    const bool dancing = cur != nullptr && cur->id == dance().clip;
    if (dancing || dragged()) return;
    ++idleCount_;
    // The limit falls to the short one when the tune ends; a counter already past it leaves now.
    if (idleCount_ >= idleLimit()) leave();
}

// ---- Leaving -------------------------------------------------------------------------------------

void DanceToy::leave() {
    // Lets the leaving animation start once only; its end calls destroy().
    if (state_ >= State::leaving) return;
    state_ = State::leaving;
    if (platform::Group* g = player_.get()) {
        // The shadow fades over the same time as the player, whose fade alone carries the call to
        // destroy().
        s_.animators.gradualAlpha({.obj = shadow_.get(), .v1 = 0, .dur = fadeMs, .transIndex = common::Slot::alpha});
        s_.listeners.removeTouchListener(g);
        s_.animators.gradualAlpha({.obj = g, .v1 = 0, .dur = fadeMs, .func = [this] { destroy(); }});
        return;
    }
    if (platform::Group* b = ball_.get()) {
        play("hand_in_out");
        // The listener was put on the ball's sprite, not on the group, so it is removed from
        // there.
        s_.listeners.removeTouchListener(ballSprite_.get());
        s_.animators.moveXY({.obj = b,
                             .y = initY_,
                             .dur = ballMoveMs,
                             .ease = Ease::outSine,
                             .func = [this] { destroy(); },
                             .transIndex = common::Slot::move});
        return;
    }
    // Reached when neither prop exists, so there is nothing to animate away.
    destroy();
}

// Ends the toy once; further calls return at the first test. The state is set first, so anything
// called during the teardown finds it already ended.
void DanceToy::destroy() {
    if (state_ == State::ended) return;
    state_ = State::ended;
    fallWatch_.cancel();
    if (platform::Emitter* e = emitter_.get()) {
        // Its fades are cancelled before it is removed, so no transition goes on changing a
        // removed object.
        s_.slots.cancelAllTrans(e);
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
    // Told last, when the timer is cancelled, the token ended and the references dropped.
    host().interEnded();
}

}  // namespace code_interactions::dance
