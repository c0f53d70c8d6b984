#pragma once

#include <memory>

#include "app/app.hpp"
#include "misc/menu_video.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/time/timers.hpp"

namespace misc {

// The first screen of a run: the maker's video on white, then the hand-over to the scene flow, once. A touch skips
// it. When the video cannot play, a white frame stands for it and hands over by itself after a short wait.
class NavSplash : public app::NavScene {
  public:
    static constexpr double videoDelayMs = 600;
    static constexpr double staticWaitMs = 1700;
    static constexpr double staticWaitSimulatorMs = 50;
    static constexpr double endPauseMs = 120;
    static constexpr double skipFadeMs = 360;

    NavSplash(app::App& app, VideoMaker videos);

    [[nodiscard]] bool finished() const { return finished_; }
    [[nodiscard]] bool hasVideo() const { return video_ != nullptr; }
    [[nodiscard]] bool hasStaticFrame() const { return staticFrame_.get() != nullptr; }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    void startVideo();
    void onVideoEvent(const MenuVideoEvent& event);
    void buildStaticFrame();
    void startStaticWait();
    void buildTouchLayer();
    bool touchLayerTouch(const platform::TouchEvent& event);
    void hideTouchLayer();
    void removeVideo();
    void endAfterVideo();
    void finish();
    [[nodiscard]] double staticWait() const;

    app::App& app_;
    VideoMaker videos_;
    std::unique_ptr<MenuVideo> video_;
    platform::Ref<platform::Rect> backdrop_;
    platform::Ref<platform::Group> staticFrame_;
    platform::Ref<platform::Rect> touchLayer_;
    platform::TimerHandle startTimer_;
    platform::TimerHandle staticTimer_;
    bool finished_ = false;
};

}  // namespace misc
