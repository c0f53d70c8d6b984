/*
 * Derives layout measures from the viewport and the device's insets. compute fills the fields in
 * order, later ones building on earlier ones, and sizeClass works from the stored results alone.
 */
#include "common/screen_metrics.hpp"

#include <algorithm>
#include <cmath>

namespace common {

ScreenMetrics ScreenMetrics::compute(const platform::Viewport& viewport, const platform::DeviceInfo& device) {
    ScreenMetrics m;
    m.fullW = viewport.contentWidth;
    m.fullH = viewport.contentHeight;
    m.halfW = m.fullW / 2;
    m.halfH = m.fullH / 2;
    m.appOrientation = m.fullW > m.fullH ? "horizontal" : "vertical";

    const platform::Bounds visible = viewport.visibleContent();
    m.leftEdge = visible.xMin;
    m.topEdge = visible.yMin;
    m.screenW = visible.width();
    m.screenH = visible.height();
    // Sorted by size, so pixelWidth is the shorter side in either orientation.
    m.pixelWidth = std::min(viewport.pixelWidth, viewport.pixelHeight);
    m.pixelHeight = std::max(viewport.pixelWidth, viewport.pixelHeight);
    m.screenRatio = m.screenH / m.screenW;
    // Takes the overhang as equal on both sides: leftEdge -50 with fullW 1000 gives 1050.
    m.rightEdge = m.fullW - m.leftEdge;
    m.botEdge = m.fullH - m.topEdge;
    m.diagonal = std::sqrt(m.screenW * m.screenW + m.screenH * m.screenH);
    // Device pixels per content unit along the content's shorter side.
    m.dynamicContentRatio = m.pixelWidth / (m.fullW <= m.fullH ? m.screenW : m.screenH);

    // The safe area, from the device's insets in pixels.
    const double scale = viewport.scale();
    const double safeLeft = m.leftEdge + device.safeLeft / scale;
    const double safeTop = m.topEdge + device.safeTop / scale;
    const double safeW = m.screenW - (device.safeLeft + device.safeRight) / scale;
    const double safeH = m.screenH - (device.safeTop + device.safeBottom) / scale;
    // The mean of the two side insets, so an inset on one side counts by half.
    m.notchW = (m.screenW - safeW) / 2;
    m.notchH = (m.screenH - safeH) / 2;
    // With leftEdge -100 and safeLeft -40 this gives 60.
    m.notchZoneX = std::abs(m.leftEdge) - std::abs(safeLeft);
    m.notchZoneY = std::abs(m.topEdge) - std::abs(safeTop);
    m.topIconsY = m.topEdge + (m.notched() ? 200 : 113);
    m.topIconsHiddenY = m.topEdge - 100;
    return m;
}

std::string ScreenMetrics::sizeClass() const {
    const double shortSide = std::min(fullW, fullH);
    const double longSide = std::max(fullW, fullH);
    const bool sameAsContent = screenW == fullW && screenH == fullH;
    // The cast keeps the fraction: 2048 by 2732 gives about 1.33 and passes.
    const bool squat = static_cast<double>(pixelHeight) / pixelWidth < 1.4 && pixelWidth >= 1024;
    const bool dense = pixelWidth >= shortSide && pixelHeight >= longSide;
    const double across = fullW <= fullH ? screenW : screenH;
    const bool wide = across > shortSide && pixelHeight >= 1024;
    if (sameAsContent || squat || dense || wide) return "large";
    // Reached only when none of the tests for large holds, so this exact size can also be large.
    if (pixelWidth == 1200 && pixelHeight == 1920) return "medium";
    return "small";
}

}  // namespace common
