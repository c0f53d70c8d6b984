/*
 * Plays out a bouquet toy: a hand comes in from the left, waits for a tap, holds its flowers under
 * the creature's nose, and after a smell and a sneeze the petals fly off and the hand goes away.
 * The steps form a chain, in which the end of a move or a clip calls the next one, and state_
 * decides whether a late call may still act. Beside that chain, checkFrame counts idle frames,
 * watches that the creature's clip was not replaced, and until the petals are blown keeps the hand
 * at chest height and rocking. Idling too long, a lost clip and the end of the sneeze meet in
 * leave, which leads to destroy, where the host is told that the toy is over.
 */
#include "code_interactions/flowers/flowers_toy.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "code_interactions/sheet_sprite.hpp"
#include "common/animators.hpp"
#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace code_interactions::flowers {
namespace {

using platform::Ease;

constexpr const char* musicDir = "game/mySounds/misc_music/";

// Counted in calls of checkFrame, not in milliseconds.
constexpr int swingEvery = 60;
constexpr double headShiftX = -80;
constexpr double headShiftY = 90;
constexpr double headShiftMs = 120;
constexpr double rockMs = 200;
constexpr double petalW = 43;
constexpr double petalH = 64;
constexpr double lowestAboveBottom = 200;  // clear of the bottom bar

// The sizes of the three colour tables are repeated as the pick ranges in buildHand, so a colour
// added or removed here needs its range changed there as well.
constexpr std::array<std::array<double, 3>, 3> sleeveColors{{{0.65, 0.34, 0.56}, {0, 0.8, 0.6}, {1, 0.64, 0.8}}};
constexpr std::array<std::array<double, 3>, 3> skinColors{{{0.9, 0.8, 0.7}, {0.8, 0.7, 0.5}, {0.55, 0.38, 0.23}}};
constexpr std::array<std::array<double, 3>, 4> petalColors{
    {{0.91, 0.13, 0.05}, {0.8, 0.28, 0.86}, {0.03, 0.85, 0.84}, {1, 0.52, 0}}};

// The flower heads about the bouquet's centre.
constexpr std::array<std::array<double, 2>, 5> flowerPlaces{
    {{-88, -184}, {-40, -233}, {18, -245}, {69, -232}, {120, -184}}};

// The offset from the flower's centre and the turn in degrees. Both go to the petal's group, not
// to its image, so the image starts at zero inside it and can later sway on its own.
struct PetalPlace {
    double x, y, rot;
};
// Inside a flower: the diagonal petals first, then the upright ones.
constexpr std::array<PetalPlace, 4> petal2Places{{{16, -16, 45}, {16, 16, 135}, {-16, 16, -135}, {-16, -16, -45}}};
constexpr std::array<PetalPlace, 4> petal1Places{{{0, -20, 0}, {20, 0, 90}, {0, 20, 0}, {-20, 0, 90}}};

platform::Color tint(const std::array<double, 3>& c) {
    return {c[0], c[1], c[2], 1};
}

}  // namespace

// The sequence names are the ones blowPetals and droop ask for, so they must change together. Both
// timed sequences come to 500 ms: 12 * 1000 / 24 and 8 * 1000 / 16.
platform::Sprite* createSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir) {
    return createNamedSprite(stage, parent, dir, "bouquet",
                             {{.name = "rest", .ms = 0, .loops = 1},
                              {.name = "blowAway", .ms = 12 * 1000.0 / 24, .loops = 1},
                              {.name = "droop", .ms = 8 * 1000.0 / 16, .loops = 1}});
}

// Clip completions, frame events and the closing timer hold tokens of life_; ending it here keeps
// them from reaching a deleted toy when destroy did not run first.
FlowersToy::~FlowersToy() {
    life_.end();
}

// Null before buildHand and again after destroy.
platform::Group* FlowersToy::hand() const {
    return hand_.get();
}
platform::Sprite* FlowersToy::bouquet() const {
    return bouquet_.get();
}

