// One fuzz input as an animation: shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace marvo::fuzz {

// Plays the bytes as an animation on a headless machine, once or in a loop that a key
// stops (chosen by the size). The frame count and speed are capped so that one input stays
// short; everything else is the file's. Nothing may be read or written outside the file,
// the screen or the colour registers.
void run_animation_input(const std::uint8_t* data, std::size_t size);

}  // namespace marvo::fuzz
