#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/texture.hpp"
#include "platform/input/events.hpp"

namespace platform {

class Group;
class Stage;
class RenderContext;

enum class BlendMode { normal, multiply, add };

// The values a transition can drive. Mask values apply to the object's mask, colour values to
// its fill colour.
enum class Prop {
    x,
    y,
    rotation,
    xScale,
    yScale,
    alpha,
    width,
    height,
    fillR,
    fillG,
    fillB,
    maskX,
    maskY,
    maskXScale,
    maskYScale,
    maskRotation,
};

// A greyscale bitmap that hides what lies under its black parts. Centred on the object's own
// origin, one bitmap pixel to one local unit, with its own position, scale and rotation. Outside
// the bitmap everything is hidden. The file is loaded by its exact name, without a size suffix.
struct Mask {
    TextureRef texture;
    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
};

// Something the game hangs on a display object (transition slots, timers, sound sets): owned by
// the object, one of each type, destroyed with it at the end of the frame in which it is removed
// (its callbacks are already silenced by then, since they hold the object's token).
class Attachment {
  public:
    virtual ~Attachment() = default;
};

// What a physics body listens to when its object is moved by hand.
class BodyLink {
  public:
    virtual ~BodyLink() = default;
    virtual void objectMoved() = 0;
    virtual void objectRemoved() = 0;
};

using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

// The base of the display tree. Position, rotation (clockwise degrees) and scale are in the
// parent's frame. A parent owns its children; `removeSelf` kills the subtree at once for every
// observer (handles turn null, lifetimes end) and frees it at the end of the frame.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    enum class Kind { group, image, sprite, rect, roundedRect, circle, line, polygon, text, emitter, video, web };

    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] Stage& stage() const { return *stage_; }
    [[nodiscard]] Group* parent() const { return parent_; }
    [[nodiscard]] bool alive() const { return !lifetime_.ended(); }
    [[nodiscard]] LifeToken token() const { return lifetime_.token(); }

    // Transform, in the parent's frame.
    [[nodiscard]] double x() const { return x_; }
    [[nodiscard]] double y() const { return y_; }
    [[nodiscard]] double rotation() const { return rotation_; }
    [[nodiscard]] double xScale() const { return xScale_; }
    [[nodiscard]] double yScale() const { return yScale_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    void translate(double dx, double dy) { setPosition(x_ + dx, y_ + dy); }
    void setRotation(double degrees);
    void rotate(double degrees) { setRotation(rotation_ + degrees); }
    void setXScale(double s) { xScale_ = s; }
    void setYScale(double s) { yScale_ = s; }
    void setScale(double s) { xScale_ = yScale_ = s; }
    void setScale(double sx, double sy) { xScale_ = sx, yScale_ = sy; }

    // Anchors place the object's own box about its origin (0.5 centres it). Groups ignore them.
    [[nodiscard]] double anchorX() const { return anchorX_; }
    [[nodiscard]] double anchorY() const { return anchorY_; }
    void setAnchor(double ax, double ay) { anchorX_ = ax, anchorY_ = ay; }

    // Alpha is inherited by the subtree.
    [[nodiscard]] double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a; }
    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Hidden or alpha-0 objects receive touches only when flagged hit-testable.
    [[nodiscard]] bool hitTestable() const { return hitTestable_; }
    void setHitTestable(bool h) { hitTestable_ = h; }

    // The fill colour multiplies the texture (white leaves it as drawn).
    [[nodiscard]] const Color& fill() const { return fill_; }
    void setFill(Color c) { fill_ = c; }
    [[nodiscard]] BlendMode blend() const { return blend_; }
    void setBlend(BlendMode b) { blend_ = b; }

    [[nodiscard]] const std::optional<Mask>& mask() const { return mask_; }
    void setMask(std::optional<Mask> mask) { mask_ = std::move(mask); }
    Mask* maskOrNull() { return mask_ ? &*mask_ : nullptr; }

    // A free text used in reports and by the driver's tree.
    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Unscaled size in local units. Groups report their children's extent; images, shapes and
    // texts their own box. setSize has no effect on groups and texts.
    [[nodiscard]] virtual double width() const;
    [[nodiscard]] virtual double height() const;
    virtual void setSize(double width, double height);

    // Bounds in content units, including hidden and alpha-0 children; right straight after a change.
    [[nodiscard]] Bounds contentBounds() const;
    [[nodiscard]] Point localToContent(Point p) const;
    [[nodiscard]] Point contentToLocal(Point p) const;
    // The map from this object's local frame to content units.
    [[nodiscard]] Affine localToContentMap() const;
    // The map from this object's local frame to its parent's frame.
    [[nodiscard]] Affine localMap() const;

    // Whether a content point falls on this object (not its children): its drawn box, or for a
    // sheet frame its trimmed rectangle.
    [[nodiscard]] virtual bool hits(Point content) const;

    // Generic access for transitions.
    [[nodiscard]] double get(Prop p) const;
    void set(Prop p, double value);

    void toFront();
    void toBack();
    void removeSelf();

    void setTouchListener(TouchListener l) { touch_ = std::move(l); }
    void setTapListener(TapListener l) { tap_ = std::move(l); }
    [[nodiscard]] const TouchListener& touchListener() const { return touch_; }
    [[nodiscard]] const TapListener& tapListener() const { return tap_; }

    void setBodyLink(BodyLink* link) { body_ = link; }
    [[nodiscard]] BodyLink* bodyLink() const { return body_; }

    // The object's attachment of type T, made on first use; gone once the object is removed.
    template <typename T>
    T& attached() {
        for (auto& a : attachments_)
            if (auto* t = dynamic_cast<T*>(a.get())) return *t;
        attachments_.push_back(std::make_unique<T>());
        return static_cast<T&>(*attachments_.back());
    }
    // The attachment of type T, or null when there is none.
    template <typename T>
    [[nodiscard]] T* findAttached() const {
        for (const auto& a : attachments_)
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }

    // Drawing, implemented by each kind.
    virtual void render(RenderContext& context) const = 0;

    // Own box in local units before the object's transform, anchors applied; empty for groups.
    [[nodiscard]] virtual Bounds localBounds() const = 0;

  protected:
    DisplayObject(Kind kind, Stage& stage) : kind_(kind), stage_(&stage) {}
    // Ends the lifetime of this object and of its subtree (groups override to reach children).
    virtual void kill();

  private:
    friend class Group;
    friend class Stage;

    Kind kind_;
    Stage* stage_;
    Group* parent_ = nullptr;
    Lifetime lifetime_;
    double x_ = 0, y_ = 0, rotation_ = 0, xScale_ = 1, yScale_ = 1;
    double anchorX_ = 0.5, anchorY_ = 0.5;
    double alpha_ = 1;
    bool visible_ = true;
    bool hitTestable_ = false;
    Color fill_;
    BlendMode blend_ = BlendMode::normal;
    std::optional<Mask> mask_;
    std::string name_;
    TouchListener touch_;
    TapListener tap_;
    BodyLink* body_ = nullptr;
    std::vector<std::unique_ptr<Attachment>> attachments_;
};

}  // namespace platform
