/*
 * Runs a toy in which a swinging lamp comes down, a tap puts out its light, insects blink in the
 * dark, and a second tap lights them up and sends them flying. begin() builds the pictures and
 * starts the drop; from then on taps go through switchLight() and time goes through checkFrame().
 * state_ follows the lamp and the light, while insectState_ follows the insects, and the two are
 * read together to decide when to go. Every ending passes through destroy(), normally after
 * leave() has raised the lamp and lampUp() has faded the music. Animation and timer callbacks name
 * an insect by its index in insects_, which destroy() empties.
 */
#include "code_interactions/light/light_toy.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/animators.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace code_interactions::light {
namespace {

using platform::Ease;

constexpr const char* musicDir = "game/mySounds/misc_music/";

constexpr double zoneSize = 150;
constexpr double zoneInset = 160;
constexpr double firstRowBelowTop = 800;
constexpr double rowGap = 140;
constexpr double squareSize = 300;
constexpr double exitOut = 300;
constexpr double exitMs = 350;
constexpr double buzzFadeMs = 500;
constexpr double vanishMs = 100;

// Frames of the insect sheet by type: pose 1, pose 2, eyes open, eyes blinking.
struct InsectFrames {
    const char* type;
    std::array<int, 4> frames;
};
constexpr std::array<InsectFrames, 3> insectFrames{{
    {"bug1", {1, 2, 7, 10}},
    {"bug2", {4, 3, 8, 11}},
    {"bug3", {5, 6, 9, 12}},
}};

}  // namespace

// Creates one picture per entry of the type's row, in the row's order, so that callers can use
// index 0 and 1 for the wing poses, 2 for open eyes and 3 for the blink. An unknown type gives an
// empty list and creates nothing.
std::vector<platform::Image*> createInsectFrames(platform::Stage& stage, platform::Group* parent,
                                                 const std::string& dir, const std::string& type) {
    const auto* const found = std::find_if(insectFrames.begin(), insectFrames.end(),
                                           [&type](const InsectFrames& f) { return type == f.type; });
    if (found == insectFrames.end()) return {};
    platform::TextureCache& textures = stage.textures();
    const std::string& suffix = stage.imageSuffix();
    // A description that cannot be read is replaced by an empty one instead of stopping the toy.
    platform::SheetDescription description =
        platform::readSheetDescription(textures, textures.withSuffix(dir + "insects.json", suffix))
            .value_or(platform::SheetDescription{});
    auto sheet =
        platform::ImageSheet::load(textures, textures.withSuffix(dir + "insects.png", suffix), std::move(description));
    std::vector<platform::Image*> out;
    for (int frame : found->frames) {
        auto* image = stage.create<platform::Image>(parent, sheet, frame);
        // Pictures loaded with this suffix are drawn at double scale; with another suffix they
        // keep the scale they were created with.
        if (suffix == "-x05") image->setScale(2);
        out.push_back(image);
    }
    return out;
}

// The further the left edge lies below zero, the smaller the swing. The comparisons are strict:
// -131 gives {5, 7}, -130 gives {7, 9} and -57 already gives {10, 12}.
SwingAngles swingAngles(double leftEdge) {
    if (leftEdge < -130) return {5, 7};
    if (leftEdge < -57) return {7, 9};
    return {10, 12};
}

// Takes 1.4 times the given frames in whole numbers, and the added 9 rounds a fraction up: 113
// gives 1582 + 9 = 1591, so 159 for 158.2.
int lightIdleLimit(int idleFramesLong) {
    // In tenths, so that 340 gives 476 and not a rounding of 475.99...
    return (idleFramesLong * 14 + 9) / 10;
}

// Ends the lifetime that the timers were started on, since their ticks capture `this`. Unlike
// destroy(), it tells the host nothing.
LightToy::~LightToy() {
    life_.end();
}

platform::Group* LightToy::lamp() const {
    return lamp_.get();
}
platform::Image* LightToy::lampOnPicture() const {
    return lampOn_.get();
}
platform::Image* LightToy::lampOffPicture() const {
    return lampOff_.get();
}
platform::Rect* LightToy::dark() const {
    return dark_.get();
}

