/*
 * Runs the visit of a hen that crosses the screen and, when tapped, jumps, runs off and lets an
 * egg fall on the creature's head or beside it. begin() builds the hen and a waiting egg;
 * startSequence() and spriteEvent() pass the hen from one sequence to the next while a transition
 * moves it. Untouched, it ends in chickenLeft(); tapped, it leads through dropEgg() and letEggGo()
 * to checkFrame(), which follows the egg and counts to the end. Both ways finish in destroy().
 * state_ decides which late calls still act, and life_ cuts off timers and callbacks once the toy
 * ends.
 */
#include "code_interactions/chicken/chicken_toy.hpp"

#include <cmath>
#include <utility>

#include "code_interactions/chicken/chicken_sheet.hpp"
#include "common/animators.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace code_interactions::chicken {
namespace {

constexpr const char* musicDir = "game/mySounds/misc_music/";
// Measured to the egg's centre. The egg's outline reaches 142.5 below that, so its lowest point
// waits 57.5 above the screen's top edge.
constexpr double eggStartAboveTop = 200;
constexpr double halfImagesLift = 122;
constexpr double fullImagesDrop = 20;

constexpr double yolkRadius = 70 + 15;
constexpr double dropRadius = 15;
// A droplet's body is smaller than its picture, 10.5 against 15, so pictures overlap where bodies
// merely touch.
constexpr double dropBodyRadius = 0.7 * dropRadius;
constexpr double blobFadeDelay = 150;
constexpr double blobFadeMs = 80;
constexpr double pieceFadeMs = 380;
// The yolk's light, in parts of a drop's radius: a paler yolk up and left of its centre, that leaves the
// orange as a rim of shade round the whole splash, and on the centre and every third drop a white gloss.
constexpr double paleRadius = 0.8, paleOffset = -0.14, glossRadius = 0.24, glossOffset = -0.42;
constexpr int glossEvery = 3;

// The three rings of droplets: radius, angle step and the chance (1 in n) of a droplet per angle.
struct Ring {
    double radius;
    double step;
    long oneIn;
};
// The outer ring tries 49 angles (0 to 6.24), the middle one 16 and the inner one 9. With their
// chances that makes about 16 + 8 + 4 or 5 droplets, some 29 in a usual splash.
constexpr std::array<Ring, 3> rings{{{70, 0.13, 3}, {51, 0.415, 2}, {32, 0.7, 2}}};
// Just under two pi, so the last angle of a ring does not come round to the first again.
constexpr double fullTurn = 6.28;

platform::CollisionFilter bordersOnly() {
    return {.category = static_cast<std::uint16_t>(common::filterPropsExc.categoryBits),
            .mask = static_cast<std::uint16_t>(common::filterPropsExc.maskBits)};
}

platform::Body* bodyOf(platform::Engine& engine, platform::DisplayObject* obj) {
    return obj == nullptr ? nullptr : engine.physics().bodyOf(*obj);
}

// A sensor passes through what it meets instead of being stopped. The flag is set on the body and
// also in the object's own physics fields, so that the two agree.
void makeSensor(platform::Engine& engine, platform::DisplayObject& obj) {
    if (platform::Body* b = bodyOf(engine, &obj)) b->setSensor(true);
    obj.attached<common::PhysicsFields>().sensor = true;
}

template <std::size_t N>
const char* drawFrom(const std::array<const char*, N>& list, long drawn) {
    // `drawn` counts from 1, as pick(1, N) gives it, and must not be above N: the index is not
    // checked.
    return list[static_cast<std::size_t>(drawn - 1)];
}

}  // namespace

// Flat lists of x, y pairs round the egg's centre, 251 wide and 284 high together. The outline is
// cut into three polygons that share edges: the first meets the second from (-78.5, -105.5) to
// (125.5, 42.5), and the third from (125.5, 42.5) to (-20.5, 142.5). Move a shared corner in both.
const std::vector<std::vector<double>>& wholeEggShapes() {
    static const std::vector<std::vector<double>> shapes{
        {-125.5, 44.5, -125.5, -13.5, -107.5, -61.5, -78.5, -105.5, 125.5, 42.5, -20.5, 142.5, -63.5, 131.5, -107.5,
         92.5},
        {98.5, -77.5, 125.5, -14.5, 125.5, 42.5, -78.5, -105.5, -48.5, -128.5, -18.5, -140.5, 18.5, -141.5, 65.5,
         -118.5},
        {19.5, 142.5, -20.5, 142.5, 125.5, 42.5, 118.5, 72.5, 97.5, 106.5, 61.5, 132.5},
    };
    return shapes;
}

