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
#include "game/snapshot.hpp"
#include "game/sounds_custom.hpp"
#include "game/test_tools/test_tools.hpp"
#include "game/toy_host.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/rect.hpp"

namespace game {

inline constexpr double feetDistFromBot = 190;
inline constexpr double stageRaise = 180;
inline constexpr double borderThickness = 335;
inline constexpr double bottomBarH = 200;
inline constexpr int exitWaitLimit = 25;  // the 26th waiting frame leaves regardless

// 90 on a screen of about 4:3, else 130.
double defaultBottomBarHeight(double screenW, double screenH);

// The play scene: one creature for one visit. It owns the rig, the DNA editor, the toy
// dispatcher, the camera and the scene sounds, wires them to each other through their records of
// callbacks, runs the frame loop and saves the creature when it is left. It is the host of the toys.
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
    [[nodiscard]] platform::Group* back() const override { return back_.get(); }
    [[nodiscard]] platform::Group* front() const override { return front_.get(); }
    void setLastDanceId(const std::string& id) override;
    void interEnded() override;

    // What tests and the driver read.
    [[nodiscard]] creature::character* rig() const { return rig_.get(); }
    [[nodiscard]] dna::DnaEditor* editor() const { return editor_.get(); }
    [[nodiscard]] creature::Animations* animations() const { return anim_.get(); }
    [[nodiscard]] Interactions* interactions() const { return inter_.get(); }
    [[nodiscard]] Snapshot* snapshot() const { return snapshot_.get(); }
    [[nodiscard]] SoundsCustom* soundsCustom() const { return sounds_.get(); }
    [[nodiscard]] bool running() const { return running_; }
    // Whether the scene's own blocker holds touches off (while it leaves).
    [[nodiscard]] bool inputBlocked() const { return blocker_.get() != nullptr; }
    [[nodiscard]] std::optional<int> exitWait() const { return exitWait_; }
    [[nodiscard]] platform::Group* savePopup() const { return popup_.get(); }
    [[nodiscard]] platform::Rect* background() const { return background_.get(); }
    [[nodiscard]] platform::Group* bottomBar() const { return bar_.get(); }
    [[nodiscard]] platform::Rect* floor() const { return botBorder_.get(); }
    [[nodiscard]] double floorRestY() const { return bottomY_; }
    [[nodiscard]] platform::Group* arrow() const { return arrow_.get(); }
    [[nodiscard]] bool dnaIsVisible() const { return dnaIsVisible_; }
    [[nodiscard]] platform::Rect* touchCatcher() const { return catcher_.get(); }
    [[nodiscard]] double barHeight() const { return defaultBottomBarH_; }
    [[nodiscard]] const std::string& backColorName() const { return backColorName_; }
    [[nodiscard]] bool lastSaveFailed() const { return saveFailed_; }
    // The developer tools, made only when a build flag asks for one of them.
    [[nodiscard]] test_tools::TestTools* testTools() const { return testTools_.get(); }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    void buildBorders();
    void buildTestTools(const test_tools::StartRows& rows);
    void buildBottomBar();
    void buildArrow();
    void addMutateListener(platform::DisplayObject& obj, std::string_view part);
    void initAnimations();
    // A clip by name, made from its poses once for the app.
    creature::ClipHandle clip(std::string_view name);
    creature::CurAnim* requestClip(const creature::ClipRequest& r);
    [[nodiscard]] std::optional<creature::RunningClip> runningClip() const;
    void showMouthCue(const creature::MouthCue& cue);
    [[nodiscard]] std::optional<double> charX() const;
    bool catcherTouch(const platform::TouchEvent& event);
    void frame();
    void exitWaitStep();

    // Leaving.
    void showSavePopup();
    void closePopup(bool keepIconHidden);
    void startSaveExit();
    void discardAndExit();
    void leaveScene(bool withSave);
    void saveAndVanish();
    void vanish(double fadeDel, double fadeDur, double scaleDur);
    void createInputBlocker(double alpha = 0);
    void endHeldDrags();

    app::App& app_;
    ToyRegistry toys_;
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
    bool leaving_ = false;
    bool parkIcons_ = false;
    bool saveFailed_ = false;
    std::optional<int> exitWait_;
    double defaultBottomBarH_ = 130;
    double feetY_ = 0;
    double bottomY_ = 0;
    std::string backColorName_ = "default";
    std::string saveText_ = "save changes?";
    double saveTextOffset_ = 0;
    std::optional<int> frameListener_;
    std::shared_ptr<ClipLibrary> clips_;

    platform::Ref<platform::Rect> background_, botBorder_, catcher_, blocker_, dimmer_;
    platform::Ref<platform::Group> stage_, back_, front_, shadow_, bar_, phParts_, arrowCont_, arrow_, photoGr_, popup_;
    platform::Ref<platform::Image> cameraIcon_;
    platform::Ref<platform::Circle> testDot_;
    platform::Ref<platform::Rect> musicCont_, mutationCont_;
    platform::Ref<platform::Group> charGr_;
    bool dnaIsVisible_ = true;
    double arrowShowY_ = 0, arrowHideY_ = 0;
    std::string sizeClass_;
};

}  // namespace game
