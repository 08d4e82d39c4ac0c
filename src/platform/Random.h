#pragma once
#include <cstdint>

namespace platform {

// The engine's seedable random source (splitmix64), the same sequence on every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) : state_(seed) {}
    void reseed(std::uint64_t seed) { state_ = seed; }
    // A whole number in [lo, hi); lo itself when the range is empty (hi <= lo).
    std::int32_t range(std::int32_t lo, std::int32_t hi);
    std::uint64_t next();

  private:
    std::uint64_t state_;
};

}  // namespace platform
