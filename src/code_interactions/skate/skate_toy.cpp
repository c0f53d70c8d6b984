/*
 * Runs a skateboard ride as a small state machine. A tap on the waiting board slides it to the
 * middle and starts a chain of clips, where each clip's completion picks the next until a jump-off
 * returns the toy to idle. Between those callbacks checkFrame counts idle time, moves the street
 * and keeps board and shadow with the current clip. begin has to run first, since checkFrame does
 * nothing before it. Too long an idle leads through endStep to destroy, which sets destroyed_, the
 * flag that stops later steps.
 */
#include "code_interactions/skate/skate_toy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "code_interactions/skate/skate_props.hpp"
#include "common/animators.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/line.hpp"
#include "platform/display/sprite.hpp"
#include "platform/engine.hpp"

namespace code_interactions::skate {
namespace {

using platform::Ease;

constexpr double endFadeMs = 2000;
constexpr double musicJumpOffFadeMs = 700;
// Distance a layer moves in one scrollStep at full speed; the nearer the layer, the faster, which
// gives the street depth. Passers carry their own speeds, while obstacles use roadSpeed so that
// they stay fixed to the road.
constexpr double citySpeed = 14;
constexpr double columnSpeed = 30;
constexpr double roadSpeed = 60;
constexpr double wrapMargin = 30;
constexpr double columnSpacing = 768;
constexpr double roadSpacing = 570;
// Equals the y that the jump-off table holds on frames 1 to 12. With shadowRideY it makes the
// riding gap of 40 that checkFrame takes as the smallest distance between board and shadow.
constexpr double boardRideY = -74;
constexpr double shadowRideY = -34;
constexpr double shadowEndY = -94;
constexpr const char* gameDir = "game/";
constexpr const char* musicDir = "game/mySounds/misc_music/";

// Repeats set the odds: the idle, the roll and each trick have 2 chances in 9, the jump 1 in 9.
constexpr std::array<const char*, 9> clipPool{"skate_idle",   "skate_idle",   "skate_roll",
                                              "skate_roll",   "skate_trick1", "skate_trick1",
                                              "skate_trick2", "skate_trick2", "skate_jump"};

}  // namespace

// The chicken's listener captures this, so it has to come off the sprite before the toy is gone.
SkateToy::~SkateToy() {
    detachChicken();
}

platform::DisplayObject* SkateToy::board() const {
    return board_.get();
}

platform::DisplayObject* SkateToy::passing() const {
    return passing_ ? passing_->obj.get() : nullptr;
}

// The absolute value keeps the width of a mirrored object positive: width 100 at x scale -2 gives
// 200.
double SkateToy::objWidth(const platform::DisplayObject& o) const {
    return o.width() * std::abs(o.xScale());
}

void SkateToy::begin() {
    started_flag_ = true;
    idleLimitLong_ = info().idleFramesLong;
    // A long limit of 101 gives 60.6, rounded up to 61. checkFrame turns to this shorter wait once
    // more than six clips have been played.
    idleLimitShort_ = static_cast<int>(std::ceil(info().idleFramesLong * 0.6));
    // Picks in sendObject start at 1, so -1 equals none of them and the first pick is always
    // accepted.
    lastObstacle_ = -1;
    lastPasser_ = -1;
    totalClips_ = 0;
    resetRide();

    platform::Group* back = host().back();
    // Without a back group nothing is built, yet started_flag_ is already set: checkFrame goes on
    // counting idle time and finally reaches destroy, as endStep finds no board.
    if (back == nullptr) return;
    // The group is created before the shadow and the board, so the street stays behind them
    // although it is filled after they exist. It is invisible until startAccel fades it in.
    auto& sceneryGroup = *s_.engine.stage().create<platform::Group>(back);
    scenery_ = &sceneryGroup;
    sceneryGroup.setAlpha(0);
    s_.slots.initTransitions(sceneryGroup);
    buildBoard();
    buildScenery();

    // The sound table belongs to the back group, not to the toy; playSound and fadeOutSound look
    // it up there on each call and do nothing if it is absent.
    auto& owned = back->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    s_.sounds.loadSounds(*owned.soundsTable,
                         {{.id = "skate_jump_on", .fileName = "skate_jump_on.mp3"},
                          {.id = "skate_jump", .fileName = "skate_jump.mp3"},
                          {.id = "skate_loop", .fileName = "skate_loop.wav"},
                          {.id = "skate_step_down", .fileName = "skate_step_down.mp3"},
                          {.id = "elephant_chicken", .fileName = "elephant_chicken.mp3"},
                          {.id = "music", .fileName = "music_skateboard.mp3", .dir = musicDir}},
                         info().soundDir);

    // The board slides in at the left edge, and the creature looks at it.
    s_.animators.moveXY({.obj = board_.get(),
                         .x = s_.screen.leftEdge + 70,
                         .dur = 1500,
                         .ease = Ease::outQuad,
                         .transIndex = common::Slot::move});
    lookAtBoard();
}

// Runs in begin and again when a jump-off has finished, which makes the board tappable for another
// ride. totalClips_ and the last picks are left alone on purpose of the longer count: they span
// all rides of this toy.
void SkateToy::resetRide() {
    state_ = State::idle;
    idleCount_ = 0;
    frameCount_ = 0;
    factor_ = 0;
    rideClips_ = 0;
    ending_ = false;
    scroll_ = Scroll::none;
    history_.clear();
    // Without a pose table applyBoardPose leaves the board to the animators, which the slides in
    // and out depend on.
    coord_.reset();
    lastDrag_ = s_.engine.now();
}

void SkateToy::buildBoard() {
    platform::Stage& stage = s_.engine.stage();
    platform::Group* back = host().back();
    const common::ScreenMetrics& sc = s_.screen;

    auto* shadow = stage.create<platform::Image>(back, std::string(gameDir) + "shadow.png", 790, 131);
    shadow->setBlend(platform::BlendMode::multiply);
    shadow->setAlpha(0.6);
    s_.slots.initTransitions(*shadow);
    shadow_ = shadow;

    platform::Image* board = createFrames(stage, back, info().dir, "skateboard");
    s_.slots.initTransitions(*board);
    // Half the scaled width plus 50 puts the board fully off screen: a left edge of 0 and a width
    // of 300 give -200. The width is known only after the image exists, and endStep slides the
    // board back to this same x.
    hideX_ = sc.leftEdge - objWidth(*board) / 2 - 50;
    board->setPosition(hideX_, boardRideY);
    shadow->setPosition(hideX_, shadowRideY);
    // The listener answers true for every touch phase, but only the first contact counts as a tap.
    board->setTouchListener([this](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::began) tapBoard();
        return true;
    });
    board_ = board;
}

