#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game {

// Makes the modules of one visit and tears them down in the reverse of their making. A module may
// call the modules made before it (the dispatcher's toys call the rig, the sequencer and the sounds
// as they end), so each is torn down while all it can call still stands, whatever the order of the
// code that makes them. A module with a `destroy` is destroyed and kept until the visit's object
// goes; one without is released.
class VisitTeardown {
  public:
    VisitTeardown() = default;
    VisitTeardown(const VisitTeardown&) = delete;
    VisitTeardown& operator=(const VisitTeardown&) = delete;

    template <typename T, typename... Args>
    T& make(std::unique_ptr<T>& slot, Args&&... args) {
        slot = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (requires(T & m) { m.destroy(); }) {
            steps_.emplace_back([module = slot.get()] { module->destroy(); });
        } else {
            steps_.emplace_back([&slot] { slot.reset(); });
        }
        return *slot;
    }

    // Runs once; later calls find nothing left to tear down.
    void run() {
        while (!steps_.empty()) {
            const std::function<void()> step = std::move(steps_.back());
            steps_.pop_back();
            step();
        }
    }

  private:
    std::vector<std::function<void()>> steps_;
};

}  // namespace game
