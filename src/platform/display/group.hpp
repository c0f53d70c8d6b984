#pragma once

#include <memory>
#include <vector>

#include "platform/display/object.hpp"

namespace platform {

// A group turns about its own origin and ignores anchors. Children are drawn back to front.
class Group : public DisplayObject {
  public:
    explicit Group(Stage& stage) : DisplayObject(Kind::group, stage) {}
    ~Group() override;

    // Inserting re-parents or raises the child and keeps its local coordinates.
    void insert(DisplayObject& child);
    // Inserts at a 0-based position among the children (clamped).
    void insert(std::size_t index, DisplayObject& child);

    [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
    [[nodiscard]] DisplayObject& child(std::size_t index) const { return *children_.at(index); }
    // Position of a child, or numChildren() when it is not one.
    [[nodiscard]] std::size_t indexOf(const DisplayObject& child) const;

    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    [[nodiscard]] Bounds localBounds() const override { return {}; }
    // The children's extent in this group's local frame.
    [[nodiscard]] Bounds childrenBounds() const;
    [[nodiscard]] bool hits(Point) const override { return false; }
    void render(RenderContext& context) const override;

  protected:
    void kill() override;

  private:
    friend class DisplayObject;
    friend class Stage;
    // Takes the child out of this group and hands over ownership.
    std::shared_ptr<DisplayObject> detach(DisplayObject& child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace platform
