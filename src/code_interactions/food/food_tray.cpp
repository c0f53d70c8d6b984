// The tray: a hand brings one covered item from a side of the screen.
#include <algorithm>

#include "code_interactions/food/food_toy.hpp"
#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"

namespace code_interactions::food {

using platform::Ease;
using platform::Group;
using platform::Image;

namespace {

constexpr double trayOutlineOffset = 850;
// Reaches from the group's origin to the far edge of the base: 841 + 533 / 2 is about 1108.
// buildTray adds it when placing outX, so a parked tray has its whole length beyond the screen
// edge.
constexpr double trayGroupW = 1108;
constexpr double trayMoveMs = 330;
constexpr double itemOnTrayX = 841;

}  // namespace

// Starts the tray's chain of callbacks: the move to medX ends in trayOffered, a tap there moves it
// on to inX, and trayIn then uncovers the item. The item exists from the start, so later steps
// only reveal it.
void FoodToy::startTray() {
    idleLimit_ = trayIdleLimit;
    tray_.state = Tray::State::coming;
    tray_.followCount = 0;
    buildTray();
    // Four candidates, shuffled: the bone, a food, the boot and a second food.
    const auto& foods = lists_.tray;
    const auto pickFood = [&] { return foods[static_cast<std::size_t>(pick(1, static_cast<long>(foods.size())) - 1)]; };
    // Both calls draw from the same list, so the two foods can be the same one. Only the front of
    // the shuffled list is used, which gives junk two places in four. lists_.junk needs at least
    // two entries and lists_.tray at least one.
    std::vector<const FoodRecord*> candidates{lists_.junk[0], pickFood(), lists_.junk[1], pickFood()};
    common::shuffle(candidates, s_.engine.random());
    // The forced name replaces the front only after the shuffle, so the random draws happen either
    // way. A name found in neither list leaves the random choice standing.
    if (forcedTrayItem)
        for (const auto* list : {&lists_.junk, &lists_.tray})
            for (const FoodRecord* r : *list)
                if (r->name == *forcedTrayItem) candidates.front() = r;
    const FoodRecord& rec = *candidates.front();
    Food& item = makeItem(rec, 1, rec.trayScale());
    Image* img = item.obj.get();
    // Until uncover runs, the item is invisible and its body inactive, so it can't collide with
    // the tray or the borders while it waits at the tray's position.
    img->setAlpha(0);
    if (platform::Body* b = s_.engine.physics().bodyOf(*img)) b->setActive(false);
    if (Group* g = tray_.group.get()) img->setPosition(g->x(), g->y());
    moveTray(tray_.medX, [this] { trayOffered(); });
}

void FoodToy::buildTray() {
    platform::Stage& stage = s_.engine.stage();
    Group* front = host().front();
    auto* g = stage.create<Group>(front);
    g->setName("tray");
    tray_.group = g;
    tray_.fromLeft = chance(2);

    static const platform::Color sleeves[] = {{0.4, 0.4, 0.6, 1}, {0, 0.8, 0.6, 1}, {0.8, 0.4, 0.4, 1}};
    static const platform::Color skins[] = {{0.9, 0.8, 0.7, 1}, {0.8, 0.7, 0.5, 1}};
    auto* sleeve = stage.create<Image>(g, info().dir + "tray_sleeve.png", 677, 83);
    sleeve->setAnchor(0, 0.5);
    sleeve->setYScale(-1);
    sleeve->setFill(sleeves[pick(0, 2)]);
    auto* hand = stage.create<Image>(g, info().dir + "tray_hand.png", 292, 127);
    hand->setPosition(801, 0);
    hand->setYScale(-1);
    hand->setFill(skins[pick(0, 1)]);
    auto* base = stage.create<Image>(g, info().dir + "tray_base.png", 533, 76);
    base->setPosition(841, -70);
    auto* cap = stage.create<Group>(g);
    cap->setName("tray_cap");
    // The cap's origin lies 600 beyond the base's centre and its picture is shifted back by 600,
    // so the closed cap sits over the base at 841. Rotating the group therefore swings the lid
    // around that far point instead of spinning it in place.
    cap->setPosition(841 + 600, -47);
    cap->setYScale(1.17);
    auto* capImg = stage.create<Image>(cap, info().dir + "tray_cap.png", 533, 246);
    capImg->setPosition(-600, -123);
    tray_.capGroup = cap;
    s_.slots.initTransitions(*g);
    s_.slots.initTransitions(*cap);

    const common::ScreenMetrics& sc = s_.screen;
    const double L = sc.leftEdge, R = sc.rightEdge;
    const bool wide = L < -40;  // the visible screen reaches well beyond the content area
    // The three stops run from off screen (outX) through offered (medX) to fully in (inX). With L
    // = 0 and a tray from the left they are -1128, -420 and -80, which puts the base's centre at
    // 421 when offered and 761 when open. From the right the signs flip and the group is mirrored.
    if (tray_.fromLeft) {
        tray_.outX = L - trayGroupW - 20;
        tray_.inX = wide ? L : L - 80;
        tray_.medX = tray_.inX - 340;
    } else {
        g->setXScale(-1);
        tray_.outX = R + trayGroupW + 20;
        tray_.inX = wide ? R : R + 80;
        tray_.medX = tray_.inX + 340;
    }
    const double mouthY = mouthPos() ? mouthPos()->y : -700;
    g->setPosition(tray_.outX, mouthY + 500);

    // The offset changes sign with the side so that the collision outline lies under the mirrored
    // picture too.
    const FoodOutline outline = foodOutline("tray", tray_.fromLeft ? trayOutlineOffset : -trayOutlineOffset);
    s_.touch.addPhBody({.obj = g,
                        .bodyData = common::BodyData{.shapes = outline.shapes},
                        .density = 1,
                        .friction = 1,
                        .bounce = 0,
                        .fixRot = true,
                        .scale = 1,
                        .mfilter = propsFilter()});
    // A kinematic body isn't moved by gravity or by the item resting on it, so the animators alone
    // decide where the tray is.
    if (platform::Body* b = s_.engine.physics().bodyOf(*g)) b->setType(platform::BodyType::kinematic);
    g->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return trayTouch(e); };
}

