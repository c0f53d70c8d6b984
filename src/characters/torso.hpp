#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/part_catalogue.hpp"
#include "platform/core/geometry.hpp"

namespace characters {

// A torso picture and the points the body hangs on, in the body frame: origin on the creature's
// middle line at the hip line, y downward. Sockets are in slot order (upper pair, lower pair).
struct TorsoElement {
    std::string photo;
    double w = 0;
    double h = 0;
    double y = 0;  // the picture's centre
    std::optional<std::vector<platform::Point>> armPos;
    std::optional<std::vector<platform::Point>> armPos1Pair;
    std::optional<std::vector<platform::Point>> armPos2Pairs;
    std::optional<double> wingTopOffsetX, wingBotOffsetX;
    std::vector<platform::Point> legPos1Pair;
    std::vector<platform::Point> legPos2Pairs;
    platform::Point headNeckPos;
    std::optional<std::string> pngColor;
    std::optional<double> maxBodyGrY, maxBodyGrRot;

    // The sockets of the arms: one pair while arm slot 3 is empty, else two.
    [[nodiscard]] const std::vector<platform::Point>& sockets(bool twoPairs) const {
        if (twoPairs) return armPos2Pairs ? *armPos2Pairs : *armPos;
        return armPos1Pair ? *armPos1Pair : *armPos;
    }
};

// The socket mark laid under every arm that is not a wing.
inline constexpr std::string_view torsoCirclePhoto = "characters/torso/circle.png";
inline constexpr double torsoCircleSize = 80;

class TorsoCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<TorsoElement> getElement(std::string_view type) const;
};

std::vector<std::string> torsoTypes();

}  // namespace characters
