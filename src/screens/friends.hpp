#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "app/app.hpp"
#include "creature/rig/character.hpp"
#include "platform/display/group.hpp"

namespace screens {

// One of our creatures standing in a menu picture: where, how big, and its row of each part.
struct Friend {
    double x, scale;
    std::array<int, 6> rows;  // torso, head, eyes, mouth, legs, arms; wrapped to each table's length
};

// Stands the creatures, made by the rig from the real parts, each on its own shadow, with their feet
// on y `groundY` of the group. The rigs are the caller's to destroy with the screen.
std::vector<std::unique_ptr<creature::character>> standFriends(app::App& app, platform::Group& group,
                                                               std::span<const Friend> friends, double groundY);

}  // namespace screens
