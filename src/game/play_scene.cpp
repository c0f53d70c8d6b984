#include "game/play_scene.hpp"

#include <cmath>
#include <iostream>

#include "app/back_icon.hpp"
#include "common/folders.hpp"
#include "common/geometry.hpp"
#include "creature/card_picture.hpp"
#include "creature/clip_playback.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"

namespace game {
namespace {

using platform::DisplayObject;
using platform::Group;
using platform::Rect;
using platform::ScenePhase;
using platform::TouchPhase;

const std::string gameDir = common::gameDir;
constexpr double popupW = 809 * 1.4, popupH = 536 * 1.4;

platform::Ref<DisplayObject> objRef(DisplayObject* obj) {
    return {obj};
}

creature::TouchPhase creaturePhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::began:
            return creature::TouchPhase::began;
        case TouchPhase::moved:
            return creature::TouchPhase::moved;
        case TouchPhase::ended:
            return creature::TouchPhase::ended;
        default:
            return creature::TouchPhase::cancelled;
    }
}

}  // namespace

double defaultBottomBarHeight(double screenW, double screenH) {
    const double ratio = screenH / screenW;
    return ratio > 1.30 && ratio < 1.35 ? 90 : 130;
}

PlayScene::PlayScene(app::App& app, ToyRegistry toys, std::shared_ptr<ClipLibrary> clips)
    : NavScene(app.navigation()), app_(app), toys_(std::move(toys)), clips_(std::move(clips)) {
    const common::ScreenMetrics& s = app_.screen();
    defaultBottomBarH_ = defaultBottomBarHeight(s.screenW, s.screenH);
    feetY_ = s.botEdge - feetDistFromBot;
    const common::StringRecord saveText = app_.language().getString("save changes?");
    if (!saveText.text.empty()) saveText_ = saveText.text;
    saveTextOffset_ = saveText.number("custom1", 0);
}

PlayScene::~PlayScene() = default;

// ---- Create -------------------------------------------------------------------------------------