// The group's origin is the sleeve's left end, so the bouquet's offset is taken off too: the point
// bouquetInGroupX into the group lands 240 left of the screen's edge.
double FlowersToy::outX() const {
    return s_.screen.leftEdge - bouquetInGroupX - 240;
}
// The origin rests off screen while the flowers show: buildHand puts the bouquet 638 right of it,
// which is 238 inside the left edge.
double FlowersToy::waitX() const {
    return s_.screen.leftEdge - 400;
}
double FlowersToy::noseX() const {
    // From the left of the design's width, not of a wide screen's, so that the flowers come under
    // the nose of a creature standing in the middle however wide the screen.
    const common::ScreenMetrics& sc = s_.screen;
    // With leftEdge at -100, halfW 512 and fullW 1024, the larger value is 0 and the hand goes to
    // -110, which brings the bouquet to 528.
    return std::max(sc.leftEdge, sc.halfW - sc.fullW / 2) - 110;
}
// The height is in the front group's coordinates, as the hand is a child of that group. It depends
// on where the mouth is now, so follow asks for it again and again.
double FlowersToy::handHeight() const {
    const double mouthY = host().getCurPartPos({.id = "mouth"}, false).y;
    // A small creature's chest lies near the floor: the arm then stays above the bottom bar.
    const platform::Group* front = host().front();
    const double bottom = front != nullptr ? front->contentToLocal({0, s_.screen.botEdge}).y : info().feetDistFromBot;
    // Y grows downwards, so the smaller value is the higher place. With bottom at 500 the hand is
    // kept at 300 or above, however low the mouth is.
    return std::min(mouthY + handBelowMouth, bottom - lowestAboveBottom);
}

// Silent when there is no sounds table.
void FlowersToy::play(const std::string& id) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id});
}

// A later call with false takes the place of the pausing gaze set at the entrance, so the creature
// then follows the hand without the set pauses.
void FlowersToy::lookAtHand(bool withPauses) {
    if (hand_.get() == nullptr) return;
    creature::FollowRequest r{.obj = platform::Ref<platform::DisplayObject>(hand_.get()), .skipHead = true};
    if (withPauses) r.lookDur = 30, r.pauseDur = 30;
    host().setFollowData(r);
}

void FlowersToy::begin() {
    state_ = State::entering;
    platform::Group* front = host().front();
    // Without a front group nothing is built, yet the state is already entering: checkFrame counts
    // the idle frames out, and leave, finding no hand, goes straight to destroy.
    if (front == nullptr) return;
    buildHand();
    // Must come before entry, which plays hand_in_out at once.
    loadSounds(*front,
               {{.id = "flowers_curl", .fileName = "flowers_curl.mp3"},
                {.id = "flowers_petals_fall", .fileName = "flowers_petals_fall.mp3"},
                {.id = "hand_in_out", .fileName = "hand_in_out.mp3"},
                {.id = "music", .fileName = "music_flowers.mp3", .dir = std::string(musicDir)}},
               info().soundDir);
    entry();
    // destroy sets this back to false.
    host().setOtherMusicPlays(true);
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = "music", .loops = -1});
}

// The order of creation is the order of the group's children: the bouquet goes between the thumb
// and the arm, and the flower heads come last.
void FlowersToy::buildHand() {
    platform::Stage& stage = s_.engine.stage();
    platform::Group* front = host().front();
    // pick counts from 1 with both ends included, hence the -1 for the index. The petal colour is
    // drawn once, so the five flowers match.
    const auto sleeve = sleeveColors[static_cast<std::size_t>(pick(1, 3) - 1)];
    const auto skin = skinColors[static_cast<std::size_t>(pick(1, 3) - 1)];
    const auto petal = petalColors[static_cast<std::size_t>(pick(1, 4) - 1)];

    auto* group = stage.create<platform::Group>(front);
    s_.slots.initTransitions(*group);
    hand_ = group;
    // The arm image, 477 wide and centred on 482, spans 243.5 to 720.5, so it overlaps the sleeve,
    // which ends at 268, by 24.5.
    const double armX = 477 + 5;  // the arm's centre, from the sleeve's left end
    auto* thumb = stage.create<platform::Image>(group, info().dir + "thumb.png", 89, 45);
    thumb->setPosition(armX + 156, -60);
    thumb->setFill(tint(skin));
    auto* sleeveImage = stage.create<platform::Image>(group, info().dir + "sleeve.png", 268, 86);
    // Anchored at its left end, the sleeve starts at the group's x = 0, which outX, waitX and
    // noseX count on.
    sleeveImage->setAnchor(0, 0.5);
    sleeveImage->setFill(tint(sleeve));
    platform::Sprite* sprite = createSprite(stage, group, info().dir);
    sprite->setPosition(thumb->x(), thumb->y() - 60);
    bouquet_ = sprite;
    auto* arm = stage.create<platform::Image>(group, info().dir + "arm.png", 477, 135);
    arm->setPosition(armX, 0);
    arm->setFill(tint(skin));
    firstFlowerIndex_ = group->numChildren();
    petals_.clear();
    // The places are relative to the bouquet at (638, -120), so the first flower's centre falls at
    // (550, -304) in the group.
    for (std::size_t i = 0; i < flowerPlaces.size(); ++i)
        buildFlower(group, i, sprite->x() + flowerPlaces[i][0], sprite->y() + flowerPlaces[i][1], petal);
    group->setPosition(outX(), handHeight());

    // The handler is only stored here; taps reach it once entered has added the touch listener.
    group->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return handTouch(e); };
}

