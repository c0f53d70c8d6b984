#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/geometry.hpp"

namespace platform {
class Group;
class Stage;
}  // namespace platform

namespace sheets {

// A grid of labelled cells on a plain background. Each cell's drawing is made at creature scale
// in a frame of its own and then scaled to fit the cell; `write` draws the grid into a PNG.
class ContactSheet {
  public:
    ContactSheet(platform::Stage& stage, std::string title, int columns, double cellWidth, double cellHeight,
                 platform::Color background = {0.93, 0.94, 0.96});
    ~ContactSheet();

    // One cell; `draw` fills the group, whose origin is the part's own origin.
    void add(const std::string& label, const std::function<void(platform::Group&)>& draw);
    // Starts a new row (a category of drawings).
    void newRow();
    bool write(const std::filesystem::path& file);

  private:
    platform::Stage& stage_;
    platform::Group* root_;
    std::string title_;
    int columns_;
    double cellWidth_, cellHeight_;
    platform::Color background_;
    int column_ = 0;
    int row_ = 0;
    std::vector<platform::Group*> cells_;
};

}  // namespace sheets
