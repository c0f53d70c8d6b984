/*
 * Puts the play scene together and keeps it running: it creates the rig, clip sequencer, DNA
 * editor, toy dispatcher, layout, sounds and exit, and joins them with callbacks so that they
 * reach each other through the scene. Creation order matters, because some modules take references
 * to earlier ones, while callbacks into later ones look up the member when they are called.
 * Showing the scene sets `running_`, which lets `frame` step the clips and then the toys; hiding
 * clears it. Destruction stops the frames first, then tears down the modules and lastly cleans the
 * display objects.
 */
#include "game/play_scene.hpp"

#include "creature/card_picture.hpp"
#include "creature/clip_playback.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/physics/physics.hpp"

namespace game {
namespace {

using platform::DisplayObject;
using platform::Group;
using platform::ScenePhase;
using platform::TouchPhase;

platform::Ref<DisplayObject> objRef(DisplayObject* obj) {
    return {obj};
}

// Phases other than began, moved and ended all become cancelled, so an interrupted touch still
// reaches the creature code as a finished one.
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

PlayScene::PlayScene(app::App& app, ToyRegistry toys, std::shared_ptr<ClipLibrary> clips)
    : NavScene(app.navigation()), app_(app), toys_(std::move(toys)), clips_(std::move(clips)), popup_(app) {}

PlayScene::~PlayScene() = default;

// ---- Create -------------------------------------------------------------------------------------

void PlayScene::onCreate() {
    platform::Engine& engine = app_.engine();
    const common::ScreenMetrics& s = app_.screen();
    const app::Settings& settings = app_.settings();
    const app::BuildProfile& profile = settings.profile;
    // The store must already exist, as it is dereferenced without a check.
    creature::CreatureStore& store = *app_.store();
    view().setName("screenGroup");
    layout_ = std::make_unique<PlayLayout>(app_, view());
    // Stays true until the first show has finished, so that the entrance and the music start once
    // in the life of the scene.
    firstShow_ = true;
    // Made meanwhile on the library's thread, once for the app: the ways the creature comes in, then the idle clips,
    // so that one plays as soon as it stands.
    std::vector<std::string> ahead(creature::entranceClips.begin(), creature::entranceClips.end());
    // Entrances come ahead of the idle clips in the list because they are needed first.
    ahead.insert(ahead.end(), creature::idleClipPool.begin(), creature::idleClipPool.end());
    clips_->prepare(ahead);

    // Physics has to run before the stage borders get their bodies in `fillStage`.
    engine.physics().start();
    app_.cleanup().physicsActive = true;

    // `teardown_.make` builds a module into the member given first, and `teardown_.run` in
    // `onDestroy` takes care of what was made this way.
    teardown_.make(sounds_, SoundsCustomServices{app_.sounds(), app_.animators(), engine});
    teardown_.make(snapshot_, SnapshotServices{engine, app_.slots(), app_.animators(), app_.listeners(), app_.touch(),
                                               app_.cleanup(), app_.sounds(), s});
    // The callbacks ask `layout_`, `arrow_` and the store at the time of the call. The photo group
    // and the arrow are made much later in this method, so their current values could not be
    // handed over here.
    platform::Image* camera = snapshot_->init({
        .getValidParts =
            [] {
                return std::vector<creature::BodyPart>(creature::dna::validParts.begin(),
                                                       creature::dna::validParts.end());
            },
        .getDnaCodes = [this] { return app_.store()->getDnaCodes(); },
        .savePhotoSetting = settings.getSavePhotos(),
        .toggleDnaVisible = [this](bool mode) { toggleDnaVisible(mode); },
        .getSnapshotGr = [this] { return layout_->photoGroup(); },
        .showHideForSnapshot = [this](bool mode) { showHideForSnapshot(mode); },
        .stopTouchesDuringSnapshot = [] {},
        .sceneExists = [this] { return app_.engine().scenes().find("game") == this; },
    });

    teardown_.make(rig_, creature::RigServices{engine, app_.slots(), app_.animators(), app_.cleanup(), app_.log(), s});
    // The rig comes before the sequencer, the editor and the toys. Callbacks that test `editor_`,
    // `anim_` or `inter_` for null can therefore answer during building; those that use `anim_`
    // directly must not be called before `initAnimations`.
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
                // The conditional yields a copy, kept alive by the reference, so `cur` stays
                // filled even if the toy ends inside the call. Only the food toy is told about a
                // new mouth.
                const auto& cur = inter_ ? inter_->getCurInter() : std::nullopt;
                if (cur && cur->id == "food") cur->module->mouthChanged(mouth);
            },
        .testMode = settings.getTestMode(),
        .testCharacters = profile.testCharacters,
    });

    // Needs the rig, which the playback takes by reference, and must come before the toys and the
    // exit, which are given the sequencer.
    initAnimations();

    // The active creature is chosen before the store sets the initial properties.
    if (profile.testInitChar || profile.testCharacters) store.setActiveCreatureID(1);
    store.setInitialProperties();

    // The editor receives this group as it is constructed, so it is made now although it enters
    // the view only in `makePhotoGroup`.
    Group* phParts = layout_->makeLoosePieceGroup();
    // `intersCanStart` uses `inter_` without a check, and the dispatcher is made after the editor,
    // so the editor must not call it during construction. `getCurInter` may be asked at any time
    // and answers false until then.
    teardown_.make(
        editor_,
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
            .defaultBottomBarH = layout_->barHeight(),
            .moveBotBorder = [this](std::optional<double> offset, bool showBar) { moveBotBorder(offset, showBar); },
        },
        nullptr);
    // The rows the creature starts with, as the editor leaves them (a test build may solve every page).
    std::array<creature::Props, 6> rows;
    // Read after the editor has been constructed, so that its changes to the store are included.
    const creature::CreatureProps props = store.getProperties();
    for (creature::BodyPart part : creature::dna::validParts) {
        // Rows are filled by the part's enum value here but read by position in `validParts` in
        // the loop that switches the parts, so both orders must agree.
        const auto i = static_cast<std::size_t>(part);
        rows[i] = profile.testCharacters ? creature::dna::getDefaultProperties(part) : props.dnaProperties[i];
    }
    // Applied last, so these fixed rows win over the default ones of `testCharacters`.
    if (profile.testInitChar) {
        rows[0] = {"T15", "BROWN"};
        rows[1] = {"T4", "YELLOW", "T2", "YELLOW", "", "", "T4", "YELLOW", "1.4", "T5", "PINK"};
        rows[2] = {"T1", "BLACK+NC+YELLOW+face+BLACK", "6"};
        rows[3] = {"T1"};
        rows[4] = {"T20", "YELLOW", "", "PURPLE"};
        rows[5] = {"T8", "YELLOW", "", "CYAN"};
    }

    // From here on the order of inserts is the stacking order: the background at the bottom, then
    // the editor's strip, then the stage with the creature.
    layout_->makeBackground();
    if (Group* strip = editor_->root()) view().insert(*strip);
    layout_->makeTestDot();
    layout_->makeStage();

    // The layers must exist before a toy can start, since toys draw only into them.
    layout_->makeToyLayers();
    teardown_.make(inter_, InteractionServices{engine, app_.animators(), app_.cleanup(), app_.sounds(), app_.log()},
                   toys_);
    // The scene itself is the toys' host, so their requests for colour, shadow and floor arrive in
    // the methods at the end of this file.
    inter_->init({
        .enableInteractions = profile.enableInteractions,
        .host = this,
        .animations = anim_.get(),
        .feetDistFromBot = feetDistFromBot,
        .defaultBottomBarH = layout_->barHeight(),
        .isInTestMode = settings.getTestMode(),
        .forceInteraction = profile.forceInteraction,
    });

    // The layout makes the shadow and keeps hold of it, while the rig receives it as part of the
    // creature. The returned groups are used below for the stage and the sounds.
    const creature::CharGroups groups = rig_->createInitCharacter({
        .shadow = layout_->makeShadow(),
        .dnaH = editor_->getDnaH(),
    });
    // Drags across the body or the head push the creature into a lean, a jump or a duck.
    for (auto [group, kind] : {std::pair{rig_->bodyGr(), creature::DragGroup::body},
                               std::pair{rig_->headNeckGr(), creature::DragGroup::headNeck}}) {
        if (group == nullptr) continue;
        auto& listener = group->attached<common::ListenerObject>();
        listener.touch = [this, dragKind = kind](const platform::TouchEvent& e) {
            // False leaves the touch untaken, so a creature being led out of the scene no longer
            // reacts to a drag.
            if (leaving() || !creatureTouch_) return false;
            return creatureTouch_->onBodyDrag(
                dragKind,
                {.phase = creaturePhase(e.phase), .x = e.x, .y = e.y, .xStart = e.xStart, .yStart = e.yStart});
        };
        app_.listeners().addTouchListener(group);
    }

    // Needs the toy layers and the shadow from above; a missing creature group is simply left out
    // of the stage.
    layout_->fillStage(groups.charGroup.get());

    for (std::size_t i = 0; i < creature::dna::validParts.size(); ++i) {
        // `switchPart` is given only a row, not the part it belongs to, so the part has to be
        // selected first.
        rig_->setGlobalPart(creature::dna::partName(creature::dna::validParts[i]));
        rig_->switchPart(rows[i]);
    }
    rig_->endOfInitChar("torso");

    layout_->placeTestDotAndBar();
    // `moveStageY` ignores requests until the rig has a character, so a stage move asked for here
    // would be lost if this ran before `createInitCharacter`.
    editor_->adjustStageYOnStart();
    buildTestTools(rows);

    layout_->makePhotoGroup();
    // The arrow takes references to the editor, the snapshot module and the layout, so all three
    // must be made by now.
    arrow_ = std::make_unique<StripArrow>(app_, view(), token(), *editor_, *snapshot_, camera, *layout_);
    arrow_->build();
    // Inserted after the arrow is built, so the camera, and above it the photos, lie over what the
    // view already holds.
    layout_->placeCameraAndPhotos(camera);

    layout_->makeSoundContainers();
    // The voice is tied to the head group and the body sounds to the body group, so this has to
    // wait for the character.
    sounds_->init({
        .musicCont = objRef(layout_->musicCont()),
        .mutationSoundsCont = objRef(layout_->mutationCont()),
        .voiceCont = objRef(groups.headGr.get()),
        .bodySoundsCont = objRef(groups.bodyGr.get()),
    });

    layout_->loadStageSounds();
    // Made near the end because it takes references to nearly every module. Until then `leaving`
    // answers false.
    exit_ = std::make_unique<SceneExit>(SceneExit::Parts{
        .app = app_,
        .view = view(),
        .owner = token(),
        .rig = *rig_,
        .anim = *anim_,
        .editor = *editor_,
        .inter = *inter_,
        .snapshot = *snapshot_,
        .layout = *layout_,
        .arrow = *arrow_,
        .popup = popup_,
        .cameraIcon = camera,
        .settleForPicture =
            [this] {
                // If the clip is not available the creature keeps its current pose for the
                // picture.
                if (const creature::ClipHandle rest = clip("idleSmile"))
                    creature::settleForPicture(*rig_, app_.slots(), *rest);
            },
    });

    // Added last, so that no frame can meet a half-built scene. The returned handle is kept for
    // `onDestroy`.
    frameListener_ = engine.frameEvents().add(token(), [this](double) { frame(); });
}