void PlayScene::onCreate() {
    platform::Engine& engine = app_.engine();
    platform::Stage& stage = engine.stage();
    const common::ScreenMetrics& s = app_.screen();
    const app::Settings& settings = app_.settings();
    const app::BuildProfile& profile = settings.profile;
    creature::CreatureStore& store = *app_.store();
    view().setName("screenGroup");
    firstShow_ = true;
    // Made meanwhile on the library's thread, once for the app: the ways the creature comes in, then the idle clips,
    // so that one plays as soon as it stands.
    std::vector<std::string> ahead(creature::entranceClips.begin(), creature::entranceClips.end());
    ahead.insert(ahead.end(), creature::idleClipPool.begin(), creature::idleClipPool.end());
    clips_->prepare(ahead);

    engine.physics().start();
    app_.cleanup().physicsActive = true;

    snapshot_ = std::make_unique<Snapshot>(SnapshotServices{engine, app_.slots(), app_.animators(), app_.listeners(),
                                                            app_.touch(), app_.cleanup(), app_.sounds(), s});
    sounds_ = std::make_unique<SoundsCustom>(SoundsCustomServices{app_.sounds(), app_.animators(), engine});
    platform::Image* camera = snapshot_->init({
        .getValidParts =
            [] {
                return std::vector<creature::BodyPart>(creature::dna::validParts.begin(),
                                                       creature::dna::validParts.end());
            },
        .getDnaCodes = [this] { return app_.store()->getDnaCodes(); },
        .savePhotoSetting = settings.getSavePhotos(),
        .toggleDnaVisible = [this](bool mode) { toggleDnaVisible(mode); },
        .getSnapshotGr = [this] { return photoGr_.get(); },
        .showHideForSnapshot = [this](bool mode) { showHideForSnapshot(mode); },
        .stopTouchesDuringSnapshot = [] {},
        .sceneExists = [this] { return app_.engine().scenes().find("game") == this; },
    });
    cameraIcon_ = camera;

    rig_ = std::make_unique<creature::character>(
        creature::RigServices{engine, app_.slots(), app_.animators(), app_.cleanup(), app_.log(), s});
    rig_->init({
        .feetDistFromBot = feetDistFromBot,
        .playMutationSound = [this](std::string_view part) { sounds_->playMutationSound(std::string(part)); },
        .setVoiceType = [this](std::string_view type) { sounds_->setVoiceType(std::string(type)); },
        .getPuzzleComplete =
            [this](std::string_view part) { return editor_ && editor_->getPuzzleComplete(std::string(part)); },
        .initAnim = [this](const creature::ClipRequest& r) { requestClip(r); },
        .getCurAnim = [this] { return runningClip(); },
        .doRandomIdleAnim = [this] { anim_->doRandomIdleAnim(); },
        // A limb or ear built during a clip takes the pose the clip holds for it.
        .heldRotation =
            [this](std::string_view part, int slot, std::string_view track) {
                return creature::heldRotation(anim_ ? anim_->getCurAnim() : nullptr, part, slot, track);
            },
        .playVoiceSound = [this](const std::optional<std::string>& voice) { sounds_->playVoiceSound(voice); },
        .getVoiceType = [this] { return sounds_->getVoiceType(); },
        .overrideDefMouth = [this](bool on) { anim_->overrideDefMouth(on); },
        .addMutateListener = [this](DisplayObject& obj, std::string_view part) { addMutateListener(obj, part); },
        .mouthChanged =
            [this](Group& mouth) {
                const auto& cur = inter_ ? inter_->getCurInter() : std::nullopt;
                if (cur && cur->id == "food") cur->module->mouthChanged(mouth);
            },
        .testMode = settings.getTestMode(),
        .testCharacters = profile.testCharacters,
    });

    initAnimations();

    if (profile.testInitChar || profile.testCharacters) store.setActiveCreatureID(1);
    store.setInitialProperties();

    auto* phParts = stage.create<Group>(nullptr);
    phParts->setName("phPartsGlobalGr");
    phParts_ = phParts;
    editor_ = std::make_unique<dna::DnaEditor>(
        dna::DnaEditServices{engine, app_.slots(), app_.animators(), app_.listeners(), app_.touch(), app_.sounds(), s,
                             app_.log(), store},
        dna::DnaEditInitParams{
            .setBodyPart = [this](creature::BodyPart part) { rig_->setGlobalPart(creature::dna::partName(part)); },
            .propertiesChanged = [this](const creature::Props& row) { rig_->switchPart(row); },
            .intersCanStart = [this] { inter_->intersCanStart(); },
            .getCurInter = [this] { return inter_ && inter_->getCurInter().has_value(); },
            .phPartsGlobalGr = platform::Ref<Group>(phParts),
            .startAt = 1,
            .skipSpiralAnim = profile.skipSpiralAnim,
            .skipPuzzles = profile.skipPuzzles,
            .isInTestMode = settings.getTestMode(),
            .autoPlaceDnaButton = profile.autoPlaceDnaButton,
            .moveStageY = [this](dna::StageMove m) { moveStageY(m); },
            .isHelpEnabled = settings.getHelpEnabled(),
            .defaultBottomBarH = defaultBottomBarH_,
            .moveBotBorder = [this](std::optional<double> offset, bool showBar) { moveBotBorder(offset, showBar); },
        },
        nullptr);
    // The rows the creature starts with, as the editor leaves them (a test build may solve every page).
    std::array<creature::Props, 6> rows;
    const creature::CreatureProps props = store.getProperties();
    for (creature::BodyPart part : creature::dna::validParts) {
        const auto i = static_cast<std::size_t>(part);
        rows[i] = profile.testCharacters ? creature::dna::getDefaultProperties(part) : props.dnaProperties[i];
    }
    if (profile.testInitChar) {
        rows[0] = {"T15", "BROWN"};
        rows[1] = {"T4", "YELLOW", "T2", "YELLOW", "", "", "T4", "YELLOW", "1.4", "T5", "PINK"};
        rows[2] = {"T1", "BLACK+NC+YELLOW+face+BLACK", "6"};
        rows[3] = {"T1"};
        rows[4] = {"T20", "YELLOW", "", "PURPLE"};
        rows[5] = {"T8", "YELLOW", "", "CYAN"};
    }

    auto* background = stage.create<Rect>(&view(), s.screenW, s.screenH);
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge, s.topEdge);
    background->setFill({common::backColor.r, common::backColor.g, common::backColor.b, 1});
    background->setName("game_background");
    app_.slots().initTransitions(*background);
    background_ = background;
    if (Group* strip = editor_->root()) view().insert(*strip);

    auto* dot = stage.create<platform::Circle>(nullptr, 5);
    dot->setFill({1, 0, 0, 1});
    dot->setPosition(400, 800);
    dot->setVisible(false);
    testDot_ = dot;

    auto* stageGr = stage.create<Group>(&view());
    stageGr->setName("game_stage");
    stageGr->setY(feetY_);
    app_.slots().initTransitions(*stageGr);
    stage_ = stageGr;

    auto* back = stage.create<Group>(nullptr);
    back->setName("inter_back");
    app_.slots().initTransitions(*back);
    back_ = back;
    auto* front = stage.create<Group>(nullptr);
    front->setName("inter_front");
    app_.slots().initTransitions(*front);
    front_ = front;
    inter_ = std::make_unique<Interactions>(
        InteractionServices{engine, app_.animators(), app_.cleanup(), app_.sounds(), app_.log()}, toys_);
    inter_->init({
        .enableInteractions = profile.enableInteractions,
        .host = this,
        .animations = anim_.get(),
        .feetDistFromBot = feetDistFromBot,
        .defaultBottomBarH = defaultBottomBarH_,
        .isInTestMode = settings.getTestMode(),
        .forceInteraction = profile.forceInteraction,
    });

    // The shadow under the creature.
    auto* shadow = stage.create<Group>(nullptr);
    shadow->setName("char_shadow");
    app_.slots().initTransitions(*shadow);
    auto* shadowImage = stage.create<platform::Image>(shadow, gameDir + "shadow.png", 735, 110);
    shadowImage->setXScale(0.4);
    app_.slots().initTransitions(*shadowImage);
    shadow_ = shadow;
    const creature::CharGroups groups = rig_->createInitCharacter({
        .shadow = {.group = platform::Ref<Group>(shadow), .image = objRef(shadowImage)},
        .dnaH = editor_->getDnaH(),
    });
    charGr_ = groups.charGroup;
    // Drags across the body or the head push the creature into a lean, a jump or a duck.
    for (auto [group, kind] : {std::pair{rig_->bodyGr(), creature::DragGroup::body},
                               std::pair{rig_->headNeckGr(), creature::DragGroup::headNeck}}) {
        if (group == nullptr) continue;
        auto& listener = group->attached<common::ListenerObject>();
        listener.touch = [this, dragKind = kind](const platform::TouchEvent& e) {
            if (leaving_ || !creatureTouch_) return false;
            return creatureTouch_->onBodyDrag(
                dragKind,
                {.phase = creaturePhase(e.phase), .x = e.x, .y = e.y, .xStart = e.xStart, .yStart = e.yStart});
        };
        app_.listeners().addTouchListener(group);
    }

    buildBorders();
    stageGr->insert(*shadow);
    stageGr->insert(*back);
    if (Group* ch = groups.charGroup.get()) stageGr->insert(*ch);
    stageGr->insert(*front);

    for (std::size_t i = 0; i < creature::dna::validParts.size(); ++i) {
        rig_->setGlobalPart(creature::dna::partName(creature::dna::validParts[i]));
        rig_->switchPart(rows[i]);
    }
    rig_->endOfInitChar("torso");

    view().insert(*dot);
    buildBottomBar();
    editor_->adjustStageYOnStart();
    buildTestTools(rows);

    auto* photoGr = stage.create<Group>(nullptr);
    photoGr->setName("snapshot_group");
    photoGr_ = photoGr;
    view().insert(*phParts);
    auto* arrowCont = stage.create<Group>(&view());
    arrowCont->setName("arrow_container");
    arrowCont_ = arrowCont;
    buildArrow();
    view().insert(*camera);
    view().insert(*photoGr);

    for (platform::Ref<Rect>* cont : {&musicCont_, &mutationCont_}) {
        auto* r = stage.create<Rect>(&view(), 2, 2);
        r->setPosition(s.leftEdge - 200, s.topEdge - 200);
        r->setVisible(false);
        app_.slots().initTransitions(*r);
        *cont = r;
    }
    musicCont_->setName("music_container");
    mutationCont_->setName("mutation_sounds_container");
    sounds_->init({
        .musicCont = objRef(musicCont_.get()),
        .mutationSoundsCont = objRef(mutationCont_.get()),
        .voiceCont = objRef(groups.headGr.get()),
        .bodySoundsCont = objRef(groups.bodyGr.get()),
    });

    auto& owned = stageGr->attached<common::OwnedResources>();
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    app_.sounds().loadSounds(*owned.soundsTable, {{.id = "arrow_dropdown", .fileName = "arrow_dropdown.mp3"}},
                             common::navSndDir);

    frameListener_ = engine.frameEvents().add(token(), [this](double) { frame(); });
}