std::string LightToy::clip() const {
    const creature::CurAnim* cur = host().getCurAnim();
    return cur != nullptr ? cur->id : "";
}

void LightToy::play(const std::string& id, int loops) {
    if (common::SoundsTable* t = sounds()) s_.sounds.playSound({.soundsTable = t, .id = id, .loops = loops});
}

// Switches a picture by alpha, not by its visible flag. updateInsects() reads that alpha back to
// learn whether the eyes are open, so the two must stay in step. An empty ref is skipped.
void LightToy::show(const platform::Ref<platform::Image>& pic, bool on) const {
    if (platform::Image* i = pic.get()) i->setAlpha(on ? 1 : 0);
}

void LightToy::begin() {
    state_ = State::lowering;
    idleLimit_ = lightIdleLimit(info().idleFramesLong);
    platform::Group* front = host().front();
    platform::Group* back = host().back();
    // Without its layers the toy has nothing to show: it ends at once rather than hold the scene.
    if (front == nullptr || back == nullptr) return destroy();
    const common::ScreenMetrics& sc = s_.screen;
    // The vertical range is measured from the feet, with y growing downwards: a feet distance of
    // 190 on a screen 2048 high gives -1858 for the top and 190 for the bottom.
    top_ = info().feetDistFromBot - sc.screenH;
    bottom_ = info().feetDistFromBot;
    left_ = sc.halfW - sc.screenW / 2;
    right_ = sc.halfW + sc.screenW / 2;
    shownY_ = top_;
    hiddenY_ = top_ - 1000;

    // The lamp has to exist before the follow request, the drop and the swing below, because they
    // take lamp_ and cord_ as they are at that moment.
    buildLamp();
    buildInsects();
    loadSounds(*front,
               {{.id = "bug_buzz", .fileName = "light_bug_buzz.mp3"},
                {.id = "light_on_off", .fileName = "light_on_off.mp3"},
                {.id = "swing_left", .fileName = "light_swing_left.mp3"},
                {.id = "swing_right", .fileName = "light_swing_right.mp3"},
                {.id = "music", .fileName = "music_light.mp3", .dir = std::string(musicDir)}},
               info().soundDir);

    host().initAnim("idle3", {.stopsAll = true, .flexEyes = true});
    host().setFollowData(creature::FollowRequest{.obj = platform::Ref<platform::DisplayObject>(lamp_.get()),
                                                 .lookDur = 100,
                                                 .pauseDur = 40,
                                                 .skipHead = true,
                                                 .skipLids = true});
    // The drop uses the move slot and the swing the rotation slot, so both run on the lamp
    // together. lampDown() is called at the end of the drop.
    s_.animators.moveXY({.obj = lamp_.get(),
                         .y = shownY_,
                         .spd = lampSpeed,
                         .ease = Ease::outQuad,
                         .func = [this] { lampDown(); },
                         .transIndex = common::Slot::move});
    startSwing();
    host().setOtherMusicPlays(true);
    play("music", -1);

    // Created hidden and shown by lightOff(). With its anchor at the top left corner, left_ and
    // top_ place it exactly over the screen.
    auto* dark = s_.engine.stage().create<platform::Rect>(back, sc.screenW, sc.screenH);
    dark->setAnchor(0, 0);
    dark->setPosition(left_, top_);
    dark->setFill({0, 0, 0, 1});
    dark->setAlpha(0.7);
    dark->setVisible(false);
    dark_ = dark;
}

