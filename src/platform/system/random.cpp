#include "platform/system/random.hpp"

#include <utility>

namespace platform {
namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    // Spread the seed over the whole state, so that nearby seeds give unrelated runs.
    for (auto& word : state_) word = splitMix(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::uniform() {
    // The top 53 bits make every double in [0, 1) on a grid of 2^-53 equally likely.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

long Random::between(long m, long n) {
    if (m > n) std::swap(m, n);
    const auto span = static_cast<std::uint64_t>(n) - static_cast<std::uint64_t>(m) + 1;
    if (span == 0) return static_cast<long>(next());  // the whole range of long
    // Rejection keeps every value equally likely whatever the span.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<long>(static_cast<std::uint64_t>(m) + x % span);
}

}  // namespace platform
