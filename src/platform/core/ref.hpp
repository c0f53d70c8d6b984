#pragma once

#include <memory>

namespace platform {

// A checked, non-owning handle to a display object (or anything with `alive()`). It turns null
// as soon as its object is removed, although the object itself is freed only at the end of the
// frame. Parents own their children; everyone else keeps one of these.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) {        // NOLINT(google-explicit-constructor)
        if (object != nullptr) weak_ = std::static_pointer_cast<T>(object->shared_from_this());
    }
    template <typename U>
    Ref(const Ref<U>& other) : weak_(other.weak_) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] T* get() const {
        T* object = weak_.lock().get();
        return object != nullptr && object->alive() ? object : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { weak_.reset(); }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return !weak_.owner_before(other.weak_) && !other.weak_.owner_before(weak_);
    }

  private:
    template <typename U>
    friend class Ref;
    std::weak_ptr<T> weak_;
};

}  // namespace platform
