#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/lifetime.hpp"
#include "platform/display/object.hpp"
#include "platform/net/network.hpp"

namespace platform {

class Input;
class Network;
class PagePainter;
class WebViews;

enum class WebPhase { loaded, failed };

// What a web view tells its listener, always in a later frame than the load.
struct WebEvent {
    WebPhase phase = WebPhase::loaded;
    std::string url;
    std::string error;  // for a failure
};

using WebListener = std::function<void(const WebEvent&)>;

// An http(s) page in the display tree: fetched through the network, laid out at the view's width
// with its style sheets and pictures, painted into a picture of its own and scrolled with a drag.
// It runs no scripts, reads no local file and follows no link. A page that fails to load leaves
// it empty. Its size is its box, centred on its position; one CSS pixel is `pageScale` units.
class WebView final : public DisplayObject {
  public:
    WebView(Stage& stage, WebViews& views, double width, double height);
    ~WebView() override;

    static constexpr double pageScale = 2;
    static constexpr double pageTimeoutMs = 15000;
    static constexpr int maxResources = 64;

    // Drops what is shown and loads the address (an http or https one, else it fails).
    void load(const std::string& url);
    void setListener(WebListener listener, std::optional<LifeToken> owner = std::nullopt);

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] bool isLoading() const { return pending_ > 0; }
    // The painted page in bands no taller than a texture may be, top first (none while empty), painted at the
    // screen's pixels up to one to a unit; its height and how far it is scrolled, in units.
    [[nodiscard]] const std::vector<TextureRef>& bands() const { return bands_; }
    [[nodiscard]] TextureRef page() const { return bands_.empty() ? nullptr : bands_.front(); }
    [[nodiscard]] double pageHeight() const { return pageHeight_; }
    [[nodiscard]] double scroll() const { return scroll_; }
    [[nodiscard]] double maxScroll() const;
    void setScroll(double units);

    [[nodiscard]] double width() const override { return width_; }
    [[nodiscard]] double height() const override { return height_; }
    void setSize(double width, double height) override;
    [[nodiscard]] Bounds localBounds() const override;
    void render(RenderContext& context) const override;

  protected:
    void kill() override;

  private:
    void pageArrived(int generation, const HttpAnswer& answer);
    void fetchMissing(int generation);
    void resourceArrived(int generation, bool sheet, const std::string& url, const HttpAnswer& answer);
    void finish(int generation);
    void fail(const std::string& error);
    void tell(const WebEvent& event);

    WebViews& views_;
    double width_;
    double height_;
    std::string url_;
    std::string html_;
    std::string base_;
    int generation_ = 0;  // a new load makes the answers of the old one stale
    int pending_ = 0;
    int fetched_ = 0;
    int rounds_ = 0;
    bool sheetsArrived_ = false;
    std::vector<int> requests_;
    std::unique_ptr<PagePainter> painter_;
    std::vector<TextureRef> bands_;
    double pixelScale_ = 1;  // pixels of the painted page to a unit
    double pageHeight_ = 0;
    double scroll_ = 0;
    double dragFrom_ = 0;
    WebListener listener_;
    std::optional<LifeToken> listenerOwner_;
};

// The engine's web views: makes them with what they need.
class WebViews {
  public:
    WebViews(Stage& stage, Input& input, Network& network) : stage_(stage), input_(input), network_(network) {}

    // A view of the given size in `parent` (the stage's root when null).
    WebView* create(Group* parent, double width, double height);

  private:
    friend class WebView;
    Stage& stage_;
    Input& input_;
    Network& network_;
};

}  // namespace platform
