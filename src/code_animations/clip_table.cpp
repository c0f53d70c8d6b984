#include "code_animations/clip_table.hpp"

#include <algorithm>

#include "code_animations/clips.hpp"

namespace code_animations {

namespace {

// The makers in the order of the sequencer's names, which name the clips.
constexpr std::array<ClipMaker, creature::animNameCount> makers{
        r_idle1,
        r_idle2,
        r_idle3,
        r_idle4,
        r_idle5,
        r_idleSad,
        r_idleSmile,
        r_switchArm1,
        r_switchArm2,
        r_switchArm3,
        r_switchArm4,
        r_switchArm5,
        r_switchLeg1,
        r_switchLeg2,
        r_switchLeg3,
        r_switchTorso1,
        r_switchTorso2,
        r_pullUp,
        r_pushDown,
        r_angry,
        r_angryScream,
        r_chew,
        r_danceBallet,
        r_danceDisco,
        r_danceFlamenco,
        r_danceHindi,
        r_jumpBackLeft,
        r_jumpBackRight,
        r_moveHeadLeft,
        r_moveHeadRight,
        r_moveLeftHard,
        r_moveLeftSoft,
        r_moveRightHard,
        r_moveRightSoft,
        r_pushAwayBugs,
        r_sadCry,
        r_scared,
        r_scaredLoop,
        r_sillyTongue,
        r_sleep,
        r_smell_left,
        r_smell_right,
        r_smileLaugh,
        r_sneeze,
        r_snore,
        r_wakeUp,
        r_walkToCenterFromLeft,
        r_walkToCenterFromRight,
        r_walkFromFarLeftRun,
        r_walkFromFarRightDancing,
        r_walkFromFarRightPopUp,
        r_walkFromFarLeftPopUp,
        r_elephantRun,
        r_skate_idle,
        r_skate_jump,
        r_skate_jumpOff,
        r_skate_jumpOn,
        r_skate_roll,
        r_skate_trick1,
        r_skate_trick2,
};

}  // namespace

creature::AnimClip ClipEntry::clip() const {
    creature::AnimClip out = make();
    out.name = std::string(name);
    return out;
}

const std::vector<ClipEntry>& clipTable() {
    static const std::vector<ClipEntry> table = [] {
        std::vector<ClipEntry> out;
        for (std::size_t i = 0; i < makers.size(); ++i) out.push_back({creature::animNames()[i], makers[i]});
        return out;
    }();
    return table;
}

std::optional<creature::AnimClip> loadClip(std::string_view name) {
    const std::string_view resolved = creature::resolveAnimName(name);
    const auto& table = clipTable();
    auto it = std::find_if(table.begin(), table.end(), [&](const ClipEntry& e) { return e.name == resolved; });
    if (it == table.end()) return std::nullopt;
    return it->clip();
}

}  // namespace code_animations