// The hand moves the tray; the idle count waits meanwhile.
void FoodToy::moveTray(double x, std::function<void()> then) {
    Group* g = tray_.group.get();
    if (g == nullptr) return;
    busy_ = true;
    idleCount_ = 0;
    s_.animators.moveXY({.obj = g,
                         .x = x,
                         .dur = trayMoveMs,
                         .ease = Ease::outSine,
                         .func =
                             [this, then = std::move(then), token = life_.token()] {
                                 // The animation may end after the toy does, so the token is
                                 // tested before any member is touched. busy_ is cleared before
                                 // `then` runs, which lets the next step set it again, and it
                                 // stays set while an item is held.
                                 if (!token) return;
                                 if (!anyHeld()) busy_ = false;
                                 if (then) then();
                             },
                         .transIndex = common::Slot::move});
}

// The tray is held out, covered, and can be tapped; the creature looks at it or smells it.
void FoodToy::trayOffered() {
    tray_.state = Tray::State::offered;
    Group* g = tray_.group.get();
    if (g == nullptr) return;
    s_.listeners.addTouchListener(g);
    const bool left = g->x() < s_.screen.halfW;
    if (chance(3))
        lookSide(left);
    else
        clip(left ? "smell_left" : "smell_right", {.stopsAll = true, .flexEyes = true, .flexMouth = true});
}

bool FoodToy::trayTouch(const platform::TouchEvent& event) {
    // A tap counts only while the tray is offered. The state moves to opening at once, so a second
    // tap during the move does nothing.
    if (event.phase != platform::TouchPhase::began || tray_.state != Tray::State::offered || ended()) return true;
    Group* g = tray_.group.get();
    s_.listeners.removeTouchListener(g, true);
    idleCount_ = 0;
    busy_ = true;
    tray_.state = Tray::State::opening;
    // Ordinary clip requests are skipped while the creature snores, so this one is forced; it
    // wakes the creature for the clips that follow.
    if (runningClip() == "snore") clip("idle4", {.stopsAll = true, .flexMouth = true}, true);
    moveTray(tray_.inX, [this] { trayIn(); });
    return true;
}

void FoodToy::trayIn() {
    tray_.state = Tray::State::open;
    uncover();
}

// Both directions share the idle3 clip: frames 1 to 155 serve the right and those from 155 on the
// left. The side is stored in lookSide_ because the clip's name alone can't tell junkAtMouth which
// way the creature is turned.
void FoodToy::lookSide(bool left, std::optional<bool> stopsAll, creature::MouthFunction mouth) {
    creature::AnimOptions o{.stopsAll = stopsAll, .flexEyes = true, .mouth = std::move(mouth)};
    if (left) {
        o.startFr = 155;
    } else {
        o.startFr = 1;
        o.endFr = 155;
    }
    clip("idle3", std::move(o));
    lookSide_ = left ? "left" : "right";
}