void FlowersToy::buildFlower(platform::Group* hand, std::size_t index, double x, double y,
                             const std::array<double, 3>& petalColor) {
    platform::Stage& stage = s_.engine.stage();
    auto* flower = stage.create<platform::Group>(hand);
    flower->setPosition(x, y);
    s_.slots.initTransitions(*flower);
    // Each petal gets a group that carries the body and an image inside that carries the colour.
    // Eight petals are added per flower, flower after flower, so petals_ holds 40 in that order,
    // and releasePetal relies on it.
    auto addPetals = [&](const char* file, const std::array<PetalPlace, 4>& places) {
        for (const PetalPlace& place : places) {
            auto* g = stage.create<platform::Group>(flower);
            g->setPosition(place.x, place.y);
            g->setRotation(place.rot);
            s_.slots.initTransitions(*g);
            auto* image = stage.create<platform::Image>(g, info().dir + file, petalW, petalH);
            image->setFill(tint(petalColor));
            s_.touch.addPhBody({.obj = g,
                                .density = 1,
                                .friction = 0.5,
                                .bounce = 0.3,
                                .fixRot = true,
                                .isSensor = true,
                                .mfilter = platform::CollisionFilter{
                                    .category = static_cast<std::uint16_t>(common::filterPropsExc.categoryBits),
                                    .mask = static_cast<std::uint16_t>(common::filterPropsExc.maskBits)}});
            if (platform::Body* b = s_.engine.physics().bodyOf(*g)) {
                b->setSensor(true);
                // Until releasePetal switches it on, the body stays out of the simulation, and the
                // petal simply rides along with its flower and the hand.
                b->setActive(false);
            }
            g->attached<common::PhysicsFields>().sensor = true;
            petals_.emplace_back(g);
        }
    };
    addPetals("petal_2.png", petal2Places);
    addPetals("petal_1.png", petal1Places);
    auto* giri = stage.create<platform::Image>(flower, info().dir + "circle_giri.png", 44, 44);
    // The circle is kept by reference because headDropped hides it when the head has dropped.
    flowers_[index] = {.group = flower, .giri = giri};
}

// The hand brings the bouquet in from the left, a little past its place and back; the creature
// looks at it.
void FlowersToy::entry() {
    lookAtHand(true);
    play("hand_in_out");
    const bool second = pick(1, 2) == 1;
    // The frame at which the idle clip starts. The mouth expression gets the same number as its
    // offset, so that mouth and clip begin at the same point.
    const int from = second ? 118 : 155;
    const bool look = pick(1, 3) == 1;
    host().initAnim(second ? "idle2" : "idle3",
                    {.startFr = from, .flexEyes = true, .mouth = [look, from](const creature::ClipMouthParams& ctx) {
                         return creature::createMouthExpr(ctx, {.type = look ? "look" : "smile", .frameOffset = from});
                     }});
    // The sideways moves of the hand share the slot moveX, while follow uses moveY; the height can
    // therefore be corrected during the entrance without stopping it.
    s_.animators.moveXY({.obj = hand_.get(),
                         .x = waitX() + 0.6 * shortMove,
                         .dur = entryMs,
                         .ease = Ease::outQuad,
                         .func = [this] { entryBack(); },
                         .transIndex = common::Slot::moveX});
}