void LightToy::buildLamp() {
    platform::Stage& stage = s_.engine.stage();
    auto* group = stage.create<platform::Group>(host().front());
    group->setPosition(s_.screen.halfW, hiddenY_);
    s_.slots.initTransitions(*group);
    // Pictures are anchored at the middle of their top edge, so x and y place that point: both
    // lamp pictures at 0, 0 hang from the group's origin and cover each other.
    auto picture = [&](const char* file, double w, double h, double x, double y) {
        auto* image = stage.create<platform::Image>(group, info().dir + file, w, h);
        image->setAnchor(0.5, 0);
        image->setPosition(x, y);
        s_.slots.initTransitions(*image);
        return image;
    };
    platform::Image* shadow = picture("lamp_shadow.png", 1132, 612, -5, -162);
    shadow->setScale(1.8);
    shadow_ = shadow;
    cord_ = picture("lamp_string.png", 12, 203, 100, 350);
    platform::Image* off = picture("lamp_off.png", 414, 439, 0, 0);
    off->setVisible(false);
    lampOff_ = off;
    platform::Image* on = picture("lamp_on.png", 414, 439, 0, 0);
    // The only touch listener of the lamp sits on this picture, whose alpha is 0 in the dark. It
    // is made hit-testable so that a tap on the lamp still arrives then.
    on->setHitTestable(true);
    lampOn_ = on;
    lamp_ = group;
    // Every phase is consumed, but only the first one switches, so one press cannot toggle the
    // light twice.
    on->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::began) switchLight(true);
        return true;
    };
    s_.listeners.addTouchListener(on);
}

void LightToy::buildInsects() {
    platform::Stage& stage = s_.engine.stage();
    std::vector<std::string> types{"bug1", "bug2", "bug3"};
    // One insect of each type plus one to three more makes four to six. There are six zones, so
    // zones[i] below stays in range; raising this limit needs more zones too.
    const long more = pick(1, 3);
    for (long k = 0; k < more; ++k) types.push_back("bug" + std::to_string(pick(1, 3)));
    // Walks from the end and swaps each entry with one at or before it: for a list of six, entry 5
    // first trades with one of 0 to 5. An empty or single list is left alone.
    auto shuffle = [this](auto& list) {
        for (std::size_t i = list.size(); i > 1; --i)
            std::swap(list[i - 1], list[static_cast<std::size_t>(pick(1, static_cast<long>(i))) - 1]);
    };
    shuffle(types);

    struct Zone {
        double x, y;
    };
    std::vector<Zone> zones;
    // Rows start 800, 1090 and 1380 below the top, as each step is 150 + 140. The right column
    // begins 310 inside the edge, so that its far side also keeps the 160 inset.
    for (int row = 0; row < 3; ++row) {
        const double y = top_ + firstRowBelowTop + row * (zoneSize + rowGap);
        zones.push_back({left_ + zoneInset, y});
        zones.push_back({right_ - zoneInset - zoneSize, y});
    }
    // Insects take zones in order, so shuffling here is what scatters them when fewer than six are
    // made.
    shuffle(zones);

    const double halfW = s_.screen.halfW;
    for (std::size_t i = 0; i < types.size(); ++i) {
        Insect insect;
        insect.type = types[i];
        auto* group = stage.create<platform::Group>(host().front());
        const Zone z = zones[i];
        const auto x = static_cast<double>(pick(static_cast<long>(z.x), static_cast<long>(z.x + zoneSize)));
        const auto y = static_cast<double>(pick(static_cast<long>(z.y), static_cast<long>(z.y + zoneSize)));
        group->setPosition(x, y);
        // Insects in the right half are mirrored; one exactly on the middle line is not.
        if (x > halfW) group->setXScale(-1);
        s_.slots.initTransitions(*group);
        const std::vector<platform::Image*> pics = createInsectFrames(stage, group, info().dir, insect.type);
        // Bounded by both lists, so a type without frames leaves empty refs, which show() skips.
        // The pictures start transparent and the insects stay unseen until they wake.
        for (std::size_t k = 0; k < pics.size() && k < insect.pics.size(); ++k) {
            pics[k]->setAlpha(0);
            insect.pics[k] = pics[k];
        }
        auto* square = stage.create<platform::Rect>(group, squareSize, squareSize);
        // The square is never drawn; it only gives the insect a touch area of 300 by 300.
        square->setVisible(false);
        square->setHitTestable(true);
        insect.square = square;
        // An insect takes touches only in the dark, where its eyes show; unseen in the light it
        // lets them through to the creature.
        square->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
            if (lightOn()) return false;
            if (e.phase == platform::TouchPhase::began) switchLight(true);
            return true;
        };
        s_.listeners.addTouchListener(square);
        insect.group = group;
        // insects_ is filled here and emptied in destroy(), so an index held by a callback stays
        // valid until state_ is gone.
        insects_.push_back(std::move(insect));
    }
}