// `num` runs from 1 to 8 and is not checked. The corners are relative to the piece's own centre,
// not the egg's; burstShell() adds the piece's place. Pieces 1, 2 and 5 need two polygons.
const std::vector<std::vector<double>>& pieceShapes(int num) {
    static const std::array<std::vector<std::vector<double>>, eggPieceCount> shapes{{
        {{-45.5, 37.5, -23.5, -24.5, 19.5, -75.5, -10.5, 50.5, -48.5, 73.5}, {3.5, -6.5, 19.5, -75.5, 38.5, -70.5}},
        {{-18, -13, 13, -37, 52, -18, 17, 36, -45, 24}, {-17, -35, 13, -37, -18, -13, -47, -24}},
        {{22.5, -5, 47.5, 44, -39.5, 16, -8.5, -42}},
        {{-17.5, 22, -40.5, 7, -49.5, -41, -21.5, -40, 47.5, -9, 48.5, 31}},
        {{32, 20, -19, 56, -51, -41, 2, -46, 50, -42}, {2, -46, -51, -41, -29, -56}},
        {{-22.5, 25, -51.5, -26, -24.5, -67, 29.5, -61, 47.5, 9, 25.5, 51}},
        {{-21, 42, -52, 26, -20, -44, 3, -31, 43, 9, 36, 46}},
        {{-17, 19, -38, -20, 12, -53, 31, -32, 33, 9, 9, 53}},
    }};
    return shapes[static_cast<std::size_t>(num - 1)];
}

ChickenToy::~ChickenToy() {
    // The hen may outlive the toy until its layer is cleared: it must not call back into it.
    if (platform::Sprite* hen = chicken_.get()) {
        hen->setListener({});
        hen->attached<common::ListenerObject>().touch = nullptr;
    }
    // From here on the callbacks that hold a token of this toy, such as those of react() and
    // fadeAway(), find it ended and leave the members alone.
    life_.end();
}

bool ChickenToy::tapped() const {
    // walkedOff and done are left out, so this turns false again after destroy().
    return state_ == State::running || state_ == State::falling || state_ == State::missed || eggBroken();
}

// The tune fades as the hen walks off, or a while after the egg has passed the head line.
bool ChickenToy::musicFading() const {
    return state_ == State::walkedOff || endCounter_ >= fadeStartFrame;
}

void ChickenToy::playSound(const std::string& id) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id, .stopCurrent = true});
}

void ChickenToy::fadeMusic() {
    if (common::SoundsTable* t = sounds())
        s_.sounds.stopSound({.soundsTable = t, .id = "music", .fadeOut = musicFadeMs});
}

// The margin beyond the screen's sides where the hen starts and ends, and inside them the edge of
// the middle zone where it may stop.
double ChickenToy::halfSide() const {
    // With a halfW of 765 this is 255: the hen starts 255 outside one edge, and may stop once it
    // is more than 255 inside both.
    return s_.screen.halfW / 3;
}