void PlayScene::buildTestTools(const test_tools::StartRows& rows) {
    const app::BuildProfile& profile = app_.settings().profile;
    if (!profile.showTestButtons && !profile.showTestInterButton && !profile.testCharacters) return;
    testTools_ = std::make_unique<test_tools::TestTools>(
        app_, view(),
        test_tools::TestToolLinks{
            .setGlobalPart = [this](creature::BodyPart part) { rig_->setGlobalPart(creature::dna::partName(part)); },
            .switchPart = [this](const creature::Props& row) { rig_->switchPart(row); },
            .startToy = [this](const std::string& id) { inter_->start(id); },
            .startClip = [this](const std::string& name) { playClip(name); },
        },
        rows);
}

void PlayScene::buildBorders() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    struct Def {
        const char* name;
        double x, y, w, h;
    };
    const double t = borderThickness;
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
            bottomY_ = border->y();
        }
    }
}

void PlayScene::buildBottomBar() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    auto* bar = stage.create<Group>(&view());
    bar->setName("bottom_bar");
    auto* fill = stage.create<Rect>(bar, s.screenW, bottomBarH);
    fill->setAnchor(0.5, 0);
    fill->setFill(common::convertColorFrom255(215, 211, 200));
    bar->setPosition(s.halfW, s.botEdge + 2);
    app_.slots().initTransitions(*bar);
    bar_ = bar;
}

