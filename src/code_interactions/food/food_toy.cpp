/*
 * Runs a toy in which foods fall from above or come on a tray, are dragged to a creature's mouth
 * and eaten, and draw a reaction. begin() picks the mode, makes the items and starts the music;
 * after that, touch hooks, clip completions, timers and checkFrame() drive it. The state goes from
 * feeding, through the last swallow or a fade-out, to the music fade and then gone, and many steps
 * test it before acting. Handlers refer to the Food entries in items_, and clip callbacks test a
 * token from life_ because they can come after the toy has ended.
 */
#include "code_interactions/food/food_toy.hpp"

#include <algorithm>
#include <cmath>

#include "common/animators.hpp"
#include "common/drag_hooks.hpp"
#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace code_interactions::food {

using platform::DisplayObject;
using platform::Ease;
using platform::Group;
using platform::Image;

namespace {

constexpr const char* musicDir = "game/mySounds/misc_music/";

// A null object gives a null body, so callers need only test the result.
platform::Body* bodyOf(platform::Engine& engine, const DisplayObject* obj) {
    return obj == nullptr ? nullptr : engine.physics().bodyOf(*obj);
}

// The flag goes to the body and to the object's own physics fields so that the two agree; the
// fields are set even when there is no body.
void setSensor(platform::Engine& engine, DisplayObject* obj, bool on) {
    if (platform::Body* b = bodyOf(engine, obj)) b->setSensor(on);
    if (obj != nullptr) obj->attached<common::PhysicsFields>().sensor = on;
}

}  // namespace

// A missing picture or missing hooks simply count as not held.
bool Food::held() const {
    const Image* o = obj.get();
    const auto* hooks = o != nullptr ? o->findAttached<common::DragHooks>() : nullptr;
    return hooks != nullptr && hooks->isFocus;
}

// giveMouthRegion() adds a single region, and a validPos of 1 is read as being inside it. Without
// a region the answer is no, whatever validPos holds.
bool Food::inMouth() const {
    const Image* o = obj.get();
    const auto* hooks = o != nullptr ? o->findAttached<common::DragHooks>() : nullptr;
    return hasRegion && hooks != nullptr && hooks->validPos == 1;
}

// Callbacks test a token from life_ before they use this object, so the lifetime has to end before
// the members go.
FoodToy::~FoodToy() {
    life_.end();
}

// ---- the creature ----

std::string FoodToy::runningClip() const {
    // An empty string stands for no clip, so callers can compare names without a null test.
    if (const creature::CurAnim* cur = host().getCurAnim()) return cur->id;
    return {};
}

// With no clip running, nothing claims the mouth and it counts as free.
bool FoodToy::clipLetsMouth() const {
    const creature::CurAnim* cur = host().getCurAnim();
    return cur == nullptr || cur->flexMouth;
}

// While the creature snores, a clip asked for is dropped, not queued. grabbed() passes force to
// wake it.
void FoodToy::clip(const std::string& name, creature::AnimOptions options, bool force) {
    if (!force && runningClip() == "snore") return;
    host().initAnim(name, std::move(options));
}

void FoodToy::look(creature::FollowRequest request) {
    if (runningClip() == "snore") return;
    host().setFollowData(std::move(request));
}

// The type is captured by value because the returned function runs later, when the argument may be
// gone.
creature::MouthFunction FoodToy::mouthExpr(const std::string& type) const {
    return [type](const creature::ClipMouthParams& ctx) { return creature::createMouthExpr(ctx, {.type = type}); };
}

// Looked up anew on each call, since the mouth can change while the toy runs; null means the
// creature has none.
DisplayObject* FoodToy::mouthGroup() const {
    return host().getCurPart({.id = "mouth"}).obj.get();
}

// Callers choose what a missing mouth means: eat() falls back to the food's own place, and
// crumbs() throws nothing.
std::optional<platform::Point> FoodToy::mouthPos() const {
    if (mouthGroup() == nullptr) return std::nullopt;
    const creature::PartPos pos = host().getCurPartPos({.id = "mouth"}, false);
    return platform::Point{pos.x, pos.y};
}

// The mouth can be a sprite itself or a group holding one. In a group the first sprite found
// decides, and later children are not looked at.
bool FoodToy::mouthShowsOpen() const {
    DisplayObject* mouth = mouthGroup();
    if (const auto* sp = dynamic_cast<const platform::Sprite*>(mouth)) return sp->sequence() == "openMouth_seq";
    const auto* group = dynamic_cast<const Group*>(mouth);
    if (group == nullptr) return false;
    for (std::size_t i = 0; i < group->numChildren(); ++i)
        if (const auto* sp = dynamic_cast<const platform::Sprite*>(&group->child(i)))
            return sp->sequence() == "openMouth_seq";
    return false;
}