void FoodToy::uncover() {
    Group* g = tray_.group.get();
    Food* item = items_.empty() ? nullptr : items_.front().get();
    Image* img = item != nullptr ? item->obj.get() : nullptr;
    if (g == nullptr || img == nullptr) return;
    const FoodRecord& r = *item->record;
    const double side = tray_.fromLeft ? 1 : -1;
    // The item isn't a child of the tray, so its place is worked out from the tray's position,
    // with 841 mirrored by side but trayOffX applied unmirrored. With the tray at y 300 and an
    // outline 200 high, y becomes 300 - 100 - 100 = 100, before trayOffY.
    img->setPosition(g->x() + side * itemOnTrayX + r.trayOffX.value_or(0),
                     g->y() - foodOutline(r.name).h / 2 - 100 + r.trayOffY.value_or(0));
    img->setRotation(r.trayRot.value_or(0));
    img->setAlpha(1);
    // The body wakes only after the item has been placed, so physics starts from the spot on the
    // tray and not from where it waited.
    if (platform::Body* b = s_.engine.physics().bodyOf(*img)) b->setActive(true);
    setTouchable(*item, true);
    clip("idle2", {.stopsAll = true, .flexEyes = true});
    look({.obj = img, .skipHead = true, .skipLids = true});

    // The cap keeps its place on screen but no longer follows the tray.
    Group* cap = tray_.capGroup.get();
    Group* front = host().front();
    if (cap == nullptr || front == nullptr) return;
    platform::Stage& stage = s_.engine.stage();
    // The holder copies the tray's position, mirroring and current sway, so the cap's local
    // coordinates mean the same under the new parent. Without it, the cap would move along when
    // the tray follows the mouth or leaves.
    auto* holder = stage.create<Group>(front);
    holder->setName("tray_cap_lifted");
    holder->setPosition(g->x(), g->y());
    holder->setXScale(g->xScale());
    holder->setRotation(g->rotation());
    s_.slots.initTransitions(*holder);
    tray_.capHolder = holder;
    holder->insert(*cap);
    s_.slots.initTransitions(*cap);
    s_.animators.moveXY({.obj = cap,
                         .x = cap->x() + 300,
                         .y = cap->y() - 200,
                         .dur = 500,
                         .ease = Ease::outQuad,
                         .transIndex = common::Slot::move});
    // The slide and the swing both last 500 ms, but only the swing carries the callback, so
    // firstReaction runs once.
    s_.animators.rotateObj({.obj = cap,
                            .v1 = 90,
                            .dur = 500,
                            .ease = Ease::outQuad,
                            .func =
                                [this, token = life_.token()] {
                                    if (token) firstReaction();
                                },
                            .transIndex = common::Slot::rotation});
}

void FoodToy::firstReaction() {
    Food* item = items_.empty() ? nullptr : items_.front().get();
    if (item == nullptr || ended()) return;
    const std::string& name = item->record->name;
    if (name == "boot") {
        clip("smileLaugh", {.flexEyes = false});
    } else if (name == "bone") {
        static const char* const clips[] = {"sadCry", "angryScream", "sillyTongue"};
        clip(clips[pick(0, 2)], {.flexEyes = false});
    } else {
        // Repeated entries act as weights: idleSmile and idle4 hold two places in five each,
        // pullUp one. The mouth is "like" for two of the four values of m, and idle4 is cut at
        // frame 33.
        static const char* const clips[] = {"pullUp", "idleSmile", "idle4", "idleSmile", "idle4"};
        const std::string c = clips[pick(0, 4)];
        const long m = pick(1, 4);
        clip(c, {.endFr = c == "idle4" ? std::optional<int>(33) : std::nullopt,
                 .flexEyes = false,
                 .mouth = mouthExpr(m == 1   ? "look"
                                    : m == 2 ? "funny"
                                             : "like")});
    }
    if (Group* holder = tray_.capHolder.get()) holder->setVisible(false);
    if (!anyHeld()) busy_ = false;
}

// The hand takes the tray away, the lifted cap with it; at the end the music fades once it has gone.
void FoodToy::sendTrayAway(bool thenFinish) {
    Group* g = tray_.group.get();
    if (g == nullptr) return;
    tray_.state = Tray::State::leaving;
    s_.listeners.removeTouchListener(g, true);
    // The cap hangs in its own group by now, so it wouldn't travel with the tray and has to be
    // hidden separately.
    if (Group* holder = tray_.capHolder.get()) holder->setVisible(false);
    moveTray(tray_.outX, [this, thenFinish] {
        if (thenFinish) finish(tray_.group.get());
    });
}

