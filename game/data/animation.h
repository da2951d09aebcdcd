// The logo animation the game program carries: an FLI file (320 x 200, 181 frames, speed 4)
// drawn by tools/gen/logogen.cpp and written by our own FLI writer at build time.
#pragma once

#include <cstdint>
#include <span>

namespace marvo::assets {

std::span<const std::uint8_t> logo_animation();

}  // namespace marvo::assets