void PlayScene::buildTestTools(const test_tools::StartRows& rows) {
    const app::BuildProfile& profile = app_.settings().profile;
    // Any one of the three settings is enough; without them `testTools_` stays empty.
    if (!profile.showTestButtons && !profile.showTestInterButton && !profile.testCharacters) return;
    teardown_.make(
        testTools_, app_, view(),
        test_tools::TestToolLinks{
            .setGlobalPart = [this](creature::BodyPart part) { rig_->setGlobalPart(creature::dna::partName(part)); },
            .switchPart = [this](const creature::Props& row) { rig_->switchPart(row); },
            .startToy = [this](const std::string& id) { inter_->start(id); },
            .startClip = [this](const std::string& name) { playClip(name); },
        },
        rows);
}

void PlayScene::addMutateListener(DisplayObject& obj, std::string_view part) {
    // The touch state is shared with the listener below and lives as long as it does, so began,
    // moved and ended of one touch work on the same state. Each registered object gets its own.
    // The part name is copied, because the view passed in may not outlive this call.
    auto state = std::make_shared<creature::PartTouchState>(creature::PartTouchState{.bpName = std::string(part)});
    auto& listener = obj.attached<common::ListenerObject>();
    listener.touch = [this, state](const platform::TouchEvent& e) {
        if (leaving() || !creatureTouch_) return false;
        return creatureTouch_->onPartTouch(
            *state, {.phase = creaturePhase(e.phase), .x = e.x, .y = e.y, .xStart = e.xStart, .yStart = e.yStart});
    };
    app_.listeners().addTouchListener(&obj);
}

