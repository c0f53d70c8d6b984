#pragma once

#include <cstdint>

namespace platform {

// A seedable generator of our own (xoshiro256**), so that one seed gives the same game on every
// machine and library version.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // Uniform in [0, 1).
    double uniform();
    // A whole number from 1 to n (n below 1 gives 1).
    long between(long n) { return between(1, n); }
    // A whole number from m to n, both included (swapped when m > n).
    long between(long m, long n);

    std::uint64_t next();

  private:
    std::uint64_t state_[4] = {};
};

}  // namespace platform
