#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Group;
class Stage;
class Text;
}  // namespace platform

namespace screens::parents {

// A wrapped text of the parents area. Missing values take the area's default text: at (125, 0),
// 1120 wide, "Arial" 55, black. `anchorX` 0 aligns left, 1 right, anything else centres;
// a colour of fewer than three parts is black.
struct ParentsTextParams {
    std::string text;
    double x = 125;
    double y = 0;
    double width = 1120;
    std::string font = "Arial";
    double size = 55;
    bool bold = false;
    double anchorX = 0;
    double anchorY = 0.5;
    std::vector<double> color;
    platform::Group* group = nullptr;
};

platform::Text* makeParentsText(platform::Stage& stage, const ParentsTextParams& params);

}  // namespace screens::parents
