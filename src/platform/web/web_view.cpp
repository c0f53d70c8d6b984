/*
 * Fetches a page, lays it out, paints it into bands and then shows the slice of them that the
 * scroll selects. A load runs through pageArrived, then rounds of fetchMissing and resourceArrived
 * until pending_ falls to zero, and ends in finish or fail, which tell the listener. The
 * generation number taken at the load travels with each request, so answers to an earlier load are
 * dropped. Scrolling and rendering use only the finished bands and sizes in units.
 */
#include "platform/web/web_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/input/input.hpp"
#include "platform/render/render_context.hpp"
#include "platform/web/page_painter.hpp"

namespace platform {
namespace {

// The tallest page painted; what lies below is cut off.
constexpr int maxPageHeight = 4 * TextureCache::maxSide;

// Cuts a painted page into bands no taller than a texture may be.
std::vector<Texture> cut(const Texture& page) {
    std::vector<Texture> bands;
    const std::size_t row = static_cast<std::size_t>(page.width) * 4;
    for (int top = 0; top < page.height; top += TextureCache::maxSide) {
        Texture band;
        band.key = page.key + "#" + std::to_string(top);
        band.width = page.width;
        // The last band takes what is left: with a limit of 2048, a page 5000 pixels tall gives
        // bands of 2048, 2048 and 904.
        band.height = std::min(TextureCache::maxSide, page.height - top);
        band.mipmaps = false;  // painted at the size it is shown
        band.pixels.assign(page.pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                           page.pixels.begin() + static_cast<std::ptrdiff_t>((top + band.height) * row));
        bands.push_back(std::move(band));
    }
    return bands;
}

// The largest page laid out; a longer one fails.
constexpr std::size_t maxPageBytes = 2U << 20;

bool isHtml(const std::string& body) {
    return !body.empty() && body.find('\0') == std::string::npos;
}

}  // namespace

WebView* WebViews::create(Group* parent, double width, double height) {
    return stage_.create<WebView>(parent, *this, width, height);
}

WebView::WebView(Stage& stage, WebViews& views, double width, double height)
    : DisplayObject(Kind::web, stage), views_(views), width_(width), height_(height) {
    setTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            dragFrom_ = scroll_;
            views_.input_.setFocus(this, e.id);  // the finger stays with the view while it drags
        } else if (e.phase == TouchPhase::moved) {
            // In the view's own units, so a scaled view follows the finger too.
            const double moved = contentToLocal({e.x, e.y}).y - contentToLocal({e.xStart, e.yStart}).y;
            // Counted from the scroll at touch-down, not from the last move, so clamping at an end
            // does not add up: a finger 30 units above its start asks for dragFrom_ + 30.
            setScroll(dragFrom_ - moved);
        }
        return true;
    });
}

WebView::~WebView() = default;

void WebView::kill() {
    for (int id : requests_) views_.network_.cancel(id);
    requests_.clear();
    listener_ = nullptr;
    DisplayObject::kill();
}

void WebView::setListener(WebListener listener, std::optional<LifeToken> owner) {
    listener_ = std::move(listener);
    listenerOwner_ = std::move(owner);
}

void WebView::load(const std::string& url) {
    for (int id : requests_) views_.network_.cancel(id);
    requests_.clear();
    const int generation = ++generation_;
    url_ = url;
    html_.clear();
    painter_.reset();
    bands_.clear();
    pageHeight_ = 0;
    scroll_ = 0;
    pending_ = 1;
    fetched_ = 0;
    rounds_ = 0;
    requests_.push_back(
        views_.network_.get(token(), {.url = url, .timeoutMs = pageTimeoutMs},
                            [this, generation](const HttpAnswer& answer) { pageArrived(generation, answer); }));
}

void WebView::pageArrived(int generation, const HttpAnswer& answer) {
    if (generation != generation_) return;
    // Cleared before the checks below, so isLoading() is already false when the listener hears of
    // a failure.
    pending_ = 0;
    requests_.clear();
    if (!answer.ok) return fail(answer.error.empty() ? "the page did not load" : answer.error);
    if (answer.status != 200) return fail("the page answered " + std::to_string(answer.status));
    if (!isHtml(answer.body)) return fail("the page is no text");
    if (answer.body.size() > maxPageBytes) return fail("the page is too long");
    if (nestingDepth(answer.body) > maxPageNesting) return fail("the page is nested too deeply");
    html_ = answer.body;
    // A view 640 units wide lays out at 320 CSS pixels; the floor of 1 keeps a tiny view from a
    // zero-sized layout.
    const int cssWidth = std::max(1, static_cast<int>(width_ / pageScale));
    const int cssHeight = std::max(1, static_cast<int>(height_ / pageScale));
    // Painted at the size the screen shows it, up to one pixel to a unit.
    pixelScale_ = std::clamp(stage().viewport().scale(), 0.05, 1.0);
    painter_ = std::make_unique<PagePainter>(stage().fonts(), pageScale * pixelScale_, cssWidth, cssHeight);
    // Addresses in the page are relative to where it came from, after any redirect.
    base_ = answer.url.empty() ? url_ : answer.url;
    painter_->create(html_, base_);
    fetchMissing(generation);
}

