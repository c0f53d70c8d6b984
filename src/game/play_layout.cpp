/*
 * Builds the play scene's display layers and moves them afterwards. A make step either puts its
 * object straight into the view or leaves it without a parent for a later step to insert, because
 * insertion order is drawing order. `fillStage` needs the stage, the toy layers and the shadow
 * made before it. The resting heights `feetY_` and `bottomY_` are fixed while building, and the
 * stage and floor moves are worked out from them rather than from the current position, so
 * repeated moves do not add up.
 */
#include "game/play_layout.hpp"

#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "platform/display/stage.hpp"

namespace game {

using platform::DisplayObject;
using platform::Group;
using platform::Rect;

// Both bounds are exclusive and the ratio is height over width: 768 by 1024 gives 1.33 and so 90,
// while 1080 by 1920 gives 1.78 and so 130.
double defaultBottomBarHeight(double screenW, double screenH) {
    const double ratio = screenH / screenW;
    return ratio > 1.30 && ratio < 1.35 ? 90 : 130;
}

PlayLayout::PlayLayout(app::App& app, Group& view) : app_(app), view_(view) {
    const common::ScreenMetrics& s = app_.screen();
    defaultBottomBarH_ = defaultBottomBarHeight(s.screenW, s.screenH);
    feetY_ = s.botEdge - feetDistFromBot;
}

// Made without a parent because the editor needs the group long before its turn in the stacking;
// `makePhotoGroup` inserts it into the view.
Group* PlayLayout::makeLoosePieceGroup() {
    auto* phParts = app_.engine().stage().create<Group>(nullptr);
    phParts->setName("phPartsGlobalGr");
    phParts_ = phParts;
    return phParts;
}

void PlayLayout::makeBackground() {
    const common::ScreenMetrics& s = app_.screen();
    auto* background = app_.engine().stage().create<Rect>(&view_, s.screenW, s.screenH);
    // Anchored at its top left corner, so the position below is the screen's own corner.
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge, s.topEdge);
    background->setFill({common::backColor.r, common::backColor.g, common::backColor.b, 1});
    background->setName("game_background");
    app_.slots().initTransitions(*background);
    background_ = background;
}

void PlayLayout::makeTestDot() {
    auto* dot = app_.engine().stage().create<platform::Circle>(nullptr, 5);
    dot->setFill({1, 0, 0, 1});
    dot->setPosition(400, 800);
    dot->setVisible(false);
    testDot_ = dot;
}

void PlayLayout::makeStage() {
    auto* stageGr = app_.engine().stage().create<Group>(&view_);
    stageGr->setName("game_stage");
    // The stage's origin lies on the feet line, so a child at y 0 stands at foot height.
    stageGr->setY(feetY_);
    app_.slots().initTransitions(*stageGr);
    stage_ = stageGr;
}

void PlayLayout::makeToyLayers() {
    // Each pair holds the address of the member to fill and the name of its group. Both layers
    // stay without a parent until `fillStage`.
    for (auto [layer, name] : {std::pair{&back_, "inter_back"}, std::pair{&front_, "inter_front"}}) {
        auto* g = app_.engine().stage().create<Group>(nullptr);
        g->setName(name);
        app_.slots().initTransitions(*g);
        *layer = g;
    }
}

creature::CharShadow PlayLayout::makeShadow() {
    platform::Stage& stage = app_.engine().stage();
    auto* shadow = stage.create<Group>(nullptr);
    shadow->setName("char_shadow");
    app_.slots().initTransitions(*shadow);
    auto* shadowImage = stage.create<platform::Image>(shadow, std::string(common::gameDir) + "shadow.png", 735, 110);
    // The narrowing is on the image, not the group, so a scale set on the group multiplies with
    // it: 0.5 on the group leaves the image 0.2 of its width.
    shadowImage->setXScale(0.4);
    app_.slots().initTransitions(*shadowImage);
    shadow_ = shadow;
    return {.group = platform::Ref<Group>(shadow), .image = shadowImage};
}

// Later inserts draw over earlier ones, which puts the creature in front of the back toy layer and
// behind the front one. `charGroup` may be null; the stage, shadow and both layers may not.
void PlayLayout::fillStage(Group* charGroup) {
    buildBorders();
    Group* stageGr = stage_.get();
    stageGr->insert(*shadow_);
    stageGr->insert(*back_);
    if (charGroup != nullptr) stageGr->insert(*charGroup);
    stageGr->insert(*front_);
}

