// libFuzzer target: arbitrary bytes as the animation the player plays.
#include <cstddef>
#include <cstdint>

#include "fuzz/animation/animation_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    marvo::fuzz::run_animation_input(data, size);
    return 0;
}
