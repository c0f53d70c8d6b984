#pragma once

#include <optional>

#include "platform/scene/scenes.hpp"

namespace app {

class Navigation;

// What the back icon or the device key hands a scene's back function.
struct BackRequest {
    bool fromDevice = false;
};

// A screen of the app. Its handlers call the scene flow's hooks; the screen adds its own work in
// the `on...` methods. Screens never change scenes themselves: they call the flow operations.
class NavScene : public platform::Scene {
  public:
    explicit NavScene(Navigation& navigation) : navigation_(navigation) {}

    void create() final;
    void show(platform::ScenePhase phase) final;
    void hide(platform::ScenePhase phase) final;
    void destroy() final;

    // The scene's answer to the back icon or key: true when it handled the request itself, false
    // when the flow should go on; none when the scene offers no back function. `request` is absent
    // where the flow calls it without a record.
    virtual std::optional<bool> backFunction(std::optional<BackRequest> /*request*/) { return std::nullopt; }
    // The play scene's exit, started by the back action once its back function declined.
    virtual void onCustomExit() {}
    // The play scene closes an open photo when the app is suspended.
    virtual void removePolaroid() {}

  protected:
    [[nodiscard]] Navigation& navigation() const { return navigation_; }

    virtual void onCreate() {}
    virtual void onShow(platform::ScenePhase) {}
    virtual void onHide(platform::ScenePhase) {}
    virtual void onDestroy() {}

  private:
    Navigation& navigation_;
};

}  // namespace app