void PlayLayout::buildBorders() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    struct Def {
        const char* name;
        double x, y, w, h;
    };
    const double t = borderThickness;
    // Rects are placed by their centre, so half the thickness moves each one fully off screen with
    // its inner face on the screen edge. The top border's centre, for instance, is 167.5 above the
    // top edge.
    const Def defs[] = {
        {"topBorder", s.halfW, s.topEdge - t / 2, s.screenW, t},
        {"botBorder", s.halfW, s.botEdge + t / 2, s.screenW, t},
        {"rightBorder", s.rightEdge + t / 2, s.halfH, t, s.screenH},
        {"leftBorder", s.leftEdge - t / 2, s.halfH, t, s.screenH},
    };
    Group* stageGr = stage_.get();
    for (const Def& d : defs) {
        auto* border = stage.create<Rect>(stageGr, d.w, d.h);
        border->setName(d.name);
        border->setFill({0, 0, 0, 1});
        border->setAlpha(0);
        // Borders keep their screen place inside the raised stage.
        border->setPosition(d.x - stageGr->x(), d.y - stageGr->y());
        app_.touch().addPhBody(
            {.obj = border,
             .density = 4,
             .friction = 1,
             .bounce = 0.3,
             .mfilter = platform::CollisionFilter{static_cast<std::uint16_t>(common::filterWithAllProps.categoryBits),
                                                  static_cast<std::uint16_t>(common::filterWithAllProps.maskBits)},
             .isStatic = true});
        if (std::string(d.name) == "botBorder") {
            botBorder_ = border;
            // The floor's rest height in stage units: botEdge + 167.5 - (botEdge - 190) = 357.5.
            // `moveBotBorder` adds its offsets to this.
            bottomY_ = border->y();
        }
    }
}

void PlayLayout::placeTestDotAndBar() {
    view_.insert(*testDot_);
    buildBottomBar();
}

void PlayLayout::buildBottomBar() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    auto* bar = stage.create<Group>(&view_);
    bar->setName("bottom_bar");
    auto* fill = stage.create<Rect>(bar, s.screenW, bottomBarH);
    // With the anchor on the top edge, the group's y is the bar's upper rim. At botEdge + 2 the
    // whole bar is below the screen.
    fill->setAnchor(0.5, 0);
    fill->setFill(common::convertColorFrom255(215, 211, 200));
    bar->setPosition(s.halfW, s.botEdge + 2);
    bar->setAlpha(0);  // until the scene has entered, see PlayScene::revealControls
    app_.slots().initTransitions(*bar);
    bar_ = bar;
}

void PlayLayout::makePhotoGroup() {
    auto* photoGr = app_.engine().stage().create<Group>(nullptr);
    photoGr->setName("snapshot_group");
    photoGr_ = photoGr;
    // The loose pieces enter the view here, ahead of the camera and the photo group, and so lie
    // under both.
    view_.insert(*phParts_);
}

void PlayLayout::placeCameraAndPhotos(platform::Image* camera) {
    view_.insert(*camera);
    view_.insert(*photoGr_);
}

void PlayLayout::makeSoundContainers() {
    const common::ScreenMetrics& s = app_.screen();
    for (platform::Ref<Rect>* cont : {&musicCont_, &mutationCont_}) {
        auto* r = app_.engine().stage().create<Rect>(&view_, 2, 2);
        // Hidden and outside the top left corner, as these rects only serve as objects for the
        // sound code to hold on to.
        r->setPosition(s.leftEdge - 200, s.topEdge - 200);
        r->setVisible(false);
        app_.slots().initTransitions(*r);
        *cont = r;
    }
    musicCont_->setName("music_container");
    mutationCont_->setName("mutation_sounds_container");
}

void PlayLayout::loadStageSounds() {
    // The sound table is attached to the stage group, and `playArrowSound` looks it up there.
    auto& owned = stage_->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    app_.sounds().loadSounds(*owned.soundsTable, {{.id = "arrow_dropdown", .fileName = "arrow_dropdown.mp3"}},
                             common::navSndDir);
}

void PlayLayout::playArrowSound() {
    Group* st = stage_.get();
    if (st == nullptr) return;
    auto& owned = st->attached<common::OwnedResources>();
    // Without a stage or a loaded table the call is silent.
    if (owned.soundsTable)
        app_.sounds().playSound({.soundsTable = owned.soundsTable.get(), .id = "arrow_dropdown", .stopCurrent = true});
}

