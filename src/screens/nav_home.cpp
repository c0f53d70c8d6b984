#include "screens/nav_home.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "common/logo.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/input/input.hpp"
#include "screens/friends.hpp"

namespace screens {
namespace {

using platform::ScenePhase;
using platform::TouchPhase;

const std::string homeDir = std::string(common::navImgDir) + "navHome/";
constexpr double playSide = 460;
constexpr double creaturesW = 1453;
constexpr double creaturesH = 934;
constexpr double cardClear = 345;  // the catalogue card's width from the left edge, 315 at most, and a margin
constexpr double cardTall = 470;   // its top above the bottom edge, 445 at most with a caption of three lines

}  // namespace

NavHome::NavHome(app::App& app, misc::ParentLock& lock) : NavScene(app.navigation()), app_(app), lock_(lock) {}

void NavHome::onCreate() {
    firstShow_ = true;
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();

    auto* background = stage.create<platform::Rect>(&view(), s.screenW, s.screenH);
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge, s.topEdge);
    background->setFill(common::backColor);
    background->setName("home_background");
    auto& owned = background->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    app_.sounds().loadSounds(
        *owned.soundsTable,
        {{.id = "play_enter", .fileName = "play_enter.mp3"}, {.id = "for_parents", .fileName = "for_parents.mp3"}},
        common::navSndDir);
    background_ = background;

    platform::Group* logo = common::createLogo(stage, &view());
    logo->setName("home_logo");
    logo->setY(s.topEdge + common::twoDistMatch(s.screenH, 2048, 2732, 350, 570));
    logo->setAlpha(0);
    app_.slots().initTransitions(*logo);
    logo_ = logo;

    buildCreatures();
    buildTag();

    auto* button = stage.create<platform::Image>(&view(), homeDir + "play_button.png", playSide, playSide);
    button->setName("home_play");
    const double logoBottom = logo->contentBounds().yMax;
    const double creaturesTop = creatures_->y() - creaturesH;
    button->setPosition(s.halfW, (logoBottom + creaturesTop) / 2);
    button->setAlpha(0);
    app_.slots().initTransitions(*button);
    auto& listener = button->attached<common::ListenerObject>();
    listener.touch = [this](const platform::TouchEvent& e) { return playTouch(e); };
    listener.tap = [this](const platform::TapEvent&) {
        if (acting()) play();
        return true;
    };
    playButton_ = button;
}

// The group of creatures, drawn by the rig from the real parts: four friends standing on one line, the picture's
// box (1453 x 934) anchored at its bottom centre.
void NavHome::buildCreatures() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* group = stage.create<platform::Group>(&view());
    group->setName("home_creatures");
    group->setPosition(s.halfW, s.botEdge - common::twoDistMatch(s.screenH, 2048, 2732, 110, 300));
    group->setAlpha(0);
    app_.slots().initTransitions(*group);
    creatures_ = group;
    // A box the size of the picture, so that the group measures as the picture would.
    auto* box = stage.create<platform::Rect>(group, creaturesW, creaturesH);
    box->setAnchor(0.5, 1);
    box->setVisible(false);

    static constexpr Friend friends[] = {
        {-545, 0.42, {5, 9, 14, 3, 7, 4}},
        {-190, 0.5, {12, 3, 6, 8, 2, 10}},
        {190, 0.52, {2, 15, 20, 5, 11, 2}},
        {545, 0.44, {9, 6, 2, 10, 5, 7}},
    };
    for (auto& rig : standFriends(app_, *group, friends, 0)) rigs_.push_back(std::move(rig));
    // They stand in a row across the picture; the catalogue card takes the bottom left corner, so the one
    // above it stands on a line above the card, further back.
    platform::Bounds card;
    card.add(platform::Point{s.leftEdge - s.halfW, s.botEdge - cardTall - group->y()});
    card.add(platform::Point{s.leftEdge + cardClear - s.halfW, 0});
    lineUp(rigs_, {.left = -creaturesW / 2, .right = creaturesW / 2, .gap = 30, .corner = card, .top = -creaturesH});
}

