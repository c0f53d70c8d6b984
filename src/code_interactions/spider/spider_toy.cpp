/*
 * Runs the spider's visit as a state machine driven by the frame count in checkFrame, the events
 * of the sprite's own sequences, touches and the callbacks of finished moves. Thread, spider and
 * touch square share one group, so one vertical move or one swing carries them together; moves use
 * the moveY slot and swings the rotation slot, which lets the spider sway while it travels. A
 * touch or an expired hang time just changes `state_`, and spriteEvent acts on it at a later
 * sprite event. The paths meet in climb and climbed, which lead to another descent or through end
 * to destroy.
 */
#include "code_interactions/spider/spider_toy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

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

// The music comes from this directory, while the spider's other sounds load from the toy's own
// `soundDir`.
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
    // Kinds 1 and 2 both start with a laugh and differ just in the mouth sequence, so a laugh
    // comes up two times in three and the scared mouth once.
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
    // One pass takes 500 ms for movingDown, 1000 for idle, 500 for movingUpIdle and 500 for
    // touched. The loop settings matter to spriteEvent: it waits for the `ended` phase of
    // movingDown and touched, and for the `loop` phase of idle.
    return createNamedSprite(stage, parent, dir, "spider",
                             {{.name = "movingDown", .ms = 10 * 1000.0 / 20, .loops = 1},
                              {.name = "idle", .ms = 12 * 1000.0 / 12, .loops = 0},
                              {.name = "movingUpIdle", .ms = 8 * 1000.0 / 16, .loops = 0},
                              {.name = "touched", .ms = 10 * 1000.0 / 20, .loops = 1}});
}

SpiderToy::~SpiderToy() {
    // Clip callbacks hold a token of this lifetime and test it before they use `this`. Ending it
    // here covers a toy deleted without destroy, when a clip may still finish later.
    life_.end();
}

// Like the two getters below, this gives null before begin has built the thread and again after
// destroy.
platform::Group* SpiderToy::group() const {
    return group_.get();
}
platform::Sprite* SpiderToy::spider() const {
    return spider_.get();
}
platform::Rect* SpiderToy::touchArea() const {
    return square_.get();
}
bool SpiderToy::touchable() const {
    // Still true in `touched`, although spiderTouch takes no second touch then; it turns false
    // when climb sets `fleeing` or `climbing`.
    return state_ == State::atTop || state_ == State::down || state_ == State::leaving || state_ == State::touched;
}
bool SpiderToy::onLeft() const {
    const platform::Group* g = group_.get();
    // The side is read from the mirroring that descent sets, not from the x position. Without a
    // group the answer is false.
    return g != nullptr && g->xScale() < 0;
}

// The sides of the design's width, not of a wide screen's, so that the spider comes down beside a
// creature standing in the middle however wide the screen.
double SpiderToy::leftSide() const {
    // The larger value wins. With halfW 384 and fullW 768 the design starts at 0: a wide screen
    // whose left edge is -100 still gives 0, a narrow one whose edge is 50 gives 50.
    return std::max(s_.screen.leftEdge, s_.screen.halfW - s_.screen.fullW / 2);
}
double SpiderToy::rightSide() const {
    return std::min(s_.screen.rightEdge, s_.screen.halfW + s_.screen.fullW / 2);
}

double SpiderToy::threadLength() const {
    // A screen 1000 high gets a thread of 1300. The group's origin is the upper end of the thread,
    // so the spider sits this far below the group's own y.
    return s_.screen.screenH * 1.3;
}
double SpiderToy::eyesY() const {
    return host().getCurPartPos({.id = "eyes"}, false).y;
}
double SpiderToy::hangY() const {
    // Gives the group's y, not the spider's. Adding the thread length back puts the spider at the
    // eyes plus 200, below them since y grows downwards; the eyes are read afresh at each call, so
    // the result moves with the creature.
    return eyesY() - threadLength() + dropBelowEyes;
}

void SpiderToy::play(const std::string& id) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id});
}

void SpiderToy::playSequence(const char* name) {
    if (platform::Sprite* s = spider_.get()) {
        s->setSequence(name);
        s->play();
    }
}

void SpiderToy::followSpider(bool withPauses) {
    if (spider_.get() == nullptr) return;
    creature::FollowRequest r{
        .obj = platform::Ref<platform::DisplayObject>(spider_.get()), .skipHead = true, .skipLids = true};
    // Set for the long watch after the fright; the short looks keep the request's default
    // durations.
    if (withPauses) r.lookDur = 40, r.pauseDur = 15;
    host().setFollowData(r);
}