// The timer is tied to the toy by the life token, and its handle is kept among the owner's timers.
// On a food's picture, setTouchable() with on cancels whatever is kept there.
void FoodToy::addTimer(DisplayObject& owner, double delay, std::function<void()> fn) {
    platform::TimerHandle h = s_.engine.timers().start(
        life_.token(),
        {.delay = delay, .iterations = 1, .onTick = [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }});
    owner.attached<common::OwnedResources>().myTimers.push_back(h);
}

// ---- the start ----

void FoodToy::begin() {
    state_ = State::feeding;
    host().prepareClips({"smell_left", "smell_right", "chew", "sillyTongue", "angryScream", "angry", "sadCry",
                         "idleSad", "sneeze", "moveHeadLeft", "smileLaugh"});
    // The lists must be filled before a mode starts, as startFloor() shuffles and indexes them.
    lists_ = buildFoodLists(s_.vegetarian);
    idleLimit_ = info().idleFramesLong;
    // The y of the screen's top within the front layer: a screen 1000 high with the feet 100 from
    // the bottom gives -900. Floor foods start above it.
    layerTop_ = -s_.screen.screenH + info().feetDistFromBot;
    Group* front = host().front();
    if (front == nullptr) return;

    // Draws 1 to 3 give the tray and 4 to 8 the floor, so the tray comes three times in eight. A
    // forced mode uses 1 or 8, which fall on either side of that limit.
    const long m = forcedMode ? (*forcedMode == FoodMode::tray ? 1 : 8) : pick(1, 8);
    mode_ = m <= 3 ? FoodMode::tray : FoodMode::floor;
    if (mode_ == FoodMode::tray)
        startTray();
    else
        startFloor();

    loadSounds(*front,
               {{.id = "hit1", .fileName = "hit1.mp3"},
                {.id = "hit2", .fileName = "hit2.mp3"},
                {.id = "music", .fileName = "music_food.mp3", .dir = std::string(musicDir), .isStream = true}},
               info().soundDir);
    // Paired with the call in destroy() that sets it back to false.
    host().setOtherMusicPlays(true);
    s_.sounds.playSound({.soundsTable = sounds(), .id = "music", .loops = -1, .volume = musicVolume});
    host().moveBotBorder(-info().defaultBottomBarH, true);
}

// Five foods, shuffled, fall from above the screen; the creature looks at them.
void FoodToy::startFloor() {
    // A short list lowers the count, which keeps the indexing below in range.
    const int count = std::min<int>(floorFoods, static_cast<int>(lists_.floor.size()));
    // Shuffling and then taking from the front gives different foods each time; drawing them one
    // by one could repeat a food.
    std::vector<const FoodRecord*> order = common::shuffleTable(lists_.floor, s_.engine.random());
    for (int n = 1; n <= count; ++n) makeFloorFood(*order[static_cast<std::size_t>(n - 1)], n, count);
    if (chance(2))
        clip("idleSmile", {});
    else
        clip("idle4", {.endFr = 30});
    std::vector<platform::Ref<DisplayObject>> objs;
    for (auto& f : items_) objs.emplace_back(f->obj.get());
    look({.objTable = objs, .lookDur = 70, .pauseDur = 30, .skipHead = true});
}