// Puts a prop and its own shadow in one group, so that they move, scale and fade together. The
// shadow is created first and therefore lies under the prop; its scale and offset are relative to
// the group, and the caller's later grow enlarges both.
platform::Group* SkateToy::figure(platform::Group* parent, const std::string& type, double shX, double shY, double offX,
                                  double offY, double alpha) {
    platform::Stage& stage = s_.engine.stage();
    auto* group = stage.create<platform::Group>(parent);
    auto* shadow = stage.create<platform::Image>(group, std::string(gameDir) + "shadow.png", 735, 110);
    shadow->setScale(shX, shY);
    shadow->setPosition(offX, offY);
    shadow->setBlend(platform::BlendMode::multiply);
    shadow->setAlpha(alpha);
    createFrames(stage, group, info().dir, type);
    return group;
}

void SkateToy::buildScenery() {
    platform::Stage& stage = s_.engine.stage();
    platform::Group* g = scenery_.get();
    const common::ScreenMetrics& sc = s_.screen;
    const double feet = info().feetDistFromBot;
    const double baseY = feet - 360;
    // Multiplies the present scale instead of replacing it, because createFrames may already have
    // set a scale of 2 for the small image size.
    auto grow = [](platform::DisplayObject& o, double by) { o.setScale(o.xScale() * by, o.yScale() * by); };

    cityW_ = sc.screenW + 130;
    for (int i = 1; i <= 2; ++i) {
        platform::Image* city = createFrames(stage, g, info().dir, "city");
        city->setAnchor(0, 1);
        // The factor comes from the unscaled width and replaces the scale createFrames set. The
        // lower bound of 1 keeps an image without width from dividing by zero.
        const double s = cityW_ / std::max(1.0, city->width());
        city->setScale(s, s);
        // Only the vertical scale is cut, so the city still fills its width. A raw height of 800
        // at factor 1.2 would be 960 high, so y gets 740 / 800 = 0.925.
        if (city->height() * s > 740) city->setScale(s, 740 / std::max(1.0, city->height()));
        // With a screen 1024 wide cityW_ is 1154, and the copies start at 1254 and 102 to the left
        // of the edge. The second reaches 28 past the right edge, and the 2 taken off the step
        // makes the copies overlap.
        city->setPosition(sc.leftEdge + (i - 1) * (cityW_ - 2) - (2 * cityW_ - sc.screenW - 30), feet - 736);
        city_.emplace_back(city);
    }

    // Passers-by walk behind the columns.
    auto passer = [&](platform::DisplayObject* o, double speed, std::string name = {}) {
        o->setAlpha(0);
        passers_.push_back({.obj = o, .speed = speed, .isFront = false, .myName = std::move(name)});
    };
    platform::Group* dog = figure(g, "dog", 0.18, 0.3, -30, 75, 0.34);
    grow(*dog, 1.5);
    dog->setPosition(0, baseY - 250);
    passer(dog, 25);
    platform::Image* elephant = createFrames(stage, g, info().dir, "elephant");
    elephant->setAnchor(0.5, 1);
    grow(*elephant, 2.4);
    elephant->setPosition(0, baseY - 90);
    passer(elephant, 50);
    auto* chicken = stage.create<platform::Group>(g);
    auto* chickenShadow = stage.create<platform::Image>(chicken, std::string(gameDir) + "shadow.png", 735, 110);
    chickenShadow->setScale(0.35, 0.5);
    chickenShadow->setPosition(0, 220);
    chickenShadow->setBlend(platform::BlendMode::multiply);
    chickenShadow->setAlpha(0.38);
    const std::string elephantDir = game::getInteractionDir("elephant").value_or("interactions/elephant/");
    platform::Sprite* sprite = createChickenSprite(stage, chicken, elephantDir);
    // The negative x scale mirrors the chicken. It applies to the sprite alone, as the passer that
    // moves along the street is the surrounding group.
    sprite->setScale(-1.4 * sprite->xScale(), 1.4 * sprite->yScale());
    sprite->setSequence("run_part1");
    chicken_ = sprite;
    chicken->setPosition(0, baseY - 300);
    passer(chicken, 50, "chicken");
    for (const char* type : {"char1", "char2", "char3"}) {
        platform::Image* c = createFrames(stage, g, info().dir, type);
        c->setAnchor(0.5, 1);
        grow(*c, 2.3);
        c->setPosition(0, baseY - 80);
        passer(c, 25);
    }

    // One copy more than covers the screen, so that there is one to move round: 1024 / 768 rounds
    // up to 2, plus 1 makes 3. The road lines are counted in the same way.
    const int columns = static_cast<int>(std::ceil(sc.screenW / columnSpacing)) + 1;
    for (int i = 1; i <= columns; ++i) {
        platform::Image* c = createFrames(stage, g, info().dir, "column");
        c->setAnchor(0, 1);
        grow(*c, 1.7);
        c->setPosition(sc.leftEdge + (i - 1) * columnSpacing - 60, baseY);
        columns_.emplace_back(c);
    }
    stage.create<platform::Line>(g, std::vector<platform::Point>{{sc.leftEdge, baseY}, {sc.rightEdge, baseY}}, 4,
                                 platform::Color{0.65, 0.6, 0.6, 1});
    const int lines = static_cast<int>(std::ceil(sc.screenW / roadSpacing)) + 1;
    for (int i = 1; i <= lines; ++i) {
        platform::Image* r = createFrames(stage, g, info().dir, "roadline");
        grow(*r, 1.7);
        r->setPosition(sc.leftEdge + (i - 1) * roadSpacing - 60, feet - 140);
        roadLines_.emplace_back(r);
    }

    // Obstacles lie on the road, in front of everything else of the street.
    auto obstacle = [&](platform::DisplayObject* o, std::string name = {}) {
        o->setAlpha(0);
        grow(*o, 1.5);
        o->setPosition(0, shadowRideY);
        obstacles_.push_back({.obj = o, .speed = roadSpeed, .isFront = true, .myName = std::move(name)});
    };
    obstacle(createFrames(stage, g, info().dir, "banana"));
    obstacle(figure(g, "hedghoc", 0.2, 0.4, -20, 56, 0.6));
    platform::Image* hole = createFrames(stage, g, info().dir, "hole");
    grow(*hole, 1.1);
    obstacle(hole, "hole");
    obstacle(createFrames(stage, g, info().dir, "poo"), "poo");
    platform::Group* om = figure(g, "om", 0.12, 0.25, 0, 60, 0.6);
    grow(*om, 1.1);
    obstacle(om);
    // Has to follow the obstacle call, which puts every obstacle at shadowRideY and would undo the
    // raised position.
    om->setY(shadowRideY - 30);
}

