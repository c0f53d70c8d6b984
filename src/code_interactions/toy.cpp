/*
 * Connects a toy to its host and gives it sounds and random numbers. start() must store the host
 * before begin() runs, because host() and info() read that pointer unchecked.
 */
#include "code_interactions/toy.hpp"

#include <memory>

#include "common/listeners.hpp"
#include "common/sounds.hpp"
#include "platform/display/group.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace code_interactions {

void Toy::start(game::ToyHost& host) {
    host_ = &host;
    begin();
}

void Toy::loadSounds(platform::Group& layer, const std::vector<common::SoundDef>& defs, const std::string& dir) const {
    auto& owned = layer.attached<common::OwnedResources>();
    // A second load into the same layer frees its earlier table, so pointers taken from sounds()
    // before it go stale.
    owned.soundsTable = std::make_unique<common::SoundsTable>();
    s_.sounds.loadSounds(*owned.soundsTable, defs, dir);
}

common::SoundsTable* Toy::sounds() const {
    if (host_ == nullptr) return nullptr;
    // The front layer's table wins.
    for (platform::Group* layer : {host_->front(), host_->back()})
        if (layer != nullptr)
            if (common::SoundsTable* t = layer->attached<common::OwnedResources>().soundsTable.get()) return t;
    return nullptr;
}

long Toy::pick(long lo, long hi) const {
    return s_.engine.random().between(lo, hi);
}

}  // namespace code_interactions
