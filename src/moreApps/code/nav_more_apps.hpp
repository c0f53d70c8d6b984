#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "moreApps/code/more_apps.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"

namespace common {
class ScrollablePage;
}

namespace moreApps {

// What the video popup plays: made with the popup's address, place and size, it loads at once and
// calls `onLoad` once it is ready; `startPlay` then plays it, looping, until `destroyVideo`.
struct PopupVideoOptions {
    std::string link;
    double x = 0, y = 0, w = 0, h = 0;
    std::function<void()> onLoad;
};
class PopupVideo {
  public:
    virtual ~PopupVideo() = default;
    virtual void startPlay() = 0;
    virtual void destroyVideo() = 0;
    [[nodiscard]] virtual platform::DisplayObject* view() const = 0;
};
using PopupVideoMaker = std::function<std::unique_ptr<PopupVideo>(app::App&, PopupVideoOptions)>;

// The catalogue screen: a fixed header with the title over one scrolling list of a banner
// carousel and a row per app (icon, title, description, "watch video", pill button). Its store,
// banner and web links pass the gate; videos play in a popup.
class NavMoreApps : public app::NavScene {
  public:
    static constexpr const char* version = "2020.12.03";
    static constexpr double bannerRatio = 768.0 / 370.0;
    static constexpr double flickFactor = 20;

    NavMoreApps(app::App& app, MoreApps& catalogue, PopupVideoMaker videos);
    ~NavMoreApps() override;

    // The visit stamp: ms since the app started, taken at create.
    [[nodiscard]] double getInstance() const { return stamp_; }
    std::optional<bool> backFunction(std::optional<app::BackRequest> request) override;

    void openLink(const std::string& link);
    void watchVideo(const std::string& link);
    void openVideoPopup(const std::string& link);
    void closePopup();

    // For tests and the driver.
    [[nodiscard]] bool entered() const { return entered_; }
    [[nodiscard]] platform::Group* list() const { return list_.get(); }
    [[nodiscard]] platform::Group* popup() const { return popup_.get(); }
    [[nodiscard]] PopupVideo* popupVideo() const { return popupVideo_.get(); }
    [[nodiscard]] common::ScrollablePage* carousel() const;
    [[nodiscard]] double listTop() const { return listTop_; }
    [[nodiscard]] double scrolledUpY() const { return scrolledUpY_; }
    [[nodiscard]] double bannerHeight() const { return bannerH_; }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    struct Layout;
    void buildHeader();
    void buildList();
    // The carousel's glide to page 1 and, once entered, the list's scrolling.
    void showList();
    void buildBanners(platform::Group& list);
    platform::Group* bannerPage(platform::Group* parent, const BannerEntry& entry);
    void buildRow(platform::Group& rows, const std::string& name, const Layout& l);
    void placeRow(platform::Group& row, double y, double base, const Layout& l);
    void showImage(platform::Group* into, const AppImageInfo& info, double w, double h, double fadeMs,
                   const std::function<void(platform::Image&)>& done);
    bool listTouch(const platform::TouchEvent& event);
    void glide();
    void reachable(std::function<void()> online);
    void noInternet();
    void destroyPopupVideo();

    app::App& app_;
    MoreApps& catalogue_;
    PopupVideoMaker videos_;
    std::string language_;
    double stamp_ = 0;
    bool entered_ = false;
    bool shown_ = false;  // from show "will" to hide "will"
    bool hor_ = false;
    bool small_ = true;
    double headerH_ = 110;
    bool notched_ = false;
    double listTop_ = 0;
    double scrolledUpY_ = 0;
    bool scrollable_ = false;
    double bannerW_ = 0, bannerH_ = 0, bannerStep_ = 0;
    double totalHeight_ = 0;
    std::optional<double> firstBundleY_;
    std::vector<std::string> names_;
    std::vector<BannerEntry> banners_;
    platform::Ref<platform::Group> list_;
    platform::Ref<platform::Rect> background_;
    platform::Ref<platform::Group> carouselRef_;
    platform::Ref<platform::Group> popup_;
    std::unique_ptr<PopupVideo> popupVideo_;
    std::optional<int> sampler_;
    double lastMove_ = 0, sample_ = 0, lastTouchY_ = 0;
    bool dragging_ = false;
    bool testingReach_ = false;
};

}  // namespace moreApps