// Plays an idle clip from a random one of two start frames while the eyes follow the board. begin
// uses it when the board arrives, and checkFrame repeats it once during each wait.
void SkateToy::lookAtBoard() {
    const int startFr = pick(1, 2) == 1 ? 118 : 155;
    // The choices are made before the clip starts and captured by value, so the mouth callback
    // gives the same answer however often it is asked. Half the time the mouth opens; otherwise
    // "look" is twice as likely as "funny".
    const bool open = pick(1, 2) == 1;
    static constexpr std::array<const char*, 3> looks{"look", "look", "funny"};
    const std::string type = looks[static_cast<std::size_t>(pick(1, 3) - 1)];
    // The start frame has to match its clip: 118 belongs to idle2 and 155 to idle3. The mouth cues
    // take the same number as their offset.
    host().initAnim(
        startFr == 118 ? "idle2" : "idle3",
        {.startFr = startFr, .flexEyes = true, .mouth = [open, type, startFr](const creature::ClipMouthParams& ctx) {
             if (open) return creature::openMouthCue(ctx, {.closeAfter = true, .frameOffset = startFr});
             return creature::createMouthExpr(ctx, {.type = type, .frameOffset = startFr});
         }});
    host().setFollowData(creature::FollowRequest{.obj = board_.get(), .lookDur = 50, .pauseDur = 30, .skipHead = true});
}

