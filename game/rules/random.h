// The game's random generator: the run time's linear congruential generator,
// seeded once from the clock at start-up.
#pragma once

#include <cstdint>

namespace marvo {

class Random {
public:
    void seed(std::uint32_t s) { state_ = s; }
    // A random number below n: uniform in 0..n-1 (0 when n is 0).
    std::uint16_t below(std::uint16_t n)
    {
        state_ = state_ * 134775813u + 1u;
        return static_cast<std::uint16_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
    }

private:
    std::uint32_t state_ = 0;
};

}  // namespace marvo