void FlowersToy::entryBack() {
    s_.animators.moveXY({.obj = hand_.get(),
                         .x = waitX(),
                         .dur = entryBackMs,
                         .ease = Ease::inQuad,
                         .func = [this] { entered(); },
                         .transIndex = common::Slot::moveX});
}

// The hand waits at the creature's chest for a tap.
void FlowersToy::entered() {
    // The idle count also runs during the entrance, so leave may have begun by now; the hand must
    // not start taking taps then.
    if (state_ != State::entering || hand_.get() == nullptr) return;
    state_ = State::waiting;
    s_.listeners.addTouchListener(hand_.get());
}

// Returns true for touches it ignores as well. The state changes before the listener is removed,
// so a second tap finds it no longer waiting.
bool FlowersToy::handTouch(const platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::began) return true;
    if (state_ != State::waiting) return true;
    state_ = State::offering;
    s_.listeners.removeTouchListener(hand_.get());
    offer();
    return true;
}

// Tapped, the hand draws back a little, then brings the flowers under the nose.
void FlowersToy::offer() {
    lookAtHand(false);
    play("hand_in_out");
    platform::Group* h = hand_.get();
    if (h == nullptr) return;
    // Reckoned from where the hand stands now; toNose then moves to a fixed place, so the length
    // of this step back does not shift the end.
    s_.animators.moveXY({.obj = h,
                         .x = h->x() - shortMove,
                         .dur = offerBackMs,
                         .ease = Ease::outQuad,
                         .func = [this] { toNose(); },
                         .transIndex = common::Slot::moveX});
}

void FlowersToy::toNose() {
    s_.animators.moveXY({.obj = hand_.get(),
                         .x = noseX(),
                         .dur = offerMs,
                         .ease = Ease::outQuad,
                         .func = [this] { atNose(); },
                         .transIndex = common::Slot::moveX});
}

// Call it right after initAnim, while the new clip is the current one. If that clip did not start,
// -1 is stored, and unless a clip bears that serial the next checkWatchedClip sends the hand away.
void FlowersToy::watchClip(const char* id) {
    const creature::CurAnim* cur = host().getCurAnim();
    watchedClip_ = id;
    watchedSerial_ = cur != nullptr && cur->id == id ? std::optional<int>(cur->serial) : std::optional<int>(-1);
}

void FlowersToy::checkWatchedClip() {
    if (!watchedSerial_ || leaving()) return;
    const creature::CurAnim* cur = host().getCurAnim();
    // The serial is compared as well as the name, so the same clip started anew counts as lost: if
    // 7 was noted and the creature now plays number 8, the hand leaves.
    if (cur != nullptr && cur->serial == *watchedSerial_ && cur->id == watchedClip_) return;
    watchedSerial_.reset();
    leave(0);
}

// At the nose the creature smells the flowers, and stops following the hand partway.
void FlowersToy::atNose() {
    if (leaving()) return;
    state_ = State::smelling;
    lookAtHand(false);
    // The clip belongs to the creature and may finish after the toy has ended, so its callbacks
    // test this token before they use the toy.
    const platform::LifeToken alive = life_.token();
    host().initAnim("smell_left", {.flexEyes = true,
                                   .animOnCompleteCust =
                                       [this, alive](const creature::ClipCompletion&) {
                                           if (alive) sneeze();
                                       },
                                   .onCompleteIsFromInter = true});
    watchClip("smell_left");
    host().addCustomEvent(smellStopsFollowFrame, [this, alive] {
        if (alive) host().setFollowData(std::nullopt);
    });
}

// Then it sneezes, and at the sneeze's frame the petals blow away.
void FlowersToy::sneeze() {
    // Cleared first, because the watched clip has ended as planned; otherwise checkWatchedClip
    // could take its end for an interruption and leave before the sneeze.
    watchedSerial_.reset();
    if (leaving()) return;
    state_ = State::sneezing;
    const platform::LifeToken alive = life_.token();
    host().initAnim("sneeze", {.stopsAll = true,
                               .animOnCompleteCust =
                                   [this, alive](const creature::ClipCompletion&) {
                                       if (alive) droop();
                                   },
                               .onCompleteIsFromInter = true});
    watchClip("sneeze");
    host().addCustomEvent(sneezeBlowFrame, [this, alive] {
        if (alive) blowPetals();
    });
}