void ChickenToy::begin() {
    state_ = State::walking;
    endCounter_ = 0;
    platform::Group* front = host().front();
    if (front == nullptr) return;
    platform::Stage& stage = s_.engine.stage();
    const common::ScreenMetrics& sc = s_.screen;
    // feetDistFromBot serves as the y of the screen's bottom edge, and y grows downwards, so
    // taking the height away gives the top edge.
    top_ = info().feetDistFromBot - sc.screenH;

    platform::Sprite* hen = createSprite(stage, front, info().dir);
    const double h = hen->height();
    // Full-size frames reach a little below the screen's bottom edge; the half-size ones sit higher
    // by their own half height.
    const bool halfImages = stage.imageSuffix() == "-x05";
    hen->setY(halfImages ? info().feetDistFromBot - h / 2 - halfImagesLift
                         : info().feetDistFromBot - h / 2 + fullImagesDrop);
    s_.slots.initTransitions(*hen);
    chicken_ = hen;
    hen->setListener([this](const platform::SpriteEvent& e) { spriteEvent(e); });
    hen->attached<common::OwnedResources>().spriteListener = true;

    const double m = halfSide();
    // value_or() evaluates its argument even when a side is forced, so a random number is drawn
    // either way and later draws keep their places.
    fromRight_ = forcedFromRight.value_or(pick(1, 2) == 1);
    if (fromRight_) {
        startX_ = sc.rightEdge + m;
        targetX_ = sc.leftEdge - m;
    } else {
        startX_ = sc.leftEdge - m;
        targetX_ = sc.rightEdge + m;
        // The pictures face left. Negating the scale, rather than setting -1, keeps the size of
        // the doubled half-size pictures.
        hen->setXScale(-hen->xScale());
    }
    hen->setX(startX_);
    hen->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return chickenTouch(e); };
    s_.listeners.addTouchListener(hen);

    buildEgg();

    loadSounds(*front,
               {{.id = "egg_break", .fileName = "chicken_egg_crack.mp3"},
                {.id = "chicken_jump", .fileName = "chicken_jump.mp3"},
                {.id = "chicken_run", .fileName = "chicken_run.mp3"},
                {.id = "music", .fileName = "music_chicken.mp3", .dir = std::string(musicDir)}},
               info().soundDir);
    host().setOtherMusicPlays(true);
    s_.sounds.playSound({.soundsTable = sounds(), .id = "music", .loops = -1});

    // This comes last because "walk" at once uses the hen's x, fromRight_ and targetX_, and its
    // transition needs the slots prepared above.
    startSequence("walk");
}

void ChickenToy::buildEgg() {
    platform::Stage& stage = s_.engine.stage();
    platform::Group* front = host().front();
    auto* egg = stage.create<platform::Group>(front);
    egg->setPosition(s_.screen.halfW, top_ - eggStartAboveTop);
    s_.slots.initTransitions(*egg);
    auto* pieces = stage.create<platform::Group>(egg);
    // The order of creation is the piece's number: burstShell() takes child i for piece i + 1.
    // Each image sits off-centre in a group of its own, so that the group's origin is the egg's
    // centre and the piece can later turn and move as the egg did.
    for (int i = 1; i <= eggPieceCount; ++i) {
        auto* piece = stage.create<platform::Group>(pieces);
        platform::Image* img = createEggPieces(stage, piece, {.dir = info().dir, .num = i});
        const PiecePlace at = piecePlace(i);
        img->setPosition(at.x, at.y);
    }
    // Made after the pieces, so it lies over them and hides them until the shell bursts.
    platform::Image* whole = createEggPieces(stage, egg, {.dir = info().dir, .whole = true});
    egg_ = egg;
    pieces_ = pieces;
    wholeEgg_ = whole;
    s_.touch.addPhBody({.obj = egg,
                        .bodyData = common::BodyData{.shapes = wholeEggShapes()},
                        .friction = 0.1,
                        .linDamp = 2,
                        .angDamp = 2,
                        .fixRot = false,
                        .fixRotTouched = false,
                        .mfilter = bordersOnly()});
    // Nothing stops the egg, neither the head nor the floor, so eggStep() has to tell by position
    // where it bursts.
    makeSensor(s_.engine, *egg);
    // An inactive body does not fall: the egg hangs above the screen until letEggGo() wakes it.
    if (platform::Body* b = bodyOf(s_.engine, egg)) b->setActive(false);
}

void ChickenToy::startSequence(const std::string& name, bool stopAll) {
    platform::Sprite* hen = chicken_.get();
    if (hen == nullptr || state_ == State::done) return;
    // With stopAll the hen's running move is cancelled, and its callback with it. "stand_up" and
    // "run_part1" are started this way, so the hen stays in place; the next "walk" or "run_part2"
    // sets it moving to targetX_ again.
    if (stopAll) s_.slots.cancelAllTrans(hen);
    hen->setSequence(name);
    hen->play();
    sequence_ = name;
    if (name == "walk") {
        lookAtChicken();
        walkLoops_ = 0;
        // The limit is 3 to 5. With 3, the first three passes are counted in spriteEvent() and the
        // fourth is the first that may lead to a stop. It is drawn anew after each stop, as is the
        // count.
        walkLimit_ = 2 + static_cast<int>(pick(1, 3));
        s_.animators.moveXY({.obj = hen,
                             .x = targetX_,
                             .spd = walkSpeed,
                             .func = [this] { chickenLeft(); },
                             .transIndex = common::Slot::moveX});
    } else if (name == "run_part1") {
        host().initAnim("smileLaugh", {.soft = true, .flexEyes = true});
    } else if (name == "run_part2") {
        host().setFollowData(std::nullopt);
        // The move outlasts "run_part2": "run_part3" changes only the pictures, while this same
        // transition carries the hen off and then calls dropEgg().
        s_.animators.moveXY({.obj = hen,
                             .x = targetX_,
                             .spd = runSpeed,
                             .func = [this] { dropEgg(); },
                             .transIndex = common::Slot::moveX});
    }
}

