/*
 * Computes the time from either the system clock or a frame count.
 */
#include "platform/system/wall_clock.hpp"

#include <chrono>

#include "platform/engine.hpp"

namespace platform {

double SystemWallClock::seconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

double VirtualWallClock::seconds() const {
    // Multiplying the count, instead of summing frame lengths, keeps rounding errors from piling
    // up.
    return start_ + static_cast<double>(frames_) * frameMs / 1000.0;
}

}  // namespace platform
