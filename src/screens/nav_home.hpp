#pragma once

#include <memory>
#include <vector>

#include "app/app.hpp"
#include "creature/rig/character.hpp"
#include "misc/parent_lock.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"

namespace screens {

// The toy's face: the logo, a group of creatures, the pulsing play button that leads to the gallery, and the
// grown-ups' tag that opens the parents area behind the gate.
class NavHome : public app::NavScene, public app::MoreAppsIconHost {
  public:
    // Slots of the play button and of the tag.

    NavHome(app::App& app, misc::ParentLock& lock);

    [[nodiscard]] bool getAllowCreateMoreAppsIcon() const override { return ready_; }
    [[nodiscard]] bool getAllowMoreAppsIcon() const override { return getAllowCreateMoreAppsIcon(); }
    [[nodiscard]] platform::Group& getScreenGroup() const override { return view(); }
    std::optional<bool> backFunction(std::optional<app::BackRequest> request) override;

    [[nodiscard]] bool ready() const { return ready_; }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    void buildTag();
    void buildCreatures();
    void firstAppearance();
    void pulse();
    bool playTouch(const platform::TouchEvent& event);
    void play();
    void parentsRequest();
    void gateResult(bool passed);
    void addHandlers();
    void removeHandlers();
    [[nodiscard]] bool acting() const { return ready_ && shown_; }
    // The catalogue's card in the corner, when the catalogue is there.
    [[nodiscard]] app::MoreAppsFile* moreApps() const { return navigation().moreAppsFile.get(); }

    app::App& app_;
    misc::ParentLock& lock_;
    platform::Ref<platform::Rect> background_;
    platform::Ref<platform::Group> logo_;
    platform::Ref<platform::Group> creatures_;
    std::vector<std::unique_ptr<creature::character>> rigs_;
    platform::Ref<platform::Group> tag_;
    platform::Ref<platform::Image> playButton_;
    double tagFinalX_ = 0, tagFinalY_ = 0, tagHideY_ = 0;
    bool shown_ = false;
    bool ready_ = false;
    bool firstShow_ = true;
    bool playPressed_ = false;
};

}  // namespace screens
