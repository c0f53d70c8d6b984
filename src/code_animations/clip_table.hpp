#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "creature/clip_format.hpp"

// Every clip of the creature, found by its name.
namespace code_animations {

using ClipMaker = creature::AnimClip (*)();

struct ClipEntry {
    std::string_view name;
    ClipMaker make;
    // The clip built afresh, under its name.
    [[nodiscard]] creature::AnimClip clip() const;
};

// Every clip with its name: the one list of the clips' names.
std::span<const ClipEntry> clipTable();

// The clip of that name built afresh; none for a name outside the table.
std::optional<creature::AnimClip> buildClip(std::string_view name);

// The clip a request for `name` plays (the fallback clip for a name outside the table), built afresh.
std::optional<creature::AnimClip> loadClip(std::string_view name);

}  // namespace code_animations