// The creature turns to where the hen is going and follows it with its eyes. The look clip is
// asked for directly, so it may replace a soft clip such as a sleeping creature's snore.
void ChickenToy::lookAtChicken() {
    platform::Sprite* hen = chicken_.get();
    if (hen == nullptr) return;
    // The look clip is played two times in three; the eyes follow the hen in any case, as that
    // request stands outside this block.
    if (pick(1, 3) <= 2) {
        const platform::Group* ch = host().getChar();
        const double charX = ch != nullptr ? ch->x() : s_.screen.halfW;
        // The look leads the hen. If lookAheadX were 100 and the creature stood at 765, a hen from
        // the right would be looked for on the left from 865 on, and one from the left on the
        // right from 665 on.
        const bool lookRight = fromRight_ ? hen->x() > charX + lookAheadX : hen->x() >= charX - lookAheadX;
        const bool idle2 = pick(1, 2) == 1;
        // Both clips look right up to the split frame and left after it. The same number therefore
        // sets the end of the first half, the start of the second and the shift of the mouth's
        // cues.
        const int split = idle2 ? 118 : 155;
        const bool look = pick(1, 3) == 1;
        const int offset = lookRight ? 0 : split;
        creature::AnimOptions o{.flexEyes = true, .mouth = [look, offset](const creature::ClipMouthParams& ctx) {
                                    return creature::createMouthExpr(
                                        ctx, {.type = look ? "look" : "funny", .frameOffset = offset});
                                }};
        if (lookRight) {
            o.startFr = 1;
            o.endFr = split;
        } else {
            o.startFr = split;
        }
        host().initAnim(idle2 ? "idle2" : "idle3", std::move(o));
    }
    host().setFollowData(
        creature::FollowRequest{.obj = hen, .lookDur = 80, .pauseDur = 30, .skipHead = true, .skipLids = true});
}

void ChickenToy::spriteEvent(const platform::SpriteEvent& e) {
    platform::Sprite* hen = chicken_.get();
    // An event of a sequence that has since been replaced is dropped; otherwise a late "ended"
    // could pull the hen out of its run.
    if (hen == nullptr || state_ == State::done || e.sequence != sequence_) return;
    if (e.phase == platform::SpritePhase::loop && e.sequence == "walk") {
        if (walkLoops_ < walkLimit_) {
            ++walkLoops_;
            return;
        }
        const common::ScreenMetrics& sc = s_.screen;
        const double m = halfSide();
        // Outside the middle zone nothing is reset, so the test is repeated at the end of every
        // further pass until the hen is inside or has left.
        if (hen->x() > sc.leftEdge + m && hen->x() < sc.rightEdge - m) {
            ++stops_;
            startSequence("stand_up", true);
        }
        return;
    }
    if (e.phase != platform::SpritePhase::ended) return;
    // "walk" is missing because it is left by the pass count or a tap, and "run_part3" because it
    // repeats until the toy ends.
    static const std::array<std::pair<const char*, const char*>, 5> next{{{"stand_up", "look_up_down"},
                                                                          {"look_up_down", "stand_down"},
                                                                          {"stand_down", "walk"},
                                                                          {"run_part1", "run_part2"},
                                                                          {"run_part2", "run_part3"}}};
    for (const auto& [from, to] : next)
        if (e.sequence == from) return startSequence(to);
}

// Untouched, the hen has walked off the screen: the tune fades out and the toy goes with it.
void ChickenToy::chickenLeft() {
    // A tap may have changed the state before the walk's move reported its end; then the run
    // decides how the toy goes on.
    if (state_ != State::walking) return;
    state_ = State::walkedOff;
    if (platform::Sprite* hen = chicken_.get()) s_.listeners.removeTouchListener(hen);
    fadeMusic();
    // The wait equals the fade, so the toy is not taken down while its tune can still be heard.
    s_.engine.timers().start(
        life_.token(),
        {.delay = musicFadeMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { destroy(); }});
}

