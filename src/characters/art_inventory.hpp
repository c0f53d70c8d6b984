#pragma once

#include <string>
#include <utility>
#include <vector>

namespace characters {

// A point the body hangs on, in the pixels of a full-size picture (origin top left): a pivot, a
// joint, a socket, a hip or a neck point. It must fall on the drawing wherever it lies inside it.
struct ArtPoint {
    std::string what;
    double x = 0;
    double y = 0;
};

// One picture of the catalogues at the size they draw it, with the points that must land on it.
struct ArtPicture {
    std::string part;   // the part folder
    std::string photo;  // the full-size file
    double w = 0;       // the size it is drawn at; 0 for a picture drawn at any size
    double h = 0;
    // Every size the catalogues draw it at: shared layers (the eyes') serve several.
    std::vector<std::pair<double, double>> drawnSizes;
    std::vector<ArtPoint> points;
    // Some type tints it: it must be drawn light, since a tint multiplies its colours.
    bool tinted = false;
};

// Every picture every catalogue names, once each (types that share a picture name it once), with
// the lid mask and the torso's socket mark.
std::vector<ArtPicture> artInventory();

}  // namespace characters
