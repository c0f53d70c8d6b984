#pragma once

#include <memory>

#include "app/app.hpp"
#include "misc/menu_video.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/text.hpp"
#include "platform/time/timers.hpp"

namespace screens {

// Between the gallery and the play scene: a short video (a still picture and "loading..." on the desktop builds),
// then the play scene. A video that fails, or is not ready within 2 s, gives way to the still picture.
class NavLoading : public app::NavScene {
  public:
    static constexpr double startDelayMs = 600;
    static constexpr double videoPatienceMs = 2000;
    static constexpr double videoScale = 1.3;

    NavLoading(app::App& app, misc::VideoMaker videos);

    [[nodiscard]] bool hasVideo() const { return video_ != nullptr; }
    [[nodiscard]] bool active() const { return active_; }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    [[nodiscard]] bool usesVideo() const;
    void begin();
    void startVideo();
    void onVideoEvent(const misc::MenuVideoEvent& event);
    void stillPicture();
    void removeVideo();
    void loadGame();

    app::App& app_;
    misc::VideoMaker videos_;
    std::unique_ptr<misc::MenuVideo> video_;
    platform::Ref<platform::Rect> background_;
    platform::Ref<platform::Image> picture_;
    platform::Ref<platform::Text> text_;
    platform::TimerHandle startTimer_;
    platform::TimerHandle patienceTimer_;
    bool active_ = false;
    bool stillShown_ = false;
    bool loaded_ = false;
};

}  // namespace screens