void SpiderToy::begin() {
    // An `idleFramesLong` of 340 gives 340 * 1.2 / 3 = 136 counted frames. Rounding comes before
    // the cast, which would otherwise cut the fraction off.
    hangTime_ = static_cast<int>(std::lround(info().idleFramesLong * 1.2 / 3));
    state_ = State::down;
    platform::Group* front = host().front();
    if (front == nullptr) return;
    buildThread();
    loadSounds(*front,
               {{.id = "spider_down", .fileName = "spider_down.mp3"},
                {.id = "spider_up", .fileName = "spider_up.mp3"},
                {.id = "spider_touch", .fileName = "spider_touch.mp3"},
                {.id = "music", .fileName = "music_spider.mp3", .dir = std::string(musicDir)}},
               info().soundDir);
    // Needs the group from buildThread and the loaded sounds, since the start of the move plays
    // one. The 0 is not used: the first descent sets its own delay.
    descent(0);
    s_.listeners.addTouchListener(spider_.get());
    s_.listeners.addTouchListener(square_.get());
    s_.animators.swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = group_.get(),
                                                                        .v1 = -swayDeg,
                                                                        .v2 = swayDeg,
                                                                        .dur = swayQuarterMs,
                                                                        .transIndex = common::Slot::rotation,
                                                                        .center = 0}));
    // destroy takes this back, so a toy that has begun must get there for the flag to be cleared.
    host().setOtherMusicPlays(true);
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = "music", .loops = -1});
}

void SpiderToy::buildThread() {
    platform::Stage& stage = s_.engine.stage();
    const double length = threadLength();
    auto* group = stage.create<platform::Group>(host().front());
    s_.slots.initTransitions(*group);
    group_ = group;
    // The thread runs down from the group's origin, so a rotation of the group swings the spider
    // about the top of the thread like a pendulum.
    stage.create<platform::Line>(group, std::vector<platform::Point>{{0, 0}, {0, length}}, threadWidth,
                                 platform::Color{0, 0, 0, 1});
    platform::Sprite* sprite = createSprite(stage, group, info().dir);
    sprite->setPosition(10, length);
    sprite->setListener([this](const platform::SpriteEvent& e) { spriteEvent(e); });
    spider_ = sprite;
    // A child's finger need not find the legs: the whole square around the spider answers as the
    // spider does.
    auto* square = stage.create<platform::Rect>(group, touchSquare, touchSquare);
    // Centred on the spider and in the same group, the square follows the descents and swings
    // without any code of its own.
    square->setPosition(sprite->x(), sprite->y());
    square->setVisible(false);
    square->setHitTestable(true);
    square_ = square;
    sprite->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return spiderTouch(e); };
    // Out of reach, the square lets the touch go on to the creature behind it.
    square->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        if (state_ != State::atTop && state_ != State::down && state_ != State::leaving) return false;
        return spiderTouch(e);
    };
}