void NavHome::buildTag() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* tag = stage.create<platform::Group>(&view());
    tag->setName("home_parents");
    const std::string language = app_.language().getLanguage();
    if (language == "en_us" || language == "en_uk") {
        auto* image = stage.create<platform::Image>(tag, homeDir + "for_parents.png", 480, 180);
        image->setAnchor(0, 0);
        image->setPosition(-20, -20);
        image->setName("for_parents");
    } else {
        auto* text = stage.create<platform::Text>(
            nullptr, platform::Text::Options{
                         .text = app_.language().getString("parents").text, .font = "Arial", .fontSize = 51});
        const bool longer = text->width() > 285;
        const double w = longer ? 556 : 424;
        auto* image = stage.create<platform::Image>(
            tag, homeDir + (longer ? "for_parents_blank_longer.png" : "for_parents_blank.png"), w, 100);
        image->setAnchor(0, 0);
        image->setName(longer ? "for_parents_blank_longer" : "for_parents_blank");
        // Texts are made on the stage's root and moved in once measured.
        auto* label = stage.create<platform::Text>(
            tag, platform::Text::Options{.text = text->text(), .font = "Arial", .fontSize = 51});
        text->removeSelf();
        label->setFill({0, 0, 0, 1});
        label->setPosition(w / 2 - 10, 100.0 / 2 - 4);
        label->setName("parents_text");
    }
    tagHideY_ = s.topEdge - tag->height() - 10;
    tagFinalY_ = s.topEdge + s.notchZoneY + 11;
    tagFinalX_ = s.leftEdge + 7;
    tag->setPosition(tagFinalX_, tagHideY_);
    app_.slots().initTransitions(*tag);
    app_.touch().addTouchFeedback({.obj = tag, .sc = 1.15, .dur = 900, .beganCondition = [this] { return acting(); }});
    tag->attached<common::ListenerObject>().tap = [this](const platform::TapEvent&) {
        if (acting()) parentsRequest();
        return true;
    };
    tag_ = tag;
}

void NavHome::onShow(ScenePhase phase) {
    if (phase != ScenePhase::did) return;
    shown_ = true;
    addHandlers();
    if (!firstShow_) {
        ready_ = true;
        if (auto* m = moreApps()) m->loadMoreAppsIcon();
        return;
    }
    firstShow_ = false;
    firstAppearance();
}

void NavHome::firstAppearance() {
    const common::Animators& a = app_.animators();
    a.gradualAlpha({.obj = logo_.get(), .v1 = 1, .dur = 500, .transIndex = common::Slot::alpha});
    a.moveXY({.obj = tag_.get(),
              .y = tagFinalY_,
              .dur = 400,
              .del = 200,
              .ease = platform::Ease::outQuad,
              .func =
                  [this] {
                      ready_ = true;
                      if (auto* m = moreApps()) m->loadMoreAppsIcon();
                  },
              .transIndex = common::Slot::move});
    a.gradualAlpha({.obj = playButton_.get(), .v1 = 1, .dur = 500, .del = 100, .transIndex = common::Slot::alpha});
    pulse();
    a.gradualAlpha({.obj = creatures_.get(), .v1 = 1, .dur = 400, .transIndex = common::Slot::alpha});
}

void NavHome::pulse() {
    platform::Image* button = playButton_.get();
    if (button == nullptr) return;
    auto loop = std::make_shared<common::AnimatorParams>();
    loop->obj = platform::Ref<platform::DisplayObject>(button);
    loop->v1 = 0.9;
    loop->v2 = 1;
    loop->startValue = 1;
    loop->dur = 1000;
    loop->ease = platform::Ease::linear;
    loop->transIndex = common::Slot::scale;
    app_.animators().scaleLoop(loop);
}

bool NavHome::playTouch(const platform::TouchEvent& event) {
    platform::Image* button = playButton_.get();
    if (button == nullptr) return true;
    platform::Input& input = app_.engine().input();
    if (event.phase == TouchPhase::began) {
        if (!acting()) return true;
        input.setFocus(button, event.id);
        playPressed_ = true;
        app_.animators().scaleObj({.obj = button,
                                   .sc = 1.15,
                                   .dur = 1000,
                                   .ease = platform::Ease::outElastic,
                                   .transIndex = common::Slot::scale});
    } else if ((event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) && playPressed_) {
        playPressed_ = false;
        input.setFocus(nullptr, event.id);
        // Once play has started, the exit animation owns the button's scale.
        if (!ready_) return true;
        app_.animators().scaleObj({.obj = button,
                                   .sc = 1,
                                   .dur = 1000,
                                   .ease = platform::Ease::outElastic,
                                   .func = [this] { pulse(); },
                                   .transIndex = common::Slot::scale});
    }
    return true;
}

