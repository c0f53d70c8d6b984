#pragma once

#include <functional>
#include <optional>

#include "app/app.hpp"
#include "app/nav_scene.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/rig/character.hpp"
#include "game/dna/dna_editor.hpp"
#include "game/interactions.hpp"
#include "game/play_layout.hpp"
#include "game/save_popup.hpp"
#include "game/snapshot.hpp"
#include "game/strip_arrow.hpp"

namespace game {

inline constexpr int exitWaitLimit = 25;  // the 26th waiting frame leaves regardless

// Leaving the play scene: the back request, the save popup, the wait for a part morph, the save
// and the creature's vanishing, behind an input blocker.
class SceneExit {
  public:
    // What leaving touches; all of it outlives the exit.
    struct Parts {
        app::App& app;
        platform::Group& view;
        platform::LifeToken owner;
        creature::character& rig;
        creature::Animations& anim;
        dna::DnaEditor& editor;
        Interactions& inter;
        Snapshot& snapshot;
        PlayLayout& layout;
        StripArrow& arrow;
        SavePopup& popup;
        platform::Ref<platform::Image> cameraIcon;
        // Puts the creature at rest for its picture.
        std::function<void()> settleForPicture;
    };
    explicit SceneExit(Parts parts);

    std::optional<bool> backFunction(std::optional<app::BackRequest> request);
    void onCustomExit();
    // The frame while leaving: true when leaving takes it (the wait for a morph, or the vanishing).
    bool frame();

    // Once leaving has begun, the creature no longer answers touches.
    [[nodiscard]] bool leaving() const { return leaving_; }
    // Frames stop once the creature starts to vanish.
    [[nodiscard]] bool vanishing() const { return vanishing_; }
    [[nodiscard]] bool inputBlocked() const { return blocker_.get() != nullptr; }
    [[nodiscard]] std::optional<int> exitWait() const { return exitWait_; }
    [[nodiscard]] bool lastSaveFailed() const { return saveFailed_; }

  private:
    void startSaveExit();
    void discardAndExit();
    void leaveScene(bool withSave);
    void saveAndVanish();
    void vanish(double fadeDel, double fadeDur, double scaleDur);
    void createInputBlocker(double alpha = 0);

    Parts p_;
    bool leaving_ = false;
    bool vanishing_ = false;
    bool saveFailed_ = false;
    std::optional<int> exitWait_;
    platform::Ref<platform::Rect> blocker_;
};

}  // namespace game
