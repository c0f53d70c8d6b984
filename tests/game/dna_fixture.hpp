#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/drag_hooks.hpp"
#include "creature/creature_store.hpp"
#include "game/dna/dna_editor.hpp"
#include "helpers_fixture.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/files/files.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"

namespace testing_support {

// A stand-in for the play scene: a stage group for the strip, one for loose pieces, the creature
// store, and a record of what the editor asks of the creature and the scene.
class DnaEditorTest : public HelpersTest {
  protected:
    DnaEditorTest() {
        store.setActiveCreatureID(1);
        engine->physics().start();
    }
    ~DnaEditorTest() override { editor.reset(); }

    // The screen of a device of `pixelWidth` x `pixelHeight`.
    void useScreen(int pixelWidth, int pixelHeight) {
        engine->stage().viewport().pixelWidth = pixelWidth;
        engine->stage().viewport().pixelHeight = pixelHeight;
        screen = common::ScreenMetrics::compute(engine->stage().viewport(), engine->device());
    }
    // Pages 1 to 6 solved (with code index `index`) where `solved` says so.
    void solve(const std::vector<int>& pages, int index = 1) {
        for (int page : pages) {
            const auto part = creature::dna::validParts[page - 1];
            store.setProperties(creature::PartChange{
                .bodyPart = part, .props = creature::dna::getPropertiesFromIndex(part, 1), .dnaIndex = index});
        }
    }
    void make(game::dna::DnaEditInitParams params = {}) {
        scene = engine->stage().create<platform::Group>(nullptr);
        pieces = engine->stage().create<platform::Group>(nullptr);
        params.phPartsGlobalGr = pieces.get();
        params.setBodyPart = [this](game::dna::BodyPart part) { selected.emplace_back(creature::dna::partName(part)); };
        params.propertiesChanged = [this](const creature::dna::Props& props) { swaps.push_back(props); };
        params.intersCanStart = [this] { ++toysAllowed; };
        params.moveStageY = [this](game::dna::StageMove move) { stageMoves.push_back(move); };
        params.moveBotBorder = [this](std::optional<double> offset, bool) { barMoves.push_back(offset); };
        editor = std::make_unique<game::dna::DnaEditor>(
            game::dna::DnaEditServices{*engine, slots, animators, listeners, touch, sounds, screen, log, store},
            std::move(params), scene.get());
    }
    // The intro skipped, as a test build does.
    void makeSkipped(game::dna::DnaEditInitParams params = {}) {
        params.skipSpiralAnim = true;
        params.isInTestMode = true;
        make(std::move(params));
    }
    void ms(double n) { frames(static_cast<int>(n / platform::frameMs) + 1); }

    [[nodiscard]] const game::dna::PageState& page(int i) const { return editor->page(i); }
    // Loose pieces of every page.
    [[nodiscard]] std::vector<game::dna::LowerBlock*> loosePieces() const {
        std::vector<game::dna::LowerBlock*> out;
        for (int i = 1; i <= game::dna::pageCount; ++i)
            for (const auto& piece : page(i).physicsUnits)
                if (piece->loose()) out.push_back(piece.get());
        return out;
    }
    [[nodiscard]] std::vector<int> emptySlots(int i) const {
        std::vector<int> out;
        for (const auto& pair : page(i).dnaUnits)
            if (!pair->isTaken) out.push_back(pair->position);
        return out;
    }
    static platform::Point at(const game::dna::LowerBlock& piece) { return piece.group->localToContent({0, 0}); }
    [[nodiscard]] bool held(const game::dna::LowerBlock& piece) const {
        const auto* hooks = piece.group->findAttached<common::DragHooks>();
        return hooks != nullptr && hooks->isFocus;
    }
    // A finger picks the piece up where it lies (trying a few points of it, since pieces may lie
    // on one another), carries it to the slot's rest point and lets go. False when it could not be picked up.
    bool carry(game::dna::LowerBlock& piece, int bpIndex, int slot) {
        const platform::Point c = at(piece);
        const double w = editor->geometry().w, h = editor->geometry().h;
        for (platform::Point offset :
             {platform::Point{0, 0}, {0, -h * 0.3}, {0, h * 0.3}, {-w * 0.3, 0}, {w * 0.3, 0}}) {
            const platform::Point from{c.x + offset.x, c.y + offset.y};
            down(from.x, from.y);
            if (!held(piece)) {
                up(from.x, from.y);
                continue;
            }
            const platform::Point to = editor->slotRestPoint(bpIndex, slot);
            slide(from, {to.x + offset.x, to.y + offset.y}, 12);
            frames(40);
            move(to.x + offset.x + 1, to.y + offset.y);
            up(to.x + offset.x + 1, to.y + offset.y);
            frames(10);
            return true;
        }
        return false;
    }
    // Fills every empty slot of the page with a loose piece of its letter, own pieces first.
    void fillPage(int i, std::optional<game::dna::LowerBlock*> prefer = {}) {
        for (int slot : emptySlots(i)) {
            const char letter = page(i).pairInSlot(slot)->dnaName;
            game::dna::LowerBlock* chosen = nullptr;
            if (prefer && (*prefer)->loose() && (*prefer)->letter == letter) chosen = *prefer;
            for (auto* piece : loosePieces())
                if (chosen == nullptr && piece->bpIndex == i && piece->letter == letter) chosen = piece;
            for (auto* piece : loosePieces())
                if (chosen == nullptr && piece->letter == letter) chosen = piece;
            ASSERT_NE(chosen, nullptr) << "no piece for slot " << slot;
            ASSERT_TRUE(carry(*chosen, i, slot));
            ASSERT_TRUE(chosen->placed) << "slot " << slot << " refused its piece";
        }
    }
    // Drags the strip by touch on its band from x to x + dx.
    void swipe(double x, double dx, int steps = 6) {
        const double y = editor->getDnaY() - 20;
        down(x, y);
        slide({x, y}, {x + dx, y}, steps);
        up(x + dx, y);
    }

    creature::CreatureStore store{engine->files(), 42};
    platform::Ref<platform::Group> scene, pieces;
    std::unique_ptr<game::dna::DnaEditor> editor;
    std::vector<std::string> selected;
    std::vector<creature::dna::Props> swaps;
    std::vector<game::dna::StageMove> stageMoves;
    std::vector<std::optional<double>> barMoves;
    int toysAllowed = 0;
};

}  // namespace testing_support