void WebView::fetchMissing(int generation) {
    // Style sheets can change which pictures a page asks for, so the page is made again once the
    // sheets it names have come; a sheet named by a sheet gets one more round.
    std::vector<std::pair<bool, std::string>> wanted;
    for (const auto& url : painter_->missingSheets()) wanted.emplace_back(true, url);
    for (const auto& url : painter_->missingImages()) wanted.emplace_back(false, url);
    ++rounds_;
    // Counts for this round only: finish makes the page again just when a sheet came in the latest
    // round.
    sheetsArrived_ = false;
    for (const auto& [sheet, url] : wanted) {
        if (fetched_ >= maxResources) {
            // Beyond the limit a resource counts as not there.
            if (sheet)
                painter_->addSheet(url, {});
            else
                painter_->addImage(url, nullptr);
            continue;
        }
        ++fetched_;
        ++pending_;
        requests_.push_back(views_.network_.get(token(), {.url = url, .timeoutMs = pageTimeoutMs},
                                                [this, generation, sheet = sheet, url = url](const HttpAnswer& answer) {
                                                    resourceArrived(generation, sheet, url, answer);
                                                }));
    }
    // Nothing was requested, because nothing is missing or the limit is used up, so no answer
    // would come to finish the load.
    if (pending_ == 0) finish(generation);
}

void WebView::resourceArrived(int generation, bool sheet, const std::string& url, const HttpAnswer& answer) {
    if (generation != generation_) return;
    // A failed sheet or picture is handed over empty and still counts as answered, so one bad
    // address does not hold up the page.
    const bool good = answer.ok && answer.status == 200;
    if (sheet) {
        painter_->addSheet(url, good ? answer.body : std::string());
        sheetsArrived_ = sheetsArrived_ || good;
    } else {
        painter_->addImage(url, good ? decodePicture(answer.body, url) : nullptr);
    }
    if (--pending_ == 0) finish(generation);
}

void WebView::finish(int generation) {
    requests_.clear();
    // rounds_ is 1 after the first fetch, so sheets that keep naming further sheets get three
    // rounds at most before the page is painted with what came.
    if (sheetsArrived_ && rounds_ < 3) {
        painter_->create(html_, base_);
        if (!painter_->missingSheets().empty() || !painter_->missingImages().empty()) return fetchMissing(generation);
    }
    if (auto painted = painter_->paint(maxPageHeight)) {
        pageHeight_ = painted->height / pixelScale_;
        for (auto& band : cut(*painted)) bands_.push_back(stage().textures().adopt(std::move(band)));
    }
    setScroll(scroll_);
    tell({WebPhase::loaded, url_, {}});
}

void WebView::fail(const std::string& error) {
    painter_.reset();
    bands_.clear();
    pageHeight_ = 0;
    tell({WebPhase::failed, url_, error});
}

void WebView::tell(const WebEvent& event) {
    if (!listener_ || (listenerOwner_ && !listenerOwner_->alive())) return;
    // Called through a copy, since the listener may set another one or kill the view, which would
    // destroy the function while it runs.
    auto listener = listener_;
    listener(event);
}

double WebView::maxScroll() const {
    // Zero for a page shorter than the view; the clamp in setScroll needs an upper limit that is
    // not below its lower one.
    return std::max(0.0, pageHeight_ - height_);
}

void WebView::setScroll(double units) {
    scroll_ = std::clamp(units, 0.0, maxScroll());
}

void WebView::setSize(double width, double height) {
    // Only the box changes: the page keeps the width it was laid out at until the next load. The
    // scroll is clamped again because a taller view has less to scroll.
    width_ = width;
    height_ = height;
    setScroll(scroll_);
}

Bounds WebView::localBounds() const {
    const double x0 = -anchorX() * width_;
    const double y0 = -anchorY() * height_;
    return {x0, y0, x0 + width_, y0 + height_};
}

void WebView::render(RenderContext& context) const {
    const Bounds box = localBounds();
    const double bottom = std::min(scroll_ + height_, pageHeight_);  // in page units
    double top = 0;
    for (const auto& band : bands_) {
        const double h = band->height / pixelScale_, bandW = band->width / pixelScale_;
        // The part of this band inside the view. Scrolled to 300 in a view 400 tall, a band from 0
        // to 1000 shows 300 to 700: drawn from the box's top, with texture rows 0.3 to 0.7.
        const double from = std::max(scroll_, top), to = std::min(bottom, top + h);
        if (to > from && band->width > 0) {
            const double w = std::min(width_, bandW);
            context.quad(band, {box.xMin, box.yMin + from - scroll_, box.xMin + w, box.yMin + to - scroll_},
                         {0, (from - top) / h, w / bandW, (to - top) / h}, fill());
        }
        // Advances past skipped bands too, so the next one keeps its place in the page.
        top += h;
    }
}

}  // namespace platform