// Tapped, the hen jumps and runs off, and the sound of its run follows the jump.
bool ChickenToy::chickenTouch(const platform::TouchEvent& e) {
    platform::Sprite* hen = chicken_.get();
    if (hen == nullptr || state_ == State::done) return false;
    // The first press alone sets off the run. Later phases of that touch still answer true but
    // change nothing.
    if (e.phase != platform::TouchPhase::began || state_ != State::walking) return true;
    state_ = State::running;
    s_.listeners.removeTouchListener(hen);
    hen->setY(hen->y() - liftOnTap);
    // Cancelling the walk matters here: its move would go on sliding the hen through the jump.
    startSequence("run_part1", true);
    playSound("chicken_jump");
    s_.engine.timers().start(life_.token(),
                             {.delay = runSoundDelayMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) {
                                  if (common::SoundsTable* t = sounds())
                                      s_.sounds.playSound({.soundsTable = t, .id = "chicken_run"});
                              }});
    return true;
}

// The hen is off the screen: a moment later the egg drops from above the creature's head.
void ChickenToy::dropEgg() {
    if (state_ == State::done) return;
    host().setFollowData(std::nullopt);
    s_.engine.timers().start(life_.token(), {.delay = static_cast<double>(pick(100, 500)),
                                             .iterations = 1,
                                             .onTick = [this](const platform::TimerEvent&) { letEggGo(); }});
}

void ChickenToy::letEggGo() {
    platform::Group* egg = egg_.get();
    if (egg == nullptr || state_ == State::done) return;
    state_ = State::falling;
    if (platform::Body* b = bodyOf(s_.engine, egg)) b->setActive(true);
}

void ChickenToy::checkFrame() {
    followYolk();
    // The egg's group outlives the burst, with its whole picture made invisible, because without
    // egg_ the frames would no longer be counted and destroy() would not be reached.
    if (egg_.get() == nullptr) return;
    if (state_ == State::falling || state_ == State::missed) eggStep();
    if (state_ == State::missed || eggBroken()) countToEnd();
}

// The falling egg: past the line above the head it bursts on the head, or goes on beside it to
// the floor and bursts there.
void ChickenToy::eggStep() {
    platform::Group* egg = egg_.get();
    const creature::PartPos face = host().getCurPartPos({.id = "face"}, true);
    if (state_ == State::falling) {
        // A creature without a face has no head to hit: the egg goes on to the floor.
        const double headLine = face.bounds ? face.bounds->yMin - headLineAbove : top_;
        // The egg's centre is compared with the line. Where it lies at that moment settles the
        // matter for good: within the face's width plus headMargin on either side it bursts, else
        // it is missed and can no longer hit the head.
        if (egg->y() <= headLine) return;
        if (face.bounds && egg->x() > face.bounds->xMin - headMargin && egg->x() < face.bounds->xMax + headMargin)
            breakEgg(true);
        else
            state_ = State::missed;
        return;
    }
    const platform::Image* whole = wholeEgg_.get();
    // The scale is counted in, so a picture 142 high at scale 2 and one 284 high at scale 1 both
    // give 142. Without the picture the egg's centre is used.
    const double halfH = whole != nullptr ? whole->height() * std::abs(whole->yScale()) / 2 : 0;
    if (egg->y() + halfH > info().feetDistFromBot - floorAboveBottom) breakEgg(false);
}

// From the head line on, the frames are counted: the tune fades, then the toy ends.
void ChickenToy::countToEnd() {
    ++endCounter_;
    // Tested for equality so that the fade is asked for once. The count starts at the head line
    // and is not restarted by a burst on the floor, so a missed egg ends the toy on the same frame
    // as a hit.
    if (endCounter_ == fadeStartFrame) fadeMusic();
    if (endCounter_ >= endFrame) destroy();
}

void ChickenToy::breakEgg(bool onHead) {
    platform::Group* egg = egg_.get();
    // An egg bursts once: a second call would splash and count the pieces again.
    if (egg == nullptr || eggBroken()) return;
    state_ = onHead ? State::brokenOnHead : State::brokenOnFloor;
    if (platform::Body* b = bodyOf(s_.engine, egg)) b->setActive(false);
    playSound("egg_break");
    if (onHead) react();
    s_.slots.cancelAllTrans(egg);
    burstShell();
}

