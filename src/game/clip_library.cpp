/*
 * Makes clips on a worker thread or in the caller, and keeps each result by name. One mutex guards
 * the entries, the queue and the stop flag, and `changed_` announces every change to them.
 * `making` keeps two threads off the same entry while the lock is released.
 */
#include "game/clip_library.hpp"

namespace game {

ClipLibrary::ClipLibrary(Maker make) : make_(std::move(make)) {}

ClipLibrary::~ClipLibrary() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker can't miss it between its test and its wait. Clips
        // still queued are dropped.
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipLibrary::prepare(const std::vector<std::string>& names) {
    {
        const std::lock_guard lock(mutex_);
        for (const std::string& name : names) {
            Entry& entry = entries_[name];
            // A name may be queued twice; `run` skips it once it is made or being made.
            if (!entry.made && !entry.making) queue_.push_back(name);
        }
        if (!worker_.joinable() && !queue_.empty()) worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

creature::ClipHandle ClipLibrary::get(std::string_view name) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& entry = it->second;
    changed_.wait(lock, [&] { return !entry.making; });
    if (!entry.made) makeEntry(lock, it->first, entry);
    return entry.clip;
}

void ClipLibrary::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        Entry& entry = entries_[name];
        if (!entry.made && !entry.making) makeEntry(lock, name, entry);
    }
}

void ClipLibrary::makeEntry(std::unique_lock<std::mutex>& lock, const std::string& name, Entry& entry) {
    entry.making = true;
    lock.unlock();
    std::optional<creature::AnimClip> made = make_(name);
    creature::ClipHandle clip = made ? std::make_shared<const creature::AnimClip>(std::move(*made)) : nullptr;
    lock.lock();
    entry.clip = std::move(clip);
    // Set even when the maker returned nothing, so a name without a clip is tried once and then
    // answered with null.
    entry.made = true;
    entry.making = false;
    changed_.notify_all();
}

}  // namespace game
