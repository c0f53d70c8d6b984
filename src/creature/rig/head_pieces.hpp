#pragma once

#include <optional>
#include <vector>

#include "creature/rig/rig_kit.hpp"

namespace creature {

struct PiecePlaceParams {
    std::optional<std::vector<characters::PosEntry>> posTable;
    double sc = 1;
    double offsetDel = 0;
    bool hide = false;
};

// The pieces that sit on the face: the nose, the ears and the hair. After a new face they hide
// and come back to the new face's anchors.
class HeadPieces {
  public:
    explicit HeadPieces(RigKit& kit) : kit_(kit) {}

    // `faceChangeGraphic`: the face is replaced in the same switch.
    void switchNose(const Changes& changes, bool faceChangeGraphic);
    void switchEars(const Changes& changes, bool faceChangeGraphic);
    void switchHair(const Changes& changes, bool faceChangeGraphic);
    void adjustNose(const PiecePlaceParams& p = {});
    void adjustEars(const PiecePlaceParams& p);
    void adjustHair(const PiecePlaceParams& p = {});

    // The noses and hair pieces the last switch replaced, while they go.
    [[nodiscard]] const std::vector<platform::Ref<platform::DisplayObject>>& oldNoses() const { return oldNoses_; }
    [[nodiscard]] const std::vector<platform::Ref<platform::DisplayObject>>& oldHair() const { return oldHair_; }
    void clearLeftovers() { oldNoses_.clear(), oldHair_.clear(); }

  private:
    void removeOldPieces(const std::vector<platform::DisplayObject*>& olds, bool faceChangeGraphic, bool slide);
    void placePiece(platform::DisplayObject& piece, double x, double y, double rot, double sc, bool turn,
                    double offsetDel, bool hide);

    RigKit& kit_;
    std::vector<platform::Ref<platform::DisplayObject>> oldNoses_;
    std::vector<platform::Ref<platform::DisplayObject>> oldHair_;
};

}  // namespace creature
