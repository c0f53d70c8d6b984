#pragma once

#include <array>
#include <string>
#include <vector>

#include "../common/helpers_fixture.hpp"
#include "creature/dna_tables.hpp"
#include "creature/rig/character.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/time/timers.hpp"

namespace testing_support {

// A creature built as the play scene builds it: the shadow and the stage group first, then the
// rig with one row for each part, in build order.
class RigTest : public HelpersTest {
  protected:
    using Rows = std::array<creature::Props, 6>;

    static Rows babyRows() {
        Rows rows;
        for (std::size_t i = 0; i < 6; ++i) rows[i] = creature::dna::getDefaultProperties(creature::dna::validParts[i]);
        return rows;
    }
    static Rows rowsAt(int position) {
        Rows rows;
        for (std::size_t i = 0; i < 6; ++i) {
            const auto part = creature::dna::validParts[i];
            const int n = creature::dna::getPropertiesLength(part);
            rows[i] = creature::dna::getPropertiesFromIndex(part, (position - 1) % n + 1);
        }
        return rows;
    }
    static std::string partName(std::size_t i) {
        return std::string(creature::dna::partName(creature::dna::validParts[i]));
    }

    void build(const Rows& rows, creature::charInitParams params = {}) {
        stageGr = engine->stage().create<platform::Group>(nullptr);
        stageGr->setY(2048 - 190);
        auto* shadowGr = engine->stage().create<platform::Group>(stageGr);
        auto* shadowImg =
            engine->stage().create<platform::Image>(shadowGr, std::filesystem::path("game/shadow.png"), 735, 110);
        shadowImg->setXScale(0.4);
        slots.initTransitions(*shadowGr);
        slots.initTransitions(*shadowImg);
        rig.init(std::move(params));
        groups = rig.createInitCharacter({.shadow = {.group = shadowGr, .image = shadowImg}, .dnaH = 300});
        stageGr->insert(*groups.charGroup);
        for (std::size_t i = 0; i < 6; ++i) {
            rig.setGlobalPart(partName(i));
            rig.switchPart(rows[i]);
        }
        rig.endOfInitChar("torso");
    }
    // A switch as the DNA editor makes it.
    bool change(std::size_t part, const creature::Props& row) {
        rig.setGlobalPart(partName(part));
        return rig.switchPart(row);
    }
    // Long enough for every morph, grow and shrink to end.
    void settle() { frames(120); }

    // Objects of a kind inside a group, by their names.
    static int countNamed(const platform::Group& group, std::string_view name) {
        int n = 0;
        for (std::size_t i = 0; i < group.numChildren(); ++i) {
            const platform::DisplayObject& child = group.child(i);
            if (child.name() == name) ++n;
            if (const auto* g = dynamic_cast<const platform::Group*>(&child)) n += countNamed(*g, name);
        }
        return n;
    }

    creature::character rig{{*engine, slots, animators, cleanup, log, screen}};
    creature::CharGroups groups;
    platform::Group* stageGr = nullptr;
};

}  // namespace testing_support