// Starts a ride. Leaving State::idle at once makes a second tap do nothing and stops the idle
// count, while the board slides to the middle and the creature plays a short lead-in clip.
void SkateToy::tapBoard() {
    if (state_ != State::idle || ending_ || destroyed_) return;
    host().setFollowData(std::nullopt);
    state_ = State::slideToCenter;
    playSound("music");
    // Only the shadow's height is animated; checkFrame copies its x from the board.
    s_.animators.moveXY(
        {.obj = shadow_.get(), .y = shadowRideY, .dur = 1000, .ease = Ease::outQuad, .transIndex = common::Slot::move});
    s_.animators.moveXY({.obj = board_.get(),
                         .x = s_.screen.halfW,
                         .y = boardRideY,
                         .dur = 1000,
                         .ease = Ease::outQuad,
                         .transIndex = common::Slot::move});
    host().initAnim("idle4", {.stopsAll = true,
                              .soft = false,
                              .endFr = 10,
                              .skipTransition = false,
                              .animOnCompleteCust =
                                  [this](const creature::ClipCompletion&) {
                                      if (destroyed_) return;
                                      // Something from the last ride may still be registered,
                                      // since scrollStep stops moving it when the street stops.
                                      // Left in place, it would keep clipStep from sending
                                      // anything new.
                                      if (passing_) {
                                          if (auto* o = passing_->obj.get()) o->setAlpha(0);
                                          passing_.reset();
                                      }
                                      state_ = State::skate;
                                      clipStep("skate_jumpOn");
                                  },
                              .onCompleteIsFromInter = true});
}

// Gives the second field of the legs' part id, or an empty string when there are no legs or no
// such field. An empty result matches neither exception in clipStep.
std::string SkateToy::legsType() const {
    const characters::PartSlot slot = host().getCurPart({.id = "legs", .num = 1});
    // A creature without legs in the first slot keeps every clip.
    if (slot.obj.get() == nullptr || !slot.id) return {};
    return std::string(characters::field(*slot.id, 1).value_or(""));
}