void PlayScene::buildArrow() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    sizeClass_ = s.sizeClass();
    const bool large = sizeClass_ == "large";
    const double imgW = large ? 121 : 145.2, imgH = large ? 64 : 76.8;
    const double hideOffset = large ? 80 : 90;
    double touchH = large ? 80 : 150;
    touchH = std::min(touchH, editor_->getDnaY() - s.topEdge - 80);
    auto* arrow = stage.create<Group>(arrowCont_.get());
    arrow->setName("dna_arrow");
    auto* area = stage.create<Rect>(arrow, 250, std::max(touchH, 1.0));
    area->setAnchor(0.5, 0);
    area->setVisible(false);
    area->setHitTestable(true);
    auto* img = stage.create<platform::Image>(arrow, gameDir + "down_arrow.png", imgW, imgH);
    img->setAnchor(0.5, 0);
    double x = s.leftEdge + imgW / 2 + 50;
    double xs = 1, ys = 1;
    if (s.notchZoneY > 20) {
        x += 50;
        ys = 1.2;
    }
    if (!large) xs *= 1.12, ys *= 1.12;
    arrow->setScale(xs, ys);
    arrowShowY_ = s.topEdge;
    arrowHideY_ = s.topEdge - hideOffset;
    arrow->setPosition(x, arrowShowY_);
    app_.slots().initTransitions(*arrow);
    arrow_ = arrow;
    dnaIsVisible_ = true;
    app_.touch().addTouchFeedback(
        {.obj = arrow, .sc = 1.5 * xs, .normalSc = xs, .disableTouchesBelow = true, .beganCondition = [this] {
             return dnaIsVisible_;
         }});
    auto& listener = arrow->attached<common::ListenerObject>();
    listener.tap = [this](const platform::TapEvent&) {
        if (dnaIsVisible_) {
            if (Group* st = stage_.get()) {
                auto& owned = st->attached<common::OwnedResources>();
                if (owned.soundsTable)
                    app_.sounds().playSound(
                        {.soundsTable = owned.soundsTable.get(), .id = "arrow_dropdown", .stopCurrent = true});
            }
            toggleDnaVisible(false);
        }
        return true;
    };
    app_.listeners().addTapListener(arrow);
}

void PlayScene::addMutateListener(DisplayObject& obj, std::string_view part) {
    auto state = std::make_shared<creature::PartTouchState>(creature::PartTouchState{.bpName = std::string(part)});
    auto& listener = obj.attached<common::ListenerObject>();
    listener.touch = [this, state](const platform::TouchEvent& e) {
        if (leaving_ || !creatureTouch_) return false;
        return creatureTouch_->onPartTouch(
            *state, {.phase = creaturePhase(e.phase), .x = e.x, .y = e.y, .xStart = e.xStart, .yStart = e.yStart});
    };
    app_.listeners().addTouchListener(&obj);
}

void PlayScene::initAnimations() {
    platform::Engine& engine = app_.engine();
    anim_ = std::make_unique<creature::Animations>();
    anim_->init({
        .loadClip = [this](std::string_view name) { return clip(name); },
        .random = &engine.random(),
        .calcShadowScRatioFromAnim =
            [this](std::string_view clip, const creature::ShadowRatioEvent& e) {
                if (playback_) playback_->player().calcShadowScRatioFromAnim(clip, e);
            },
        .growEyes =
            [this](const creature::GrowEyesEvent& e) { rig_->growEyes({.dur = e.dur, .times = e.times, .sc = e.sc}); },
        .getCharX = [this] { return charX(); },
        .stopVoice = [this] { sounds_->stopVoice(true); },
        .getVoiceType = [this] { return sounds_->getVoiceType(); },
        .getCurInterId = [this] { return inter_ ? inter_->getCurInterId() : std::nullopt; },
        .animateMouth = [this](const creature::MouthCue& cue) { showMouthCue(cue); },
        .report = [this](std::string_view text) { app_.log().out(text); },
        .unknownClip = [this](std::string_view name) { app_.noteMissingClip(name); },
        .halfW = app_.screen().halfW,
    });
    playback_ = std::make_unique<creature::ClipPlayback>(
        *rig_, *anim_, app_.animators(), app_.slots(),
        creature::PlaybackOutputs{
            .hasMouth = [this] { return rig_->partModules().mouth != nullptr; },
            .animateMouth = [this](const creature::MouthCue& cue) { showMouthCue(cue); },
            .checkAnimSounds =
                [this](const creature::BodySound* sound) {
                    if (sound != nullptr) sounds_->checkAnimSounds(AnimSounds{.ids = sound->ids, .all = sound->all});
                },
        });
    creatureTouch_ = std::make_unique<creature::CreatureTouch>(
        *anim_,
        creature::CreatureTouchHooks{
            .interCharTouch =
                [this](const creature::CreatureTouchEvent&) {
                    const auto& cur = inter_ ? inter_->getCurInter() : std::nullopt;
                    return cur && cur->hasInterCharTouch() && cur->module->interCharTouch();
                },
            .interCharDrag =
                [this](std::string_view clip) {
                    const auto& cur = inter_ ? inter_->getCurInter() : std::nullopt;
                    return cur && cur->hasInterCharDrag() && cur->module->interCharDrag(std::string(clip));
                },
            .randMutate =
                [this](std::string_view part) {
                    if (editor_) editor_->randMutate(std::string(part));
                },
            .getPuzzleComplete =
                [this](std::string_view part) { return editor_ && editor_->getPuzzleComplete(std::string(part)); },
            .nowMs = [this] { return app_.engine().now(); },
            .getCharX = [this] { return charX(); },
            .mutateOnTouch = app_.settings().getMutateOnTouch(),
            .halfW = app_.screen().halfW,
        });
}

