// The table of animation slots: where each animation the player may be asked to play lies
// in memory. The game uses slot 1 only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace marvo {

constexpr int kAnimationSlots = 20;

struct AnimationSlots {
    // Slot n (1..20) is slot[n - 1]; an empty span holds nothing.
    std::array<std::span<const std::uint8_t>, kAnimationSlots> slot{};
};

}  // namespace marvo
