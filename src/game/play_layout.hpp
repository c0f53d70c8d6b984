#pragma once

#include <optional>
#include <string>

#include "app/app.hpp"
#include "creature/rig/character.hpp"
#include "game/dna/dna_editor.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/rect.hpp"

namespace game {

inline constexpr double feetDistFromBot = 190;
inline constexpr double stageRaise = 180;
inline constexpr double borderThickness = 335;
inline constexpr double bottomBarH = 200;

// 90 on a screen of about 4:3, else 130.
double defaultBottomBarHeight(double screenW, double screenH);

// The play scene's layers and their moves: the background and its colour, the stage with its
// borders, shadow and toy layers, the bottom bar, the test dot, the loose-piece and photo groups and
// the sound containers. The scene calls the make steps in the order its view is stacked.
class PlayLayout {
  public:
    PlayLayout(app::App& app, platform::Group& view);

    // The make steps, in the order the scene calls them.
    platform::Group* makeLoosePieceGroup();
    void makeBackground();
    void makeTestDot();
    void makeStage();
    void makeToyLayers();
    creature::CharShadow makeShadow();
    // The borders, then the shadow, the back layer, the creature and the front layer.
    void fillStage(platform::Group* charGroup);
    void placeTestDotAndBar();
    void makePhotoGroup();
    void placeCameraAndPhotos(platform::Image* camera);
    void makeSoundContainers();
    void loadStageSounds();

    // The moves.
    void moveStageY(dna::StageMove move);
    void moveBotBorder(std::optional<double> offset, bool showBar);
    void changeBackColor(const std::optional<std::string>& color);
    void toggleShadowVisible(bool flag);
    void hideBar();
    void playArrowSound();
    void testAnchor(platform::DisplayObject* obj);
    void addToScreenGroup(platform::DisplayObject* obj);

    [[nodiscard]] double barHeight() const { return defaultBottomBarH_; }
    [[nodiscard]] platform::Rect* background() const { return background_.get(); }
    [[nodiscard]] const std::string& backColorName() const { return backColorName_; }
    [[nodiscard]] platform::Group* bottomBar() const { return bar_.get(); }
    [[nodiscard]] platform::Rect* floor() const { return botBorder_.get(); }
    [[nodiscard]] double floorRestY() const { return bottomY_; }
    [[nodiscard]] platform::Group* back() const { return back_.get(); }
    [[nodiscard]] platform::Group* front() const { return front_.get(); }
    [[nodiscard]] platform::Group* shadow() const { return shadow_.get(); }
    [[nodiscard]] platform::Group* photoGroup() const { return photoGr_.get(); }
    [[nodiscard]] platform::Group* loosePieces() const { return phParts_.get(); }
    [[nodiscard]] platform::Rect* musicCont() const { return musicCont_.get(); }
    [[nodiscard]] platform::Rect* mutationCont() const { return mutationCont_.get(); }
    // Objects made but not yet placed in the view are cleaned up here.
    void cleanUpLoose();

  private:
    void buildBorders();
    void buildBottomBar();
    void slideBar(double y);

    app::App& app_;
    platform::Group& view_;
    double defaultBottomBarH_ = 130;
    double feetY_ = 0;
    double bottomY_ = 0;
    std::string backColorName_ = "default";
    platform::Ref<platform::Rect> background_, botBorder_, musicCont_, mutationCont_;
    platform::Ref<platform::Group> stage_, back_, front_, shadow_, bar_, phParts_, photoGr_;
    platform::Ref<platform::Circle> testDot_;
};

}  // namespace game