void LightToy::startSwing() {
    const SwingAngles a = swingAngles(s_.screen.leftEdge);
    // Shared because the loop function outlives this call. It remembers which of the two swing
    // sounds comes next.
    auto right = std::make_shared<bool>(true);
    s_.animators.swingLoop(std::make_shared<common::AnimatorParams>(
        common::AnimatorParams{.obj = lamp_.get(),
                               .v1 = -a.lamp,
                               .v2 = a.lamp,
                               .dur = swingQuarterMs,
                               .transIndex = common::Slot::rotation,
                               .loopFunc =
                                   [this, right] {
                                       // While the toy leaves, the sound is held back but the side
                                       // still flips, and the lamp goes on swinging as it rises.
                                       if (!leaving()) play(*right ? "swing_right" : "swing_left");
                                       *right = !*right;
                                       return common::LoopStep::goOn;
                                   },
                               .center = 0}));
    // The cord hangs inside the lamp's group and swings with opposite signs over the same quarter
    // time, so it leans against the lamp's tilt and stays in step with it.
    s_.animators.swingLoop(
        std::make_shared<common::AnimatorParams>(common::AnimatorParams{.obj = cord_.get(),
                                                                        .v1 = a.cord,
                                                                        .v2 = -a.cord,
                                                                        .dur = swingQuarterMs,
                                                                        .transIndex = common::Slot::rotation,
                                                                        .center = 0}));
}

// The lamp is down: a tap may put the light out.
void LightToy::lampDown() {
    // The check keeps a late end of the drop from pulling a toy that is already leaving back to
    // lit.
    if (state_ == State::lowering) state_ = State::lit;
}

// The one way to change the light, for taps and for checkFrame() alike. It returns false and
// changes nothing unless enabled(). byTouch counts only when the light comes on: it decides
// whether the insects are sent flying.
bool LightToy::switchLight(bool byTouch) {
    if (!enabled()) return false;
    play("light_on_off");
    if (lightOn())
        lightOff();
    else
        lightOnAgain(byTouch);
    idleCount_ = 0;
    return true;
}

// In the dark the creature is scared and looks from one insect to another while they wake.
void LightToy::lightOff() {
    // Not yet State::dark: wake() sets that once enough insects are awake.
    state_ = State::darkWaking;
    if (platform::Rect* d = dark_.get()) d->setVisible(true);
    if (platform::Image* off = lampOff_.get()) off->setVisible(true);
    show(lampOn_, false);
    show(shadow_, false);
    host().initAnim("scared", {.stopsAll = true, .flexEyes = true, .loops = 1});
    // The creature's gaze holds refs to the insect groups, and validateObj turns away a group that
    // has died or lost its parent.
    std::vector<platform::Ref<platform::DisplayObject>> table;
    for (const Insect& insect : insects_) table.emplace_back(insect.group.get());
    host().setFollowData(creature::FollowRequest{
        .objTable = std::move(table),
        .validateObj = [](platform::DisplayObject& o) { return o.alive() && o.parent() != nullptr; },
        .whenFree = false,
        .lookDur = 20,
        .pauseDur = 5,
        .skipHead = false});
    host().changeBackColor(std::string("black"));
    host().toggleCharVisible(false);
    insectState_ = InsectState::blink;
    for (Insect& insect : insects_) {
        insect.wakeCount = 0;
        insect.blinkCount = 0;
        insect.openCount = 0;
        // Each insect draws its own number of open-eyed frames, so they do not blink in unison.
        insect.openTarget = static_cast<int>(pick(30, 100));
    }
}

