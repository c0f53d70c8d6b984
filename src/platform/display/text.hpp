#pragma once

#include <string>

#include "platform/display/object.hpp"
#include "platform/display/text_layout.hpp"

namespace platform {

// Text in one font and size, tinted by the fill colour, measurable as soon as it is made. A
// wrapped text is as wide as its wrap width; a given height fixes the box's height.
class Text : public DisplayObject {
  public:
    struct Options {
        std::string text;
        std::string font = "Arial";
        double fontSize = 24;
        double width = 0;   // wrap width; 0: one line per paragraph
        double height = 0;  // 0: as tall as the lines
        TextAlign align = TextAlign::left;
    };

    Text(Stage& stage, Options options);

    [[nodiscard]] const std::string& text() const { return options_.text; }
    void setText(std::string text);
    [[nodiscard]] double fontSize() const { return options_.fontSize; }
    void setFontSize(double size);
    [[nodiscard]] const std::string& font() const { return options_.font; }
    void setFont(std::string font);
    [[nodiscard]] TextAlign align() const { return options_.align; }
    void setAlign(TextAlign align);
    [[nodiscard]] int lineCount() const { return layout_.lines; }
    [[nodiscard]] double lineHeight() const { return layout_.lineHeight; }

    [[nodiscard]] double width() const override { return layout_.width; }
    [[nodiscard]] double height() const override;
    [[nodiscard]] Bounds localBounds() const override;
    void render(RenderContext& context) const override;

  private:
    void relayout();

    Options options_;
    TextLayout layout_;
    mutable TextureRef texture_;      // drawn on first use after a change
    mutable double rasterScale_ = 1;  // its pixels to a content unit
};

}  // namespace platform
