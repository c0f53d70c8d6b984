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

// Stands the friends side by side, in their order, between x `left` and `right` of their group, arms
// included and `gap` apart (their shadows may meet), the row in the middle of that span; when it is too long for it,
// every friend shrinks alike about its feet.
void lineUp(std::span<const std::unique_ptr<creature::character>> rigs, double left, double right, double gap);

}  // namespace screens