// Called per frame. The hard cap comes first, then the idle count, then the insects' pictures.
// When the count is full, a lit toy without insects leaves, dark blinking insects fade, and a dark
// toy without insects lights up and leaves. Light on with insects still flying matches no case: it
// waits for insectGone().
void LightToy::checkFrame() {
    if (state_ == State::idle || state_ == State::gone) return;
    ++frameCount_;
    if (frameCount_ == frameCap && !leaving()) {
        // The light must come back before leave(), which records whether the toy goes in the light
        // or in the dark.
        if (!lightOn()) switchLight(false);
        for (Insect& insect : insects_) {
            if (platform::Group* g = insect.group.get()) {
                // Moves and fades are cancelled first, then the group is hidden, since the toy
                // leaves without waiting for the insects.
                s_.slots.cancelAllTrans(g);
                g->setVisible(false);
            }
        }
        leave();
    }
    if (leaving()) return;
    if (idleCount_ < idleLimit_) {
        ++idleCount_;
        if (insectState_ != InsectState::none) {
            // Counts frames since the light came back, and only while insects remain. The reset
            // makes the creature push them away once per relighting.
            if (lightOn() && pushAwayCount_ && ++*pushAwayCount_ >= pushAwayAt) {
                pushAwayCount_.reset();
                host().initAnim("pushAwayBugs", {.stopsAll = true, .loops = 2});
                host().setFollowData(std::nullopt);
            }
            if (insectState_ == InsectState::blink && idleCount_ % 5 == 0) react();
        }
    } else if (lightOn() && insectState_ == InsectState::none) {
        leave();
        return;
    } else if (!lightOn() && insectState_ == InsectState::blink) {
        vanish();
    } else if (!lightOn() && insectState_ == InsectState::none) {
        switchLight(false);
        leave();
        return;
    }
    if (insectState_ != InsectState::none) updateInsects();
}

void LightToy::react() {
    const std::string now = clip();
    // Asked every fifth frame, but a reaction that is already running is left to finish, so a new
    // one is drawn only after it.
    if (std::find(darkReactions.begin(), darkReactions.end(), now) != darkReactions.end()) return;
    const char* next = darkReactions[static_cast<std::size_t>(pick(1, darkReactions.size())) - 1];
    host().initAnim(next, {.stopsAll = true, .flexEyes = true, .loops = 1});
}

// In the dark the insects wake one by one and blink; in the light they flap their wings.
void LightToy::updateInsects() {
    for (std::size_t i = 0; i < insects_.size(); ++i) {
        Insect& insect = insects_[i];
        if (!lightOn() && insect.isActive) {
            // The open-eye picture's alpha is the state here. An insect just woken has it at 0, so
            // it first waits out blinkLimit and then opens its eyes.
            const platform::Image* open = insect.pics[2].get();
            if (open != nullptr && open->alpha() > 0) {
                if (insect.openCount < insect.openTarget) {
                    ++insect.openCount;
                } else {
                    insect.openCount = 0;
                    show(insect.pics[2], false);
                    show(insect.pics[3], true);
                    insect.openTarget = static_cast<int>(pick(30, 100));
                }
            } else if (insect.blinkCount < blinkLimit) {
                ++insect.blinkCount;
            } else {
                insect.blinkCount = 0;
                show(insect.pics[2], true);
                show(insect.pics[3], false);
            }
        } else if (!lightOn()) {
            // Every insect counts from the moment the light went out, not from the waking of the
            // one before it. Insects past the end of the table share its last delay.
            const int delay = wakeDelays[std::min(i, wakeDelays.size() - 1)];
            if (insect.wakeCount < delay) {
                // An insect marked gone has faded already and must not wake again.
                ++insect.wakeCount;
            } else if (!insect.gone) {
                insect.wakeCount = 0;
                wake(i);
            }
        } else if (insect.isActive) {
            // Only insects awake at the tap get here. Those still asleep have all four pictures
            // transparent and fly off unseen.
            if (insect.wingCount < wingLimit) {
                ++insect.wingCount;
            } else {
                insect.wingCount = 0;
                insect.poseOne = !insect.poseOne;
                show(insect.pics[0], insect.poseOne);
                show(insect.pics[1], !insect.poseOne);
            }
        }
    }
}

// The third insect awake, a tap may bring the light back.
void LightToy::wake(std::size_t i) {
    insects_[i].isActive = true;
    if (i == enablingInsect) {
        // Gives the child the full idle limit from the moment a tap works, rather than from lights
        // out.
        idleCount_ = 0;
        state_ = State::dark;
    }
}

