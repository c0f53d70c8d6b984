/*
 * Turns a set of text parameters into one placed and coloured text object, and serves the
 * information page for all its titles and paragraphs.
 */
#include "screens/parents/parents_text.hpp"

#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"

namespace screens::parents {

platform::Text* makeParentsText(platform::Stage& stage, const ParentsTextParams& params) {
    platform::TextAlign align = platform::TextAlign::center;
    double anchorX = 0.5;
    // Only exactly 0 and 1 are matched; 0.3, for example, is centred with anchor 0.5.
    if (params.anchorX == 0) {
        align = platform::TextAlign::left;
        anchorX = 0;
    } else if (params.anchorX == 1) {
        align = platform::TextAlign::right;
        anchorX = 1;
    }
    std::string font = params.font;
    // "Arial" becomes "Arial Bold", while a font already named bold is left as it is.
    if (params.bold && font.find("Bold") == std::string::npos) font += " Bold";
    auto* text = stage.create<platform::Text>(
        params.group,
        platform::Text::Options{
            .text = params.text, .font = font, .fontSize = params.size, .width = params.width, .align = align});
    text->setAnchor(anchorX, params.anchorY);
    text->setPosition(params.x, params.y);
    const std::vector<double>& c = params.color;
    // Parts after the third are ignored, and the colour is opaque.
    text->setFill(c.size() >= 3 ? platform::Color{c[0], c[1], c[2], 1} : platform::Color{0, 0, 0, 1});
    return text;
}

}  // namespace screens::parents