// Chooses and starts the next clip of the ride. The order matters: the choice comes first, then
// the object to meet it, then the swaps for certain legs, and only then are the history, the pose
// table and the counters updated with the clip that really plays. A running jump-off is never
// interrupted.
void SkateToy::clipStep(std::optional<std::string> requested, bool force) {
    if (destroyed_) return;
    if (const creature::CurAnim* cur = host().getCurAnim(); cur != nullptr && cur->id == "skate_jumpOff") return;

    std::string clip;
    // A ride that has had its full number of clips ends here even if another clip was requested;
    // force skips this check.
    if (rideClips_ >= clipsPerRide && !force) {
        clip = "skate_jumpOff";
        state_ = State::jumpingOff;
    } else if (requested) {
        clip = *requested;
    } else {
        clip = clipPool[static_cast<std::size_t>(pick(1, clipPool.size()) - 1)];
    }
    const bool fullHistory = history_.size() == 3;
    const bool hadJump = std::find(history_.begin(), history_.end(), "skate_jump") != history_.end();
    // While something is still passing, no second object is sent and no jump is imposed. Otherwise
    // three clips without a jump bring one: after jump-on, idle and roll the fourth clip becomes a
    // jump, whatever was picked. The jump-on itself, with rideClips_ at 0, brings no object.
    if (clip != "skate_jumpOff" && !passing_) {
        if (fullHistory && !hadJump) clip = "skate_jump";
        if (rideClips_ > 0) sendObject(clip);
    }

    const std::string legs = legsType();
    if (clip == "skate_jumpOff") {
        fadeOutSound("music", musicJumpOffFadeMs);
    } else if (clip == "skate_roll" && legs == "T14") {
        // These swaps come after sendObject without harm, since they neither add nor remove a jump
        // and the object sent still suits the clip.
        clip = pick(1, 2) == 1 ? "skate_idle" : "skate_trick1";
    } else if (clip == "skate_trick2" && legs == "T10") {
        static constexpr std::array<const char*, 3> others{"skate_idle", "skate_roll", "skate_trick1"};
        clip = others[static_cast<std::size_t>(pick(1, 3) - 1)];
    }
    // Keeps the last three clips, the window that the jump rule above looks at.
    if (history_.size() == 3) history_.pop_front();
    history_.push_back(clip);
    coord_ = getBoardCoord(clip);
    ++rideClips_;
    ++totalClips_;

    creature::MouthFunction mouth;
    // Only these two obstacles draw a face during the jump; in other cases the mouth function
    // stays empty.
    if (clip == "skate_jump" && passing_ && (passing_->myName == "poo" || passing_->myName == "hole")) {
        const bool dislike = pick(1, 2) == 1;
        mouth = [dislike](const creature::ClipMouthParams& ctx) {
            if (dislike) return creature::createMouthExpr(ctx, {.type = "dislike"});
            return creature::createMouthExpr(ctx, {.type = "scared", .skipScream = true});
        };
    }
    started_.push_back(clip);
    // The completion callback is what keeps the ride going: each clip calls clipStep for the next
    // one, and the jump-off calls resetRide instead.
    const creature::CurAnim* now = host().initAnim(clip, {.stopsAll = true,
                                                          .soft = false,
                                                          .skipTransition = false,
                                                          .mouth = std::move(mouth),
                                                          .animOnCompleteCust =
                                                              [this, clip](const creature::ClipCompletion&) {
                                                                  if (destroyed_) return;
                                                                  if (clip == "skate_jumpOff")
                                                                      resetRide();
                                                                  else
                                                                      clipStep();
                                                              },
                                                          .onCompleteIsFromInter = true});
    // Frame events are added only if the requested clip is the one now running, so they cannot
    // land on another clip.
    if (now != nullptr && now->id == clip) addClipEvents(clip);
}

// Places an object off the left edge and makes it the passing one: an obstacle for a jump, a
// passer-by for other clips. It then travels right in scrollStep until it has left the screen.
void SkateToy::sendObject(const std::string& clip) {
    const bool jump = clip == "skate_jump";
    std::vector<Passer>& list = jump ? obstacles_ : passers_;
    int& last = jump ? lastObstacle_ : lastPasser_;
    int index = 0;
    // Draws again until the pick differs from the last one, so each list needs at least two
    // entries for the loop to end.
    do index = static_cast<int>(pick(1, static_cast<long>(list.size())));
    while (index == last);
    last = index;
    const Passer& chosen = list[static_cast<std::size_t>(index - 1)];
    platform::DisplayObject* o = chosen.obj.get();
    if (o == nullptr) return;
    if (!jump && chosen.myName == "chicken") startChickenRun();
    const double lead = jump ? 800 : 40;
    // rideClips_ is 1 on the clip right after the jump-on; the first passer-by of a ride then
    // starts 400 further out.
    const double extra = rideClips_ == 1 && !jump ? 400 : 0;
    // With the left edge at 0 and a width of 200, an obstacle starts at -100 - 800 = -900 and
    // needs 15 steps at full road speed to bring its centre to the edge. A passer-by starts at
    // -140.
    o->setX(s_.screen.leftEdge - objWidth(*o) / 2 - lead - extra);
    o->setAlpha(1);
    passing_ = chosen;
}