// The light is back: the creature smiles, and insects caught by the tap fly off.
void LightToy::lightOnAgain(bool byTouch) {
    state_ = State::relit;
    if (platform::Rect* d = dark_.get()) d->setVisible(false);
    show(lampOn_, true);
    show(shadow_, true);
    show(lampOff_, false);
    host().changeBackColor(std::nullopt);
    host().toggleCharVisible(true);
    // Starts the count that checkFrame() runs up to pushAwayAt.
    pushAwayCount_ = 0;
    host().initAnim("idleSmile", {.stopsAll = true});
    host().setFollowData(std::nullopt);
    if (byTouch) {
        for (Insect& insect : insects_) {
            show(insect.pics[2], false);
            show(insect.pics[3], false);
            insect.wingCount = 0;
        }
        // Insects already fading through vanish() are in the run state and are left to finish that
        // way.
        if (insectState_ == InsectState::blink) flyAway();
    }
}

void LightToy::flyAway() {
    insectState_ = InsectState::run;
    // One point 300 outside each side of the screen, at a random place along it. They are drawn
    // once per flight, so insects that pick the same side leave through the same point.
    exits_ = {{
        {left_ - exitOut, static_cast<double>(pick(static_cast<long>(top_), static_cast<long>(bottom_)))},
        {right_ + exitOut, static_cast<double>(pick(static_cast<long>(top_), static_cast<long>(bottom_)))},
        {static_cast<double>(pick(static_cast<long>(left_), static_cast<long>(right_))), top_ - exitOut},
        {static_cast<double>(pick(static_cast<long>(left_), static_cast<long>(right_))), bottom_ + exitOut},
    }};
    for (std::size_t i = 0; i < insects_.size(); ++i) {
        insects_[i].totalMoves = static_cast<int>(pick(4, 8));
        insects_[i].moveTimes = 0;
        // A random start within 300 ms keeps the insects from setting off together.
        s_.engine.timers().start(life_.token(), {.delay = static_cast<double>(pick(1, 300)),
                                                 .iterations = 1,
                                                 .onTick = [this, i](const platform::TimerEvent&) { move(i); }});
    }
}

// An insect darts about the screen, buzzing, a few times.
void LightToy::move(std::size_t i) {
    if (leaving()) return;
    if (i >= insects_.size()) return;
    platform::Group* g = insects_[i].group.get();
    if (g == nullptr) return;
    common::SoundsTable* t = sounds();
    // All insects share one buzz, started again only when it has stopped.
    if (t != nullptr && !s_.sounds.isSoundPlaying(*t, "bug_buzz")) play("bug_buzz");
    const auto dur = static_cast<double>(pick(400, 600));
    const auto x = static_cast<double>(pick(static_cast<long>(left_ + 100), static_cast<long>(right_ - 100)));
    const auto y = static_cast<double>(pick(static_cast<long>(top_ + 300), static_cast<long>(top_ + 1500)));
    // x and y take the same time with different easing, which bends the path. They use separate
    // slots, and only the x move carries the callback, so each dart is counted once.
    s_.animators.moveXY({.obj = g, .y = y, .dur = dur, .ease = Ease::inQuad, .transIndex = common::Slot::moveY});
    s_.animators.moveXY({.obj = g,
                         .x = x,
                         .dur = dur,
                         .ease = Ease::outQuad,
                         .func = [this, i] { moved(i); },
                         .transIndex = common::Slot::moveX});
}

void LightToy::moved(std::size_t i) {
    if (state_ == State::gone || i >= insects_.size()) return;
    Insect& in = insects_[i];
    // With totalMoves of 4, the first dart comes from the timer and three more from here; the
    // fourth arrival makes 4 < 4 false and the insect flies out.
    if (++in.moveTimes < in.totalMoves)
        move(i);
    else
        flyOut(i);
}

