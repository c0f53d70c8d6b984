/*
 * Holds per-frame listeners and calls, in the order they were added, those whose owner is alive.
 * Dispatch walks a copy of the list, so a listener may remove itself and still finish running.
 */
#include <algorithm>

#include "platform/time/transitions.hpp"

namespace platform {

int FrameEvents::add(LifeToken owner, Listener listener) {
    const int id = nextId_++;
    entries_.push_back({id, std::move(listener), std::move(owner)});
    return id;
}

void FrameEvents::remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void FrameEvents::dispatch(double nowMs) {
    // Listeners added meanwhile wait for the next frame; removed ones are not called.
    const std::vector<Entry> current = entries_;
    for (const auto& entry : current) {
        if (!entry.owner.alive()) continue;
        // Looks in the live list, since an earlier listener in this pass may have removed this
        // one.
        const bool stillThere = std::ranges::any_of(entries_, [&](const Entry& e) { return e.id == entry.id; });
        if (stillThere && entry.listener) entry.listener(nowMs);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.alive(); });
}

std::size_t FrameEvents::count() const {
    // Owners that died since the last dispatch still have entries, so the list's size would be too
    // high.
    return static_cast<std::size_t>(std::ranges::count_if(entries_, [](const Entry& e) { return e.owner.alive(); }));
}

}  // namespace platform
