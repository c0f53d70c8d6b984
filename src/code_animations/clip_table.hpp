#pragma once

#include <optional>
#include <string_view>
#include <vector>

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

// Every clip, in the order of the sequencer's names.
const std::vector<ClipEntry>& clipTable();

// The clip a request for `name` plays ("idle5" for a name outside the list), built afresh.
std::optional<creature::AnimClip> loadClip(std::string_view name);

}  // namespace code_animations