// Makes the picture, its body and its handlers for one record and stores the Food that ties them
// together. mode_ must be set before this, as friction and bounce depend on it.
Food& FoodToy::makeItem(const FoodRecord& record, int number, double scale) {
    platform::Stage& stage = s_.engine.stage();
    const FoodOutline outline = foodOutline(record.name);
    auto* img = stage.create<Image>(host().front(), info().dir + record.name + ".png", outline.w, outline.h);
    img->setName("food_" + record.name);
    img->setScale(scale);
    auto food = std::make_unique<Food>();
    food->record = &record;
    food->number = number;
    food->obj = img;
    // Full friction and no bounce help tray items stay at rest where they lie, while floor foods
    // slide and bounce.
    s_.touch.addPhBody({.obj = img,
                        .bodyData = common::BodyData{.shapes = outline.shapes},
                        .density = 1,
                        .friction = mode_ == FoodMode::tray ? 1 : 0.5,
                        .bounce = mode_ == FoodMode::tray ? 0 : 0.5,
                        .linDamp = 1,
                        .angDamp = 0.1,
                        .fixRot = false,
                        .fixRotTouched = true,
                        .scale = scale,
                        .mfilter = propsFilter()});
    // The handlers below capture this reference. Only the unique_ptr moves into items_, not the
    // Food it points to, so the reference still holds when the vector grows.
    Food& f = *food;
    img->attached<common::ListenerObject>().collision = [this, &f](const platform::CollisionEvent& e) { hit(f, e); };
    s_.listeners.addCollisionListener(img);
    s_.slots.initTransitions(*img);

    auto& hooks = img->attached<common::DragHooks>();
    giveMouthRegion(f, mouthGroup());
    hooks.touchBegan = [this, &f](DisplayObject&, platform::Point) { grabbed(f); };
    hooks.enterValidArea = [this, &f](DisplayObject&) { enteredMouth(f); };
    hooks.exitValidArea = [this, &f](DisplayObject&, int) { leftMouth(f); };
    hooks.touchEnd = [this, &f](DisplayObject&, std::optional<bool>) { released(f); };
    // This only stores the handler; setTouchable() registers the picture as a touch listener when
    // the item may be taken.
    img->attached<common::ListenerObject>().touch = [this, &f](const platform::TouchEvent& e) {
        return itemTouch(f, e);
    };
    items_.push_back(std::move(food));
    return f;
}

// The region about the mouth where a food opens it and can be let go to be eaten; none for a
// creature without a mouth, and given later should one grow while the toy runs.
void FoodToy::giveMouthRegion(Food& food, DisplayObject* mouth) {
    Image* img = food.obj.get();
    if (img == nullptr || mouth == nullptr) return;
    auto& hooks = img->attached<common::DragHooks>();
    // When a region is already there, only the group it is measured from changes. A new mouth
    // takes over without a second region, which keeps the test for 1 in inMouth() right.
    if (food.hasRegion && hooks.valRegs && !hooks.valRegs->empty()) {
        hooks.valRegs->front().relativeGr = mouth;
        return;
    }
    hooks.valRegs.emplace();
    // The square is given relative to the mouth's group, so it moves with the head and needs no
    // update per frame.
    common::Touch::addValidRegion(*hooks.valRegs, {.x1 = -mouthRegionHalf,
                                                   .y1 = -mouthRegionHalf,
                                                   .x2 = mouthRegionHalf,
                                                   .y2 = mouthRegionHalf,
                                                   .relativeGr = mouth,
                                                   .sticks = false});
    food.hasRegion = true;
}

void FoodToy::makeFloorFood(const FoodRecord& record, int number, int count) {
    Food& f = makeItem(record, number, record.floorScale());
    Image* img = f.obj.get();
    // As a sensor the food falls through the screen's borders instead of landing on them, and
    // hit() stays silent. landed() makes it solid.
    setSensor(s_.engine, img, true);
    img->setRotation(static_cast<double>(pick(-180, 180)));
    // Spreads the foods evenly with a gap at both sides: five foods on a screen 1200 wide stand
    // 200 apart, the first 200 from the left edge.
    const double x = s_.screen.leftEdge + number * (s_.screen.screenW / (count + 1));
    // Each food starts 200 to 1000 above the screen's top, so they come in one after another and
    // not as a row.
    img->setPosition(x, layerTop_ - 200 - static_cast<double>(pick(0, 800)));
    if (platform::Body* b = bodyOf(s_.engine, img))
        b->applyForce({static_cast<double>(pick(-1, 1)), 0}, {img->x(), img->y()});
    watchFall(f);
}

// A falling food is watched until it has come into the screen far enough to be played with,
// however tall the screen and however high it started.
void FoodToy::watchFall(Food& food) {
    Image* img = food.obj.get();
    if (img == nullptr) return;
    // The timer repeats until setTouchable() cancels it, which happens once the food has landed.
    platform::TimerHandle h = s_.engine.timers().start(
        life_.token(), {.delay = fallWatchMs, .iterations = 0, .onTick = [this, &food](const platform::TimerEvent&) {
                            Image* o = food.obj.get();
                            // A tick that comes after the picture is gone, or after the food is in
                            // play, must do nothing; landing twice could start a second smell.
                            if (o == nullptr || food.touchable || food.eaten) return;
                            ++food.fallChecks;
                            // Content coordinates are compared, so the test does not depend on
                            // where the front layer stands.
                            if (o->localToContent({0, 0}).y > releaseBelowY) landed(food);
                        }});
    img->attached<common::OwnedResources>().myTimers.push_back(h);
}