// The bouquet loses its petals: the hand rocks and stops following, the heads drop and lose their
// centres, then the petals fly off.
void FlowersToy::blowPetals() {
    if (blown_ || hand_.get() == nullptr) return;
    // Lets the petals go only once, and also stops follow and swing in checkFrame, so that they do
    // not disturb the rocking below.
    blown_ = true;
    if (platform::Sprite* s = bouquet_.get()) {
        s->setSequence("blowAway");
        s->play();
    }
    play("flowers_petals_fall");
    platform::Group* h = hand_.get();
    // follow no longer runs from here on, so a height correction still under way is stopped and
    // the hand keeps its present height.
    s_.slots.cancelTrans(h, common::Slot::moveY);
    // One rocking between 6 and 0 degrees, about 3; when it is over the hand is turned back to 0.
    s_.animators.swingLoop(std::make_shared<common::AnimatorParams>(common::AnimatorParams{
        .obj = h,
        .v1 = 6,
        .v2 = 0,
        .dur = rockMs,
        .func =
            [this] {
                s_.animators.rotateObj(
                    {.obj = hand_.get(), .v1 = 0, .dur = rockMs, .transIndex = common::Slot::rotation});
            },
        .transIndex = common::Slot::rotation,
        .times = 1,
        .center = 3}));
    for (std::size_t i = 0; i < flowers_.size(); ++i) {
        platform::Group* f = flowers_[i].group.get();
        if (f == nullptr) continue;
        // The heads start together and take the same 120 ms, so the end of the last one stands for
        // the whole bouquet, and the petals are released once instead of five times.
        const bool last = i + 1 == flowers_.size();
        s_.animators.moveXY({.obj = f,
                             .x = f->x() + headShiftX,
                             .y = f->y() + headShiftY,
                             .dur = headShiftMs,
                             .ease = Ease::linear,
                             .func = [this, i, last] { headDropped(i, last); },
                             .transIndex = common::Slot::moveX});
    }
}

void FlowersToy::headDropped(std::size_t i, bool last) {
    // This runs for each head, while the release below covers the petals of the entire bouquet.
    if (platform::Image* g = flowers_[i].giri.get()) g->setVisible(false);
    if (last)
        for (std::size_t k = 0; k < petals_.size(); ++k) releasePetal(k);
}