// The first descent sets off at once on a side drawn at random; each later one waits `delay` at
// the top and comes down on the other side.
void SpiderToy::descent(double delay) {
    platform::Group* g = group_.get();
    if (g == nullptr || ending()) return;
    const common::ScreenMetrics& sc = s_.screen;
    bool left = false;
    if (descents_ == 0) {
        left = pick(1, 2) == 1;
        delay = 1;
    } else {
        state_ = State::atTop;
        // Must be read before the scale is set below, because onLeft looks at the scale left by
        // the previous descent.
        left = !onLeft();
    }
    // With leftSide at 0 the left range is 250 to 400; with rightSide at 768 the right one is 368
    // to 518. Both ends are whole numbers because the draw works on longs.
    const auto x = static_cast<double>(
        left ? pick(static_cast<long>(leftSide() + sideNear), static_cast<long>(leftSide() + sideFar))
             : pick(static_cast<long>(rightSide() - sideFar), static_cast<long>(rightSide() - sideNear)));
    g->setXScale(left ? -1 : 1);
    const double screenTop = info().feetDistFromBot - sc.screenH;
    // Puts the spider itself 200 above the top of the screen, as the thread length cancels out
    // once it is added back. climb returns to this same y.
    topY_ = screenTop - threadLength() - dropBelowEyes;
    // The group jumps to the top here, before the delay runs, so the spider waits out of sight
    // during the pause.
    g->setPosition(x, topY_);
    // Keeps keepLevel from starting a move of its own in the moveY slot during the descent.
    resting_ = false;
    // The bounce of the elastic ease grows with the distance: on a screen taller than the design's
    // the spider first falls the extra height straight, as fast as the bounce sets off, and
    // bounces over the design's distance only, so that it never dives below the floor.
    const double extra = std::max(0.0, sc.screenH - sc.fullH);
    // Example: with screenH 1300, fullH 1100, feetDistFromBot 100 and eyes at -500, the whole way
    // is 1100. The straight fall takes 200 and the bounce 900, just what a screen 1100 high would
    // need.
    if (extra <= 0) {
        s_.animators.moveXY({.obj = g,
                             .y = hangY(),
                             .spd = descentSpeed,
                             .del = delay,
                             .ease = Ease::outElastic,
                             .start = [this] { descentStarts(); },
                             .func = [this] { resting_ = true; },
                             .transIndex = common::Slot::moveY});
        return;
    }
    s_.animators.moveXY({.obj = g,
                         .y = topY_ + extra,
                         .spd = straightFallSpeed,
                         .del = delay,
                         .ease = Ease::linear,
                         .start = [this] { descentStarts(); },
                         .func = [this] { bounce(); },
                         .transIndex = common::Slot::moveY});
}

// Carries on from where the straight fall stopped. The target is computed now, so it fits the eyes
// even if the creature moved meanwhile.
void SpiderToy::bounce() {
    s_.animators.moveXY({.obj = group_.get(),
                         .y = hangY(),
                         .spd = descentSpeed,
                         .ease = Ease::outElastic,
                         .func = [this] { resting_ = true; },
                         .transIndex = common::Slot::moveY});
}

// The descent sets off: the creature takes fright and watches the spider for a moment.
void SpiderToy::descentStarts() {
    if (ending()) return;
    ++descentsStarted_;
    play("spider_down");
    followSpider(false);
    fright();
    // A timer left from an earlier descent would clear the follow data in the middle of this look.
    myTimer_.cancel();
    myTimer_ = s_.engine.timers().start(
        life_.token(), {.delay = eyesFollowMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) {
                            host().setFollowData(std::nullopt);
                        }});
    playSequence("movingDown");
    // A touch during the pause has already set `touched`, and that must survive here. The climbing
    // sequence does not answer it, so the reaction waits for the events of the movingDown sequence
    // started above.
    if (state_ == State::atTop) state_ = State::down;
}

void SpiderToy::fright() {
    // One fright in four is crying, which also runs longer: to frame 75 instead of 50.
    const bool cry = pick(1, 4) == 1;
    const platform::LifeToken alive = life_.token();
    host().initAnim(cry ? "sadCry" : "scared", {.stopsAll = true,
                                                .endFr = cry ? 75 : 50,
                                                .flexEyes = true,
                                                .animOnCompleteCust =
                                                    [this, alive](const creature::ClipCompletion&) {
                                                        if (alive) frightOver();
                                                    },
                                                .onCompleteIsFromInter = true});
}

// Over the fright, the creature keeps an eye on the spider, sad or still scared.
void SpiderToy::frightOver() {
    // If the clip ends before the one-second look is over, the pending timer would wipe out the
    // follow data set on the next line.
    myTimer_.cancel();
    followSpider(true);
    host().initAnim(pick(1, 3) == 1 ? "idleSad" : "scaredLoop", {.flexEyes = true, .loops = 3});
}

void SpiderToy::checkFrame() {
    if (state_ == State::idle || state_ == State::done) return;
    if (state_ == State::down) countHang();
    // Independent of the hang time: a spider in `leaving` still keeps level until climb clears
    // `resting_`.
    if (resting_) keepLevel();
}

void SpiderToy::countHang() {
    // With a hang time of 136, the first 136 frames raise the count and the next one switches to
    // `leaving`. Counting starts with the descent, not with the rest at the bottom, and the reset
    // prepares the next visit.
    if (hangCount_ < hangTime_) {
        ++hangCount_;
    } else {
        hangCount_ = 0;
        state_ = State::leaving;
    }
}

