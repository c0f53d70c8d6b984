/*
 * Holds the display tree, the mapping between window pixels and content units, and the captures.
 * Objects enter through adopt, which also lists those that tick or draw as overlays; advance ticks
 * them once a frame. Removed objects go to the graveyard and are destroyed only by freeRemoved, so
 * raw pointers to them last until then. Captures go through one painter, either the one handed in
 * or an offscreen one made on first use.
 */
#include "platform/display/stage.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/display/texture_cache.hpp"
#include "platform/render/offscreen.hpp"

namespace platform {

void Viewport::fixScreen() {
    screenPixelWidth = pixelWidth;
    screenPixelHeight = pixelHeight;
}

double Viewport::screenWidth() const {
    return screenPixelWidth > 0 ? screenPixelWidth : pixelWidth;
}

double Viewport::screenHeight() const {
    return screenPixelHeight > 0 ? screenPixelHeight : pixelHeight;
}

double Viewport::fit() const {
    if (screenPixelWidth <= 0 || screenPixelHeight <= 0) return 1;
    // The smaller ratio shows the whole screen. Fixed at 768 x 1024 in a window now 1000 x 1024,
    // this is 1 and screenPixels runs from x 116 to 884.
    return std::min(pixelWidth / screenWidth(), pixelHeight / screenHeight());
}

double Viewport::screenScale() const {
    return std::min(screenWidth() / contentWidth, screenHeight() / contentHeight);
}

double Viewport::scale() const {
    return screenScale() * fit();
}

double Viewport::originX() const {
    // The spare edge is measured in pixels of the fixed screen, so it is scaled by fit before
    // being added to the bar.
    return screenPixels().xMin + (screenWidth() - contentWidth * screenScale()) / 2 * fit();
}

double Viewport::originY() const {
    return screenPixels().yMin + (screenHeight() - contentHeight * screenScale()) / 2 * fit();
}

Bounds Viewport::screenPixels() const {
    const double w = screenWidth() * fit(), h = screenHeight() * fit();
    const double left = (pixelWidth - w) / 2, top = (pixelHeight - h) / 2;
    return {left, top, left + w, top + h};
}

Point Viewport::pixelToContent(Point pixel) const {
    const double s = scale();
    return {(pixel.x - originX()) / s, (pixel.y - originY()) / s};
}

// A 900 x 1024 window that is not fixed has scale 0.5 and originX 66, so x runs from -132 to 1668.
Bounds Viewport::visibleContent() const {
    const Bounds screen = screenPixels();
    Bounds b;
    b.add(pixelToContent({screen.xMin, screen.yMin}));
    b.add(pixelToContent({screen.xMax, screen.yMax}));
    return b;
}

Stage::Stage(TextureCache& textures, FontLibrary& fonts) : textures_(textures), fonts_(fonts) {
    // The root has no parent, so it is made directly and must exist before create can attach the
    // scenes layer. That layer is the root's first child, and later children follow it.
    root_ = std::make_shared<Group>(*this);
    root_->setName("stage");
    scenes_ = create<Group>(root_.get());
    scenes_->setName("scenes");
}

Stage::~Stage() {
    // Dead objects and the lists that refer to objects go first, while the tree and the other
    // members still exist.
    graveyard_.clear();
    ticking_.clear();
    overlays_.clear();
}

void Stage::adopt(Group& parent, std::shared_ptr<DisplayObject> object) {
    // Taken before the pointer is moved into the parent, since object is empty afterwards.
    DisplayObject& raw = *object;
    object->parent_ = &parent;
    parent.children_.push_back(std::move(object));
    if (auto* ticking = dynamic_cast<Ticking*>(&raw)) addTicking(Ref<DisplayObject>(&raw), ticking);
    if (const auto* overlay = dynamic_cast<const Overlay*>(&raw))
        overlays_.emplace_back(Ref<DisplayObject>(&raw), overlay);
}

void Stage::addTicking(Ref<DisplayObject> object, Ticking* ticking) {
    ticking_.emplace_back(std::move(object), ticking);
}

std::vector<std::pair<const DisplayObject*, const Stage::Overlay*>> Stage::overlays() {
    // Dropping dead entries first means every pointer returned belongs to a live object; use the
    // list before removed objects are freed.
    std::erase_if(overlays_, [](const auto& entry) { return !entry.first; });
    std::vector<std::pair<const DisplayObject*, const Overlay*>> live;
    live.reserve(overlays_.size());
    for (const auto& [object, overlay] : overlays_) live.emplace_back(object.get(), overlay);
    return live;
}

void Stage::advance() {
    // Sprites made during this frame's ticks start on the next one.
    const std::size_t count = ticking_.size();
    for (std::size_t i = 0; i < count && i < ticking_.size(); ++i) {
        // A copy, not a reference: a tick may create objects, and the growing vector would move
        // its entries.
        auto [object, ticking] = ticking_[i];
        if (object) ticking->tick();
    }
    // Dead entries are dropped only after the loop, so the indices stay steady while it runs.
    std::erase_if(ticking_, [](const auto& entry) { return !entry.first; });
}

void Stage::bury(std::shared_ptr<DisplayObject> object) {
    if (object) graveyard_.push_back(std::move(object));
}

void Stage::freeRemoved() {
    // Freeing may run destructors that remove more; keep going until nothing is left.
    while (!graveyard_.empty()) {
        // The batch is moved out first, so destructors that bury more objects add to an empty list
        // and not to the one being cleared.
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

namespace {
std::size_t countLive(const DisplayObject& object) {
    // A dead group hides its whole subtree from the count.
    if (!object.alive()) return 0;
    std::size_t n = 1;
    if (object.kind() == DisplayObject::Kind::group) {
        const auto& group = static_cast<const Group&>(object);
        for (std::size_t i = 0; i < group.numChildren(); ++i) n += countLive(group.child(i));
    }
    return n;
}
}  // namespace

std::size_t Stage::objectCount() const {
    // Leaves out the root and the scenes layer, which the stage makes itself; a new stage counts
    // 0.
    return countLive(*root_) - 2;
}

namespace {
// Stands in when the machine offers no GL at all: captures give none instead of ending the app.
class NoPainter : public Painter {
  public:
    TextureRef captureScreen(Stage&) override { return nullptr; }
    TextureRef captureObject(Stage&, const DisplayObject&) override { return nullptr; }
};
}  // namespace

Painter& Stage::painter() {
    // A painter handed in wins even after an offscreen one was made; the stage does not own it.
    if (painter_ != nullptr) return *painter_;
    if (!ownPainter_) {
        try {
            ownPainter_ = makeOffscreenPainter();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "display: no offscreen drawing, captures give nothing: %s\n", error.what());
            // Kept like a real painter, so a failed start is reported once and not tried again at
            // each capture.
            ownPainter_ = std::make_unique<NoPainter>();
        }
    }
    return *ownPainter_;
}

TextureRef Stage::captureScreen() {
    auto texture = painter().captureScreen(*this);
    // The picture is handed to the texture cache; a failed capture skips that and gives null.
    return texture ? textures_.adopt(*texture) : nullptr;
}

TextureRef Stage::captureObject(const DisplayObject& object) {
    auto texture = painter().captureObject(*this, object);
    return texture ? textures_.adopt(*texture) : nullptr;
}

bool Stage::saveObjectJpeg(const DisplayObject& object, const std::filesystem::path& file, int quality) {
    // The picture only goes to the file, so it bypasses the texture cache; without one nothing is
    // written and the result is false.
    auto texture = painter().captureObject(*this, object);
    return texture && writeJpeg(*texture, file, quality);
}

}  // namespace platform