// Then it leaves the screen by one of the four exits.
void LightToy::flyOut(std::size_t i) {
    platform::Group* g = insects_[i].group.get();
    if (g == nullptr || leaving()) return;
    const ExitPoint e = exits_[static_cast<std::size_t>(pick(1, 4)) - 1];
    s_.animators.moveXY({.obj = g, .y = e.y, .dur = exitMs, .ease = Ease::inQuad, .transIndex = common::Slot::moveY});
    s_.animators.moveXY({.obj = g,
                         .x = e.x,
                         .dur = exitMs,
                         .ease = Ease::outQuad,
                         .func = [this, i] { insectGone(i, true); },
                         .transIndex = common::Slot::moveX});
}

// Left alone in the dark, the insects fade away.
void LightToy::vanish() {
    // Set before the fades start, so that checkFrame() does not begin them again on the next
    // frame.
    insectState_ = InsectState::run;
    for (std::size_t i = 0; i < insects_.size(); ++i) {
        s_.animators.gradualAlpha({.obj = insects_[i].group.get(),
                                   .v1 = 0,
                                   .dur = vanishMs,
                                   .del = static_cast<double>(pick(0, 1000)),
                                   .func = [this, i] { insectGone(i, false); },
                                   .transIndex = common::Slot::alpha});
    }
}

// The last insect gone, the toy soon leaves.
void LightToy::insectGone(std::size_t i, bool fadeBuzz) {
    if (state_ == State::gone || i >= insects_.size()) return;
    insects_[i].isActive = false;
    insects_[i].gone = true;
    if (insectState_ == InsectState::none) return;
    if (std::any_of(insects_.begin(), insects_.end(), [](const Insect& in) { return in.isActive; })) return;
    // Leaves ten frames to count: with a limit of 476 the count goes back to 466, reaches 476 ten
    // frames later, and the frame after that lets the toy leave.
    idleCount_ = idleLimit_ - 10;
    insectState_ = InsectState::none;
    if (fadeBuzz) {
        if (common::SoundsTable* t = sounds())
            s_.sounds.stopSound({.soundsTable = t, .id = "bug_buzz", .fadeOut = buzzFadeMs});
    }
}

// The lamp goes up; then the music fades and the toy ends.
void LightToy::leave() {
    if (leaving()) return;
    // The old state is read before it is replaced. Keeping light and dark apart lets destroy()
    // know what it has to restore.
    state_ = lightOn() ? State::leaving : State::leavingInDark;
    // With the toy going, the creature is not left pushing at insects.
    if (clip() == "pushAwayBugs") host().initAnim("smileLaugh", {.stopsAll = true});
    s_.animators.moveXY({.obj = lamp_.get(),
                         .y = hiddenY_,
                         .spd = lampSpeed,
                         .ease = Ease::outQuad,
                         .func = [this] { lampUp(); },
                         .transIndex = common::Slot::move});
}

void LightToy::lampUp() {
    if (common::SoundsTable* t = sounds())
        s_.sounds.stopSound({.soundsTable = t, .id = "music", .fadeOut = musicFadeMs});
    // The delay equals the fade, so destroy() comes as the music reaches its end and does not cut
    // it off.
    s_.engine.timers().start(
        life_.token(),
        {.delay = musicFadeMs, .iterations = 1, .onTick = [this](const platform::TimerEvent&) { destroy(); }});
}

// Puts back what the toy changed in the host and drops its own refs. The first check makes it run
// once, and begin() may call it before anything is built.
void LightToy::destroy() {
    if (state_ == State::gone) return;
    // Must be read before state_ becomes gone, as lightOn() depends on the state.
    const bool dark = !lightOn();
    state_ = State::gone;
    host().setOtherMusicPlays(false);
    // Needed only when the toy ends in the dark; otherwise lightOnAgain() has already restored the
    // colour and the creature.
    if (dark) {
        host().changeBackColor(std::nullopt);
        host().toggleCharVisible(true);
    }
    life_.end();
    lamp_ = nullptr;
    shadow_ = nullptr;
    cord_ = nullptr;
    lampOff_ = nullptr;
    lampOn_ = nullptr;
    dark_ = nullptr;
    insects_.clear();
    // Kept last, when the toy has let go of everything, so whatever the host does in answer finds
    // it finished. Touch no member after this call.
    host().interEnded();
}

}  // namespace code_interactions::light