// In reach: the first food may be smelled, and each can now be taken.
void FoodToy::landed(Food& food) {
    // Number 1 is the food made first, not necessarily the one that lands first, as the start
    // heights are random.
    if (food.number == 1 && chance(2))
        clip(chance(2) ? "smell_right" : "smell_left", {.stopsAll = false, .flexEyes = true, .flexMouth = true});
    // From here the food collides as a solid body, and hit() begins to react to it.
    setSensor(s_.engine, food.obj.get(), false);
    setTouchable(food, true);
}
void FoodToy::setTouchable(Food& food, bool on) {
    Image* img = food.obj.get();
    if (img == nullptr) return;
    food.touchable = on;
    if (on) {
        // The loop after this cancels every timer kept on the picture, so one that must survive
        // has to be added later, as swallowed() does.
        s_.listeners.addTouchListener(img);
        // The watch has done its work.
        for (auto& t : img->attached<common::OwnedResources>().myTimers) t.cancel();
    } else {
        s_.listeners.removeTouchListener(img, true);
    }
}

bool FoodToy::itemTouch(Food& food, const platform::TouchEvent& event) {
    // A touch on an item not yet in play, or already eaten, ends here without starting a drag.
    if (!food.touchable || food.eaten) return true;
    return s_.touch.onTouchDrag(event, {.touchGr = host().front()});
}

bool FoodToy::anyHeld() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& f) { return !f->eaten && f->held(); });
}

// ---- feeding ----

void FoodToy::grabbed(Food& food) {
    // Covers a creature that had no mouth when the item was made but has one now.
    if (!food.hasRegion) giveMouthRegion(food, mouthGroup());
    setSensor(s_.engine, food.obj.get(), false);
    // The limit follows the item taken last: after junk the toy waits junkIdleLimit frames, and
    // taking a food brings the usual limit back. The count restarts with it.
    idleLimit_ = food.junk() ? junkIdleLimit : info().idleFramesLong;
    idleCount_ = 0;
    // Holds the idle count at zero in checkFrame() until released() finds nothing held or eat()
    // has taken the last item.
    busy_ = true;
    // Taking any item sends a waiting tray off; the away() test keeps it from being sent again
    // with the next item.
    if (mode_ == FoodMode::tray && !tray_.away()) sendTrayAway(false);
    // The clip is dealt with before looking, because look() ignores requests during a snore. A
    // smell clip already running is left to go on.
    const std::string running = runningClip();
    if (running == "snore") {
        clip("idle4", {.stopsAll = true, .flexMouth = true}, true);
    } else if (running != "smell_right" && running != "smell_left" && chance(3)) {
        static const char* const clips[] = {"idle1", "idle2", "idle3", "smileLaugh"};
        clip(clips[pick(0, 3)], {.stopsAll = true, .flexEyes = true, .flexMouth = true, .mouth = mouthExpr("look")},
             true);
    }
    look({.obj = food.obj.get(), .lookDur = 100, .pauseDur = 40});
}

void FoodToy::enteredMouth(Food& food) {
    // A clip that keeps the mouth to itself wins. reopenCheck() tries again later if the food is
    // still held there.
    if (!clipLetsMouth()) return;
    if (food.junk()) {
        junkAtMouth(food);
        return;
    }
    // The mouth opens with a short voice of the creature's type, and stays open until it is closed.
    host().openMouth();
}

// Away from the mouth it closes; junk never opened it, only kept it still.
void FoodToy::leftMouth(Food& food) {
    if (!host().getOverrideDefMouth()) return;
    if (food.junk())
        host().overrideDefMouth(false);
    else
        host().closeMouth();
}

