/*
 * Finds a clip by its name and builds it on request. A constant table pairs each name with a maker
 * function; `buildClip` searches it and `ClipEntry::clip` runs the maker and stamps the name on
 * the result. `loadClip` adds a second lookup under the fallback name when the first finds
 * nothing. No built clip is kept here, so each successful request runs the maker again and the
 * caller owns what it gets.
 */
#include "code_animations/clip_table.hpp"

#include <algorithm>
#include <array>

#include "code_animations/clips.hpp"
#include "creature/clip_sequencer.hpp"

namespace code_animations {

namespace {

// The one list of the clips' names, each with its maker.
constexpr auto table = std::to_array<ClipEntry>({
        {"idle1",                   r_idle1},
        {"idle2",                   r_idle2},
        {"idle3",                   r_idle3},
        {"idle4",                   r_idle4},
        {"idle5",                   r_idle5},
        {"idleSad",                 r_idleSad},
        {"idleSmile",               r_idleSmile},
        {"switchArm1",              r_switchArm1},
        {"switchArm2",              r_switchArm2},
        {"switchArm3",              r_switchArm3},
        {"switchArm4",              r_switchArm4},
        {"switchArm5",              r_switchArm5},
        {"switchLeg1",              r_switchLeg1},
        {"switchLeg2",              r_switchLeg2},
        {"switchLeg3",              r_switchLeg3},
        {"switchTorso1",            r_switchTorso1},
        {"switchTorso2",            r_switchTorso2},
        {"pullUp",                  r_pullUp},
        {"pushDown",                r_pushDown},
        {"angry",                   r_angry},
        {"angryScream",             r_angryScream},
        {"chew",                    r_chew},
        {"danceBallet",             r_danceBallet},
        {"danceDisco",              r_danceDisco},
        {"danceFlamenco",           r_danceFlamenco},
        {"danceHindi",              r_danceHindi},
        {"jumpBackLeft",            r_jumpBackLeft},
        {"jumpBackRight",           r_jumpBackRight},
        {"moveHeadLeft",            r_moveHeadLeft},
        {"moveHeadRight",           r_moveHeadRight},
        {"moveLeftHard",            r_moveLeftHard},
        {"moveLeftSoft",            r_moveLeftSoft},
        {"moveRightHard",           r_moveRightHard},
        {"moveRightSoft",           r_moveRightSoft},
        {"pushAwayBugs",            r_pushAwayBugs},
        {"sadCry",                  r_sadCry},
        {"scared",                  r_scared},
        {"scaredLoop",              r_scaredLoop},
        {"sillyTongue",             r_sillyTongue},
        {"sleep",                   r_sleep},
        {"smell_left",              r_smell_left},
        {"smell_right",             r_smell_right},
        {"smileLaugh",              r_smileLaugh},
        {"sneeze",                  r_sneeze},
        {"snore",                   r_snore},
        {"wakeUp",                  r_wakeUp},
        {"walkToCenterFromLeft",    r_walkToCenterFromLeft},
        {"walkToCenterFromRight",   r_walkToCenterFromRight},
        {"walkFromFarLeftRun",      r_walkFromFarLeftRun},
        {"walkFromFarRightDancing", r_walkFromFarRightDancing},
        {"walkFromFarRightPopUp",   r_walkFromFarRightPopUp},
        {"walkFromFarLeftPopUp",    r_walkFromFarLeftPopUp},
        {"elephantRun",             r_elephantRun},
        {"skate_idle",              r_skate_idle},
        {"skate_jump",              r_skate_jump},
        {"skate_jumpOff",           r_skate_jumpOff},
        {"skate_jumpOn",            r_skate_jumpOn},
        {"skate_roll",              r_skate_roll},
        {"skate_trick1",            r_skate_trick1},
        {"skate_trick2",            r_skate_trick2},
});

}  // namespace

// The name is written after the maker has run, so the table's spelling replaces whatever name the
// maker set. A clip obtained through its entry therefore carries the very name it was looked up
// by. `make` is called without a test, so every row needs a real function.
creature::AnimClip ClipEntry::clip() const {
    creature::AnimClip out = make();
    out.name = std::string(name);
    return out;
}

// The span refers to the constant table, which lives as long as the program, so callers may keep
// it; it follows the order of the rows. Walking it builds nothing until `clip()` is called on an
// entry.
std::span<const ClipEntry> clipTable() {
    return table;
}

std::optional<creature::AnimClip> buildClip(std::string_view name) {
    // The match is exact, including case and underscores: "smell_left" is found, "smellLeft" is
    // not. The search runs from the top, so if a name stood twice, the later row would never be
    // reached.
    auto it = std::find_if(table.begin(), table.end(), [&](const ClipEntry& e) { return e.name == name; });
    if (it == table.end()) return std::nullopt;
    return it->clip();
}

std::optional<creature::AnimClip> loadClip(std::string_view name) {
    // The clip is built inside the condition and returned straight away, so a known name costs a
    // single build and the fallback is not built beside it.
    if (auto clip = buildClip(name)) return clip;
    // The fallback goes through the same table and carries its own name, not the requested one,
    // which lets a caller tell that a substitute came back. The result is empty only if the
    // fallback name has no row either, so that row must stay when the table is edited.
    return buildClip(creature::fallbackClip);
}

}  // namespace code_animations