// Ties sounds, street and shadow to frames of the clip just started, so it has to run after
// initAnim. A new clip drops the events of the old one.
void SkateToy::addClipEvents(const std::string& clip) {
    // Each action is wrapped in a check of destroyed_, so an event that fires after destroy has no
    // effect.
    auto at = [&](int frame, std::function<void()> action) {
        host().addCustomEvent(frame, [this, action = std::move(action)] {
            if (!destroyed_) action();
        });
    };
    if (clip == "skate_jumpOn") {
        at(1, [this] { playSound("skate_jump_on"); });
        at(5, [this] { startAccel(); });
        // The creature's own shadow goes while it rides and comes back at frame 18 of the
        // jump-off; the board's shadow is a separate image.
        at(18, [this] { host().toggleShadowVisible(false); });
        at(22, [this] { playSound("skate_loop"); });
    } else if (clip == "skate_jump") {
        at(17, [this] { playSound("skate_jump"); });
        at(30, [this] { playSound("skate_loop"); });
    } else if (clip == "skate_jumpOff") {
        at(1, [this] { playSound("skate_step_down"); });
        at(5, [this] { startDeccel(); });
        at(16, [this] {
            s_.animators.moveXY({.obj = shadow_.get(),
                                 .y = shadowEndY,
                                 .dur = 400,
                                 .ease = Ease::outQuad,
                                 .transIndex = common::Slot::move});
        });
        at(18, [this] { host().toggleShadowVisible(true); });
    } else {
        at(1, [this] { playSound("skate_loop"); });
    }
}

// Starts a sound under one of three rules: music loops and tells the host that other music is
// playing, the rolling loop is left running if it already plays, and the rest restart from the
// beginning.
void SkateToy::playSound(const std::string& id) {
    platform::Group* back = host().back();
    if (back == nullptr) return;
    common::SoundsTable* table = back->attached<common::OwnedResources>().soundsTable.get();
    if (table == nullptr) return;
    common::Sounds& sounds = s_.sounds;
    if (id == "music") {
        host().setOtherMusicPlays(true);
        sounds.playSound({.soundsTable = table, .id = "music", .loops = -1});
        return;
    }
    if (id == "skate_loop") {
        if (!sounds.isSoundPlaying(*table, id)) sounds.playSound({.soundsTable = table, .id = id, .loops = -1});
        return;
    }
    // A board sound replaces the rolling loop and any jump sound, which is why the jump clip
    // starts the loop again at frame 30. The chicken's sound plays on top of them.
    if (id != "elephant_chicken") {
        sounds.stopSound({.soundsTable = table, .id = "skate_loop"});
        sounds.stopSound({.soundsTable = table, .id = "skate_jump"});
    }
    sounds.playSound({.soundsTable = table, .id = id, .stopCurrent = true});
}

void SkateToy::fadeOutSound(const std::string& id, double ms) {
    platform::Group* back = host().back();
    if (back == nullptr) return;
    common::SoundsTable* table = back->attached<common::OwnedResources>().soundsTable.get();
    if (table != nullptr) s_.sounds.stopSound({.soundsTable = table, .id = id, .fadeOut = ms});
}

// The factor starts at 0.1 because scrollStep returns at 0 and would never speed up. The first
// step therefore moves the road by 60 * 0.1 = 6.
void SkateToy::startAccel() {
    scroll_ = Scroll::accel;
    factor_ = 0.1;
    s_.animators.gradualAlpha(
        {.obj = scenery_.get(), .v1 = 1, .dur = 1000, .ease = Ease::linear, .transIndex = common::Slot::alpha});
}

// Begins at 0.8 whatever the speed was, and scrollStep lowers it by 0.2 at a time: 0.6, 0.4, 0.2,
// 0. The chicken is stopped only when the street has faded out.
void SkateToy::startDeccel() {
    scroll_ = Scroll::deccel;
    factor_ = 0.8;
    s_.animators.gradualAlpha({.obj = scenery_.get(),
                               .v1 = 0,
                               .dur = 1000,
                               .del = 200,
                               .ease = Ease::linear,
                               .func = [this] { detachChicken(); },
                               .transIndex = common::Slot::alpha});
}

// Runs the three parts as an endless cycle, each part's end starting the next and the third
// leading back to the first. Any earlier listener is removed beforehand, and the new one is set
// before play so that no ending is missed.
void SkateToy::startChickenRun() {
    platform::Sprite* sprite = chicken_.get();
    if (sprite == nullptr) return;
    detachChicken();
    chickenListener_ = true;
    // The listener holds its own reference to the sprite and checks it on each event.
    sprite->setListener([this, ref = chicken_](const platform::SpriteEvent& e) {
        platform::Sprite* s = ref.get();
        if (s == nullptr || e.phase != platform::SpritePhase::ended) return;
        if (e.sequence == "run_part1") {
            s->setSequence("run_part2");
            s->play();
            playSound("elephant_chicken");
        } else if (e.sequence == "run_part2") {
            s->setSequence("run_part3");
            s->play();
        } else if (e.sequence == "run_part3") {
            s->setSequence("run_part1");
            s->play();
        }
    });
    sprite->setSequence("run_part1");
    sprite->play();
}