void FoodToy::released(Food& food) {
    Image* img = food.obj.get();
    if (img == nullptr) return;
    // The region does not stick, so a release inside it has already closed the mouth.
    const bool atMouth = food.hasRegion && s_.touch.checkObjValidPos(*img) == 1;
    // Eating needs a real food, a place inside the region and a clip that leaves the mouth free.
    // If either of the last two is missing, the food counts as let go elsewhere and the creature
    // may complain.
    if (!food.junk() && atMouth && clipLetsMouth()) {
        eat(food);
    } else if (!food.junk()) {
        look(
            {.obj = img, .checkId = platform::Ref<DisplayObject>(img), .lookDur = 100, .pauseDur = 60, .lookTimes = 1});
        const std::string running = runningClip();
        if (running != "chew" && running != "sneeze" && chance(2)) {
            static const char* const clips[] = {"angryScream", "angry", "sadCry", "idleSad"};
            clip(clips[pick(0, 3)], {.stopsAll = false, .flexEyes = true});
        }
    } else {
        look(
            {.obj = img, .checkId = platform::Ref<DisplayObject>(img), .lookDur = 100, .pauseDur = 60, .lookTimes = 1});
    }
    // With several touches another item can still be held, so the idle count resumes only when
    // none is.
    if (!anyHeld()) busy_ = false;
}

void FoodToy::eat(Food& food) {
    Image* img = food.obj.get();
    s_.listeners.removeCollisionListener(img);
    // The verdict is drawn now, though react() shows it only after the chewing. A food with
    // negReact is never liked.
    const bool liked = !food.record->negReact && chance(2);
    // Points into the static catalogue, so the callback can keep it even after the Food itself is
    // gone.
    const FoodRecord* rec = food.record;
    clip("chew", {.stopsAll = true,
                  .soft = true,
                  .animOnCompleteCust =
                      [this, rec, liked, token = life_.token()](const creature::ClipCompletion&) {
                          // The creature can finish the clip after the toy has ended; a dead token
                          // then keeps react() from running.
                          if (token) react(*rec, liked);
                      },
                  .onCompleteIsFromInter = true});
    // Set at once, not when the food arrives, so that touches, looks and a changed mouth pass over
    // it on its way in.
    food.eaten = true;
    setTouchable(food, false);
    // An inactive body no longer moves the picture, which leaves its position to the transitions
    // below.
    if (platform::Body* b = bodyOf(s_.engine, img)) b->setActive(false);

    const std::optional<platform::Point> mouth = mouthPos();
    const platform::Point target = mouth.value_or(platform::Point{img->x(), img->y()});
    // Adds the x and y gaps and caps the sum at 350, so the time stays between 100 and 330. Gaps
    // of 100 and 75 give 175, and 100 + 230 * 175 / 350 = 215.
    const double dist = std::min(std::abs(target.x - img->x()) + std::abs(target.y - img->y()), 350.0);
    const double t = 100 + 230 * dist / 350;
    // Here x eases out while y eases in, so the food takes a curve. Separate slots let both moves
    // run together, and only the y move calls swallowed(), so it runs once.
    s_.animators.moveXY(
        {.obj = img, .x = target.x, .dur = t, .ease = Ease::outQuad, .transIndex = common::Slot::moveX});
    s_.animators.moveXY({.obj = img,
                         .y = target.y,
                         .dur = t,
                         .ease = Ease::inQuad,
                         .func = [this, &food] { swallowed(food); },
                         .transIndex = common::Slot::moveY});
    s_.animators.scaleObj({.obj = img, .sc = 0.1, .dur = t, .ease = Ease::linear, .transIndex = common::Slot::scale});
    crumbs(*rec, "chew");
    // This food is already marked, so the test is true for the last one. The state must change
    // before the move ends, as swallowed() reads it to start the ending.
    if (std::all_of(items_.begin(), items_.end(), [](const auto& f) { return f->eaten; })) {
        if (state_ == State::feeding) state_ = State::lastSwallow;
        busy_ = false;
    }
    look({.checkId = platform::Ref<DisplayObject>(img)});
}

// The food has gone into the mouth; after the last one the toy waits, then ends.
void FoodToy::swallowed(Food& food) {
    Image* o = food.obj.get();
    if (o == nullptr) return;
    // Hidden, not removed, because the picture still owns the timer started below and finish() may
    // use it for another.
    o->setVisible(false);
    o->setPosition(0, 0);
    if (state_ == State::lastSwallow) addTimer(*o, lastSwallowWaitMs, [this] { endSequence(); });
}