// Every so often the resting spider follows the eyes up or down, when they have gone far.
void SpiderToy::keepLevel() {
    // Fifteen calls just count and the sixteenth compares, so the eyes' position is not asked for
    // at each frame.
    if (followCount_ < followEvery - 1) {
        ++followCount_;
        return;
    }
    followCount_ = 0;
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    const double target = hangY();
    // A difference of exactly 100 is still left alone; small movements of the head do not drag the
    // spider along.
    if (std::abs(g->y() - target) <= followThreshold) return;
    s_.animators.moveXY(
        {.obj = g, .y = target, .spd = followSpeed, .ease = Ease::linear, .transIndex = common::Slot::moveY});
}

bool SpiderToy::spiderTouch(const platform::TouchEvent& e) {
    // Later phases of a touch and touches out of reach are still reported as handled, so on the
    // sprite itself they do not pass through. The square filters by state before it calls here.
    if (e.phase != platform::TouchPhase::began) return true;
    if (state_ != State::atTop && state_ != State::down && state_ != State::leaving) return true;
    play("spider_touch");
    // No reaction starts here beyond the sound: spriteEvent sees this state at its next idle or
    // movingDown event and calls pushAway.
    state_ = State::touched;
    resting_ = false;
    s_.listeners.removeTouchListener(spider_.get());
    s_.listeners.removeTouchListener(square_.get());
    return true;
}

// The sprite's own story: the descent's frames give way to the idle loop; a spider whose time is up
// climbs at the end of a loop, and a touched one flails at its next frame and flees once that is over.
void SpiderToy::spriteEvent(const platform::SpriteEvent& e) {
    if (state_ == State::done) return;
    // Tested before the touch: a touch that lands just as the descent's frames end first gets the
    // idle loop, and is answered by an event of that.
    if (e.sequence == "movingDown" && e.phase == platform::SpritePhase::ended) {
        playSequence("idle");
        return;
    }
    if (e.sequence == "idle" || e.sequence == "movingDown") {
        // Waiting for the `loop` phase lets the idle pass finish before the sequence changes. A
        // hang time that runs out during movingDown is also held until idle has looped once.
        if (state_ == State::leaving && e.sequence == "idle" && e.phase == platform::SpritePhase::loop) {
            playSequence("movingUpIdle");
            climb();
        } else if (state_ == State::touched) {
            // Runs once per touch, because pushAway switches to the "touched" sequence, whose
            // events no longer reach this branch.
            pushAway();
        }
        return;
    }
    if (e.sequence == "touched" && e.phase == platform::SpritePhase::ended) {
        if (platform::Sprite* s = spider_.get()) s->setListener(nullptr);
        climb();
    }
}

// The touched spider flails and swings wildly; the creature recoils from its side, or laughs at it
// from the left.
void SpiderToy::pushAway() {
    playSequence("touched");
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    const bool leftOfCentre = g->x() < s_.screen.halfW;
    // The laugh is drawn just for a spider left of the middle, one time in four; otherwise the
    // creature recoils.
    if (leftOfCentre && pick(1, 4) == 1) {
        host().initAnim("smileLaugh", {.stopsAll = true, .flexEyes = true});
    } else {
        const bool hard = pick(1, 2) == 1;
        // The creature moves away from the spider: one on the left gives "moveRight". pushOver
        // compares these composed names, so they must change together.
        const std::string clip = std::string(onLeft() ? "moveRight" : "moveLeft") + (hard ? "Hard" : "Soft");
        const platform::LifeToken alive = life_.token();
        host().initAnim(
            clip,
            {.stopsAll = true,
             .endFr = pushEndFr,
             .flexEyes = true,
             .mouth = [&random = s_.engine.random()](const creature::ClipMouthParams&) { return pushMouth(random); },
             .animOnCompleteCust =
                 [this, alive, clip](const creature::ClipCompletion&) {
                     if (alive) pushOver(clip);
                 },
             .onCompleteIsFromInter = true,
             .skipOnCompleteDefault = true});
    }
    // Takes the rotation slot of the gentle sway. The swing is lopsided, 12 degrees to one side
    // and 2 to the other, and mirrored for the other half of the screen.
    s_.animators.swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = g,
                                                                        .v1 = leftOfCentre ? -12.0 : 12.0,
                                                                        .v2 = leftOfCentre ? 2.0 : -2.0,
                                                                        .dur = wildQuarterMs,
                                                                        .transIndex = common::Slot::rotation,
                                                                        .center = 0}));
    followSpider(false);
}

