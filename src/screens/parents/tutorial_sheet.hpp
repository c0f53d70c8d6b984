#pragma once

#include <array>
#include <string>

namespace platform {
class Group;
class Image;
class Stage;
}  // namespace platform

// The tutorial's pictures, cut from the sheet "tutorial" of the parents area's folder.
namespace screens::parents {

// The sheet's frames in order, with their untrimmed sizes in the full set.
struct TutorialFrame {
    const char* name;
    double width, height;
};
inline constexpr std::array<TutorialFrame, 9> tutorialFrames{{
    {"basic-info", 500, 366},
    {"build", 600, 450},
    {"embryonic", 412, 316},
    {"interact", 321, 399},
    {"mutate", 600, 385},
    {"mutate2", 500, 431},
    {"scroll", 600, 278},
    {"selection", 552, 555},
    {"snapshot", 400, 695},
}};

// Picture i (1 to 9) of the page is the sheet's frame `pictureFrame[i - 1]`, shown at `pictureScale[i - 1]`
// of its full-set size; pictures 1 to 8 illustrate the tutorial, picture 9 the information section.
inline constexpr std::array<int, 9> pictureFrame{3, 2, 7, 5, 6, 4, 9, 8, 1};
inline constexpr std::array<double, 9> pictureScale{1, 0.72, 0.72, 0.72, 0.9, 0.9, 0.67, 0.7, 1};

// Loads the sheet from `dir` and makes the nine pictures (index 0 is picture 1) in `parent`, each
// at its shown size with either image set.
std::array<platform::Image*, 9> createFrames(platform::Stage& stage, platform::Group* parent, const std::string& dir);

}  // namespace screens::parents
