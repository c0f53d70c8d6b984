/*
 * Derives the strip's measures once from the screen's size class and gives the editor's parts slot
 * lookup, time and sound.
 */
#include "game/dna/dna_context.hpp"

#include "common/screen_metrics.hpp"
#include "platform/engine.hpp"

namespace game::dna {

BlockPair* PageState::pairInSlot(int slot) const {
    for (const auto& pair : dnaUnits)
        if (pair->position == slot) return pair.get();
    return nullptr;
}

DnaContext::DnaContext(DnaEditServices services, DnaEditInitParams params)
    : s(services), p(std::move(params)), geo(BlockGeometry::forSizeClass(s.screen.sizeClass())) {
    dnaY = s.screen.topEdge + geo.offset;
    W = geo.codeWidth();
    pitch = geo.pitch();
    // Drag limits in the strip's own x: 150 units of over-scroll beyond either end page.
    xMin = -5 * pitch - 150;
    // The far limit is five pitches away because page 6 rests at pageX(6) = -5 * pitch.
    xMax = 150;
    introSkipped = p.skipSpiralAnim && p.isInTestMode;
}

double DnaContext::now() const {
    return s.engine.now();
}

// Silent until the editor creates the sound table at the end of its constructor.
void DnaContext::play(const std::string& id) const {
    if (sounds) s.sounds.playSound({.soundsTable = sounds.get(), .id = id, .stopCurrent = true});
}

}  // namespace game::dna