// Takes a petal out of its flower and into the front group, so that it no longer moves with the
// hand. Three motions then add up: the impulse and the drift act on the group, the sway on the
// image inside.
void FlowersToy::releasePetal(std::size_t i) {
    platform::Group* g = petals_[i].get();
    platform::Group* front = host().front();
    if (g == nullptr || front == nullptr) return;
    // The turns of the flower and the hand are lost with the change of parent, so they are summed
    // beforehand: a petal at 45 in a hand turned by 6 gets 51. The walk stops at the front group,
    // whose own turn still applies.
    double rot = g->rotation();
    for (const platform::DisplayObject* up = g->parent(); up != nullptr && up != front; up = up->parent())
        rot += up->rotation();
    common::reorderGroup({.group = front, .objToInsert = g}, s_.log);
    g->setRotation(rot);
    platform::Body* body = s_.engine.physics().bodyOf(*g);
    if (body != nullptr) {
        // Only now, after the change of parent, does the body join the simulation; an impulse
        // needs it active.
        body->setActive(true);
        body->setLinearDamping(static_cast<double>(pick(6, 9)));
        // About one petal in seven gets a weak push from -3 to 1, the others a clear one to the
        // left; scaled by 0.02 below, -10 becomes -0.2.
        const auto fx = static_cast<double>(pick(1, 7) == 1 ? pick(-3, 1) : pick(-10, -4));
        const std::size_t third = petals_.size() / 3;
        // With 40 petals a third is 13, so petals 0 to 12 get 1 or 2, 13 to 25 get 2 or 3 and the
        // rest 3 or 4: the later flowers are thrown down harder.
        const auto fy = static_cast<double>(i < third ? pick(1, 2) : i < 2 * third ? pick(2, 3) : pick(3, 4));
        // The push lands at a random point on the petal. The casts drop the fraction, so half of
        // 43 gives -21 to 21 across, and half of 64 gives -32 to 32 along.
        const auto ax = static_cast<double>(pick(static_cast<long>(-petalW / 2), static_cast<long>(petalW / 2)));
        const auto ay = static_cast<double>(pick(static_cast<long>(-petalH / 2), static_cast<long>(petalH / 2)));
        body->applyLinearImpulse({fx * 0.02, fy * 0.02}, {g->x() + ax, g->y() + ay});
    }
    // Clears what still runs on the group before the drift is started at the end.
    s_.slots.cancelAllTrans(g);
    platform::DisplayObject* image = g->numChildren() > 0 ? &g->child(0) : nullptr;
    if (image != nullptr) {
        const auto a = static_cast<double>(pick(20, 70));
        s_.animators.swingLoop(
            std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = image,
                                                                            .v1 = -a,
                                                                            .v2 = a,
                                                                            .dur = static_cast<double>(pick(150, 600)),
                                                                            .transIndex = common::Slot::rotation,
                                                                            .parentLvl = 1,
                                                                            .center = 0}));
        const auto s = static_cast<double>(pick(200, 500));
        // Wider sways take longer: s = 350 gives 1500 + 0.5 * 700 = 1850 ms, and a pick of 12
        // stretches that by 1.2 to 2220 ms.
        const double leg = (1500 + (s - 200) / 300 * 700) * static_cast<double>(pick(10, 13)) * 0.1;
        s_.animators.moveXLoop(
            std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = image,
                                                                            .v1 = -s,
                                                                            .v2 = s,
                                                                            .dur = leg,
                                                                            .ease = Ease::linear,
                                                                            .transIndex = common::Slot::moveX,
                                                                            .parentLvl = 1}));
    }
    // The petal first flies on its impulse alone; the drift sets in after 0.7 to 1.4 seconds.
    driftPetal(platform::Ref<platform::Group>(g), static_cast<double>(pick(700, 1400)), true);
}

// A petal drifts to the left in two legs; the first leg's start place is read when its delay ends,
// the second starts where it ends.
void FlowersToy::driftPetal(const platform::Ref<platform::Group>& ref, double delay, bool again) {
    // The petal is held by reference and looked up anew, since it may be gone by the time the
    // second leg starts.
    platform::Group* petal = ref.get();
    if (petal == nullptr) return;
    const auto d = static_cast<double>(pick(-100, 800));
    // A negative d drifts to the right and keeps the base time. For d = 400 the time is 1200 + 300
    // = 1500 ms, stretched by a factor from 1 to 1.3.
    const double ms = (1200 + std::max(d, 0.0) / 800 * 600) * static_cast<double>(pick(10, 13)) * 0.1;
    std::function<void()> then;
    // The second leg passes false, so the chain ends after it.
    if (again) then = [this, ref] { driftPetal(ref, 0, false); };
    // The target x is worked out at this call, before the delay has run.
    s_.animators.moveXY({.obj = petal,
                         .x = petal->x() - d,
                         .dur = ms,
                         .del = delay,
                         .ease = Ease::linear,
                         .func = std::move(then),
                         .transIndex = common::Slot::move});
}

// The sneeze over, the bouquet droops and the hand soon takes it away while the creature laughs.
void FlowersToy::droop() {
    watchedSerial_.reset();
    if (leaving()) return;
    if (platform::Sprite* s = bouquet_.get()) {
        s->setSequence("droop");
        s->play();
    }
    play("flowers_curl");
    // This sets the state to leaving before the laugh starts, so the laugh is not watched and may
    // be cut short without effect on the hand.
    leave(droopToLeaveMs);
    lookAtHand(false);
    const platform::LifeToken alive = life_.token();
    host().initAnim("smileLaugh", {.flexEyes = true});
    host().addCustomEvent(laughStopsFollowFrame, [this, alive] {
        if (alive) host().setFollowData(std::nullopt);
    });
}