void PlayLayout::cleanUpLoose() {
    for (DisplayObject* loose :
         {static_cast<DisplayObject*>(phParts_.get()), static_cast<DisplayObject*>(testDot_.get()),
          static_cast<DisplayObject*>(photoGr_.get())})
        if (loose != nullptr && loose->parent() == nullptr) app_.cleanup().cleanUpDisplayObjects(loose);
}

// ---- Moves --------------------------------------------------------------------------------------

void PlayLayout::testAnchor(DisplayObject* obj) {
    if (obj == nullptr || !testDot_) return;
    view_.insert(*obj);
    obj->setPosition(testDot_->x(), testDot_->y());
    // The dot goes in front of the object, so the point its anchor falls on can be seen.
    testDot_->toFront();
    testDot_->setVisible(true);
}

void PlayLayout::addToScreenGroup(DisplayObject* obj) {
    if (obj == nullptr) return;
    // The place has to be read before the insert, which changes the parent that x and y refer to.
    // An object at (10, 20) in an unscaled group at (100, 300) is at (110, 320) in content units.
    // One without a parent is taken to be in content units already. Only the position is
    // converted, not scale or rotation.
    const platform::Point at = obj->parent() != nullptr ? obj->parent()->localToContent({obj->x(), obj->y()})
                                                        : platform::Point{obj->x(), obj->y()};
    view_.insert(*obj);
    const platform::Point local = view_.contentToLocal(at);
    obj->setPosition(local.x, local.y);
}

void PlayLayout::moveStageY(dna::StageMove move) {
    Group* st = stage_.get();
    if (st == nullptr) return;
    // `finalPos` means the feet line; otherwise the stage stands 180 above it. The borders are its
    // children and move along.
    const double y = move.finalPos ? feetY_ : feetY_ - stageRaise;
    if (move.anim) {
        app_.animators().moveXY(
            {.obj = st, .y = y, .dur = 300, .ease = platform::Ease::outQuad, .transIndex = common::Slot::moveY});
    } else {
        // A slide still running in this slot would go on writing y over the value set below.
        app_.slots().cancelTrans(st, common::Slot::moveY);
        st->setY(y);
    }
}

void PlayLayout::moveBotBorder(std::optional<double> offset, bool showBar) {
    if (Rect* floor = botBorder_.get()) {
        floor->setY(bottomY_ + offset.value_or(0));
    }
    const common::ScreenMetrics& s = app_.screen();
    // An offset of -130 puts the bar's rim at botEdge - 130, level with the floor's upper face
    // while the stage is at its resting height. Without an offset, or with `showBar` false, the
    // bar goes back below the screen, whatever the floor does.
    slideBar(offset && showBar ? s.botEdge + *offset : s.botEdge + 2);
}

void PlayLayout::hideBar() {
    slideBar(app_.screen().botEdge + 2);
}

void PlayLayout::slideBar(double y) {
    Group* bar = bar_.get();
    if (bar == nullptr) return;
    app_.animators().moveXY(
        {.obj = bar, .y = y, .dur = 150, .ease = platform::Ease::outQuad, .transIndex = common::Slot::moveY});
}

void PlayLayout::changeBackColor(const std::optional<std::string>& color) {
    const std::string name = color.value_or("default");
    // A repeated request for the default stops here, so it does not turn on a shadow that was
    // hidden for another reason.
    if (name == "default" && backColorName_ == "default") return;
    std::vector<double> target{common::backColor.r, common::backColor.g, common::backColor.b};
    if (name == "black")
        target = {0, 0, 0};
    else if (name == "darkGrey")
        target = {0.4, 0.4, 0.45};
    // The shadow is hidden on the two dark colours. A name not known here gets the default colour
    // and a visible shadow, but is still recorded as the current name.
    toggleShadowVisible(name != "black" && name != "darkGrey");
    backColorName_ = name;
    if (Rect* bg = background_.get())
        app_.animators().gradualColor({.obj = bg, .color = target, .dur = 300, .transIndex = common::Slot::color});
}

void PlayLayout::toggleShadowVisible(bool flag) {
    if (Group* sh = shadow_.get()) sh->setVisible(flag);
}

}  // namespace game