// Makes the sequencer, then the playback that applies it to the rig, then the touch handling. The
// last two hold references to the sequencer, which fixes this order.
void PlayScene::initAnimations() {
    platform::Engine& engine = app_.engine();
    teardown_.make(anim_);
    anim_->init({
        .loadClip = [this](std::string_view name) { return clip(name); },
        .random = &engine.random(),
        .calcShadowScRatioFromAnim =
            [this](std::string_view clip, const creature::ShadowRatioEvent& e) {
                // The playback is made after the sequencer has been given this callback, hence the
                // check.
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
    // Clips reach the rig through this object, which `frame` steps. Mouth cues from here and from
    // the sequencer both end in `showMouthCue`.
    teardown_.make(playback_, *rig_, *anim_, app_.animators(), app_.slots(),
                   creature::PlaybackOutputs{
                       .hasMouth = [this] { return rig_->partModules().mouth != nullptr; },
                       .animateMouth = [this](const creature::MouthCue& cue) { showMouthCue(cue); },
                       .checkAnimSounds =
                           [this](const creature::BodySound* sound) {
                               // A null sound means there is nothing to check for this call.
                               if (sound != nullptr)
                                   sounds_->checkAnimSounds(AnimSounds{.ids = sound->ids, .all = sound->all});
                           },
                   });
    teardown_.make(
        creatureTouch_, *anim_,
        creature::CreatureTouchHooks{
            .interCharTouch =
                [this](const creature::CreatureTouchEvent&) {
                    const auto& cur = inter_ ? inter_->getCurInter() : std::nullopt;
                    // True only if a toy is running, handles touches and took this one. In the
                    // other cases the answer is false and the touch remains the creature's.
                    return cur && cur->hasInterCharTouch() && cur->module->interCharTouch();
                },
            .interCharDrag =
                [this](std::string_view clip) {
                    const auto& cur = inter_ ? inter_->getCurInter() : std::nullopt;
                    // The name of the drag's clip is passed on, so the toy can decide by it
                    // whether to take the drag.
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
    // A cue is dropped while the creature has no mouth, as can happen when the part has not been
    // built yet.
    if (rig_ && rig_->partModules().mouth)
        rig_->partModules().mouth->animateMouth({.expr = cue.expr, .seq = cue.seq, .voice = cue.voice});
}

// Hands out a copy of a few fields, so the rig holds no pointer into the sequencer. Empty when no
// clip is running.
std::optional<creature::RunningClip> PlayScene::runningClip() const {
    const creature::CurAnim* cur = anim_ ? anim_->getCurAnim() : nullptr;
    if (cur == nullptr) return std::nullopt;
    return creature::RunningClip{.id = cur->id, .soft = cur->soft, .flexEyes = cur->flexEyes, .state = cur->state};
}

// Empty until the rig has a character, which lets callers tell a missing creature from one at x 0.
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
    // Mouth cues are optional in a request; without them the options keep their default mouth.
    if (r.mouthCues) o.mouth = creature::reactionMouth(*r.mouthCues);
    return anim_->initAnim(r.name, std::move(o));
}

creature::ClipHandle PlayScene::clip(std::string_view name) {
    // The result can be null, so it has to be tested before use, as the exit's picture callback
    // does.
    return clips_->get(name);
}

// True says only that there was a sequencer to ask, not that the clip was found. The request stops
// what is playing.
bool PlayScene::playClip(const std::string& name) {
    if (!anim_) return false;
    anim_->initAnim(name, {.stopsAll = true});
    return true;
}

// ---- Show, hide, destroy ------------------------------------------------------------------------

void PlayScene::onShow(ScenePhase phase) {
    if (phase == ScenePhase::will) {
        // Runs before the scene is visible, and only ahead of the first show.
        if (firstShow_) arrow_->parkIcons();
        return;
    }
    // Set on every show, so frames resume when the scene comes back after a hide. What follows the
    // next check belongs to the first show alone.
    running_ = true;
    if (!firstShow_) return;
    firstShow_ = false;
    revealControls();
    rig_->showCharFirstTime();
    // The intro is skipped only where the editor skips it too, else the strip would never open.
    if (!(app_.settings().profile.skipSpiralAnim && app_.settings().getTestMode())) editor_->startSpiralAnim();
    sounds_->startBackMusic();
}

// The arrow and the bottom bar wait for the entrance: during the cross-fade the loading video is the
// only thing to see, over the paper.
void PlayScene::revealControls() {
    // The bar's alpha was set to 0 when it was built. It still lies below the screen edge after
    // this, until `moveBotBorder` raises it.
    if (Group* a = arrow()) a->setAlpha(1);
    if (Group* bar = bottomBar()) bar->setAlpha(1);
}

void PlayScene::onHide(ScenePhase phase) {
    // Cleared as the hide begins, so clips and the toy countdown stand still during the transition
    // out.
    if (phase == ScenePhase::will) running_ = false;
}

void PlayScene::onDestroy() {
    // The listener goes first, because `frame` uses modules that the teardown below is about to
    // take away.
    if (frameListener_) app_.engine().frameEvents().remove(*frameListener_);
    frameListener_.reset();
    teardown_.run();
    // Follows the teardown, so the modules can still reach their display objects while they shut
    // down.
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
    // Groups that never entered the view are not covered by the clean-up above, for example when
    // creation stopped early.
    if (layout_) layout_->cleanUpLoose();
}

// ---- Frames -------------------------------------------------------------------------------------

void PlayScene::frame() {
    // The arrow is stepped even while the scene is hidden or leaving, unlike everything below.
    if (arrow_) arrow_->frame();
    // `exit_->frame()` returning true ends the frame here, so neither clips nor toys advance. Idle
    // frames for the next toy are counted only past this point.
    if (!running_ || exit_->frame()) return;
    // One call per frame spreads the loading of the mouth's sheets over time.
    if (rig_->partModules().mouth) rig_->partModules().mouth->loadNextSheet();
    if (playback_) playback_->checkFrame();
    // The toy steps after the playback, so it sees the creature as the clip has posed it for this
    // frame.
    inter_->checkFrame();
}

// ---- Callbacks ----------------------------------------------------------------------------------

void PlayScene::testAnchor(DisplayObject* obj) {
    layout_->testAnchor(obj);
}

void PlayScene::addToScreenGroup(DisplayObject* obj) {
    layout_->addToScreenGroup(obj);
}

void PlayScene::moveStageY(dna::StageMove move) {
    // The editor can ask for a move while the scene is still being built; without a character the
    // request is dropped, not stored.
    if (rig_->getChar() != nullptr) layout_->moveStageY(move);
}

void PlayScene::moveBotBorder(std::optional<double> offset, bool showBar) {
    layout_->moveBotBorder(offset, showBar);
}

void PlayScene::changeBackColor(const std::optional<std::string>& color) {
    // The dispatcher calls this with "default" after a toy, through the host, to undo the toy's
    // colour.
    layout_->changeBackColor(color);
}

void PlayScene::toggleShadowVisible(bool flag) {
    layout_->toggleShadowVisible(flag);
}

void PlayScene::toggleDnaVisible(bool mode) {
    // Called by the snapshot module, which is made before the arrow, so it must not be used until
    // `onCreate` has made the arrow.
    arrow_->toggleDnaVisible(mode);
}

void PlayScene::showHideForSnapshot(bool mode) {
    arrow_->showHideForSnapshot(mode);
}

void PlayScene::removePolaroid() {
    if (snapshot_) snapshot_->removePolaroid();
}

std::optional<bool> PlayScene::backFunction(std::optional<app::BackRequest> request) {
    return exit_->backFunction(request);
}

void PlayScene::onCustomExit() {
    exit_->onCustomExit();
}

bool PlayScene::leaving() const {
    // The check on `exit_` lets touch handlers ask this while the scene is still being built.
    return exit_ && exit_->leaving();
}

}  // namespace game
