#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// A token that tells whether its Lifetime still stands. Timers, transitions, listeners and
// completions keep one and quietly drop their callback once the owner is gone, so no callback
// outlives what it captures.
class LifeToken {
  public:
    LifeToken() = default;
    [[nodiscard]] bool alive() const { return !alive_.expired(); }
    explicit operator bool() const { return alive(); }

  private:
    friend class Lifetime;
    explicit LifeToken(std::weak_ptr<const bool> alive) : alive_(std::move(alive)) {}
    std::weak_ptr<const bool> alive_;
};

// Owned by whatever owns callbacks: a display object, a scene, a toy. Ending it (or destroying it)
// silences every callback registered with one of its tokens.
class Lifetime {
  public:
    Lifetime() : alive_(std::make_shared<const bool>(true)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() = default;

    [[nodiscard]] LifeToken token() const { return LifeToken(alive_); }
    [[nodiscard]] bool ended() const { return alive_ == nullptr; }
    void end() { alive_.reset(); }

  private:
    std::shared_ptr<const bool> alive_;
};

// Wraps a callback so that it runs only while the token's owner stands.
template <typename... Args>
std::function<void(Args...)> guarded(LifeToken token, std::function<void(Args...)> fn) {
    return [token = std::move(token), fn = std::move(fn)](Args... args) {
        if (token.alive() && fn) fn(args...);
    };
}

}  // namespace platform