void ChickenToy::react() {
    static constexpr std::array<const char*, 5> reactions{"wakeUp", "wakeUp", "wakeUp", "sadCry", "pushDown"};
    // "wakeUp" comes up three times in five, the others once each. A draw is made even when the
    // reaction is forced.
    reaction_ = forcedReaction.value_or(drawFrom(reactions, pick(1, 5)));
    // The creature's clip may end after the toy has gone. Its callbacks keep this token and check
    // it before they use `this`, so after destroy() no follow-up clip is started from here.
    const platform::LifeToken alive = life_.token();
    creature::AnimOptions o{.stopsAll = true,
                            .soft = false,
                            .skipTransition = false,
                            .transDur = 80,
                            .onCompleteIsFromInter = true,
                            .skipOnCompleteDefault = true};
    std::string then;
    bool thenSkipsTransition = false;
    if (reaction_ == "pushDown") {
        static constexpr std::array<const char*, 5> voices{"angry_idle1", "angry_idle2", "angry1", "angry2", "angry3"};
        const std::string voice = drawFrom(voices, pick(1, 5));
        o.startFr = 6;
        o.mouth = [voice](const creature::ClipMouthParams&) {
            // The first cue sits on the clip's start frame, 6, so the voice sets in with the
            // movement; the cue at 17 changes the mouth without a new voice.
            return creature::MouthCues{{6, {.expr = "sad_cry", .seq = "angryLoopStart_seq", .voice = voice}},
                                       {17, {.expr = "sad_cry", .seq = "angryLoopMid_seq"}}};
        };
        static constexpr std::array<const char*, 3> after{"smileLaugh", "sadCry", "angry"};
        then = drawFrom(after, pick(1, 3));
        thenSkipsTransition = true;
    } else if (reaction_ == "sadCry") {
        o.startFr = 1;
        if (pick(1, 4) == 1)
            o.mouth = [](const creature::ClipMouthParams& ctx) {
                return creature::createMouthExpr(ctx, {.type = "scared", .skipScream = true});
            };
        then = "idleSad";
    } else {
        const int startFr = pick(1, 2) == 1 ? 11 : 15;
        o.startFr = startFr;
        o.mouth = [startFr](const creature::ClipMouthParams& ctx) {
            creature::MouthCues cues = creature::createMouthExpr(ctx, {.type = "scared", .frameOffset = startFr});
            // The expression's first cue gives way to one with a voice of its own, a frame after
            // the start: at 12 for a start at 11, at 16 for 15. Erasing from an empty list is
            // undefined, hence the test.
            if (!cues.empty()) cues.erase(cues.begin());
            cues[startFr + 1] = {.expr = "sad_cry", .seq = "scaredPart1_seq", .voice = "spit_part1_2"};
            return cues;
        };
        static constexpr std::array<const char*, 4> after{"smileLaugh", "smileLaugh", "angry", "idleSad"};
        then = drawFrom(after, pick(1, 4));
    }
    o.animOnCompleteCust = [this, alive, then, thenSkipsTransition](const creature::ClipCompletion&) {
        if (!alive) return;
        host().initAnim(then, {.skipTransition = thenSkipsTransition});
    };
    const creature::CurAnim* now = host().initAnim(reaction_, std::move(o));
    // initAnim() may give back null or another clip. The eyes grow only if "wakeUp" is what really
    // plays, one frame after its start.
    if (reaction_ == "wakeUp" && now != nullptr && now->id == "wakeUp") {
        host().addCustomEvent(now->startFr + 1, [this, alive] {
            if (alive) host().growEyes();
        });
    }
}

