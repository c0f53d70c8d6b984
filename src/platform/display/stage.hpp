#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/group.hpp"

namespace platform {

class TextureCache;
class FontLibrary;
class Stage;
class RenderContext;

// Draws the stage for captures, synchronously, with masks. The window hands in the one that uses its
// own GL context; without one the stage makes an offscreen one the first time it is needed.
class Painter {
  public:
    virtual ~Painter() = default;
    // The screen at the window's pixels, without the bars beside it.
    virtual TextureRef captureScreen(Stage& stage) = 0;
    // An object cropped to its content bounds, one pixel to a content unit, over white.
    virtual TextureRef captureObject(Stage& stage, const DisplayObject& object) = 0;
};

// How the 1536 x 2048 content area sits on the screen: letterboxed, centred, scaled to fit.
// Drawing and touch extend into the spare edges, which lie at negative content coordinates or
// beyond the content size. Once the screen is fixed, a window of another shape shows that same
// screen (the content area with the edges it had), scaled to fit and centred between black bars.
struct Viewport {
    double contentWidth = 1536;
    double contentHeight = 2048;
    int pixelWidth = 768;
    int pixelHeight = 1024;
    // The window's size when the screen was fixed; 0 while the screen follows the window.
    int screenPixelWidth = 0;
    int screenPixelHeight = 0;

    // From now on the screen is what the window shows at its present size.
    void fixScreen();
    // Pixels per content unit, and where content (0, 0) lands in pixels.
    [[nodiscard]] double scale() const;
    [[nodiscard]] double originX() const;
    [[nodiscard]] double originY() const;
    // The visible screen in content units.
    [[nodiscard]] Bounds visibleContent() const;
    // Where the screen lies in the window, in pixels; the rest of the window is bars.
    [[nodiscard]] Bounds screenPixels() const;
    [[nodiscard]] Point pixelToContent(Point pixel) const;

  private:
    // How much the fixed screen is scaled to fit the window (1 while it follows the window).
    [[nodiscard]] double fit() const;
    // Pixels per content unit of the screen in the window it was fixed in.
    [[nodiscard]] double screenScale() const;
    [[nodiscard]] double screenWidth() const;
    [[nodiscard]] double screenHeight() const;
};

// The root of the display tree. Scenes live in the bottom layer; everything else put on the
// stage stays above all scenes. Objects are made through `create`, which hands them to a parent
// (the stage's root by default) and returns a pointer that stays valid until the end of the
// frame in which the object is removed; keep a Ref<T> across frames.
class Stage {
  public:
    Stage(TextureCache& textures, FontLibrary& fonts);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    [[nodiscard]] Group& root() { return *root_; }
    [[nodiscard]] Group& scenesLayer() { return *scenes_; }

    template <typename T, typename... Args>
    T* create(Group* parent, Args&&... args) {
        auto object = std::make_shared<T>(*this, std::forward<Args>(args)...);
        T* raw = object.get();
        adopt(parent != nullptr ? *parent : *root_, std::move(object));
        return raw;
    }

    [[nodiscard]] Viewport& viewport() { return viewport_; }
    [[nodiscard]] const Viewport& viewport() const { return viewport_; }

    // The suffix inserted before the extension of sized images ("" or "-x05"); the app chooses it.
    void setImageSuffix(std::string suffix) { imageSuffix_ = std::move(suffix); }
    [[nodiscard]] const std::string& imageSuffix() const { return imageSuffix_; }

    [[nodiscard]] TextureCache& textures() { return textures_; }
    [[nodiscard]] FontLibrary& fonts() { return fonts_; }

    // Objects whose frame advances with the clock (sprites) register here.
    class Ticking {
      public:
        virtual ~Ticking() = default;
        virtual void tick() = 0;
    };
    void addTicking(Ref<DisplayObject> object, Ticking* ticking);

    // Objects drawn above the whole tree, after it, in the order they were made (video views). The renderer hands
    // each a context in its own local frame and the alpha it inherits; masks do not reach them.
    class Overlay {
      public:
        virtual ~Overlay() = default;
        virtual void renderOverlay(RenderContext& context, double alpha) const = 0;
    };
    // The live overlays, each with its object.
    [[nodiscard]] std::vector<std::pair<const DisplayObject*, const Overlay*>> overlays();
    // One frame of sprites: each live ticking object advances once.
    void advance();

    // Removed subtrees wait here until the end of the frame.
    void bury(std::shared_ptr<DisplayObject> object);
    void freeRemoved();

    // Live objects in the tree, for the driver's counts.
    [[nodiscard]] std::size_t objectCount() const;

    // Captures. A failed capture gives none, or false.
    void setPainter(Painter* painter) { painter_ = painter; }
    // The painter handed in, else an offscreen one made now.
    [[nodiscard]] Painter& painter();
    [[nodiscard]] TextureRef captureScreen();
    [[nodiscard]] TextureRef captureObject(const DisplayObject& object);
    // An object on white to a JPEG file (written to a temporary name, then renamed).
    bool saveObjectJpeg(const DisplayObject& object, const std::filesystem::path& file, int quality = 90);

  private:
    void adopt(Group& parent, std::shared_ptr<DisplayObject> object);

    TextureCache& textures_;
    FontLibrary& fonts_;
    std::shared_ptr<Group> root_;
    Group* scenes_ = nullptr;
    Viewport viewport_;
    std::string imageSuffix_;
    std::vector<std::pair<Ref<DisplayObject>, Ticking*>> ticking_;
    std::vector<std::pair<Ref<DisplayObject>, const Overlay*>> overlays_;
    std::vector<std::shared_ptr<DisplayObject>> graveyard_;
    Painter* painter_ = nullptr;
    std::unique_ptr<Painter> ownPainter_;
};

}  // namespace platform
