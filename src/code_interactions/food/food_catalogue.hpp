#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/display/object.hpp"

namespace platform {
class Random;
}

namespace code_interactions::food {

inline constexpr double baseScale = 1.2;

// One entry of the catalogue: a food, or a piece of junk that only the tray brings.
struct FoodRecord {
    std::string name;  // also the picture: name + ".png" in the toy's folder
    std::optional<bool> veg;
    std::optional<double> sc;
    bool tray = false;
    std::optional<double> trayRot;
    std::optional<double> trayOffX, trayOffY;
    std::optional<double> traySc;
    bool negReact = false;              // the creature always dislikes it
    std::vector<std::string> crumbCol;  // colour ids; each crumb draws one (repeats weight the draw)
    bool junk = false;

    [[nodiscard]] double floorScale() const { return sc.value_or(1); }
    [[nodiscard]] double trayScale() const { return traySc ? *traySc : sc.value_or(1); }
};

struct FoodColour {
    const char* id;
    double r, g, b;
};

// The drawn size of an item's picture before its scale, and its body: convex polygons as flat
// x, y lists about the picture's centre.
struct FoodOutline {
    double w = 0, h = 0;
    std::vector<std::vector<double>> shapes;
    [[nodiscard]] bool empty() const { return shapes.empty(); }
};

// What one start of the toy draws from.
struct FoodLists {
    std::vector<const FoodRecord*> floor;
    std::vector<const FoodRecord*> tray;
    std::vector<const FoodRecord*> junk;
};

const std::vector<FoodRecord>& foodCatalogue();
const std::vector<FoodRecord>& junkCatalogue();
const std::vector<FoodColour>& crumbPalette();

// The lists for one start: with vegetarian on, only vegetarian foods; junk whatever the setting.
FoodLists buildFoodLists(bool vegetarian);

// The outline of an item by name; "tray" takes the x offset of its side. Unknown: empty.
FoodOutline foodOutline(const std::string& name, double trayOffsetX = 0);

// One crumb's colour: an id drawn from the list when it names a palette colour, else none
// (the crumb keeps its picture's own colours).
std::optional<platform::Color> crumbColour(const std::vector<std::string>& crumbCol, platform::Random& random);

}  // namespace code_interactions::food