// The shell bursts: the whole egg vanishes, the yolk splashes where it was, and the eight pieces
// fly up and aside, bounce on the floor and fade.
void ChickenToy::burstShell() {
    platform::Group* egg = egg_.get();
    platform::Group* front = host().front();
    platform::Group* pieces = pieces_.get();
    if (egg == nullptr || front == nullptr || pieces == nullptr) return;
    if (platform::Image* whole = wholeEgg_.get()) whole->setAlpha(0);
    yolkSplash(egg->x(), egg->y());
    lightYolk();
    // The pieces leave the egg's group, whose position and turn they would otherwise inherit. With
    // their group at 0, 0 and unturned, the egg's place and angle can be given to each piece
    // directly.
    front->insert(*pieces);
    pieces->setPosition(0, 0);
    pieces->setRotation(0);
    piecesLeft_ = static_cast<int>(pieces->numChildren());
    for (std::size_t i = 0; i < pieces->numChildren(); ++i) {
        platform::DisplayObject& piece = pieces->child(i);
        const PiecePlace at = piecePlace(static_cast<int>(i) + 1);
        piece.setPosition(egg->x(), egg->y());
        piece.setRotation(egg->rotation());
        // A copy, since the table is shared and constant. Each corner is moved by the piece's
        // place in the egg, just as its image is, so body and picture match: a corner at -45.5
        // with a place of -60 goes to -105.5.
        std::vector<std::vector<double>> shapes = pieceShapes(static_cast<int>(i) + 1);
        for (auto& shape : shapes)
            for (std::size_t k = 0; k + 1 < shape.size(); k += 2) shape[k] += at.x, shape[k + 1] += at.y;
        s_.slots.initTransitions(piece);
        s_.touch.addPhBody({.obj = &piece,
                            .bodyData = common::BodyData{.shapes = std::move(shapes)},
                            .friction = 0.5,
                            .fixRot = false,
                            .fixRotTouched = false,
                            .mfilter = bordersOnly()});
        // Sideways at up to 500 either way and upwards at 200 to 1000; negative y is up.
        if (platform::Body* b = bodyOf(s_.engine, &piece))
            b->setLinearVelocity({static_cast<double>(pick(-500, 500)), -static_cast<double>(pick(200, 1000))});
        fadeAway(piece, pieceFadeMs, static_cast<double>(pick(1300, 2000)), true);
    }
}

void ChickenToy::yolkSplash(double x, double y) {
    platform::Stage& stage = s_.engine.stage();
    platform::Group* front = host().front();
    auto* splash = stage.create<platform::Group>(front);
    splash_ = splash;
    const platform::Color yolk{1, 0.5, 0, 1};
    dropsLeft_ = 0;

    auto* blob = stage.create<platform::Circle>(splash, yolkRadius);
    blob->setPosition(x, y);
    blob->setFill(yolk);
    s_.slots.initTransitions(*blob);
    s_.touch.addPhBody({.obj = blob, .bodyRadius = yolkRadius, .mfilter = bordersOnly()});
    // The blob counts as a drop too. It is gone after 150 + 80 = 230 ms, well before the first
    // droplet at 600 ms, and if no droplet was drawn it takes the splash away itself.
    ++dropsLeft_;
    fadeAway(*blob, blobFadeMs, blobFadeDelay, false);

    for (const Ring& ring : rings) {
        // The steps are the design's own; counting them in whole numbers would change which drops a seed gives.
        // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
        for (double angle = 0; angle <= fullTurn; angle += ring.step) {
            if (pick(1, ring.oneIn) != 1) continue;
            auto* drop = stage.create<platform::Circle>(splash, dropRadius);
            drop->setPosition(x + ring.radius * std::cos(angle), y + ring.radius * std::sin(angle));
            drop->setFill(yolk);
            s_.slots.initTransitions(*drop);
            s_.touch.addPhBody({.obj = drop, .bodyRadius = dropBodyRadius, .mfilter = bordersOnly()});
            ++dropsLeft_;
            ++dropsMade_;
            if (pick(1, 6) == 1) {
                // Flung sideways, through everything.
                makeSensor(s_.engine, *drop);
                if (platform::Body* b = bodyOf(s_.engine, drop)) {
                    b->setLinearDamping(static_cast<double>(pick(2, 4)));
                    const auto speed = static_cast<double>(pick(300, 500));
                    b->setLinearVelocity({pick(1, 2) == 1 ? speed : -speed, 0});
                }
                fadeAway(*drop, 300, static_cast<double>(pick(300, 600)), false);
            } else {
                fadeAway(*drop, 380, static_cast<double>(pick(600, 900)), false);
            }
        }
    }
}