void PlayScene::showMouthCue(const creature::MouthCue& cue) {
    if (rig_ && rig_->partModules().mouth)
        rig_->partModules().mouth->animateMouth({.expr = cue.expr, .seq = cue.seq, .voice = cue.voice});
}

std::optional<creature::RunningClip> PlayScene::runningClip() const {
    const creature::CurAnim* cur = anim_ ? anim_->getCurAnim() : nullptr;
    if (cur == nullptr) return std::nullopt;
    return creature::RunningClip{.id = cur->id, .soft = cur->soft, .flexEyes = cur->flexEyes, .state = cur->state};
}

std::optional<double> PlayScene::charX() const {
    if (Group* ch = rig_ ? rig_->getChar() : nullptr) return ch->x();
    return std::nullopt;
}

creature::CurAnim* PlayScene::requestClip(const creature::ClipRequest& r) {
    if (!anim_) return nullptr;
    creature::AnimOptions o{.stopsAll = r.stopsAll,
                            .soft = r.soft,
                            .startFr = r.startFr,
                            .endFr = r.endFr,
                            .skipTransition = r.skipTransition};
    if (r.mouthCues) o.mouth = creature::reactionMouth(*r.mouthCues);
    return anim_->initAnim(r.name, std::move(o));
}

creature::ClipHandle PlayScene::clip(std::string_view name) {
    return clips_->get(name);
}

bool PlayScene::playClip(const std::string& name) {
    if (!anim_) return false;
    anim_->initAnim(name, {.stopsAll = true});
    return true;
}

// ---- Show, hide, destroy ------------------------------------------------------------------------

void PlayScene::onShow(ScenePhase phase) {
    const common::ScreenMetrics& s = app_.screen();
    if (phase == ScenePhase::will) {
        // The flow places the back icon after this handler, so it is parked from the next frame on.
        if (firstShow_) {
            parkIcons_ = true;
            if (platform::Image* cam = cameraIcon_.get()) cam->setY(s.topIconsHiddenY);
        }
        return;
    }
    running_ = true;
    if (!firstShow_) return;
    firstShow_ = false;
    rig_->showCharFirstTime();
    // The intro is skipped only where the editor skips it too, else the strip would never open.
    if (!(app_.settings().profile.skipSpiralAnim && app_.settings().getTestMode())) editor_->startSpiralAnim();
    sounds_->startBackMusic();
}

void PlayScene::onHide(ScenePhase phase) {
    if (phase == ScenePhase::will) running_ = false;
}

void PlayScene::onDestroy() {
    if (frameListener_) app_.engine().frameEvents().remove(*frameListener_);
    frameListener_.reset();
    testTools_.reset();
    if (inter_) inter_->destroy();
    if (editor_) editor_->destroy();
    if (rig_) rig_->destroy();
    if (anim_) anim_->destroy();
    if (snapshot_) snapshot_->destroy();
    if (sounds_) sounds_->destroy();
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
    // Objects not yet placed in the view.
    for (DisplayObject* loose :
         {static_cast<DisplayObject*>(phParts_.get()), static_cast<DisplayObject*>(testDot_.get()),
          static_cast<DisplayObject*>(photoGr_.get())})
        if (loose != nullptr && loose->parent() == nullptr) app_.cleanup().cleanUpDisplayObjects(loose);
}

// ---- Frames -------------------------------------------------------------------------------------

void PlayScene::frame() {
    if (parkIcons_) {
        parkIcons_ = false;
        if (app::BackIcon* icon = navigation().getBackIcon(); icon != nullptr && dnaIsVisible_)
            icon->group()->setY(app_.screen().topIconsHiddenY);
    }
    if (!running_) return;
    if (exitWait_) {
        exitWaitStep();
        return;
    }
    if (leaving_) return;
    if (rig_->partModules().mouth) rig_->partModules().mouth->loadNextSheet();
    if (playback_) playback_->checkFrame();
    inter_->checkFrame();
}

// ---- Callbacks ----------------------------------------------------------------------------------

void PlayScene::testAnchor(DisplayObject* obj) {
    if (obj == nullptr || !testDot_) return;
    view().insert(*obj);
    obj->setPosition(testDot_->x(), testDot_->y());
    testDot_->toFront();
    testDot_->setVisible(true);
}

void PlayScene::addToScreenGroup(DisplayObject* obj) {
    if (obj == nullptr) return;
    const platform::Point at = obj->parent() != nullptr ? obj->parent()->localToContent({obj->x(), obj->y()})
                                                        : platform::Point{obj->x(), obj->y()};
    view().insert(*obj);
    const platform::Point local = view().contentToLocal(at);
    obj->setPosition(local.x, local.y);
}

