#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/text.hpp"
#include "platform/web/web_view.hpp"
#include "screens/parents/info_page.hpp"

namespace screens {

// The grown-ups' area: under the maker's logo, a "settings" tab with the four toggles of the user
// settings above the information and tutorial page, all on one page that scrolls, and a "more
// info" tab that shows the maker's information page once the internet answers. Off Android a
// link under the toggles opens advice on sound problems. What the toggles change is written to
// the settings file when the area is left.
class NavParents : public app::NavScene {
  public:
    static constexpr double tabBarH = 150;
    static constexpr double settingsPageH = 1150;
    static constexpr double toggleX = 210;
    static constexpr double firstToggleY = 120 * 1.44;
    static constexpr double toggleGap = 150;
    static constexpr double toggleButtonW = 300;
    static constexpr double pageBelowScreen = 350;

    explicit NavParents(app::App& app);
    ~NavParents() override;

    std::optional<bool> backFunction(std::optional<app::BackRequest> request) override;

    // A button acts only while it lies more than 20 units below the top of the page's window.
    [[nodiscard]] bool isBelowHeader(const platform::DisplayObject& button) const;

    // What tests and pictures read.
    [[nodiscard]] double headerH() const { return headerH_; }
    [[nodiscard]] double contentTop() const { return contentTop_; }
    [[nodiscard]] double visibleH() const { return visibleH_; }
    [[nodiscard]] double pageMinY() const;
    [[nodiscard]] platform::Group* page() const { return page_.get(); }
    [[nodiscard]] double pageHeight() const;
    [[nodiscard]] bool soundPopupOpen() const { return soundPopup_.get() != nullptr; }
    [[nodiscard]] platform::WebView* webView() const { return webView_.get(); }
    [[nodiscard]] std::string moreInfoUrl() const;
    [[nodiscard]] bool moreInfoSelected() const { return tabs_[1].selected; }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    struct Toggle {
        std::string id;
        platform::Ref<platform::Group> group;
        platform::Ref<platform::Image> tick;
        bool (app::Settings::*get)() const;
        void (app::Settings::*set)(bool);
    };
    struct Tab {
        std::string id;
        bool selected = false;
        platform::Ref<platform::Group> group;
        platform::Ref<platform::Rect> highlight;
        platform::Ref<platform::Text> text;
        platform::Ref<platform::Image> arrow;
        std::function<void()> showContent;
        std::function<void()> hideContent;
    };

    void createTabs();
    void tab(Tab& t, double x);
    bool tabTouch(Tab& t, const platform::TouchEvent& event);
    void selectTab(Tab& t, bool select);
    void createWebPanel();
    void createScrollPage();
    void createSettingsPage(platform::Group* page);
    platform::Group* createToggle(platform::Group* page, Toggle toggle, double y);
    void onToggleTap(Toggle& toggle);
    void createSoundLink(platform::Group* page);
    void createSoundPopup();
    void closeSoundPopup();

    bool pageTouch(const platform::TouchEvent& event);
    void pageReleased();
    void gotoTop();
    void takeInitPos();
    void startSampler();
    void stopSampler();

    void openMoreInfo();
    void onConnectionResult(bool connected);
    void testConnection();
    void closeMoreInfo(bool fade = true);

    [[nodiscard]] platform::Color muted() const;
    [[nodiscard]] bool onAndroid() const;

    app::App& app_;
    double headerH_ = 260;
    double contentTop_ = 0;
    double visibleH_ = 0;
    std::vector<Toggle> toggles_;
    std::array<Tab, 2> tabs_;
    platform::Ref<platform::Group> page_;
    platform::Ref<platform::Rect> webPanel_;
    platform::Ref<platform::Group> webPanelGroup_;
    platform::Ref<platform::Text> errorText_;
    platform::Ref<platform::Text> waitingText_;
    platform::Ref<platform::WebView> webView_;
    platform::Ref<platform::Group> soundPopup_;
    bool soundPopupClosing_ = false;
    bool reachabilityPending_ = false;
    std::unique_ptr<platform::Lifetime> connectTest_;
    std::unique_ptr<parents::InfoPage> infoPage_;
    double dragStep_ = 0;
    double dragSample_ = 0;
    bool dragMoved_ = false;
    std::unique_ptr<platform::Lifetime> sampler_;
};

}  // namespace screens
