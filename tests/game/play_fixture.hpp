#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/drag_hooks.hpp"
#include "creature/dna_tables.hpp"
#include "game/play_scene.hpp"
#include "game_fixture.hpp"

namespace playtest {

using apptest::Game;
using apptest::gameOptions;
using game::dna::LowerBlock;

// The real game on the driver, played in its play scene by touch alone: every input goes through
// the driver's fingers; the scene's parts are read only to know where to put a finger.
class Play {
  public:
    explicit Play(const std::filesystem::path& data) : Play(gameOptions(data)) {}
    // Toys start only when a test asks for one, so that none comes along in the middle of a test.
    explicit Play(drive::DriveOptions options) : g(quiet(std::move(options))) {}
    static drive::DriveOptions quiet(drive::DriveOptions options) {
        options.flags.emplace("enableInteractions", "false");
        return options;
    }

    // Home, the gallery's first creature (or the plus), and the play scene once its intro has run.
    void enter() {
        ASSERT_TRUE(g.toGallery());
        g.chooseFirst();
        ASSERT_TRUE(g.waitFor("game"));
        step(150);
    }
    game::PlayScene& scene() { return *dynamic_cast<game::PlayScene*>(g.engine().scenes().find("game")); }
    game::dna::DnaEditor& editor() { return *scene().editor(); }
    void step(int n) { g.run("step " + std::to_string(n)); }
    void down(platform::Point p) { g.run("down 1 " + std::to_string(p.x) + " " + std::to_string(p.y)), step(1); }
    void move(platform::Point p) { g.run("move 1 " + std::to_string(p.x) + " " + std::to_string(p.y)), step(1); }
    // The finger lets go where it last moved to.
    void up(platform::Point p) {
        g.run("move 1 " + std::to_string(p.x) + " " + std::to_string(p.y));
        g.run("up 1"), step(1);
    }
    void slide(platform::Point from, platform::Point to, int steps) {
        for (int i = 1; i <= steps; ++i)
            move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    void tapAt(platform::Point p) { g.run("tap " + std::to_string(p.x) + " " + std::to_string(p.y)), step(1); }
    static platform::Point centre(const platform::DisplayObject& o) {
        const platform::Bounds b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }

    std::vector<LowerBlock*> loosePieces() {
        std::vector<LowerBlock*> out;
        for (int i = 1; i <= game::dna::pageCount; ++i)
            for (const auto& piece : editor().page(i).physicsUnits)
                if (piece->loose()) out.push_back(piece.get());
        return out;
    }
    // A finger picks the piece up, carries it to the slot and lets go.
    bool carry(LowerBlock& piece, int bpIndex, int slot) {
        const platform::Point c = piece.group->localToContent({0, 0});
        const double w = editor().geometry().w, h = editor().geometry().h;
        for (platform::Point off : {platform::Point{0, 0}, {0, -h * 0.3}, {0, h * 0.3}, {-w * 0.3, 0}, {w * 0.3, 0}}) {
            const platform::Point from{c.x + off.x, c.y + off.y};
            down(from);
            const auto* hooks = piece.group->findAttached<common::DragHooks>();
            if (hooks == nullptr || !hooks->isFocus) {
                up(from);
                continue;
            }
            const platform::Point to = editor().slotRestPoint(bpIndex, slot);
            slide(from, {to.x + off.x, to.y + off.y}, 12);
            step(40);
            move({to.x + off.x + 1, to.y + off.y});
            up({to.x + off.x + 1, to.y + off.y});
            step(10);
            return true;
        }
        return false;
    }
    // Puts a loose piece of the right letter into every empty slot of the page.
    void fillPage(int i) {
        for (const auto& pair : editor().page(i).dnaUnits) {
            if (pair->isTaken) continue;
            LowerBlock* chosen = nullptr;
            for (LowerBlock* piece : loosePieces())
                if (chosen == nullptr && piece->letter == pair->dnaName) chosen = piece;
            ASSERT_NE(chosen, nullptr);
            ASSERT_TRUE(carry(*chosen, i, pair->position));
            ASSERT_TRUE(chosen->placed);
        }
    }
    std::map<std::string, int> dnaIndexes() { return g.run("state")["dnaIndexes"].get<std::map<std::string, int>>(); }
    // The arrow lifts the strip; the back and camera icons come down.
    void hideStrip() {
        tapAt(centre(*scene().arrow()));
        step(20);
    }

    Game g;
};

// Plays every page's puzzle, each page moving on by itself once solved.
inline void solveAll(Play& p) {
    for (int page = 1; page <= game::dna::pageCount; ++page) {
        ASSERT_EQ(p.editor().currentPage(), page);
        p.step(60);
        p.fillPage(page);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(p.editor().page(page).isPuzzleComplete) << page;
        p.step(80);
    }
}

// Every part of the creature set to its row at `position` of the catalogue (0: the baby).
inline void setAllParts(Play& p, int position) {
    for (const auto part : creature::dna::validParts) {
        const int n = creature::dna::getPropertiesLength(part);
        const creature::Props& row = position == 0
                                         ? creature::dna::getDefaultProperties(part)
                                         : creature::dna::getPropertiesFromIndex(part, (position - 1) % n + 1);
        p.scene().rig()->setGlobalPart(creature::dna::partName(part));
        p.scene().rig()->switchPart(row);
    }
    p.step(60);
}

}  // namespace playtest
