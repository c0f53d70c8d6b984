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

// Where `lineUp` stands a row of friends, in the frame of their group.
struct Row {
    double left, right, gap;  // the row's span, in the middle of which they stand `gap` apart
    platform::Bounds corner;  // kept clear: a friend that would stand in its columns stands on its top
    double top;               // no head reaches above it
};

// Stands the friends side by side, in their order, arms included (their shadows may meet); when the row
// is too long for its span, or a head would reach above its top, every friend shrinks alike about its feet.
void lineUp(std::span<const std::unique_ptr<creature::character>> rigs, const Row& row);

}  // namespace screens