// The flag makes repeated calls harmless, and several paths call this: the end of the fade, the
// chicken leaving the screen, a new run, destroy and the destructor.
void SkateToy::detachChicken() {
    if (!chickenListener_) return;
    chickenListener_ = false;
    if (platform::Sprite* s = chicken_.get()) {
        s->setListener({});
        s->pause();
    }
}

// Advances the toy by one frame. Idle time is counted even without a board, while the steps after
// it need one. When the wait runs out, the method returns right after endStep, as that may already
// have destroyed the toy.
void SkateToy::checkFrame() {
    if (destroyed_ || !started_flag_) return;
    ++frameCount_;
    if (state_ == State::idle && !ending_) {
        const int limit = totalClips_ > 6 ? idleLimitShort_ : idleLimitLong_;
        // With a limit of 100 the count rises on 100 calls and the next one ends the toy.
        if (idleCount_ < limit) {
            ++idleCount_;
            if (idleCount_ == idleLookFrame) lookAtBoard();
        } else {
            idleCount_ = 0;
            endStep();
            return;
        }
    }
    platform::DisplayObject* board = board_.get();
    if (board == nullptr) return;
    if (platform::DisplayObject* shadow = shadow_.get()) {
        shadow->setX(board->x());
        // The shadow fades and shrinks as the board rises. While riding the gap is -34 - (-74) =
        // 40, giving alpha 0.6 and full size; from 300 upward it stays at alpha 0.1 and half size.
        // The clamp keeps higher jumps within that range.
        const double gap = std::clamp(shadow->y() - board->y(), 40.0, 300.0);
        const double alpha = common::twoDistMatch(gap, 40, 300, 0.6, 0.1);
        shadow->setAlpha(alpha);
        const double s = common::twoDistMatch(alpha, 0.1, 0.6, 0.5, 1);
        shadow->setScale(s, s);
    }
    scrollStep();
    applyBoardPose();
}

// Moves the street by the current speed factor. Every sixth frame the factor changes, so speeding
// up from 0.1 to 1 takes nine changes and slowing down from 0.8 to 0 takes four.
void SkateToy::scrollStep() {
    if (scroll_ == Scroll::none || factor_ <= 0) return;
    if (frameCount_ % 6 == 0) {
        if (scroll_ == Scroll::accel) {
            factor_ += 0.1;
            // Adding 0.1 repeatedly can stop a hair below 1, hence the small tolerance; the
            // slowdown has the same one at 0. Setting the exact value ends the phase cleanly.
            if (factor_ >= 1 - 1e-9) factor_ = 1, scroll_ = Scroll::run;
        } else if (scroll_ == Scroll::deccel) {
            factor_ -= 0.2;
            if (factor_ <= 1e-9) factor_ = 0, scroll_ = Scroll::none;
        }
    }
    if (factor_ <= 0) return;
    const double left = s_.screen.leftEdge;
    // Each ring moves right; once its first copy has come on screen the last one goes before it.
    auto ring = [&](auto& list, double speed, double spacing) {
        for (auto& r : list)
            if (auto* o = r.get()) o->setX(o->x() + speed * factor_);
        if (list.empty()) return;
        platform::DisplayObject* first = list.front().get();
        platform::DisplayObject* last = list.back().get();
        // The list has to stay ordered from left to right, as front and back decide which copy
        // moves and where to.
        if (first != nullptr && last != nullptr && first->x() > left - wrapMargin) {
            last->setX(first->x() - spacing);
            // Turns the list by one place to match the new positions: A, B, C becomes C, A, B.
            std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
        }
    };
    ring(city_, citySpeed, cityW_ - 2);
    ring(columns_, columnSpeed, columnSpacing);
    ring(roadLines_, roadSpeed, roadSpacing);
    if (passing_) {
        platform::DisplayObject* o = passing_->obj.get();
        if (o == nullptr) {
            passing_.reset();
        } else if (o->x() < s_.screen.rightEdge + objWidth(*o) / 2 + 40) {
            o->setX(o->x() + passing_->speed * factor_);
        } else {
            if (passing_->myName == "chicken") detachChicken();
            o->setAlpha(0);
            passing_.reset();
        }
    }
}