// After a hard recoil the creature walks back to the middle, angry or in dislike; after a soft one
// it stays, in a mood.
void SpiderToy::pushOver(const std::string& clip) {
    if (clip == "moveRightHard" || clip == "moveLeftHard") {
        const bool angry = pick(1, 2) == 1;
        // A creature that recoiled to the right has to come back from the right, hence the
        // matching names.
        host().initAnim(clip == "moveRightHard" ? "walkToCenterFromRight" : "walkToCenterFromLeft",
                        {.startAtClosestX = true, .mouth = [angry](const creature::ClipMouthParams& ctx) {
                             return creature::createMouthExpr(
                                 ctx, {.type = angry ? "angry" : "dislike", .frameOffset = afterPushMouthOffset});
                         }});
        return;
    }
    static constexpr std::array<const char*, 3> moods{"idleSad", "angry", "scaredLoop"};
    // The draw runs from 1 to 3 and the array from 0 to 2, so one is taken off.
    host().initAnim(moods[static_cast<std::size_t>(pick(1, 3) - 1)], {.loops = 3});
}

// Up the thread: slowly, with a mood of the creature's, when its time is up; fast after a touch.
void SpiderToy::climb() {
    // Read before the next line overwrites the state; speed, mood and the way climbed goes on all
    // depend on it.
    const bool fleeing = state_ == State::touched;
    state_ = fleeing ? State::fleeing : State::climbing;
    play("spider_up");
    followSpider(false);
    if (!fleeing) {
        // "idleSad" is listed twice, so it is drawn two times in five, against one in five for
        // "angry".
        static constexpr std::array<const char*, 5> moods{"", "idleSad", "idleSad", "angry", "angryScream"};
        const std::string mood = moods[static_cast<std::size_t>(pick(1, 5) - 1)];
        if (!mood.empty()) host().initAnim(mood, {.stopsAll = true, .flexEyes = true, .loops = 3});
    }
    // Without this, checkFrame could go on calling keepLevel, which would send the spider back
    // towards the eyes during the climb.
    resting_ = false;
    s_.animators.moveXY({.obj = group_.get(),
                         .y = topY_,
                         .spd = fleeing ? fleeSpeed : climbSpeed,
                         .ease = Ease::outQuad,
                         .func = [this] { climbed(); },
                         .transIndex = common::Slot::moveY});
}

void SpiderToy::climbed() {
    host().setFollowData(std::nullopt);
    // A touched spider does not return, however few descents it has made.
    if (state_ == State::fleeing) return end();
    // Counts finished visits: after the first and second climb the count is 1 and 2 and another
    // descent follows, at 3 the toy ends. descent also takes a count of 0 as the sign of the first
    // one.
    ++descents_;
    if (descents_ < maxDescents)
        descent(pauseMs);
    else
        end();
}

void SpiderToy::end() {
    // Keeps a second call from starting the fade and the wait again.
    if (ending()) return;
    state_ = State::ending;
    if (common::SoundsTable* t = sounds()) s_.sounds.stopSound({.soundsTable = t, .id = "music", .fadeOut = endMs});
    platform::Group* g = group_.get();
    if (g == nullptr) return destroy();
    // Serves as a delay rather than a fade: after `endMs`, when the music has had its time to
    // fade, the start callback cancels the alpha change and destroys the toy.
    s_.animators.gradualAlpha({.obj = g,
                               .v1 = 1,
                               .dur = 5,
                               .del = endMs,
                               .start =
                                   [this] {
                                       s_.slots.cancelTrans(group_.get(), common::Slot::alpha);
                                       destroy();
                                   },
                               .transIndex = common::Slot::alpha});
}

void SpiderToy::destroy() {
    // Makes repeated calls harmless to the host, which is told of the end once.
    if (state_ == State::done) return;
    state_ = State::done;
    host().setOtherMusicPlays(false);
    // The listener captures `this`, so it is taken off while the sprite can still be reached
    // through `spider_`.
    if (platform::Sprite* s = spider_.get()) s->setListener(nullptr);
    myTimer_.cancel();
    life_.end();
    spider_ = nullptr;
    square_ = nullptr;
    group_ = nullptr;
    // Comes last, when the callbacks are cut off and the references dropped, so the host hears of
    // the end from a toy already in `done`.
    host().interEnded();
}

}  // namespace code_interactions::spider