void PlayScene::moveStageY(dna::StageMove move) {
    Group* st = stage_.get();
    if (st == nullptr || rig_->getChar() == nullptr) return;
    const double y = move.finalPos ? feetY_ : feetY_ - stageRaise;
    if (move.anim) {
        app_.animators().moveXY({.obj = objRef(st),
                                 .y = y,
                                 .dur = 300,
                                 .ease = platform::Ease::outQuad,
                                 .transIndex = common::moveYTransIndex});
    } else {
        app_.slots().cancelTrans(st, common::moveYTransIndex);
        st->setY(y);
    }
}

void PlayScene::moveBotBorder(std::optional<double> offset, bool showBar) {
    if (Rect* floor = botBorder_.get()) {
        floor->setY(bottomY_ + offset.value_or(0));
    }
    Group* bar = bar_.get();
    if (bar == nullptr) return;
    const common::ScreenMetrics& s = app_.screen();
    const double y = offset && showBar ? s.botEdge + *offset : s.botEdge + 2;
    app_.animators().moveXY({.obj = objRef(bar),
                             .y = y,
                             .dur = 150,
                             .ease = platform::Ease::outQuad,
                             .transIndex = common::moveYTransIndex});
}

void PlayScene::changeBackColor(const std::optional<std::string>& color) {
    const std::string name = color.value_or("default");
    if (name == "default" && backColorName_ == "default") return;
    std::vector<double> target{common::backColor.r, common::backColor.g, common::backColor.b};
    if (name == "black")
        target = {0, 0, 0};
    else if (name == "darkGrey")
        target = {0.4, 0.4, 0.45};
    toggleShadowVisible(name != "black" && name != "darkGrey");
    backColorName_ = name;
    if (Rect* bg = background_.get())
        app_.animators().gradualColor(
            {.obj = objRef(bg), .color = target, .dur = 300, .transIndex = common::colorTransIndex});
}

void PlayScene::toggleShadowVisible(bool flag) {
    if (Group* sh = shadow_.get()) sh->setVisible(flag);
}

void PlayScene::toggleDnaVisible(bool mode) {
    const common::ScreenMetrics& s = app_.screen();
    std::optional<double> iconY, arrowY;
    if (mode && !dnaIsVisible_) {
        dnaIsVisible_ = true;
        iconY = s.topIconsHiddenY;
        arrowY = arrowShowY_;
        // The catcher may be the one asking, from its own touch: it stops catching now and goes
        // once that touch has been handled.
        if (Rect* c = catcher_.get()) {
            c->setHitTestable(false);
            app_.engine().timers().start(token(),
                                         {.delay = 0, .onTick = [this, gone = catcher_](const platform::TimerEvent&) {
                                              if (Rect* r = gone.get()) app_.cleanup().cleanUpDisplayObjects(r);
                                          }});
        }
        catcher_ = {};
    } else if (!mode && dnaIsVisible_) {
        dnaIsVisible_ = false;
        iconY = s.topIconsY;
        arrowY = arrowHideY_;
        auto* catcher = app_.engine().stage().create<Rect>(arrowCont_.get(), s.screenW, s.screenH);
        catcher->setAnchor(0, 0);
        catcher->setPosition(s.leftEdge, s.topEdge);
        catcher->setVisible(false);
        catcher->setHitTestable(true);
        catcher->setName("dna_touch_catcher");
        catcher->toBack();
        auto& listener = catcher->attached<common::ListenerObject>();
        listener.touch = [this](const platform::TouchEvent& e) { return catcherTouch(e); };
        app_.listeners().addTouchListener(catcher);
        catcher_ = catcher;
    }
    if (iconY) {
        app::BackIcon* icon = navigation().getBackIcon();
        platform::Image* cam = cameraIcon_.get();
        if (mode) {
            snapshot_->forceRelease();
            for (int finger = 1; finger <= 10; ++finger) {
                DisplayObject* held = app_.engine().input().focus(finger);
                if (held != nullptr && (held == cam || (icon != nullptr && held == icon->group())))
                    app_.engine().input().setFocus(nullptr, finger);
            }
        }
        if (icon != nullptr)
            app_.animators().moveXY({.obj = objRef(icon->group()),
                                     .y = iconY,
                                     .dur = 300,
                                     .del = mode ? 0.0 : 200.0,
                                     .ease = platform::Ease::outSine,
                                     .transIndex = app::BackIcon::moveTransIndex});
        if (cam != nullptr)
            app_.animators().moveXY({.obj = objRef(cam),
                                     .y = iconY,
                                     .dur = 300,
                                     .ease = platform::Ease::outSine,
                                     .transIndex = Snapshot::moveTransIndex});
        if (Group* a = arrow_.get())
            app_.animators().moveXY({.obj = objRef(a),
                                     .y = arrowY,
                                     .dur = 300,
                                     .ease = platform::Ease::outSine,
                                     .transIndex = common::moveTransIndex});
    }
    editor_->toggleDnaVisible(mode);
}