void FoodToy::junkAtMouth(Food& food) {
    Image* img = food.obj.get();
    if (img == nullptr) return;
    // The creature turns away from the junk: an item in the right half makes `right` true, which
    // lookSide takes as its `left` argument.
    const bool right = img->localToContent({0, 0}).x > s_.screen.halfW;
    const std::string running = runningClip();
    static const std::vector<std::string> weak{"sillyTongue", "angryScream", "angry", "sadCry", "idle3"};
    // The clips this method can start are all in the weak list, so stopsAll is passed as true only
    // when something else is running, and one refusal doesn't cut off another.
    const bool strong = std::find(weak.begin(), weak.end(), running) == weak.end();
    // Junk on the right during idle2 makes the creature look left. If it is still there while that
    // idle3 runs, lookSide_ is "left", the test fails and a protest clip plays instead. Junk moved
    // to the left half matches "left", so the creature turns right.
    if (running != "idle3" || lookSide_ == (right ? "right" : "left")) {
        if (host().getOverrideDefMouth()) host().overrideDefMouth(false);
        static const char* const mouths[] = {"scared", "dislike", "angry", "cry"};
        lookSide(right, strong, mouthExpr(mouths[pick(0, 3)]));
    } else {
        static const char* const clips[] = {"sillyTongue", "sillyTongue", "angryScream", "angry", "sadCry"};
        clip(clips[pick(0, 4)], {.stopsAll = strong, .flexEyes = false});
    }
}

void FoodToy::trayFrame() {
    Group* g = tray_.group.get();
    // isOpen is already true from the tap on, so this glancing and smelling happens only while the
    // tray is coming or offered.
    if (g == nullptr || tray_.isOpen()) return;
    look({.obj = g, .whenFree = false, .lookDur = 30, .pauseDur = 30, .skipHead = true});
    if (chance(3) && !host().getOverrideDefMouth())
        clip(g->x() < s_.screen.halfW ? "smell_left" : "smell_right",
             {.stopsAll = false, .flexEyes = true, .flexMouth = true});
}

// The tray follows the mouth up and down, or leaves once its item has fallen below it, and sways.
void FoodToy::trayFollow() {
    Group* g = tray_.group.get();
    if (g == nullptr) return;
    // Fifteen calls only count; the one after them makes the check, so the tray reacts at
    // intervals and not continuously.
    if (tray_.followCount < 15) {
        ++tray_.followCount;
    } else {
        Food* item = items_.empty() ? nullptr : items_.front().get();
        Image* io = item != nullptr ? item->obj.get() : nullptr;
        // A resting item sits above the tray's y, and y grows downwards, so a larger y means it
        // has fallen past. The alpha test matters because a still covered item waits invisibly and
        // must not send the tray away.
        if (state_ == State::feeding && item != nullptr && !item->held() && io != nullptr && io->alpha() > 0 &&
            io->y() > g->y()) {
            sendTrayAway(false);
        } else {
            tray_.followCount = 0;
            const double y = mouthPos() ? mouthPos()->y + 500 : g->y();
            // Small mouth movements are ignored. With the tray at 300, a mouth at -150 asks for
            // 350 and nothing moves; a mouth at -50 asks for 450 and the tray follows.
            if (std::abs(y - g->y()) > 100)
                s_.animators.moveXY(
                    {.obj = g, .y = y, .spd = 60, .ease = Ease::outQuad, .transIndex = common::Slot::moveY});
        }
    }
    if (frameCount_ == 1 || frameCount_ % 60 == 0) {
        // A new sway waits until the last has finished. The wider swing also takes twice as long,
        // 2 over 400 against 1 over 200, so both keep the same pace.
        if (!s_.slots.transActive(g, common::Slot::rotation)) {
            const double a = chance(2) ? 1 : 2;
            auto loop = std::make_shared<common::AnimatorParams>();
            loop->obj = g;
            loop->v1 = a;
            loop->dur = a == 1 ? 200 : 400;
            loop->times = chance(2) ? 1 : 2;
            loop->center = 0;
            loop->transIndex = common::Slot::rotation;
            s_.animators.swingLoop(loop);
        }
    }
}

}  // namespace code_interactions::food
