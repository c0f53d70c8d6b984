#pragma once

#include <string>
#include <vector>

namespace platform {
class Group;
class Sprite;
class Stage;
}  // namespace platform

namespace code_interactions {

// One sequence of a baked sheet: the run of frames whose names begin with `name` and a slash,
// played in `ms` for one pass (none: a frame a display frame) and `loops` times (0: without end).
struct NamedSequence {
    std::string name;
    double ms = 0;
    int loops = 0;
};

// A sprite over the sheet `name` (".png" with its ".json" description) of the folder `dir`, with
// the sequences asked for, in that order; at full content size under either image size. A
// sequence whose frames the sheet lacks shows its first frame. Each call cuts a new sheet.
platform::Sprite* createNamedSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir,
                                    const std::string& name, const std::vector<NamedSequence>& sequences);

}  // namespace code_interactions
