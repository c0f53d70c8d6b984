#include "code_animations/clip_table.hpp"

#include <algorithm>

#include "code_animations/clips.hpp"

namespace code_animations {

const std::vector<ClipEntry>& clipTable() {
    static const std::vector<ClipEntry> table{
        {"idle1", r_idle1},
        {"idle2", r_idle2},
        {"idle3", r_idle3},
        {"idle4", r_idle4},
        {"idle5", r_idle5},
        {"idleSad", r_idleSad},
        {"idleSmile", r_idleSmile},
        {"switchArm1", r_switchArm1},
        {"switchArm2", r_switchArm2},
        {"switchArm3", r_switchArm3},
        {"switchArm4", r_switchArm4},
        {"switchArm5", r_switchArm5},
        {"switchLeg1", r_switchLeg1},
        {"switchLeg2", r_switchLeg2},
        {"switchLeg3", r_switchLeg3},
        {"switchTorso1", r_switchTorso1},
        {"switchTorso2", r_switchTorso2},
        {"danceBallet", r_danceBallet},
        {"danceDisco", r_danceDisco},
        {"danceFlamenco", r_danceFlamenco},
        {"danceHindi", r_danceHindi},
        {"pullUp", r_pullUp},
        {"pushDown", r_pushDown},
        {"jumpBackLeft", r_jumpBackLeft},
        {"jumpBackRight", r_jumpBackRight},
        {"moveHeadLeft", r_moveHeadLeft},
        {"moveHeadRight", r_moveHeadRight},
        {"moveLeftHard", r_moveLeftHard},
        {"moveLeftSoft", r_moveLeftSoft},
        {"moveRightHard", r_moveRightHard},
        {"moveRightSoft", r_moveRightSoft},
        {"pushAwayBugs", r_pushAwayBugs},
        {"sadCry", r_sadCry},
        {"scared", r_scared},
        {"scaredLoop", r_scaredLoop},
        {"sillyTongue", r_sillyTongue},
        {"sleep", r_sleep},
        {"smileLaugh", r_smileLaugh},
        {"sneeze", r_sneeze},
        {"snore", r_snore},
        {"wakeUp", r_wakeUp},
        {"angry", r_angry},
        {"angryScream", r_angryScream},
        {"walkToCenterFromLeft", r_walkToCenterFromLeft},
        {"walkToCenterFromRight", r_walkToCenterFromRight},
        {"walkFromFarLeftRun", r_walkFromFarLeftRun},
        {"walkFromFarRightDancing", r_walkFromFarRightDancing},
        {"walkFromFarRightPopUp", r_walkFromFarRightPopUp},
        {"walkFromFarLeftPopUp", r_walkFromFarLeftPopUp},
        {"chew", r_chew},
        {"smell_left", r_smell_left},
        {"smell_right", r_smell_right},
        {"elephantRun", r_elephantRun},
        {"skate_idle", r_skate_idle},
        {"skate_jump", r_skate_jump},
        {"skate_jumpOff", r_skate_jumpOff},
        {"skate_jumpOn", r_skate_jumpOn},
        {"skate_roll", r_skate_roll},
        {"skate_trick1", r_skate_trick1},
        {"skate_trick2", r_skate_trick2},
    };
    return table;
}

std::optional<creature::AnimClip> loadClip(std::string_view name) {
    const std::string_view resolved = creature::resolveAnimName(name);
    const auto& table = clipTable();
    auto it = std::find_if(table.begin(), table.end(), [&](const ClipEntry& e) { return e.name == resolved; });
    if (it == table.end()) return std::nullopt;
    return it->make();
}

}  // namespace code_animations