void FoodToy::react(const FoodRecord& eaten, bool liked) {
    // An overridden mouth means another food or junk may already be there, and a reaction would
    // get in its way.
    if (ended() || host().getOverrideDefMouth()) return;
    std::string name;
    creature::MouthFunction mouth;
    if (liked) {
        // Repeats weight the draw: idleSmile has three places in seven, idle4 two, sneeze and
        // moveHeadLeft one each.
        static const char* const clips[] = {"idleSmile", "idleSmile", "idleSmile",   "sneeze",
                                            "idle4",     "idle4",     "moveHeadLeft"};
        name = clips[pick(0, 6)];
        // A sneeze gets no mouth expression. For the others, funny and look each have one chance
        // in five, and like has three.
        if (name != "sneeze") {
            const long m = pick(1, 5);
            mouth = mouthExpr(m == 1 ? "funny" : m == 2 ? "look" : "like");
        }
    } else {
        static const char* const clips[] = {"sillyTongue", "sillyTongue", "sillyTongue", "angryScream",
                                            "angry",       "sadCry",      "idle4"};
        name = clips[pick(0, 6)];
        // For a disliked food only idle4, and angry now and then, get an expression; otherwise the
        // mouth function stays empty.
        if (name == "idle4" || (name == "angry" && chance(3))) mouth = mouthExpr(chance(2) ? "dislike" : "notSure");
    }
    clip(name, {.endFr = name == "idle4" ? std::optional<int>(33) : std::nullopt,
                .mouth = std::move(mouth),
                .animOnCompleteCust =
                    [this, token = life_.token()](const creature::ClipCompletion&) {
                        if (token) reopenCheck();
                    },
                .onCompleteIsFromInter = true});
    const creature::CurAnim* cur = host().getCurAnim();
    // clip() drops the request during a snore, and addCustomEvent() is given no clip name. Without
    // this test the crumbs could fly in the middle of a different clip.
    if (cur == nullptr || cur->id != name) return;
    const FoodRecord* rec = &eaten;
    auto token = life_.token();
    if (name == "sillyTongue")
        host().addCustomEvent(13, [this, rec, token] {
            if (token) crumbs(*rec, "spit");
        });
    else if (name == "sneeze")
        host().addCustomEvent(38, [this, rec, token] {
            if (token) crumbs(*rec, "sneeze");
        });
}

// A food still held at the mouth once a clip lets it go opens the mouth again.
void FoodToy::reopenCheck() {
    if (ended() || mouthShowsOpen()) return;
    for (auto& f : items_) {
        // One food at the mouth is enough to open it, so the search stops at the first.
        if (f->eaten || !f->held() || !f->inMouth()) continue;
        enteredMouth(*f);
        return;
    }
}

void FoodToy::crumbs(const FoodRecord& food, const std::string& purpose) {
    Group* layer = host().front();
    if (layer == nullptr || !mouthPos()) return;  // a creature without a mouth spills nothing
    // Any purpose other than chew or sneeze, such as spit, gets 20.
    const int count = purpose == "chew" ? 15 : purpose == "sneeze" ? 10 : 20;
    platform::Stage& stage = s_.engine.stage();
    for (int i = 1; i <= count; ++i) {
        double ox = 0, oy = 0, fx = 0, fy = 0, delay = 0;
        if (purpose == "chew") {
            ox = static_cast<double>(pick(-50, 50));
            oy = static_cast<double>(pick(-15, 15));
            fx = static_cast<double>(pick(-2, 2)) * 0.007;
            // Draws of -3 to 1 lean towards negative y, so most chewed crumbs first hop upwards.
            fy = static_cast<double>(pick(-3, 1)) * 0.007;
            // Spreads the crumbs over the chewing: the first comes at 100, the second between 120
            // and 220, the fifteenth between 1680 and 1780.
            delay = i == 1 ? 100 : (i - 1) * 120 + static_cast<double>(pick(0, 100));
        } else {
            ox = static_cast<double>(pick(-30, 30));
            oy = static_cast<double>(pick(-10, 10));
            fx = -4 * 0.007;  // always to the screen's left
            fy = static_cast<double>(pick(-1, 2)) * 0.007;
            // A burst, unlike chewing: ten sneezed crumbs are out by 200 and twenty spat ones by
            // 400.
            delay = i * 20;
        }
        auto* crumb = stage.create<Image>(layer, info().dir + "crumb.png", 21, 19);
        crumb->setName("crumb");
        if (auto c = crumbColour(food.crumbCol, s_.engine.random())) crumb->setFill(*c);
        s_.touch.addPhBody({.obj = crumb, .density = 0.1, .friction = 1, .bounce = 0.3, .mfilter = propsFilter()});
        s_.slots.initTransitions(*crumb);
        // The body rests until crumbOut() wakes it; otherwise the unseen crumb would fall away
        // during its delay.
        if (platform::Body* b = bodyOf(s_.engine, crumb)) b->setActive(false);
        crumb->setAlpha(0);
        crumb->setScale(static_cast<double>(pick(11, 16)) * 0.1);
        ++crumbsThrown_;
        // The crumb may be gone before a callback runs, so each one takes this reference and tests
        // it.
        platform::Ref<Image> ref(crumb);
        const auto wait = static_cast<double>(pick(1000, 2000));
        // One transition carries the crumb's whole life: its start, after the delay, puts the
        // crumb at the mouth, and its end hands over to crumbGone(), which waits 1000 to 2000
        // before fading it.
        s_.animators.gradualAlpha({.obj = crumb,
                                   .v1 = 1,
                                   .dur = 30,
                                   .del = delay,
                                   .start =
                                       [this, ref, ox, oy, fx, fy] {
                                           crumbOut(ref, {ox, oy}, {fx, fy});
                                       },
                                   .func = [this, ref, wait] { crumbGone(ref, wait); },
                                   .transIndex = common::Slot::alpha});
    }
}

