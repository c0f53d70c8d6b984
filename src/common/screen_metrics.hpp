#pragma once

#include <string>

#include "platform/display/stage.hpp"
#include "platform/system/device.hpp"

namespace common {

// Where the visible screen lies in content units, and the notch rule. Computed from the
// platform's letterbox and safe area (`setScreenDims`); a copy taken earlier keeps its values.
struct ScreenMetrics {
    double fullW = 1536;
    double fullH = 2048;
    double halfW = 768;
    double halfH = 1024;
    std::string appOrientation = "vertical";

    double leftEdge = 0;
    double topEdge = 0;
    double screenW = 1536;
    double screenH = 2048;
    int pixelWidth = 1536;   // the device's short side
    int pixelHeight = 2048;  // the device's long side
    double screenRatio = 2048.0 / 1536.0;
    double rightEdge = 1536;
    double botEdge = 2048;
    double diagonal = 2560;
    double dynamicContentRatio = 1;
    double notchW = 0;
    double notchH = 0;
    double notchZoneX = 0;
    double notchZoneY = 0;
    double topIconsY = 113;
    double topIconsHiddenY = -100;

    // The screen counts as notched when its top notch zone exceeds 20 units.
    [[nodiscard]] bool notched() const { return notchZoneY > 20; }
    // "large", "medium" or "small": the device's size class.
    [[nodiscard]] std::string sizeClass() const;

    static ScreenMetrics compute(const platform::Viewport& viewport, const platform::DeviceInfo& device);
};

}  // namespace common
