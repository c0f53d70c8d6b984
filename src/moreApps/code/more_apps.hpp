#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/more_apps_file.hpp"
#include "common/transition_slots.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/files/json.hpp"
#include "platform/scene/scenes.hpp"

namespace app {
class App;
}

namespace moreApps {

// The grown-ups' gate as the catalogue uses it.
struct Gate {
    std::function<bool(platform::Group* into, std::function<void(bool)> answer)> show;
    std::function<bool()> isOpen;
    std::function<void()> onExitTouched;
};

// What the catalogue screen shows of one app; every field may be absent.
struct AppDisplayData {
    std::optional<std::string> title;
    std::optional<std::string> description;
    bool isBundle = false;
    bool isFree = false;
    std::optional<std::string> buttonText;
    double sizeOff = 0;
    std::optional<std::string> appStoreLink;
    std::optional<std::string> videoLink;
};

struct BannerEntry {
    std::string link;
    std::string id;  // the app's local name
};

// A picture handed to a listener: a resource (`isLocal`: `directory` + `fileName`) or a downloaded
// file (`fileName` in the folder `directory`). The home card's also carries its caption and link.
struct AppImageInfo {
    std::string fileName;
    std::string directory;
    std::string appName;
    bool isLocal = false;
    std::string appIconText;
    double sizeOff = 0;
    std::optional<std::string> directLink;

    [[nodiscard]] std::string path() const;
};

struct FeaturedAppInfo {
    std::optional<std::string> selectedApp;
    std::optional<std::string> filename;
    std::optional<std::string> directory;
    std::string appIconText;
    double sizeOff = 0;
    std::optional<std::string> directLink;
};

using ImageListener = std::function<void(const AppImageInfo&)>;

// The catalogue of the maker's other apps for the whole run: which catalogue is in force (the
// server's, its copy stored in this run, or the built-in one), the apps it lists for this store and
// in which order, their display data, banners, icons, the featured app and the home card.
class MoreApps : public app::MoreAppsFile {
  public:
    static constexpr const char* version = "2022.03.15";
    static constexpr const char* storedCopy = "serverData.json";
    static constexpr const char* catalogueFile = "more-apps/data/more_apps_info.txt";
    static constexpr double timeoutMs = 5000;
    // The card's slots.

    MoreApps(app::App& app, Gate gate);
    ~MoreApps() override;
    MoreApps(const MoreApps&) = delete;
    MoreApps& operator=(const MoreApps&) = delete;

    void init() override;
    void destroy() override;
    void loadMoreAppsIcon(std::function<void()> callback = {}) override;
    void hideMoreAppsIcon() override;
    void showMoreAppsIcon();
    void alphaMoreAppsIcon(double alpha) override;

    // Runs the sources in turn and hands over the featured icon, at most once.
    void loadCatalogue(ImageListener deliver);
    // Hands the list for the screen to `ready`, after falling back to the built-in catalogue when no server data
    // is in force or the connection test fails: at once without server data, else on a later frame while the
    // owner stands.
    void getAppNames(std::function<void(const std::vector<std::string>&)> ready, platform::LifeToken owner);
    [[nodiscard]] AppDisplayData getAppData(const std::string& name);
    [[nodiscard]] std::vector<BannerEntry> getBannersData() const;
    // Hand the picture to the listener while the catalogue screen's visit that asked lasts.
    void getAppIcon(const std::string& id, ImageListener listener);
    void getBannerGraphic(const std::string& id, ImageListener listener);

    FeaturedAppInfo pickFeaturedApp(const platform::Json& catalogue, const std::string& place);
    // The app list from that catalogue, else from the one in force.
    void buildAppList(const platform::Json* catalogue = nullptr);
    [[nodiscard]] bool isListed(const std::string& name) const;

    [[nodiscard]] const std::vector<std::string>& appList() const { return appList_; }
    [[nodiscard]] bool hasServerData() const { return server_.has_value() && server_->contains("apps"); }
    [[nodiscard]] const std::string& storeKey() const { return storeKey_; }
    [[nodiscard]] const std::optional<std::string>& selectedApp() const { return selectedApp_; }
    [[nodiscard]] platform::Group* card() const { return card_.get(); }
    [[nodiscard]] Gate& gate() { return gate_; }

  private:
    using Deliver = std::shared_ptr<ImageListener>;
    [[nodiscard]] const platform::Json& current() const { return hasServerData() ? *server_ : builtIn_; }
    void builtInSource(const Deliver& deliver);
    void remoteSource(const Deliver& deliver);
    // Adopts a server catalogue and picks its featured app; none when it gives nothing to deliver.
    std::optional<FeaturedAppInfo> parse(const std::string& text, const std::string& source);
    void deliverFeatured(const FeaturedAppInfo& pick, const std::string& source, const Deliver& deliver);
    void downloadFeaturedIcon(const FeaturedAppInfo& pick, const std::string& source, const Deliver& deliver);
    void deliverImage(const std::string& id, const char* key, const char* suffix, ImageListener listener);
    void download(const std::string& url, const std::string& fileName, std::function<void(const AppImageInfo&)> done,
                  std::function<void()> failed, const std::string& appName);
    [[nodiscard]] std::string stamp() const;
    [[nodiscard]] std::optional<double> visitStamp() const;

    void buildMoreAppsIcon(const AppImageInfo& info);
    [[nodiscard]] platform::Scene* iconScene() const;
    [[nodiscard]] bool sceneAllows(bool create) const;
    void doShow();
    void hideCard();
    bool onMoreAppsIconTap();
    void doAction();
    void out(const std::string& line) const;

    app::App& app_;
    Gate gate_;
    std::string self_;
    std::string storeKey_;
    bool serverOn_ = true;
    platform::Json builtIn_;
    std::optional<platform::Json> server_;
    std::vector<std::string> appList_;
    std::optional<std::string> selectedApp_;
    platform::Ref<platform::Group> card_;
    double cardHideY_ = 0, cardFinalY_ = 0;
    bool needsParentLock_ = false;
    std::optional<std::string> directLink_;
    platform::Lifetime lifetime_;
};

}  // namespace moreApps