// A crumb shows at the mouth and flies off.
void FoodToy::crumbOut(const platform::Ref<Image>& crumb, platform::Point offset, platform::Point force) {
    Image* c = crumb.get();
    // The mouth is read now and not when the crumb was made, as the head can move during the
    // delay.
    const auto m = mouthPos();
    if (c == nullptr || !m) return;
    c->setPosition(m->x + offset.x, m->y + offset.y);
    if (platform::Body* b = bodyOf(s_.engine, c)) {
        // The position is set before this, so physics takes over from the mouth and not from where
        // the crumb was created.
        b->setActive(true);
        b->applyForce(force, {c->x(), c->y()});
    }
}

// A while after, it fades and is gone.
void FoodToy::crumbGone(const platform::Ref<Image>& crumb, double wait) {
    if (Image* c = crumb.get())
        s_.animators.gradualAlpha({.obj = c, .v1 = 0, .dur = 250, .del = wait, .func = [crumb] {
                                       // Removal waits for the end of the fade, and keeps spent
                                       // crumbs from piling up in the layer.
                                       if (Image* gone = crumb.get()) gone->removeSelf();
                                   }});
}

void FoodToy::hit(Food& food, const platform::CollisionEvent& event) {
    Image* img = food.obj.get();
    if (event.phase != platform::CollisionEvent::Phase::began || img == nullptr) return;
    platform::Body* b = bodyOf(s_.engine, img);
    // Foods still falling in are sensors and make no sound.
    if (b == nullptr || b->sensor()) return;
    const DisplayObject* other = event.other.get();
    // Only objects with Border in their name count, so foods knocking against each other stay
    // silent.
    if (other == nullptr || other->name().find("Border") == std::string::npos) return;
    const double now = s_.engine.now();
    // One sound per food in 500 ms at most; a food that has not sounded yet has no time stored and
    // passes.
    if (food.prevCollisionTime && now - *food.prevCollisionTime <= 500) return;
    const platform::Point v = b->linearVelocity();
    // Speed above 800 on either axis is enough: 900 across and 0 down sounds, 800 on both does
    // not.
    if (std::abs(v.x) <= 800 && std::abs(v.y) <= 800) return;
    // Stored only for a hit that was hard enough, so soft touches do not delay the next sound.
    food.prevCollisionTime = now;
    if (common::SoundsTable* table = sounds())
        s_.sounds.playSound({.soundsTable = table, .id = chance(2) ? "hit1" : "hit2"});
}

// ---- per frame and the end ----

void FoodToy::checkFrame() {
    if (state_ != State::feeding && state_ != State::lastSwallow) return;
    // Wraps to 1 and not 0, because 0 would pass both modulo tests below.
    if (++frameCount_ > info().resetCountAt) frameCount_ = 1;
    if (state_ == State::feeding) {
        if (frameCount_ % smellPeriod == 0) {
            if (mode_ == FoodMode::floor)
                smellFrame();
            else
                trayFrame();
        }
        if (frameCount_ % reopenPeriod == 0) reopenCheck();
    }
    if (!busy_) {
        ++idleCount_;
        // The count rises by one per frame and grabbed() clears it when it sets a new limit, so
        // equality catches the moment once. During the last swallow the ending comes from
        // swallowed() instead.
        if (idleCount_ == idleLimit_ && state_ == State::feeding) endSequence();
    } else {
        idleCount_ = 0;
    }
    if (mode_ == FoodMode::tray && !ended() && !tray_.away()) trayFollow();
}

