#pragma once

#include <optional>
#include <vector>

#include "app/app.hpp"
#include "platform/core/geometry.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"

namespace screens {

// One square of the gallery: a saved creature's picture, the plus for a new one, or an empty dark square.
struct GalleryFrame {
    platform::Ref<platform::Group> group;
    platform::Ref<platform::Image> whiteBack, darkBack;
    platform::Ref<platform::DisplayObject> main;  // the picture of a creature frame, the plus of the plus frame
    platform::Ref<platform::Image> sparePlus, deleteOverlay;
    int position = 0;  // 1 to the slot count
    std::optional<int> creatureID;
    bool isPlus = false;
    platform::Point newPos;
};

// The gallery of saved creatures: two frames a row, three rows a page, the plus frame after the creatures and dark
// frames up to the slot count. Drag or use the arrows to page; tap a creature or the plus to play; the bin switches a
// delete mode in which a tap deletes a creature at once and the later frames slide back one place.
class NavCharacters : public app::NavScene {
  public:
    static constexpr double frameSide = 470;
    static constexpr int framesPerPage = 6;
    static constexpr double pageTimeMs = 2000;
    static constexpr double slideMs = 400;
    static constexpr double arrowDebounceMs = 500;
    static constexpr double capClosedY = -33;
    static constexpr double capOpenY = -57;

    explicit NavCharacters(app::App& app);

    std::optional<bool> backFunction(std::optional<app::BackRequest> request) override;

    // Shows a page (clamped), at once or with the page tween, then calls `done`.
    void gotoPage(int page, bool instant, std::function<void()> done = {});

    [[nodiscard]] int currentPage() const { return currentPage_; }
    [[nodiscard]] int pageCount() const { return pageCount_; }
    [[nodiscard]] bool deleteMode() const { return deleteMode_; }
    [[nodiscard]] bool touchesEnabled() const { return touchesEnabled_; }
    [[nodiscard]] const std::vector<GalleryFrame>& frames() const { return frames_; }
    [[nodiscard]] const std::vector<platform::Point>& slotPositions() const { return slotPositions_; }
    [[nodiscard]] platform::Group* pageGroup() const { return pages_.get(); }

  protected:
    void onCreate() override;
    void onShow(platform::ScenePhase phase) override;
    void onHide(platform::ScenePhase phase) override;
    void onDestroy() override;

  private:
    void buildFrames();
    void decodeNear(int page);
    void addPicture(GalleryFrame& frame, platform::Image& picture);
    [[nodiscard]] platform::Point gridPoint(int position) const;
    platform::Group* createPageArrow(bool top);
    void buildBin();
    bool pagesTouch(const platform::TouchEvent& event);
    void pagesDragEnded();
    bool arrowTouch(bool top, const platform::TouchEvent& event);
    void frameTap(int position);
    void leaveGallery(std::optional<int> creatureID);
    bool toggleDeleteMode(bool force = false);
    void setDeleteLook(bool on);
    void deleteFrame(GalleryFrame& frame);
    void slideFramesBack(int deletedPosition);
    void updatePlusFrame();
    void sortFrames();
    void addHandlers();
    void removeHandlers();
    GalleryFrame* frameAt(int position);
    [[nodiscard]] bool hasCreatureFrame() const;
    [[nodiscard]] double lowestPageY() const;
    void playSound(const char* id);

    app::App& app_;
    int slotCount_ = 42;
    bool cameFromPlay_ = false;
    std::vector<GalleryFrame> frames_;  // by position - 1
    std::vector<platform::Point> slotPositions_;
    platform::Ref<platform::Group> content_;
    platform::Ref<platform::Group> pages_;
    platform::Ref<platform::Group> framesGroup_;
    platform::Ref<platform::Group> topArrow_, botArrow_;
    platform::Ref<platform::Group> bin_;
    platform::Ref<platform::Image> cap_;
    platform::Ref<platform::Rect> curtain_;
    int currentPage_ = 1;
    int pageCount_ = 0;
    bool touchesEnabled_ = false;
    bool deleteMode_ = false;
    double dragStartY_ = 0;
    double lastDragStep_ = 0;
    std::optional<double> lastArrowPress_;
};

}  // namespace screens