bool PlayScene::catcherTouch(const platform::TouchEvent& e) {
    if (e.phase != TouchPhase::began) return false;
    const common::ScreenMetrics& s = app_.screen();
    if (app::BackIcon* icon = navigation().getBackIcon()) {
        const platform::Bounds b = icon->group()->contentBounds();
        const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
        if (e.x < cx + (b.xMax - b.xMin) / 2 + 70 && e.y < cy + (b.yMax - b.yMin) / 2 + 50) return false;
    }
    if (platform::Image* cam = cameraIcon_.get()) {
        const platform::Bounds b = cam->contentBounds();
        const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
        if (e.x > cx - (b.xMax - b.xMin) / 2 - 70 && e.y < cy + (b.yMax - b.yMin) / 2 + 50) return false;
    }
    toggleDnaVisible(true);
    const bool passes = e.y > s.topEdge + editor_->getDnaH(true) && editor_->getPuzzleComplete();
    return !passes;
}

void PlayScene::showHideForSnapshot(bool mode) {
    if (platform::Image* cam = cameraIcon_.get()) cam->setVisible(mode);
    navigation().showHideBackButton(mode);
    editor_->showHideForSnapshot(mode);
    if (Group* a = arrowCont_.get()) a->setVisible(mode);
}

void PlayScene::removePolaroid() {
    if (snapshot_) snapshot_->removePolaroid();
}

// ---- Leaving ------------------------------------------------------------------------------------

std::optional<bool> PlayScene::backFunction(std::optional<app::BackRequest> request) {
    const bool fromDevice = request && request->fromDevice;
    app::BackIcon* icon = navigation().getBackIcon();
    const bool iconActive = icon != nullptr && icon->enabled().value_or(false) && icon->visible();
    const bool popupOpen = popup_.get() != nullptr;
    if (!iconActive && !(fromDevice && popupOpen)) return true;
    const bool photo = snapshot_ && snapshot_->isActive();
    if (photo) snapshot_->removePolaroid();
    bool result = false;
    if (fromDevice && (photo || popupOpen)) {
        if (popupOpen) discardAndExit();
        result = true;
    }
    return iconActive ? result : true;
}

void PlayScene::onCustomExit() {
    if (leaving_) return;
    if (app::BackIcon* icon = navigation().getBackIcon()) {
        icon->setVisible(false);
        icon->enable(false);
    }
    // A drag still held by a finger ends first, so that what it changes is part of the decision.
    endHeldDrags();
    app_.engine().timers().start(token(), {.delay = platform::frameMs, .onTick = [this](const platform::TimerEvent&) {
                                               creature::CreatureStore& store = *app_.store();
                                               if (!store.getIsSaveRequired()) {
                                                   leaveScene(false);
                                               } else if (app_.settings().getAutoSaveEnabled()) {
                                                   startSaveExit();
                                               } else {
                                                   if (Rect* b = blocker_.get())
                                                       app_.cleanup().cleanUpDisplayObjects(b);
                                                   blocker_ = {};
                                                   showSavePopup();
                                               }
                                           }});
}

void PlayScene::endHeldDrags() {
    app_.engine().input().cancelTouches();
    createInputBlocker();
}

void PlayScene::createInputBlocker(double alpha) {
    if (blocker_.get() != nullptr) return;
    const common::ScreenMetrics& s = app_.screen();
    Rect* b = app_.listeners().createDummyTouchBut(
        {.x = s.leftEdge, .y = s.topEdge, .w = s.screenW, .h = s.screenH, .anchorX = 0, .anchorY = 0, .alpha = alpha});
    view().insert(*b);
    b->setFill({0, 0, 0, 1});
    b->setName("input_blocker");
    blocker_ = b;
}

void PlayScene::showSavePopup() {
    if (popup_.get() != nullptr) closePopup(true);
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    Rect* dim = app_.listeners().createDummyTouchBut({.alpha = 0.5});
    view().insert(*dim);
    dim->setFill({0, 0, 0, 1});
    dim->setName("save_dimmer");
    auto& dimListener = dim->attached<common::ListenerObject>();
    dimListener.tap = [this](const platform::TapEvent&) {
        closePopup(false);
        return true;
    };
    dimmer_ = dim;

    auto* popup = stage.create<Group>(&view());
    popup->setName("save_popup");
    popup->setPosition(s.halfW, s.halfH);
    popup_ = popup;
    auto* img = stage.create<platform::Image>(popup, gameDir + "save_popup.png", 809, 536);
    img->setScale(1.4);
    app_.listeners().addDummyTouchTap(*img);
    auto* text = stage.create<platform::Text>(popup, platform::Text::Options{.text = saveText_,
                                                                             .font = "Arial",
                                                                             .fontSize = 75 + saveTextOffset_,
                                                                             .width = popupW - 50,
                                                                             .align = platform::TextAlign::center});
    text->setPosition(0, -popupH / 2 + 220);
    text->setFill({0.2, 0.2, 0.2, 1});
    const double by = popupH / 2 - 175.0 / 2 - 150;
    auto button = [&](const char* file, const char* name, double x, std::function<void()> action) {
        auto* b = stage.create<platform::Image>(popup, gameDir + file, 175, 175);
        b->setPosition(x, by);
        b->setName(name);
        app_.slots().initTransitions(*b);
        app_.touch().addTouchFeedback({.obj = b, .sc = 1.3, .disableTouchesBelow = true});
        auto& l = b->attached<common::ListenerObject>();
        l.tap = [action = std::move(action)](const platform::TapEvent&) {
            action();
            return true;
        };
        app_.listeners().addTapListener(b);
    };
    button("b_save.png", "save_button", -200, [this] { startSaveExit(); });
    button("b_cancel.png", "cancel_button", 200, [this] { discardAndExit(); });
}