// Now and then the creature smells the food it follows, and looks from one food to another.
void FoodToy::smellFrame() {
    bool smelled = false;
    DisplayObject* followed = host().getFollowObj();
    // Smelling is left out while the mouth is overridden, as when a food is held at it.
    if (chance(3) && followed != nullptr && !host().getOverrideDefMouth()) {
        const double x = followed->localToContent({0, 0}).x;
        clip(x < s_.screen.halfW ? "smell_left" : "smell_right",
             {.stopsAll = false, .flexEyes = true, .flexMouth = true});
        // Passed on as skipHead, so the look below leaves the head to the smell clip.
        smelled = true;
    }
    std::vector<platform::Ref<DisplayObject>> objs;
    for (auto& f : items_) objs.emplace_back(f->obj.get());
    // The check is handed over with the request so that a food eaten after this call is passed
    // over when the creature chooses what to look at.
    look({.objTable = objs,
          .validateObj =
              [this](DisplayObject& o) {
                  for (auto& f : items_)
                      if (f->obj.get() == &o) return !f->eaten && o.parent() != nullptr;
                  return false;
              },
          .whenFree = true,
          .lookDur = 80,
          .pauseDur = 30,
          .skipHead = smelled});
}

// Eaten or left alone: the uneaten fade out, then the tray leaves and the music fades.
void FoodToy::endSequence() {
    if (ended()) return;
    // Everything has been eaten, so there is nothing to fade and the music can go at once.
    if (state_ == State::lastSwallow) {
        finish(nullptr);
        return;
    }
    state_ = State::fadingOut;
    // Each fade captures this flag by value. Only the first uneaten item carries it as true, so
    // fadedOut() runs once however many items fade.
    bool first = true;
    for (auto& f : items_) {
        if (f->eaten) continue;
        // Touch goes off first, so a fading item cannot be taken.
        setTouchable(*f, false);
        Image* img = f->obj.get();
        if (img == nullptr) continue;
        s_.animators.gradualAlpha({.obj = img,
                                   .v1 = 0,
                                   .dur = 300,
                                   .func =
                                       [this, first, token = life_.token()] {
                                           if (token && first) fadedOut();
                                       },
                                   .transIndex = common::Slot::alpha});
        first = false;
    }
    if (first) finish(nullptr);  // nothing left to fade
}

void FoodToy::fadedOut() {
    if (mode_ == FoodMode::tray && !tray_.away())
        sendTrayAway(true);
    else
        finish(nullptr);
}

void FoodToy::finish(DisplayObject* timerOwner) {
    state_ = State::musicFade;
    Group* front = host().front();
    if (front == nullptr) return;
    if (common::SoundsTable* table = sounds())
        s_.sounds.stopSound({.soundsTable = table, .id = "music", .fadeOut = musicFadeMs});
    // The closing timer needs an object to own it: the one given, else the tray's group, else the
    // first item's picture, else the front layer.
    if (timerOwner == nullptr)
        timerOwner = mode_ == FoodMode::tray ? static_cast<DisplayObject*>(tray_.group.get()) : nullptr;
    if (timerOwner == nullptr && !items_.empty()) timerOwner = items_.front()->obj.get();
    if (timerOwner == nullptr) timerOwner = front;
    // Waits as long as the fade lasts, so the toy goes when the music has died away.
    addTimer(*timerOwner, musicFadeMs, [this] { destroy(); });
}

void FoodToy::destroy() {
    if (state_ == State::gone) return;
    // Set before the clean-up so that a second call, even one made from within it, returns at
    // once.
    state_ = State::gone;
    host().setOtherMusicPlays(false);
    items_.clear();
    tray_ = {};
    life_.end();
    // Comes last, when the toy's items, tray and lifetime are already cleared.
    host().interEnded();
}

// Moves the region of each uneaten food to the new mouth, or gives a first one to foods made while
// there was none.
void FoodToy::mouthChanged(Group& mouth) {
    for (auto& f : items_)
        if (!f->eaten) giveMouthRegion(*f, &mouth);
}

// Items and crumbs share this filter, so a change here affects what both collide with.
platform::CollisionFilter propsFilter() {
    return {.category = static_cast<std::uint16_t>(common::filterProps.categoryBits),
            .mask = static_cast<std::uint16_t>(common::filterProps.maskBits)};
}

}  // namespace code_interactions::food