void NavHome::play() {
    platform::Image* button = playButton_.get();
    platform::Rect* background = background_.get();
    if (button == nullptr || background == nullptr) return;
    app_.sounds().playSound(
        {.soundsTable = background->attached<common::OwnedResources>().soundsTable.get(), .id = "play_enter"});
    navigation().enableBackButton(false);
    if (auto* m = moreApps()) m->hideMoreAppsIcon();
    app_.touch().forceStopTouch(tag_.get());
    ready_ = false;
    const common::SlotKeeper& slots = app_.slots();
    slots.cancelTrans(button, common::Slot::scale);
    slots.cancelTrans(button, common::Slot::rotation);
    common::TweenEngine& tweens = app_.tweens();
    const common::Tween scale =
        tweens.to(*button, {.values = {{common::TweenProp::xScale, 0.8}, {common::TweenProp::yScale, 0.8}},
                            .transition = platform::Ease::outElastic,
                            .time = 1700});
    slots.store("to", *button, common::Slot::scale, {}, scale);
    const platform::Ref<platform::Image> ref(button);
    const common::Tween turn =
        tweens.to(*button, {.values = {{common::TweenProp::rotation, -90}},
                            .transition = platform::Ease::outElastic,
                            .time = 1700,
                            .onComplete = [this, ref](platform::DisplayObject&) {
                                platform::Image* b = ref.get();
                                if (b == nullptr) return;
                                app_.slots().cancelTrans(b, common::Slot::rotation);
                                app_.engine().timers().start(
                                    b->token(), {.delay = 20, .onTick = [this, ref](const platform::TimerEvent&) {
                                                     app_.slots().cancelTrans(ref.get(), common::Slot::scale);
                                                     navigation().onClickPlay();
                                                 }});
                            }});
    slots.store("to", *button, common::Slot::rotation, {}, turn);
}

void NavHome::parentsRequest() {
    platform::Group* tag = tag_.get();
    platform::Rect* background = background_.get();
    if (tag == nullptr || background == nullptr) return;
    if (!app_.settings().profile.parentsGate) return gateResult(true);
    app_.sounds().playSound(
        {.soundsTable = background->attached<common::OwnedResources>().soundsTable.get(), .id = "for_parents"});
    auto shakeTag = std::make_shared<common::AnimatorParams>();
    shakeTag->obj = platform::Ref<platform::DisplayObject>(tag);
    shakeTag->v1 = tagFinalX_ + 15;
    shakeTag->v2 = tagFinalX_;
    shakeTag->startValue = 1;
    shakeTag->times = 2;
    shakeTag->dur = 90;
    shakeTag->transIndex = common::Slot::move;
    app_.animators().moveXLoop(shakeTag);
    lock_.show({.groupToInsert = &view(), .returnFunc = [this, token = token()](bool passed) {
                    if (!token.alive()) return;
                    gateResult(passed);
                }});
    if (auto* m = moreApps()) m->alphaMoreAppsIcon(0.4);
}

void NavHome::gateResult(bool passed) {
    if (auto* m = moreApps()) m->alphaMoreAppsIcon(1);
    if (!passed) return;
    app_.touch().forceStopTouch(tag_.get());
    ready_ = false;
    navigation().onGoToParents();
}

std::optional<bool> NavHome::backFunction(std::optional<app::BackRequest>) {
    if (lock_.isOpen()) {
        lock_.onExitTouched();
        return true;
    }
    return false;
}

void NavHome::addHandlers() {
    app_.listeners().addTouchListener(playButton_.get());
    app_.listeners().addTapListener(playButton_.get());
    app_.listeners().addTouchListener(tag_.get());
    app_.listeners().addTapListener(tag_.get());
}

void NavHome::removeHandlers() {
    app_.listeners().removeTouchTapListener(playButton_.get(), true);
    app_.listeners().removeTouchTapListener(tag_.get(), true);
}

void NavHome::onHide(ScenePhase phase) {
    if (phase == ScenePhase::will) {
        shown_ = false;
        removeHandlers();
        if (auto* m = moreApps()) m->hideMoreAppsIcon();
    } else {
        app_.touch().forceStopTouch(tag_.get());
    }
}

void NavHome::onDestroy() {
    for (auto& rig : rigs_) rig->destroy();
    rigs_.clear();
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
    background_ = {};
    logo_ = {};
    creatures_ = {};
    tag_ = {};
    playButton_ = {};
}

}  // namespace screens