// The light of every drop of yolk, drawn above all of them, so that drops that touch run together into one
// glossy splash; each goes where its drop has gone, fades with it and goes when it does.
void ChickenToy::lightYolk() {
    platform::Group* splash = splash_.get();
    if (splash == nullptr) return;
    platform::Stage& stage = s_.engine.stage();
    std::vector<platform::Circle*> drops;
    // The drops are gathered before the two light groups join the splash. The groups come later
    // and so lie above the drops, the gloss above the pale discs.
    for (std::size_t i = 0; i < splash->numChildren(); ++i)
        if (auto* drop = dynamic_cast<platform::Circle*>(&splash->child(i))) drops.push_back(drop);
    auto* pale = stage.create<platform::Group>(splash);
    auto* gloss = stage.create<platform::Group>(splash);
    yolkLights_.clear();
    for (std::size_t i = 0; i < drops.size(); ++i) {
        platform::Circle* drop = drops[i];
        YolkLight light{.drop = platform::Ref<platform::Circle>(drop)};
        auto* paleCircle = stage.create<platform::Circle>(pale, drop->radius() * paleRadius);
        paleCircle->setFill({1, 0.7, 0.12, 1});
        light.pale = paleCircle;
        // The blob was made first and has index 0, so it gets a gloss, as do drops 3, 6 and so on.
        if (i % glossEvery == 0) {
            auto* glossCircle = stage.create<platform::Circle>(gloss, drop->radius() * glossRadius);
            glossCircle->setFill({1, 1, 1, 0.9});
            light.gloss = glossCircle;
        }
        yolkLights_.push_back(light);
    }
    followYolk();
}

void ChickenToy::followYolk() {
    // The test also does the work: a light with a living drop is moved and kept, and one whose
    // drop is gone has its circles removed and is then erased. A missing gloss is skipped first,
    // as most lights have none.
    std::erase_if(yolkLights_, [](const YolkLight& light) {
        const platform::Circle* drop = light.drop.get();
        for (const auto& [circle, offset] :
             {std::pair{light.pale.get(), paleOffset}, {light.gloss.get(), glossOffset}}) {
            if (circle == nullptr) continue;
            if (drop == nullptr) {
                circle->removeSelf();
                continue;
            }
            // Up and left by parts of the radius: for a droplet of 15, 2.1 for the pale disc and
            // 6.3 for the gloss. The pale disc's far edge lies at 0.8 + 0.14 * 1.414 = 0.998
            // radii, just inside the drop.
            circle->setPosition(drop->x() + drop->radius() * offset, drop->y() + drop->radius() * offset);
            circle->setAlpha(drop->alpha());
        }
        return drop == nullptr;
    });
}

// Fades the object out after a wait and removes it; the last piece or droplet takes its group too.
void ChickenToy::fadeAway(platform::DisplayObject& obj, double dur, double del, bool piece) {
    platform::Ref<platform::DisplayObject> ref(&obj);
    const platform::LifeToken alive = life_.token();
    s_.animators.gradualAlpha({.obj = &obj,
                               .v1 = 0,
                               .dur = dur,
                               .del = del,
                               .func =
                                   [this, alive, ref, piece] {
                                       // The order matters: the object is removed even if the toy
                                       // has ended, and this needs just the captured reference.
                                       // The counters and groups are members, so they are touched
                                       // only after the token's check.
                                       if (platform::DisplayObject* o = ref.get()) o->removeSelf();
                                       if (!alive) return;
                                       int& left = piece ? piecesLeft_ : dropsLeft_;
                                       // piecesLeft_ and dropsLeft_ were set for the whole burst
                                       // before a fade could finish, so zero means that the last
                                       // one has gone.
                                       if (--left > 0) return;
                                       platform::Ref<platform::Group>& group = piece ? pieces_ : splash_;
                                       if (platform::Group* g = group.get()) g->removeSelf();
                                   },
                               .transIndex = common::Slot::alpha});
}

void ChickenToy::destroy() {
    if (state_ == State::done) return;
    // Set first, so that a second call, or a hen's event or touch that still comes in, turns back
    // at its own test for done.
    state_ = State::done;
    host().setOtherMusicPlays(false);
    if (platform::Sprite* hen = chicken_.get()) {
        hen->setListener({});
        s_.listeners.removeTouchListener(hen);
    }
    // Timers still waiting, such as the one for the run's sound, are cut off here.
    life_.end();
    chicken_ = nullptr;
    egg_ = nullptr;
    wholeEgg_ = nullptr;
    pieces_ = nullptr;
    splash_ = nullptr;
    yolkLights_.clear();
    // Told last, when the references are dropped, and nothing of the toy is used after it.
    host().interEnded();
}

}  // namespace code_interactions::chicken
