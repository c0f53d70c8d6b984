#pragma once

#include "app/app.hpp"
#include "game/dna/dna_editor.hpp"
#include "game/play_layout.hpp"
#include "game/snapshot.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/display/rect.hpp"

namespace game {

// The arrow that lifts the DNA strip, the touch catcher that brings it back, and the slide of the
// back and camera icons that goes with them: the icons can be reached only while the strip is up.
class StripArrow {
  public:
    StripArrow(app::App& app, platform::Group& view, platform::LifeToken owner, dna::DnaEditor& editor,
               Snapshot& snapshot, platform::Image* cameraIcon, PlayLayout& layout);

    // The arrow container with its button, on top of the view.
    void build();
    // Shows (true) or lifts (false) the strip.
    void toggleDnaVisible(bool mode);
    void showHideForSnapshot(bool mode);
    // The first show parks the icons above the screen; the back icon follows on the next frame,
    // once the flow has placed it.
    void parkIcons();
    void frame();
    void hideForExit();

    [[nodiscard]] platform::Group* arrow() const { return arrow_.get(); }
    [[nodiscard]] bool dnaIsVisible() const { return dnaIsVisible_; }
    [[nodiscard]] platform::Rect* touchCatcher() const { return catcher_.get(); }

  private:
    void makeCatcher();
    bool catcherTouch(const platform::TouchEvent& e);

    app::App& app_;
    platform::Group& view_;
    platform::LifeToken owner_;
    dna::DnaEditor& editor_;
    Snapshot& snapshot_;
    platform::Ref<platform::Image> cameraIcon_;
    PlayLayout& layout_;
    platform::Ref<platform::Group> arrowCont_, arrow_;
    platform::Ref<platform::Rect> catcher_;
    bool dnaIsVisible_ = true;
    bool parkBackIcon_ = false;
    double arrowShowY_ = 0, arrowHideY_ = 0;
};

}  // namespace game