// The hand goes in a little, then out to the left; the toy ends once the music has faded.
void FlowersToy::leave(double delay) {
    // Several ways lead here, and only the first may set the departure going; a second would
    // restart the move.
    if (leaving()) return;
    state_ = State::leaving;
    watchedSerial_.reset();
    platform::Group* h = hand_.get();
    if (h != nullptr) s_.listeners.removeTouchListener(h);
    if (common::SoundsTable* t = sounds())
        s_.sounds.stopSound({.soundsTable = t, .id = "music", .fadeOut = musicFadeMs});
    // With no hand there is no move whose end could finish the toy, so it ends at once.
    if (h == nullptr) return destroy();
    // The delay holds back only the hand; the music has already begun to fade.
    s_.animators.moveXY({.obj = h,
                         .x = h->x() + shortMove,
                         .dur = leaveLegMs,
                         .del = delay,
                         .ease = Ease::inSine,
                         .func = [this] { leaveOut(); },
                         .transIndex = common::Slot::moveX});
}

void FlowersToy::leaveOut() {
    play("hand_in_out");
    s_.animators.moveXY({.obj = hand_.get(),
                         .x = outX(),
                         .dur = leaveLegMs,
                         .ease = Ease::outSine,
                         .func = [this] { handOut(); },
                         .transIndex = common::Slot::moveX});
}

// The fade began in leave, before both legs of the way out, so a full musicFadeMs from here
// outlasts it. Tied to life_, the timer does nothing once the toy has ended.
void FlowersToy::handOut() {
    s_.engine.timers().start(
        life_.token(),
        {.delay = musicFadeMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { destroy(); }});
}

void FlowersToy::follow() {
    // Works on one call in followEvery, which spares the search for the mouth on the others.
    if (++followCount_ < followEvery) return;
    followCount_ = 0;
    platform::Group* h = hand_.get();
    if (h == nullptr) return;
    const double target = handHeight();
    // Small shifts of the mouth are let pass, so the hand does not tremble along with the
    // creature's idle motion.
    if (std::abs(target - h->y()) <= followThreshold) return;
    s_.slots.cancelTrans(h, common::Slot::moveY);
    s_.animators.moveXY(
        {.obj = h, .y = target, .spd = followSpeed, .ease = Ease::linear, .transIndex = common::Slot::moveY});
}

bool FlowersToy::turning() const {
    return s_.slots.transActive(hand_.get(), common::Slot::rotation);
}

void FlowersToy::swing() {
    // Tries on the first frame and then on frames 60, 120 and so on; if the hand is still turning,
    // that turn is skipped, not made up later.
    if (frameCount_ != 1 && frameCount_ % swingEvery != 0) return;
    platform::Group* h = hand_.get();
    if (h == nullptr || s_.slots.transActive(h, common::Slot::rotation)) return;
    // Under the nose the hand rocks by just 1 degree; elsewhere by 1 or 2, the wider one taking
    // 400 ms instead of 300.
    const double a = h->x() == noseX() ? 1 : static_cast<double>(pick(1, 2));
    s_.animators.swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = h,
                                                                        .v1 = -a,
                                                                        .v2 = a,
                                                                        .dur = a == 1 ? 300.0 : 400.0,
                                                                        .transIndex = common::Slot::rotation,
                                                                        .times = static_cast<int>(pick(1, 2)),
                                                                        .center = 0}));
}

void FlowersToy::checkFrame() {
    if (state_ == State::idle || state_ == State::gone) return;
    ++frameCount_;
    // Entrance and waiting share one count, and a tap ends it by changing the state. With
    // idleFramesLong at 3, three frames are counted and the fourth sends the hand away.
    if (state_ == State::entering || state_ == State::waiting) {
        if (idleCount_ < info().idleFramesLong)
            ++idleCount_;
        else
            leave(0);
    }
    checkWatchedClip();
    // This goes on while the hand leaves too, if the petals were never blown.
    if (!blown_) {
        follow();
        swing();
    }
}

void FlowersToy::destroy() {
    // Makes a second call do nothing, so the host hears of the end once.
    if (state_ == State::gone) return;
    state_ = State::gone;
    host().setOtherMusicPlays(false);
    // Ended before the references are dropped, so callbacks guarded by a token no longer run
    // against an emptied toy.
    life_.end();
    if (platform::Sprite* s = bouquet_.get()) s->setListener(nullptr);
    petals_.clear();
    bouquet_ = nullptr;
    hand_ = nullptr;
    flowers_ = {};
    // Kept last: the toy's own state is settled before the host reacts, and no member is used
    // after the call.
    host().interEnded();
}

}  // namespace code_interactions::flowers