void PlayScene::closePopup(bool keepIconHidden) {
    if (!keepIconHidden) {
        if (app::BackIcon* icon = navigation().getBackIcon()) {
            icon->enable(true);
            icon->setVisible(true);
        }
    }
    if (Rect* d = dimmer_.get()) app_.cleanup().cleanUpDisplayObjects(d);
    if (Group* p = popup_.get()) app_.cleanup().cleanUpDisplayObjects(p);
    dimmer_ = {};
    popup_ = {};
}

void PlayScene::startSaveExit() {
    if (popup_.get() != nullptr) closePopup(true);
    createInputBlocker();
    exitWait_ = 0;
    leaving_ = true;
    anim_->gameExiting = true;
    inter_->gameExiting = true;
}

void PlayScene::exitWaitStep() {
    Group* ch = rig_->getChar();
    const bool morphing = ch != nullptr && ch->attached<creature::CharState>().onSwitching;
    if (morphing) {
        if (*exitWait_ == 0) createInputBlocker();
        *exitWait_ += 1;
        if (*exitWait_ > exitWaitLimit) leaveScene(true);
    } else {
        leaveScene(true);
    }
}

void PlayScene::discardAndExit() {
    app_.store()->restoreInitialProperties();
    if (popup_.get() != nullptr) closePopup(true);
    leaveScene(false);
}

void PlayScene::leaveScene(bool withSave) {
    running_ = false;
    leaving_ = true;
    exitWait_.reset();
    createInputBlocker();
    inter_->gameExiting = true;
    if (Group* ch = rig_->getChar()) app_.slots().cancelAllTrans(ch);
    if (Group* sh = shadow_.get()) app_.slots().cancelAllTrans(sh);
    editor_->hideBeforeExit();
    if (platform::Image* cam = cameraIcon_.get())
        app_.animators().gradualAlpha(
            {.obj = objRef(cam), .v1 = 0, .dur = 200, .transIndex = Snapshot::alphaTransIndex});
    if (Group* a = arrowCont_.get()) a->setVisible(false);
    inter_->hideInterForExit();
    const common::ScreenMetrics& s = app_.screen();
    if (Group* bar = bar_.get())
        app_.animators().moveXY({.obj = objRef(bar),
                                 .y = s.botEdge + 2,
                                 .dur = 150,
                                 .ease = platform::Ease::outQuad,
                                 .transIndex = common::moveYTransIndex});
    if (!withSave) {
        vanish(200, 150, 350);
        return;
    }
    // The light toy's dark is lifted before the picture is taken: the whole creature shows.
    if (inter_->getCurInterId() == std::optional<std::string>("light")) inter_->interEnded();
    rig_->resetPos(true, [this] { saveAndVanish(); });
}

void PlayScene::saveAndVanish() {
    creature::CreatureStore& store = *app_.store();
    Group* ch = rig_->getChar();
    const bool embryonic = store.slot(store.getActiveCreatureID().value_or(1)).isEmbryonic;
    bool ok = true;
    if (ch != nullptr && embryonic) {
        ok = store.saveDataFile();
    } else if (ch != nullptr) {
        // The picture shows the creature at rest, whatever clip it was caught in.
        if (const creature::ClipHandle rest = clip("idleSmile")) creature::settleForPicture(*rig_, app_.slots(), *rest);
        const creature::PictureBackdrop backdrop(app_.engine().stage(), *ch);
        ok = store.saveCreature(std::nullopt, *ch);
    }
    if (!ok) {
        saveFailed_ = true;
        std::cerr << "quillomer: the creature could not be saved; its last saved state is kept\n";
    }
    vanish(100, 100, 200);
}

void PlayScene::vanish(double fadeDel, double fadeDur, double scaleDur) {
    Group* ch = rig_->getChar();
    if (ch == nullptr) {
        navigation().onExitGameplay();
        return;
    }
    const double sc = ch->yScale();
    app_.animators().gradualAlpha({.obj = objRef(ch),
                                   .v1 = 0,
                                   .dur = fadeDur,
                                   .del = fadeDel,
                                   .func = [this] { navigation().onExitGameplay(); },
                                   .transIndex = common::alphaTransIndex});
    app_.animators().scaleObj({.obj = objRef(ch), .sc = 0.05, .dur = scaleDur, .transIndex = common::scTransIndex});
    if (Group* sh = shadow_.get()) {
        app_.animators().scaleObj(
            {.obj = objRef(sh), .sc = sc > 0 ? 0.05 / sc : 0.05, .dur = scaleDur, .transIndex = common::scTransIndex});
        app_.animators().gradualAlpha(
            {.obj = objRef(sh), .v1 = 0, .dur = scaleDur, .transIndex = common::alphaTransIndex});
    }
}

}  // namespace game
