#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "creature/clip_format.hpp"

namespace game {

// The clips of one run of the app, each made from its poses once and then shared, unchanged, by every
// play and visit. Making a clip costs milliseconds, so the clips that are sure to come soon are made
// ahead on a thread of the library's own; a clip asked for before that thread reached it is made by
// the caller, and one the thread is making is waited for. A clip is handed out only once it is made,
// so it may be read on any thread while the library makes others, and it outlives the library.
class ClipLibrary {
  public:
    using Maker = std::function<std::optional<creature::AnimClip>(std::string_view name)>;

    // `make` must be safe to call from two threads at once.
    explicit ClipLibrary(Maker make);
    ~ClipLibrary();  // waits for the clip under way, if any
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Queues clips to be made ahead, in order, after those queued before.
    void prepare(const std::vector<std::string>& names);
    // The clip of a name, made now when it is not yet; none for a name without a clip.
    creature::ClipHandle get(std::string_view name);

  private:
    struct Entry {
        bool made = false;
        bool making = false;
        creature::ClipHandle clip;
    };
    void run();
    // Makes one entry's clip with the lock released meanwhile.
    void makeEntry(std::unique_lock<std::mutex>& lock, const std::string& name, Entry& entry);

    Maker make_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Entries are never erased while the library lives, so an entry being made stays in place.
    std::map<std::string, Entry, std::less<>> entries_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace game