// Puts the board where the table for the current clip wants it. The positions are absolute, so a
// frame without an entry simply keeps the last one.
void SkateToy::applyBoardPose() {
    platform::DisplayObject* board = board_.get();
    if (!coord_ || board == nullptr) return;
    const creature::CurAnim* cur = host().getCurAnim();
    if (cur == nullptr) return;
    const auto entry = coord_->find(cur->frame);
    if (entry == coord_->end()) return;
    const BoardPose& pose = entry->second;
    // While the creature is still blending into the clip, the board glides to the pose over the
    // same duration instead of snapping there.
    if (cur->state == creature::ClipState::waitForTrans) {
        // Both glides start together, so an active rotation means they are already under way and
        // must not be restarted on each frame.
        if (s_.slots.transActive(board, common::Slot::rotation)) return;
        s_.animators.moveXY({.obj = board,
                             .x = pose.x,
                             .y = pose.y,
                             .dur = cur->transDur,
                             .ease = Ease::linear,
                             .transIndex = common::Slot::move});
        s_.animators.rotateObj({.obj = board,
                                .v1 = pose.rot,
                                .dur = cur->transDur,
                                .ease = Ease::linear,
                                .transIndex = common::Slot::rotation});
        return;
    }
    board->setPosition(pose.x, pose.y);
    board->setRotation(pose.rot);
}

// Answers whether the toy takes the drag. It refuses while idle or ending, takes it without effect
// during the slide and the jump-off, and turns it into a clip during the ride.
bool SkateToy::interCharDrag(const std::string& defaultAnim) {
    if (ending_ || destroyed_) return false;
    if (state_ == State::idle) return false;
    if (state_ != State::skate) return true;
    // Until the creature is up on the board, a new clip would drop the jump-on's frame events and
    // the street would never start: the drag is taken and does nothing.
    const creature::CurAnim* cur = host().getCurAnim();
    if (cur == nullptr || (cur->id == "skate_jumpOn" && cur->frame < 18)) return true;
    const double now = s_.engine.now();
    // The time is stored only for drags that pass this check, so ignored ones do not lengthen the
    // pause.
    if (now - lastDrag_ <= dragGuardMs) return true;
    lastDrag_ = now;
    if (defaultAnim == "moveRightSoft" || defaultAnim == "moveRightHard" || defaultAnim == "moveHeadRight" ||
        defaultAnim == "pushDown") {
        clipStep("skate_jumpOff", true);
        // Set here because a forced clipStep leaves the state alone. Further drags then end at the
        // state check above.
        state_ = State::jumpingOff;
    } else if (defaultAnim == "moveLeftSoft" || defaultAnim == "moveLeftHard" || defaultAnim == "moveHeadLeft") {
        platform::DisplayObject* o = passing();
        // An obstacle still to the left of the board has yet to be met, so a roll is not started
        // in place of the jump over it.
        const bool obstacleComing =
            o != nullptr && passing_->isFront && board_.get() != nullptr && o->x() < board_->x();
        if (!obstacleComing) clipStep("skate_roll");
    } else if (defaultAnim == "pullUp") {
        clipStep("skate_jump");
    }
    return true;
}

// Ends the toy after an idle that lasted too long: the music fades while the board slides out, and
// destroy follows about three seconds later. ending_ blocks taps, drags and a second idle count
// meanwhile.
void SkateToy::endStep() {
    ending_ = true;
    platform::DisplayObject* board = board_.get();
    if (board == nullptr) return destroy();
    // Clears any slide still running, so that it cannot work against the one out of the screen.
    s_.slots.cancelAllTrans(board);
    fadeOutSound("music", endFadeMs);
    board->setTouchListener({});
    s_.animators.moveXY({.obj = board,
                         .x = hideX_,
                         .dur = 1000,
                         .ease = Ease::outQuad,
                         .func =
                             [this] {
                                 platform::DisplayObject* b = board_.get();
                                 if (b == nullptr || destroyed_) return;
                                 // The wait lives in the board's slot, so it dies with the board.
                                 s_.animators.moveXY({.obj = b,
                                                      .x = b->x(),
                                                      .dur = 5,
                                                      .del = endFadeMs,
                                                      .start =
                                                          [this] {
                                                              if (auto* bb = board_.get())
                                                                  s_.slots.cancelTrans(bb, common::Slot::move);
                                                              destroy();
                                                          },
                                                      .transIndex = common::Slot::move});
                             },
                         .transIndex = common::Slot::move});
}

// Can be called more than once, as the flag lets only the first call through. The chicken has to
// be detached before chicken_ is cleared, or its sprite could no longer be reached. The host is
// told last, when the toy holds none of its display objects any more.
void SkateToy::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    host().setOtherMusicPlays(false);
    detachChicken();
    board_ = nullptr;
    shadow_ = nullptr;
    scenery_ = nullptr;
    city_.clear();
    columns_.clear();
    roadLines_.clear();
    obstacles_.clear();
    passers_.clear();
    passing_.reset();
    chicken_ = nullptr;
    host().interEnded();
}

}  // namespace code_interactions::skate
