#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/nav_scene.hpp"
#include "creature/clip_playback.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/creature_touch.hpp"
#include "creature/rig/character.hpp"
#include "game/clip_library.hpp"
#include "game/dna/dna_editor.hpp"
#include "game/interactions.hpp"
#include "game/play_layout.hpp"
#include "game/save_popup.hpp"
#include "game/scene_exit.hpp"
#include "game/snapshot.hpp"
#include "game/sounds_custom.hpp"
#include "game/strip_arrow.hpp"
#include "game/test_tools/test_tools.hpp"
#include "game/toy_host.hpp"
#include "game/visit_teardown.hpp"

namespace game {

// The play scene: one creature for one visit. It owns the rig, the DNA editor, the toy
// dispatcher, the camera and the scene sounds, wires them to each other through their records of
// callbacks and runs the visit: create, show, the frame loop, hide and destroy. Its layers and their
// moves, the strip's arrow and leaving live in classes of their own. It is the host of the toys.
class PlayScene : public app::NavScene, public ToyHost {
  public:
    // `clips` is the app's, shared by every visit.
    PlayScene(app::App& app, ToyRegistry toys, std::shared_ptr<ClipLibrary> clips);
    ~PlayScene() override;

    std::optional<bool> backFunction(std::optional<app::BackRequest> request) override;
    void onCustomExit() override;
    void removePolaroid() override;

    // Debug and toy helpers.
    void testAnchor(platform::DisplayObject* obj);
    void addToScreenGroup(platform::DisplayObject* obj);

    // The scene's callbacks.
    void moveStageY(dna::StageMove move);
    void moveBotBorder(std::optional<double> offset, bool showBar) override;
    void changeBackColor(const std::optional<std::string>& color) override;
    void toggleShadowVisible(bool flag) override;
    void toggleDnaVisible(bool mode);
    void showHideForSnapshot(bool mode);
    // A clip asked for by name with `stopsAll`, as the driver does.
    bool playClip(const std::string& name);

    // The host of the running toy.
    [[nodiscard]] const ToyInfo& info() const override;
    [[nodiscard]] const creature::CurAnim* getCurAnim() const override;
    const creature::CurAnim* initAnim(std::string_view name, creature::AnimOptions options) override;
    void addCustomEvent(std::optional<int> frame, std::function<void()> action) override;
    void prepareClips(const std::vector<std::string>& names) override;
    void growEyes() override;
    void overrideDefMouth(bool on) override;
    [[nodiscard]] bool getOverrideDefMouth() const override;
    void openMouth() override;
    void closeMouth() override;
    [[nodiscard]] std::string getVoiceType() const override;
    void setOtherMusicPlays(bool on) override;
    void playVoiceSound(const std::string& name) override;
    [[nodiscard]] characters::PartSlot getCurPart(const creature::CurPartQuery& query) const override;
    [[nodiscard]] creature::PartPos getCurPartPos(const creature::CurPartQuery& query, bool bounds) const override;
    [[nodiscard]] platform::DisplayObject* getFollowObj() const override;
    void setFollowData(std::optional<creature::FollowRequest> request) override;
    [[nodiscard]] platform::Group* getChar() const override;
    void toggleCharVisible(bool visible) override;
    [[nodiscard]] platform::Group* back() const override { return layout_->back(); }
    [[nodiscard]] platform::Group* front() const override { return layout_->front(); }
    void setLastDanceId(const std::string& id) override;
    void interEnded() override;

    // What tests and the driver read.
    [[nodiscard]] creature::character* rig() const { return rig_.get(); }
    [[nodiscard]] dna::DnaEditor* editor() const { return editor_.get(); }
    [[nodiscard]] creature::Animations* animations() const { return anim_.get(); }
    [[nodiscard]] Interactions* interactions() const { return inter_.get(); }
    [[nodiscard]] Snapshot* snapshot() const { return snapshot_.get(); }
    [[nodiscard]] SoundsCustom* soundsCustom() const { return sounds_.get(); }
    [[nodiscard]] bool running() const { return running_ && !(exit_ && exit_->vanishing()); }
    // Whether the scene's own blocker holds touches off (while it leaves).
    [[nodiscard]] bool inputBlocked() const { return exit_ && exit_->inputBlocked(); }
    [[nodiscard]] std::optional<int> exitWait() const { return exit_ ? exit_->exitWait() : std::nullopt; }
    [[nodiscard]] platform::Group* savePopup() const { return popup_.group(); }
    [[nodiscard]] platform::Rect* background() const { return layout_->background(); }
    [[nodiscard]] platform::Group* bottomBar() const { return layout_->bottomBar(); }
    [[nodiscard]] platform::Rect* floor() const { return layout_->floor(); }
    [[nodiscard]] double floorRestY() const { return layout_->floorRestY(); }
    [[nodiscard]] platform::Group* arrow() const { return arrow_ ? arrow_->arrow() : nullptr; }
    [[nodiscard]] bool dnaIsVisible() const { return !arrow_ || arrow_->dnaIsVisible(); }
    [[nodiscard]] platform::Rect* touchCatcher() const { return arrow_ ? arrow_->touchCatcher() : nullptr; }
    [[nodiscard]] double barHeight() const { return layout_->barHeight(); }
    [[nodiscard]] const std::string& backColorName() const { return layout_->backColorName(); }
    [[nodiscard]] bool lastSaveFailed() const { return exit_ && exit_->lastSaveFailed(); }
    // The developer tools, made only when a build flag asks for one of them.
    [[nodiscard]] test_tools::TestTools* testTools() const { return testTools_.get(); }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    void revealControls();
    void buildTestTools(const test_tools::StartRows& rows);
    void addMutateListener(platform::DisplayObject& obj, std::string_view part);
    void initAnimations();
    // A clip by name, made from its poses once for the app.
    creature::ClipHandle clip(std::string_view name);
    creature::CurAnim* requestClip(const creature::ClipRequest& r);
    [[nodiscard]] std::optional<creature::RunningClip> runningClip() const;
    void showMouthCue(const creature::MouthCue& cue);
    [[nodiscard]] std::optional<double> charX() const;
    // Once leaving has begun, the creature no longer answers touches.
    [[nodiscard]] bool leaving() const;
    void frame();

    app::App& app_;
    ToyRegistry toys_;
    // Makes the modules below and tears them down in the reverse of their making.
    VisitTeardown teardown_;
    std::unique_ptr<Snapshot> snapshot_;
    std::unique_ptr<creature::character> rig_;
    std::unique_ptr<creature::Animations> anim_;
    std::unique_ptr<creature::ClipPlayback> playback_;
    std::unique_ptr<creature::CreatureTouch> creatureTouch_;
    std::unique_ptr<dna::DnaEditor> editor_;
    std::unique_ptr<Interactions> inter_;
    std::unique_ptr<SoundsCustom> sounds_;
    std::unique_ptr<test_tools::TestTools> testTools_;

    bool running_ = true;
    bool firstShow_ = true;
    std::optional<int> frameListener_;
    std::shared_ptr<ClipLibrary> clips_;

    std::unique_ptr<PlayLayout> layout_;
    SavePopup popup_;
    std::unique_ptr<StripArrow> arrow_;
    std::unique_ptr<SceneExit> exit_;
};

}  // namespace game
