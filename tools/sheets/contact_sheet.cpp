/*
 * Lays out labelled drawings in a grid under one root group and renders the stage to a PNG. `add`
 * fills cells from left to right and wraps, `newRow` breaks a row early, and `write` works out the
 * image size from the rows used, so it belongs after the last `add`. `write` also adds the
 * background and title to the stage and leaves the viewport at the sheet's size.
 */
#include "contact_sheet.hpp"

#include <algorithm>

#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/render/offscreen.hpp"

namespace sheets {
namespace {

constexpr double kTitleHeight = 70;
constexpr double kLabelHeight = 34;
constexpr double kPadding = 10;

}  // namespace

ContactSheet::ContactSheet(platform::Stage& stage, std::string title, int columns, double cellWidth, double cellHeight,
                           platform::Color background)
    : stage_(stage),
      root_(stage.create<platform::Group>(nullptr)),
      title_(std::move(title)),
      columns_(columns),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      background_(background) {}

// Takes the whole grid off the stage, so the stage must outlive the sheet.
ContactSheet::~ContactSheet() {
    root_->removeSelf();
}

// Does nothing at the start of a row, so repeated calls leave no blank rows.
void ContactSheet::newRow() {
    if (column_ == 0) return;
    column_ = 0;
    ++row_;
}

void ContactSheet::add(const std::string& label, const std::function<void(platform::Group&)>& draw) {
    // A full row wraps when the next cell arrives, not when it fills. Four cells in four columns
    // thus leave `row_` at 0, and `write` counts one row.
    if (column_ == columns_) newRow();
    const double left = column_ * cellWidth_, top = kTitleHeight + row_ * cellHeight_;
    ++column_;

    auto* cell = stage_.create<platform::Group>(root_);
    cell->setPosition(left, top);
    auto* frame = stage_.create<platform::Rect>(cell, cellWidth_ - 4, cellHeight_ - 4);
    frame->setAnchor(0, 0);
    frame->setPosition(2, 2);
    frame->setFill({background_.r * 1.03, background_.g * 1.03, background_.b * 1.03});

    // Drawn and measured before it joins the cell, so the bounds are free of the cell's offset and
    // the scale.
    auto* drawing = stage_.create<platform::Group>(nullptr);
    draw(*drawing);
    const platform::Bounds b = drawing->contentBounds();
    // At least 1, so that an empty drawing does not divide by zero.
    const double w = std::max(1.0, b.width()), h = std::max(1.0, b.height());
    const double roomW = cellWidth_ - 2 * kPadding, roomH = cellHeight_ - kLabelHeight - 2 * kPadding;
    // Shrinks but never enlarges. A 300 by 340 cell has room for 280 by 286, so a 560 by 400
    // drawing gets min(0.5, 0.715, 1) = 0.5.
    const double scale = std::min({roomW / w, roomH / h, 1.0});
    cell->insert(*drawing);
    drawing->setScale(scale);
    // Brings the centre of the bounds, not the drawing's origin, to the middle of the room below
    // the label.
    drawing->setPosition(cellWidth_ / 2 - (b.xMin + w / 2) * scale,
                         kLabelHeight + kPadding + roomH / 2 - (b.yMin + h / 2) * scale);

    auto* text = stage_.create<platform::Text>(cell, platform::Text::Options{.text = label, .fontSize = 24});
    text->setAnchor(0, 0);
    text->setPosition(8, 6);
    text->setFill({0.15, 0.15, 0.2});
}

bool ContactSheet::write(const std::filesystem::path& file) {
    const int rows = row_ + (column_ > 0 ? 1 : 0);
    const int width = static_cast<int>(columns_ * cellWidth_);
    const int height = static_cast<int>(kTitleHeight + rows * cellHeight_);
    auto* back = stage_.create<platform::Rect>(root_, width, height);
    back->setAnchor(0, 0);
    back->setFill(background_);
    // Made after the cells, it would cover them if it stayed in front.
    back->toBack();
    auto* title = stage_.create<platform::Text>(root_, platform::Text::Options{.text = title_, .fontSize = 40});
    title->setAnchor(0, 0);
    title->setPosition(12, 12);
    title->setFill({0.1, 0.1, 0.15});

    // Content size equals image size, so one unit is one pixel.
    platform::Viewport& view = stage_.viewport();
    view.contentWidth = width;
    view.contentHeight = height;
    std::filesystem::create_directories(file.parent_path());
    return platform::renderStageToPng(stage_, width, height, file);
}

}  // namespace sheets
